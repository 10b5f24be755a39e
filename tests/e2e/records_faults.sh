#!/usr/bin/env bash
# The dossier file under the faults a user can meet, in a real terminal (tmux, 80 x 25) on a copy of
# the sample data: the terminal closed while the replace question is open, one Esc too many in the
# name box, a nearly full disk (a small tmpfs, where mounting is allowed), and a link planted under
# the name of the new file or in place of the dossier file.
#   records_faults.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"
tool="$(dirname "$program")/vermol-tool"

grades() { python3 -c "print(','.join(['$1'] + ['-1'] * 277))"; }
first_symptom='Friolento, siempre tiene fr'
# From the main screen: a name, a grade on the first symptom page, back to the name box.
grade_and_leave() {  # grade_and_leave <name letters...>
  send F1
  send "$@"
  send Enter Enter Enter
  check "symptom page" wait_for 'Elegir │ ? R'
  send 4
  send Escape Escape Escape
  check "the name box" wait_for 'Ranger ce dossier'
}

# Walk 1: the terminal closes while "replace MARIA?" is open; the next start still has the case.
dir=$(data_directory)
printf 'name,date\nMARIA,2004-03-05 09:07:30,%s\n' "$(grades 1)" >"$work/maria.csv"
check "import" "$tool" dossiers import --format csv "$work/maria.csv" --dir "$dir"
start "$dir"
check "program up" wait_for 'F1 Principio'
grade_and_leave M A R I A
send Enter
check "the replace question" wait_for 'Un dossier existe ya con ese nombre.'
pid=$(program_pid)
check "program found" test -n "$pid"
[ -n "$pid" ] && kill -HUP "$pid"
rc=$(wait_exit "$dir")
check "SIGHUP ends the program (got $rc)" test "$rc" != none
start "$dir"
check "the pending case reopens by itself" wait_for 'Elegir │ ? R'
check "under its name" wait_for 'Perfil de : MARIA'
check "with its grade" grade_shown "$first_symptom" 4

# Walk 2 (same run): Esc in the name box asks before the graded case goes; Esc there comes back.
send M-x
check "the name box again" wait_for 'Ranger ce dossier'
send Escape
check "the question" wait_for 'El caso no está guardado.'
check "its second line" wait_for '¿Abandonarlo?'
send Escape
check "Esc brings the name box back" wait_for 'Ranger ce dossier'
check "the question is gone" gone 'Abandonarlo'
send Escape
check "asked once more" wait_for 'El caso no está guardado.'
send Enter
check "abandoned: the main screen" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with 0 (got $rc)" test "$rc" = 0
check "MARIA kept as she was" test "$("$tool" dossiers export --format csv --dir "$dir" | sed -n 2p | cut -d, -f3)" = 1

# Walk 3: a link planted as Dossiers.New leads nowhere, for the program and for the import.
victim="$work/victim"
printf 'not a dossier file\n' >"$victim"
chmod 644 "$victim"
before=$(md5sum "$victim")
ln -s "$victim" "$dir/Dossiers.New"
start "$dir"
check "program up (3)" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$dir")
check "Alt-X ends with 0 (3) (got $rc)" test "$rc" = 0
check "the linked file untouched" test "$(md5sum "$victim")" = "$before"
check "its permissions untouched" test "$(stat -c %a "$victim")" = 644
check "Dossiers.Vrm a file of its own" test -f "$dir/Dossiers.Vrm" -a ! -L "$dir/Dossiers.Vrm"
ln -s "$victim" "$dir/Dossiers.New"
printf 'name,date\nZOE,2010-01-01 10:00:00,%s\n' "$(grades 2)" >"$work/zoe.csv"
check "import with a planted link" "$tool" dossiers import --format csv "$work/zoe.csv" --dir "$dir"
check "the linked file untouched by the import" test "$(md5sum "$victim")" = "$before"
check "Dossiers.Vrm still a file of its own" test -f "$dir/Dossiers.Vrm" -a ! -L "$dir/Dossiers.Vrm"

# Walk 4: Dossiers.Vrm a link to dossiers kept elsewhere: refused with a message, never forked.
linked="$work/linked"
mkdir -p "$linked"
cp "$dir"/QUEST-es.Txt "$dir"/INDEX-es.Txt "$dir"/Passage7.Dta "$linked/"
[ -f "$dir/MMH.Vrm" ] && cp "$dir/MMH.Vrm" "$linked/"
cp "$dir/Dossiers.Vrm" "$work/elsewhere.Vrm"
ln -s "$work/elsewhere.Vrm" "$linked/Dossiers.Vrm"
before=$(md5sum "$work/elsewhere.Vrm")
start "$linked"
check "the link is refused" wait_for 'Le fichier Dossiers.Vrm est un lien symbolique.'
send Enter
check "main screen (4)" wait_for 'F1 Principio'
send M-x
rc=$(wait_exit "$linked")
check "Alt-X ends with 0 (4) (got $rc)" test "$rc" = 0
check "still a link" test -L "$linked/Dossiers.Vrm"
check "the linked dossiers untouched" test "$(md5sum "$work/elsewhere.Vrm")" = "$before"

# Walk 5: a disk with room for two copies of the dossier file but not three; then (5b) a full one
# whose backup cannot make room, where leaving asks first.
mnt="$work/small"
mkdir -p "$mnt"
pages() { echo $(( ($(stat -c %s "$1") + 4095) / 4096 )); }
need=8  # the coordinate cache the program writes (32000 bytes)
for f in QUEST-es.Txt INDEX-es.Txt Passage7.Dta MMH.Vrm; do [ -f "$dir/$f" ] && need=$((need + $(pages "$dir/$f"))); done
need=$((need + 2 * 16 + 6))  # two copies of 65383 bytes, and a little for rc and stderr
need=$((need + 24))  # the follow-up history while it is open: Historia.db, its -wal and -shm
if mount -t tmpfs -o size=$((need * 4))k tmpfs "$mnt" 2>/dev/null; then
  trap 'umount "$mnt" 2>/dev/null; cleanup' EXIT
  for f in QUEST-es.Txt INDEX-es.Txt Passage7.Dta MMH.Vrm; do [ -f "$dir/$f" ] && cp "$dir/$f" "$mnt/"; done
  check "import on the small disk" "$tool" dossiers import --format csv "$work/maria.csv" --dir "$mnt"
  check "two copies there" test -f "$mnt/Dossiers.Vrm" -a -f "$mnt/Dossiers.Bak"
  start "$mnt"
  check "program up (5)" wait_for 'F1 Principio'
  check "no message about the disk" test -z "$(screen | grep -F 'trop plein')"
  grade_and_leave L U I S
  send Enter
  check "the visit's prescription form" wait_for '-=- Prescripción -=-'
  send Escape
  check "stored: the name page" wait_for 'Perfil de : LUIS................    (Nombre igual)'
  check "no message about the disk (2)" test -z "$(screen | grep -F 'trop plein')"
  send Escape
  check "main screen (5)" wait_for 'F1 Principio'
  # Now really full, with no old backup left to make way: the store fails and says so.
  rm -f "$mnt/Dossiers.Bak"
  dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
  grade_and_leave P E D R O
  send Enter
  check "the failure is said" wait_for "Le dossier n'a pas ete range."
  check "why" wait_for 'La disque est trop plein.'
  check "the case is kept" wait_for 'Le cas reste en attente.'
  check "no partial Dossiers.New" test ! -e "$mnt/Dossiers.New"
  rm -f "$mnt/filler"
  send Enter
  check "back on the name page" wait_for 'Perfil de : PEDRO'
  send Escape
  check "main screen (6)" wait_for 'F1 Principio'
  send M-x
  rc=$(wait_exit "$mnt")
  check "Alt-X ends with 0 (5) (got $rc)" test "$rc" = 0
  start "$mnt"
  check "the case that was not stored reopens" wait_for 'Perfil de : PEDRO'
  check "with its grade (5)" grade_shown "$first_symptom" 4
  send M-x
  check "the name box (5)" wait_for 'Ranger ce dossier'
  send Enter
  check "the visit's prescription form (5)" wait_for '-=- Prescripción -=-'
  send Escape
  check "stored at last, which the status line says" wait_for 'Expediente PEDRO guardado'
  check "Alt-X has closed the consultation" gone 'Perfil de : PEDRO'
  send M-x
  rc=$(wait_exit "$mnt")
  check "Alt-X ends with 0 (6) (got $rc)" test "$rc" = 0
  listed=$("$tool" dossiers list --dir "$mnt" | awk '{print $2}' | tr '\n' ' ')
  check "the three dossiers on the small disk (got $listed)" test "$listed" = "LUIS MARIA PEDRO "
  # Walk 5b: full again, and the backup a hard link kept elsewhere too (a link-based snapshot):
  # removing it frees nothing. The store fails, and Alt-X does not end the run without a word.
  start "$mnt"
  check "program up (5b)" wait_for 'F1 Principio'
  mkdir -p "$mnt/snapshot"
  ln "$mnt/Dossiers.Bak" "$mnt/snapshot/Dossiers.Bak"
  # Full but for two pages: room for rc and stderr, none for a dossier file.
  dd if=/dev/zero of="$mnt/reserve" bs=4k count=2 2>/dev/null
  dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
  rm -f "$mnt/reserve"
  grade_and_leave R O S A
  send Enter
  check "the failure is said (5b)" wait_for "Le dossier n'a pas ete range."
  send Enter
  check "back on the name page (5b)" wait_for 'Perfil de : ROSA'
  send Escape
  check "main screen (5b)" wait_for 'F1 Principio'
  send M-x
  check "Alt-X says the last save failed" wait_for "Les derniers changements n'ont pas ete enregistres."
  check "and why" wait_for 'La disque est trop plein.'
  send Enter
  check "Oui stays" wait_until hidden 'Rester ?'
  check "still running" test ! -s "$mnt/rc"
  send M-x
  check "asked again" wait_for 'Rester ? (Non : quitter et les perdre)'
  send Tab Enter
  rc=$(wait_exit "$mnt")
  check "leaving knowingly ends with 3 (got $rc)" test "$rc" = 3
  check "standard error names the loss" grep -qF "n'ont pas ete enregistres. (La disque est trop plein.)" "$mnt/stderr"
  rm -f "$mnt/filler"
  umount "$mnt"
else
  echo "skipped the nearly full disk walk: mounting a tmpfs is not permitted here"
fi

summary
