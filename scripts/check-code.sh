#!/usr/bin/env bash
# The code habits the test command holds: every C++ file of ours is formatted as .clang-format
# says, and the toolkit-free code (src/ outside the qt/ folders, the main window's command table and menu bar,
# the product server) has no clang-tidy finding (.clang-tidy says which checks). Prints every
# breach and fails when there is one; says how long each check took.
# Usage: check-code.sh [BUILD_DIR]   (a configured build tree with compile_commands.json; default build)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=${1:-build}
root=$(pwd)
failed=0

started=$SECONDS
# Tracked files and new ones not yet added (what .gitignore leaves out, such as build trees, is
# not ours); the vendored code keeps its own style.
if ! git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' ':!third_party' |
    xargs -0 -r clang-format --dry-run -Werror; then
    echo "check-code: files above are not formatted: run clang-format -i on them" >&2
    failed=1
fi
echo "check-code: clang-format took $((SECONDS - started)) s"

started=$SECONDS
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-code: $build/compile_commands.json is missing: configure $build with cmake first" >&2
    exit 1
fi
# The translation units to analyse, as a regular expression on their absolute paths; the headers
# they include from src/ and app/ are analysed with them (HeaderFilterRegex).
# The sed expression is a literal: its $ is the regular expression's, not the shell's.
# shellcheck disable=SC2016
root_re=$(printf '%s' "$root" | sed 's/[][\.*^$(){}?+|]/\\&/g')
units="^$root_re/(src/(?!.*/qt/).*\\.cpp|app/lane_server/[^/]+\\.cpp|app/lane_desk/main_(commands|menu)\\.cpp)\$"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The compiler's own warnings are the build's to report: -Werror in the compile commands would
# turn clang's into errors here.
if ! run-clang-tidy -clang-tidy-binary clang-tidy -p "$build" -quiet -j "$(nproc)" \
    -extra-arg=-Wno-error "$units" >"$log" 2>&1; then
    # The findings, without run-clang-tidy's colours, each command line and the counts of
    # warnings in other code.
    sed -E 's/\x1b\[[0-9;]*m//g' "$log" |
        grep -vE '^(clang-tidy |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter)' >&2
    echo "check-code: clang-tidy found the problems above" >&2
    failed=1
fi
echo "check-code: clang-tidy took $((SECONDS - started)) s"
exit "$failed"
