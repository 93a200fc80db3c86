#!/usr/bin/env bash
# Sets everything up, builds and runs every test: scripts/test.sh [--sanitize]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/build_kind.sh"
"$top/scripts/build.sh" "$@"
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 600
