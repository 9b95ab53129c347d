#!/usr/bin/env bash
# Builds the Debian package: build/tezgah_<version>_amd64.deb, or with --cli
# build-cli/tezgah-cli_<version>_amd64.deb, the command line without Qt (for
# servers and automatic builds). Install it with apt install ./<file>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
folder=build
if [ "${1:-}" = "--cli" ]; then
  folder=build-cli
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEZGAH_GUI=OFF -DTEZGAH_TESTS=OFF \
        -DTEZGAH_BENCH=OFF >/dev/null
  cmake --build "$folder" -j "$(nproc)"
fi
(cd "$folder" && cpack)
