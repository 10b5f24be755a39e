#!/usr/bin/env bash
# The follow-up history in a real terminal (tmux, 80 x 25) on a copy of the sample data, the clock
# set by faketime: a first consultation stored with its prescription (the remedy chosen with F2), a
# second one four weeks later that judges the first prescription, then the dossier deleted with its
# history kept as archived; `vermol-tool history list` reads back each step.
#   history_walk.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
command -v faketime >/dev/null 2>&1 || { echo "faketime missing: skipped"; exit 77; }
tool="$(dirname "$program")/vermol-tool"

dir=$(data_directory)
start_at() {  # start_at <date and time>: the program in a fresh session, its clock there
  rm -f "$dir/rc" "$dir/stderr"
  new_server
  tmux -L "$socket" new-session -d -x 80 -y 25 -c "$dir" \
    "sh -c 'faketime \"$1\" \"$program\" 2>stderr; echo \$? > rc'"
}
# The visits as CSV rows: id,date,patient,stamp,archived,remedyName,potency,outcome.
history_list() { "$tool" history list --csv --dir "$dir" 2>&1 | tail -n +2; }
visits() { history_list | grep -c ',GARCIA,'; }
field_rows() {  # field_rows <column> <value>: how many visits hold that value there
  history_list | awk -F, -v c="$1" -v v="$2" '$c == v' | wc -l
}

# First consultation: two grades, the case stored, the form filled in.
start_at '2026-11-02 10:00:00'
check "main screen" wait_for 'F1 Principio'
send F1
check "name page" wait_for 'Perfil de : ....................'
send G A R C I A
send Enter
check "main menu" wait_for 'Plan del cuestionario'
send Enter
check "sub-menu" wait_for 'Parte 1: Generalidades'
send Enter
check "symptom page" wait_for 'Elegir │ ? R'
send 7 5
send Escape
check "back on the sub-menu" wait_for 'Parte 1: Generalidades'
send Escape
check "back on the main menu" wait_for 'Plan del cuestionario'
send Escape
check "the name box" wait_for 'Ranger ce dossier'
send Enter
check "the prescription form" wait_for '-=- Prescripción -=-'
check "for the patient, dated by the clock" wait_for 'Paciente  : GARCIA                  Visita del 2/11/26 10:00'
check "its keys" wait_for 'Esc Sin prescripción │  F2 MMH'
send F2
check "F2: the materia medica" wait_for '-=- Los remedios conocidos -=-'
send s
check "a letter jumps" wait_for 'SABADILLA'
send Enter
check "the remedy chosen" wait_for 'SABADILLA'
check "the list closed" gone 'Los remedios conocidos'
send 2 0 0 Space K Tab 3 Space g l o b u l o s Down u n a Space s o l a Space d o s i s Enter
check "stored, which the status line says" wait_for 'Expediente GARCIA guardado'
send Escape
check "main screen again" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with 0 (got $rc)" test "$rc" = 0
check "the visit is in the history" test "$(field_rows 6 SABADILLA)" = 1
check "with its potency" test "$(field_rows 7 '200 K')" = 1
check "one visit" test "$(visits)" = 1
check "Historia.db is the owner's alone" test "$(stat -c %a "$dir/Historia.db")" = 600

# Four weeks later: the dossier taken, brought up to date, the first prescription judged.
start_at '2026-11-30 11:15:00'
check "main screen (2)" wait_for 'F1 Principio'
send F1
check "name page (2)" wait_for 'Perfil de : ....................'
send F3
check "the dossier list" wait_for 'GARCIA'
send Enter
check "the dossier taken" wait_for 'Perfil de : GARCIA.............. (llamada dossier)'
send Enter
check "its summary opens" wait_for '-=- Resumen del caso -=-'
send Escape
check "the main menu" wait_for 'Plan del cuestionario'
send Enter
check "sub-menu (2)" wait_for 'Parte 1: Generalidades'
send Enter
check "symptom page (2)" wait_for 'Elegir │ ? R'
send 4        # the first symptom is less marked now
send Escape
check "back on the sub-menu (2)" wait_for 'Parte 1: Generalidades'
send Escape
check "back on the main menu (2)" wait_for 'Plan del cuestionario'
send Escape
check "the name box (2)" wait_for 'Ranger ce dossier'
send Enter
check "replace the dossier" wait_for 'Un dossier existe ya con ese nombre.'
send Enter
check "the outcome question" wait_for '-=- Resultado de la prescripción anterior -=-'
check "it names the first prescription" wait_for 'Visita del 2/11/26 10:00 : SABADILLA 200 K'
check "and its posology" wait_for '3 globulos'
check "the scale starts at igual" wait_for '► igual'
send Up
check "Up: mejor" wait_for '► mejor'
send d u e r m e Space m e j o r Enter
check "then the form for this visit" wait_for '-=- Prescripción -=-'
check "dated four weeks later" wait_for 'Visita del 30/11/26 11:15'
send Escape
check "stored (2)" wait_for 'Expediente GARCIA guardado'
check "two visits, the history followed the dossier" test "$(visits)" = 2
check "the first judged" test "$(history_list | awk -F, '$6 == "SABADILLA" && $8 == "mejor"' | wc -l)" = 1

# The dossier deleted: its history kept as archived.
send F3
check "the dossier list (3)" wait_for 'GARCIA'
send S-DC
check "the deletion question" wait_for 'Suprimir el expediente GARCIA'
send Enter
check "what becomes of its history" wait_for '¿Se archiva o se borra?'
check "with its visits counted" wait_for '(2 visitas)'
send a
check "the list is empty" wait_for '--- Aucun dossier. ---'
send Escape
check "name page (3)" wait_for 'Perfil de :'
send Escape
check "main screen (3)" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with 0 (3) (got $rc)" test "$rc" = 0
check "no dossier left" test -z "$("$tool" dossiers list --dir "$dir")"
check "both visits kept" test "$(visits)" = 2
check "archived" test "$(field_rows 5 1)" = 2

summary
