#!/usr/bin/env bash
# Every benchmark, one after another, on a build made with the tests: start-up time and memory,
# idle processor use, the download control against curl, the scrap search and save, the scrapbook as a book and the backup, the feeds and
# the headline board's opening, the product server under load, long lists against cat and the long
# run of the program (pages, plays, windows) with its memory and handle curves, then its page loads
# against the bare web view. Each prints its figures, the ratio or difference to its peer and the
# goal. Run it on a quiet machine; it asserts nothing.
# Usage: bash bench/run.sh [BUILD_FOLDER]   (BENCH_PROGRAM_BUILD=OTHER_BUILD measures that build's
# program against the same peers)
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../build}"
cmake --build "$build" --target lane_desk lane_desk_loopback update Grabkit e2e_page_server \
    e2e_articles_server e2e_media_server bare_shell title_watch file_down_bench scrap_search_bench \
    scrap_save_bench scrap_book_bench feed_board_bench >/dev/null || exit 1
echo "== start-up and memory"
bash "$here/start_up.sh" "$build" 5
echo "== idle processor use"
bash "$here/idle_cpu.sh" "$build" 2 20 20
echo "== download"
# Beside libGrabkit.so, which the update window loads as the program does.
"$build/src/filedown/file_down_bench"
echo "== the scrap search"
"$build/bench/scrap_search_bench"
echo "== the scrapbook as a book, and the records' backup"
"$build/bench/scrap_book_bench"
echo "== the scrap dialog's message, with and without keeping the page"
QTWEBENGINE_DISABLE_SANDBOX=1 \
    QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking" \
    "$build/bench/scrap_save_bench"
echo "== the feeds: 200 refreshed over loopback, the board over 20,000 headlines"
bash "$here/feeds.sh" "$build"
echo "== the headline board shown and painted with 20,000 stored headlines"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bench/feed_board_bench"
echo "== the product server under load"
bash "$here/server_load.sh" "$build"
echo "== long lists"
bash "$here/long_lists.sh" "$build"
echo "== a day in the tray (SOAK_SCALE=${SOAK_SCALE:-1}; its CSV and plot under $build/soak)"
bash "$here/soak.sh" "$build"
