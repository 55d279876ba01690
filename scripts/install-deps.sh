#!/bin/sh
# Installs the Debian packages the build and the tests need, if any is missing.
# As root it runs apt-get; otherwise it prints the one line to run.
set -e
packages="cmake ninja-build g++ make pkg-config ccache qt6-base-dev libgl-dev
libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev xvfb xauth xdotool x11-apps fonts-dejavu-core
libfontconfig-dev
poppler-utils unzip"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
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
