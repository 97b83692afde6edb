# The program folder is the package's: its programs, its library and its marker, which dpkg adds
# and removes. A copy run by root before the marker came kept its records there, and its update
# chain its scratch files. Those leftovers are cleared so that removing the package leaves nothing
# there: the scratch files go, and root's records move to root's own data folder, where this
# version keeps them. They move together (a database with its log), and into a folder of their
# own beside root's records when any of them would replace one there. DPKG_ROOT is set when dpkg
# works on another root.
program_folder="${DPKG_ROOT:-}/usr/lib/presslane"

left_entries() {
    for entry in "$program_folder"/* "$program_folder"/.[!.]*; do
        [ -e "$entry" ] || [ -L "$entry" ] || continue
        case "${entry##*/}" in
        lane_desk | update | libGrabkit.so | installed.txt) ;;
        *) echo "$entry" ;;
        esac
    done
}

clear_program_folder() {
    [ -d "$program_folder" ] || return 0
    rm -f -- "$program_folder/temp_file.exe" "$program_folder/temp_file_update.exe"
    entries=$(left_entries)
    [ -n "$entries" ] || return 0
    root_home=$(awk -F: '$1 == "root" { print $6; exit }' "${DPKG_ROOT:-}/etc/passwd" \
        2>/dev/null || true)
    data="${DPKG_ROOT:-}${root_home:-/root}/.local/share/presslane"
    target="$data"
    # One entry a line, whatever blanks its name holds.
    IFS='
'
    for entry in $entries; do
        if [ -e "$data/${entry##*/}" ] || [ -L "$data/${entry##*/}" ]; then
            target="$data/left-in-program-folder-$(date +%Y%m%d-%H%M%S)"
            break
        fi
    done
    (umask 077 && mkdir -p "$target")
    for entry in $entries; do
        mv -- "$entry" "$target/"
    done
    unset IFS
}
