#!/usr/bin/env bash
# The second opinion in a real terminal (tmux, 80 x 25) on a copy of the sample data: a thin
# consultation (three keynotes through the index), the probable remedies with the probabilities'
# key on the status line, P for the probabilities window beside the listing, Esc back to the
# listing unchanged, and p for the same window.
#   consultation_probabilities.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
source "$(dirname "$0")/consultation_steps.bash"

window_rows() { screen | sed -n 's/^[^║]*║\(.*\)║.*$/\1/p'; }

dir=$(data_directory)
start "$dir"
check "main screen" wait_for 'F1 Principio'
send F1
if ! wait_for 'Perfil de :' >/dev/null; then echo "the profile editor does not open in this build: skipped"; exit 77; fi
send L O P E Z
send Enter
check "questionnaire plan" wait_for 'Plan del cuestionario'
for keynote in 'Pena: trastornos por|Trastornos por pena, duelo|9' 'Suspira a menudo|Suspira a menudo|9' \
               'Bostezos|Bostezos frecuentes|7'; do
  IFS='|' read -r entry text grade <<<"$keynote"
  check "'$entry' graded $grade" grade_by_index "$entry" "$text" "$grade"
done
send '?'
check "analysis done" wait_for '◄┘ Remedios'
if shows 'lisis imposible'; then echo "the sample materia medica is too small for an analysis: skipped"; exit 77; fi
send Enter
check "remedies window" wait_for '-=- Remedios probables -=-'
check "the probabilities' key on the status line" wait_for 'P Probab.'
before=$(remedy_lines)

send P
check "probabilities window" wait_for '-=- Probabilidades -=-'
check "its heading" wait_for 'Lugar en el análisis'
check "ten remedies with a probability" test "$(window_rows | grep -c -E '^ *([1-9]|10)/ .*(%)')" -eq 10
check "how to read it" wait_for 'no es una probabilidad de error'
send Escape
check "Esc goes back to the remedies" wait_for '-=- Remedios probables -=-'
check "the listing as it was" test "$before" = "$(remedy_lines)"
send p
check "p opens it too" wait_for '-=- Probabilidades -=-'
send Escape
check "and back" wait_for '-=- Remedios probables -=-'

send M-x
wait_until shows 'Nombre del paciente' && send Escape   # the case is not stored,
wait_until shows '¿Abandonarlo?' && send Enter           # and that is confirmed
check "main screen after Alt-X" wait_for 'Systema experto'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
summary
