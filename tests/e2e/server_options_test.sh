#!/usr/bin/env bash
# lane_server refuses an option whose number it cannot take whole: a port past 65535 that would
# wrap around to another, digits followed by other text, a window that is no number or too long
# to count, a limit past the largest number. Each must end at once with the usage, never serve.
# A well-formed set of the same options serves. No display. Arguments: lane_server, the published
# tree.
set -u
lane_server="$1"
site="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
failed=0

refused() {
    local rc=0
    timeout 10 "$lane_server" --root "$site" --host 127.0.0.1 --counter "$work/counter" "$@" \
        >/dev/null 2>"$work/err" || rc=$?
    if [ "$rc" = 2 ] && grep -q '^usage: lane_server' "$work/err"; then
        echo "ok   refused: $*"
    else
        echo "FAIL not refused (exit $rc): $*"
        failed=1
    fi
}

refused --port $((port + 4294967296))
refused --port "${port}abc"
refused --port "$port" --mail-window nan
refused --port "$port" --mail-window inf
refused --port "$port" --mail-window 1e300
refused --port "$port" --mail-limit 5x
refused --port "$port" --recipient-limit 99999999999999999999
refused --port "$port" --hourly-limit -3

"$lane_server" --root "$site" --host 127.0.0.1 --counter "$work/counter" --port "$port" \
    --mail-limit 3 --mail-window 0.5 --hourly-limit 20 >"$work/out" 2>&1 &
server=$!
for _ in $(seq 50); do
    grep -q '^lane_server: publishing' "$work/out" && break
    sleep 0.1
done
if grep -q '^lane_server: publishing' "$work/out"; then
    echo "ok   well-formed options serve"
else
    echo "FAIL well-formed options do not serve: $(cat "$work/out")"
    failed=1
fi
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$failed"
