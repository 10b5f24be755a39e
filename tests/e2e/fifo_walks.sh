#!/usr/bin/env bash
# Pipes where files are expected, in a real terminal (tmux, 80 x 25) on a copy of the sample data:
# a FIFO named Dossiers.Vrm must not hold up the start, and a printer FIFO whose reader goes away
# in the middle of the report must fail as a printer, not end the program.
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
check "main screen again, the status line saying the case is stored" wait_for ' guardado'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
wait "$reader"
unset VERMOL_PRINTER

summary
