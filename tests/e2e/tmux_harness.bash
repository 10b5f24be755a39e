# Shared by the walks and the idle benchmark: the program in a private tmux server (80 x 25) on a
# temporary directory. Sourced without arguments, so that it reads the caller's own:
#   <vermol> <sample data dir> <fixtures dir>
# Every start gets a server of its own, so that one shutting down never meets the next.
set -u
command -v tmux >/dev/null 2>&1 || { echo "tmux missing: skipped"; exit 77; }
program=$(readlink -f "$1")
data=$2
fixtures=$3
failures=0
passed=0

fail() { echo "FAIL: $*"; echo "--- screen then:"; screen; echo "---"; failures=$((failures + 1)); }
check() {  # check <name> <condition...>
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else fail "$name"; fi
}

runs=0
socket="vermol-e2e-$$-$runs"
work=$(mktemp -d)
export LANG=C.UTF-8
new_server() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  runs=$((runs + 1))
  socket="vermol-e2e-$$-$runs"
}
cleanup() { tmux -L "$socket" kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

# A directory holding the data files: the generated sample data where they exist, the small
# fixtures for the others.
data_directory() {
  local dir="$work/data"
  mkdir -p "$dir"
  for f in QUEST-es.Txt INDEX-es.Txt Passage7.Dta MMH.Vrm; do
    if [ -f "$data/$f" ]; then cp "$data/$f" "$dir/"; elif [ -f "$fixtures/$f" ]; then cp "$fixtures/$f" "$dir/"; fi
  done
  # A factor matrix of the right size with varied values, when the sample data have none.
  [ -f "$dir/Passage7.Dta" ] || python3 -c "
import sys
sys.stdout.buffer.write(bytes((i * 37 + i // 97) % 251 for i in range(24464)))" >"$dir/Passage7.Dta"
  echo "$dir"
}

start() {  # start <dir> [args...]: runs the program in a fresh 80 x 25 session; its standard
          # error goes to <dir>/stderr, its exit code to <dir>/rc
  local dir=$1; shift
  rm -f "$dir/rc" "$dir/stderr"
  new_server
  tmux -L "$socket" new-session -d -x 80 -y 25 -c "$dir" "sh -c '\"$program\" $* 2>stderr; echo \$? > rc'"
}

screen() { tmux -L "$socket" capture-pane -p 2>/dev/null; }
# Keys go to the terminal's input queue, which the program reads in order: no pause is needed
# between them, only a wait for the screen before anything is read off it. (An Esc is always
# followed by such a wait or by another Esc, so that it never reaches the program together with
# the next key, which would make an Alt key of the two.)
send() { tmux -L "$socket" send-keys "$@"; }

# The bounds are far above what any step takes, so that a loaded machine only makes a walk slower.
wait_until() {  # wait_until <condition...>: true once the condition holds (20 s at most)
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
shows() { screen | grep -qF -- "$1"; }

wait_for() {  # wait_for <fixed text>: true once the screen shows it (20 s at most)
  wait_until shows "$1" && return 0
  echo "--- screen while waiting for: $1"; screen; echo "---"
  return 1
}

# gone <fixed text>: true once the screen no longer shows it (20 s at most)
hidden() { ! shows "$1"; }
gone() { wait_until hidden "$1"; }

# The grade shown on the screen line of a symptom text (the character after its '=').
grade_of() { screen | grep -F -- "$1" | sed -n 's/.*= \(.\).*/\1/p' | head -1; }
# grade_shown <symptom text> <grade>: true once the screen shows that grade on that line (20 s at most)
grade_is() { [ "$(grade_of "$1")" = "$2" ]; }
grade_shown() { wait_until grade_is "$1" "$2"; }
# The program's process: the pane runs a shell whose descendant it is.
program_pid() {
  local pid
  pid=$(tmux -L "$socket" list-panes -F '#{pane_pid}')
  while [ -n "$pid" ]; do
    [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = "$(basename "$program" | cut -c1-15)" ] && { echo "$pid"; return; }
    pid=$(pgrep -P "$pid" | head -1)
  done
}

summary() {  # the last word of a walk: its counts, and its status
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}

wait_exit() {  # wait_exit <dir>: the program's exit code, or "none" after 20 s
  for _ in $(seq 200); do
    [ -s "$1/rc" ] && { cat "$1/rc"; return; }
    sleep 0.1
  done
  echo none
}

