#!/usr/bin/env bash
# End-to-end: what comes in from other programs, on the installed program with real keys and
# clicks. Ctrl+Shift+O opens the file window, an OPML list of 30 papers in folders (and one
# address of another kind) is typed in, the program says what it followed, and the headline board
# lists a headline of each of the 30 papers, served over loopback; the board's own
# "목록 내보내기…" writes them out again. Ctrl+Shift+B finds the Firefox profile in the reader's home
# folder, a Return takes its bookmarks (one already kept, one not a web address), and the
# bookmarks window lists them with their folder in their names.
# Arguments: build folder, screenshot folder.
accessibility_bus=150
build="$1"
shots="$2"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
board=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/feeds_board.py")
log="$work/requests.log"
on_exit() { cp "$work/lane_desk.log" "$shots/" 2>/dev/null; }

rows() { timeout 20 "${board[@]}" rows "$app_pid" 2>/dev/null; }
listed() { [ "$(rows | grep -c '')" -eq "$1" ]; }
# says WINDOW TEXT: the program's showing window WINDOW reads TEXT to a screen reader.
says() { local r; r=$(timeout 20 "${access_tree[@]}" says "$app_pid" "$1" 2>/dev/null); grep -qF -- "$2" <<<"$r"; }
records() { iconv -f cp949 -t utf-8 "$app/$1" 2>/dev/null | tr -d '\r'; }
# The focus is in a text box of the program (the file window's name box once it has settled).
in_text_box() { timeout 10 "${access_tree[@]}" focus "$app_pid" 2>/dev/null | grep -qE '^(text|entry)\|'; }
# type_path TEXT: the text pasted into the focused box in place of its old text, as xdotool types
# Korean letters unreliably.
type_path() {
    wait_for 10 in_text_box
    printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1
    xdotool key ctrl+a ctrl+v
}

# A paper site of 30 feeds, each with one headline, served by Python's own HTTP server.
site="$work/site"
mkdir -p "$site/rss"
printf '<html><head><meta charset="utf-8"><title>시작</title></head><body>시작</body></html>' >"$site/index.html"
for n in $(seq 1 30); do
    printf '<?xml version="1.0" encoding="UTF-8"?><rss version="2.0"><channel><title>신문 %d</title>
<link>http://example.invalid/</link><item><title>신문 %d의 기사</title><link>/news/%d</link>
<guid>n%d</guid><pubDate>Sat, 12 Dec 2026 0%d:00:00 +0900</pubDate></item></channel></rss>' \
        "$n" "$n" "$n" "$n" "$((n % 10))" >"$site/rss/$n.xml"
done
serve python3 -u -c '
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
class Quiet(handler.func):
    def log_message(self, *args):
        with open(sys.argv[2], "a") as log:
            log.write(self.path + "\n")
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
server.serve_forever()
' "$site" "$log"
base="http://127.0.0.1:$served_port"

# The list: three folders of ten papers, and an address that is no feed's.
list="$work/in/구독 목록.opml"
mkdir -p "$work/in"
{
    echo '<?xml version="1.0" encoding="UTF-8"?><opml version="2.0"><head><title>다른 리더</title></head><body>'
    for folder in 0 1 2; do
        echo "<outline text=\"폴더 $folder\">"
        for i in $(seq 1 10); do
            n=$((folder * 10 + i))
            echo "<outline type=\"rss\" text=\"신문 $n\" xmlUrl=\"$base/rss/$n.xml\" htmlUrl=\"$base/\"/>"
        done
        echo "</outline>"
    done
    echo '<outline type="rss" text="나쁨" xmlUrl="javascript:alert(1)"/></body></opml>'
} >"$list"

# A Firefox profile in the reader's home folder, its bookmarks in a folder of the toolbar.
home="$work/home"
profile="$home/.mozilla/firefox/e2e.default-esr"
mkdir -p "$profile"
sqlite3 "$profile/places.sqlite" "
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,
    parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);
INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),
    (2, 2, NULL, 1, 0, 'menu', 'menu________'), (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'),
    (10, 2, NULL, 3, 0, '뉴스', 'news________');
INSERT INTO moz_places VALUES (20, '$base/bm/1', NULL), (21, '$base/bm/2', NULL),
    (22, '$base/kept', NULL), (23, 'javascript:void(0)', NULL), (24, '$base/bm/3', NULL);
INSERT INTO moz_bookmarks VALUES (20, 1, 20, 10, 0, '한빛일보', 'a1'),
    (21, 1, 21, 10, 1, '새벽경제', 'a2'), (22, 1, 22, 3, 1, '이미 있음', 'a3'),
    (23, 1, 23, 3, 2, '스크립트', 'a4'), (24, 1, 24, 2, 0, '메뉴의 신문', 'a5');"
cp "$profile/places.sqlite" "$work/places.before"

install_app
printf '%s/index.html|1\r\n' "$base" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"
printf '있던 북마크|%s/kept\r\n' "$base" | iconv -f utf-8 -t cp949 >"$app/bookmark.res"

HOME="$home" launch "$app/lane_desk"
check "the main window opens on the start page" wait_for 40 titled '::: 시작$'
settle_main_window

# The feed list, by its key and the file window.
press_keys "$win" ctrl+shift+o
check "Ctrl+Shift+O opens the file window" wait_for 15 focused "구독 목록 가져오기"
type_path "$list"
xdotool key Return
check "the program says what it followed" wait_for 20 says "구독 목록" \
    "구독 30개를 추가했습니다. 이미 구독 중 0개, 거부 1개"
shot exchange-feeds-imported
xdotool key Return
check "the 30 papers are in the record file, in the list's order" bash -c \
    "[ \"\$(iconv -f cp949 -t utf-8 '$app/feeds.res' | grep -c '')\" -eq 30 ] &&
     iconv -f cp949 -t utf-8 '$app/feeds.res' | tail -1 | grep -qF '$base/rss/30.xml|신문 30|$base/'"

press_keys "$win" F7
check "the board lists a headline of each of the 30 papers" wait_for 60 listed 30
first_paper_listed() { local r; r=$(rows); grep -qF -- "|신문 1의 기사|" <<<"$r"; }
check "the first paper's among them" first_paper_listed
shot exchange-board

out="$work/out/내보낸 목록.opml"
mkdir -p "$work/out"
click_control "목록 내보내기…"
check "the board's button opens the save window" wait_for 15 focused "구독 목록 내보내기"
type_path "$out"
xdotool key Return
check "the program says it wrote them there" wait_for 20 says "구독 목록" "구독 30개를 내보냈습니다: $out"
xdotool key Return
check "the file lists the 30 feeds" test "$(grep -c 'xmlUrl=' "$out")" -eq 30
press_keys "$win" Escape

# The bookmarks, from the Firefox profile found in the home folder.
press_keys "$win" ctrl+shift+b
check "Ctrl+Shift+B offers the browser profiles found" wait_for 15 says "북마크 가져오기" \
    "Firefox (e2e.default-esr)"
xdotool key Return
check "the program says what it added and skipped" wait_for 20 says "북마크" \
    "북마크 3개를 가져왔습니다. 이미 있는 주소 1개는 건너뛰었습니다. http/https 주소가 아닌 1개는 가져오지 않았습니다."
xdotool key Return
check "they are in the record file after the one it had" bash -c "
    [ \"\$(iconv -f cp949 -t utf-8 '$app/bookmark.res' | tr -d '\r')\" = \"있던 북마크|$base/kept
메뉴의 신문|$base/bm/3
뉴스 / 한빛일보|$base/bm/1
뉴스 / 새벽경제|$base/bm/2\" ]"
check "the profile's file is as it was" cmp -s "$profile/places.sqlite" "$work/places.before"

click_control "북마크" "프레스레인 v4.47"
check "the bookmarks window opens" wait_for 15 shown "프레스레인 북마크"
check "it lists the imported bookmarks with their folder" wait_for 15 says "프레스레인 북마크" \
    "뉴스 / 한빛일보"
check "and counts four" says "프레스레인 북마크" "4 개"
shot exchange-bookmarks
press_keys "$(window_titled "프레스레인 북마크")" Escape
check "Esc closes it" wait_for 10 not_shown "프레스레인 북마크"
check "the bookmarks stay as imported" test "$(records bookmark.res | grep -c '')" -eq 4

finish
