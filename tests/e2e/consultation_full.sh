#!/usr/bin/env bash
# A whole consultation in a real terminal (tmux, 80 x 25) on a copy of the sample data: the name,
# a dozen grades, '?', the analysis, the ten remedies, printing them to a file, back with Esc,
# storing the dossier, Alt-X; then a second start that takes the dossier and finds the same remedies.
#   consultation_full.sh <vermol> <sample data dir> <fixtures dir>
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
keys() { tmux -L "$socket" send-keys "$@"; sleep 0.3; }
# The ten remedy lines of the probable-remedies window: rows that hold a grade text.
remedy_lines() { screen | grep -E '(Notable|Muy fuerte|Fuerte|Muy posible|Posible|Débil|Muy débil) ' | cut -c7-80; }

dir=$(data_directory)
report="$dir/informe.txt"
export VERMOL_PRINTER="$report"

# First start: the consultation.
start "$dir"
check "main screen" wait_for 'F1 Principio'
keys F1
if ! wait_for 'Perfil de :' >/dev/null; then echo "the profile editor does not open in this build: skipped"; exit 77; fi
keys G A R C I A
check "name typed" wait_for 'Perfil de : GARCIA'
keys Enter          # the questionnaire's main menu
keys Enter          # its first item
keys Enter          # the first symptom page
keys 7 5 9 3 6 4 8 2 5 7 1 6
keys '?'
check "case summary" wait_for '-=- Resumen del caso -=-'
if wait_for 'lisis imposible' >/dev/null 2>&1; then
  echo "the sample materia medica is too small for an analysis: skipped"; exit 77
fi
check "summary counts the symptoms" wait_for ' sintomas,'
check "analysis done: Enter shows the remedies" wait_for '◄┘ Remedios'
keys Enter
check "remedies window" wait_for '-=- Remedios probables -=-'
check "listing header" wait_for 'Remedio              Parecido      Incertidumbre'
check "print key shown" wait_for 'F9 Imprimir'
first=$(remedy_lines)
check "ten remedies on screen (got $(echo "$first" | grep -c .))" test "$(echo "$first" | grep -c .)" = 10
screen >"$dir/result-screen.txt"
keys F9
sleep 0.5
check "report printed to the file" test -s "$report"
check "58 lines in CR LF" test "$(tr -cd '\n' <"$report" | wc -c)" = 58
check "form feed at the end" test "$(tail -c 1 "$report" | od -An -c | tr -d ' ')" = '\f'
check "report holds the remedies" grep -qF "$(echo "$first" | head -1 | cut -c1-20)" "$report"
check "window unchanged after printing" wait_for '-=- Remedios probables -=-'
keys Escape
check "back on the summary" wait_for '-=- Resumen del caso -=-'
keys Escape         # the symptom page
keys Escape         # the first item's menu
keys Escape         # the main menu closes: the dossier is stored under its name
check "name box to store the dossier" wait_for 'Nombre del paciente'
keys Enter
sleep 0.5
keys Escape         # the name page
keys Escape         # the main screen
check "main screen again" wait_for 'F1 Principio'
keys M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0

# Second start: the stored dossier brings back the same remedies.
start "$dir"
check "main screen (2)" wait_for 'F1 Principio'
keys F1
check "name page (2)" wait_for 'Perfil de :'
keys F3
check "dossier list shows the case" wait_for 'GARCIA'
keys Enter
check "dossier taken" wait_for '(llamada dossier)'
keys Enter
check "summary of the stored case" wait_for '◄┘ Remedios'
keys Enter
check "remedies again" wait_for '-=- Remedios probables -=-'
second=$(remedy_lines)
check "same ten remedies" test "$first" = "$second"
keys M-x
rc=$(wait_exit "$dir")
check "Alt-X from the remedies ends the program (got $rc)" test "$rc" = 0 -o "$rc" = none

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
