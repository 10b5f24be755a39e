#!/usr/bin/env bash
# Start-up walks of the real program in a real terminal (tmux, 80 x 25), the way a user starts
# it: in a directory with the data files, and in an empty one.
#   startup_walks.sh <vermol> <sample data dir> <fixtures dir>
set -u
command -v tmux >/dev/null 2>&1 || { echo "tmux missing: skipped"; exit 77; }
program=$(readlink -f "$1")
data=$2
fixtures=$3
source "$(dirname "$0")/tmux_harness.bash"
failures=0
passed=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

check() {  # check <name> <condition...>
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else fail "$name"; fi
}

# Walk 1: the main screen with the data files present, then Alt-X.
dir=$(data_directory)
start "$dir"
check "header line" wait_for 'Systema experto "Vermol" 2.7 (10.2004)'
check "status line keys" wait_for 'Alt-X Abandonar │  F1 Principio │'
check "about text" wait_for 'EL OBJETIVO Y UTILIDAD DE LA HERRAMIENTA.'
check "status row is the last row" test "$(screen | sed -n 25p | grep -c 'Alt-X Abandonar')" = 1
tmux -L "$socket" send-keys M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 2: an empty directory lists the three missing files in one message; Esc ends the program.
empty="$work/empty"
mkdir -p "$empty"
start "$empty"
check "missing-files message" wait_for 'Falta en el repertorio corriente :'
check "three names in order" wait_for '"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta"'
check "error title" wait_for 'Erreur'
tmux -L "$socket" send-keys Escape
rc=$(wait_exit "$empty")
check "Esc after the message ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 3: the terminal's terminate request (SIGTERM) ends the program with exit code 0.
start "$dir"
check "header before terminate" wait_for 'Systema experto'
shell_pid=$(tmux -L "$socket" display-message -p '#{pane_pid}')
program_pid=$(pgrep -P "$shell_pid" | head -n 1)
if [ -n "$program_pid" ]; then kill -TERM "$program_pid"; fi
rc=$(wait_exit "$dir")
check "SIGTERM ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 4: a parameter selects the monochrome look; the screen text is the same.
start "$dir" mono
check "monochrome start" wait_for 'Systema experto "Vermol" 2.7 (10.2004)'
tmux -L "$socket" send-keys Escape x
rc=$(wait_exit "$dir")
check "Esc x (Alt-X) ends with exit code 0 (got $rc)" test "$rc" = 0

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
