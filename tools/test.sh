#!/usr/bin/env bash
# Set up, build and run every test: unit tests and the headless scripted tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh"
cd "${BUILD_DIR:-$here/build}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"${JOBS:-$(nproc)}" "$@"
