#!/usr/bin/env bash
# End-to-end: the installed program without a mouse and through a screen reader's eyes. On a
# session bus of its own with the accessibility bus started, it reads the main window's and the
# dialogs' trees (every showing control a person can act on must have a name, and the counts are
# printed), then drives with keys alone, checking what the program did: a site opened from
# 경제신문's menu, a scrap saved, the bookmarks and media settings windows opened and closed, a
# channel played and stopped, the popup setting changed and applied. A click on a category label
# opens and closes its menu. Last, the update windows: the main program's, offered when the
# server publishes a newer version, and the updater's, started by hand, are walked and closed with
# keys. Arguments: build folder, page server, media server, lane_desk and the updater linked for
# the loopback server, its port, screenshot folder.
accessibility_bus=290
build="$1"
page_server="$2"
media_server="$3"
lane_loopback="$4"
update_loopback="$5"
port="$6"
shots="$7"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
tree=("${access_tree[@]}")
log="$work/server.log"

# walk TITLE [dialog]: the window's actionable controls all have names (the counts are printed);
# a dialog has a default button.
walk() { timeout 60 "${tree[@]}" walk "$app_pid" "$@"; }
# tab_order TITLE: Tab goes round the active window's controls in the order of its layout.
tab_order() { timeout 60 "${tree[@]}" order "$app_pid" "$1"; }
focus_name() { timeout 20 "${tree[@]}" focus "$app_pid" 2>/dev/null | cut -d'|' -f2-; }
# focus_is PATTERN: the focused control's name matches the glob PATTERN (extglob).
shopt -s extglob
# shellcheck disable=SC2053  # PATTERN is a glob
focus_is() { [[ "$(focus_name)" == $1 ]]; }
# focus_to KEY NAME: presses KEY (Tab or shift+Tab) until the control named NAME has the focus.
focus_to() {
    local i
    for ((i = 0; i < 45; i++)); do
        focus_is "$2" && return 0
        xdotool key "$1"
        sleep 0.15
    done
    focus_is "$2" || { echo "  the focus stayed on: $(focus_name)"; return 1; }
}
key() { xdotool key "$1"; sleep 0.3; }
# The window of that title is shown and active: what is typed now goes to it.
active() { local id; id=$(window_titled "$1") && [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }

# Pixel colour at a point of the main window's client area, as "R,G,B".
pixel() {
    local ox oy
    ox=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
    oy=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
    import -window root -crop "1x1+$((ox + $1))+$((oy + $2))" -depth 8 txt:- 2>/dev/null |
        grep -oP '\(\K[0-9]+,[0-9]+,[0-9]+' | head -1
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
pixel_is_not() { local p; p=$(pixel "$1" "$2"); [ -n "$p" ] && [ "$p" != "$3" ]; }
# A point in the left margin of 경제신문's menu (as the catalogue test finds it).
probe_x=$(((3405 + 1440) / 15 + 3)) probe_y=$((menu_bar + 1300 / 15 + 12))
menu_open() { pixel_is "$probe_x" "$probe_y" 75,104,148; }
menu_closed() { pixel_is_not "$probe_x" "$probe_y" 75,104,148; }

install_app
cp "$lane_loopback" "$app/lane_desk"
cp "$update_loopback" "$app/update"
stream="http://127.0.0.1:$port/stream"
# The server's channel list is CP949, as the program reads it.
printf 'd|검증 라디오|%s?verified\r\n' "$stream" | iconv -f UTF-8 -t CP949 >"$work/list.res"
printf 'd|My FM|%s?mine\r\n' "$stream" >"$app/radiobook.res"
"$media_server" "$port" "$work/list.res" >"$log" 2>&1 &
media_pid=$!
pids+=("$media_pid")
wait_for 10 requested ready || { echo "FAILED: media server"; exit 1; }
serve "$page_server" 230
printf 'http://127.0.0.1:%s/start|1\r\n' "$served_port" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"
printf 'Keys bookmark|http://127.0.0.1:%s/bookmarked\r\n' "$served_port" >"$app/bookmark.res"

launch "$app/lane_desk"
check "the main window opens on the local start page" wait_for 40 titled '::: 로컬 시작 페이지$'
settle_main_window
xdotool mousemove --window "$win" 800 500
check "the program is on the accessibility bus" wait_for 20 bash -c "${tree[*]} focus $app_pid >/dev/null; [ \$? -ne 2 ]"

# The Tab round at start, as a person meets it (the start page, nothing opened): every region of
# the window in the order of the screen (the toolbar, the address row with the feed sign, the
# category row, the page, the bottom bar, the tool strip) and round again, every stop named, the
# empty start page one stop; Shift+Tab the same backwards. The start printed no Qt warning.
regions=("생활전문지" "새 기사 모아보기" "대자보" "사이트 주소" "신문 구독" "뒤로가기" "앞으로 가기"
         "북마크" "주소 표시줄 메뉴" "경제신문" "신문사 모두보기" "로컬 시작 페이지"
         "▶ 프레스레인 미디어채널 ON" "환경설정" "읽기 보기" "메일 보내기")
backwards=()
for ((i = ${#regions[@]} - 1; i >= 0; i--)); do backwards+=("${regions[i]}"); done
check "Tab goes round every region of the window, each stop named, the empty page one stop" \
    timeout 200 "${tree[@]}" round "$app_pid" Tab 2 "${regions[@]}"
check "Shift+Tab goes round them backwards" \
    timeout 200 "${tree[@]}" round "$app_pid" shift+Tab 2 "${backwards[@]}"
check "the start printed no Qt warning" bash -c "! grep -E '^Q[A-Za-z]+::' '$work/lane_desk.log'"

# A page's content is on the bus under the browser, as the program enables it: an article's
# heading, paragraph and link, in the page and in the reading view (F9).
article=("heading:시립 도서관 새로 문 열어" "paragraph:개관식에는 시민 수백 명이"
         "link:도서관 이용 안내")
# What a person must hear wherever the focus is comes as a notification: first the empty start
# page that has no article for the reading view, then the title of a page once it has loaded.
check "F9 on a page without an article is spoken as a notification" \
    timeout 30 "${tree[@]}" notice "$app_pid" 20 "기사 본문을 찾지 못했습니다" xdotool key F9
key ctrl+l
xdotool type --delay 10 "http://127.0.0.1:$served_port/article"
check "a load that ends is spoken with the page's title" \
    timeout 40 "${tree[@]}" notice "$app_pid" 30 "시립 도서관 새로 문 열어" xdotool key Return
wait_for 20 titled '::: 시립 도서관 새로 문 열어$'
check "a screen reader finds the article's heading, paragraph and link in the page" \
    wait_for 20 timeout 20 "${tree[@]}" content "$app_pid" "시립 도서관 새로 문 열어" "${article[@]}"
key F9
# The reading view is told from the page by the line above its title that names the site.
check "and in the reading view, under the line that names the site" wait_for 20 \
    timeout 20 "${tree[@]}" content "$app_pid" "시립 도서관 새로 문 열어" "${article[@]}" "any:127.0.0.1"
shot access-00-reading-view
key F9

# The headline board (F7) over the page: Tab goes round its controls with the window's, and never
# into the page out of sight under it; Esc closes it.
key F7
check "with the board open Tab goes round it and the window, never into the page under it" \
    timeout 200 "${tree[@]}" round "$app_pid" Tab 0 "새 기사 모아보기" "신문 구독" "신문사 모두보기" \
    "새 기사 목록" "새로 고침 간격\(분\)" "새 기사 트레이 알림" "메일 보내기"
key Escape
check "every actionable control of the main window has a name" walk "프레스레인 v4.47"
check "no push button of the main window is without a name, shown or not" \
    timeout 60 "${tree[@]}" buttons "$app_pid" "프레스레인 v4.47"
# A page whose picture comes late, reloaded until a screen reader has heard its progress.
key ctrl+l
xdotool type --delay 10 "http://127.0.0.1:$served_port/slow"
key Return
wait_for 20 titled '::: 느린 페이지$'
check "a reload's progress is announced: the status text's name and the bar's value" \
    timeout 40 "${tree[@]}" announce "$app_pid" 30 xdotool key F5

# The catalogue from the keyboard: F8 into the row, Right to 경제신문, Enter drops its menu with
# the first site focused, Enter opens that site.
key F8
key Right
check "F8 and Right put the focus on 경제신문" wait_for 5 focus_is "경제신문"
shot access-01-label-focused
key Return
check "Enter drops 경제신문's menu" wait_for 5 menu_open
check "the menu's first site has the focus" wait_for 5 focus_is "한국경제"
check "every actionable control of the main window with the menu open has a name" \
    walk "프레스레인 v4.47"
key Down
key Up
key Escape
check "Esc closes the menu" wait_for 5 menu_closed
check "and gives the focus back to the label" wait_for 5 focus_is "경제신문"
key Down
wait_for 5 menu_open
key Return
check "Enter on the first site opens it in the main browser" wait_for 20 titled 'hankyung\.com'
check "and closes the menu" wait_for 5 menu_closed

# A click on the label keeps the menu the pointer's rest opened; the next closes it, the next
# opens it again with no move of the pointer. The label is found by its name on the bus.
read -r at_x at_y < <(control_centre "경제신문")
check "the bus tells where 경제신문 is" test -n "$at_y"
xdotool mousemove "$at_x" "$at_y"
sleep 0.2
xdotool mousemove "$((at_x + 3))" "$((at_y + 1))"
wait_for 5 menu_open
xdotool click 1
sleep 0.5
check "a first click leaves the menu open" menu_open
xdotool click 1
check "a second click closes it" wait_for 5 menu_closed
xdotool click 1
check "a click opens it" wait_for 5 menu_open
xdotool mousemove --window "$win" 800 500
sleep 0.3
xdotool mousemove --window "$win" 800 "$((menu_bar + 60))"
wait_for 5 menu_closed

# A scrap of the page: F6 to the address box, then back through the toolbar to the tool strip.
key F6
check "Shift+Tab reaches 기사 스크랩" focus_to shift+Tab "기사 스크랩"
key space
check "Space on it opens the scrap dialog" wait_for 10 shown "프레스레인 스크랩북"
check "every actionable control of the scrap dialog has a name, and it has a default button" \
    walk "프레스레인 스크랩북" dialog
check "Tab goes round the scrap dialog in the order of its layout" tab_order "프레스레인 스크랩북"
key Escape
check "Esc cancels it" wait_for 10 not_shown "프레스레인 스크랩북"
check "and nothing is written" test ! -s "$app/scrapbook.res"
key F6
focus_to shift+Tab "기사 스크랩"
key space
wait_for 10 active "프레스레인 스크랩북"
key Return
check "Enter without a title asks for one" wait_for 10 shown "Input Title"
key Return
check "the question closes and the dialog has the keys again" \
    wait_for 10 active "프레스레인 스크랩북"
check "one Enter asked once" not_shown "Input Title"
xdotool type --delay 20 "Keys"
key Return
wait_for 10 shown "saved" && key Return
# One line of date, title and address, ended by CR LF, and nothing else.
one_scrap() {
    [ "$(grep -c '' "$1")" = 1 ] && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ] &&
        grep -qP '^[^|]+\|Keys\|https://www\.hankyung\.com/[^|]*\r$' "$1"
}
check "one Enter in the title writes one scrap line" wait_for 10 one_scrap "$app/scrapbook.res"
check "the dialog closes" wait_for 10 not_shown "프레스레인 스크랩북"

# The scrapbook pane, from the toolbar's MY스크랩; 프레스레인 brings the browser back.
key F6
check "Shift+Tab reaches MY스크랩" focus_to shift+Tab "MY스크랩"
key space
key F6
focus_to Tab "포털검색"
check "Space on it shows the scrapbook pane; Shift+Tab from the bottom bar reaches its list" \
    focus_to shift+Tab "@(스크랩 목록|+([0-9]) [A-Z][a-z][a-z] *)"
shot access-03-scrapbook-pane
check "every actionable control of the main window with the scrapbook pane has a name" \
    walk "프레스레인 v4.47"
check "Shift+Tab reaches 프레스레인" focus_to shift+Tab "프레스레인"
key space

# The bookmarks window, from the address row.
key F6
check "Tab reaches 북마크" focus_to Tab "북마크"
key space
check "Space on it opens the bookmarks window" wait_for 10 shown "프레스레인 북마크"
check "every actionable control of the bookmarks window has a name" walk "프레스레인 북마크" dialog
check "Tab goes round the bookmarks window in the order of its layout" tab_order "프레스레인 북마크"
check "Tab reaches the saved bookmarks" focus_to Tab "@(저장된 북마크|Keys bookmark*)"
key Down
key Return
check "Enter on a bookmark opens it in the main browser" wait_for 20 titled '::: 북마크한 페이지$'
check "and presses nothing else" not_shown "ERROR"
key Escape
check "Esc closes it" wait_for 10 not_shown "프레스레인 북마크"

# A channel: the media button shows the pane; its channel list plays the chosen channel; 정지.
key F6
check "Tab reaches the media button" focus_to Tab "▶ 프레스레인 미디어채널 ON"
key space
check "Tab reaches the channel list" focus_to Tab "나만의 미디어 채널"
check "every actionable control of the main window with the media pane has a name" \
    walk "프레스레인 v4.47"
key alt+Down
key Home
key Return
streamed() { grep -q "^$1/stream?" "$log"; }
check "choosing a channel with the keys plays it" wait_for 15 streamed ""
shot access-02-playing
check "Shift+Tab reaches 정지" focus_to shift+Tab "정지"
key space
check "Space on 정지 closes the stream" wait_for 10 streamed "closed "
check "Tab reaches the pane's 설정" focus_to Tab "설정"
key space
check "Space on it opens the media settings" wait_for 20 shown "프레스레인 미디어 설정"
check "every actionable control of the media settings has a name" walk "프레스레인 미디어 설정" dialog
check "Tab goes round the media settings in the order of its layout" tab_order "프레스레인 미디어 설정"
key Escape
check "Esc closes the media settings" wait_for 10 not_shown "프레스레인 미디어 설정"

# The settings: F10 marks the first menu's title, P picks its popup setting's command.
key F10
key p
check "F10, P opens the settings" wait_for 10 shown "프레스레인 환경설정"
check "every actionable control of the settings has a name" walk "프레스레인 환경설정" dialog
check "Tab goes round the settings in the order of its layout" tab_order "프레스레인 환경설정"
key alt+p
check "Tab reaches 적용" focus_to Tab "적용"
key space
check "Alt+P and 적용 write the popup setting off" wait_for 10 \
    bytes_are "$app/lane_desk_setting.res" "http://127.0.0.1:$served_port/start|0\r\n"
key Escape
check "Esc closes the settings" wait_for 10 not_shown "프레스레인 환경설정"

# The search windows of the bottom bar and the article mail window of the tool strip: each reached
# with DIRECTION (Tab or shift+Tab), opened with Space, walked and closed with Esc, which gives
# the focus back to its button.
open_walk_close() {  # open_walk_close DIRECTION BUTTON TITLE
    check "$1 reaches $2" focus_to "$1" "$2"
    key space
    check "Space on it opens $3" wait_for 20 active "$3"
    check "every actionable control of $3 has a name, and it has a default button" walk "$3" dialog
    check "Tab goes round $3 in the order of its layout" tab_order "$3"
    key Escape
    check "Esc closes it" wait_for 10 not_shown "$3"
}
key F6
open_walk_close Tab "포털검색" "프레스레인 포털검색"
open_walk_close Tab "메일검색" "프레스레인 메일검색"
key F6
open_walk_close shift+Tab "메일 보내기" "프레스레인 기사 -> 메일 발송"

# The program's information, from the first menu; Enter presses its default 확인.
key F10
key i
check "F10, I opens the program's information" wait_for 10 active "프레스레인 프로그램 정보"
check "every actionable control of it has a name, and it has a default button" \
    walk "프레스레인 프로그램 정보" dialog
check "Tab goes round the program's information in the order of its layout" tab_order "프레스레인 프로그램 정보"
key Return
check "Enter closes it" wait_for 10 not_shown "프레스레인 프로그램 정보"

# The find bar, over the bottom of the page.
key ctrl+f
check "Ctrl+F puts the focus in the find bar" wait_for 5 bash -c "${tree[*]} focus $app_pid | grep -q '^text|'"
check "every actionable control of the main window with the find bar has a name" \
    walk "프레스레인 v4.47"
key Escape

# A page's own questions, laid over the page and found on the bus as dialogs of the main window:
# their controls named with their roles, 확인 the default. Enter answers the first with the word
# given, Esc the second with no. What has the keyboard copies what it shows.
# box_lists LINE...: the page's question on the bus has all its controls named, a default button,
# and lists each LINE ("ROLE: NAME").
box_lists() {
    local listed line
    listed=$(timeout 30 "${tree[@]}" box "$app_pid" "웹 페이지 메시지 - 127.0.0.1") || { echo "$listed"; return 1; }
    echo "$listed"
    for line in "$@"; do grep -qxF -- "  $line" <<<"$listed" || return 1; done
}
copied_has() {
    xclip -selection clipboard -i </dev/null >/dev/null 2>&1
    xdotool key ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null | grep -qF -- "$1"
}
key F6
key ctrl+a
xdotool type --delay 10 "http://127.0.0.1:$served_port/ask"
key Return
check "the page's question has the keyboard, its word chosen" wait_for 20 copied_has "뉴스"
check "a screen reader finds the question: its text field and 확인 named, 확인 the default" \
    box_lists "text: 찾을 말" "push button: 확인" "push button: 취소" "default button: 확인"
check "the focus is in its text field, named by the question" focus_is "찾을 말"
shot access-04-page-question
key Return
check "Enter answers it with the word given; the next question has the keyboard" \
    wait_for 10 copied_has "계속할까요"
check "a screen reader finds the next question with its buttons named" \
    box_lists "push button: 확인" "push button: 취소" "default button: 확인"
key Tab
check "Tab moves the focus to 취소" wait_for 5 focus_is "취소"
key shift+Tab
check "and Shift+Tab back to 확인" wait_for 5 focus_is "확인"
key shift+Tab
check "Shift+Tab from 확인 stays in the question, on its check box" \
    wait_for 5 focus_is "이 페이지에서 더 이상 대화상자를 표시하지 않음"
key shift+Tab
check "and from there goes round to 취소" wait_for 5 focus_is "취소"
key Tab
key Tab
check "Tab comes round to 확인 again" wait_for 5 focus_is "확인"
key Escape
check "Esc answers no: the page takes both answers" wait_for 10 titled '::: 입력한 주소$'

# log_says TEXT: the update window's log, as a screen reader reads it, holds TEXT.
log_says() { timeout 20 "${tree[@]}" text "$app_pid" "업데이트 기록" | grep -F -- "$1" >/dev/null; }

# The main program's own update window: the server publishes a newer version, and the main window
# checks as the reader comes back to it from another window. The question and the window are
# walked and answered with keys; the server has no file to give.
kill "$media_pid"
wait_for 10 gone "$media_pid"
"$media_server" "$port" "$work/list.res" 4.5 >>"$log" 2>&1 &
pids+=("$!")
wait_for 10 listening "$port"
key F10
key i
wait_for 10 active "프레스레인 프로그램 정보"
key Escape
check "back in the main window, it offers the published version" \
    wait_for 30 active "업그레이드 버전 알림"
check "every actionable control of the question has a name, and it has a default button" \
    walk "업그레이드 버전 알림" dialog
key Return
check "Enter (예) opens the update window with the keyboard" wait_for 20 active "PressLane 업데이트"
check "a screen reader reads in its log that the server has no such file" \
    wait_for 30 log_says "서버에서 파일을 찾을 수 없습니다."
check "every actionable control of the update window has a name, and it has a default button" \
    walk "PressLane 업데이트" dialog
check "Tab goes round the update window in the order of its layout" tab_order "PressLane 업데이트"
shot access-05-update-window
key Escape
check "Esc closes the update window and ends the program" wait_for 20 gone "$app_pid"

# The updater, started by hand, shows its window, whose download the server answers with "not
# found". Esc closes it and ends the updater.
launch "$app/update"
check "the updater's window opens with the keyboard" wait_for 20 active "update manager"
check "a screen reader reads in its log that the server has no such file" \
    wait_for 30 log_says "서버에서 파일을 찾을 수 없습니다."
check "every actionable control of the updater's window has a name, and it has a default button" \
    walk "update manager" dialog
check "Tab goes round the updater's window in the order of its layout" tab_order "update manager"
shot access-06-updater
key Escape
check "Esc closes the updater's window and ends it" wait_for 20 gone "$app_pid"
finish
