#!/usr/bin/env bash
# Start-up of the program next to trivial ncurses programs, all on a fresh 80 x 25 pseudo-terminal:
# milliseconds until the full first screen (the about text under the loading hint), until the main
# screen (its status line), and until the process has ended after Alt-X. One floor paints one full
# screen and ends on a key; the other paints the program's own main screen (a picture of it taken
# here through tmux: the same characters in the same colours) and ends on a key. Each is built as
# such a program is, and once more linked as the program is. Runs in turn, the ratios taken run by
# run; min / median / max. Reports, never fails on the figures.
#   startup.sh <run_in_terminal> <vermol> <ncurses_floor> <the same, linked as vermol>
#              <main_screen_floor> <the same, linked as vermol> <sample data dir> [runs]
set -euo pipefail
runner=$1 program=$2 floor=$3 linked=$4 mainFloor=$5 mainLinked=$6 data=$7 pairs=${8:-101}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in QUEST-es.Txt INDEX-es.Txt Passage7.Dta MMH.Vrm; do cp "$data/$f" "$work/"; done
cd "$work"
"$runner" "$program" >/dev/null  # writes the coordinate cache and the dossier file once

# The picture of the main screen, for its floor: the program in tmux until its status line shows.
socket="vermol-bench-$$"
tmux -L "$socket" new-session -d -x 80 -y 25 -c "$work" "TERM=xterm-256color LC_ALL=C.UTF-8 '$program'"
for ((wait = 0; wait < 200; ++wait)); do
  tmux -L "$socket" capture-pane -p >picture.txt 2>/dev/null || true
  grep -q 'F1 Principio' picture.txt && break
  sleep 0.05
done
tmux -L "$socket" kill-server >/dev/null 2>&1 || true
grep -q 'F1 Principio' picture.txt || { echo "no picture of the main screen"; exit 1; }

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
  read -r mainFloorScreen _ < <(timed 'F1 Principio' "$mainFloor" picture.txt)
  read -r mainLinkedScreen _ < <(timed 'F1 Principio' "$mainLinked" picture.txt)
  echo "$first $main $whole $floorScreen $floorWhole $linkedScreen $linkedWhole $mainFloorScreen $mainLinkedScreen"
done | awk -v machine="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')" -v cpus="$(nproc)" '
function sorted(a, n,   i, j, t) {
  for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
}
function median(a, n) { sorted(a, n); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
function spread(a, n,   m) { m = median(a, n); return sprintf("%5.2f %5.2f %5.2f", a[1], m, a[n]) }
{
  ++n
  first[n] = $1; main[n] = $2; whole[n] = $3 / 1000; fs[n] = $4; fw[n] = $5 / 1000; ls[n] = $6; lw[n] = $7 / 1000
  r1[n] = $1 / $4; r2[n] = $2 / $4; r3[n] = whole[n] / fw[n]
  l1[n] = $1 / $6; l2[n] = $2 / $6; l3[n] = whole[n] / lw[n]
  ms[n] = $8; ml[n] = $9; m1[n] = $2 / $8; m2[n] = $2 / $9
}
function row(what, ours, floor, ratio, n) {
  printf "  %-50s %17s %17s %17s\n", what, spread(ours, n), spread(floor, n), spread(ratio, n)
}
END {
  printf "start-up on %s (%d processors), %d runs, min / median / max (ms):\n", machine, cpus, n
  printf "  %-50s %17s %17s %17s\n", "", "vermol", "floor", "ratio"
  row("full first screen / floor, default build", first, fs, r1, n)
  row("full first screen / floor, linked as vermol", first, ls, l1, n)
  row("main screen (files loaded) / one full screen", main, fs, r2, n)
  row("main screen / floor painting it, default build", main, ms, m1, n)
  row("main screen / floor painting it, linked as vermol", main, ml, m2, n)
  row("whole process to Alt-X / floor, default build", whole, fw, r3, n)
  row("whole process to Alt-X / floor, linked as vermol", whole, lw, l3, n)
}'
