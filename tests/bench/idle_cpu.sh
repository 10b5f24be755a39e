#!/usr/bin/env bash
# Idle cost of the main screen: CPU used over 10 s with no key pressed (nanoseconds on the CPU, from
# /proc/<pid>/schedstat; /proc/<pid>/stat counts only whole 10 ms ticks) and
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

cpu_ns() { awk '{ print $1 }' "/proc/$pid/schedstat"; }
bytes() { stat -c %s "$output" 2>/dev/null || echo 0; }
ns0=$(cpu_ns); bytes0=$(bytes); t0=$EPOCHREALTIME
sleep "$seconds"
ns1=$(cpu_ns); bytes1=$(bytes); t1=$EPOCHREALTIME
awk -v t0="$t0" -v t1="$t1" -v ns=$((ns1 - ns0)) -v b=$((bytes1 - bytes0)) 'BEGIN {
  dt = t1 - t0
  printf "idle CPU over %.1f s: %.4f %% of one core (%.0f us on the CPU)\n", dt, 100 * ns / 1e9 / dt, ns / 1000
  printf "terminal output while idle: %.1f bytes/s\n", b / dt
}'
tmux -L "$socket" send-keys M-x
