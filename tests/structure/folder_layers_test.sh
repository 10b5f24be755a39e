#!/bin/bash
# folder_layers.sh --check on tiny trees, one fault each: it must fail, and say why.
#   folder_layers_test.sh FOLDER_LAYERS_SH
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Three layers: high stands on low (the line above), side stands on low only.
base_layers='low   src/low            # the bottom
high  src/high
side  src/side  on low'

# name | extra files as path=include (path= for an empty one) | layer lines to append, split by ';' |
# exit status | text the output must hold (runs of spaces as one)
cases=(
  "sound tree|||0|0 the wrong way"
  "unknown folder|src/stray/stray.h=||2|unknown folder: src/stray"
  "unknown folder of the tool|tools/stray/stray.h=low/low.h||2|unknown folder: tools"
  "include of a layer above|src/low/up.h=high/high.h||1|src/low -> src/high 1 wrong way"
  "include of a layer beside|src/side/across.h=high/high.h||1|not below"
  "include of a missing folder|src/high/lost.h=gone/gone.h||2|unknown folder src/gone"
  "layer on a layer not declared below||top src/top on nowhere|2|stands on nowhere"
  "tool folder found before src|src/low/x.h= tools/low/x.h= tools/t/t.h=low/x.h|lowtool tools/low on low;tool tools/t|0|tools/t -> tools/low 1"
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name files extra_layers status text <<< "$entry"
  tree=$work/tree
  rm -rf "$tree"
  mkdir -p "$tree/cmake" "$tree/src/low" "$tree/src/high" "$tree/src/side"
  printf '%s\n' "$base_layers" > "$tree/cmake/layers.txt"
  if [[ -n $extra_layers ]]; then tr ';' '\n' <<< "$extra_layers" >> "$tree/cmake/layers.txt"; fi
  : > "$tree/src/low/low.h"
  echo '#include "low/low.h"' > "$tree/src/high/high.h"
  echo '#include "low/low.h"' > "$tree/src/side/side.h"
  for file in $files; do
    path=${file%%=*} include=${file#*=}
    mkdir -p "$tree/$(dirname "$path")"
    if [[ -n $include ]]; then echo "#include \"$include\"" > "$tree/$path"; else : > "$tree/$path"; fi
  done
  if [[ $status == 0 ]]; then output=$(bash "$script" "$tree" 2>&1); else output=$(bash "$script" --check "$tree" 2>&1); fi
  actual=$?
  output=$(tr -s ' ' <<< "$output")
  if [[ $actual != "$status" || $output != *"$text"* ]]; then
    echo "FAIL $name: exit status $actual (expected $status), output:"
    echo "$output" | sed 's/^/  /'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
(( failures == 0 ))
