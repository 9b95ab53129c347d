#!/usr/bin/env bash
# Builds the reader's fuzz target with clang's libFuzzer and AddressSanitizer
# into fuzz/out/, and seeds its corpus from the shared .mdb files.
# Run: fuzz/out/jet_reader_fuzz fuzz/out/corpus -max_total_time=600
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p fuzz/out/corpus
sources=(src/platform/jet/*.cpp src/shell/utf8.cpp src/shell/cp1254.cpp src/shell/system_error_text.cpp src/shell/private_file.cpp src/shell/text_file.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc fuzz/jet_reader_fuzz.cpp "${sources[@]}" -o fuzz/out/jet_reader_fuzz
shared=../shared/testdata/mdb
[ -d "$shared" ] || shared=../../shared/testdata/mdb
if [ -d "$shared" ]; then
  find "$shared" -name '*.mdb' -size -400k -exec cp -n {} fuzz/out/corpus/ \; 2>/dev/null || true
fi
echo "fuzz/out/jet_reader_fuzz ready; corpus: $(ls fuzz/out/corpus | wc -l) files"
