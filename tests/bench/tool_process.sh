#!/usr/bin/env bash
# A whole `vermol-tool analyse` process next to a trivial C++ program that only reads the same three
# files, built as such a program is, linked as the tool is, and linked so and loading the math
# library as the tool does; and next to the fair floor, which does all that any analyse command must
# (the cache's check, the arithmetic, page 2 written), linked as the tool: wall milliseconds of each,
# in batches of 20 runs of each, the batches in turn (a single run of 2 ms is mostly one moment's
# noise), the ratios taken batch by batch; min / median / max per run. Reports, never fails on the
# figures.
#   tool_process.sh <vermol-tool> <read_files_floor> <the same, linked as the tool> <the same, with
#                   the math library> <analyse_floor> <sample data dir> [rounds]
set -euo pipefail
tool=$1 floor=$2 linked=$3 math=$4 fair=$5 data=$6 pairs=${7:-101} batch=20
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in Passage7.Dta MMH.Vrm; do cp "$data/$f" "$work/"; done
# Older than the cache about to be written, as in a data folder in use: a cache written within the
# same 2 seconds (the file time's step) as the materia medica is not newer, and is made again.
touch -d '1 minute ago' "$work/Passage7.Dta" "$work/MMH.Vrm"
profile=$(printf '3%.0s' {1..40})$(printf -- '-%.0s' {41..278})
"$tool" analyse --dir "$work" --profile "$profile" >/dev/null  # writes the coordinate cache once

# Wall microseconds of one run, the mean of a batch, from the shell's own clock (no process of its own).
micros() {
  local t0=$EPOCHREALTIME
  for ((k = 0; k < batch; ++k)); do "$@" >/dev/null; done
  local t1=$EPOCHREALTIME
  echo $(( (${t1/./} - ${t0/./}) / batch ))
}

for ((i = 0; i < pairs; ++i)); do
  echo "$(micros "$tool" analyse --dir "$work" --profile "$profile") $(micros "$floor" "$work") $(micros "$linked" "$work")" \
    "$(micros "$math" "$work") $(micros "$fair" "$work" "$profile")"
done | awk -v batch=$batch -v machine="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')" '
function median(a, n,   i, j, t) {
  for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function spread(a, n,   m) { m = median(a, n); return sprintf("%5.2f /%5.2f /%5.2f", a[1], m, a[n]) }
{ ++n; tool[n] = $1 / 1000; floor[n] = $2 / 1000; linked[n] = $3 / 1000; math[n] = $4 / 1000; fair[n] = $5 / 1000
  r1[n] = $1 / $2; r2[n] = $1 / $3; r3[n] = $1 / $4; r4[n] = $1 / $5 }
END {
  printf "vermol-tool analyse (40 symptoms, warm cache) as a whole process on %s, %d rounds of %d runs,\n", machine, n, batch
  printf "min / median / max (ms a run; the ratios round by round):\n"
  printf "  %-44s %-20s %-20s %-20s\n", "floor", "tool", "floor", "ratio"
  printf "  %-44s %-20s %-20s %-20s\n", "reading the files, default build", spread(tool, n), spread(floor, n), spread(r1, n)
  printf "  %-44s %-20s %-20s %-20s\n", "reading the files, linked as the tool", spread(tool, n), spread(linked, n), spread(r2, n)
  printf "  %-44s %-20s %-20s %-20s\n", "the same, with the math library", spread(tool, n), spread(math, n), spread(r3, n)
  printf "  %-44s %-20s %-20s %-20s\n", "all any analyse must do, linked as the tool", spread(tool, n), spread(fair, n), spread(r4, n)
}'
