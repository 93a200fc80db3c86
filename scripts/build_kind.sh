# Sourced by build.sh and test.sh with their arguments: from the build kind
# they name, sets `build` (the build folder) and `options` (its CMake
# options). Every kind treats warnings as errors and builds with Ninja.
#   (none)       Release (-O3), the tested build                  build/
#   --sanitize   AddressSanitizer+UBSan at -O1 with line tables   build-asan/
case "$#:${1:-}" in
  0:)           build="$top/build";      options=(-DCMAKE_BUILD_TYPE=Release) ;;
  1:--sanitize) build="$top/build-asan"; options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
                  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DVARNO_SANITIZE=ON) ;;
  *) echo "usage: $(basename "$0") [--sanitize]" >&2; exit 2 ;;
esac
options+=(-G Ninja -DVARNO_WERROR=ON)
