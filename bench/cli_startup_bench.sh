#!/usr/bin/env bash
# Start-up of the command line: `tezgah mdb tables tiny.mdb` beside
# `mdb-tables -1 tiny.mdb` on a small file our engine writes, and beside the
# same command of other tezgah binaries (the command-line-only build, an
# earlier one). The commands take turns in every round, so that a busy
# machine slows each alike; it prints each one's median and the median of
# the per-round ratios to mdb-tables.
# Usage: bench/cli_startup_bench.sh [rounds] [tezgah binary] [other tezgah binaries...]
set -euo pipefail
rounds=${1:-200}
binary=${2:-"$(dirname "$0")/../build/tezgah"}
others=("${@:3}")
for b in "$binary" "${others[@]}"; do [ -x "$b" ] || { echo "program not found: $b" >&2; exit 1; }; done
binary=$(realpath "$binary")
for i in "${!others[@]}"; do others[$i]=$(realpath "${others[$i]}"); done
command -v mdb-tables >/dev/null || { echo "mdb-tables not found (apt-get install mdbtools)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export TEZGAH_SETTINGS_FILE="$dir/settings.ini"
"$binary" mdb exec "$dir/tiny.mdb" "CREATE TABLE ADRES (AD TEXT(50), SEHIR TEXT(50), NO LONG)"
cd "$dir"

commands=("mdb-tables -1 tiny.mdb" "$binary mdb tables tiny.mdb")
for b in "${others[@]}"; do commands+=("$b mdb tables tiny.mdb"); done
declare -A times ratios
micros() {  # command words...: its run time in microseconds
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo $(( ${end/./} - ${start/./} ))
}
for c in "${commands[@]}"; do $c >/dev/null; done  # warm the file cache
for _ in $(seq "$rounds"); do
  base=0
  for i in "${!commands[@]}"; do
    # shellcheck disable=SC2086
    t=$(micros ${commands[$i]})
    times[$i]+="$t "
    if [ "$i" = 0 ]; then base=$t; else ratios[$i]+="$(( t * 1000 / base )) "; fi
  done
done
median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for i in "${!commands[@]}"; do
  m=$(median "${times[$i]}")
  line=$(printf '%-60s median %d.%03d ms' "${commands[$i]}" $((m / 1000)) $((m % 1000)))
  if [ "$i" != 0 ]; then
    r=$(median "${ratios[$i]}")
    line+=$(printf ', %d.%03d x mdb-tables' $((r / 1000)) $((r % 1000)))
  fi
  echo "$line"
done
echo "($rounds rounds, the commands in turn)"
