#!/usr/bin/env bash
# The command line's writes: a script of 111,520 INSERT statements (the rows
# and table of jet_engine_bench) through `tezgah mdb exec FILE --script`, in
# UTF-8 and in Windows-1254, and single-statement `mdb exec` runs, whose
# median shows what a run costs with its lock.
# Beside them the insert figure of jet_engine_bench (its Execute loop and
# commit alone, in one process), run in the same rounds.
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

# The three runs take turns, so that a busy machine slows each alike; the
# best of each is shown.
rounds=${ROUNDS:-7}
engine_bench="$(dirname "$binary")/bench/jet_engine_bench"
best_utf8=0 best_cp1254=0 best_engine=0
micros() {  # command...: its run time in microseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
better() { [ "$1" = 0 ] || [ "$2" -lt "$1" ] && echo "$2" || echo "$1"; }
for _ in $(seq "$rounds"); do
  rm -f "$dir/script.mdb"
  best_utf8=$(better "$best_utf8" "$(micros "$binary" mdb exec "$dir/script.mdb" --utf8 --script "$dir/utf8.sql")")
  rm -f "$dir/script.mdb"
  best_cp1254=$(better "$best_cp1254" "$(micros "$binary" mdb exec "$dir/script.mdb" --script "$dir/cp1254.sql")")
  if [ -x "$engine_bench" ]; then
    # Its own figure: the Execute loop and the commit, without its set-up.
    us=$("$engine_bench" "$rows" | sed -n 's/^insert: [0-9]* rows in \([0-9.]*\) s.*/\1/p' | awk '{ printf "%d", $1 * 1000000 }')
    best_engine=$(better "$best_engine" "$us")
  fi
done
show() {  # label, microseconds
  printf '%s: %d rows in %d.%03d s = %d rows/s\n' "$1" "$rows" $(($2 / 1000000)) $(($2 / 1000 % 1000)) \
    $(( rows * 1000000 / $2 ))
}
show "mdb exec --script, UTF-8 (--utf8), process start to commit, best of $rounds" "$best_utf8"
show "mdb exec --script, Windows-1254, process start to commit, best of $rounds" "$best_cp1254"
[ "$best_engine" = 0 ] || show "jet_engine_bench insert figure, best of $rounds" "$best_engine"

# Peak memory of one script run beside the script's size: a script read as
# it comes keeps this flat however long the script is.
if [ -x /usr/bin/time ]; then
  rm -f "$dir/script.mdb"
  peak=$(/usr/bin/time -v "$binary" mdb exec "$dir/script.mdb" --script "$dir/cp1254.sql" 2>&1 >/dev/null |
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p')
  printf 'mdb exec --script, Windows-1254: script %d KB, peak memory %d KB\n' \
    $(( $(stat -c %s "$dir/cp1254.sql") / 1024 )) "$peak"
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
