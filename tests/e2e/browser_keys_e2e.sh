#!/usr/bin/env bash
# End-to-end: the keys of the main window typed into a page and into the address box, the find
# bar, the page zoom across a restart, a file a page offers, and the page's context menu, on the
# installed program against a loopback server that logs every request. The default web browser is
# a stand-in that writes down what it was asked to open; the downloads folder is the scratch
# folder's own. Arguments: build folder, browse server, screenshot folder.
build="$1"
browse_server="$2"
shots="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
log="$work/requests.log"
opened="$work/opened"
downloads="$work/downloads"

requests_of() { grep -cxF -- "$1" "$log" 2>/dev/null; }
requested_times() { [ "$(requests_of "$1")" -eq "$2" ]; }
opened_is() { [ -f "$opened" ] && [ "$(tail -1 "$opened")" = "$1" ]; }
# The page's pixels: a part of the browser below the address row, as raw bytes.
page_pixels() { import -window "$(main_window)" -crop 700x420+40+140 rgb:- 2>/dev/null; }
# The pixels the page shows now are the same as those kept in the file.
page_is() { page_pixels | cmp -s - "$1"; }
page_is_not() { ! page_is "$1"; }
# The bottom right corner of the page, where the find bar lies, shows nothing but the white of
# the long page (its lines are short).
find_bar_area_white() {
    [ "$(import -window "$(main_window)" -crop 360x16+1000+820 -format '%[fx:minima]' info: 2>/dev/null)" = 1 ]
}
find_bar_shown() { ! find_bar_area_white; }
# The page shows the same pixels twice, a moment apart: nothing is being painted over it.
page_steady() { page_pixels >"$work/steady" && sleep 0.3 && page_is "$work/steady"; }
# The top right corner of the page, where the first page shows how often it was served.
serial_pixels() { import -window "$(main_window)" -crop 400x200+1000+140 rgb:- 2>/dev/null; }
# first_titled [N]: the caption names the first page (its N-th serving).
first_titled() {
    local n='\d+'
    [ $# -gt 0 ] && n=$1
    titled "::: 첫째 기사 \\($n\\)\$"
}
# first_shown N BEFORE: the N-th serving of the first page has loaded (its title is in the
# caption) and is painted: its corner no longer shows the pixels kept in BEFORE, and holds still.
first_shown() {
    first_titled "$1" && ! serial_pixels | cmp -s - "$2" && page_steady
}
# keep NAME: the page's pixels now, kept to wait for a change from them.
keep() { page_pixels >"$work/$1"; }
# repainted NAME: the page no longer shows the pixels kept under NAME, and holds still.
repainted() { page_is_not "$work/$1" && page_steady; }
# Somewhere on the page that is neither a link nor anything else: the keyboard goes to the page.
click_page() { xdotool mousemove --window "$(main_window)" 900 600 click 1; sleep 0.3; }
open_typed() {  # open_typed ADDRESS: Ctrl+L, the address typed over the selected text, Enter
    xdotool key ctrl+l
    sleep 0.3
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# What the downloads folder held, when an expectation failed.
on_exit() { [ "$failures" -eq 0 ] || ls -la "$downloads"; }

install_app
mkdir -p "$work/bin" "$work/config" "$downloads"
# The stand-in's own $1, written as it stands.
# shellcheck disable=SC2016
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
export XDG_CONFIG_HOME="$work/config"
printf 'XDG_DOWNLOAD_DIR="%s"\n' "$downloads" >"$work/config/user-dirs.dirs"
serve "$browse_server" 280 "$log"
base="http://127.0.0.1:$served_port"
printf '%s/first|0\r\n' "$base" >"$app/lane_desk_setting.res"
printf '1500|0|21000|13500\r\n' >"$app/lane_desk_x_y_setting.res"

launch "$app/lane_desk"
check "the start page opens" wait_for 40 first_titled 1
settle_main_window

# Keys typed while the keyboard is inside the page. Each reload is waited for until the new
# serving shows, as a person would before clicking on it.
click_page
wait_for 10 page_steady
serial_pixels >"$work/serial1"
xdotool key F5
check "F5 asks the server for the page again" wait_for 10 requested_times /first 2
check "the reloaded page shows" wait_for 10 first_shown 2 "$work/serial1"
serial_pixels >"$work/serial2"
xdotool key ctrl+r
check "Ctrl+R too" wait_for 10 requested_times /first 3
check "the page reloaded again shows" wait_for 10 first_shown 3 "$work/serial2"
keep reloaded
xdotool mousemove --window "$(main_window)" 300 250 click 1
check "the link opens the second page" wait_for 10 titled '::: 둘째 기사$'
wait_for 10 repainted reloaded
click_page
keep second
xdotool key alt+Left
check "Alt+Left goes back" wait_for 10 first_titled
wait_for 10 repainted second
keep back
xdotool key alt+Right
check "Alt+Right goes forward" wait_for 10 titled '::: 둘째 기사$'
wait_for 10 repainted back

# A page that retitles itself once loaded: the caption follows it, with no load to report.
open_typed "$base/retitled"
check "the caption follows the title a page sets after its load" \
    wait_for 10 titled '::: 새 소식 \(3\)$'

# Ctrl+L from inside the page: the address box takes what is typed over its selected text.
click_page
open_typed "127.0.0.1:$served_port/typed"
check "Ctrl+L, typing and Enter open the typed address" wait_for 10 titled '::: 입력한 주소$'

# Find: the word is on the long page seven times. The first match shows, each Enter shows the
# next one further down, and the eighth Enter is back at the first.
keep typed
open_typed "$base/long"
wait_for 10 titled '::: 긴 기사$'
wait_for 10 repainted typed
click_page
keep long
xdotool key ctrl+f
wait_for 5 find_bar_shown
xdotool type --delay 100 "특종"
wait_for 10 repainted long
page_pixels >"$work/match1"
shot find-bar
check "the find bar shows over the bottom of the page" find_bar_shown
matches=0
for i in $(seq 1 9); do
    keep match
    xdotool key Return
    wait_for 5 repainted match
    if page_is "$work/match1"; then
        matches=$i
        break
    fi
done
check "Ctrl+F finds the Korean word seven times in the long page" test "$matches" -eq 7
xdotool key Escape
check "Esc closes the find bar" wait_for 5 find_bar_area_white
shot find-bar-closed

# Zoom: Ctrl+plus makes the page larger, and the next start shows it at that size.
keep found
open_typed "$base/first"
wait_for 10 first_titled
wait_for 10 repainted found
click_page
page_pixels >"$work/normal"
xdotool key ctrl+plus
wait_for 5 repainted normal
page_pixels >"$work/zoomed"
check "Ctrl+plus makes the page larger" page_is_not "$work/normal"
check "the size is written to its own record file" \
    wait_for 5 bytes_are "$app/lane_desk_zoom.res" '110\r\n'

# Downloads: the link's file lands in the downloads folder, and a second one beside it.
open_typed "$base/files"
wait_for 10 titled '::: 자료실$'
wait_for 10 repainted zoomed
xdotool mousemove --window "$(main_window)" 300 250 click 1
check "the offered file is saved with the served bytes" \
    wait_for 15 bytes_are "$downloads/report.pdf" '%PDF-1.4\n\001\002\003 presslane\n'
sleep 1
shot download-done
xdotool mousemove --window "$(main_window)" 300 250 click 1
check "a second one gets a name of its own" \
    wait_for 15 bytes_are "$downloads/report (2).pdf" '%PDF-1.4\n\001\002\003 presslane\n'
check "the first one is left as it was" \
    bytes_are "$downloads/report.pdf" '%PDF-1.4\n\001\002\003 presslane\n'

# A name longer than the file system takes is saved shorter, at a whole character and with its
# extension, within seconds, and the window goes on answering.
long_saved() {
    local f
    for f in "$downloads"/가*.pdf; do
        [ -f "$f" ] && [ "$(basename "$f" | wc -c)" -le 256 ] &&
            [ "$(basename "$f")" = "$(printf '가%.0s' $(seq 78)).pdf" ] &&
            bytes_are "$f" '%PDF-1.4\n\001\002\003 presslane\n' && return 0
    done
    return 1
}
open_typed "$base/longname"
wait_for 10 titled '::: 긴 이름$'
xdotool mousemove --window "$(main_window)" 300 250 click 1
check "a 300-byte name is saved under 78 of its characters and .pdf" wait_for 10 long_saved
open_typed "$base/typed"
check "the window answers after it" wait_for 10 titled '::: 입력한 주소$'

# A right-to-left override does not make it into the saved name.
open_typed "$base/rtl"
wait_for 10 titled '::: 뒤집힌 이름$'
xdotool mousemove --window "$(main_window)" 300 250 click 1
check "the override is gone from the saved name" wait_for 10 bytes_are "$downloads/invfdp.exe" 'MZ presslane'
check "nothing is saved under a name holding it" \
    test -z "$(find "$downloads" -name "*$(printf '\342\200\256')*")"

# A page starts one download by itself; its second one is dropped.
open_typed "$base/auto"
check "the page's first download of its own is saved" \
    wait_for 10 bytes_are "$downloads/auto1.pdf" '%PDF-1.4\n\001\002\003 presslane\n'
check "the page has tried its second" wait_for 10 titled '::: 입력한 주소$'
check "the second is not saved" test ! -e "$downloads/auto2.pdf"

# The context menu of a link: its first entry opens the link in the default browser.
keep files
open_typed "$base/first"
wait_for 10 first_titled
wait_for 10 repainted files
xdotool mousemove --window "$(main_window)" 300 250 click 3
wait_for 5 menu_shown
shot context-menu
xdotool key Down Return
check "the context menu opens the link in the default browser" \
    wait_for 10 opened_is "$base/second"

wmctrl -i -c "$(main_window)"
wait_for 15 gone "$app_pid"
launch "$app/lane_desk"
check "the start page opens again" wait_for 40 first_titled
settle_main_window
check "the page shows at the size chosen in the last run" wait_for 10 page_is "$work/zoomed"
wmctrl -i -c "$(main_window)"
wait_for 15 gone "$app_pid"

finish
