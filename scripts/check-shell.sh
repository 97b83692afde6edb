#!/usr/bin/env bash
# Runs shellcheck over the shell scripts of scripts/, bench/ and tests/e2e/, at its default severity;
# .shellcheckrc at the top of the tree lets it follow the libraries the scripts source. Prints
# every finding and fails when there is one.
# Usage: check-shell.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
shopt -s nullglob
scripts=(scripts/*.sh bench/*.sh tests/e2e/*.sh)
shellcheck --format=gcc "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts, no finding"
