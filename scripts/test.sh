#!/usr/bin/env bash
# Checks the shell scripts (shellcheck) and what the documents name (scripts/check-docs.sh), then
# builds PressLane and runs every test: unit tests (also under AddressSanitizer and UBSan, with a
# short end-to-end run of the sanitized program), the
# Qt adapter tests and the end-to-end tests of the installed program, on a virtual display, the
# Windows build of the toolkit-free code under Wine, and a bounded run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# What needs no build: the shell scripts and the documents' paths and links.
bash scripts/check-shell.sh
bash scripts/check-docs.sh
jobs=$(nproc)

# A compiler warning in our code fails these builds.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRESSLANE_TESTS=ON -DPRESSLANE_WERROR=ON
# Formatting and static analysis come first: they need the configured tree's compile commands,
# not a build.
bash scripts/check-code.sh build
cmake --build build -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPRESSLANE_SANITIZE=ON -DPRESSLANE_TESTS=ON \
    -DPRESSLANE_WERROR=ON
# Beside the unit tests, the program and what its sanitized end-to-end run needs, and the feed
# parser's run over a peer's test corpus.
cmake --build build-asan -j "$jobs" --target unit_tests lane_desk lane_desk_loopback update Grabkit \
    e2e_media_server qt_feed_corpus_test

source scripts/desktop.sh
start_virtual_desktop 95

(cd build-asan && ctest --output-on-failure -R '^unit\.' -j "$jobs")
(cd build-asan && ctest --output-on-failure -R '^qt\.feeds\.corpus$')
(cd build-asan && ctest --output-on-failure -R '^e2e\.sanitized$')
# The same unit tests and the Windows adapters as Windows programs, under Wine on this display.
bash scripts/test-windows.sh build-win
bash scripts/fuzz.sh 30
(cd build && ctest --output-on-failure)
