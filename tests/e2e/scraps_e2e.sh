#!/usr/bin/env bash
# End-to-end: what is kept of a scrap. On the installed program: the reading view of a live
# article (F9, and the tool back to the page) shows the article without the site's menu or
# advertisement, also under a broken date and a title of 100 KB; a scrap of the article keeps its
# page and text beside the record file; with the server gone the scrapbook's preview shows the
# kept page; a search in the pane lists the scrap and deleting it from there removes what was
# kept. A page's text is read the way a person takes
# it: selected and copied. The program's tools, buttons and boxes are found by their names on the
# accessibility bus; the page's text by a point of the page. Arguments: build folder, news server,
# port, screenshot folder.
accessibility_bus=190
build="$1"
news_server="$2"
server_port="$3"
shots="$4"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
log="$work/requests.log"
on_exit() { cp "$work/lane_desk.log" "$shots/" 2>/dev/null; }

main_window() { window_titled "프레스레인 v4.47 ["; }
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# copied_text X Y: the text of the page under that point, selected and copied.
copied_text() {
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    click "$1" "$2"
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    timeout 5 xclip -o -selection clipboard 2>/dev/null
}
page_shows() { copied_text "$1" "$2" | grep -qF -- "$3"; }
kept() { compgen -G "$app/scraps/*.$1" >/dev/null; }

install_app
serve "$news_server" 200 "$log" "$server_port"
server_pid=${pids[-1]}
base="http://127.0.0.1:$served_port"
printf '%s/news/1|1\r\n' "$base" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"

launch "$app/lane_desk"
check "the main window opens on the article" wait_for 40 titled '::: 한빛일보 - 국회 예산안 처리$'
settle_main_window
width=$(xwininfo -id "$win" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$win" | awk '/Height:/ {print $2}')
page=("$((width / 2))" "$((height / 2))")
# Where the scrap list's first row is drawn, for what it shows.
first_row=(200 $((menu_bar + 114)))

# The reading view of the live article: its text, neither the menu nor the advertisement.
reading_shown() {
    local text
    text=$(copied_text "${page[@]}")
    grep -qF "본회의에서 내년도 예산안" <<<"$text" && ! grep -qF 메뉴경제 <<<"$text" &&
        ! grep -qF 광고배너 <<<"$text"
}
check "the page shows the site's menu before" page_shows "${page[@]}" "메뉴경제"
press_keys "$win" F9
check "F9 shows the article's text without the site's menu or advertisement" \
    wait_for 15 reading_shown
shot scraps-reading-view
check "the reading view names the source site and the date" \
    wait_for 10 page_shows "${page[@]}" "한빛일보 · 2026년 12월 11일"
press_keys "$win" F9
check "F9 again returns to the site's own page" wait_for 15 page_shows "${page[@]}" "메뉴경제"
shot scraps-reading-back

# A page whose metadata is hostile, a date that is no date and a title of 100 KB: F9 shows its
# article, the date as the page gives it, and the program goes on.
open_address() {
    click_control "사이트 주소"
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
}
open_address "$base/news/hostile"
check "the page with the broken date and the long title opens" wait_for 20 titled '::: 한빛일보 - 긴 제목'
press_keys "$win" F9
check "F9 on it shows the article alone" wait_for 15 reading_shown
check "the reading view shows the date as the page gives it" \
    wait_for 10 page_shows "${page[@]}" "한빛일보 · 2026-ab-cd"
check "the program lives" bash -c "kill -0 $app_pid"
shot scraps-reading-hostile
open_address "$base/news/1"
check "the article opens again" wait_for 20 titled '::: 한빛일보 - 국회 예산안 처리$'

# A scrap of the article keeps the page and its text.
click_control "기사 스크랩"
check "the scrap dialog opens" wait_for 10 shown "프레스레인 스크랩북"
xdotool type --delay 20 "Budget news"
xdotool key Return
check "saving tells so" answer "saved"
check "the page is kept beside the record file" wait_for 30 kept mht
check "no scratch file is left" wait_for 10 bash -c "! compgen -G '$app/scraps/*.part' >/dev/null"
check "the article's text is kept" wait_for 10 bash -c "grep -qF '본회의에서 내년도 예산안' '$app'/scraps/*.txt"
check "the kept text holds no advertisement" bash -c "! grep -qF 광고배너 '$app'/scraps/*.txt"
check "the scrapbook line is as it always was" \
    grep -qaxF "$(printf '|Budget news|%s/news/1\r' "$base")" <(sed 's/^[^|]*//' "$app/scrapbook.res")

# The reading tool does what F9 does, on the page the main browser still shows.
# On a loaded machine the page may still hold the mouse from the click that copied its text, and
# the tool's click then goes to the page: a person clicks again when nothing happened, and so
# does this (once, and only when the first click changed nothing after five seconds).
tool_until() {
    click_control "읽기 보기"
    wait_for 5 "$@" && return 0
    click_control "읽기 보기"
    wait_for 15 "$@"
}
check "the reading tool shows the article alone" tool_until reading_shown
check "and the reading tool returns to the page" tool_until page_shows "${page[@]}" "메뉴경제"

# The server is gone: the scrapbook's preview shows the kept page.
kill "$server_pid"
wait_for 10 gone "$server_pid"
click_control "MY스크랩"
sleep 1
preview=("$((width / 2))" "$((height - 120))")
check "the preview shows the kept article with the server gone" \
    wait_for 30 page_shows "${preview[@]}" "본회의에서 내년도 예산안"
shot scraps-kept-page

# A word of the article's text finds the scrap; deleting it from the list removes what was kept.
# The words go in as a person pastes them (typing Korean through xdotool remaps keys on the fly
# and can drop characters on a busy display).
search() {
    printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1
    click_control "스크랩 검색"
    xdotool key ctrl+a ctrl+v Return
}
# Whether the list's first row shows text: dark pixels in its band.
row_listed() {
    [ "$(import -window "$win" -crop "300x10+60+$((first_row[1] - 5))" \
        -format '%[fx:minima<0.4]' info: 2>/dev/null)" = 1 ]
}
no_row_listed() { ! row_listed; }
# A word in no scrap lists none: there is nothing to delete.
search "없는낱말"
wait_for 10 no_row_listed
click_control "스크랩 목록"
click_control "선택삭제"
answer "기사삭제"
check "a search without matches lists no scrap" wait_for 10 shown "삭제실패"
answer "삭제실패"
check "and the scrap stays" grep -q news "$app/scrapbook.res"
search "회의"
check "a word of the article lists its scrap" wait_for 10 row_listed
shot scraps-pane-search
click_control "Budget news"
click_control "선택삭제"
check "deleting the found scrap asks first" answer "기사삭제"
check "its line is gone" wait_for 10 bash -c "[ ! -s '$app/scrapbook.res' ] || ! grep -q news '$app/scrapbook.res'"
check "its kept page is gone" wait_for 10 bash -c "! compgen -G '$app/scraps/*.mht' >/dev/null"
check "its kept text is gone" bash -c "! compgen -G '$app/scraps/*.txt' >/dev/null"

wmctrl -i -c "$win"
check "the program ends" wait_for 15 gone "$app_pid"
finish
