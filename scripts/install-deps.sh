#!/usr/bin/env bash
# Installs the Debian 12 packages that build, run and test PressLane. Run as root.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
    # build
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin libgl-dev
    libmpv-dev
    libx11-dev
    # release signatures of the update chain: verified with libsodium, made with minisign
    libsodium-dev minisign
    # the full-text index of kept scraps (SQLite with FTS5)
    libsqlite3-dev
    # zip archives: the scrapbook's book (EPUB) and the backup file
    libzip-dev
    # tests
    libgtest-dev libgmock-dev libcpp-httplib-dev
    # the validator of the scrapbook's book (EPUB 3), which the book's test runs
    epubcheck
    # the fuzz targets: clang with its libFuzzer runtime
    clang libclang-rt-14-dev
    # the code checks of the test command (scripts/check-code.sh): formatting and static analysis
    clang-format clang-tidy
    # the certificate of the loopback https server
    libssl-dev
    # the check of the shell scripts the test command runs before it builds
    shellcheck
    # the peer of the download benchmark, and the update test's server probe
    curl
    # a real desktop for the windows: display, window manager with a tray, input, screenshots
    xvfb icewm xdotool wmctrl x11-utils imagemagick
    # reading what a window shows through the clipboard, as a user copying it would
    xclip
    # the accessibility bus a screen reader reads (the bus launcher and registry), and the
    # reader's Python library the accessibility test walks the windows' trees with
    at-spi2-core dbus python3-pyatspi
    # the desktop's screen reader, whose speech the screen reader's end-to-end test reads from its
    # log (it runs with no speech server and no sound)
    orca
    # the plot of the soak benchmark's memory and handle curves
    gnuplot-nox
    # whether a test's loopback server listens yet (ss)
    iproute2
    # the flake hunt's busy processors
    stress-ng
    # what the headlines' end-to-end test reads from the program's headline store
    sqlite3
    # the real clients the feed list and the bookmarks go to and come from in the exchange tests:
    # a feed reader that imports and exports OPML, and a browser run headless on a fresh profile
    newsboat firefox-esr
    # Korean text; Qt's own Korean translations (message-box buttons, standard dialogs), which the
    # program loads at start
    fonts-noto-cjk qt6-translations-l10n
    # the Debian package: dpkg-shlibdeps and file for CPack's dependency list, and the checks a
    # distribution runs on a package (lintian, the desktop entry, the AppStream data)
    dpkg-dev file lintian desktop-file-utils appstream
    # the product server: mail to the operator's SMTP relay, and the SMTP sink of its test
    libcurl4-openssl-dev python3-aiosmtpd
    # the product server's limits and visit count shared in Redis (the client library, and the
    # server its tests start), nginx in front of it, and wrk for its load benchmark
    libhiredis-dev redis-server nginx wrk
    # clients that trickle their request's headers or body, for the product server's slow-client
    # test against nginx and against lane_server alone
    slowhttptest
    # the Windows build of the toolkit-free code and its adapters, and Wine to run its tests
    g++-mingw-w64-x86-64-posix wine64 wine
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
