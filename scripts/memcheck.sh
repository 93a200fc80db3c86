#!/usr/bin/env bash
# Runs the end-to-end plot tests under Valgrind's memcheck, after scripts/build.sh:
#   scripts/memcheck.sh [GTEST_FILTER]
# The test programs plothost_plot_tests and plothost_fault_tests run under
# memcheck, which follows them into every plothost they start (not into
# ippeveprinter or dbus-daemon, which are Debian's). A memory error or a
# definite leak makes that process end with status 99, which fails its test.
# The allocation sweep is left out (its 1,483 plots would take hours), and so
# is the Ctrl-C test unless the filter names it: its timing assumes a
# program that runs at full speed. GTEST_FILTER narrows the tests further.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tests="$top/build/tests"
filter=${1:-*}

"$top/scripts/setup.sh"
for program in plothost_plot_tests plothost_fault_tests; do
  [ -x "$tests/$program" ] || { echo "memcheck.sh: no $tests/$program; run scripts/build.sh first" >&2; exit 2; }
done

# glibc's AVX2 and AVX-512 string routines read whole words past the end of
# a string, which memcheck reports as errors; the baseline routines do not.
export GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-AVX512F,-AVX512VL,-AVX512BW
memcheck=(valgrind -q --vgdb=no --trace-children=yes --trace-children-skip='*/ippeveprinter,*/dbus-daemon'
          --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=99)
# The exclusions join the filter's own negative patterns when it has some.
if [[ "$filter" == *-* ]]; then exclude=:; else exclude=-; fi
exclude+='*AllocationSweep*'
[[ "$filter" == *PlotCancel* ]] || exclude+=:PlotCancel.*

start=$SECONDS
status=0
for program in plothost_plot_tests plothost_fault_tests; do
  "${memcheck[@]}" "$tests/$program" --gtest_filter="$filter$exclude" || status=1
done
echo "memcheck.sh: $((SECONDS - start)) s" >&2
exit $status
