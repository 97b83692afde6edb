# shellcheck shell=bash
# Sourced by every end-to-end script once it has read its arguments into variables, $shots (the
# screenshot folder) among them: the scratch folder, the counting of expectations, the waits and
# the window look-ups they share.
#
# A script that finds the program's controls by their names (control_rect, click_control below)
# sets accessibility_bus=SECONDS before sourcing this file: it then runs again, at most that long,
# on a session bus of its own with the accessibility bus started, and Qt puts every window of the
# program on that bus as a screen reader sees it.
if [ -n "${accessibility_bus:-}" ] && [ -z "${E2E_ACCESSIBILITY_BUS:-}" ]; then
    exec env E2E_ACCESSIBILITY_BUS=1 timeout "$accessibility_bus" dbus-run-session -- bash "$0" "$@"
fi
set -uo pipefail
failures=0
passes=0
pids=()
# $shots, $build and $log are the sourcing script's (its screenshot folder, build folder and its
# server's request log).
# shellcheck disable=SC2154
mkdir -p "$shots"
# The scratch folder; the application folder is installed into it.
work=$(mktemp -d)
app="$work/PressLane"
access_tree=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/access_tree.py")
if [ -n "${E2E_ACCESSIBILITY_BUS:-}" ]; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
    pids+=("$!")
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
fi

# On exit every process a script started ends and its scratch folder $work goes. A script that
# keeps something of it defines on_exit, which runs between the two.
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    if declare -F on_exit >/dev/null; then on_exit; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Installs the build into the application folder $app; nothing more can be checked without it.
install_app() {
    # shellcheck disable=SC2154
    cmake --install "$build" --prefix "$app" >/dev/null || { echo "FAILED: install"; exit 1; }
}

# serve PROGRAM ARGS...: starts a loopback server that prints its port first; sets $served_port.
serve() {
    "$@" >"$work/port" &
    pids+=("$!")
    wait_for 5 test -s "$work/port"
    # shellcheck disable=SC2034  # for the scripts that source this
    served_port=$(head -1 "$work/port")
}

# launch PROGRAM ARGS...: starts a program of the application folder as $app_pid, its output
# appended to $work/NAME.log.
launch() {
    "$@" >>"$work/$(basename "$1").log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}

# Ends the script with the count of its expectations; it fails when one failed.
finish() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

check() {  # check NAME COMMAND...: one expectation
    local name="$1"
    shift
    if "$@"; then
        passes=$((passes + 1))
        echo "ok: $name"
    else
        failures=$((failures + 1))
        echo "FAILED: $name"
    fi
}

wait_for() {  # wait_for SECONDS COMMAND...: true once the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt "$deadline" ]; do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# The main window's panes start below its menu bar, this many pixels under the window's top edge.
# shellcheck disable=SC2034  # for the scripts that source this
menu_bar=22

gone() { ! kill -0 "$1" 2>/dev/null; }

# bytes_are FILE PRINTF_TEXT: the file holds exactly these bytes.
bytes_are() { [ -f "$1" ] && [ "$(od -An -c "$1" | tr -s ' ')" = "$(printf '%b' "$2" | od -An -c | tr -s ' ')" ]; }

# The main window of the program started as $app_pid, found by its caption; xdotool's own name
# matching does not read Korean reliably, so the titles are compared here.
main_window() {
    local id
    for id in $(xdotool search --pid "$app_pid" 2>/dev/null); do
        case "$(xdotool getwindowname "$id" 2>/dev/null)" in
            "프레스레인 v4.47 ["*) echo "$id"; return 0 ;;
        esac
    done
    return 1
}
has_main_window() { [ -n "$(main_window)" ]; }
# The main window's caption matches the Perl regular expression.
titled() { xdotool getwindowname "$(main_window)" 2>/dev/null | grep -qP -- "$1"; }
# Once the splash (the program's window titled " ") has closed, five seconds after the start, the
# main window as $win, active.
settle_main_window() {
    win=$(main_window)
    wait_for 20 no_window "$app_pid" " "
    xdotool windowactivate --sync "$win" 2>/dev/null
}

# The program's visible window whose title starts with PREFIX, and whether one is shown.
window_titled() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        case "$(xdotool getwindowname "$id" 2>/dev/null)" in
            "$1"*) echo "$id"; return 0 ;;
        esac
    done
    return 1
}
shown() { [ -n "$(window_titled "$1")" ]; }
not_shown() { ! shown "$1"; }
# The window of that title is shown and has the keyboard: what is typed now goes to it.
focused() { local id; id=$(window_titled "$1") && [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }
# answer TITLE: presses Enter (OK, or Yes) in the message box of that title once it has the
# keyboard, and waits for the box to go.
answer() {
    wait_for 10 shown "$1" && xdotool windowactivate --sync "$(window_titled "$1")" 2>/dev/null
    wait_for 10 focused "$1" || return 1
    xdotool key Return
    wait_for 10 not_shown "$1"
}

# window_of PID PATTERN: the first shown window of a process whose title matches the glob PATTERN.
window_of() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        # shellcheck disable=SC2254  # PATTERN is a glob
        case "$(xdotool getwindowname "$id" 2>/dev/null)" in
            $2) echo "$id"; return 0 ;;
        esac
    done
    return 1
}
has_window() { [ -n "$(window_of "$1" "$2")" ]; }
no_window() { ! has_window "$@"; }
# has_focus PID PATTERN: that window of the process is shown and has the keyboard.
has_focus() { local id; id=$(window_of "$1" "$2") && [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }

# press_keys WINDOW KEYS...: the keys typed into the window, one after another, as a user would.
press_keys() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    shift
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.3
    done
}

# control_rect NAME [WINDOW]: "X Y WIDTH HEIGHT", where on the screen the program's showing control
# named NAME is (a button, a box, a picture that acts as one, a list's row or cell), as the
# accessibility bus tells a screen reader; in the window whose title starts with WINDOW when one is
# given. Needs accessibility_bus (above).
control_rect() { timeout 20 "${access_tree[@]}" rect "$app_pid" "$@" 2>/dev/null; }
# control_centre NAME [WINDOW]: "X Y", the middle of that control on the screen, once the bus
# shows it (a window or menu just opened reaches the bus a moment after the screen), within about
# five seconds.
control_centre() {
    local x y w h i
    for ((i = 0; i < 15; i++)); do
        read -r x y w h < <(control_rect "$1" "${2:-}")
        [ -n "${h:-}" ] && break
        sleep 0.3
    done
    if [ -z "${h:-}" ]; then
        echo "no control named '$1' shows" >&2
        return 1
    fi
    echo "$((x + w / 2)) $((y + h / 2))"
}
# click_control NAME [WINDOW] [CLICK_ARGS]: the pointer moved to the middle of that control and a
# click there (CLICK_ARGS as xdotool's click takes them: "3", "--repeat 2 --delay 120 1").
click_control() {
    local click
    point_to "$1" "${2:-}" || return 1
    read -ra click <<<"${3:-1}"
    xdotool click "${click[@]}"
}
# point_to NAME [WINDOW]: the pointer moved to the middle of that control, to rest there.
point_to() {
    local x y
    read -r x y < <(control_centre "$1" "${2:-}") || return 1
    xdotool mousemove "$x" "$y"
}

shot() { import -window root "$shots/$1.png" 2>/dev/null; }
# listening PORT: a server listens on that loopback port.
listening() { ss -Hltn "sport = :$1" 2>/dev/null | grep -q .; }
# requested PATH: the loopback server's request log $log holds that line.
# shellcheck disable=SC2154
requested() { grep -qxF -- "$1" "$log" 2>/dev/null; }

# The tray icon: the program's small window embedded in the window manager's tray.
tray_icon() {
    local id w h
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        read -r w h < <(xwininfo -id "$id" 2>/dev/null |
            awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
        if [ "${w:-0}" -le 32 ] && [ "${h:-0}" -le 32 ] && [ "${w:-0}" -gt 0 ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
has_tray_icon() { [ -n "$(tray_icon)" ]; }
# A menu or a drop-down list of the program is open: a shown window of its own that the window
# manager leaves alone (placed by the program itself), neither a tooltip nor the tray icon.
is_tooltip() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP; }
menu_shown() {
    local id tray
    tray=$(tray_icon)
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [ "$id" = "$tray" ] && continue
        is_tooltip "$id" && continue
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}
no_menu() { ! menu_shown; }
click_tray() {  # click_tray BUTTON: near the icon's lower edge, which a balloon never covers
    local x y w h
    read -r x y w h < <(xwininfo -id "$(tray_icon)" | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    xdotool mousemove $((x + w / 2)) $((y + h - 4)) click "$1"
}
