#!/usr/bin/env bash
# Builds the reader's fuzz target with clang's libFuzzer and AddressSanitizer
# into fuzz/out/, and seeds its corpus from the shared .mdb and .accdb files,
# damaged copies of .accdb files and files the engine writes.
# Run: fuzz/out/jet_reader_fuzz fuzz/out/corpus -max_total_time=600
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p fuzz/out/corpus
sources=(src/engine/jet/*.cpp src/base/utf8.cpp src/base/cp1254.cpp src/base/system_error_text.cpp src/base/private_file.cpp src/base/text_file.cpp src/base/workspace_writer.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc fuzz/jet_reader_fuzz.cpp "${sources[@]}" -o fuzz/out/jet_reader_fuzz -lz
shared=../shared/testdata/mdb
[ -d "$shared" ] || shared=../../shared/testdata/mdb
# Writes `bytes` (printf escapes) at `offset` of `file`.
patch() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
if [ -d "$shared" ]; then
  find "$shared" \( -name '*.mdb' -o -name '*.accdb' \) -size -400k -exec cp -n {} fuzz/out/corpus/ \; 2>/dev/null || true
  # Damaged .accdb files: cut short, an unknown ACE version, Office
  # encryption declared (a key under the header mask) with a broken
  # encryption header, the catalogue's definition page retyped, a data
  # page's row table overwritten.
  for f in "$shared"/accdb/other/empty2007.accdb "$shared"/accdb/V2010/testV2010.accdb \
           "$shared"/accdb/V2007/complexDataTestV2007.accdb "$shared"/accdb/V2010/calcFieldTestV2010.accdb; do
    [ -f "$f" ] || continue
    b=fuzz/out/corpus/damaged-$(basename "$f" .accdb)
    head -c 12288 "$f" > "$b-cut.accdb"
    cp "$f" "$b-version.accdb"; chmod u+w "$b-version.accdb"; patch "$b-version.accdb" 20 '\x09'
    cp "$f" "$b-encrypted.accdb"; chmod u+w "$b-encrypted.accdb"
    patch "$b-encrypted.accdb" 62 '\x01\x02\x03\x04'; patch "$b-encrypted.accdb" 665 '\xff\xff\x04\x00'
    cp "$f" "$b-catalogue.accdb"; chmod u+w "$b-catalogue.accdb"; patch "$b-catalogue.accdb" 8192 '\x01'
    cp "$f" "$b-rows.accdb"; chmod u+w "$b-rows.accdb"; patch "$b-rows.accdb" $((4096 * 3 + 14)) '\xff\x1f\x00\x00'
  done
fi
# Files the engine itself writes, of every kind it makes (when the program
# has been built): a key, text, a memo, numbers and a date.
tezgah=build/tezgah
if [ -x "$tezgah" ]; then
  for kind in 0 1 3 4 5; do
    ext=mdb; [ "$kind" -ge 3 ] && ext=accdb
    f=fuzz/out/corpus/written-kind$kind.$ext
    rm -f "$f"
    TEZGAH_SETTINGS_FILE=/dev/null "$tezgah" mdb exec "$f" --kind "$kind" --utf8 - <<'SQL' || true
CREATE TABLE Kisi (No COUNTER NOT NULL PRIMARY KEY, Ad TEXT(40), Notlar MEMO, Tutar CURRENCY, Ondalik DOUBLE, Giris DATETIME);
INSERT INTO Kisi (Ad, Notlar, Tutar, Ondalik, Giris) VALUES ('Çağrı', 'satır 1', 12.5, 3.25, #2026-12-25 10:30:00#);
INSERT INTO Kisi (Ad) VALUES ('İkinci');
SQL
  done
fi
echo "fuzz/out/jet_reader_fuzz ready; corpus: $(ls fuzz/out/corpus | wc -l) files"
