#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all at the same time.
#
#   bash fuzz/run.sh          every target for 60 seconds (what CI runs)
#   bash fuzz/run.sh 3600     every target for an hour
#
# Each target starts from its seeds in fuzz/seeds/TARGET/ (taken from the
# test fixtures; a target without any fails the script), the kept findings
# of fuzz/regressions/TARGET/ and what earlier runs added under
# BUILD/corpus/TARGET/. A finding stops its target: its input is saved as
# BUILD/findings/TARGET-*, and the script fails. Once the fault is mended,
# copy the input into fuzz/regressions/TARGET/: the test suite feeds every
# file there through the same entry point.
#
# Every output of the program goes to a temporary directory that is removed
# at the end, also after a finding.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-60}"
build="${QUORVANE_FUZZ_BUILD:-build-fuzz}"
compiler="${QUORVANE_FUZZ_CXX:-clang++-14}"

# Warnings are errors here as in every CI build, so a clang-only one fails.
cmake -S . -B "$build" -DQUORVANE_FUZZ=ON -DQUORVANE_WERROR=ON -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$build" -j4

# Every target built is run, and each must have seeds of its own under
# fuzz/seeds/TARGET/ (the test suite feeds them too); the samples in
# examples/ join them where they fit.
targets=()
for binary in "$build"/fuzz/fuzz_*; do
  if [ -x "$binary" ]; then targets+=("${binary##*/fuzz_}"); fi
done
declare -A samples=(
  [log_run]="examples/t-mail.log"
  [config]="examples/quorvane.cfg"
  [bbs_log]="examples/max.log"
)
unseeded=0
for t in "${targets[@]}"; do
  if ! compgen -G "fuzz/seeds/$t/*" >/dev/null; then
    echo "fuzz $t: no seeds in fuzz/seeds/$t/"
    unseeded=1
  fi
done
if ((unseeded)); then exit 1; fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings="$build/findings"
mkdir -p "$findings"

pids=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$work/$t"
  # shellcheck disable=SC2086 # a list of files
  cp -n "fuzz/seeds/$t"/* ${samples[$t]:-} "$corpus/" 2>/dev/null || true
  if [ -d "fuzz/regressions/$t" ]; then cp -n "fuzz/regressions/$t"/* "$corpus/" 2>/dev/null || true; fi
  TMPDIR="$work/$t" "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="fuzz/dict/$t.dict" -artifact_prefix="$findings/$t-" -print_final_stats=1 "$corpus" \
    >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz $t: clean, $(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-$t.log" | grep -o '[0-9]*$') inputs"
  else
    failed=1
    echo "fuzz $t: FINDING (log $build/fuzz-$t.log)"
    grep -E 'ERROR|runtime error|quorvane fuzz finding|Test unit written' "$build/fuzz-$t.log" | head -5 || true
  fi
done
exit "$failed"
