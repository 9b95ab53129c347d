#!/usr/bin/env bash
# The command line's writes: a script of 111,520 INSERT statements (the rows
# and table of jet_engine_bench) through `tezgah mdb exec FILE --script`, in
# UTF-8 and in Windows-1254, and single-statement `mdb exec` runs, whose
# median shows what a run costs with its lock.
# Each script figure is the best of five runs; so is the figure of
# jet_engine_bench beside it (the Execute loop alone, in one process).
# Usage: bench/mdb_exec_bench.sh [rows] [single runs] [tezgah binary]
set -euo pipefail
rows=${1:-111520}
runs=${2:-200}
binary=${3:-"$(dirname "$0")/../build/tezgah"}
[ -x "$binary" ] || { echo "program not found: $binary" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '[General]\nlocale=en\n' > "$dir/settings.ini"
export TEZGAH_SETTINGS_FILE="$dir/settings.ini"

awk -v rows="$rows" 'BEGIN {
  split("AHMET YILMAZ|AYŞE KAYA|MEHMET DEMİR|FATMA ŞAHİN|ALİ ÇELİK|ZEYNEP ÖZTÜRK", n, "|");
  split("İSTANBUL|ANKARA|İZMİR|BURSA|ŞANLIURFA|ÇANAKKALE", c, "|");
  print "CREATE TABLE X(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS CURRENCY,GIRIS DATE);";
  for (i = 0; i < rows; i++)
    printf "INSERT INTO X (ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS) VALUES (\x27%s %d\x27,\x27%s\x27,\x275%08d\x27,\x27%d\x27,\x27%d.%02d\x27,\x27%d/%d/%d\x27);\n",
      n[i % 6 + 1], i, c[i % 6 + 1], i, 18 + i % 60, 1000 + i % 9000, i % 100, 1 + i % 12, 1 + i % 28, 1990 + i % 30;
}' > "$dir/utf8.sql"
iconv -f UTF-8 -t CP1254 "$dir/utf8.sql" > "$dir/cp1254.sql"

script_run() {  # label, extra options, script
  local best=0 start end us
  for _ in 1 2 3 4 5; do
    rm -f "$dir/script.mdb"
    start=$(date +%s%N)
    "$binary" mdb exec "$dir/script.mdb" $2 --script "$3"
    end=$(date +%s%N)
    us=$(( (end - start) / 1000 ))
    [ "$best" = 0 ] || [ "$us" -lt "$best" ] && best=$us
  done
  printf 'script (%s): %d INSERTs in %d.%03d s = %d rows/s (process start to commit, best of 5)\n' \
    "$1" "$rows" $((best / 1000000)) $((best / 1000 % 1000)) $(( rows * 1000000 / best ))
}
script_run "UTF-8, --utf8" "--utf8" "$dir/utf8.sql"
script_run "Windows-1254" "" "$dir/cp1254.sql"
engine_bench="$(dirname "$binary")/bench/jet_engine_bench"
if [ -x "$engine_bench" ]; then
  for _ in 1 2 3 4 5; do "$engine_bench" "$rows" | grep '^insert'; done |
    sort -t= -k2 -n -r | head -1 | sed 's/^/jet_engine_bench, best of 5: /'
fi

"$binary" mdb exec "$dir/single.mdb" "CREATE TABLE X(A TEXT(20), N LONG)"
times=()
for i in $(seq "$runs"); do
  start=$(date +%s%N)
  "$binary" mdb exec "$dir/single.mdb" "INSERT INTO X (A, N) VALUES ('satır', '$i')"
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
printf 'single INSERT through mdb exec (%d runs, process start to exit): median %d.%03d ms, min %d.%03d ms\n' \
  "$runs" $((median / 1000)) $((median % 1000)) $((sorted[0] / 1000)) $((sorted[0] % 1000))
