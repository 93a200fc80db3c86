#!/usr/bin/env bash
# Configures and builds the installation: scripts/build.sh [--sanitize]
# The plain build goes to build/, the AddressSanitizer + UBSan build to build-asan/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

build="$top/build"
options=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$top/build-asan"
  options+=(-DVARNO_SANITIZE=ON)
fi
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
