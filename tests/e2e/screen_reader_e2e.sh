#!/usr/bin/env bash
# End-to-end: what a blind reader hears. The desktop's screen reader, Orca, runs on the test
# desktop's accessibility bus with its speech written to its log (no speech server, no sound), and
# the installed program is started and driven with keys alone: the start, F10 and the menus, F8 and
# a category's sites, Tab round the window, the settings dialog, an article page and its text, a
# page's question, F7 and the headline board, F9 and the reading view. After each key the test
# waits for what Orca speaks and checks it against what a person must hear there: the controls'
# Korean names with their roles, dialogs with their default buttons, status said without moving
# the focus; no stop silent, only a role, or without a Korean name. Everything Orca spoke is
# written, key by key, to screen_reader.txt in the screenshot folder. Arguments: build folder,
# reader server, screenshot folder.
accessibility_bus=280
build="$1"
reader_server="$2"
shots="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# Orca switches the toolkit's accessibility on, as on a person's desktop.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
# What Orca spoke is matched as UTF-8 text (\p{Hangul}), whatever the locale the test runs in.
grep() { LC_ALL=C.UTF-8 command grep "$@"; }
# no_line PATTERN TEXT: no line of the text matches.
no_line() { ! grep -qP -- "$1" <<<"$2"; }
# indent: the lines read, each set in by three blanks for the transcript.
indent() { sed 's/^/   /'; }
reader="/usr/bin/python3 $(dirname "${BASH_SOURCE[0]}")/screen_reader.py"
orca_log="$work/orca.log"
transcript="$shots/screen_reader.txt"
on_exit() { cp "$orca_log" "$shots/orca-debug.log" 2>/dev/null; }

# Orca in Korean (its role names come from the toolkit's Korean translations; LANGUAGE alone picks
# them, whichever locales the machine has), its settings in the scratch folder, no speech server
# (its log has every utterance), no sound, braille or key echo; it says where an item is in its
# list ("3 of 23").
mkdir -p "$work/orca"
LANG=C.UTF-8 LANGUAGE=ko GSETTINGS_BACKEND=memory SPEECHD_CMD=/bin/false \
    SPEECHD_ADDRESS="unix_socket:$work/no-speech-server" \
    $reader run "$orca_log" --user-prefs "$work/orca" --disable sound --disable braille \
    --disable key-echo --enable position-speaking >"$work/orca.out" 2>&1 &
pids+=("$!")
mapfile -t role_names < <(LANG=C.UTF-8 LANGUAGE=ko $reader roles)
log_size() { stat -c %s "$orca_log" 2>/dev/null || echo 0; }
said() { $reader said "$orca_log" "$1" 2>/dev/null; }  # said OFFSET: spoken from there on
speaks() { [ -n "$(said "$1")" ]; }
check "Orca starts and speaks" wait_for 20 speaks 0

# Each step keeps what Orca spoke in it in $heard, and after each key what it spoke since in
# $last; the transcript gets both, key by key. Rows are Perl regular expressions a line must match.
: >"$transcript"
step() {  # step NAME: a new step; what Orca speaks from now on belongs to it
    step_at=$(log_size)
    heard=""
    last=""
    printf '\n== %s\n' "$1" >>"$transcript"
}
# quiet: Orca has handled what was sent to it: its log has stopped growing.
quiet() {
    local size=-1
    while [ "$(log_size)" != "$size" ]; do
        size=$(log_size)
        sleep 0.4
    done
}
# press KEY...: each key typed into the window that has the keyboard; after each, what Orca
# speaks, waited for at most five seconds and until it is quiet.
press() {
    local key at
    for key in "$@"; do
        at=$(log_size)
        xdotool key "$key"
        wait_for 5 speaks "$at"
        quiet
        last=$(said "$at")
        heard=$(said "$step_at")
        printf -- '-- %s\n%s\n' "$key" "$(indent <<<"$last")" >>"$transcript"
    done
}
type_text() { xdotool type --delay 10 "$1"; }
# hears PATTERN: a line Orca spoke in this step matches it, at once or within 15 s.
now_hears() { heard=$(said "$step_at"); grep -qP -- "$1" <<<"$heard"; }
hears() {
    grep -qP -- "$1" <<<"$heard" && return 0
    wait_for 15 now_hears "$1" || return 1
    printf -- '-- (waited)\n%s\n' "$(grep -P -- "$1" <<<"$heard" | sed 's/^/   /')" >>"$transcript"
}
# last_hears PATTERN: a line Orca spoke after the last key matches it; last_says: what it spoke
# after the last key, one line, does (a name and its place in the list come one after the other).
last_hears() { grep -qP -- "$1" <<<"$last"; }
last_says() { tr '\n' ' ' <<<"$last" | grep -qP -- "$1"; }
row() { check "$1" hears "$2"; }
last_row() { check "$1" last_hears "$2"; }
# The program's part of an utterance: Orca's role names and its own English words taken out.
named_part() {
    local text="$1" role
    for role in "${role_names[@]}"; do text=${text//"$role"/}; done
    sed -E 's/\b(not checked|checked|not selected|selected|read only|expanded|collapsed|has popup|unavailable|[0-9]+ of [0-9]+|[0-9]+ percent)\b//g' <<<"$text"
}
# A stop as a person needs it: something spoken, and more than its role: a Korean name.
spoken_well() { [ -n "$1" ] && grep -qP '\p{Hangul}' <<<"$(named_part "$1")"; }
# A control that takes the focus: a line of the text ends with a role, and names it in Korean.
spoken_focus() {
    local line role
    while IFS= read -r line; do
        for role in "${role_names[@]}"; do
            [[ "$line" == *" $role" || "$line" == *" $role." ]] && spoken_well "$line" && return 0
        done
    done <<<"$1"
    return 1
}
no_spelled_letters() { ! grep -qP '\((?:[A-Z]|&[A-Z])\)' <<<"$heard"; }
# tab_to PATTERN COUNT [KEY]: unless what Orca spoke last matches, Tab (or KEY) until it does,
# COUNT presses at most.
tab_to() {
    local i
    last_hears "$1" && return 0
    for ((i = 0; i < $2; i++)); do
        press "${3:-Tab}"
        last_hears "$1" && return 0
    done
    return 1
}
# read_lines PATTERN COUNT: Orca's flat review, from the line of the focus on, one line at a time
# (the keypad's 8, then 9) until a line matches, COUNT lines at most.
read_lines() {
    local i
    press KP_Up
    last_hears "$1" && return 0
    for ((i = 0; i < $2; i++)); do
        press KP_Page_Up
        last_hears "$1" && return 0
    done
    return 1
}
# Orca's command for the window's status bar and default button (its key pressed twice); it
# looks for them a while and ends with the default button.
status_command() {
    local at
    at=$(log_size)
    xdotool key Insert+KP_Enter
    xdotool key Insert+KP_Enter
    wait_for 5 bash -c "$reader said '$orca_log' $at | grep -q '^Default button is '"
    quiet
    last=$(said "$at")
    heard=$(said "$step_at")
    printf -- '-- Insert+KP_Enter twice\n%s\n' "$(indent <<<"$last")" >>"$transcript"
}

install_app
serve "$reader_server" "$accessibility_bus"
base="http://127.0.0.1:$served_port"
printf '%s/start|1\r\n' "$base" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"
# A followed paper for the headline board (CP949, as the program keeps its records).
printf '%s/rss.xml|한빛일보 전체기사|한빛일보\r\n' "$base" | iconv -f UTF-8 -t CP949 >"$app/feeds.res"

step "start-up"
started=$SECONDS
launch "$app/lane_desk"
frame='^프레스레인 v4\.47 .*프레임'
wait_for 150 now_hears "$frame"
echo "  Orca spoke the main window $((SECONDS - started)) s after the start"
printf -- '-- (the start, %s s)\n%s\n' "$((SECONDS - started))" "$(indent <<<"$heard")" \
    >>"$transcript"
check "Orca speaks the main window within 10 s of the start" test $((SECONDS - started)) -le 10
row "the splash is named" '^프레스레인 로딩중 대화상자'
check "no control without a name is spoken at the start" \
    no_line '^(read only )?(텍스트|대화상자)(\.| |$)' "$heard"
row "the start page's title is announced when its load ends" \
    '^(?!프레스레인 v4\.47).*시험 시작 페이지'
settle_main_window
quiet
shot screen-reader-01-start

step "Tab round the window"
# From the control that has the focus at the start, round to the first stop again.
press Tab
origin=$last
round=("$last")
for ((i = 0; i < 60; i++)); do
    press Tab
    [ "$last" = "$origin" ] && break
    round+=("$last")
done
echo "  the round: ${#round[@]} stops"
check "Tab comes round to its first stop again, within 60 presses" \
    test -n "$origin" -a "$last" = "$origin"
bad=0
for stop in "${round[@]}"; do
    spoken_well "$stop" || { echo "  a stop spoken badly: '${stop//$'\n'/ / }'"; bad=1; }
done
check "every stop is spoken, with a Korean name" test "$bad" = 0
# Each region by a control of it, its name and role: the toolbar, the address row (the address
# box, the feed sign, back, forward, bookmarks), the category labels, the page and its link, the
# bottom bar, the tool strip.
stops=$(printf '%s\n' "${round[@]}")
for name in '^프레스레인 푸쉬 단추' '^사이트 주소 ' '^[^.]*(구독|피드)[^.]* 푸쉬 단추' '^뒤로[^.]* 푸쉬 단추' \
    '^앞으로[^.]* 푸쉬 단추' '^북마크 푸쉬 단추' '^경제신문 ' '시험 시작 페이지 문서 웹' '^예산안 기사 읽기 링크' \
    '^신문검색 푸쉬 단추' '^읽기 보기 푸쉬 단추' '^메일 보내기 푸쉬 단추'; do
    check "the round reaches /$name/" grep -qP -- "$name" <<<"$stops"
done

step "F6: the address box"
press F6
last_row "F6 speaks the address box by its name" '^사이트 주소'

step "F10 and the menus"
press F10
last_row "F10 speaks the first menu's title" '^환경설정(?!\()'
press Right
last_row "Right speaks the next title" '^미디어설정(?!\()'
press Right
last_row "Right again the next" '^기사편집(?!\()'
press Right
last_row "and the next" '^부가기능(?!\()'
press Left
last_row "Left speaks the title before" '^기사편집(?!\()'
press Down
last_row "Down speaks the menu's first item by a Korean name" '\p{Hangul}'
press Escape
last_row "Esc closes the menu and speaks its title" '^기사편집(?!\()'
press Escape
last_row "Esc leaves the menu bar: the control that had the focus is spoken" '^사이트 주소'
check "the access letters are not read out as letters" no_spelled_letters

step "F8 and a category's sites"
press F8
last_row "F8 speaks the first category label with its role" '^종합신문 [^ ]'
check "the labels' group has a name of its own, not its first label's" \
    no_line '^종합신문$' "$last"
press Right
last_row "Right speaks the next label" '^경제신문 [^ ]'
press Return
last_row "Enter opens its sites as a menu" '메뉴'
check "and speaks its first site, where it is and how many there are" last_says '^한국경제.*\b1 of 8\b'
press Down
check "Down speaks the next site" last_says '^매일경제.*\b2 of 8\b'
press Escape
last_row "Esc closes the menu and speaks the label" '^경제신문 [^ ]'
shot screen-reader-02-category

step "the settings dialog"
press F10 p
last_row "F10, P speaks the settings dialog" '^프레스레인 환경설정 대화상자'
status_command
last_row "Orca's status command names its default button" 'Default button is 확인'
press Tab
check "Tab speaks the next control by a Korean name" spoken_well "$last"
press Escape
last_row "Esc closes it and speaks the main window's focus" '^사이트 주소|^프레스레인 v4\.47'
shot screen-reader-03-settings

step "an article page"
press ctrl+l
type_text "$base/news/1"
press Return
row "the page's title is announced when its load ends" \
    '^(?!프레스레인 v4\.47).*국회 예산안 본회의 통과'
press F8
check "Tab reaches the page" tab_to '문서 웹' 12
check "Orca reads its heading" read_lines '^국회 예산안 본회의 통과' 6
check "its text" read_lines '내년도 예산안' 6
check "and its link" read_lines '^관련 기사: 예산 집행 계획' 6
shot screen-reader-04-article

step "a page's question"
press ctrl+l
type_text "$base/ask"
press Return
row "the question is spoken as a dialog with its text" '대화상자.*계속할까요'
status_command
last_row "Orca's status command names its default button" 'Default button is 확인'
stayed=1
for i in 1 2 3; do
    press Tab
    last_hears '^(확인|취소) ' || stayed=0
done
check "Tab stays in the question: 확인 and 취소 in turn" test "$stayed" = 1
check "확인 is spoken as the default button as it takes the focus" \
    grep -qP '확인 푸쉬 단추\.? (?i:기본|default)' <<<"$(tr '\n' ' ' <<<"$heard")"
press Escape
check "Esc answers it and the control that has the focus then is spoken" spoken_focus "$last"
row "the answered page's title is announced" '^(?!프레스레인 v4\.47).*멈춘 페이지'
shot screen-reader-05-question

step "F7 and the headline board"
press F7
row "F7 speaks the board's list" '새 기사 목록'
press Down
row "a headline is spoken with its paper, title and read state" '한빛일보'
row "  (its title)" '서울에 올해 첫눈|국회 예산안 본회의 통과'
row "  (unread)" '안 읽음'
check "Shift+Tab reaches the paper chooser, named by what it does" tab_to '^신문 고르기' 8 shift+Tab
press F7
shot screen-reader-06-board

step "the start page again"
press ctrl+l
type_text "$base/start"
press Return
hears '시험 시작 페이지'
step "F9 on a page without an article"
press F9
row "F9 on a page without an article says so" '이 페이지에서는 기사 본문을 찾지 못했습니다'

step "the article again"
press ctrl+l
type_text "$base/news/1"
press Return
hears '^(?!프레스레인 v4\.47).*국회 예산안 본회의 통과'
step "F9 and the reading view"
press F9
row "F9 speaks the reading view" '^(?!프레스레인 v4\.47).*국회 예산안 본회의 통과'
press F8
check "Tab reaches the article" tab_to '문서 웹' 12
check "Orca reads its heading" read_lines '^국회 예산안 본회의 통과' 6
check "and its text" read_lines '내년도 예산안' 6
shot screen-reader-07-reading-view
finish
