# Steps of a consultation shared by the walks that have sourced tmux_harness.bash: grading a
# symptom through the alphabetical index (with $dir set to the data directory) and reading the
# probable remedies off the screen.

# Down presses from the first entry of the entry's letter (where a letter opens the index) to
# the entry; heading lines are passed over by the arrows, so they are not counted.
index_steps() {
  python3 - "$dir/INDEX-es.Txt" "$1" <<'EOF'
import sys
lines = open(sys.argv[1], encoding="cp850").read().splitlines()
entry = sys.argv[2]
letter = entry[0].upper()
start = next(i for i, line in enumerate(lines) if line[:1].upper() >= letter)
at = next(i for i, line in enumerate(lines) if line[:26].rstrip() == entry)
print(sum(1 for line in lines[start + 1:at + 1] if not line.startswith(" ")))
EOF
}
on_page() { ! shows 'Indice alfabético' && shows "$1"; }
graded() { screen | grep -F -- "$1" | grep -qF "= $2"; }
summary_shows() { screen | grep -F -- "$1" | grep -qF "$2║"; }

grade_by_index() {  # grade_by_index <entry> <symptom text> <grade>: letter, arrows, Enter, digit
  local steps
  steps=$(index_steps "$1") || return 1
  send "${1:0:1}"
  wait_for 'Indice alfabético' >/dev/null || return 1
  [ "$steps" -gt 0 ] && send -N "$steps" Down
  send Enter
  wait_until on_page "$2" || return 1
  send "$3"
  wait_until graded "$2" "$3"
}

# The ten remedy lines of the probable-remedies window: its rows (between its double bars, so
# that nothing of the window behind it counts) that hold a grade text.
remedy_lines() {
  screen | sed -n 's/^[^║]*║\(.*\)║.*$/\1/p' |
    grep -E '(Notable|Muy fuerte|Fuerte|Muy posible|Posible|Débil|Muy débil) ' | sed 's/ *$//'
}
# The remedy names of those lines, best first.
remedy_names() { sed -E 's/^ *([0-9]+\/)? *//; s/  .*//' <<<"$1"; }
