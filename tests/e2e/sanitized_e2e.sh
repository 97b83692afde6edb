#!/usr/bin/env bash
# End-to-end under AddressSanitizer, LeakSanitizer and UBSan: the program of a sanitizer build
# (PRESSLANE_SANITIZE), linked for a loopback product server that is also its radio station,
# starts, plays and stops its channel, opens and closes each window, saves a scrap and exits from
# its menu. Any report of the sanitizers, past the suppressions of the toolkit's own leaks
# (lsan.supp), fails the run. Arguments: build folder, media server, lane_desk_loopback, its
# product server port, screenshot folder, the suppressions file.
build="$1"
server_bin="$2"
lane_loopback="$3"
port="$4"
shots="$5"
suppressions="$6"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
log="$work/server.log"

main_window() { window_titled "프레스레인 v4.47 ["; }
main_shown() { [ -n "$(main_window)" ]; }
menu() { press_keys "$(main_window)" "$@"; }
open_close() {  # open_close TITLE KEYS...: the menu keys open the window, its close box closes it
    local title="$1"
    shift
    menu "$@"
    check "$* opens $title" wait_for 20 shown "$title"
    sleep 0.5
    wmctrl -i -c "$(window_titled "$title")" 2>/dev/null
    check "and its close box closes it" wait_for 20 not_shown "$title"
}
status_click() {  # status_click X TITLE: a window of the status bar, opened and closed
    xdotool windowactivate --sync "$win" 2>/dev/null
    xdotool mousemove --window "$win" "$1" $((height - 38 + menu_bar)) click 1
    check "the status bar opens $2" wait_for 20 shown "$2"
    sleep 0.5
    wmctrl -i -c "$(window_titled "$2")" 2>/dev/null
    check "and it closes" wait_for 20 not_shown "$2"
}
reports() { ls "$work"/sanitizer.* 2>/dev/null; }

install_app
cp "$lane_loopback" "$app/lane_desk"
stream="http://127.0.0.1:$port/stream"
printf 'd|Sanitized FM|%s?mine\r\n' "$stream" >"$work/list.res"
cp "$work/list.res" "$app/radiobook.res"
printf 'Sanitized FM\r\n' >"$app/lane_desk_setting_radio.res"
printf 'http://127.0.0.1:%s/soft/lane_desk/radio_guide/|0\r\n' "$port" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"
printf 'old day|Guide|http://127.0.0.1:%s/soft/lane_desk/radio_guide/\r\n' "$port" >"$app/scrapbook.res"
"$server_bin" "$port" "$work/list.res" >"$log" 2>&1 &
pids+=("$!")
wait_for 10 requested ready || { echo "FAILED: media server"; exit 1; }

# The web engine's own code (built without the sanitizers, all its frames in libQt6WebEngineCore)
# deletes some of its objects through a base of another size: ASan's size check is left off.
# Allocation stacks are kept to the allocator and two callers, so that a suppression of lsan.supp
# matches only blocks the library allocated itself, not ones of ours allocated in a call from it
# (a report's own stack, where a fault happened, stays whole).
ASAN_OPTIONS="detect_leaks=1:new_delete_type_mismatch=0:malloc_context_size=3:log_path=$work/sanitizer" \
    LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:log_path=$work/sanitizer" launch "$app/lane_desk"
check "the main window opens" wait_for 90 main_shown
settle_main_window
height=$(xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {print $2}')

check "the auto-play channel plays" wait_for 30 requested "/stream?mine"
check "the tray icon appears" wait_for 15 has_tray_icon
click_tray 3
sleep 1
xdotool key s
check "정지 in the tray menu stops it" wait_for 20 requested "closed /stream?mine"

menu alt+e s
check "the settings dialog opens" wait_for 20 shown "프레스레인 환경설정"
xdotool key Escape
check "Escape closes it" wait_for 20 not_shown "프레스레인 환경설정"
menu alt+e i
check "the about window opens" wait_for 20 shown "프레스레인 프로그램 정보"
xdotool key Return
check "확인 closes it" wait_for 20 not_shown "프레스레인 프로그램 정보"
open_close "프레스레인 미디어 설정" alt+m r
open_close "프레스레인 기사 -> 메일 발송" alt+a Down Down Return
open_close "프레스레인 북마크" alt+o Down Down Return
status_click 260 "프레스레인 포털검색"
status_click 322 "프레스레인 메일검색"

# A scrap saved from the scrap dialog, then the scrapbook pane and back to the news pane.
menu alt+a Return
check "the scrap dialog opens" wait_for 20 shown "프레스레인 스크랩북"
xdotool type --delay 20 "Sanitized"
xdotool key Return
check "saving tells so" wait_for 20 shown "saved"
xdotool windowactivate --sync "$(window_titled saved)" 2>/dev/null
xdotool key Return
check "the dialog closes after saving" wait_for 20 not_shown "프레스레인 스크랩북"
check "the scrap is in the scrapbook" grep -aq '|Sanitized|' "$app/scrapbook.res"
xdotool mousemove --window "$win" 421 $((menu_bar + 26)) click 1
check "MY스크랩 opens the first scrap in the preview" wait_for 30 bash -c \
    "[ \$(grep -cxF /soft/lane_desk/radio_guide/ '$log') -ge 2 ]"
xdotool mousemove --window "$win" 117 $((menu_bar + 26)) click 1
sleep 1
shot sanitized-before-exit

menu alt+e x
check "Exit asks first" wait_for 20 shown "종료확인"
xdotool key Return
check "Exit with Yes ends the program" wait_for 60 gone "$app_pid"
wait "$app_pid"
status=$?
check "the program exits with status 0, no sanitizer failing it" test "$status" -eq 0
check "the sanitizers reported nothing" test -z "$(reports)"
for f in $(reports); do head -c 20000 "$f"; cp "$f" "$shots/"; done
finish
