#!/bin/bash
# Which source folder includes which, counted from the #include lines, against the layers the code
# is meant to have (lowest first). A folder may include its own headers and those of any folder
# below it; an include of a folder above is printed as "wrong way".
#   folder_layers.sh [--check] [SOURCE_ROOT]
# --check prints only the wrong-way includes and fails when there is one.
set -euo pipefail

check=0
if [[ ${1:-} == --check ]]; then check=1; shift; fi
root=${1:-$(dirname "$0")/../..}
cd "$root/src"

layers=(
  platform/system    # file systems, clock, memory, messages
  platform/terminal  # terminal drivers, key codes, screen buffer, cp850
  platform/views     # the view framework
  questionnaire      # model: questionnaire, index, profile
  records            # model: record files, dossiers, materia medica
  analysis           # model: factor files, projection, ranking
  reports            # texts: case summary, printing
  dialogs            # what every screen is built from: commands, standard window, message box
  reports/screens
  records/screens
  questionnaire/screens  # the consultation walk, which opens the result and record windows
  shell              # the application: frame, start-up, and the one place that wires the screens
  .                  # main.cpp
)

rank_of() {
  local i
  for i in "${!layers[@]}"; do [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }; done
  echo "unknown folder: $1" >&2
  exit 2
}

declare -A edges=()
while IFS= read -r file; do
  from=$(dirname "$file")
  from=${from#./}
  while IFS= read -r target; do
    to=$(dirname "$target")
    [[ $to == "$from" ]] && continue
    edges["$from -> $to"]=$(( ${edges["$from -> $to"]:-0} + 1 ))
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

wrong=0
while IFS=$'\t' read -r from to; do
  count=${edges["$from -> $to"]}
  verdict=""
  if (( $(rank_of "$from") < $(rank_of "$to") )); then verdict="  wrong way"; wrong=$((wrong + 1)); fi
  if (( check == 0 )) || [[ -n $verdict ]]; then
    printf '%-24s -> %-24s %3d%s\n' "$from" "$to" "$count" "$verdict"
  fi
done < <(printf '%s\n' "${!edges[@]}" | sed 's/ -> /\t/' | sort)
if (( check == 0 )); then
  echo "${#edges[@]} folder dependencies, $wrong the wrong way"
fi
(( check == 0 || wrong == 0 ))
