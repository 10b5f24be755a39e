#!/bin/bash
# Which source folder includes which, counted from the #include lines of src/ and tools/, against
# the layers declared in cmake/layers.txt. A folder may include its own headers and those of the
# layers its own stands on; any other include is printed as "wrong way" (to a layer above) or
# "not below" (to one beside it). A folder that no layer declares is an error, not a guess.
#   folder_layers.sh [--check] [ROOT]
# --check prints only the wrong includes and fails when there is one.
set -euo pipefail

check=0
if [[ ${1:-} == --check ]]; then check=1; shift; fi
root=${1:-$(dirname "$0")/../..}
cd "$root"
layers_file=cmake/layers.txt

fail() { echo "folder_layers: $*" >&2; exit 2; }
[[ -f $layers_file ]] || fail "no $layers_file under $root"

declare -A layer_of=()   # folder -> layer
declare -A rank=()       # layer -> line order, lowest 0
declare -A below=()      # layer -> " every layer it stands on, directly or not "
previous=""
line_number=0
while IFS= read -r line || [[ -n $line ]]; do
  line_number=$((line_number + 1))
  line=${line%%#*}
  read -r -a words <<< "$line"
  (( ${#words[@]} )) || continue
  name=${words[0]}
  [[ -z ${rank[$name]:-} ]] || fail "$layers_file:$line_number: layer $name declared twice"
  folders=() on=() after_on=0
  for word in "${words[@]:1}"; do
    if [[ $word == on ]]; then after_on=1
    elif (( after_on )); then on+=("$word")
    else folders+=("$word")
    fi
  done
  (( ${#folders[@]} )) || fail "$layers_file:$line_number: layer $name has no folder"
  if (( ! after_on )) && [[ -n $previous ]]; then on=("$previous"); fi
  reach=" "
  for lower in "${on[@]}"; do
    [[ -n ${rank[$lower]:-} ]] || fail "$layers_file:$line_number: $name stands on $lower, which is not a layer above this line"
    reach+="$lower ${below[$lower]# }"
  done
  for folder in "${folders[@]}"; do
    [[ -z ${layer_of[$folder]:-} ]] || fail "$layers_file:$line_number: folder $folder is in two layers"
    layer_of[$folder]=$name
  done
  rank[$name]=${#rank[@]}
  below[$name]=$reach
  previous=$name
done < "$layers_file"

# Every folder with code must be declared, so that a new one gets its place before it gets includes.
mapfile -t files < <(find src tools \( -name '*.h' -o -name '*.cpp' \) -type f 2>/dev/null | sort)
for file in "${files[@]}"; do
  folder=$(dirname "$file")
  [[ -n ${layer_of[$folder]:-} ]] || fail "unknown folder: $folder (declare its layer in $layers_file)"
done

# An include is found as the compiler finds it: beside the file, then (for the tool) under tools/,
# then under src/.
resolve() {
  local file=$1 include=$2 candidate
  local places=("$(dirname "$file")")
  [[ $file == tools/* ]] && places+=(tools)
  places+=(src)
  for place in "${places[@]}"; do
    candidate=$place/$include
    if [[ -f $candidate ]]; then
      [[ $candidate == *..* ]] && candidate=$(realpath -m --relative-to=. "$candidate")
      dirname "$candidate"
      return
    fi
  done
  echo "src/$(dirname "$include")"
}

declare -A edges=()
for file in "${files[@]}"; do
  from=$(dirname "$file")
  while IFS= read -r include; do
    to=$(resolve "$file" "$include")
    to=${to%/.}
    [[ $to == "$from" ]] && continue
    [[ -n ${layer_of[$to]:-} ]] || fail "$file includes $include, in unknown folder $to"
    edges["$from -> $to"]=$(( ${edges["$from -> $to"]:-0} + 1 ))
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done

wrong=0
while IFS=$'\t' read -r from to; do
  [[ -n $from ]] || continue
  count=${edges["$from -> $to"]}
  upper=${layer_of[$from]} lower=${layer_of[$to]}
  verdict=""
  if [[ $upper != "$lower" && ${below[$upper]} != *" $lower "* ]]; then
    if (( rank[$lower] > rank[$upper] )); then verdict="  wrong way"; else verdict="  not below"; fi
    wrong=$((wrong + 1))
  fi
  if (( check == 0 )) || [[ -n $verdict ]]; then
    printf '%-28s -> %-28s %3d%s\n' "$from" "$to" "$count" "$verdict"
  fi
done < <(printf '%s\n' "${!edges[@]}" | sed 's/ -> /\t/' | sort)
if (( check == 0 )); then
  echo "${#edges[@]} folder dependencies, $wrong the wrong way"
fi
(( check == 0 || wrong == 0 ))
