#!/bin/sh
# The refinement's upper bound: a factor matrix fitted on the evaluation's very patients (seeds 1
# to 5 of every model, both priors, the own pictures and the classical cases in their six ways),
# each group reweighted towards the ones that trail the best peer, then measured on those same
# patients. What it cannot level, no factor matrix can for this analysis. Never ship its matrix.
# The monotone weight 30 keeps both wrong-way shares within 0.5 % there (22 lets denials reach 0.55 %).
# Usage: tools/knowledge/upper_bound.sh BUILD_DIR OUT_DIR [passage build options...]
set -eu
build=$1 out=$2
shift 2
here=$(dirname "$0")/../..
mkdir -p "$out"
for f in INDEX-es.Txt MMH.Vrm QUEST-es.Txt; do cp "$build/data/$f" "$out/"; done
"$build"/vermol-tool passage build --mmh "$out"/MMH.Vrm --quest-dir "$out" -o "$out"/Passage7.Dta \
  --fit-evaluation 5 --fit-cases "$here"/tests/fixtures/knowledge/classical_cases.txt \
  --fit-symptoms "$here"/data/symptoms.tsv --train-steps 600 --trail-rate 0.03 --trail-bound 30 \
  --keep-least-trail --monotone-weight 30 --threads 3 "$@"
"$build"/vermol-tool evaluate --dir "$out" --seeds 5 --cases "$here"/tests/fixtures/knowledge/classical_cases.txt \
  --symptoms "$here"/data/symptoms.tsv --threads 3
