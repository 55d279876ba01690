#!/bin/sh
# Runs every test of a build made with AddressSanitizer and
# UndefinedBehaviorSanitizer (make test-sanitized) in the users' locale.
# Arguments: the build folder, then the job count.
#
# The first fault ends the process that made it, leaks included (checked when
# a process ends by itself), with an exit code of its own, so a report in the
# program or the simulated scale that a test started fails that test too: the
# tests expect their children's code 0. LeakSanitizer passes over what the
# desktop's libraries keep (fuzz/lsan.supp), never over the program's own.
set -e
build="$1"
jobs="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"

# Free of any code the programs or the tests use themselves.
sanitizer_exit_code=86
export ASAN_OPTIONS="halt_on_error=1:exitcode=$sanitizer_exit_code:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=$sanitizer_exit_code:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"

exec "$root/scripts/run-tests.sh" "$build" "$jobs" users-locale-only
