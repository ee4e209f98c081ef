#!/bin/sh
# Installs the Debian packages the build, the tests and the benchmarks need
# (lintian, appstreamcli and desktop-file-validate check the .deb in a test;
# the PostgreSQL server is started, on a socket only, by the tests of a company database).
# Idempotent: does nothing when every package is already there.
# "install-deps.sh fuzz" installs the fuzzing compiler as well (make fuzz).
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
  libqt6serialport6 libqt6sql6 libqt6sql6-sqlite libsqlite3-dev libqt6printsupport6
  postgresql libqt6sql6-psql libpq-dev
  qt6-qpa-plugins libqt6svg6 libgl-dev
  qt6-charts-dev libqt6charts6 libqt6opengl6-dev
  libgtest-dev googletest libbenchmark-dev
  fonts-dejavu-core
  poppler-utils
  lintian appstream desktop-file-utils
"
# Only the fuzz harnesses need clang and its sanitizer runtimes.
FUZZ_PACKAGES="clang libclang-rt-14-dev"
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES="$PACKAGES $FUZZ_PACKAGES"
fi

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages need root: sudo apt-get install$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
