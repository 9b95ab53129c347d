#!/usr/bin/env bash
# Installs what the program (and, with --tests, its tests) needs, then
# configures and builds into build/. Safe to run again: it installs only what
# is missing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

want_tests=0
[ "${1:-}" = "--tests" ] && want_tests=1

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl1-mesa-dev
          libxkbcommon-dev libcli11-dev libgtest-dev libsodium-dev xdg-utils qt6-translations-l10n
          qt6-l10n-tools qt6-tools-dev
          qtkeychain-qt6-dev libsecret-1-0 librsvg2-bin dpkg-dev gzip libmariadb-dev zlib1g-dev libpq-dev libsqlite3-dev)
if [ "$want_tests" = 1 ]; then
  packages+=(mdbtools php-cli php-mysql mariadb-server mariadb-client chromium curl xvfb xauth clang libclang-rt-14-dev
             apache2 libapache2-mod-php dbus-daemon dbus-bin gnome-keyring libsecret-tools lintian desktop-file-utils man-db
             postgresql sqlite3)
  # Node.js may come from elsewhere than Debian; only install it where absent.
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Kuruluyor: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$want_tests" = 1 ] && [ -f tests/node/package.json ]; then
  (cd tests/node && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; })
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEZGAH_TESTS=$([ "$want_tests" = 1 ] && echo ON || echo OFF) >/dev/null
cmake --build build -j "$(nproc)"
