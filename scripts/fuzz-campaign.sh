#!/bin/sh
# One fuzzing campaign: a libFuzzer target run for a number of seconds on one
# core, from a copy of its corpus (the corpus in the repository stays as it
# is). New inputs and any crash land in the work folder.
#
#   scripts/fuzz-campaign.sh [--explore] fuzz_loader_memory 600 [work folder]
#
# By default the target of build-fuzz/ (make fuzz) runs under ASan and UBSan,
# stopping at the first fault. With --explore the target of
# build-fuzz-explore/ (make fuzz-explore) runs instead, with coverage but no
# sanitizer, several times faster over the file targets; every input it kept
# is then run once through the sanitized target, which stops at a fault as
# the campaign itself would.
#
# An input that runs longer than FUZZ_TIMEOUT seconds (default 5) is a hang,
# a finding like a crash. Inputs may grow to FUZZ_MAX_LEN bytes (default
# 262144: a data file of a few thousand lines, as accounting systems send).
set -eu
explore=false
if [ "${1:-}" = "--explore" ]; then
  explore=true
  shift
fi
target=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=${3:-${TMPDIR:-/tmp}/vendrok-fuzz-$target}
sanitized=$root/build-fuzz/fuzz/$target
binary=$sanitized
$explore && binary=$root/build-fuzz-explore/fuzz/$target
need() { [ -x "$1" ] || { echo "no $1: run make $2 first" >&2; exit 2; }; }
need "$sanitized" fuzz
! $explore || need "$binary" fuzz-explore
mkdir -p "$work/corpus" "$work/artifacts"
cp -n "$root/fuzz/corpus/$target/"* "$work/corpus/" 2>/dev/null || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
timeout=${FUZZ_TIMEOUT:-5}
max_len=${FUZZ_MAX_LEN:-262144}
"$binary" -max_total_time="$seconds" -timeout="$timeout" -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus"
if $explore; then
  echo "== every kept input through the sanitized target"
  "$sanitized" -runs=0 -timeout="$timeout" -max_len="$max_len" -artifact_prefix="$work/artifacts/" \
    "$work/corpus"
fi
