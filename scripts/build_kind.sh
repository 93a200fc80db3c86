# Sourced by build.sh and test.sh with their arguments: from the build kind
# they name, sets `build` (the build folder) and `options` (its CMake
# options). Every kind treats warnings as errors.
#   (none)       RelWithDebInfo (-O2)                        build/
#   --sanitize   RelWithDebInfo with AddressSanitizer+UBSan  build-asan/
#   --release    Release (-O3)                               build-release/
case "$#:${1:-}" in
  0:)           build="$top/build";         options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  1:--sanitize) build="$top/build-asan";    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNO_SANITIZE=ON) ;;
  1:--release)  build="$top/build-release"; options=(-DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "usage: $(basename "$0") [--sanitize | --release]" >&2; exit 2 ;;
esac
options+=(-DVARNO_WERROR=ON)
