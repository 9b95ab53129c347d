#!/usr/bin/env bash
# A whole table onto MariaDB three ways, on one private server in one run:
#   load    tezgah migrate FILE --to mysql --load (verification included)
#   script  tezgah migrate FILE --to mysql --script OUT.sql, then mariadb < OUT.sql
#   mdbtools  mdb-schema FILE mysql | mariadb, then mdb-export -I mysql -S 1000 FILE X | mariadb
# The table has 6 columns (two texts, a short text, an integer, a currency,
# a date) and `rows` rows, written by `tezgah mdb exec`. The routes take
# turns for ROUNDS rounds; the best of each and the ratios are printed, and
# the peak memory of tezgah's own process.
# Every database is made with utf8mb4 as its default (mdbtools' schema names
# no character set and fails on a server whose default is latin1).
# The server is Debian's mariadbd on 127.0.0.1 at a free port with its data
# in a temporary folder, stopped at the end.
# Usage: bench/migrate_bench.sh [rows] [tezgah binary]
set -euo pipefail
rows=${1:-1000000}
binary=${2:-"$(dirname "$0")/../build/tezgah"}
[ -x "$binary" ] || { echo "program not found: $binary" >&2; exit 1; }
for tool in mariadbd mariadb-install-db mariadb mdb-schema mdb-export; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || { echo "$tool not found" >&2; exit 1; }
done
source "$(dirname "$0")/migrate_bench_common.sh"
bench_folder tezgah-migrate-bench
bench_table "$rows"

echo "starting a private MariaDB server..." >&2
port=$(free_port)
socket="$dir/s"
user_args=()
[ "$(id -u)" = 0 ] && user_args=(--user=root)
PATH="$PATH:/usr/sbin" mariadb-install-db --no-defaults --datadir="$dir/data" --auth-root-authentication-method=normal \
  --skip-test-db "${user_args[@]}" >/dev/null
/usr/sbin/mariadbd --no-defaults --datadir="$dir/data" --socket="$socket" --port="$port" --bind-address=127.0.0.1 \
  --pid-file="$dir/pid" --skip-log-bin --innodb-buffer-pool-size=512M "${user_args[@]}" >"$dir/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 500); do [ -S "$socket" ] && break; sleep 0.02; done
[ -S "$socket" ] || { echo "mariadbd did not start" >&2; tail "$dir/server.log" >&2; exit 1; }
client=(mariadb --no-defaults -uroot --socket="$socket" --default-character-set=utf8mb4)

fresh() { "${client[@]}" -e "DROP DATABASE IF EXISTS \`$1\`; CREATE DATABASE \`$1\` DEFAULT CHARACTER SET utf8mb4"; }
route_load() {
  fresh load
  /usr/bin/time -f %M -o "$dir/rss" "$binary" migrate "$dir/tablo.mdb" --to mysql --load --host "$socket" --user root \
    --database load >/dev/null
}
route_script() {
  fresh script
  "$binary" migrate "$dir/tablo.mdb" --to mysql --script "$dir/out.sql" >/dev/null
  "${client[@]}" script < "$dir/out.sql"
}
route_mdbtools() {
  fresh mdbtools
  mdb-schema "$dir/tablo.mdb" mysql | "${client[@]}" mdbtools
  mdb-export -I mysql -S 1000 "$dir/tablo.mdb" X | "${client[@]}" mdbtools
}
rounds=${ROUNDS:-3}
best_load=0 best_script=0 best_mdbtools=0 rss=0
for _ in $(seq "$rounds"); do
  best_load=$(better "$best_load" "$(micros route_load)")
  rss=$(cat "$dir/rss")
  best_script=$(better "$best_script" "$(micros route_script)")
  best_mdbtools=$(better "$best_mdbtools" "$(micros route_mdbtools)")
done
for db in load script mdbtools; do
  count=$("${client[@]}" -N -e "SELECT COUNT(*) FROM \`$db\`.X")
  [ "$count" = "$rows" ] || echo "warning: $db holds $count rows, not $rows" >&2
done
show 60 "migrate --load, verification included (best of $rounds)" "$best_load"
show 60 "migrate --script, then mariadb < script (best of $rounds)" "$best_script"
show 60 "mdb-schema | mariadb, mdb-export -I mysql -S 1000 | mariadb" "$best_mdbtools"
awk -v a="$best_mdbtools" -v l="$best_load" -v s="$best_script" 'BEGIN {
  printf "mdbtools / load: %.2fx   mdbtools / script: %.2fx\n", a / l, a / s }'
echo "peak memory of tezgah migrate --load: $rss KiB ($rows rows)"
