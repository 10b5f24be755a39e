#!/usr/bin/env bash
# Writes the functions of PROGRAM that one run of it executes, one linker symbol a line: the
# order file that lets the linker put them side by side, so that a short run faults in a few
# pages of code instead of pieces of the whole binary. Needs valgrind (callgrind).
#   start_order.sh OUT [--terminal RUN_IN_TERMINAL] PROGRAM [ARG ...]
# With --terminal a full-screen program runs on a pseudo-terminal whose input holds Alt-X
# (tests/bench/run_in_terminal).
set -euo pipefail
out=$1; shift
runner=()
if [[ $1 == --terminal ]]; then runner=("$2"); shift 2; fi
binary=$1
profile=$(mktemp)
trap 'rm -f "$profile" "$profile.names" "$profile.defined"' EXIT
"${runner[@]}" valgrind --tool=callgrind --demangle=no --callgrind-out-file="$profile" "$@" >/dev/null 2>&1
# Every function entered or called ("'2" marks a recursion's level), kept where the binary defines it.
grep -oE "^c?fn=\([0-9]+\) .*" "$profile" | sed -E "s/^c?fn=\([0-9]+\) //; s/'[0-9]+$//" | sort -u >"$profile.names"
nm --defined-only "$binary" | awk '$2 ~ /^[tTwW]$/ { print $3 }' | sort -u >"$profile.defined"
comm -12 "$profile.names" "$profile.defined" >"$out"
