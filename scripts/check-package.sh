#!/usr/bin/env bash
# Checks a built package as a distribution would: lintian (fails on errors; warnings are printed),
# desktop-file-validate on its desktop entry and appstreamcli on its unpacked tree (the AppStream
# data against the desktop entry and the icons); then what those tools do not see: a package named
# twice in Depends, and a screenshot the AppStream data names on the product's site that the
# published tree (server/site) does not hold, which appstreamcli finds only once the network is
# there. Usage: check-package.sh PACKAGE.deb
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
echo "== Depends"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
twice=$(echo "$depends" | tr ',|' '\n' | awk '{print $1}' | sed '/^$/d' | sort | uniq -d)
if [ -n "$twice" ]; then
    echo "named twice: $twice"
    status=1
fi
echo "== screenshots on the product's site"
site="$(dirname "$0")/../server/site"
while read -r image; do
    case "$image" in
    http://www.presslane.co.kr/* | https://www.presslane.co.kr/*)
        path=${image#*://www.presslane.co.kr/}
        if [ -f "$site/$path" ]; then
            echo "$image: server/site/$path"
        else
            echo "$image: no server/site/$path"
            status=1
        fi
        ;;
    esac
done < <(grep -o '<image>[^<]*</image>' "$root"/usr/share/metainfo/*.metainfo.xml |
    sed 's|</\?image>||g')
exit $status
