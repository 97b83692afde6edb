#!/usr/bin/env bash
# Builds the Debian package presslane_VERSION_amd64.deb into this folder (the repository's top):
# installs what the build needs, builds the programs in build-package with Debian's own
# compiler and linker hardening flags, and packs them with CPack. Install it with
# `apt install ./presslane_VERSION_amd64.deb`. Run as root on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRESSLANE_TESTS=OFF
cmake --build build-package
(cd build-package && cpack --config CPackConfig.cmake -B package)
cp build-package/package/presslane_*_amd64.deb .
bash scripts/check-package.sh presslane_*_amd64.deb
ls presslane_*_amd64.deb
