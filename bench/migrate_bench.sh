#!/usr/bin/env bash
# A whole table onto MariaDB three ways, on one private server in one run:
#   load    tezgah migrate FILE --to mysql --load (verification included)
#   script  tezgah migrate FILE --to mysql --script OUT.sql, then mariadb < OUT.sql
#   mdbtools  mdb-schema FILE mysql | mariadb, then mdb-export -I mysql -S 1000 FILE X | mariadb
# The table has 6 columns (two texts, a short text, an integer, a currency,
# a date) and `rows` rows, written by `tezgah mdb exec`. The routes take
# turns for ROUNDS rounds; the best of each and the ratios are printed, and
# the peak memory of tezgah's own process. More figures break the routes
# down: the same load without its verification; the server alone taking
# the same rows by LOAD DATA from the mariadb client (the floor of any
# direct load into one table over one connection); the script's writing
# alone.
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
dir=$(mktemp -d /tmp/tezgah-migrate-bench-XXXXXX)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
printf '[General]\nlocale=en\n' > "$dir/settings.ini"
export TEZGAH_SETTINGS_FILE="$dir/settings.ini"

echo "writing $rows rows with tezgah mdb exec..." >&2
awk -v rows="$rows" 'BEGIN {
  split("AHMET YILMAZ|AYŞE KAYA|MEHMET DEMİR|FATMA ŞAHİN|ALİ ÇELİK|ZEYNEP ÖZTÜRK", n, "|");
  split("İSTANBUL|ANKARA|İZMİR|BURSA|ŞANLIURFA|ÇANAKKALE", c, "|");
  print "CREATE TABLE X(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS CURRENCY,GIRIS DATE);";
  for (i = 0; i < rows; i++)
    printf "INSERT INTO X (ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS) VALUES (\x27%s %d\x27,\x27%s\x27,\x275%08d\x27,\x27%d\x27,\x27%d.%02d\x27,\x27%d/%d/%d\x27);\n",
      n[i % 6 + 1], i, c[i % 6 + 1], i, 18 + i % 60, 1000 + i % 9000, i % 100, 1 + i % 12, 1 + i % 28, 1990 + i % 30;
}' > "$dir/rows.sql"
"$binary" mdb exec "$dir/tablo.mdb" --utf8 --script "$dir/rows.sql" >/dev/null
rm -f "$dir/rows.sql"

echo "starting a private MariaDB server..." >&2
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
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
route_load_unverified() {
  fresh unverified
  "$binary" migrate "$dir/tablo.mdb" --to mysql --load --host "$socket" --user root --database unverified \
    --no-verify >/dev/null
}
route_server_alone() {
  fresh alone
  "${client[@]}" --local-infile=1 alone -e "CREATE TABLE X LIKE load.X; START TRANSACTION;
    LOAD DATA LOCAL INFILE '$dir/rows.tsv' INTO TABLE X CHARACTER SET binary FIELDS TERMINATED BY '\\t'
    ESCAPED BY '\\\\' LINES TERMINATED BY '\\n'; COMMIT;"
}
route_script_written() {
  "$binary" migrate "$dir/tablo.mdb" --to mysql --script "$dir/written.sql" >/dev/null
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
micros() {  # command...: its run time in microseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
better() { [ "$1" = 0 ] || [ "$2" -lt "$1" ] && echo "$2" || echo "$1"; }

rounds=${ROUNDS:-3}
best_load=0 best_script=0 best_mdbtools=0 best_unverified=0 best_alone=0 best_written=0 rss=0
for round in $(seq "$rounds"); do
  best_load=$(better "$best_load" "$(micros route_load)")
  rss=$(cat "$dir/rss")
  if [ "$round" = 1 ]; then  # the rows as the server writes them, for its own load
    "${client[@]}" -e "SELECT * FROM load.X INTO OUTFILE '$dir/rows.tsv' CHARACTER SET binary
      FIELDS TERMINATED BY '\\t' ESCAPED BY '\\\\' LINES TERMINATED BY '\\n'"
  fi
  best_script=$(better "$best_script" "$(micros route_script)")
  best_mdbtools=$(better "$best_mdbtools" "$(micros route_mdbtools)")
  best_unverified=$(better "$best_unverified" "$(micros route_load_unverified)")
  best_alone=$(better "$best_alone" "$(micros route_server_alone)")
  best_written=$(better "$best_written" "$(micros route_script_written)")
done
for db in load script mdbtools unverified alone; do
  count=$("${client[@]}" -N -e "SELECT COUNT(*) FROM \`$db\`.X")
  [ "$count" = "$rows" ] || echo "warning: $db holds $count rows, not $rows" >&2
done
show() {  # label, microseconds
  printf '%-60s %d.%03d s\n' "$1" $(($2 / 1000000)) $(($2 / 1000 % 1000))
}
show "migrate --load, verification included (best of $rounds)" "$best_load"
show "migrate --script, then mariadb < script (best of $rounds)" "$best_script"
show "mdb-schema | mariadb, mdb-export -I mysql -S 1000 | mariadb" "$best_mdbtools"
show "  migrate --load --no-verify (best of $rounds)" "$best_unverified"
show "  the server alone: mariadb LOAD DATA of the same rows" "$best_alone"
show "  migrate --script, the writing alone" "$best_written"
awk -v a="$best_mdbtools" -v l="$best_load" -v s="$best_script" 'BEGIN {
  printf "mdbtools / load: %.2fx   mdbtools / script: %.2fx\n", a / l, a / s }'
echo "peak memory of tezgah migrate --load: $rss KiB ($rows rows)"
