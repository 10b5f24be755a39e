#!/bin/bash
# cmake/abbreviation_table.cmake on tiny tables, one fault each: it must stop, and say where.
#   abbreviation_table_test.sh ABBREVIATION_TABLE_CMAKE
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pictures='= NUX VOMICA
chilly:9
= SULPHUR
warm_blooded:8'

# name | the table's lines, split by ';', after a comment line | exit status 0 or not | text the
# output must hold (its line numbers count the comment)
cases=(
  "sound table|NUX VOMICA	Nux-v.;SULPHUR	Sulph.|0|"
  "a remedy without one|NUX VOMICA	Nux-v.|1|remedies.txt:3: SULPHUR has no short name"
  "a name twice|NUX VOMICA	Nux-v.;SULPHUR	Sulph.;NUX VOMICA	Nux.|1|abbreviations.tsv:4: NUX VOMICA is given twice"
  "a short name twice|NUX VOMICA	Nux-v.;SULPHUR	Nux-v.|1|abbreviations.tsv:3: \"Nux-v.\" already names another remedy"
  "no such remedy|NUX VOMICA	Nux-v.;SULPHUR	Sulph.;SEPIA	Sep.|1|SEPIA is no remedy of the pictures"
  "too long|NUX VOMICA	Nux-vomica.;SULPHUR	Sulph.|1|abbreviations.tsv:2: \"Nux-vomica.\" is longer than 9 characters"
  "no tab|NUX VOMICA Nux-v.;SULPHUR	Sulph.|1|abbreviations.tsv:2: not NAME<TAB>abbreviation"
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name table status text <<< "$entry"
  dir=$work/case
  rm -rf "$dir"
  mkdir -p "$dir/pictures"
  printf '%s\n' "$pictures" >"$dir/pictures/remedies.txt"
  printf '# comment\n' >"$dir/abbreviations.tsv"
  tr ';' '\n' <<<"$table" >>"$dir/abbreviations.tsv"
  output=$(cmake -DTABLE="$dir/abbreviations.tsv" -DPICTURES_DIR="$dir/pictures" -DOUTPUT="$dir/out.inc" \
    -P "$script" 2>&1)
  got=$?
  if { [ "$status" = 0 ] && [ "$got" != 0 ]; } || { [ "$status" != 0 ] && [ "$got" = 0 ]; }; then
    echo "FAIL: $name: exit status $got"; echo "$output"; failures=$((failures + 1)); continue
  fi
  if [ -n "$text" ] && ! tr -s ' \n' ' ' <<<"$output" | grep -qF -- "$text"; then
    echo "FAIL: $name: no \"$text\" in"; echo "$output"; failures=$((failures + 1)); continue
  fi
  if [ "$status" = 0 ] && ! grep -qF '{"SULPHUR", "Sulph."},' "$dir/out.inc"; then
    echo "FAIL: $name: the table was not written"; failures=$((failures + 1))
  fi
done
echo "$((${#cases[@]} - failures)) of ${#cases[@]} cases as expected"
[ "$failures" = 0 ]
