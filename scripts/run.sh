#!/usr/bin/env bash
# Sets everything up and runs the main job on the embedded defaults.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" >/dev/null
exec "$top/build/dist/bin/plothost" describe "$@"
