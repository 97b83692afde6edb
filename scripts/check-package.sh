#!/usr/bin/env bash
# Checks a built package as a distribution would: lintian (fails on errors; warnings are printed),
# desktop-file-validate on its desktop entry and appstreamcli on its unpacked tree (the AppStream
# data against the desktop entry and the icons). Usage: check-package.sh PACKAGE.deb
set -uo pipefail
deb="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
status=0
echo "== lintian"
lintian --fail-on error --allow-root --tag-display-limit 0 "$deb" || status=1
dpkg-deb -x "$deb" "$root" || exit 1
echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/presslane.desktop" || status=1
echo "== appstreamcli validate-tree"
appstreamcli validate-tree --no-net "$root" || status=1
exit $status
