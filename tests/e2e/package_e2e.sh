#!/usr/bin/env bash
# End-to-end: the Debian package, unpacked into a scratch root (dpkg-deb -x; nothing is installed
# on the machine), its program folder made read-only, and the program started as the ordinary user
# nobody with a home of its own, through the presslane command. The installed copy keeps its
# records in the user's data folder and makes no update request. Root, for whom the folder is
# writable, is told why the program does not run with the engine's sandbox on, and with it off is
# served the same way; the updater refuses both. Last, dpkg itself installs, removes and purges
# the package on a root of its own, running the package's maintainer scripts. The product server
# is a build setting, so the packaged lane_desk is replaced by the one linked for the loopback server
# (lane_desk_loopback, same sources); everything else is as packaged. Arguments: build folder, the
# package, article server, lane_desk_loopback, its product server port, screenshot folder.
build="$1"
deb="$2"
article_server="$3"
loopback_program="$4"
server_port="$5"
shots="$6"
# Root's message boxes are read from the accessibility bus, as a screen reader reads them.
accessibility_bus=280
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
log="$work/requests.log"
root="$work/root"
program="$root/usr/lib/presslane"
home="$work/home"
data="$home/.local/share/presslane"

main_window() { window_titled "프레스레인 v4.47 ["; }
# A command run as nobody, in an environment of its own.
as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env -i HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8
    PATH=/usr/bin:/bin QTWEBENGINE_DISABLE_SANDBOX=1
    QTWEBENGINE_CHROMIUM_FLAGS="$QTWEBENGINE_CHROMIUM_FLAGS")
start_as_user() { launch "${as_user[@]}" "$root/usr/bin/presslane"; }
close_app() {
    wmctrl -i -c "$(main_window)" 2>/dev/null
    wait_for 20 gone "$app_pid" || kill "$app_pid"
}
# no_store_logs FOLDER: the headline store is there without the logs an open database keeps.
no_store_logs() { [ -f "$1/feeds.db" ] && [ ! -e "$1/feeds.db-wal" ] && [ ! -e "$1/feeds.db-shm" ]; }
# box_says PID TITLE TEXT...: the program's window of that title reads, on the accessibility bus,
# every TEXT.
box_says() {
    local pid="$1" title="$2" said text
    shift 2
    said=$(timeout 20 "${access_tree[@]}" says "$pid" "$title" 2>/dev/null) || return 1
    for text in "$@"; do grep -qF -- "$text" <<<"$said" || return 1; done
}
program_folder_listing() { (cd "$program" && find . -printf '%p %s %m %T@\n' | sort); }
nothing_new_under_root() { [ -z "$(find "$root" -newer "$work/unpacked")" ]; }

dpkg-deb -x "$deb" "$root" || { echo "FAILED: unpack"; exit 1; }
check "the program folder holds lane_desk, update and libGrabkit.so" \
    test -x "$program/lane_desk" -a -x "$program/update" -a -f "$program/libGrabkit.so"
check "the presslane command leads to lane_desk" \
    test "$(readlink -f "$root/usr/bin/presslane")" = "$(readlink -f "$program/lane_desk")"
cp "$loopback_program" "$program/lane_desk"
# What a system package gives: folders the user may enter but not write to.
chmod 755 "$work"
chmod -R a-w "$program"
mkdir -p "$home" "$work/run"
chown nobody:nogroup "$home" "$work/run"
chmod 700 "$work/run"
before=$(program_folder_listing)
touch "$work/unpacked"
sleep 1

serve "$article_server" 200 "$log" "$server_port"
base="http://127.0.0.1:$server_port"

# First start: the records are made in the user's data folder, the first of them the default
# settings line, byte for byte as a portable copy writes it beside itself.
start_as_user
check "the main window opens" wait_for 40 has_main_window
check "the first start writes the default settings line into the user's data folder" \
    wait_for 10 bytes_are "$data/lane_desk_setting.res" 'https://news.naver.com/|0\r\n'
check "the data folder is the user's alone" \
    test "$(stat -c '%U %a' "$data")" = "nobody 700"
settle_main_window
shot package-first-start

# A setting: the start page typed into the settings dialog and saved with its OK button. The
# start-up box, ticked on the way, points the desktop session at the installed program.
press_keys "$win" alt+e s
check "the settings dialog opens" wait_for 10 shown "프레스레인 환경설정"
dialog=$(window_titled "프레스레인 환경설정")
press_keys "$dialog" alt+s
check "the start-up entry starts the installed lane_desk" wait_for 5 \
    grep -qxF "Exec=$program/lane_desk" "$home/.config/autostart/presslane.desktop"
press_keys "$dialog" alt+h ctrl+a
xdotool type --delay 20 "$base/article?id=1"
xdotool mousemove --window "$dialog" 240 458 click 1
check "OK closes the dialog" wait_for 10 not_shown "프레스레인 환경설정"
check "the start page is saved in the user's data folder" \
    wait_for 5 bytes_are "$data/lane_desk_setting.res" "$base/article?id=1|0\\r\\n"
close_app

# Started again, the program reads its records from there: it opens the new start page. A scrap
# of it is saved beside them.
start_as_user
check "the second start opens the saved start page" wait_for 40 titled '::: 스크랩할 기사$'
settle_main_window
width=$(xwininfo -id "$win" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$win" | awk '/Height:/ {print $2}')
xdotool mousemove --window "$win" "$((width - 112))" "$((height - 38 + menu_bar))" click 1
check "the scrap dialog opens" wait_for 10 shown "프레스레인 스크랩북"
xdotool type --delay 20 "Packaged"
xdotool key Return
check "saving tells so" answer "saved"
today=$(LC_ALL=C grep -aoP '^[^|]*' "$data/scrapbook.res" 2>/dev/null | head -1)
check "the scrap is saved in the user's data folder" \
    bytes_are "$data/scrapbook.res" "$today|Packaged|$base/article?id=1\\r\\n"
shot package-scrap-saved

# The about window of an installed copy has one more line, which says where updates come from:
# 6600 twips and 240 more, 456 pixels.
press_keys "$win" alt+e i
check "the about window opens" wait_for 10 shown "프레스레인 프로그램 정보"
sleep 0.5
shot package-about
check "with the line about updates" \
    bash -c "xwininfo -id $(window_titled "프레스레인 프로그램 정보") | grep -q 'Height: 456'"
xdotool key Return
wait_for 10 not_shown "프레스레인 프로그램 정보"

# The updater, started by hand while the program runs: an installed copy's updater says where
# updates come from, and closes and fetches nothing.
"${as_user[@]}" "$program/update" >>"$work/update.log" 2>&1 &
updater=$!
pids+=("$updater")
check "the updater of an installed copy shows its notice" wait_for 15 has_window "$updater" "update manager"
shot package-updater-notice
check "and leaves the running program alone" has_main_window
xdotool windowactivate --sync "$(window_of "$updater" "update manager")" 2>/dev/null
xdotool key Return
check "it ends once the notice is answered" wait_for 10 gone "$updater"
close_app
check "the close saves the geometry there too" test -s "$data/lane_desk_x_y_setting.res"
check "and closes the headline store, which leaves no log beside it" \
    no_store_logs "$data"

# Root, for whom the program folder is writable. From the menu, with the engine's sandbox on, root
# is told why the program does not run: the engine is not started, and nothing is written.
root_home="$work/root-home"
root_data="$root_home/.local/share/presslane"
mkdir -p "$root_home" "$work/root-run"
chmod 700 "$work/root-run"
# The tests' own engine flags without the switch that gives up the sandbox, as from the menu.
as_root=(env -i HOME="$root_home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/root-run"
    LANG=C.UTF-8 PATH=/usr/bin:/bin DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS//--no-sandbox/}")
refused="프레스레인 - 관리자 계정"
launch "${as_root[@]}" "$root/usr/bin/presslane"
check "root with the engine's sandbox on gets a message box" wait_for 30 shown "$refused"
check "which says why, and to start the program as an ordinary user" \
    wait_for 20 box_says "$app_pid" "$refused" "관리자(root) 계정으로는 실행되지 않습니다" \
    "샌드박스" "일반 사용자 계정으로 로그인한 뒤"
shot package-root-refused
check "the engine was not started, with its sandbox or without" test -z "$(pgrep -P "$app_pid")"
check "and no main window came" test -z "$(main_window)"
check "the box answered, the program ends" answer "$refused"
wait_for 10 gone "$app_pid"
wait "$app_pid"
check "saying it did not run" test $? -eq 1
check "having written nothing for root" test ! -e "$root_data"

# With the sandbox deliberately off, root is served like any account: its records in its own data
# folder, no update request, and an updater that refuses to touch the package's files.
launch "${as_root[@]}" QTWEBENGINE_DISABLE_SANDBOX=1 "$root/usr/bin/presslane"
check "root with the sandbox off gets the main window" wait_for 40 has_main_window
check "root's records are made in root's data folder" \
    wait_for 10 bytes_are "$root_data/lane_desk_setting.res" 'https://news.naver.com/|0\r\n'
check "which is root's alone" test "$(stat -c '%U %a' "$root_data")" = "root 700"
settle_main_window
shot package-root-first-start
"${as_root[@]}" QTWEBENGINE_DISABLE_SANDBOX=1 "$program/update" >>"$work/update.log" 2>&1 &
updater=$!
pids+=("$updater")
check "the updater root starts by hand shows its notice" wait_for 15 has_window "$updater" "update manager"
check "which says the package's files were not changed" \
    wait_for 20 box_says "$updater" "update manager" "시스템 패키지로 설치되었습니다" \
    "프로그램 폴더의 파일은 바꾸지 않았습니다"
xdotool windowactivate --sync "$(window_of "$updater" "update manager")" 2>/dev/null
shot package-root-updater-refuses
check "and leaves the running program alone" has_main_window
xdotool key Return
check "it ends once the notice is answered" wait_for 10 gone "$updater"
close_app
check "root's geometry is saved in root's data folder" test -s "$root_data/lane_desk_x_y_setting.res"
check "and root's headline store leaves no log" no_store_logs "$root_data"

check "no file was written in the program folder, by nobody or by root" \
    test "$(program_folder_listing)" = "$before"
check "nothing else under the unpacked root changed" nothing_new_under_root
check "the program asked the product server for other things" requested /soft/lane_desk/radio_guide/radiobook.res
check "but made no update request" bash -c "! grep -q '/soft/lane_desk/upgrade/' '$log'"

# The package's own maintainer scripts, run by dpkg on a root of its own (the scripts see it as
# DPKG_ROOT): installed again over what a copy run by root before the marker came left in the
# program folder, then removed and purged.
scratch="$work/dpkg-root"
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
touch "$scratch/var/lib/dpkg/status"
dpkg_scratch() {
    dpkg --root="$scratch" --force-script-chrootless --force-depends "$@" >>"$work/dpkg.log" 2>&1
}
folder="$scratch/usr/lib/presslane"
kept="$scratch/root/.local/share/presslane"
check "the package installs" dpkg_scratch -i "$deb"
printf 'https://old.example/|0\r\n' >"$folder/lane_desk_setting.res"
mkdir "$folder/scraps"
printf 'page' >"$folder/scraps/1.mhtml"
touch "$folder/temp_file.exe"
check "and installs again over root's old records" dpkg_scratch -i "$deb"
check "which move to root's data folder" \
    bytes_are "$kept/lane_desk_setting.res" 'https://old.example/|0\r\n'
check "with their folders" bytes_are "$kept/scraps/1.mhtml" 'page'
check "the program folder then holds only the package's files" \
    test "$(find "$folder" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')" = "installed.txt lane_desk libGrabkit.so update "
printf 'a|b\r\n' >"$folder/bookmark.res"
touch "$folder/temp_file_update.exe"
check "the package is removed" dpkg_scratch -r presslane
check "leaving nothing under /usr/lib/presslane" test ! -e "$folder"
check "and root's records in root's data folder" bytes_are "$kept/bookmark.res" 'a|b\r\n'
check "dpkg did not find the folder full" bash -c "! grep -q 'not empty' '$work/dpkg.log'"
check "the package is purged" dpkg_scratch -P presslane
check "nothing of it is left but root's records" \
    test -z "$(find "$scratch" -mindepth 1 -not -path "$scratch/var*" -not -path "$scratch/root*")"
finish
