#!/usr/bin/env bash
# End-to-end: the headlines of a followed paper, on the installed program with a loopback paper
# whose page announces two feeds. A click on the follow control in the address box and one on
# the feed in its menu follow the RSS feed; the board lists its headlines (read from the
# accessibility bus as a screen reader does); a double click opens one in the main browser (the
# article is asked for) and it is no longer unread; the feed's unchanged answers are 304s that
# change nothing; with the window minimised the paper's two new items come with the next refresh,
# exactly those, and a tray notice whose click brings the board back; a feed that never answers
# leaves the window answering. Ctrl+F on the board and a pasted word list the headline that has
# it, and Enter twice opens it; a watched word typed on the board makes the minimised window's
# notice that word's, and its click brings the board back searching for it; a second feed of the
# paper carrying the first article under a tracking link shows it as one row naming both feeds. Then a second paper, typed into the address box, whose feed is
# written as papers write them (HTML's references with no DTD, a raw "&" in a link, a programme's
# name in "&lt;...&gt;", Korean date forms), is followed with a click and the board shows each
# headline whole; a typed feed whose title nests 80,000 elements leaves the program running and
# the board says why it gave nothing, and a restart is clean. The refresh interval is a few
# seconds, set in the settings record.
# Arguments: build folder, paper server, port, ping probe, screenshot folder.
# The follow control and the board's tool are found by their names on the accessibility bus; the
# follow menu's entries (Qt puts no popup menu on the bus) and the board's rows (whose cells the
# look-up does not find there) are clicked at their places.
accessibility_bus=150
build="$1"
paper_server="$2"
server_port="$3"
wm_ping="$4"
shots="$5"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
board=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/feeds_board.py")
log="$work/requests.log"
on_exit() { cp "$work/lane_desk.log" "$shots/" 2>/dev/null; }

main_window() { window_titled "프레스레인 v4.47 ["; }
rows() { timeout 20 "${board[@]}" rows "$app_pid" 2>/dev/null; }
# listed COUNT: the board lists that many headlines.
listed() { [ "$(rows | grep -c '')" -eq "$1" ]; }
row_of() { rows | grep -F -- "|$1|"; }
# only_listed TITLE: the board lists that one headline alone.
only_listed() { local r; r=$(rows); [ "$(grep -c '' <<<"$r")" -eq 1 ] && grep -qF -- "|$1|" <<<"$r"; }
# has_keyboard NAME: the program's control of that name has the keyboard.
has_keyboard() { [ "$(timeout 20 "${board[@]}" focus "$app_pid" 2>/dev/null)" = "$1" ]; }
# paste TEXT: the text put on the clipboard and pasted with Ctrl+V where the keyboard is.
paste() {
    printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1
    xdotool key ctrl+v
}
watched_line() { iconv -f cp949 -t utf-8 "$app/watchwords.res" 2>/dev/null | grep -qxF -- "$(printf '%s\r' "$1")"; }
unread() { row_of "$1" | grep -q '|1$'; }
read_now() { row_of "$1" | grep -q '|0$'; }
stored() { sqlite3 -readonly "$app/feeds.db" "$1" 2>/dev/null; }
stored_is() { [ "$(stored "$1")" = "$2" ]; }
# Pixel colour at a point of the main window's client area, as "R,G,B".
pixel() {
    local ox oy
    ox=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
    oy=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
    import -window root -crop "1x1+$((ox + $1))+$((oy + $2))" -depth 8 txt:- 2>/dev/null |
        grep -oP '\(\K[0-9]+,[0-9]+,[0-9]+' | head -1
}
# The follow control turns orange when the page offers feeds.
orange_at() { local p; p=$(pixel "$1" "$2"); [ "${p%%,*}" -gt 200 ] 2>/dev/null && [ "$(cut -d, -f3 <<<"$p")" -lt 120 ]; }
# The open menu's top-left corner, as "X Y" on the screen.
menu_corner() {
    local id tray
    tray=$(tray_icon)
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [ "$id" = "$tray" ] && continue
        is_tooltip "$id" && continue
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
            xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                END {print x, y}'
            return 0
        fi
    done
    return 1
}
# The balloon of the tray: a tooltip window of the program taller than a tooltip's one line (a
# title, its text and a close box).
balloon() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        is_tooltip "$id" && [ "$(xwininfo -id "$id" | awk '/Height:/ {print $2}')" -gt 40 ] &&
            echo "$id" && return 0
    done
    return 1
}
balloon_shown() { balloon >/dev/null; }
no_balloon() { ! balloon_shown; }
# Whole answers first: a reader stopped early would fail the pipe.
listed_row() { local r; r=$(rows); grep -qF -- "$1" <<<"$r"; }
first_listed() { local r; r=$(rows); head -1 <<<"$r" | grep -qF -- "$1"; }
# click_balloon: a click in the balloon's text, away from its close box.
click_balloon() {
    local id x y
    id=$(balloon) || return 1
    read -r x y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} END {print x, y}')
    xdotool mousemove --sync "$((x + 60))" "$((y + 30))" click 1
}
says() { local r; r=$(timeout 20 "${board[@]}" labels "$app_pid" 2>/dev/null); grep -qF -- "$1" <<<"$r"; }
answers_pings() {
    local out
    out=$("$wm_ping" "$1" "$2") || { echo "  $out"; return 1; }
}

# The followed feeds as their record file holds them, decoded.
followed_line() { iconv -f cp949 -t utf-8 "$app/feeds.res" 2>/dev/null | grep -qxF -- "$(printf '%s\r' "$1")"; }

install_app
serve "$paper_server" 240 "$log" "$server_port"
base="http://127.0.0.1:$served_port"
printf '%s/paper|1\r\n' "$base" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"
# A refresh every five seconds; the settings on the board offer fifteen minutes and more.
printf '5|30|1\r\n' >"$app/lane_desk_feed_setting.res"

launch "$app/lane_desk"
check "the main window opens on the paper" wait_for 40 titled '::: 한빛일보$'
settle_main_window
follow=(91 $((menu_bar + 72)))  # where the follow control is drawn
check "the follow control shows that the page offers feeds" wait_for 15 orange_at "${follow[@]}"

# Following: the control's menu lists the page's two feeds; a click on the first follows it.
click_control "신문 구독"
check "its menu opens" wait_for 10 menu_shown
shot feeds-follow-menu
read -r mx my < <(menu_corner)
xdotool mousemove "$((mx + 40))" "$((my + 14))" click 1
check "the feed is in the record file" wait_for 10 followed_line \
    "$base/rss/all.xml|한빛일보 전체기사|$base/"
check "and only that one" test "$(grep -c '' "$app/feeds.res")" -eq 1

# A feed that never answers, typed into the follow window opened from the same menu.
click_control "신문 구독"
wait_for 10 menu_shown
xdotool key Up Return
check "the follow window opens" wait_for 10 focused "신문 구독"
printf '%s' "$base/silent.xml" | xclip -selection clipboard >/dev/null 2>&1
xdotool key ctrl+v Return
check "a typed feed address is followed too" wait_for 10 followed_line "$base/silent.xml||"

# The board lists the paper's headlines, newest first, all unread.
click_control "새 기사 모아보기"
check "the board lists the feed's three headlines" wait_for 20 listed 3
check "newest first" first_listed "반도체 수출 석 달째 증가"
check "each unread" unread "국회 예산안 본회의 통과"
# The item's time (11:00 in Korea) in the desktop's time zone.
check "with its paper and time" listed_row \
    "한빛일보 전체기사|$(date -d '2026-12-12 11:00 +0900' '+%m-%d %H:%M')|반도체 수출 석 달째 증가|"
shot feeds-board
check "every control of the window with the board has a name" \
    timeout 60 "${access_tree[@]}" walk "$app_pid" "프레스레인"

# Opening one loads its article in the main browser and marks it read.
first_row=(300 178)
xdotool mousemove --window "$win" "${first_row[@]}" click --repeat 2 --delay 80 1
check "the article is asked for" wait_for 15 requested "/news/3"
check "and shown in the main browser" wait_for 15 titled '::: 한빛일보 기사 3$'
shot feeds-article
press_keys "$win" F7
check "F7 shows the board again" wait_for 10 listed 3
check "the opened headline is no longer unread" wait_for 10 read_now "반도체 수출 석 달째 증가"
check "and the store says so" stored_is "select count(*) from headlines where read = 0" 2

# Unchanged answers are 304s and change nothing.
check "the next refreshes are answered 304" wait_for 20 requested "/rss/all.xml 304"
check "nothing changed with them" stored_is "select count(*) from headlines" 3
check "the read state stayed" stored_is "select count(*) from headlines where read = 0" 2

# Searching the board: Ctrl+F there takes the keyboard to the search box, a pasted word lists the
# headline that has it, Enter goes to it and Enter opens it.
press_keys "$win" ctrl+f
check "Ctrl+F on the board puts the keyboard in its search box" wait_for 10 has_keyboard "기사 찾기"
paste "예산안"
check "the board lists the one headline with the word" wait_for 10 only_listed "국회 예산안 본회의 통과"
check "and says what it found" says "'예산안' 찾은 기사 1건"
shot feeds-search
press_keys "$win" Return Return
check "Enter twice opens the headline found" wait_for 15 requested "/news/1"
check "in the main browser" wait_for 15 titled '::: 한빛일보 기사 1$'
press_keys "$win" F7
check "the board comes back still searching" wait_for 10 only_listed "국회 예산안 본회의 통과"
press_keys "$win" Escape
check "Esc empties the search and the board lists every headline" wait_for 10 listed 3

# A watched word typed on the board.
click_control "관심 단어"
paste "축제"
xdotool key Return
check "the watched word is kept in its record file" wait_for 10 watched_line "축제"

# Minimised: the paper adds two items; the next refresh brings exactly those, with a notice.
xdotool windowminimize --sync "$win" 2>/dev/null
wait_for 20 no_balloon
curl -s "$base/more" >/dev/null
check "the tray shows a notice" wait_for 20 balloon_shown
shot feeds-notice
check "the one notice is the watched word's" wait_for 10 says "관심 단어 '축제' 새 기사 1건"
check "naming the headline" says "겨울 축제 주말 개막"
check "the refresh stored exactly the two new headlines" stored_is \
    "select count(*), count(distinct ident) from headlines" "5|5"
check "they are the paper's two new items, unread" stored_is \
    "select count(*) from headlines where read = 0 and title in ('한강 다리 야간 조명 새로 단장', '겨울 축제 주말 개막')" 2
click_balloon
check "a click on the notice brings the window back" wait_for 10 bash -c \
    "xwininfo -id $win | grep -q IsViewable"
check "with the board searching for the word" wait_for 15 only_listed "겨울 축제 주말 개막"
check "the headline showing its word" listed_row "|겨울 축제 주말 개막|관심 단어 축제|"
shot feeds-board-after
press_keys "$win" Escape
check "Esc lists the five headlines" wait_for 15 listed 5
check "the new ones unread" unread "겨울 축제 주말 개막"

# The feed that never answers has been asked all along; the window answers meanwhile.
check "the silent feed was asked for" requested "/silent.xml asked"
check "the window answers every ping while it waits" answers_pings "$win" 5
check "the board says why it got nothing from it" wait_for 30 says "$base/silent.xml: "

board_gone() { ! rows >/dev/null; }
press_keys "$win" Escape
check "Esc closes the board" wait_for 10 board_gone

# The paper's second feed, typed into the follow window, carries the first article under another
# title and a tracking link: one row names both feeds.
click_control "신문 구독"
wait_for 10 menu_shown
xdotool key Up Return
check "the follow window opens for the second feed" wait_for 10 focused "신문 구독"
paste "$base/paper/atom.xml"
xdotool key Return
check "the paper's second feed is fetched" wait_for 20 requested "/paper/atom.xml 200"
check "and followed under its own title" wait_for 10 followed_line "$base/paper/atom.xml|한빛일보 경제|"
press_keys "$win" F7
check "the article both feeds carry is one row naming both" wait_for 20 listed_row \
    "한빛일보 전체기사, 한빛일보 경제|$(date -d '2026-12-12 09:00 +0900' '+%m-%d %H:%M')|국회 예산안 본회의 통과|"
check "beside the second feed's other article" listed 6
shot feeds-one-story
press_keys "$win" Escape
check "Esc closes the board again" wait_for 10 board_gone

# A paper whose feed is written as papers write them, typed into the address box and followed
# from the control's menu.
xdotool windowactivate --sync "$win"
xdotool key ctrl+l
xdotool type --delay 30 "$base/wild"
xdotool key Return
check "the second paper opens" wait_for 40 titled '::: 새벽경제$'
check "its page offers a feed" wait_for 15 orange_at "${follow[@]}"
click_control "신문 구독"
check "the follow menu opens on it" wait_for 10 menu_shown
read -r mx my < <(menu_corner)
xdotool mousemove "$((mx + 40))" "$((my + 14))" click 1
check "its feed is followed" wait_for 10 followed_line "$base/rss/wild.xml|새벽경제 전체기사|$base/"

# A feed whose title nests 80,000 elements, typed into the follow window.
click_control "신문 구독"
wait_for 10 menu_shown
xdotool key Up Return
check "the follow window opens again" wait_for 10 focused "신문 구독"
printf '%s' "$base/rss/deep.xml" | xclip -selection clipboard >/dev/null 2>&1
xdotool key ctrl+v Return
check "the deep feed is followed" wait_for 10 followed_line "$base/rss/deep.xml||"
check "and fetched" wait_for 20 requested "/rss/deep.xml 200"

press_keys "$win" F7
check "the board shows a headline with HTML's references whole" wait_for 20 listed_row \
    "|한·미 정상 회담… ‘합의’|"
check "one with a programme's name in angle brackets, with its date in Korean" listed_row \
    "새벽경제 전체기사|$(date -d '2026-12-12 07:30 +0900' '+%m-%d %H:%M')|MBC <PD수첩> 추적 보도|"
check "one with a raw &" listed_row "|R&D 예산 늘린다|"
check "the raw & of a link is kept" stored_is \
    "select link from headlines where ident = 'id:wild-1'" "$base/news/w1?id=2&sec=pol"
deep_reason="$base/rss/deep.xml: 피드의 요소가 너무 깊이 겹쳐 있습니다"
check "the board says why the deep feed gave nothing" wait_for 30 says "$deep_reason"
check "the window answers every ping after it" answers_pings "$win" 5
shot feeds-wild-and-deep

wmctrl -i -c "$win"
check "the program ends" wait_for 15 gone "$app_pid"
check "it was parsing no feed when it ended" test ! -e "$app/feeds.parsing"

# A clean restart: every headline back, the deep feed's reason kept, no feed taken for one that
# stopped the program.
launch "$app/lane_desk"
check "the program starts again" wait_for 40 titled '::: 한빛일보$'
settle_main_window
press_keys "$win" F7
check "the board lists the nine headlines again" wait_for 20 listed 9
check "and still says why the deep feed gives nothing" wait_for 30 says "$deep_reason"
not_stopped() { ! says "피드를 읽다가 프로그램이 멈췄습니다"; }
check "no feed is taken for one that stopped the program" not_stopped
check "the window answers every ping" answers_pings "$win" 5
shot feeds-restart

wmctrl -i -c "$win"
check "the program ends again" wait_for 15 gone "$app_pid"
finish
