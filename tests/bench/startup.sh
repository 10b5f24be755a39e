#!/usr/bin/env bash
# Start-up of the program next to a trivial ncurses program, both on a fresh 80 x 25 pseudo-terminal:
# milliseconds until the full first screen (the about text under the loading hint), until the main
# screen (its status line), and until the process has ended after Alt-X; the floor paints one full
# screen and ends on a key; it is built as such a program is, and once more linked as the program
# is. Runs in turn, the ratios taken run by run; medians. Reports, never fails on the figures.
#   startup.sh <run_in_terminal> <vermol> <ncurses_floor> <the same, linked as vermol> <sample data dir> [runs]
set -euo pipefail
runner=$1 program=$2 floor=$3 linked=$4 data=$5 pairs=${6:-101}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in QUEST-es.Txt INDEX-es.Txt Passage7.Dta MMH.Vrm; do cp "$data/$f" "$work/"; done
cd "$work"
"$runner" "$program" >/dev/null  # writes the coordinate cache and the dossier file once

# Milliseconds until TEXT was on the terminal, and until the runner ended.
# (the latter in microseconds, from the shell's own clock).
timed() {
  local text=$1; shift
  local t0=$EPOCHREALTIME seen
  seen=$("$runner" --until "$text" "$@" 2>&1 >/dev/null)
  local t1=$EPOCHREALTIME
  echo "$seen $(( ${t1/./} - ${t0/./} ))"
}

for ((i = 0; i < pairs; ++i)); do
  read -r first whole < <(timed 'Paciencia !' "$program")
  read -r main _ < <(timed 'F1 Principio' "$program")
  read -r floorScreen floorWhole < <(timed 'status line of the floor' "$floor")
  read -r linkedScreen linkedWhole < <(timed 'status line of the floor' "$linked")
  echo "$first $main $whole $floorScreen $floorWhole $linkedScreen $linkedWhole"
done | awk -v machine="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')" '
function median(a, n,   i, j, t) {
  for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
  ++n
  first[n] = $1; main[n] = $2; whole[n] = $3 / 1000; fs[n] = $4; fw[n] = $5 / 1000; ls[n] = $6; lw[n] = $7 / 1000
  r1[n] = $1 / $4; r2[n] = $2 / $4; r3[n] = whole[n] / fw[n]
  l1[n] = $1 / $6; l2[n] = $2 / $6; l3[n] = whole[n] / lw[n]
}
function row(what, ours, floor, ratio, n) {
  printf "  %-48s %8.2f %8.2f %8.2f\n", what, median(ours, n), median(floor, n), median(ratio, n)
}
END {
  printf "start-up on %s, %d runs, medians (ms):\n", machine, n
  printf "  %-48s %8s %8s %8s\n", "", "vermol", "floor", "ratio"
  row("full first screen / floor, default build", first, fs, r1, n)
  row("full first screen / floor, linked as vermol", first, ls, l1, n)
  row("main screen (files loaded) / floor screen", main, fs, r2, n)
  row("whole process to Alt-X / floor, default build", whole, fw, r3, n)
  row("whole process to Alt-X / floor, linked as vermol", whole, lw, l3, n)
}'
