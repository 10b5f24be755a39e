#!/usr/bin/env bash
# Pipes where files are expected, in a real terminal (tmux, 80 x 25) on a copy of the sample data:
# a FIFO named Dossiers.Vrm must not hold up the start, and a printer FIFO whose reader goes away
# in the middle of the report must fail as a printer, not end the program; a spooler that never
# ends must neither hold the program nor outlive a termination signal.
#   fifo_walks.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"

# Walk 1: Dossiers.Vrm is a FIFO nobody writes. The start refuses it as a file it cannot open and
# goes on to the main screen; the FIFO is left as it is.
dir=$(data_directory)
mkfifo "$dir/Dossiers.Vrm"
start "$dir"
check "the start does not wait on the FIFO" wait_for 'Le fichier Dossiers.Vrm est protege en ecriture.'
send Enter
check "main screen after the message" wait_for 'Alt-X Abandonar │  F1 Principio │'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
check "the FIFO is still a FIFO" test -p "$dir/Dossiers.Vrm"
rm -f "$dir/Dossiers.Vrm"

# Walk 2: the report goes to a FIFO whose reader takes the first line and goes away while the
# rest waits for room (a 4096-byte pipe, nearly full): the write fails with a broken pipe, which
# is the printer failing, told in one message; the program goes on and ends normally.
fifo="$dir/printer"
mkfifo "$fifo"
python3 - "$fifo" "$work/reader-ready" <<'EOF' &
import array, fcntl, os, sys, termios, time
fd = os.open(sys.argv[1], os.O_RDWR)  # a reader (and a writer, so nothing blocks here)
fcntl.fcntl(fd, fcntl.F_SETPIPE_SZ, 4096)
os.write(fd, b"x" * 4000)
open(sys.argv[2], "w").close()  # only now may the program open the FIFO: it has a reader
queued = array.array("i", [0])
for _ in range(600):  # up to a minute for the program's first line to arrive
    fcntl.ioctl(fd, termios.FIONREAD, queued)
    if queued[0] > 4000:
        break
    time.sleep(0.1)
time.sleep(0.3)  # the program is now waiting for room for the rest of the report
os.close(fd)
EOF
reader=$!
check "the FIFO's reader is ready" wait_until test -e "$work/reader-ready"
export VERMOL_PRINTER="$fifo"
start "$dir"
check "main screen" wait_for 'F1 Principio'
send F1
check "name page" wait_for 'Perfil de :'
send A N A
send Enter
check "questionnaire plan" wait_for 'Plan del cuestionario'
send a
check "index" wait_for 'Indice alfabético'
send Enter
check "a symptom page" wait_for 'Preguntas:'
send 5 '?'
check "case summary" wait_for '-=- Resumen del caso -=-'
check "analysis done" wait_for '◄┘ Remedios'
send Enter
check "remedies window" wait_for 'F9 Imprimir'
send F9
check "the broken pipe is told" wait_for 'La impresion no ha podido terminarse :'
check "part of the report went out" wait_for 'el informe impreso esta incompleto.'
check "with its reason" wait_for 'Broken pipe'
check "the program is still running" test ! -s "$dir/rc"
send Enter
check "back in the remedies window" wait_for 'F9 Imprimir'
send M-x
check "the case is to be stored" wait_for 'Ranger ce dossier'
send Enter
check "the visit's prescription form" wait_for '-=- Prescripción -=-'
send Escape
check "main screen again, the status line saying the case is stored" wait_for ' guardado'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
wait "$reader"
unset VERMOL_PRINTER

# Walk 3: a spooler that takes the report and never ends. The wait is given up after a few
# seconds, said, and the spooler ended; during the next wait, SIGTERM ends the program at once:
# the spooler ended, the case saved, the folder's lock given back.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho $$ >>"%s"\ncat >/dev/null\nexec sleep 1000\n' "$work/lp-pids" >"$work/bin/lp"
chmod +x "$work/bin/lp"
saved_path=$PATH
export PATH="$work/bin:$PATH"
spooler_gone() { while read -r pid; do kill -0 "$pid" 2>/dev/null && return 1; done <"$work/lp-pids"; return 0; }
start "$dir"
check "main screen (3)" wait_for 'F1 Principio'
send F1
check "name page (3)" wait_for 'Perfil de :'
send L I N A
send Enter
check "questionnaire plan (3)" wait_for 'Plan del cuestionario'
send a
check "index (3)" wait_for 'Indice alfabético'
send Enter
check "a symptom page (3)" wait_for 'Preguntas:'
send 5 '?'
check "case summary (3)" wait_for '-=- Resumen del caso -=-'
check "analysis done (3)" wait_for '◄┘ Remedios'
send Enter
check "remedies window (3)" wait_for 'F9 Imprimir'
send F9
check "the spooler that does not end is told" wait_for 'lp: no ha terminado en 5 s; detenido'
check "and ended" wait_until spooler_gone
send Enter
# The status line under a message box still shows the window's keys: wait for the box to go.
check "back in the remedies window (3)" gone 'lp: no ha terminado en 5 s; detenido'
send F9
spooler_running() { pgrep -P "$(program_pid)" >/dev/null; }
check "a second spooler is waited for" wait_until spooler_running
pid=$(program_pid)
check "program found (3)" test -n "$pid"
[ -n "$pid" ] && kill -TERM "$pid"
rc=$(wait_exit "$dir")
check "SIGTERM ends the program during the wait, with the status of SIGTERM (got $rc)" test "$rc" = 143
check "the second spooler is ended too" wait_until spooler_gone
export PATH=$saved_path
start "$dir"
check "the folder is free: the case reopens" wait_for 'Perfil de : LINA'
check "no other copy holds the folder" hidden 'deja ouvert ailleurs'
send M-x
check "the case is to be stored (3)" wait_for 'Ranger ce dossier'
send Escape
check "asked before the case goes" wait_for 'El caso no está guardado.'
send Enter
check "main screen again (3)" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (3) (got $rc)" test "$rc" = 0

summary
