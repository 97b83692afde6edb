#!/usr/bin/env bash
# End-to-end: the Debian package, unpacked into a scratch root (dpkg-deb -x; nothing is installed
# on the machine), its program folder made read-only, and the program started as the ordinary user
# nobody with a home of its own, through the presslane command. The installed copy keeps its
# records in the user's data folder and makes no update request. The product server is a build
# setting, so the packaged lane_desk is replaced by the one linked for the loopback server
# (lane_desk_loopback, same sources); everything else is as packaged. Arguments: build folder, the
# package, article server, lane_desk_loopback, its product server port, screenshot folder.
build="$1"
deb="$2"
article_server="$3"
loopback_program="$4"
server_port="$5"
shots="$6"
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

check "no file was written in the program folder" test "$(program_folder_listing)" = "$before"
check "nothing else under the unpacked root changed" nothing_new_under_root
check "the program asked the product server for other things" requested /soft/lane_desk/radio_guide/radiobook.res
check "but made no update request" bash -c "! grep -q '/soft/lane_desk/upgrade/' '$log'"
finish
