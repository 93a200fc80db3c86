#!/usr/bin/env bash
# Configures and builds the installation, warnings as errors:
#   scripts/build.sh [--sanitize | --release]
# The plain build goes to build/, the AddressSanitizer + UBSan build to
# build-asan/, the Release (-O3) build to build-release/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/build_kind.sh"
"$top/scripts/setup.sh"

cmake -S "$top" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
