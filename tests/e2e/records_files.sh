#!/usr/bin/env bash
# The record files as a user meets them in a real terminal (tmux, 80 x 25): dossiers imported by
# vermol-tool survive a run of the program, a write-protected Dossiers.Vrm is reported and left
# alone, and a second copy of the program in the same directory keeps its hands off the dossiers.
#   records_files.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
tool="$(dirname "$program")/vermol-tool"

grades() { python3 -c "print(','.join(['$1'] + ['-1'] * 277))"; }

# Walk 1: two dossiers imported, a run of the program, and they are still there afterwards.
dir=$(data_directory)
printf 'name,date\nMORA,2004-03-05 09:07:30,%s\nALBA,2010-12-31 23:59:58,%s\n' "$(grades 3)" "$(grades 0)" >"$work/in.csv"
check "import" "$tool" dossiers import --format csv "$work/in.csv" --dir "$dir"
start "$dir"
check "program up" wait_for 'Systema experto'
check "no message about the dossiers" test "$(screen | grep -c 'Dossiers')" = 0
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
listed=$("$tool" dossiers list --dir "$dir")
check "both dossiers kept, sorted" test "$listed" = "$(printf '  1  ALBA                  2010-12-31 23:59:58\n  2  MORA                  2004-03-05 09:07:30')"
check "previous file kept as the backup" test -f "$dir/Dossiers.Bak"
check "no Dossiers.New left" test ! -e "$dir/Dossiers.New"
check "private to its owner" test "$(stat -c %a "$dir/Dossiers.Vrm")" = 600

# Walk 2: a second copy in the same directory says the file is in use and writes nothing.
start "$dir"
check "first copy up" wait_for 'Systema experto'
first_socket=$socket
before=$(md5sum "$dir/Dossiers.Vrm" "$dir/Dossiers.Bak")
socket="$first_socket-second"  # a server of its own, while the first copy keeps running
tmux -L "$socket" new-session -d -x 80 -y 25 -c "$dir" "sh -c '\"$program\" 2>/dev/null; sleep 30'"
check "second copy warned" wait_for 'Le fichier Dossiers.Vrm est deja ouvert ailleurs.'
check "warning lines" wait_for 'Il sera impossible de gerer le fichier'
check "files untouched by the second copy" test "$(md5sum "$dir/Dossiers.Vrm" "$dir/Dossiers.Bak")" = "$before"
tmux -L "$socket" kill-server >/dev/null 2>&1
socket=$first_socket
send M-x
rc=$(wait_exit "$dir")
check "first copy ends with exit code 0 (got $rc)" test "$rc" = 0

# Walk 3: a write-protected Dossiers.Vrm. Permission bits do not stop root, so as root the file is
# made immutable instead, where the file system allows it; otherwise this walk is skipped.
protect() {
  if [ "$(id -u)" != 0 ]; then chmod 444 "$1"; return 0; fi
  command -v chattr >/dev/null 2>&1 && chattr +i "$1" 2>/dev/null
}
unprotect() { chattr -i "$1" 2>/dev/null; chmod 600 "$1"; }
protected="$work/protected"
mkdir -p "$protected"
cp "$dir"/QUEST-es.Txt "$dir"/INDEX-es.Txt "$dir"/Passage7.Dta "$dir/Dossiers.Vrm" "$protected/"
[ -f "$dir/MMH.Vrm" ] && cp "$dir/MMH.Vrm" "$protected/"
if protect "$protected/Dossiers.Vrm"; then
  trap 'unprotect "$protected/Dossiers.Vrm"; cleanup' EXIT  # an immutable file would outlive the test
  before=$(md5sum "$protected/Dossiers.Vrm")
  start "$protected"
  check "write-protected warning" wait_for 'Le fichier Dossiers.Vrm est protege en ecriture.'
  check "warning names the file" wait_for 'des dossiers (Dossiers.Vrm)'
  send Enter
  check "main screen after the warning" wait_for 'Alt-X Abandonar'
  send M-x
  rc=$(wait_exit "$protected")
  check "Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
  check "protected file unchanged" test "$(md5sum "$protected/Dossiers.Vrm")" = "$before"
  check "no backup or new file made" test ! -e "$protected/Dossiers.Bak" -a ! -e "$protected/Dossiers.New"
  unprotect "$protected/Dossiers.Vrm"
else
  echo "skipped the write-protected walk: running as root on a file system without chattr +i"
fi

summary
