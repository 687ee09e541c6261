#!/usr/bin/env bash
# Installs what the game needs (Debian), then configures and builds it.
# Idempotent: when everything is present it only runs the incremental build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
pkgs=(build-essential cmake ninja-build lld pkg-config ccache python3 libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libbox2d-dev nlohmann-json3-dev fonts-wqy-microhei xvfb xauth libgl1-mesa-dri libgtest-dev libgmock-dev libbenchmark-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
build="${BUILD_DIR:-$here/build}"
# A new build folder uses Ninja. A folder configured before keeps the generator it was made with
# (CMake refuses to switch one in place); delete it to move it to Ninja.
generator=()
if [ -f "$build/CMakeCache.txt" ]; then
  unset CMAKE_GENERATOR
elif command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
