#!/usr/bin/env bash
# End-to-end: the reader's things going out and coming back. The scrap pane's "스크랩북 내보내기…"
# writes the scrapbook as an EPUB book that epubcheck passes and in which the kept article's text
# is found, in the scrapbook's order; the menu's command writes the page to print. "백업 만들기…"
# writes the records into one file; after a bookmark is added, "백업에서 되살리기…" refuses a
# foreign archive and changes nothing, then puts the records back from the backup, the program
# starts again by itself, and its bookmarks window lists the bookmark as it was.
# Every command is given by keys or a click on a control found by its name on the accessibility
# bus; every file by typing its name into the file dialog. Arguments: build folder,
# lane_desk_loopback, screenshot folder.
accessibility_bus=300
build="$1"
loopback_program="$2"
shots="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
on_exit() { cp "$work"/out/*.html "$shots/" 2>/dev/null; }

menu() { press_keys "$(main_window)" "$@"; }
# other_window TITLE ID: a shown window of that title that is not the window ID.
other_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [ "$id" = "$2" ] && continue
        case "$(xdotool getwindowname "$id" 2>/dev/null)" in
            "$1"*) echo "$id"; return 0 ;;
        esac
    done
    return 1
}
has_other_window() { [ -n "$(other_window "$@")" ]; }
window_gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1 || ! xwininfo -id "$1" | grep -q IsViewable; }
# choose_file TITLE PATH: types the path into the file dialog of that title and takes it; a second
# Enter when the first only took the name its completion offered. Sets $chooser to the dialog.
choose_file() {
    wait_for 15 focused "$1" || return 1
    chooser=$(window_titled "$1")
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    wait_for 3 window_gone "$chooser" && return 0
    xdotool key Return
    wait_for 10 window_gone "$chooser"
}
# The book's entries in order, and whether one of them holds a text.
book_entries() { python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$1"; }
book_holds() {
    python3 - "$1" "$2" <<'PY'
import sys, zipfile
book = zipfile.ZipFile(sys.argv[1])
sys.exit(0 if any(sys.argv[2] in book.read(n).decode("utf-8") for n in book.namelist()) else 1)
PY
}
# The chapters' titles in the order of the book's spine.
chapter_titles() {
    python3 - "$1" <<'PY'
import re, sys, zipfile
book = zipfile.ZipFile(sys.argv[1])
opf = book.read("EPUB/package.opf").decode()
files = dict(re.findall(r'<item id="([^"]+)" href="([^"]+)"', opf))
for ref in re.findall(r'<itemref idref="([^"]+)"', opf):
    if ref != "nav":
        print(re.search(r"<h1>(.*?)</h1>", book.read("EPUB/" + files[ref]).decode()).group(1))
PY
}
# The name of a scrap's kept files: FNV-1a of its line as stored.
entry_name() {
    python3 -c '
import sys
h = 14695981039346656037
for b in sys.argv[1].encode():
    h = ((h ^ b) * 1099511628211) % 2**64
print("%016x" % h)' "$1"
}
# bookmark_listed NAME ADDRESS: the bookmarks window lists it as "NAME", 30 blanks, "|ADDRESS".
bookmark_listed() { control_rect "$(printf '%s%30s|%s' "$1" '' "$2")" "프레스레인 북마크" >/dev/null; }
bookmark_not_listed() { ! bookmark_listed "$@"; }
kept_backup() { compgen -G "$app/backups/before-restore-*.zip" >/dev/null; }

install_app
cp "$loopback_program" "$app/lane_desk"
mkdir -p "$work/out" "$app/scraps"
printf 'about:blank|0\r\n' >"$app/lane_desk_setting.res"
printf '0|0|15000|11000\r\n' >"$app/lane_desk_x_y_setting.res"
printf '한빛일보|http://hanbit.test/\r\n' | iconv -f UTF-8 -t CP949 >"$app/bookmark.res"
cp "$app/bookmark.res" "$work/bookmark.before"
{
    printf '2026-12-01|국회 예산안 처리|http://news.test/1\r\n'
    printf '2026-12-02|<b>굵은</b> 제목 & 기호|javascript:alert(1)\r\n'
    printf '2026-12-03|옛 스크랩|http://news.test/3\r\n'
} | iconv -f UTF-8 -t CP949 >"$app/scrapbook.res"
printf '국회 예산안 처리\n국회는 본회의에서 내년도 예산안을 처리했다.\n여야가 합의했다.' \
    >"$app/scraps/$(entry_name '2026-12-01|국회 예산안 처리|http://news.test/1').txt"

launch "$app/lane_desk"
check "the main window opens" wait_for 40 has_main_window
settle_main_window

# The scrapbook as a book, from the scrap pane's button.
click_control "MY스크랩"
export_button_shown() { control_rect "스크랩북 내보내기…" >/dev/null; }
check "the scrap pane shows its export button" wait_for 15 export_button_shown
shot records-scrap-pane
click_control "스크랩북 내보내기…"
check "the button asks where the book goes" choose_file "스크랩북 내보내기" "$work/out/book.epub"
check "the book is written" wait_for 15 test -s "$work/out/book.epub"
check "the program says how many scraps it wrote" answer "스크랩북 내보내기"
check "epubcheck finds no error and no warning in the book" \
    java -jar /usr/share/java/epubcheck.jar --failonwarnings "$work/out/book.epub"
check "the book's first entry is its mimetype" \
    test "$(book_entries "$work/out/book.epub" | head -1)" = mimetype
check "the kept article's text is found in the book" \
    book_holds "$work/out/book.epub" "본회의에서 내년도 예산안을 처리했다."
check "the chapters keep the scrapbook's order, the markup of a title as text" test \
    "$(chapter_titles "$work/out/book.epub")" = "$(printf '국회 예산안 처리\n&lt;b&gt;굵은&lt;/b&gt; 제목 &amp; 기호\n옛 스크랩')"
no_script_link() { ! book_holds "$work/out/book.epub" 'href="javascript'; }
check "a script's address is no link" no_script_link

# The page to print, from the menu bar by keys.
menu alt+a b
check "the menu's command asks too" choose_file "스크랩북 내보내기" "$work/out/scraps.html"
check "the page to print is written" wait_for 15 test -s "$work/out/scraps.html"
answer "스크랩북 내보내기"
check "the page is marked Korean" grep -q '<html lang="ko">' "$work/out/scraps.html"
check "the page holds the kept text" grep -q '본회의에서 내년도 예산안을 처리했다.' "$work/out/scraps.html"

# One backup file, then the bookmarks deleted, then the backup restored.
menu alt+e b
check "백업 만들기 asks where the backup goes" choose_file "백업 만들기" "$work/out/records.zip"
check "the backup is written" wait_for 15 test -s "$work/out/records.zip"
check "the program says the backup was made" answer "백업 만들기"
check "the backup lists the bookmarks with their size and SHA-256" \
    python3 -c 'import hashlib, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
b = open(sys.argv[2], "rb").read()
line = "file %d %s bookmark.res" % (len(b), hashlib.sha256(b).hexdigest())
sys.exit(0 if line in z.read("presslane-backup.txt").decode().splitlines() else 1)' \
    "$work/out/records.zip" "$work/bookmark.before"

menu alt+o Down Down Return
check "the bookmarks window lists the bookmark" wait_for 15 bookmark_listed 한빛일보 http://hanbit.test/
# A second bookmark: the address box has the focus, the name goes first, then "북마크하기".
wait_for 5 focused "프레스레인 북마크"
xdotool type --delay 20 "http://other.test/"
xdotool key shift+Tab
xdotool type --delay 20 "Other"
xdotool key Tab Tab space
check "adding tells so" answer "saved"
check "the window closes after adding" wait_for 10 not_shown "프레스레인 북마크"
{ cat "$work/bookmark.before"; printf 'Other|http://other.test/\r\n'; } >"$work/bookmark.added"
check "the bookmark file holds both bookmarks" cmp -s "$app/bookmark.res" "$work/bookmark.added"

# A foreign archive (the book is a zip file too) changes nothing, and the program says why.
menu alt+e r
check "백업에서 되살리기 takes any file" choose_file "백업에서 되살리기" "$work/out/book.epub"
check "a foreign archive is refused" wait_for 15 has_other_window "백업에서 되살리기" "$chooser"
refusal=$(other_window "백업에서 되살리기" "$chooser")
shot records-foreign-archive
xdotool windowactivate --sync "$refusal" 2>/dev/null
xdotool key Return
check "the refusal closes" wait_for 10 window_gone "$refusal"
check "and no record changed" cmp -s "$app/bookmark.res" "$work/bookmark.added"
no_kept_backup() { ! kept_backup; }
check "nor was a backup of them kept" no_kept_backup

first_pid=$app_pid
menu alt+e r
check "백업에서 되살리기 asks for the backup" choose_file "백업에서 되살리기" "$work/out/records.zip"
check "the program asks before it restores" wait_for 15 has_other_window "백업에서 되살리기" "$chooser"
shot records-restore-question
question=$(other_window "백업에서 되살리기" "$chooser")
xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key Return
check "the program says it restored and starts again" answer "성공"
check "the program ends" wait_for 20 gone "$first_pid"
new_program() { pgrep -nxf "$app/lane_desk" | grep -vx "$first_pid"; }
new_program_runs() { new_program >/dev/null; }
check "a new program starts" wait_for 20 new_program_runs
app_pid=$(new_program)
pids+=("$app_pid")
check "its main window opens" wait_for 40 has_main_window
settle_main_window
check "the bookmark file is as it was" cmp -s "$app/bookmark.res" "$work/bookmark.before"
check "the records before the restore are kept as a backup of their own" kept_backup
menu alt+o Down Down Return
check "the bookmarks window lists the bookmark again" \
    wait_for 15 bookmark_listed 한빛일보 http://hanbit.test/
check "and not the one added after the backup" bookmark_not_listed Other http://other.test/
shot records-bookmark-restored
wmctrl -i -c "$(window_titled "프레스레인 북마크")"
wait_for 10 not_shown "프레스레인 북마크"
wmctrl -i -c "$(main_window)"
check "closing ends the program" wait_for 20 gone "$app_pid"
finish
