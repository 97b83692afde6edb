#!/usr/bin/env bash
# End-to-end: a page's dialogs and the program's language, on the installed program under
# LANG=C.UTF-8 against a loopback server that logs every request and its Accept-Language. A page
# that calls alert() a thousand times shows Korean dialogs over its browser that offer to stop it
# from the second on; the address box, the window manager's close and the exit question stay in
# the reader's hands; the engine's error page is Korean. Arguments: build folder, browse server,
# screenshot folder.
build="$1"
browse_server="$2"
shots="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
log="$work/requests.log"
export LANG=C.UTF-8 LANGUAGE='' LC_ALL=''

geometry_line_ok() { LC_ALL=C grep -qaP '^-?[0-9]+\|-?[0-9]+\|[0-9]+\|[0-9]+\r$' "$app/lane_desk_x_y_setting.res" 2>/dev/null; }
open_typed() {  # open_typed ADDRESS: Ctrl+L, the address typed over the selected text, Enter
    xdotool windowactivate --sync "$(main_window)" 2>/dev/null
    xdotool key ctrl+l
    wait_for 5 address_selected
    xdotool type --delay 30 "$1"
    xdotool key Return
}
# What has the keyboard copies what it shows: a page's dialog its title, text and buttons.
copied() {
    # Emptied first; xclip keeps serving the empty text until someone else takes the clipboard.
    xclip -selection clipboard -i </dev/null >/dev/null 2>&1
    xdotool key ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}
# The address box has the keyboard, its address selected: what it copies is one address, not a
# dialog's words.
address_selected() {
    local text
    text=$(copied)
    [ -n "$text" ] && [[ "$text" != *[[:space:]]* ]]
}
# copied_has TEXT...: what is copied now holds every one of the texts.
copied_has() {
    local text
    text=$(copied)
    for want in "$@"; do grep -qF -- "$want" <<<"$text" || return 1; done
}
click_page() { xdotool mousemove --window "$(main_window)" 500 400 click 1; sleep 0.3; }
# Every line the server logged for this header starts with "ko".
languages_korean() {
    grep -q '^Accept-Language: ' "$log" && ! grep '^Accept-Language: ' "$log" | grep -qv '^Accept-Language: ko'
}
# The text of the page shown, selected and copied as a reader would.
page_has() {
    click_page
    xdotool key ctrl+a
    copied_has "$@"
}
closed_in_time() { wait_for 8 gone "$app_pid"; }

install_app
serve "$browse_server" 170 "$log"
base="http://127.0.0.1:$served_port"
printf '%s/first|0\r\n' "$base" >"$app/lane_desk_setting.res"
printf '1500|0|21000|13500\r\n' >"$app/lane_desk_x_y_setting.res"

launch "$app/lane_desk"
check "the start page opens" wait_for 40 titled '::: 첫째 기사 \(\d+\)$'
settle_main_window
check "the server is asked in Korean first: Accept-Language starts with ko" languages_korean
grep -m1 '^Accept-Language: ' "$log"

# The alert loop: the first dialog is Korean, over the page, without the offer to stop.
open_typed "$base/alerts"
check "the page's alert shows, titled in Korean with the page's host" \
    wait_for 20 copied_has "웹 페이지 메시지 - 127.0.0.1" "알림 1" "확인"
# $1 is the inline script's own: what was copied, given after it.
# shellcheck disable=SC2016
check "the first dialog does not offer to stop the page's dialogs" \
    bash -c '! grep -qF "대화상자를 표시하지 않음" <<<"$1"' _ "$(copied)"
shot page-alert
xdotool key Return
check "the second dialog offers to stop the page's dialogs" \
    wait_for 10 copied_has "알림 2" "[ ] 이 페이지에서 더 이상 대화상자를 표시하지 않음"
xdotool key shift+Tab space
check "the offer is taken with the keyboard" \
    wait_for 5 copied_has "[x] 이 페이지에서 더 이상 대화상자를 표시하지 않음"
shot page-alert-stop
xdotool key Return
check "once stopped, the page runs to its end without another dialog" wait_for 60 titled '::: 알림 끝$'
open_typed "127.0.0.1:$served_port/typed"
check "then the address typed into the address box opens" wait_for 20 titled '::: 입력한 주소$'

# With a dialog up, the address box still takes another address, which opens.
open_typed "$base/alerts"
check "the next load of the page asks again" wait_for 20 copied_has "알림 1"
open_typed "127.0.0.1:$served_port/second"
check "an address typed while the page's dialog is up opens" wait_for 20 titled '::: 둘째 기사$'

# The engine's error page for an address nobody answers is Korean: a port just given up.
closed_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
open_typed "127.0.0.1:$closed_port/"
wait_for 20 titled '::: 127\.0\.0\.1$'
shot error-page
check "the error page of an unreachable address is Korean" \
    wait_for 20 page_has "사이트에 연결할 수 없음" "연결을 거부했습니다"

# A close through the window manager while an alert is up ends the program with its geometry.
open_typed "$base/alerts"
wait_for 20 copied_has "알림 1"
rm -f "$app/lane_desk_x_y_setting.res"
wmctrl -i -c "$(main_window)"
check "a close request with an alert up ends the program within seconds" closed_in_time
check "and saves the window's geometry" geometry_line_ok

# A page that asks before it is left does not hold the close either.
launch "$app/lane_desk"
check "the program starts again" wait_for 40 titled '::: 첫째 기사 \(\d+\)$'
settle_main_window
open_typed "$base/leave"
wait_for 20 titled '::: 떠나기 전에$'
click_page
rm -f "$app/lane_desk_x_y_setting.res"
wmctrl -i -c "$(main_window)"
check "a page asking before it is left does not hold the close" closed_in_time
check "and the geometry is saved" geometry_line_ok

# The program's own message box, the exit question, with the toolkit's buttons in Korean (their
# texts are read from the widgets by qt.shell.korean_texts; here the screenshot shows them).
launch "$app/lane_desk"
check "the program starts a third time" wait_for 40 titled '::: 첫째 기사 \(\d+\)$'
settle_main_window
press_keys "$(main_window)" alt+e x
check "the exit command asks first" wait_for 10 shown "종료확인"
sleep 0.5
shot exit-question
xdotool key Escape
check "아니요 (Esc) keeps the program" wait_for 10 not_shown "종료확인"
wmctrl -i -c "$(main_window)"
check "the program ends" closed_in_time
check "every request told the server the reader reads Korean" languages_korean
finish
