#!/usr/bin/env bash
# The repertorisation grid in a real terminal (tmux, 80 x 25) on a copy of the sample data: a
# dossier made with vermol-tool from a remedy's own picture, taken from the dossier list (its case
# summary opens at once), the probable remedies, 'R' for the grid, its rows and columns scrolled,
# its probability row, F9 printing it to a file, Esc back to the remedies, and the program left.
#   consultation_grid.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
tool="$(dirname "$program")/vermol-tool"

dir=$(data_directory)
report="$dir/rejilla.txt"
export VERMOL_PRINTER="$report"
# IGNATIA AMARA's present grades as a dossier; everything else unanswered.
picture=$("$tool" mmh export --format csv --dir "$dir" | grep -m1 '^"\?IGNATIA AMARA')
if [ -z "$picture" ]; then echo "no IGNATIA AMARA in the sample materia medica: skipped"; exit 77; fi
grades=$(cut -d, -f3- <<<"$picture" | tr ',' '\n' | awk '{ printf ",%s", ($1 > 0 ? $1 : -1) }')
{
  echo "name,date$(printf ',s%s' $(seq 278))"
  echo "PEREZ,2004-03-05 09:07:00$grades"
} >"$dir/dossier.csv"
check "dossier imported" "$tool" dossiers import --format csv "$dir/dossier.csv" --dir "$dir"

line() { screen | sed -n "$1p"; }         # screen row $1 - 1
places() { line 3; }                       # the grid's first head line (the window's top border is row 1)
first_row() { line 6; }                    # its first symptom row
printed() { [ "$(tail -c 1 "$report" 2>/dev/null | od -An -c | tr -d ' ')" = '\f' ]; }

start "$dir"
check "main screen" wait_for 'F1 Principio'
send F1
if ! wait_for 'Perfil de :' >/dev/null; then echo "the profile editor does not open in this build: skipped"; exit 77; fi
send F3
check "dossier list" wait_for 'PEREZ'
send Enter
check "the dossier taken" wait_for 'llamada dossier'
send Enter
check "case summary" wait_for '-=- Resumen del caso -=-'
analysis_settled() { shows '◄┘ Remedios' || shows 'lisis imposible'; }
wait_until analysis_settled
if shows 'lisis imposible'; then echo "the sample materia medica is too small for an analysis: skipped"; exit 77; fi
send Enter
check "remedies window" wait_for '-=- Remedios probables -=-'
check "the grid's key on the status line" wait_for 'R Repertorio'

send R
check "grid window" wait_for '-=- Repertorización -=-'
check "its heads" wait_for 'Puesto en el análisis'
check "the first remedy's short name" wait_for 'Ign.'
check "its totals" wait_for 'Suma ponderada'
check "the probability row under them" wait_for 'Probabilidad '
check "its keys" wait_for '↑↓←→ Desplazar'
top=$(first_row)
head=$(places)
send PageDown
check "PgDn moves the rows" wait_until eval '[ "$(first_row)" != "$top" ]'
send PageUp
check "PgUp brings them back" wait_until eval '[ "$(first_row)" = "$top" ]'
send Right
check "Right moves the columns" wait_until eval '[ "$(places)" != "$head" ]'
send Left
check "Left brings them back" wait_until eval '[ "$(places)" = "$head" ]'
send F9
check "F9 prints the grid" wait_until printed
check "the printout holds the grid" grep -q 'Repertorización' "$report"
check "and its totals" grep -q 'Suma de grados' "$report"
check "and the probability row" grep -q '^ *Probabilidad  .*%' "$report"
longest=$(tr -d '\r\f' <"$report" | grep -vF 'Perfil de :' | awk '{ if (length($0) > n) n = length($0) } END { print n }')
check "the grid's printed lines fit 80 columns (longest $longest)" test "$longest" -le 80
send Escape
check "Esc goes back to the remedies" wait_for '-=- Remedios probables -=-'
send r
check "r opens it too" wait_for '-=- Repertorización -=-'
send Escape
check "and Esc again" wait_for '-=- Remedios probables -=-'

# Leave: Alt-X closes the editor; a question about storing the case is answered by leaving it.
send M-x
for _ in 1 2 3; do
  wait_until eval 'shows "Systema experto" || shows "Nombre del paciente" || shows "¿Abandonarlo?"'
  if shows '¿Abandonarlo?'; then send Enter; elif shows 'Nombre del paciente'; then send Escape; else break; fi
done
check "main screen after Alt-X" wait_for 'Systema experto'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
summary
