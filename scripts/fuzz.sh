#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (in build-fuzz/) and runs them:
#   scripts/fuzz.sh [--time SECONDS] [TARGET...]   search for SECONDS each (default 300)
#   scripts/fuzz.sh --runs N [TARGET...]           search until N executions each
#   scripts/fuzz.sh --regression [TARGET...]       every input of the checked-in
#       corpus once, then a short run from it with a fixed seed; fails on any finding
# Targets: model_description plotter_configuration definitions svg image pwg_raster
# (all when none is named). New inputs of a search go to build-fuzz/corpus/TARGET,
# findings to build-fuzz/findings/TARGET; the checked-in corpus is only read.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
all_targets=(model_description plotter_configuration definitions svg image pwg_raster pdf style_sheet)

# Every input gets a second at most and the process 1 GiB of memory at most
# (fuzz/README.md explains the bound).
limits=(-timeout=1 -rss_limit_mb=1024 -malloc_limit_mb=1024)
regression_seconds=10

seconds=300
runs=""
regression=false
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time|--runs)
      [ $# -ge 2 ] || { echo "fuzz.sh: $1 needs a value" >&2; exit 2; }
      if [ "$1" = --time ]; then seconds="$2"; else runs="$2"; fi
      shift 2 ;;
    --regression) regression=true; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
for number in "$seconds" ${runs:+"$runs"}; do
  [[ "$number" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: $number is not a positive count" >&2; exit 2; }
done
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  [ -f "$top/fuzz/${t}_fuzzer.cpp" ] || { echo "fuzz.sh: no target $t (${all_targets[*]})" >&2; exit 2; }
done

"$top/scripts/setup.sh"
# The instrumented build at -O1 with line tables, as for the sanitizer build;
# only the targets and what they link are built.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DVARNO_WERROR=ON -DVARNO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/%/_fuzzer}"

# The targets hand their input to the readers as files: on a RAM-backed
# folder a run goes up to three times faster than on disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

failed=()
for t in "${targets[@]}"; do
  fuzzer="$build/fuzz/${t}_fuzzer"
  corpus="$top/fuzz/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$findings"
  options=("${limits[@]}" -dict="$top/fuzz/dict/$t.dict" -artifact_prefix="$findings/" -print_final_stats=1)
  if $regression; then
    echo "== $t: the corpus, then ${regression_seconds} s from it"
    scratch=$(mktemp -d)
    "$fuzzer" "${options[@]}" "$corpus"/* &&
      "$fuzzer" "${options[@]}" -seed=1 -max_total_time="$regression_seconds" "$scratch" "$corpus" ||
      failed+=("$t")
    rm -rf "$scratch"
  else
    if [ -n "$runs" ]; then
      echo "== $t: $runs executions"
      bound=(-runs="$runs")
    else
      echo "== $t: ${seconds} s"
      bound=(-max_total_time="$seconds")
    fi
    mkdir -p "$build/corpus/$t"
    "$fuzzer" "${options[@]}" "${bound[@]}" "$build/corpus/$t" "$corpus" || failed+=("$t")
  fi
done
# Every target runs even when an earlier one found something.
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in ${failed[*]} (inputs in $build/findings)" >&2
  exit 1
fi
