#!/bin/sh
# Installs the Debian packages the build and the tests need, if any is missing.
# As root it runs apt-get; otherwise it prints the one line to run.
#
#   scripts/install-deps.sh        the build, the tests, the benchmarks
#   scripts/install-deps.sh fuzz   also clang and its libFuzzer and sanitizer
#                                  runtimes, for make fuzz and make fuzz-explore
set -e
packages="cmake ninja-build g++ make pkg-config ccache qt6-base-dev libgl-dev
libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev xvfb xauth xdotool x11-apps fonts-dejavu-core
libfontconfig-dev
poppler-utils unzip locales"
if [ "${1:-}" = fuzz ]; then
  packages="$packages clang libclang-rt-dev"
fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y$missing"
    exit 1
  fi
fi

# The tests run in the users' locale, and in a second decimal-comma locale
# where they set one themselves. A machine that cannot generate them still
# builds and tests, in C.UTF-8 only (scripts/run-tests.sh says so).
needed_locales="ru_RU.UTF-8 de_DE.UTF-8"
absent=""
for l in $needed_locales; do
  locale -a 2>/dev/null | grep -qix "$(echo "$l" | sed 's/UTF-8/utf8/')" || absent="$absent $l"
done
if [ -n "$absent" ]; then
  if [ "$(id -u)" = 0 ] && [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
    echo "Generating locales:$absent"
    for l in $absent; do
      grep -qx "$l UTF-8" /etc/locale.gen || sed -i "s/^# *$l UTF-8\$/$l UTF-8/" /etc/locale.gen
      grep -qx "$l UTF-8" /etc/locale.gen || echo "$l UTF-8" >> /etc/locale.gen
    done
    locale-gen >/dev/null || echo "Could not generate$absent: the tests will run in C.UTF-8 only"
  else
    echo "Locales$absent are not generated; as root: add them to /etc/locale.gen and run locale-gen."
    echo "Until then the tests run in C.UTF-8 only."
  fi
fi
