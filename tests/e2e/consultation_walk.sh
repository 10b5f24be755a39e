#!/usr/bin/env bash
# The questionnaire walk in a real terminal (tmux, 80 x 25) on a copy of the sample data: a name,
# grades on a symptom page, the index opened with a letter, back to the main menu, the case stored
# under its name; a second start finds it in the dossier list; a third run, on a clock sixty times
# faster, is killed after two idle minutes on a symptom page and the next start reopens there.
#   consultation_walk.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"

dir=$(data_directory)
first_symptom='Friolento, siempre tiene fr'
second_symptom='Caluroso, siempre tiene calor'
third_symptom='Agravado por el fr'
fourth_symptom='Mejorado por el fr'

# First start: name, grades, the index, storing the case.
start "$dir"
check "main screen" wait_for 'F1 Principio'
send F1
check "name page" wait_for 'Perfil de : ....................    (Nombre igual)'
send P E R E Z
check "name typed" wait_for 'Perfil de : PEREZ...............    (Nuevo nombre)'
send Enter
check "main menu" wait_for 'Plan del cuestionario'
send Enter
check "sub-menu" wait_for 'Parte 1: Generalidades'
send Enter
check "symptom page" wait_for 'Elegir │ ? R'
send 7 5
check "first grade shown" grade_shown "$first_symptom" 7
check "second grade shown" grade_shown "$second_symptom" 5
send d
check "index at the letter" wait_for 'Indice alfab'
check "index hint" wait_for '↑↓ elegir'
send Escape
check "Esc leaves the index" wait_for 'Elegir │ ? R'
send a
check "index again" wait_for 'Indice alfab'
send Enter
check "a symptom chosen: a symptom page again" wait_for 'Elegir │ ? R'
check "index closed" gone 'Indice alfab'
send Escape
check "back on a sub-menu" wait_for '↑↓ Elegir │ ◄┘ E'
send Escape
check "back on the main menu" wait_for 'Plan del cuestionario'
send Escape
check "the name box asks where to store the case" wait_for 'Ranger ce dossier'
check "it offers the patient's name" wait_for 'PEREZ'
send Enter
check "the visit's prescription form" wait_for '-=- Prescripción -=-'
send Escape
check "stored: the name page again" wait_for 'Perfil de : PEREZ...............    (Nombre igual)'
send Escape
check "main screen again" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0

# Second start: the dossier is in the list.
start "$dir"
check "main screen (2)" wait_for 'F1 Principio'
send F1
check "name page (2): nothing pending" wait_for 'Perfil de : ....................'
send F3
check "the dossier list shows the case" wait_for 'PEREZ'
send Enter
check "dossier taken" wait_for 'Perfil de : PEREZ............... (llamada dossier)'
send Escape
check "main screen (2) again" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$dir")
check "second run ends with 0 (got $rc)" test "$rc" = 0

# Third run on a fast clock: two idle minutes on a symptom page save the case, then SIGKILL.
if command -v faketime >/dev/null 2>&1; then
  rm -f "$dir/rc" "$dir/stderr"
  new_server
  tmux -L "$socket" new-session -d -x 80 -y 25 -c "$dir" \
    "sh -c 'faketime -f \"+0 x60\" \"$program\" 2>stderr; echo \$? > rc'"
  check "main screen (3)" wait_for 'F1 Principio'
  send F1
  send L O P E Z
  check "name typed (3)" wait_for 'Perfil de : LOPEZ'
  send Enter Enter Enter
  check "symptom page (3)" wait_for 'Elegir │ ? R'
  send Down Down 4    # the third symptom graded, the fourth under the cursor
  check "grade on the third symptom" grade_shown "$third_symptom" 4
  # Two idle minutes on the fast clock are two real seconds: a dossier file newer than the grade
  # on the screen holds the case as pending.
  touch "$work/graded"
  saved() { [ "$dir/Dossiers.Vrm" -nt "$work/graded" ]; }
  check "the idle save" wait_until saved
  pid=$(program_pid)
  check "program found" test -n "$pid"
  [ -n "$pid" ] && kill -9 "$pid"
  check "the program is gone" test "$(wait_exit "$dir")" != none

  start "$dir"
  check "the pending case reopens its symptom page by itself" wait_for 'Elegir │ ? R'
  check "the pending patient's name" wait_for 'Perfil de : LOPEZ'
  check "its grade kept" grade_shown "$third_symptom" 4
  send 6              # goes to the symptom under the cursor when the run was killed
  check "the cursor was on the fourth symptom" grade_shown "$fourth_symptom" 6
  send M-x
  check "the name box for the pending case" wait_for 'Ranger ce dossier'
  send Escape
  check "a graded case is not dropped without a question" wait_for 'El caso no está guardado.'
  send Enter
  check "main screen (4)" wait_for 'F1 Principio'
  send M-x
  rc=$(wait_exit "$dir")
  check "fourth run ends with 0 (got $rc)" test "$rc" = 0
else
  echo "faketime missing: the idle save run is left out"
fi

summary
