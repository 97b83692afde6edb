#!/usr/bin/env bash
# The product server under load on loopback, with wrk: nginx publishing the tree against
# lane_server publishing it alone, each asked plainly and with Accept-Encoding: gzip (what every
# browser engine sends; nginx sends the page's compressed copy from the tree); the visit counter
# through nginx to two lane_server processes sharing a Redis (then checked to have counted exactly
# N requests spread over both); the mail form at its limits with an SMTP sink; and the counter
# while Redis stops answering for two seconds.
# Prints requests per second and the 99th percentile of each beside its goal, and for the runs
# against the servers alone the requests they answered for each second of processor time they used
# (what they would do on cores of their own, without wrk and each other); asserts nothing.
# Usage: bash bench/server_load.sh [BUILD_FOLDER] [SECONDS_PER_RUN] [FIRST_PORT]
# (five loopback ports from FIRST_PORT are used). WRK_THREADS and WRK_CONNECTIONS (2 and 64) set
# wrk's load, NGINX_WORKERS nginx's processes (auto: one a core).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
seconds="${2:-5}"
first_port="${3:-29530}"
cmake --build "$build" --target lane_server site >/dev/null || exit 1
for tool in wrk nginx redis-server redis-cli curl; do
    command -v "$tool" >/dev/null || { echo "server_load: $tool is missing"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do kill -CONT "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

nginx_port=$first_port
alone_port=$((first_port + 1))
lane_ports=($((first_port + 2)) $((first_port + 3)))
smtp_port=$((first_port + 4))
cp -r "$build/site" "$work/site"
redis_socket="$work/redis.sock"
counter_path=/presslane_counter/counter.php
mail_path="/soft/lane_desk/sendmail.php?email=friend%40mail.kr&sender_name=bench&url=https%3A%2F%2Fnews.example.kr%2Fa"
static_path=/soft/lane_desk/radio_guide/all_newspaper01.html

wait_until() {  # wait_until SECONDS COMMAND...
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.1
    done
}

redis-server --port 0 --unixsocket "$redis_socket" --save "" --appendonly no --dir "$work" \
    >"$work/redis.log" 2>&1 &
redis_pid=$!
pids+=("$redis_pid")
wait_until 10 redis-cli -s "$redis_socket" ping || { echo "redis-server did not start"; exit 1; }

/usr/bin/python3 -m aiosmtpd -n -l "127.0.0.1:$smtp_port" -c aiosmtpd.handlers.Mailbox \
    "$work/mail" >"$work/smtp.log" 2>&1 &
pids+=("$!")

lane() {  # lane PORT LOG ARGS...: one lane_server; its request log goes to LOG
    local port="$1" log="$2"
    shift 2
    "$build/app/lane_server/lane_server" --root "$work/site" --host 127.0.0.1 --port "$port" \
        --counter "$work/counter-$port.txt" --smtp-relay "smtp://127.0.0.1:$smtp_port" \
        --mail-from mail@presslane.example "$@" >"$log" 2>&1 &
    pids+=("$!")
    wait_until 10 grep -q "^lane_server: publishing" "$log" || { echo "lane_server on $port"; exit 1; }
}
lane "$alone_port" "$work/alone.log"
alone_pid=${pids[-1]}
shared_pids=()
for p in "${lane_ports[@]}"; do
    lane "$p" "$work/lane-$p.log" --redis "unix:$redis_socket" --trusted-proxy 127.0.0.1
    shared_pids+=("${pids[-1]}")
done

# The deployment's site file, but for its limit of connections a client: wrk's are one client's.
sed -e "s|listen 80;|listen 127.0.0.1:$nginx_port;|; /listen \[::\]:80;/d" \
    -e "s|root /srv/presslane/site;|root $work/site;|" \
    -e "s|server 127.0.0.1:8081;|server 127.0.0.1:${lane_ports[0]};|" \
    -e "s|server 127.0.0.1:8082;|server 127.0.0.1:${lane_ports[1]};|" \
    -e "s|include /etc/nginx/presslane_proxy.conf;|include $here/../deploy/nginx/presslane_proxy.conf;|" \
    -e "/limit_conn presslane_client/d" \
    "$here/../deploy/nginx/presslane.conf" >"$work/presslane.conf"
mkdir -p "$work/nginx"
cat >"$work/nginx.conf" <<CONF
$([ "$(id -u)" = 0 ] && echo "user root;")
worker_processes ${NGINX_WORKERS:-auto};
pid $work/nginx.pid;
error_log $work/nginx-error.log;
worker_rlimit_nofile 8192;
events { worker_connections 4096; }
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    include $work/presslane.conf;
}
CONF
# nginx's error log and what it prints before it opens that log go to one file, both appended.
# shellcheck disable=SC2094
nginx -c "$work/nginx.conf" -p "$work/nginx" -e "$work/nginx-error.log" -g "daemon off;" \
    >>"$work/nginx-error.log" 2>&1 &
nginx_pid=$!
pids+=("$nginx_pid")
wait_until 10 curl -sf -o /dev/null "http://127.0.0.1:$nginx_port$static_path" ||
    { echo "nginx did not start"; cat "$work/nginx-error.log"; exit 1; }

# cpu_ticks PID...: the processor time the processes (and their children) have used so far.
cpu_ticks() {
    local p sum=0 t
    for p in "$@" $(for parent in "$@"; do pgrep -P "$parent"; done); do
        t=$(awk '{print $14 + $15}' /proc/"$p"/stat 2>/dev/null) && sum=$((sum + ${t:-0}))
    done
    echo "$sum"
}
# run NAME URL [PID...]: wrk for $seconds with 64 connections (and the request header $header, if
# set); sets rate, avg, p99, max, requests, errors.
run() {
    local out="$work/wrk.out" busy
    busy=$(cpu_ticks "${@:3}")
    wrk -t "${WRK_THREADS:-2}" -c "${WRK_CONNECTIONS:-64}" -d "${seconds}s" --timeout 5s --latency \
        ${pace:+-s "$pace"} ${header:+-H "$header"} "$2" >"$out" 2>&1
    busy=$(($(cpu_ticks "${@:3}") - busy))
    rate=$(awk '/^Requests\/sec:/ {print $2}' "$out")
    p99=$(awk '$1 == "99%" {print $2}' "$out")
    avg=$(awk '$1 == "Latency" {print $2; exit}' "$out")
    max=$(awk '$1 == "Latency" {print $4; exit}' "$out")
    requests=$(awk '/requests in/ {print $1}' "$out")
    errors=$(awk '/Non-2xx or 3xx responses:/ {print $5}' "$out")
    errors=${errors:-0}
    printf '%-40s %10s req/s  avg %8s  p99 %8s  max %8s  (%s requests, %s not 2xx)\n' \
        "$1" "$rate" "$avg" "$p99" "$max" "$requests" "$errors"
    # What the servers' own processor time bought: the rate they would reach on a core each,
    # without wrk and each other on the same two cores.
    per_cpu=$(awk -v n="$requests" -v t="$busy" -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "%.0f", (t > 0 ? n / (t / hz) : 0) }')
    [ $# -gt 2 ] && printf '%-40s %10s requests a processor second of the servers\n' "" "$per_cpu"
}
# in_ms TEXT: a wrk duration ("850.00us", "1.20ms", "2.00s") in milliseconds.
in_ms() {
    awk -v t="$1" 'BEGIN { v = t + 0; if (t ~ /us$/) v /= 1000; else if (t ~ /ms$/) v += 0;
                           else if (t ~ /s$/) v *= 1000; printf "%.2f", v }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }

echo "== static files: nginx against lane_server alone, plain and asked for gzip"
run "nginx, the all-newspapers page" "http://127.0.0.1:$nginx_port$static_path" "$nginx_pid"
nginx_rate=$rate
nginx_per_cpu=$per_cpu
header="Accept-Encoding: gzip" run "nginx, the same page, gzip" \
    "http://127.0.0.1:$nginx_port$static_path" "$nginx_pid"
gzip_rate=$rate
gzip_per_cpu=$per_cpu
gzip_bytes=$(curl -s -H "Accept-Encoding: gzip" -o - "http://127.0.0.1:$nginx_port$static_path" | wc -c)
run "lane_server alone, the same page" "http://127.0.0.1:$alone_port$static_path" "$alone_pid"
alone_rate=$rate
alone_per_cpu=$per_cpu
# cpp-httplib compresses the page again for every request that takes gzip.
header="Accept-Encoding: gzip" run "lane_server alone, the same page, gzip" \
    "http://127.0.0.1:$alone_port$static_path" "$alone_pid"
echo "nginx / lane_server, plain: $(ratio "$nginx_rate" "$alone_rate");" \
    "a processor second each: $(ratio "$nginx_per_cpu" "$alone_per_cpu")"
echo "nginx gzip ($gzip_bytes bytes) / lane_server plain: $(ratio "$gzip_rate" "$alone_rate")" \
    "(goal: at least 2); a processor second each: $(ratio "$gzip_per_cpu" "$alone_per_cpu");" \
    "against lane_server's gzip: $(ratio "$gzip_rate" "$rate")"

echo "== the visit counter: nginx to two lane_server sharing Redis"
redis-cli -s "$redis_socket" set presslane:visits 0 >/dev/null
run "counter through nginx" "http://127.0.0.1:$nginx_port$counter_path" "$nginx_pid" \
    "${shared_pids[@]}" "$redis_pid"
echo "counter: $rate req/s (goal: at least 5000), p99 $(in_ms "$p99") ms (goal: under 20)"
# The same at the goal's rate rather than all the two cores give: 16 connections, each waiting
# 2.5 ms after every answer (wrk's delay()), so the servers are not saturated and the 99th
# percentile is the one readers would see at that rate.
pace="$work/pace.lua"
echo 'function delay() return 2.5 end' >"$pace"
WRK_THREADS=1 WRK_CONNECTIONS=16 run "counter through nginx, paced" "http://127.0.0.1:$nginx_port$counter_path"
unset pace
echo "counter, paced: $rate req/s, p99 $(in_ms "$p99") ms (goal: under 20 at 5000 req/s)"
# N counter requests from 16 clients at once: Redis must hold exactly N more, from both processes.
n=2000
before=$(redis-cli -s "$redis_socket" get presslane:visits)
for p in "${lane_ports[@]}"; do : >"$work/lane-$p.log"; done
curl -s -Z --parallel-max 16 -o /dev/null -w '%{http_code}\n' \
    "http://127.0.0.1:$nginx_port$counter_path?n=[1-$n]" >"$work/codes" 2>/dev/null
after=$(redis-cli -s "$redis_socket" get presslane:visits)
ok=$(grep -c '^200$' "$work/codes")
echo "after $n requests ($ok answered 200; lane_server ${lane_ports[0]} took" \
    "$(grep -c counter.php "$work/lane-${lane_ports[0]}.log"), ${lane_ports[1]} took" \
    "$(grep -c counter.php "$work/lane-${lane_ports[1]}.log")) Redis counted $((after - before))" \
    "(goal: exactly $n)"

echo "== the mail form at its limits (5 a client, 10 a recipient, 200 an hour)"
run "mail form through nginx" "http://127.0.0.1:$nginx_port$mail_path"
echo "mails the sink received: $(find "$work/mail/new" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l) (goal: at most 5)"

echo "== the counter while Redis stops answering for 2 s"
(sleep $((seconds / 2 > 1 ? seconds / 2 : 1)); kill -STOP "$redis_pid"; sleep 2; kill -CONT "$redis_pid") &
stopper=$!
run "counter, Redis stopped mid-run" "http://127.0.0.1:$nginx_port$counter_path"
wait "$stopper"
echo "slowest request: $(in_ms "$max") ms (goal: at most the 500 ms time-out plus a little)"
before=$(redis-cli -s "$redis_socket" get presslane:visits)
sleep 1.2
code=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$nginx_port$counter_path")
after=$(redis-cli -s "$redis_socket" get presslane:visits)
echo "after Redis is back: the counter answers $code and counted $((after - before)) (goal: 200, 1)"
