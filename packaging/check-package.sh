#!/bin/sh
# Builds the .deb from a built tree and holds what ships to lintian,
# appstreamcli and desktop-file-validate: any error or warning fails.
# Usage: check-package.sh BUILD_DIR
# Exits 77 (skipped) when one of the tools is not installed.
set -u

build=$1
for tool in cpack dpkg-deb lintian appstreamcli desktop-file-validate; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

out="$build/package-check"
rm -rf "$out"
mkdir -p "$out"
# A folder of its own, so that the .deb of `make package` is left alone.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$(ls "$out"/portable-analyser_*.deb)
dpkg-deb -x "$deb" "$out/root"

failed=0
echo "== lintian $(basename "$deb")"
# Root is how CI runs; lintian's warning about it is no finding of the package.
lintian --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || failed=1
grep -v "running with root privileges is not recommended" "$out/lintian.log"

for file in "$out"/root/usr/share/metainfo/*.xml; do
  echo "== appstreamcli validate $(basename "$file")"
  appstreamcli validate --no-net --no-color "$file" || failed=1
done

for file in "$out"/root/usr/share/applications/*.desktop; do
  echo "== desktop-file-validate $(basename "$file")"
  # Its hints (such as two main categories) count: any output fails.
  report=$(desktop-file-validate "$file" 2>&1) || failed=1
  if [ -n "$report" ]; then
    echo "$report"
    failed=1
  fi
done

[ "$failed" -eq 0 ] && echo "the package is clean"
exit "$failed"
