#!/usr/bin/env bash
# Compares `plothost plot` with Ghostscript on generated CAD sheets: writes
# each sheet as SVG and PostScript (bench_sheet), plots it with both in turn,
# measures wall time, CPU time and peak memory (GNU time), checks both
# plots (bench_check) and prints a table with the ratios plothost / gs.
# The exit status is 1 when a plot fails or does not show its sheet, and,
# with --enforce or VARNO_BENCH_ENFORCE=1, when a ratio misses its target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

usage="usage: bench/run.sh [--quick] [--repeat N] [--budget SECONDS] [--lines N] [--margin SHARE]
                    [--dist DIR] [--tools DIR] [--keep DIR] [--enforce] [--guard WALL PEAK]
  --quick           the A2 sheet in RGB and indexed colour only, 5000 lines, one
                    repetition (the CTest test 'bench_quick')
  --repeat N        runs of each program per case; the median counts (default 3)
  --budget SECONDS  no further repetition of a program in a case once its runs
                    would take longer than this (default 30)
  --lines N         thin lines on the A0 sheet; A1 and A2 get a half and a quarter (default 50000)
  --margin SHARE    noise margin on the targets when they are enforced (default 0.25)
  --dist DIR        the installation whose bin/plothost runs (default: \$VARNO_DIST, or build/dist)
  --tools DIR       the folder of bench_sheet and bench_check (default: build/bench)
  --keep DIR        keep the sheets, configurations and plots in DIR
  --enforce         fail when plothost misses a target (also VARNO_BENCH_ENFORCE=1):
                    wall time at most 0.8 x gs, peak memory at most 2 x gs
  --guard WALL PEAK fail when a case's wall time ratio passes WALL or its peak memory
                    ratio passes PEAK: a guard against plothost getting slower or
                    bigger while the targets are still missed"

quick=0 repeat=3 budget=30 lines=50000 margin=0.25 keep="" guard_wall="" guard_peak=""
dist=${VARNO_DIST:-$top/build/dist}
tools=$top/build/bench
enforce=${VARNO_BENCH_ENFORCE:-0}
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 repeat=1 lines=5000 ;;
    --repeat|--budget|--lines|--margin|--dist|--tools|--keep)
      [ $# -ge 2 ] || { echo "bench/run.sh: $1 needs a value" >&2; echo "$usage" >&2; exit 2; }
      case "$1" in
        --repeat) repeat=$2 ;; --budget) budget=$2 ;; --lines) lines=$2 ;; --margin) margin=$2 ;;
        --dist) dist=$2 ;; --tools) tools=$2 ;; --keep) keep=$2 ;;
      esac
      shift ;;
    --enforce) enforce=1 ;;
    --guard)
      [ $# -ge 3 ] || { echo "bench/run.sh: --guard needs two ratios" >&2; echo "$usage" >&2; exit 2; }
      guard_wall=$2 guard_peak=$3
      shift 2 ;;
    -h|--help) echo "$usage"; exit 0 ;;
    *) echo "bench/run.sh: unknown argument $1" >&2; echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
for number in "$repeat" "$lines"; do
  [[ "$number" =~ ^[1-9][0-9]*$ ]] || { echo "bench/run.sh: $number is not a positive count" >&2; exit 2; }
done
for number in "$budget" "$margin" ${guard_wall:+"$guard_wall" "$guard_peak"}; do
  [[ "$number" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "bench/run.sh: $number is not a number" >&2; exit 2; }
done

missing() { # WHAT HOW
  echo "bench/run.sh: $1; $2" >&2
  exit 2
}
[ -d "$dist" ] && dist=$(cd "$dist" && pwd)
[ -d "$tools" ] && tools=$(cd "$tools" && pwd)
plothost=$dist/bin/plothost
[ -x "$plothost" ] || missing "no plothost in $dist/bin" "build with scripts/build.sh, or give --dist"
for tool in bench_sheet bench_check; do
  [ -x "$tools/$tool" ] || missing "no $tool in $tools" "build with scripts/build.sh, or give --tools"
done
command -v gs >/dev/null || missing "Ghostscript (gs) is not installed" "scripts/setup.sh installs it"
[ -x /usr/bin/time ] || missing "GNU time (/usr/bin/time) is not installed" "scripts/setup.sh installs it"

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work=$(cd "$keep" && pwd)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/varno-bench.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
started=$SECONDS
failed=0

# Job control gives each measured program a process group of its own, which
# an interrupted run stops by its id.
set -m
child=""
stop() {
  [ -z "$child" ] || kill -- "-$child" 2>/dev/null || true
  exit 130
}
trap stop INT TERM

# A plotter configuration of roll paper SIZE (A0, A1, A2, portrait) at
# resolution entry RES (5: 720 dpi RGB, 4: 720 dpi indexed) with COPIES.
configuration() { # NAME SIZE RES COPIES
  cat >"$work/$1.cfg" <<EOF
node configuration
  text media_source = "P0"
  text media_size = "$2_Roll_Paper_Portrait"
  integer resolution = $3
  integer copies = $4
end
EOF
}

# Writes sheet NAME (NAME.svg, NAME.ps, NAME.probes) for the printable area
# that the driver reports for roll paper SIZE.
sheet() { # NAME SIZE bench_sheet-OPTIONS...
  local name=$1 size=$2 area
  shift 2
  configuration "area_$size" "$size" 5 1
  area=$("$plothost" describe --config "$work/area_$size.cfg" |
    sed -n 's/^  printable_area: \([0-9.]*\)\.\.\([0-9.]*\) x \([0-9.]*\)\.\.\([0-9.]*\) mm$/\1 \2 \3 \4/p' |
    awk '{ printf "%.2fx%.2f", $2 - $1, $4 - $3 }')
  [ -n "$area" ] || { echo "bench/run.sh: plothost describe reports no printable area for $size" >&2; exit 1; }
  "$tools/bench_sheet" --area "$area" "$@" "$work/$name"
}

# Runs a command up to $repeat times (fewer once the runs would exceed
# $budget seconds) and sets `runs`, `wall`, `cpu` (seconds) and `peak` (MiB)
# to the medians; the command's output goes to $work/LOG. When a run fails,
# returns 1 with the last line the command printed in `failure`.
measure() { # LOG COMMAND...
  local log=$1 spent=0 samples="" sample status
  shift
  runs=0
  while [ "$runs" -lt "$repeat" ]; do
    # In the work folder, where plothost leaves its copies side file.
    (cd "$work" && exec /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >"$work/$log" 2>&1) &
    child=$!
    status=0
    wait "$child" || status=$?
    child=""
    if [ "$status" -ne 0 ]; then
      failure=$(tail -n 1 "$work/$log")
      runs=0 wall=- cpu=- peak=- ink=- verdict=FAILED note=$failure failed=1
      return 1
    fi
    sample=$(tail -n 1 "$work/time")
    samples+="$sample"$'\n'
    runs=$((runs + 1))
    spent=$(awk -v s="$spent" -v e="${sample%% *}" 'BEGIN { print s + e }')
    awk -v s="$spent" -v b="$budget" -v r="$runs" 'BEGIN { exit !(s + s / r > b) }' && break
  done
  read -r wall cpu peak < <(printf '%s' "$samples" | awk '
    { w[NR] = $1; c[NR] = $2 + $3; m[NR] = $4 / 1024 }
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END { printf "%.2f %.2f %.1f\n", median(w, NR), median(c, NR), median(m, NR) }')
}

# Checks a plot against the probes of its sheet; sets `ink` and `verdict`.
check() { # PLOT SHEET PAGES
  local plot=$1 sheet=$2 pages=$3 report
  if report=$("$tools/bench_check" "$work/$plot" "$work/$sheet.probes" --pages "$pages" 2>&1); then
    verdict=ok
  else
    verdict=FAILED
    failed=1
    problems+="$report"$'\n'
  fi
  ink=$(printf '%s\n' "$report" | sed -n '1s/.*, ink \([0-9.]*\)%.*/\1/p')
  ink=${ink:--}
}

# plothost plots sheet NAME with configuration CONFIG to OUTPUT (--output or
# --port); sets the figures of `measure` and `check` and `note`.
plot_plothost() { # NAME CONFIG PAGES --output|--port
  local name=$1 config=$2 pages=$3 how=$4 plot="$1.$2.plothost.pwg"
  measure plothost.log "$plothost" plot "$work/$name.svg" --config "$work/$config.cfg" "$how" "$work/$plot" ||
    return 0
  note=""
  check "$plot" "$name" "$pages"
  rm -f "$work/$plot"
}

# Ghostscript renders sheet NAME once per case; later cases reuse its figures.
declare -A gs_figures
plot_gs() { # NAME
  local name=$1
  if [ -z "${gs_figures[$name]:-}" ]; then
    note=""
    if measure gs.log gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pwgraster -r720 -dcupsColorSpace=19 \
      -dcupsBitsPerColor=8 -sOutputFile="$work/$name.gs.pwg" "$work/$name.ps"; then
      check "$name.gs.pwg" "$name" 1
      rm -f "$work/$name.gs.pwg"
    fi
    gs_figures[$name]="$runs $wall $cpu $peak $ink $verdict"
  else
    read -r runs wall cpu peak ink verdict <<<"${gs_figures[$name]}"
    note="same gs run as above"
  fi
}

row() { # LABEL PROGRAM
  printf '%-34s %-16s %4s %9s %9s %10s %7s  %s\n' "$1" "$2" "$runs" "$wall" "$cpu" "$peak" "$ink" \
    "$verdict${note:+ ($note)}"
}

targets_met=0 targets_missed=0 enforced_missed=0 guard_passed=0
# Ratios of the case's program to its reference, and the targets that apply
# ("wall", "peak"; none for a comparison of plothost with itself).
ratio_row() { # REFERENCE-WALL REFERENCE-CPU REFERENCE-PEAK TARGETS...
  local r_wall r_cpu r_peak targets="" target limit value met
  if [ "$wall" = - ] || [ "$1" = - ]; then
    printf '%-34s %-16s %4s %9s %9s %10s %7s  %s\n' "" "ratio" "" - - - "" "none: a plot failed"
    return
  fi
  r_wall=$(awk -v a="$wall" -v b="$1" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  r_cpu=$(awk -v a="$cpu" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  r_peak=$(awk -v a="$peak" -v b="$3" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  shift 3
  for target in "$@"; do
    case "$target" in
      wall) limit=0.8 value=$r_wall ;;
      peak) limit=2 value=$r_peak ;;
    esac
    if awk -v v="$value" -v l="$limit" 'BEGIN { exit !(v <= l) }'; then
      met=met; targets_met=$((targets_met + 1))
    else
      met=missed; targets_missed=$((targets_missed + 1))
      awk -v v="$value" -v l="$limit" -v m="$margin" 'BEGIN { exit !(v > l * (1 + m)) }' &&
        enforced_missed=$((enforced_missed + 1))
    fi
    targets+="${targets:+, }$target <= $limit $met"
    case "$target" in wall) limit=$guard_wall ;; peak) limit=$guard_peak ;; esac
    if [ -n "$limit" ] && awk -v v="$value" -v l="$limit" 'BEGIN { exit !(v > l) }'; then
      guard_passed=$((guard_passed + 1))
      targets+=", past the guard $limit"
    fi
  done
  printf '%-34s %-16s %4s %9s %9s %10s %7s  %s\n' "" "ratio" "" "$r_wall" "$r_cpu" "$r_peak" "" "${targets:-no target}"
}

problems=""
# One case: plothost on sheet NAME with configuration CONFIG against gs on
# the same sheet, with the targets that apply.
case_vs_gs() { # LABEL NAME CONFIG TARGETS...
  local label=$1 name=$2 config=$3 ref
  shift 3
  plot_gs "$name"
  ref=("$wall" "$cpu" "$peak")
  local gs_row
  gs_row=$(row "" "gs")
  plot_plothost "$name" "$config" 1 --output
  row "$label" "plothost"
  echo "$gs_row"
  ratio_row "${ref[@]}" "$@"
}

# Copies: plothost sends COPIES copies of sheet NAME to a port (a file)
# against one copy to the same port.
case_copies() { # LABEL NAME SIZE COPIES
  local label=$1 name=$2 size=$3 copies=$4 ref one_row
  configuration "$size.copies1" "$size" 5 1
  configuration "$size.copies$copies" "$size" 5 "$copies"
  plot_plothost "$name" "$size.copies1" 1 --port
  ref=("$wall" "$cpu" "$peak")
  one_row=$(row "" "plothost 1 copy")
  plot_plothost "$name" "$size.copies$copies" "$copies" --port
  row "$label" "plothost $copies copies"
  echo "$one_row"
  ratio_row "${ref[@]}"
}

if [ "$quick" = 1 ]; then papers=(A2); big=A2; else papers=(A2 A1 A0); big=A0; fi
for paper in "${papers[@]}"; do
  case "$paper" in A0) share=1 ;; A1) share=2 ;; A2) share=4 ;; esac
  [ "$quick" = 1 ] && share=1
  sheet "sheet_$paper" "$paper" --lines $((lines / share))
  configuration "$paper.rgb" "$paper" 5 1
done
configuration "$big.indexed" "$big" 4 1
if [ "$quick" = 0 ]; then
  sheet "blank_$big" "$big" --blank
  sheet "full_$big" "$big" --full-ink
fi

echo "bench/run.sh: $plothost against Ghostscript $(gs --version), 720 dpi; median of up to $repeat runs" \
  "(no repetition past $budget s)"
echo "sheets: building-plan grid, $lines thin lines on $big (fewer on smaller paper), 60 filled areas," \
  "an 800 x 600 photo"
echo
printf '%-34s %-16s %4s %9s %9s %10s %7s  %s\n' "case" "program" "runs" "wall s" "cpu s" "peak MiB" "ink %" "check"
case_vs_gs "$big sheet, 720 dpi RGB" "sheet_$big" "$big.rgb" wall peak
case_vs_gs "$big sheet, 720 dpi indexed" "sheet_$big" "$big.indexed" wall peak
if [ "$quick" = 0 ]; then
  case_vs_gs "$big blank" "blank_$big" "$big.rgb" wall peak
  case_vs_gs "A2 sheet ($((lines / 4)) lines)" sheet_A2 A2.rgb wall peak
  case_vs_gs "A1 sheet ($((lines / 2)) lines)" sheet_A1 A1.rgb wall peak
  case_copies "A2 sheet, 3 copies to a port" sheet_A2 A2 3
  case_vs_gs "$big full ink" "full_$big" "$big.rgb" peak
fi

echo
printf '%s' "$problems"
echo "targets (plothost / gs): wall time <= 0.8, peak memory <= 2: $targets_met met, $targets_missed missed;" \
  "$( [ "$enforce" = 1 ] && echo "enforced with a noise margin of $margin" ||
      echo "report only (--enforce or VARNO_BENCH_ENFORCE=1 makes a miss fail)")"
echo "bench/run.sh: $((SECONDS - started)) s in all; work folder ${keep:-removed}"
if [ "$failed" = 1 ]; then
  echo "bench/run.sh: a plot failed or does not show its sheet (see above)" >&2
  exit 1
fi
if [ "$guard_passed" -gt 0 ]; then
  echo "bench/run.sh: $guard_passed ratios pass the guard (wall $guard_wall, peak $guard_peak)" >&2
  exit 1
fi
if [ "$enforce" = 1 ] && [ "$enforced_missed" -gt 0 ]; then
  echo "bench/run.sh: $enforced_missed ratios miss their target by more than the noise margin" >&2
  exit 1
fi
