#!/usr/bin/env bash
# The feed engine at scale: a refresh of 200 followed feeds of 50 items over loopback against the
# bare transfers of the same feeds, and the headline board's query over 20,000 stored headlines
# against reading a record file of as many lines (feeds_bench prints both, with ratios and goals).
# Needs no display. Asserts nothing.
# Usage: bash bench/feeds.sh [BUILD_FOLDER]
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
cmake --build "$build" --target feeds_bench >/dev/null || exit 1
echo "processors: $(nproc)"
"$build/bench/feeds_bench"
