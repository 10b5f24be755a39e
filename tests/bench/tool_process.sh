#!/usr/bin/env bash
# A whole `vermol-tool analyse` process next to a trivial C++ program that only reads the same three
# files, built as such a program is, linked as the tool is, and linked so and loading the math
# library as the tool does: wall milliseconds of each, run in turn, the ratios taken run by run;
# medians. Reports, never fails on the figures.
#   tool_process.sh <vermol-tool> <read_files_floor> <the same, linked as the tool> <the same, with
#                   the math library> <sample data dir> [runs]
set -euo pipefail
tool=$1 floor=$2 linked=$3 math=$4 data=$5 pairs=${6:-501}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in Passage7.Dta MMH.Vrm; do cp "$data/$f" "$work/"; done
# Older than the cache about to be written, as in a data folder in use: a cache written within the
# same 2 seconds (the file time's step) as the materia medica is not newer, and is made again.
touch -d '1 minute ago' "$work/Passage7.Dta" "$work/MMH.Vrm"
profile=$(printf '3%.0s' {1..40})$(printf -- '-%.0s' {41..278})
"$tool" analyse --dir "$work" --profile "$profile" >/dev/null  # writes the coordinate cache once

# Wall microseconds of one run, from the shell's own clock (no process of its own).
micros() {
  local t0=$EPOCHREALTIME
  "$@" >/dev/null
  local t1=$EPOCHREALTIME
  echo $(( ${t1/./} - ${t0/./} ))
}

for ((i = 0; i < pairs; ++i)); do
  echo "$(micros "$tool" analyse --dir "$work" --profile "$profile") $(micros "$floor" "$work") $(micros "$linked" "$work")" \
    "$(micros "$math" "$work")"
done | awk -v machine="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')" '
function median(a, n,   i, j, t) {
  for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{ ++n; tool[n] = $1 / 1000; floor[n] = $2 / 1000; linked[n] = $3 / 1000; math[n] = $4 / 1000
  r1[n] = $1 / $2; r2[n] = $1 / $3; r3[n] = $1 / $4 }
END {
  printf "vermol-tool analyse (40 symptoms, warm cache) as a whole process on %s, %d runs, medians (ms):\n", machine, n
  printf "  %-36s %8s %8s %8s\n", "floor", "tool", "floor", "ratio"
  printf "  %-36s %8.2f %8.2f %8.2f\n", "reading the files, default build", median(tool, n), median(floor, n), median(r1, n)
  printf "  %-36s %8.2f %8.2f %8.2f\n", "reading the files, linked as the tool", median(tool, n), median(linked, n), median(r2, n)
  printf "  %-36s %8.2f %8.2f %8.2f\n", "the same, with the math library", median(tool, n), median(math, n), median(r3, n)
}'
