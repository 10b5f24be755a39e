#!/usr/bin/env bash
# The dossier list in a real terminal (tmux, 80 x 25): three dossiers made with vermol-tool, listed
# with their dates from the name page (F3), a letter jump, Shift-Del of the selected one and its
# question (Esc keeps the dossier, Enter deletes it), Esc; the file on disk then holds one dossier
# fewer.
#   lists_walk.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
tool="$(dirname "$program")/vermol-tool"

dir=$(data_directory)
grades=$(printf ',-1%.0s' $(seq 278))
{
  echo "name,date$(printf ',s%s' $(seq 278))"
  echo "BRUNO,2004-03-05 09:07:00$grades"
  echo "MARTA,2005-11-20 18:30:00$grades"
  echo "ZOE,2006-01-02 07:45:00$grades"
} >"$dir/dossiers.csv"
check "three dossiers imported" "$tool" dossiers import --format csv "$dir/dossiers.csv" --dir "$dir"

start "$dir"
check "main screen" wait_for 'F1 Principio'
send F1
check "name page" wait_for 'Perfil de :'
send F3
check "dossier list" wait_for '-=- Dossiers memorises -=-'
check "BRUNO with its date" wait_for 'BRUNO...............  5/03/04  9:07'
check "MARTA with its date" wait_for 'MARTA............... 20/11/05 18:30'
check "ZOE with its date" wait_for 'ZOE.................  2/01/06  7:45'
send m              # the first dossier from M on: MARTA
send S-DC           # Shift-Del asks first
check "the question names the dossier" wait_for 'Suprimir el expediente MARTA'
check "and its date as listed" wait_for 'del 20/11/05 18:30?'
send Escape         # keeps it
check "Esc closes the question" gone 'Suprimir el expediente'
check "MARTA kept" shows 'MARTA............... 20/11/05 18:30'
send S-DC
check "asked again" wait_for 'Suprimir el expediente MARTA'
send Enter          # deletes it
check "MARTA deleted from the list" wait_until sh -c "! tmux -L '$socket' capture-pane -p | grep -qF MARTA"
check "the others stay" wait_for 'ZOE'
send Escape         # the list closes and the file is saved
check "back on the name page" wait_for 'Perfil de :'
send M-x            # the editor closes
check "main screen again" wait_for 'F1 Principio'
send M-x
check "Alt-X ends with exit code 0" test "$(wait_exit "$dir")" = 0

listed=$("$tool" dossiers list --dir "$dir")
check "the file holds two dossiers" test "$(echo "$listed" | grep -c .)" = 2
check "MARTA is gone from the file" sh -c "! echo '$listed' | grep -q MARTA"
summary
