#!/usr/bin/env bash
# Configures and builds, warnings as errors:
#   scripts/build.sh [--sanitize] [--installation]
# The optimised build (-O3) goes to build/, the AddressSanitizer + UBSan
# build to build-asan/. With --installation only the installation under
# dist/ is built (plothost, the drivers, the engine), not the test programs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
targets=()
kind=()
for argument in "$@"; do
  case "$argument" in
    --installation) targets=(--target installation) ;;
    *) kind+=("$argument") ;;
  esac
done
set -- "${kind[@]}"
source "$top/scripts/build_kind.sh"
"$top/scripts/setup.sh"

# A build folder made by another generator is configured anew.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S "$top" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
