#!/usr/bin/env bash
# The history of a patient in a real terminal (tmux, 80 x 25) on a copy of the sample data: two
# consultations of GARCIA four weeks apart (faketime), each stored with its prescription, the
# second judging the first; then F4 on the name page shows both visits newest first, Enter reads
# one back, C compares the two (the mind's changes first), F9 prints the comparison through a fake
# spooler (80 columns, pages ending in form feeds), and H in the probable remedies opens it too.
#   history_window_walk.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
source "$(dirname "$0")/consultation_steps.bash"
command -v faketime >/dev/null 2>&1 || { echo "faketime missing: skipped"; exit 77; }

dir=$(data_directory)
# The spooler: what it is given goes to a file; it answers as lp does.
mkdir -p "$work/bin"
printf '#!/bin/sh\ncat >>"%s"\necho "request id is Consulta-7 (0 file(s))"\n' "$work/printed.txt" >"$work/bin/lp"
chmod +x "$work/bin/lp"
export PATH="$work/bin:$PATH"
unset VERMOL_PRINTER LPDEST PRINTER
# Each consultation on its own day: the program started under faketime.
real_program=$program
program="$work/vermol-on-day"
printf '#!/bin/sh\nexec faketime "$VISIT_DAY" "%s" "$@"\n' "$real_program" >"$program"
chmod +x "$program"

# Whatever the storing of a case asks, answered as a practitioner would: the history follows the
# dossier, the previous prescription did better, the new prescription is typed.
form_seen=no
store_case() {  # store_case <remedy> <potency>
  local step
  send Escape
  for step in $(seq 8); do
    wait_until eval 'shows "Esc NO" || shows "Remplacer" || shows "Sigue al nuevo" ||
                     shows "prescripción anterior" || shows "-=- Prescripción -=-" || shows "guardado"'
    if shows '-=- Prescripción -=-'; then
      form_seen=yes
      send -l "$1"; send Tab; send -l "$2"; send Enter
      wait_until eval 'shows guardado || ! shows "-=- Prescripción -=-"'
      return 0
    elif shows 'prescripción anterior'; then send Up; send Enter; gone 'prescripción anterior'
    elif shows 'Sigue al nuevo'; then send s; gone 'Sigue al nuevo'
    elif shows 'Remplacer'; then send Enter; gone 'Remplacer'
    elif shows 'Esc NO'; then send Enter; gone 'Esc NO'
    elif shows 'guardado'; then return 0
    else return 1
    fi
  done
  return 1
}

# Up to the questionnaire's plan: <escapes> levels (a symptom page is two below it).
to_plan() {
  local _
  for _ in $(seq "$1"); do send Escape; done
  wait_for 'Elija una parte' >/dev/null
}

open_name_page() {
  start "$dir"
  check "main screen ($1)" wait_for 'F1 Principio'
  send F1
  check "name page ($1)" wait_for 'F4 Historia'
}

leave() {
  send M-x
  for _ in 1 2 3; do
    wait_until eval 'shows "Systema experto" || shows "Nombre del paciente" || shows "¿Abandonarlo?"'
    if shows '¿Abandonarlo?'; then send Enter; elif shows 'Nombre del paciente'; then send Escape; else break; fi
  done
  wait_for 'Systema experto' >/dev/null
  send M-x
  local rc
  rc=$(wait_exit "$dir")
  check "Alt-X ends with exit code 0 ($1, got $rc)" test "$rc" = 0
}

# First consultation: grief, sighing, chilly.
export VISIT_DAY='2026-11-02 10:00:00'
open_name_page 1
send G A R C I A
check "name typed" wait_for 'Perfil de : GARCIA'
send Enter
check "questionnaire plan" wait_for 'Plan del cuestionario'
check "grief graded 8" grade_by_index 'Pena: trastornos por' 'Trastornos por pena, duelo' 8
check "sighing graded 7" grade_by_index 'Suspira a menudo' 'Suspira a menudo' 7
check "chilly graded 3" grade_by_index 'Friolento' 'Friolento' 3
check "back to the plan" to_plan 2
check "the first case stored with its prescription" store_case 'IGNATIA AMARA' '200 K'
check "the dossier said stored" wait_for 'Expediente GARCIA guardado'
if [ "$form_seen" = no ]; then echo "this build records no visit when a case is stored: skipped"; exit 77; fi
leave 1

# Four weeks later: the dossier taken again, grief less, sighing gone, chilly more, fear new.
export VISIT_DAY='2026-11-30 11:30:00'
open_name_page 2
send F3
check "dossier list" wait_for 'GARCIA'
send Enter
check "the dossier taken" wait_for 'llamada dossier'
send Enter
check "its case summary" wait_for '-=- Resumen del caso -=-'
check "the plan" to_plan 1
check "grief down to 4" grade_by_index 'Pena: trastornos por' 'Trastornos por pena, duelo' 4
check "sighing now absent" grade_by_index 'Suspira a menudo' 'Suspira a menudo' 0
check "chilly up to 6" grade_by_index 'Friolento' 'Friolento' 6
check "fright new, 5" grade_by_index 'Susto: trastornos por' 'Trastornos por susto' 5
check "back to the plan (2)" to_plan 2
check "the second case stored, the first judged, a new prescription" store_case 'NATRUM MURIATICUM' '30 CH'

# The history from the name page.
check "back on the name page" wait_for '(Nombre igual)'
send F4
check "history window" wait_for '-=- Historia del paciente -=-'
check "two visits" wait_for 'Paciente : GARCIA   2 visitas'
newest_first() { screen | grep -n '/11/2026' | head -1 | grep -q '30/11/2026 11:3'; }
check "newest first" wait_until newest_first
check "the first visit's outcome" wait_for 'IGNATIA AMARA              200 K           mejor'
check "its keys" wait_for 'C Comparar │ Espacio Marcar'
send End Enter
check "the first visit read back" wait_for '-=- Visita del 2/11/2026 10:00 -=-'
check "its prescription" wait_for 'Remedio prescrito : IGNATIA AMARA'
check "its profile under the mind" wait_for 'Parte 2: Psiquismo'
send Escape
check "back to the history" wait_for 'Paciente : GARCIA   2 visitas'
send Home C
check "comparison window" wait_for '-=- Comparación de dos visitas -=-'
check "then" wait_for 'Entonces : 2/11/2026 10:00  IGNATIA AMARA 200 K'
check "now" wait_for 'Ahora    : 30/11/2026 11:30  NATRUM MURIATICUM 30 CH'
mind_first() {
  local mind general
  mind=$(screen | grep -n 'Parte 2: Psiquismo' | cut -d: -f1)
  general=$(screen | grep -n 'Parte 1: Generalidades' | cut -d: -f1)
  [ -n "$mind" ] && [ -n "$general" ] && [ "$mind" -lt "$general" ]
}
check "the mind's changes before the generals'" wait_until mind_first
check "grief fell" wait_until eval "screen | grep -F 'Trastornos por pena' | grep -qE 'Baja .* 8 > 4'"
check "sighing went" wait_until eval "screen | grep -F 'Suspira a menudo' | grep -qE 'Desaparece .* 7 > 0'"
check "fright appeared" wait_until eval "screen | grep -F 'Trastornos por susto' | grep -qE 'Aparece .* - > 5'"
check "chilly rose" wait_until eval "screen | grep -F 'Friolento' | grep -qE 'Sube .* 3 > 6'"
send F9
printed() { [ "$(tail -c 1 "$work/printed.txt" 2>/dev/null | od -An -c | tr -d ' ')" = '\f' ]; }
check "F9 prints the comparison through the spooler" wait_until printed
check "the spooler's job said" wait_for 'Informe enviado a la impresora Consulta (trabajo Consulta-7)'
check "the printout holds the comparison" grep -q 'Comparación de dos visitas' "$work/printed.txt"
check "and the ranking's moves" grep -q 'Remedios probables' "$work/printed.txt"
longest=$(tr -d '\r\f' <"$work/printed.txt" | grep -vF 'Perfil de :' | awk '{ if (length($0) > n) n = length($0) } END { print n }')
check "printed lines fit 80 columns (longest $longest)" test "$longest" -le 80
send Escape
check "back to the history again" wait_for 'Paciente : GARCIA   2 visitas'
send Escape
check "Esc: the name page" wait_for 'F4 Historia'

# From the probable remedies: H.
send Enter
check "the questionnaire again" wait_for 'Plan del cuestionario'
send '?'
check "case summary" wait_for '-=- Resumen del caso -=-'
check "analysis done" wait_for '◄┘ Remedios'
send Enter
check "remedies window" wait_for '-=- Remedios probables -=-'
send H
check "H opens the history" wait_for 'Paciente : GARCIA   2 visitas'
send Escape
check "Esc goes back to the remedies" wait_for '-=- Remedios probables -=-'
leave 2
summary
