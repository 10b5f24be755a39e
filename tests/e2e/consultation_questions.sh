#!/usr/bin/env bash
# Beyond the ranking, in a real terminal (tmux, 80 x 25) on a copy of the sample data: a thin
# consultation (three keynotes through the index), the probable remedies, '1' for why the first
# one, '?' for the questions to ask next, Enter on the first question into its questionnaire
# page, graded as the list says, and the new ranking with the remedy the list foretold first.
#   consultation_questions.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
source "$(dirname "$0")/consultation_steps.bash"

# The window's own rows (between its double bars).
window_rows() { screen | sed -n 's/^[^║]*║\(.*\)║.*$/\1/p'; }
first_question() { window_rows | grep -m1 -E '^ *1/ ' | sed -E 's/^ *1\/ //; s/ *$//'; }
first_answers() { window_rows | grep -m1 -E 'si presente \([0-9]\) :' | sed 's/ *$//'; }

dir=$(data_directory)
start "$dir"
check "main screen" wait_for 'F1 Principio'
send F1
if ! wait_for 'Perfil de :' >/dev/null; then echo "the profile editor does not open in this build: skipped"; exit 77; fi
send P E R E Z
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
check "the questions key on the status line" wait_for '? Preguntas'
before=$(remedy_lines)

# Why the first remedy.
send 1
check "explanation window" wait_for '-=- Por qué '
check "its first section" wait_for 'Sintomas del paciente que el remedio tiene :'
check "the place and the grade" wait_for 'Remedio 1/ '
check "a keynote of the patient there" wait_for 'Trastornos por pena, duelo'
check "its keys" wait_for '↑↓ Desplazar'
send PageDown
check "PgDn scrolls the text" wait_until eval '! shows "Remedio 1/ "'
send Escape
check "Esc goes back to the remedies" wait_for '-=- Remedios probables -=-'

# Which question next, and into the questionnaire with it.
send '?'
check "question list" wait_for '-=- Preguntas -=-'
check "its heading" wait_for 'Sintomas por preguntar'
# Where some answer can change the first remedy, every question listed is one whose two answers
# put different remedies first.
# Each answer names the analysis's first, then " / " and the probability's where it differs.
same_both_ways() {
  window_rows | sed -n -E 's/.*si presente \([0-9]\) : (.*[^ ]) *  si ausente : (.*[^ ]) *$/\1|\2/p' |
    sed -E 's/ \/ [^|]*//g' | awk -F'|' '$1 == $2' | grep -q .
}
check "no question leaves the same remedy first both ways" eval '! same_both_ways'
check "questions listed" test "$(window_rows | grep -c -E 'si presente \([0-9]\) :')" -ge 1
question=$(first_question)
answers=$(first_answers)
present_grade=$(sed -E 's/.*si presente \(([0-9])\).*/\1/' <<<"$answers")
foretold=$(sed -E 's/.*si presente \([0-9]\) : (.*[^ ]) *  si ausente.*/\1/; s/ \/ .*//' <<<"$answers")
check "a first question ($question) with its answers ($answers)" test -n "$question" -a -n "$present_grade" -a -n "$foretold"
send Enter
check "Enter goes to the symptom's page" wait_until on_page "$question"
send "$present_grade"
check "graded there, under the cursor" wait_until graded "$question" "$present_grade"
send '?'
check "analysis again" wait_for '◄┘ Remedios'
send Enter
check "remedies again" wait_for '-=- Remedios probables -=-'
after=$(remedy_lines)
check "the ranking changed" test "$before" != "$after"
first=$(remedy_names "$after" | head -n 1)
# Names are cut where both rankings' remedies would not fit the line.
check "the remedy the list foretold is first ($foretold, got $first)" eval '[[ "$first" == "$foretold"* ]]'

send M-x
wait_until shows 'Nombre del paciente' && send Escape   # the case is not stored,
wait_until shows '¿Abandonarlo?' && send Enter           # and that is confirmed
check "main screen after Alt-X" wait_for 'Systema experto'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
summary
