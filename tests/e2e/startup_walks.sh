#!/usr/bin/env bash
# Start-up walks of the real program in a real terminal (tmux, 80 x 25), the way a user starts
# it: in a directory with the data files, and in an empty one.
#   startup_walks.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"

# Walk 0: --help and --version answer on standard output without a terminal and end with 0;
# they win over any other parameter.
for args in "--help" "mono --help"; do
  out=$("$program" $args </dev/null 2>"$work/err"); rc=$?
  check "$args ends with exit code 0 (got $rc)" test "$rc" = 0
  check "$args prints the usage" grep -q '^usage: vermol' <<<"$out"
  check "$args names vermol-tool init" grep -qF 'vermol-tool init' <<<"$out"
  check "$args writes nothing on standard error" test ! -s "$work/err"
done
out=$("$program" --version </dev/null); rc=$?
check "--version ends with exit code 0 (got $rc)" test "$rc" = 0
check "--version prints the version" test "$out" = 'vermol 2.7 (10.2004)'

# Walk 1: the main screen with the data files present, then Alt-X.
dir=$(data_directory)
start "$dir"
check "header line" wait_for 'Systema experto "Vermol" 2.7 (10.2004)'
check "status line keys" wait_for 'Alt-X Abandonar │  F1 Principio │'
check "about text" wait_for 'EL OBJETIVO Y UTILIDAD DE LA HERRAMIENTA.'
check "status row is the last row" test "$(screen | sed -n 25p | grep -c 'Alt-X Abandonar')" = 1
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 1a: F1 opens the consultation on its name page, Esc brings the main screen back, Alt-X ends.
start "$dir"
check "main screen before F1" wait_for 'Alt-X Abandonar │  F1 Principio │'
send F1
check "name page" wait_for 'F4 Historia │ Nombre del paciente'
check "patient header" wait_for 'S.E.Vermol.   Perfil de : '
send Escape
check "main screen after Esc" wait_for 'Systema experto "Vermol" 2.7 (10.2004)'
check "main screen keys after Esc" wait_for 'Alt-X Abandonar │  F1 Principio │'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X after the consultation ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 1b: after Alt-X the shell's own screen is back, as it was before the program started.
new_server
tmux -L "$socket" new-session -d -x 80 -y 25 -c "$dir" \
  "sh -c 'echo shell-before; \"$program\"; echo shell-after \$?; sleep 30'"
check "program up" wait_for 'Systema experto'
send M-x
check "shell text back after exit" wait_for 'shell-after 0'
check "shell text before is still there" wait_for 'shell-before'
check "no program text left" test "$(screen | grep -c 'Systema experto')" = 0

# Walk 2: an empty directory lists the three missing files in one message; Esc ends the program
# with exit code 2, and then standard error names the folder and how to make a data folder. The
# folder gets no dossier file.
empty="$work/empty"
mkdir -p "$empty"
start "$empty"
check "missing-files message" wait_for 'Falta en el repertorio corriente :'
check "three names in order" wait_for '"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta"'
check "error title" wait_for 'Erreur'
check "nothing on standard error while the screen is the program's" test ! -s "$empty/stderr"
send Escape
rc=$(wait_exit "$empty")
check "Esc after the message ends with exit code 2 (got $rc)" test "$rc" = 2
check "standard error names the folder" \
  grep -qF "vermol: en la carpeta $(cd "$empty" && pwd -P) faltan QUEST-es.Txt, INDEX-es.Txt, Passage7.Dta." \
  "$empty/stderr"
check "standard error says how to make a data folder" grep -qF 'vermol-tool init CARPETA' "$empty/stderr"
check "no dossier file in a folder without data" test -z "$(ls "$empty" | grep -v '^rc$\|^stderr$')"

# Walk 3: the terminal's terminate request (SIGTERM) ends the program with 143 (128 + 15), as a shell
# reports a job ended by it.
start "$dir"
check "header before terminate" wait_for 'Systema experto'
shell_pid=$(tmux -L "$socket" display-message -p '#{pane_pid}')
program_pid=$(pgrep -P "$shell_pid" | head -n 1)
if [ -n "$program_pid" ]; then kill -TERM "$program_pid"; fi
rc=$(wait_exit "$dir")
check "SIGTERM ends with exit code 143 (got $rc)" test "$rc" = 143

# Walk 4: a parameter selects the monochrome look; the screen text is the same.
start "$dir" mono
check "monochrome start" wait_for 'Systema experto "Vermol" 2.7 (10.2004)'
send Escape x
rc=$(wait_exit "$dir")
check "Esc x (Alt-X) ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 5: a factor matrix cut short is an I/O error that nothing handles: the terminal is given
# back, standard error names the status and the file, the exit code is not 0.
broken="$work/broken"
cp -r "$dir" "$broken"
rm -f "$broken/rc" "$broken/Dossiers."* "$broken/RemedVp7.Dta"
head -c 1000 "$dir/Passage7.Dta" >"$broken/Passage7.Dta"
start "$broken"
rc=$(wait_exit "$broken")
check "short factor matrix ends with a non-zero code (got $rc)" test "$rc" != 0 -a "$rc" != none
check "the error names status and file" grep -qF 'vermol: error de E/S 100 en Passage7.Dta' "$broken/stderr"

# Walk 6: a questionnaire that does not start with a page header: its anomaly, then Esc ends.
malformed="$work/malformed"
cp -r "$dir" "$malformed"
rm -f "$malformed/rc" "$malformed/Dossiers."*
printf '   no header\r\n' | cat - "$dir/QUEST-es.Txt" >"$malformed/QUEST-es.Txt"
start "$malformed"
check "anomaly message" wait_for 'Anomalie 1 dans QUEST-es.Txt'
send Escape
rc=$(wait_exit "$malformed")
check "Esc after the anomaly ends with exit code 2 (got $rc)" test "$rc" = 2

summary
