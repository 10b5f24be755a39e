#!/usr/bin/env bash
# The terminal a practitioner has, in tmux: a window too small is asked to grow and says how; the
# mouse in the dossier list (clicks, wheel, switched off); Ctrl-Z and fg from a shell; a crash
# signal leaves the terminal as it was found; a terminal that cannot place the cursor is refused.
#   terminal_walks.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
tool="$(dirname "$program")/vermol-tool"
ulimit -c 0  # the crash walks leave no core files behind

# launch <dir> <columns> <rows> [prefix...]: as start, at that size, the program run after the
# prefix (an env assignment); the pane stays open after it so that its state can be read.
launch() {
  local dir=$1 columns=$2 rows=$3; shift 3
  rm -f "$dir/rc" "$dir/stderr" "$dir/go"
  new_server
  tmux -L "$socket" new-session -d -x "$columns" -y "$rows" -c "$dir" \
    "sh -c 'while [ ! -e go ]; do sleep 0.02; done; $* \"$program\" 2>stderr; echo \$? > rc; read x'"
}
go() { touch "$1/go"; }
flag() { tmux -L "$socket" display-message -p "#{$1}"; }
flag_is() { [ "$(flag "$1")" = "$2" ]; }
# The bytes of a string as the terminal would send them (tmux passes them on to the program).
send_bytes() { tmux -L "$socket" send-keys -H $(printf '%s' "$1" | od -An -tx1); }
# An SGR mouse report: press and release of button b at column x, row y (1-based).
click_at() { send_bytes $'\e'"[<0;$1;$2M"$'\e'"[<0;$1;$2m"; }
wheel_down_at() { send_bytes $'\e'"[<65;$1;$2M"; }

dir=$(data_directory)

# Walk 1: 80 x 24 (xterm's, GNOME Terminal's and Konsole's first size). The program asks the
# terminal to grow (tmux does not follow), shows the notice and how to get the room, and keys do
# nothing; once the window has 25 rows the screen comes, and F1 works.
launch "$dir" 80 24
tmux -L "$socket" pipe-pane -O "cat >> '$dir/output'"
go "$dir"
check "too small: the notice" wait_for 'Ventana demasiado pequeña: se necesitan 80 × 25 caracteres.'
check "too small: how to get the room" wait_for 'resize -s 25 80'
check "the terminal was asked for 80 x 25" wait_until grep -qF $'\e[8;25;80t' "$dir/output"
send F1
tmux -L "$socket" resize-window -x 80 -y 25
check "the main screen once it fits" wait_for 'F1 Principio'
check "the key typed while too small did nothing" hidden 'Perfil de :'
send F1
check "F1 then opens the name page" wait_for 'Perfil de :'
send M-x M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 2: the mouse in the dossier list. The list's line y is on screen row y + 2 (1-based), its
# names from column 23.
grades=$(printf ',-1%.0s' $(seq 278))
{
  echo "name,date$(printf ',s%s' $(seq 278))"
  echo "BRUNO,2004-03-05 09:07:00$grades"
  echo "MARTA,2005-11-20 18:30:00$grades"
  echo "ZOE,2006-01-02 07:45:00$grades"
} >"$dir/dossiers.csv"
check "three dossiers imported" "$tool" dossiers import --format csv "$dir/dossiers.csv" --dir "$dir"
launch "$dir" 80 25
go "$dir"
check "main screen" wait_for 'F1 Principio'
check "the program asked for mouse reports" flag_is mouse_sgr_flag 1
send F1
check "name page" wait_for 'Perfil de :'
send F3
check "dossier list" wait_for 'ZOE.................  2/01/06  7:45'
wheel_down_at 40 10      # the wheel moves as Down does: MARTA
send Enter
check "the wheel chose MARTA" wait_for 'Perfil de : MARTA'
send F3
check "dossier list again" wait_for 'ZOE.................  2/01/06  7:45'
click_at 26 4
click_at 26 4            # a double click takes ZOE as Enter would
check "the double click took ZOE" wait_for 'Perfil de : ZOE'
send M-x M-x
rc=$(wait_exit "$dir")
check "Alt-X after the mouse ends with exit code 0 (got $rc)" test "$rc" = 0

launch "$dir" 80 25 VERMOL_MOUSE=0
go "$dir"
check "main screen without the mouse" wait_for 'F1 Principio'
check "VERMOL_MOUSE=0 asks for no mouse reports" flag_is mouse_any_flag 0
send M-x
wait_exit "$dir" >/dev/null

# Walk 3: Ctrl-Z from a shell with job control gives the terminal back and stops the program; fg
# takes it again with the whole screen redrawn.
rm -f "$dir/rc"
new_server
tmux -L "$socket" new-session -d -x 80 -y 25 -c "$dir" "bash --norc --noprofile -i"
send "PS1='listo\$ '" Enter
send "\"$program\" 2>stderr" Enter
check "main screen in the shell" wait_for 'F1 Principio'
check "the program's screen is the alternate one" flag_is alternate_on 1
send C-z
check "Ctrl-Z stops it as a job" wait_for 'Stopped'
check "the shell's screen is back" flag_is alternate_on 0
check "the cursor is shown again" flag_is cursor_flag 1
check "mouse reports are off while stopped" flag_is mouse_any_flag 0
send "fg" Enter
check "fg: the screen is drawn again" wait_for 'EL OBJETIVO Y UTILIDAD DE LA HERRAMIENTA.'
check "fg: the header too" wait_for 'Systema experto'
check "fg: the alternate screen again" flag_is alternate_on 1
send M-x
check "Alt-X after fg: the shell again" wait_until sh -c "tmux -L '$socket' capture-pane -p | grep -v '^ *\$' | tail -n 1 | grep -qx 'listo\$ *'"
send "echo \$? > rc" Enter  # fg's status is the program's
rc=$(wait_exit "$dir")
check "Alt-X after fg ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 4: a crash signal leaves the terminal as it was found (the shell's screen, the cursor shown,
# no mouse reports) and ends as the signal does (128 + its number).
for crash in SEGV:139 ABRT:134 BUS:135 FPE:136; do
  name=${crash%%:*}
  launch "$dir" 80 25
  go "$dir"
  check "$name: main screen" wait_for 'F1 Principio'
  check "$name: the cursor hidden while it runs" flag_is cursor_flag 0
  kill -"$name" "$(program_pid)"
  rc=$(wait_exit "$dir")
  check "$name: ends with ${crash#*:} (got $rc)" test "$rc" = "${crash#*:}"
  check "$name: the shell's screen is back" flag_is alternate_on 0
  check "$name: the cursor is shown" flag_is cursor_flag 1
  check "$name: no mouse reports" flag_is mouse_any_flag 0
done

# Walk 5: SIGTERM on a graded symptom page saves the case and ends with 143 (128 + 15); the next
# start reopens it there.
fresh="$work/sigterm"  # a folder without dossiers
mkdir -p "$fresh"
cp "$dir/QUEST-es.Txt" "$dir/INDEX-es.Txt" "$dir/Passage7.Dta" "$dir/MMH.Vrm" "$fresh/"
launch "$fresh" 80 25
go "$fresh"
check "SIGTERM: main screen" wait_for 'F1 Principio'
send F1
send G A R C I A
send Enter Enter Enter
check "SIGTERM: a symptom page" wait_for 'Elegir │ ? R'
send 4
check "SIGTERM: the grade typed" grade_shown 'Friolento, siempre tiene fr' 4
kill -TERM "$(program_pid)"
rc=$(wait_exit "$fresh")
check "SIGTERM ends with 143 (got $rc)" test "$rc" = 143
check "SIGTERM: the shell's screen is back" flag_is alternate_on 0
launch "$fresh" 80 25
go "$fresh"
check "SIGTERM: the case reopens by itself" wait_for 'Perfil de : GARCIA'
check "SIGTERM: with its grade" grade_shown 'Friolento, siempre tiene fr' 4
send M-x M-x
wait_exit "$fresh" >/dev/null

# Walk 6: a terminal that cannot place the cursor is refused at once, like an unknown one.
for term in dumb no-such-terminal; do
  launch "$dir" 80 25 TERM=$term
  go "$dir"
  rc=$(wait_exit "$dir")
  check "TERM=$term ends with exit code 1 (got $rc)" test "$rc" = 1
  check "TERM=$term: standard error says why" grep -qF 'cannot use this terminal (TERM)' "$dir/stderr"
done

summary
