#!/usr/bin/env bash
# Installs what the program needs from Debian's packages (only what is missing)
# and builds it incrementally into build/: the targets named as arguments
# (scripts/run.sh: only the program), or everything (tests and benchmarks too).
set -euo pipefail
cd "$(dirname "$0")/.."

# fonts-noto-cjk draws the windows' Chinese; fonts-arphic-uming and -ukai are
# the Ming and Kai faces the printouts are set in (PrintFont.h).
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite libsqlite3-dev
          qt6-serialport-dev qt6-translations-l10n libxlsxwriter-dev libminizip-dev libxcb1-dev libcrypto++-dev libsodium-dev
          xvfb xauth xdotool x11-utils openbox fonts-noto-cjk fonts-arphic-uming fonts-arphic-ukai
          poppler-utils ccache lld)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

# YL_BUILD_DIR and YL_CMAKE_ARGS give another build folder, configured its own
# way (scripts/test.sh --sanitize).
build=${YL_BUILD_DIR:-build}
# Compiles go through ccache (CMakeLists.txt picks it up). Its paths are taken
# relative to the clone, so a fresh clone elsewhere on this machine reuses the
# objects another clone compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja ${YL_CMAKE_ARGS:--DCMAKE_BUILD_TYPE=RelWithDebInfo}
fi
# Qt's moc step can miss a window header that arrived with new files (the
# sources are picked up by folder); start those steps afresh when the file list changes.
list_hash=$(find src tests tools -type f \( -name '*.h' -o -name '*.cpp' \) | sort | sha1sum | cut -c1-40)
if [ "$(cat "$build/.source-list" 2>/dev/null)" != "$list_hash" ]; then
  find "$build" -maxdepth 4 -type d -name '*_autogen' -prune -exec rm -rf {} +
  cmake -S . -B "$build" >/dev/null
fi
cmake --build "$build" ${1:+--target "$@"}
echo "$list_hash" > "$build/.source-list"
