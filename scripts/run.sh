#!/usr/bin/env bash
# Sets everything up and runs the main job on the embedded defaults. The
# set-up and the build report their progress on stderr, so that stdout holds
# only what plothost prints.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
echo "run.sh: setting up and building the installation in build/ (the first build takes several minutes)" >&2
"$top/scripts/build.sh" --installation >&2
# The main job: the bundled sample drawing plotted through the English
# driver on the model description's default configuration, scaled to the
# paper, into floorplan.pwg in the current folder.
exec "$top/build/dist/bin/plothost" plot --fit "$@"
