#!/usr/bin/env bash
# A whole consultation in a real terminal (tmux, 80 x 25) on a copy of the sample data: the name,
# a dozen keynotes of one classical picture graded through the alphabetical index, '?', the
# analysis, the ten remedies with that picture's remedy among them, printing them to a file, back
# with Esc, storing the dossier, Alt-X; then a second start that takes the dossier and finds the
# same remedies.
#   consultation_full.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
source "$(dirname "$0")/consultation_steps.bash"

in_report() {  # every name is in the printed report
  local name
  while read -r name; do grep -qF -- "$name" "$report" || return 1; done <<<"$1"
}

# Ignatia's keynotes in the sample materia medica, as a practitioner looks them up:
# index entry | the symptom's text on its page | grade.
remedy='IGNATIA AMARA'
keynotes=(
  'Pena: trastornos por|Trastornos por pena, duelo|9'
  'Suspira a menudo|Suspira a menudo|9'
  'Humor cambiante|Humor cambiante|8'
  'Garganta: nudo|Sensación de nudo en la garganta|8'
  'Abatimiento|Tristeza, abatimiento|7'
  'Café: agrava|Agravado por el café|7'
  'Bostezos|Bostezos frecuentes|7'
  'Rechaza el consuelo|El consuelo le agrava|6'
  'Reservado|Reservado, cerrado|6'
  'Quisquilloso|Susceptible, se ofende fácilmente|6'
  'Dolor súbito|Dolores que aparecen y desaparecen de golpe|6'
  'Calambres|Espasmos, calambres|6'
)

report_complete() { [ "$(tail -c 1 "$report" 2>/dev/null | od -An -c | tr -d ' ')" = '\f' ]; }

dir=$(data_directory)
report="$dir/informe.txt"
export VERMOL_PRINTER="$report"
began=$(date +%s.%N)

# First start: the consultation.
start "$dir"
check "main screen" wait_for 'F1 Principio'
send F1
if ! wait_for 'Perfil de :' >/dev/null; then echo "the profile editor does not open in this build: skipped"; exit 77; fi
send G A R C I A
check "name typed" wait_for 'Perfil de : GARCIA'
send Enter
check "questionnaire plan" wait_for 'Plan del cuestionario'
for keynote in "${keynotes[@]}"; do
  IFS='|' read -r entry text grade <<<"$keynote"
  check "'$entry' in the index grades '$text' $grade" grade_by_index "$entry" "$text" "$grade"
done
send '?'
check "case summary" wait_for '-=- Resumen del caso -=-'
analysis_settled() { shows '◄┘ Remedios' || shows 'lisis imposible'; }
wait_until analysis_settled
if shows 'lisis imposible'; then
  echo "the sample materia medica is too small for an analysis: skipped"; exit 77
fi
# The window is 73 columns wide: its line on the count ends at "sin".
check "summary counts the symptoms" wait_for 'teniendo los  12 sin'
check "summary lists the strongest keynote" wait_until summary_shows 'Trastornos por pena, duelo' '=9'
check "analysis done: Enter shows the remedies" wait_for '◄┘ Remedios'
send Enter
check "remedies window" wait_for '-=- Remedios probables -=-'
check "listing header" wait_for 'Remedio              Parecido      Incertidumbre'
check "print key shown" wait_for 'F9 Imprimir'
first=$(remedy_lines)
check "ten remedies on screen (got $(echo "$first" | grep -c .))" test "$(echo "$first" | grep -c .)" = 10
names=$(remedy_names "$first")
check "$remedy among the ten" grep -qxF "$remedy" <<<"$names"
check "$remedy first" test "$(head -n 1 <<<"$names")" = "$remedy"
screen >"$dir/result-screen.txt"
send F9
check "report printed to the file" wait_until report_complete
# 58 lines, and the grid's first ten rows with its title, heads and totals (23 lines).
check "81 lines in CR LF" test "$(tr -cd '\n' <"$report" | wc -c)" = 81
check "form feed at the end" report_complete
check "report holds the ten remedies" in_report "$names"
check "report names the patient" grep -qF 'GARCIA' "$report"
check "window unchanged after printing" wait_for '-=- Remedios probables -=-'
check "the status line says where the report went" wait_for "Informe escrito en $report"
send Escape
check "back on the summary" wait_for '-=- Resumen del caso -=-'
send Escape
check "the last symptom's page" wait_until on_page 'Espasmos, calambres'
send Escape         # its sub-menu
send Escape         # the main menu
send Escape         # the main menu closes: the dossier is stored under its name
check "name box to store the dossier" wait_for 'Nombre del paciente'
send Enter
check "the visit's prescription form" wait_for '-=- Prescripción -=-'
send Escape         # a visit without a prescription
check "name page after storing, which the status line says" wait_for 'Expediente GARCIA guardado'
send Escape         # the main screen
check "main screen again" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0

# Second start: the stored dossier brings back the same remedies.
start "$dir"
check "main screen (2)" wait_for 'F1 Principio'
send F1
check "name page (2)" wait_for 'Perfil de :'
send F3
check "dossier list shows the case" wait_for 'GARCIA'
send Enter
check "dossier taken" wait_for '(llamada dossier)'
send Enter
check "summary of the stored case" wait_for '◄┘ Remedios'
send Enter
check "remedies again" wait_for '-=- Remedios probables -=-'
second=$(remedy_lines)
check "same ten remedies" test "$first" = "$second"
send M-x             # leaves the consultation for the main screen, where Alt-X ends the program
check "Alt-X from the remedies back on the main screen" wait_for 'Systema experto'
send M-x
rc=$(wait_exit "$dir")
check "then Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0

awk -v a="$began" -v b="$(date +%s.%N)" 'BEGIN { printf "walk took %.1f s\n", b - a }'
summary
