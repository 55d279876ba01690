#!/bin/sh
# Runs the whole suite in the users' locale (ru_RU.UTF-8), then the program's
# own layers once more in C.UTF-8: what the program writes, reads and converts
# must not follow the locale. Arguments: the build folder, then the job count;
# a third, users-locale-only, leaves out the second pass (the sanitized run).
set -e
build="$1"
jobs="$2"
passes="${3:-both}"
users_locale=ru_RU.UTF-8

has_locale() {
    locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/' | grep -qx "$(echo "$1" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')"
}

cd "$build"
status=0
if has_locale "$users_locale"; then
    echo "== every test in $users_locale"
    LC_ALL=$users_locale ctest --output-on-failure -j "$jobs" || status=1
    if [ "$passes" != users-locale-only ]; then
        echo "== the app, e2e and acceptance tests again in C.UTF-8"
        LC_ALL=C.UTF-8 ctest --output-on-failure -j "$jobs" -L '^(app|e2e|acceptance)$' || status=1
    fi
else
    echo "== $users_locale is not generated on this machine (see scripts/install-deps.sh):"
    echo "   the tests run in C.UTF-8 only, so faults that show only in the users' locale go unseen"
    LC_ALL=C.UTF-8 ctest --output-on-failure -j "$jobs" || status=1
fi
exit $status
