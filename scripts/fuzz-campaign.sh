#!/bin/sh
# One fuzzing campaign: a libFuzzer target of build-fuzz/ run for a number of
# seconds on one core, from a copy of its corpus (the corpus in the
# repository stays as it is), under ASan and UBSan stopping at the first
# fault. New inputs and any crash land in the work folder.
#
#   scripts/fuzz-campaign.sh fuzz_loader_memory 600 [work folder]
set -eu
target=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=${3:-${TMPDIR:-/tmp}/vendrok-fuzz-$target}
binary=$root/build-fuzz/fuzz/$target
[ -x "$binary" ] || { echo "no $binary: run make fuzz first" >&2; exit 2; }
mkdir -p "$work/corpus" "$work/artifacts"
cp -n "$root/fuzz/corpus/$target/"* "$work/corpus/" 2>/dev/null || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
exec "$binary" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus"
