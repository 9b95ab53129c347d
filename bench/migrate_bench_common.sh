# What the whole-database benchmarks share, sourced after `set -euo pipefail`
# with `binary` set: the temporary folder (gone at the end with the server
# whose process is `server_pid`, once one is started), the settings for an
# English run, the benchmark table, and the timing of a route.

# bench_folder PREFIX: makes $dir, removed at exit.
bench_folder() {
  dir=$(mktemp -d "/tmp/$1-XXXXXX")
  server_pid=
  trap bench_cleanup EXIT
  printf '[General]\nlocale=en\n' > "$dir/settings.ini"
  export TEZGAH_SETTINGS_FILE="$dir/settings.ini"
}
bench_cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$dir"
}

# bench_table ROWS: $dir/tablo.mdb with the table X of ROWS rows: 6 columns
# (two texts, a short text, an integer, a currency, a date), written by
# `tezgah mdb exec`.
bench_table() {
  echo "writing $1 rows with tezgah mdb exec..." >&2
  awk -v rows="$1" 'BEGIN {
    split("AHMET YILMAZ|AYŞE KAYA|MEHMET DEMİR|FATMA ŞAHİN|ALİ ÇELİK|ZEYNEP ÖZTÜRK", n, "|");
    split("İSTANBUL|ANKARA|İZMİR|BURSA|ŞANLIURFA|ÇANAKKALE", c, "|");
    print "CREATE TABLE X(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS CURRENCY,GIRIS DATE);";
    for (i = 0; i < rows; i++)
      printf "INSERT INTO X (ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS) VALUES (\x27%s %d\x27,\x27%s\x27,\x275%08d\x27,\x27%d\x27,\x27%d.%02d\x27,\x27%d/%d/%d\x27);\n",
        n[i % 6 + 1], i, c[i % 6 + 1], i, 18 + i % 60, 1000 + i % 9000, i % 100, 1 + i % 12, 1 + i % 28, 1990 + i % 30;
  }' > "$dir/rows.sql"
  "$binary" mdb exec "$dir/tablo.mdb" --utf8 --script "$dir/rows.sql" >/dev/null
  rm -f "$dir/rows.sql"
}

# A free port on the loopback.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

micros() {  # command...: its run time in microseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
better() { [ "$1" = 0 ] || [ "$2" -lt "$1" ] && echo "$2" || echo "$1"; }
show() {  # width, label, microseconds
  printf "%-$1s %d.%03d s\n" "$2" $(($3 / 1000000)) $(($3 / 1000 % 1000))
}
