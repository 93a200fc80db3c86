#!/usr/bin/env bash
# Sets everything up, builds and runs every test: scripts/test.sh [--sanitize]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" "$@"
build="$top/build"
[ "${1:-}" = "--sanitize" ] && build="$top/build-asan"
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 600
