#!/usr/bin/env bash
# The data folder named on the command line or in VERMOL_DIR, in a real terminal (tmux, 80 x 25):
# the program started elsewhere works in that folder and keeps its dossiers there.
#   folder_walks.sh <vermol> <sample data dir> <fixtures dir>
source "$(dirname "$0")/tmux_harness.bash"

dir=$(data_directory)
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"

# An unknown option: the usage on standard error, exit code 2, before the terminal is touched.
"$program" --bogus </dev/null >"$work/out" 2>"$work/err"; rc=$?
check "an unknown option ends with exit code 2 (got $rc)" test "$rc" = 2
check "it is named" grep -qF 'vermol: "--bogus" is not an option of vermol' "$work/err"
check "the usage follows" grep -q '^usage: vermol' "$work/err"
check "nothing on standard output" test ! -s "$work/out"
"$program" --dir "$work/none" </dev/null >/dev/null 2>"$work/err"; rc=$?
check "--dir naming no folder ends with exit code 2 (got $rc)" test "$rc" = 2
check "it names the folder" grep -qF -- "--dir: no folder named \"$work/none\"" "$work/err"

walk() {  # walk <name> <environment> <arguments...>: the main screen of the data folder, then Alt-X
  local name=$1 environment=$2; shift 2
  rm -f "$dir/Dossiers."* "$elsewhere/"*
  rm -f "$elsewhere/rc" "$elsewhere/stderr"
  new_server
  tmux -L "$socket" new-session -d -x 80 -y 25 -c "$elsewhere" \
    "sh -c '$environment \"$program\" $* 2>stderr; echo \$? > rc'"
  check "$name: main screen" wait_for 'Alt-X Abandonar │  F1 Principio │'
  check "$name: the data folder's about text" wait_for 'EL OBJETIVO Y UTILIDAD DE LA HERRAMIENTA.'
  send M-x
  rc=$(wait_exit "$elsewhere")
  check "$name: Alt-X ends with exit code 0 (got $rc)" test "$rc" = 0
  check "$name: the dossiers are kept in the data folder" test -f "$dir/Dossiers.Vrm"
  check "$name: nothing is written where it was started" test ! -e "$elsewhere/Dossiers.Vrm"
}
walk "a folder as parameter" "" "$dir"
walk "--dir" "" --dir "$dir"
walk "-C and mono" "" -C "$dir" mono
walk "VERMOL_DIR" "VERMOL_DIR=$dir" ""

summary
