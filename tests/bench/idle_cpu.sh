#!/usr/bin/env bash
# Idle cost of the main screen: CPU used over 10 s with no key pressed (from /proc/<pid>/stat) and
# the bytes written to the terminal per second meanwhile (tmux pipe-pane). Reports, never fails
# on the figures.
#   idle_cpu.sh <vermol> <sample data dir> <e2e fixtures dir>
source "$(dirname "$0")/../e2e/tmux_harness.bash"
seconds=10

dir=$(data_directory)
start "$dir"
wait_for 'Systema experto' >/dev/null || { echo "the program did not start"; exit 1; }
shell_pid=$(tmux -L "$socket" display-message -p '#{pane_pid}')
pid=$(pgrep -P "$shell_pid" | head -n 1)
[ -n "$pid" ] || { echo "no program process"; exit 1; }
output="$work/terminal-output"
tmux -L "$socket" pipe-pane -o "cat >> '$output'"
sleep 1  # let the first full screen go by

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
bytes() { stat -c %s "$output" 2>/dev/null || echo 0; }
ticks0=$(cpu_ticks); bytes0=$(bytes); t0=$(date +%s.%N)
sleep "$seconds"
ticks1=$(cpu_ticks); bytes1=$(bytes); t1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v t0="$t0" -v t1="$t1" -v ticks=$((ticks1 - ticks0)) -v hz="$hz" -v b=$((bytes1 - bytes0)) 'BEGIN {
  dt = t1 - t0
  printf "idle CPU over %.1f s: %.3f %% of one core (%d ticks of 1/%d s)\n", dt, 100 * ticks / hz / dt, ticks, hz
  printf "terminal output while idle: %.1f bytes/s\n", b / dt
}'
tmux -L "$socket" send-keys M-x
