#!/usr/bin/env bash
# Reading beside the other tools, whole processes: `tezgah mdb rows` of a
# table of 1,000,000 rows (text, whole numbers, currency, doubles, dates,
# yes/no) beside `mdb-export` of the same table and `cat` of the same file,
# and `tezgah mdb tables` of a file of 500 tables beside `mdb-tables -1`.
# Both files are made by our own writer (`mdb exec --script`). The commands
# take turns in every round, so that a busy machine slows each alike; each
# ratio is the median of the per-round ratios. What they print is read
# through a pipe and counted, as a program that takes the output would. Last, the peak memory of `mdb rows` on the large table and on a
# table a tenth of its size: reading keeps it flat.
# Usage: bench/read_ratio_bench.sh [rounds] [rows] [tezgah binary]
set -euo pipefail
rounds=${1:-7}
rows=${2:-1000000}
binary=${3:-"$(dirname "$0")/../build/tezgah"}
[ -x "$binary" ] || { echo "program not found: $binary" >&2; exit 1; }
binary=$(realpath "$binary")
for tool in mdb-export mdb-tables; do
  command -v "$tool" >/dev/null || { echo "$tool not found (apt-get install mdbtools)" >&2; exit 1; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '[General]\nlocale=en\n' > "$dir/settings.ini"
export TEZGAH_SETTINGS_FILE="$dir/settings.ini"
cd "$dir"

# The inputs, written by our engine from scripts of statements.
make_rows_script() {  # rows
  awk -v rows="$1" 'BEGIN {
    split("AHMET YILMAZ|AYŞE KAYA|MEHMET DEMİR|FATMA ŞAHİN|ALİ ÇELİK|ZEYNEP ÖZTÜRK", n, "|");
    split("İSTANBUL|ANKARA|İZMİR|BURSA|ŞANLIURFA|ÇANAKKALE", c, "|");
    print "CREATE TABLE X (NO LONG, ADSOYAD TEXT(50), SEHIR TEXT(50), YAS SHORT, MAAS CURRENCY, ORAN DOUBLE, GIRIS DATE, AKTIF YESNO);";
    for (i = 0; i < rows; i++)
      printf "INSERT INTO X VALUES (\x27%d\x27,\x27%s %d\x27,\x27%s\x27,\x27%d\x27,\x27%d.%02d\x27,\x27%d.%03d\x27,\x27%d/%d/%d %d:%02d:%02d\x27,\x27%s\x27);\n",
        i, n[i % 6 + 1], i, c[i % 6 + 1], 18 + i % 60, 1000 + i % 9000, i % 100, i % 1000, i % 997, 1 + i % 12,
        1 + i % 28, 1990 + i % 30, i % 24, i % 60, (i * 7) % 60, (i % 2 ? "True" : "False");
  }'
}
make_rows_script "$rows" > rows.sql
"$binary" mdb exec rows.mdb --utf8 --script rows.sql
make_rows_script $(( rows / 10 )) > tenth.sql
"$binary" mdb exec tenth.mdb --utf8 --script tenth.sql
rm -f rows.sql tenth.sql
for i in $(seq 1 500); do
  echo "CREATE TABLE TABLO_$i (NO LONG PRIMARY KEY, AD TEXT(50), SEHIR TEXT(50), TARIH DATE, TUTAR CURRENCY);"
done > tables.sql
"$binary" mdb exec tables.mdb --script tables.sql
rm -f tables.sql
printf 'file of %d rows: %d KB; file of 500 tables: %d KB\n' "$rows" $(( $(stat -c %s rows.mdb) / 1024 )) \
  $(( $(stat -c %s tables.mdb) / 1024 ))

commands=("$binary mdb rows rows.mdb X" "mdb-export rows.mdb X" "cat rows.mdb"
          "$binary mdb tables tables.mdb" "mdb-tables -1 tables.mdb")
# The ratios: which command over which.
ratios=("0 1 mdb rows / mdb-export" "0 2 mdb rows / cat" "3 4 mdb tables / mdb-tables -1")
declare -A times
micros() {  # command words...: its run time in microseconds, its output read through a pipe
  local start=$EPOCHREALTIME
  "$@" | wc -c >/dev/null
  local end=$EPOCHREALTIME
  echo $(( ${end/./} - ${start/./} ))
}
# shellcheck disable=SC2086
for c in "${commands[@]}"; do $c >/dev/null; done  # warm the file cache
for round in $(seq "$rounds"); do
  for i in "${!commands[@]}"; do
    # shellcheck disable=SC2086
    times[$round,$i]=$(micros ${commands[$i]})
  done
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for i in "${!commands[@]}"; do
  all=()
  for round in $(seq "$rounds"); do all+=("${times[$round,$i]}"); done
  m=$(median "${all[@]}")
  printf '%-60s median %d.%03d ms\n' "${commands[$i]}" $((m / 1000)) $((m % 1000))
done
for r in "${ratios[@]}"; do
  read -r a b label <<< "$r"
  all=()
  for round in $(seq "$rounds"); do all+=("$(( times[$round,$a] * 10000 / times[$round,$b] ))"); done
  m=$(median "${all[@]}")
  printf '%-40s %d.%04d (median of %d rounds)\n' "$label" $((m / 10000)) $((m % 10000)) "$rounds"
done

# Peak memory of reading: the large table and one a tenth of its size.
if [ -x /usr/bin/time ]; then
  for f in rows.mdb tenth.mdb; do
    peak=$(/usr/bin/time -v "$binary" mdb rows "$f" X 2>&1 >/dev/null |
      sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p')
    printf 'mdb rows %s: file %d KB, peak memory %d KB\n' "$f" $(( $(stat -c %s "$f") / 1024 )) "$peak"
  done
fi
