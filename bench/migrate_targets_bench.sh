#!/usr/bin/env bash
# A whole table onto PostgreSQL and into SQLite, each three ways, in one run:
#   pg load        tezgah migrate FILE --to postgresql --load (verification included)
#   pg script      tezgah migrate FILE --to postgresql --script OUT.sql, then psql -f OUT.sql
#   pg mdbtools    mdb-schema FILE postgres | psql, then mdb-export -I postgres -S 1000 FILE X | psql
#   sqlite out     tezgah migrate FILE --to sqlite --out OUT.sqlite (verification included)
#   sqlite script  tezgah migrate FILE --to sqlite --script OUT.sql, then sqlite3 OUT.sqlite < OUT.sql
#   sqlite mdbtools  mdb-schema FILE sqlite | sqlite3 OUT, then mdb-export -I sqlite -S 1000 FILE X | sqlite3 OUT
# The table is migrate_bench.sh's (see migrate_bench_common.sh): 6 columns
# and `rows` rows, written by `tezgah mdb exec`.
# The routes take turns for ROUNDS rounds; the best of each, the ratios and
# the peak memory of tezgah's own process are printed.
# PostgreSQL is Debian's server in its default configuration, a cluster made
# by initdb in a temporary folder, on 127.0.0.1 at a free port and a socket
# in that folder (run as the user postgres when the script runs as root),
# stopped at the end. The SQLite files are in the same temporary folder.
# Usage: bench/migrate_targets_bench.sh [rows] [tezgah binary]
set -euo pipefail
rows=${1:-1000000}
binary=$(realpath "${2:-"$(dirname "$0")/../build/tezgah"}")
[ -x "$binary" ] || { echo "program not found: $binary" >&2; exit 1; }
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$pgbin/initdb" ] || { echo "initdb not found (Debian package postgresql)" >&2; exit 1; }
for tool in psql sqlite3 mdb-schema mdb-export python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not found" >&2; exit 1; }
done
source "$(dirname "$0")/migrate_bench_common.sh"
bench_folder tezgah-targets-bench
chmod 755 "$dir"
bench_table "$rows"

echo "starting a private PostgreSQL server..." >&2
as=()
if [ "$(id -u)" = 0 ]; then
  chown postgres "$dir"
  as=(setpriv --reuid=postgres --regid=postgres --clear-groups)
fi
"${as[@]}" "$pgbin/initdb" --no-sync -D "$dir/data" -U tezgah -E UTF8 --locale=C --auth=trust >/dev/null
port=$(free_port)
"${as[@]}" "$pgbin/postgres" -D "$dir/data" -p "$port" -c listen_addresses=127.0.0.1 \
  -c unix_socket_directories="$dir" >"$dir/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 500); do psql -X -q -h "$dir" -p "$port" -U tezgah -d postgres -c 'SELECT 1' >/dev/null 2>&1 && break; sleep 0.02; done
psql=(psql -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" -U tezgah)
"${psql[@]}" -d postgres -c 'SELECT 1' >/dev/null || { echo "postgres did not start" >&2; tail "$dir/server.log" >&2; exit 1; }

fresh() { "${psql[@]}" -d postgres -c "DROP DATABASE IF EXISTS $1" -c "CREATE DATABASE $1" >/dev/null 2>&1; }
route_pg_load() {
  fresh pgload
  TEZGAH_DB_PASSWORD= /usr/bin/time -f %M -o "$dir/rss_pg" "$binary" migrate "$dir/tablo.mdb" --to postgresql --load \
    --host "$dir" --port "$port" --user tezgah --database pgload >/dev/null
}
route_pg_script() {
  fresh pgscript
  "$binary" migrate "$dir/tablo.mdb" --to postgresql --script "$dir/pg.sql" >/dev/null
  "${psql[@]}" -d pgscript -f "$dir/pg.sql" >/dev/null
}
route_pg_mdbtools() {
  fresh pgmdbtools
  mdb-schema "$dir/tablo.mdb" postgres | "${psql[@]}" -d pgmdbtools >/dev/null
  mdb-export -I postgres -S 1000 "$dir/tablo.mdb" X | "${psql[@]}" -d pgmdbtools >/dev/null
}
route_sqlite_out() {
  rm -f "$dir/out.sqlite"
  /usr/bin/time -f %M -o "$dir/rss_sqlite" "$binary" migrate "$dir/tablo.mdb" --to sqlite --out "$dir/out.sqlite" >/dev/null
}
route_sqlite_script() {
  rm -f "$dir/script.sqlite"
  "$binary" migrate "$dir/tablo.mdb" --to sqlite --script "$dir/sqlite.sql" >/dev/null
  sqlite3 "$dir/script.sqlite" < "$dir/sqlite.sql"
}
route_sqlite_mdbtools() {
  rm -f "$dir/mdbtools.sqlite"
  mdb-schema "$dir/tablo.mdb" sqlite | sqlite3 "$dir/mdbtools.sqlite"
  mdb-export -I sqlite -S 1000 "$dir/tablo.mdb" X | sqlite3 "$dir/mdbtools.sqlite"
}
quiet() { "$@" 2>/dev/null; }  # a route's own messages are not the figures
routes=(pg_load pg_script pg_mdbtools sqlite_out sqlite_script sqlite_mdbtools)
declare -A best
for r in "${routes[@]}"; do best[$r]=0; done
rounds=${ROUNDS:-3}
for _ in $(seq "$rounds"); do
  for r in "${routes[@]}"; do best[$r]=$(better "${best[$r]}" "$(micros quiet "route_$r")"); done
done
for db in pgload pgscript pgmdbtools; do
  count=$("${psql[@]}" -At -d "$db" -c 'SELECT COUNT(*) FROM "X"' 2>/dev/null || "${psql[@]}" -At -d "$db" -c 'SELECT COUNT(*) FROM x')
  [ "$count" = "$rows" ] || echo "warning: $db holds $count rows, not $rows" >&2
done
for f in out script mdbtools; do
  count=$(sqlite3 "$dir/$f.sqlite" 'SELECT COUNT(*) FROM X')
  [ "$count" = "$rows" ] || echo "warning: $f.sqlite holds $count rows, not $rows" >&2
done
show 66 "migrate --to postgresql --load, verification included (best of $rounds)" "${best[pg_load]}"
show 66 "migrate --to postgresql --script, then psql -f (best of $rounds)" "${best[pg_script]}"
show 66 "mdb-schema | psql, mdb-export -I postgres -S 1000 | psql" "${best[pg_mdbtools]}"
show 66 "migrate --to sqlite --out, verification included (best of $rounds)" "${best[sqlite_out]}"
show 66 "migrate --to sqlite --script, then sqlite3 < script (best of $rounds)" "${best[sqlite_script]}"
show 66 "mdb-schema | sqlite3, mdb-export -I sqlite -S 1000 | sqlite3" "${best[sqlite_mdbtools]}"
awk -v m="${best[pg_mdbtools]}" -v l="${best[pg_load]}" -v s="${best[pg_script]}" \
    -v sm="${best[sqlite_mdbtools]}" -v so="${best[sqlite_out]}" -v ss="${best[sqlite_script]}" 'BEGIN {
  printf "PostgreSQL: mdbtools / load %.2fx, mdbtools / script %.2fx\n", m / l, m / s
  printf "SQLite: mdbtools / file %.2fx, mdbtools / script %.2fx\n", sm / so, sm / ss }'
echo "peak memory of tezgah migrate: --load $(cat "$dir/rss_pg") KiB, --out $(cat "$dir/rss_sqlite") KiB ($rows rows)"
