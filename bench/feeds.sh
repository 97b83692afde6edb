#!/usr/bin/env bash
# The feed engine at scale, against peers in the same run. 200 followed feeds of 50 items (titles
# with markup, a description each) are served by nginx on loopback (static files, with ETag and
# Last-Modified, so an unchanged feed is a 304), and refreshed, three rounds interleaved, by:
#   - PressLane's FeedService (fetch, parse, store descriptions and the search's index), first and
#     unchanged (all 304), waited for in an event loop that sleeps (its processor time is shown);
#   - newsboat with "reload-threads 4" (Debian's newsboat; this script installs it with apt-get
#     when it is missing and it may), from an empty cache, and again unchanged;
#   - the bare transfers of the same 200 documents with Qt Network, 4 at a time;
#   - with BENCH_BASE_REV=<revision> (for example main before a change), the same refresh built
#     from that revision's library, so the new rules' cost is measured on the same server.
# Then feeds_bench: the board's query over 20,000 headlines and the search over 100,000 against a
# LIKE scan. Prints medians and ratios; asserts nothing.
# Usage: [BENCH_BASE_REV=REV] bash bench/feeds.sh [BUILD_FOLDER]
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
cmake --build "$build" --target feeds_bench feeds_refresh_bench >/dev/null || exit 1
echo "processors: $(nproc)"

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

if ! command -v newsboat >/dev/null; then
    apt-get install -y newsboat >/dev/null 2>&1 || echo "note: newsboat is missing (apt-get install newsboat)"
fi

# The previous revision's refresh, built from its own tree with this bench's source beside it.
base_bench=""
if [ -n "${BENCH_BASE_REV:-}" ]; then
    base_src="$build/bench-base/src"
    base_build="$build/bench-base/build"
    rm -rf "$base_src"
    mkdir -p "$base_src"
    git -C "$here/.." archive "$BENCH_BASE_REV" | tar -x -C "$base_src"
    cp "$here/feeds_refresh_bench.cpp" "$base_src/bench/"
    cat >>"$base_src/bench/CMakeLists.txt" <<'CMAKE'
add_executable(feeds_refresh_bench feeds_refresh_bench.cpp)
target_link_libraries(feeds_refresh_bench PRIVATE presslane_feeds_qt Qt6::Network)
CMAKE
    CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache \
        cmake -S "$base_src" -B "$base_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPRESSLANE_TESTS=ON >"$work/base-cmake.log" 2>&1 &&
        cmake --build "$base_build" -j 2 --target feeds_refresh_bench >"$work/base-build.log" 2>&1 &&
        base_bench="$base_build/bench/feeds_refresh_bench"
    [ -n "$base_bench" ] || { echo "note: $BENCH_BASE_REV could not be built"; tail -n 5 "$work"/base-*.log; }
fi

"$build/bench/feeds_refresh_bench" write "$work/www/feed" || exit 1
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/nginx"
cat >"$work/nginx.conf" <<CONF
$([ "$(id -u)" = 0 ] && echo "user root;")
worker_processes 2;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 512; }
http {
    types { application/rss+xml xml; }
    access_log off;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    server { listen 127.0.0.1:$port; root $work/www; }
}
CONF
# nginx's error log and what it prints before it opens that log go to one file, both appended.
# shellcheck disable=SC2094
nginx -c "$work/nginx.conf" -p "$work/nginx" -e "$work/nginx-error.log" -g "daemon off;" \
    >>"$work/nginx-error.log" 2>&1 &
pids+=("$!")
base="http://127.0.0.1:$port/feed"
for _ in $(seq 1 50); do curl -sf -o /dev/null "$base/0.xml" && break; sleep 0.1; done
curl -sf -o /dev/null "$base/0.xml" || { echo "nginx did not start"; cat "$work/nginx-error.log"; exit 1; }

for f in $(seq 0 199); do echo "$base/$f.xml"; done >"$work/urls"
printf 'reload-threads 4\n' >"$work/newsboat.conf"
ms_now() { echo $(($(date +%s%N) / 1000000)); }
# newsboat ROUND: its reload from an empty cache, then its unchanged reload.
newsboat_round() {
    rm -f "$work/cache.db"*
    local start
    start=$(ms_now)
    newsboat -u "$work/urls" -c "$work/cache.db" -C "$work/newsboat.conf" -x reload \
        >/dev/null 2>&1 || echo "note: newsboat failed" >&2
    echo "newsboat_ms $(($(ms_now) - start))"
    start=$(ms_now)
    newsboat -u "$work/urls" -c "$work/cache.db" -C "$work/newsboat.conf" -x reload \
        >/dev/null 2>&1 || echo "note: newsboat failed" >&2
    echo "newsboat_unchanged_ms $(($(ms_now) - start))"
}

: >"$work/figures"
for _ in 1 2 3; do
    if command -v newsboat >/dev/null; then newsboat_round >>"$work/figures"; fi
    "$build/bench/feeds_refresh_bench" run "$base" >>"$work/figures" || echo "note: a refresh stored too few"
    "$build/bench/feeds_refresh_bench" peer "$base" >>"$work/figures"
    if [ -n "$base_bench" ]; then
        "$base_bench" run "$base" | sed 's/^/base_/' >>"$work/figures"
    fi
done

python3 - "$work/figures" "${BENCH_BASE_REV:-}" <<'PY'
import sys
figures = {}
for line in open(sys.argv[1]):
    name, value = line.split()
    figures.setdefault(name, []).append(float(value))
def med(name):
    v = sorted(figures.get(name, []))
    return v[len(v) // 2] if v else None
def show(text, name):
    m = med(name)
    if m is not None:
        print(f"{text} (median of {len(figures[name])}): {m:.0f} ms")
    return m
print(f"feeds: 200 of 50 items with descriptions, from nginx on loopback; "
      f"{med('stored'):.0f} headlines stored")
refresh = show("PressLane refresh, fetched, parsed and stored (the search's index catches up "
               "after it, in idle slices: see feeds_bench's indexing below)", "refresh_ms")
show("  its processor time", "refresh_cpu_ms")
unchanged = show("PressLane unchanged refresh, all 304", "unchanged_ms")
show("  its processor time", "unchanged_cpu_ms")
print(f"longest the event loop waited during the refreshes: {max(figures['longest_gap_ms']):.0f} ms")
bare = show("peer, the bare transfers with Qt Network, 4 at a time", "bare_ms")
boat = show("peer, newsboat with reload-threads 4, from an empty cache", "newsboat_ms")
boat_same = show("peer, newsboat unchanged", "newsboat_unchanged_ms")
if bare:
    print(f"refresh / bare transfers: {refresh / bare:.2f}")
if boat:
    print(f"refresh / newsboat: {refresh / boat:.2f} (goal: at most 0.5)")
    print(f"unchanged / newsboat unchanged: {unchanged / boat_same:.2f}")
base = med("base_refresh_ms")
if base:
    print(f"refresh built from {sys.argv[2]} (median of {len(figures['base_refresh_ms'])}): "
          f"{base:.0f} ms, unchanged {med('base_unchanged_ms'):.0f} ms")
    print(f"refresh / {sys.argv[2]}'s: {refresh / base:.2f} (goal: at most 1.10)")
PY
echo
"$build/bench/feeds_bench"
