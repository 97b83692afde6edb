#!/usr/bin/env bash
# End-to-end: the product server (lane_server) publishing the project's tree on loopback, with an
# SMTP sink as its mail relay, and the installed program linked for that server. The program counts
# its start, fills its radio list from the published channel list, opens the radio guide and the
# all-newspapers page, and mails an article, which the sink receives. Arguments: build folder,
# lane_server, the published tree, lane_desk linked for the loopback server, its port, screenshot
# folder, and optionally the deploy folder: then the program's server is the deployment it
# describes, nginx on that port publishing the tree with two lane_server processes behind it
# sharing a Redis, each started here as the test's own process. The program's tools and the media
# pane's controls are found by their names on the accessibility bus.
accessibility_bus=280
build="$1"
lane_server="$2"
site="$3"
lane_loopback="$4"
port="$5"
shots="$6"
deploy="${7:-}"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
log="$work/server.log"
smtp_port=$((port + 2000))
base="http://127.0.0.1:$port"
on_exit() { cp "$work"/*.log "$shots/" 2>/dev/null; }

cp949() { printf '%b' "$1" | iconv -f UTF-8 -t CP949; }
# served PATH STATUS: the server logged a request of that path answered with that status.
served() { grep -qF -- " GET $1 $2 " "$log"; }
titled_page() { xdotool getwindowname "$win" 2>/dev/null | grep -qF -- "::: $1"; }

install_app
cp "$lane_loopback" "$app/lane_desk"

# The published tree, with an article page of the test's own.
cp -r "$site" "$work/site"
printf '<html><head><meta charset="utf-8"><title>오늘의 기사</title></head><body><h1>오늘의 기사</h1></body></html>' \
    >"$work/site/article.html"
printf '%s/article.html|1\r\n' "$base" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"
cp949 "friend@mail.kr|홍길동|hong@example.co.kr\r\n" >"$app/info.res"

mkdir -p "$work/mail"
/usr/bin/python3 -m aiosmtpd -n -l "127.0.0.1:$smtp_port" -c aiosmtpd.handlers.Mailbox \
    "$work/mail/box" >"$work/smtp.log" 2>&1 &
pids+=("$!")
# The port may still be held for a moment by the server of a test that ran just before.
# start_server PORT LOG ARGS...
start_server() {
    local server_port="$1" server_log="$2"
    shift 2
    "$lane_server" --root "$work/site" --host 127.0.0.1 --port "$server_port" \
        --counter "$work/counter.txt" --smtp-relay "smtp://127.0.0.1:$smtp_port" \
        --mail-from mail@presslane.example "$@" >"$server_log" 2>&1 &
    server_pid=$!
    wait_for 5 grep -q "^lane_server: publishing" "$server_log" && return 0
    kill "$server_pid" 2>/dev/null
    sleep 1
    return 1
}
if [ -z "$deploy" ]; then
    wait_for 30 start_server "$port" "$log" || { echo "FAILED: lane_server"; cat "$log"; exit 1; }
    pids+=("$server_pid")
    counted() { bytes_are "$work/counter.txt" "$1\n"; }
else
    redis_socket="$work/redis.sock"
    redis-server --port 0 --unixsocket "$redis_socket" --save "" --appendonly no --dir "$work" \
        >"$work/redis.log" 2>&1 &
    pids+=("$!")
    wait_for 10 redis-cli -s "$redis_socket" ping >/dev/null 2>&1 || { echo "FAILED: redis-server"; exit 1; }
    counted() { [ "$(redis-cli -s "$redis_socket" get presslane:visits)" = "$1" ]; }
    lane_ports=($((port + 1001)) $((port + 1002)))
    for p in "${lane_ports[@]}"; do
        wait_for 30 start_server "$p" "$work/lane_server-$p.log" --redis "unix:$redis_socket" \
            --trusted-proxy 127.0.0.1 || { echo "FAILED: lane_server on $p"; exit 1; }
        pids+=("$server_pid")
    done
    # The deployment's own site file, on the test's ports and folders; nginx's log takes the
    # lines lane_server would have written.
    sed -e "s|listen 80;|listen 127.0.0.1:$port;|; /listen \[::\]:80;/d" \
        -e "s|root /srv/presslane/site;|root $work/site;|" \
        -e "s|server 127.0.0.1:8081;|server 127.0.0.1:${lane_ports[0]};|" \
        -e "s|server 127.0.0.1:8082;|server 127.0.0.1:${lane_ports[1]};|" \
        -e "s|include /etc/nginx/presslane_proxy.conf;|include $deploy/nginx/presslane_proxy.conf;|" \
        "$deploy/nginx/presslane.conf" >"$work/presslane.conf"
    mkdir -p "$work/nginx"
    cat >"$work/nginx.conf" <<CONF
$([ "$(id -u)" = 0 ] && echo "user root;")
worker_processes 2;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 512; }
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    # The path as asked, without its query (which holds people's addresses).
    map \$request_uri \$asked_path { ~^(?<path>[^?]*) \$path; }
    log_format lane '\$time_iso8601 \$remote_addr \$request_method \$asked_path \$status \$body_bytes_sent';
    access_log $log lane;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    include $work/presslane.conf;
}
CONF
    start_nginx() {
        # nginx's error log and what it prints before it opens that log go to one file, both
        # appended.
        # shellcheck disable=SC2094
        nginx -c "$work/nginx.conf" -p "$work/nginx" -e "$work/nginx-error.log" \
            -g "daemon off;" >>"$work/nginx-error.log" 2>&1 &
        nginx_pid=$!
        wait_for 5 curl -sf -o /dev/null "$base/soft/lane_desk/radio_guide/" && return 0
        kill "$nginx_pid" 2>/dev/null
        sleep 1
        return 1
    }
    wait_for 30 start_nginx || { echo "FAILED: nginx"; cat "$work/nginx-error.log"; exit 1; }
    pids+=("$nginx_pid")
    : >"$log"
fi
wait_for 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$smtp_port" || { echo "FAILED: SMTP sink"; exit 1; }

launch "$app/lane_desk"
check "the main window opens on the article" wait_for 40 titled '::: 오늘의 기사$'
check "the start is counted once" wait_for 20 counted 1
check "the published channel list is fetched" served /soft/lane_desk/radio_guide/radiobook.res 200
{ cat "$site/soft/lane_desk/radio_guide/radiobook.res"; printf '\r\n'; } >"$work/expected_list.res"
check "radiobook2.res holds the published list" \
    wait_for 10 cmp -s "$app/radiobook2.res" "$work/expected_list.res"
settle_main_window
read -r cx cy ch < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Height:/ {h = $2} END {print x, y, h}')

# The article mailed: the mail window's boxes hold what info.res gave them.
click_control "메일 보내기"
check "the mail window opens" wait_for 10 shown "프레스레인 기사 -> 메일 발송"
wait_for 10 focused "프레스레인 기사 -> 메일 발송"
shot product-mail-window
xdotool key Tab Tab Tab Tab space
check "the mail form's answer is told as sent" wait_for 30 shown "발송성공"
shot product-mail-sent
check "the mail form answered 200" served /soft/lane_desk/sendmail.php 200
check "the sink received one mail" wait_for 10 bash -c "[ \$(ls '$work/mail/box/new' | wc -l) -eq 1 ]"
check "the mail has the recipient, the encoded subject, the article and the Korean text" \
    /usr/bin/python3 - "$work/mail/box" "$base/article.html" <<'PY'
import mailbox, sys
from email import policy
from email.parser import BytesParser
box, article = sys.argv[1], sys.argv[2]
(raw,) = [m.as_bytes() for m in mailbox.Maildir(box, factory=None)]
msg = BytesParser(policy=policy.default).parsebytes(raw)
body = msg.get_content()
ok = (msg["To"] == "<friend@mail.kr>" or msg["To"] == "friend@mail.kr") and \
    msg["X-RcptTo"] == "friend@mail.kr" and \
    str(msg["Subject"]) == '[프레스레인 기사 메일] "홍길동"(이)라는 이름으로 보낸 기사' and \
    msg["Reply-To"] in ("<hong@example.co.kr>", "hong@example.co.kr") and \
    msg.get_content_charset() == "utf-8" and \
    '프레스레인의 기사 메일 기능을 통해 "홍길동"(이)라는 이름을 적은 분이 보냈습니다.' in body and \
    ("기사 주소: " + article) in body and \
    all(b < 0x80 for b in raw)
if not ok:
    print(raw.decode("ascii", "replace"))
    print(body)
sys.exit(0 if ok else 1)
PY
xdotool windowactivate --sync "$(window_titled "발송성공")" 2>/dev/null
xdotool key Return
check "the mail window closes after sending" wait_for 10 not_shown "프레스레인 기사 -> 메일 발송"

# The media pane stands on the bottom bar; its list shows the published channels first.
pane_top=$((cy + ch - 50 + menu_bar - 216))
# The pane's player, dark once the pane shows.
player_dark() {
    local c
    c=$(import -window root -crop "1x1+$((cx + 20))+$((pane_top + 20))" -depth 8 txt:- 2>/dev/null |
        grep -oP '#\K[0-9A-Fa-f]{6}' | head -1)
    [ -n "$c" ] && [ $((16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2})) -lt 90 ]
}
click_control "▶ 프레스레인 미디어채널 ON"
wait_for 10 player_dark
click_control "나만의 미디어 채널"
sleep 0.3
xdotool key alt+Down
wait_for 5 menu_shown
shot product-radio-list
xdotool key Escape
wait_for 5 no_menu

# 편성표 in the media pane opens the radio guide.
click_control "편성표"
check "the radio guide is served" wait_for 15 served /soft/lane_desk/radio_guide/ 200
check "the main browser shows the radio guide" wait_for 15 titled_page "방송 편성표 보기"
sleep 1
shot product-radio-guide

# The media settings window shows the two channel boards.
click_control "설정"
check "the media settings window opens" wait_for 20 has_window "$app_pid" "프레스레인 미디어 설정"
boards_served() { [ "$(grep -cE ' GET /cgi-bin/\[mind_control\]/board\.cgi 200 ' "$log")" -eq 2 ]; }
check "both channel boards are served" wait_for 15 boards_served
sleep 2
shot product-boards
wmctrl -i -c "$(window_of "$app_pid" "프레스레인 미디어 설정")"
check "the media settings window closes" wait_for 10 no_window "$app_pid" "프레스레인 미디어 설정"
xdotool windowactivate --sync "$win" 2>/dev/null

# "신문사 모두보기" in the category bar opens the all-newspapers page after the progress window.
click_control "신문사 모두보기"
check "the all-newspapers page is served" \
    wait_for 20 served /soft/lane_desk/radio_guide/all_newspaper01.html 200
check "the main browser shows the all-newspapers page" \
    wait_for 15 titled_page "대한민국 신문사 모두 보기"
sleep 2
shot product-all-newspapers

wmctrl -i -c "$win"
check "the program ends" wait_for 20 gone "$app_pid"
check "the counter still holds the one start" counted 1
check "every request was answered without a server error" \
    bash -c "! cat '$work'/*server*.log | grep -qE ' 5[0-9][0-9] [0-9]+\$'"
if [ -n "$deploy" ]; then
    for p in "${lane_ports[@]}"; do
        check "lane_server on $p took only dynamic paths" \
            bash -c "! grep -E ' GET ' '$work/lane_server-$p.log' | grep -vqE ' GET (/soft/lane_desk/sendmail\.php|/presslane_counter/counter\.php|/cgi-bin/\[mind_control\]/board\.cgi) '"
    done
    check "both lane_server processes answered" bash -c "[ \$(grep -l ' GET ' '$work'/lane_server-*.log | wc -l) -eq 2 ]"

    # What the site file promises: caching headers, gzip for pages, the channel list's type, the
    # update folder always revalidated, no link out of the tree, no body.
    head_of() { curl -s -D - -o /dev/null -H 'Accept-Encoding: gzip' "$base$1" | tr -d '\r'; }
    has_header() { head_of "$1" | grep -qixF -- "$2"; }
    check "a page is gzipped" has_header /soft/lane_desk/radio_guide/all_newspaper01.html "Content-Encoding: gzip"
    check "the gzipped page is the tree's own compressed copy, sent as it is" \
        cmp -s <(curl -s -H 'Accept-Encoding: gzip' "$base/soft/lane_desk/radio_guide/all_newspaper01.html") \
        "$work/site/soft/lane_desk/radio_guide/all_newspaper01.html.gz"
    check "a page is kept five minutes" has_header /soft/lane_desk/radio_guide/all_newspaper01.html "Cache-Control: max-age=300"
    check "the channel list is text/plain" has_header /soft/lane_desk/radio_guide/radiobook.res "Content-Type: text/plain"
    mkdir -p "$work/site/soft/lane_desk/upgrade"
    printf '4.48' >"$work/site/soft/lane_desk/upgrade/lane_desk_version.txt"
    check "the version text is always revalidated" has_header /soft/lane_desk/upgrade/lane_desk_version.txt "Cache-Control: no-cache"
    printf 'outside\n' >"$work/outside.txt"
    ln -s "$work/outside.txt" "$work/site/outside.txt"
    check "a link out of the tree is not followed" \
        bash -c "[ \"\$(curl -s -o /dev/null -w '%{http_code}' '$base/outside.txt')\" = 403 ]"
    check "a body to the counter is refused" \
        bash -c "[ \"\$(curl -s -o /dev/null -w '%{http_code}' --data-binary @'$lane_server' '$base/presslane_counter/counter.php')\" = 413 ]"
    check "a body to a page is refused" \
        bash -c "[ \"\$(curl -s -o /dev/null -w '%{http_code}' -X GET --data-binary x '$base/index.html')\" = 413 ]"
    for method in POST PUT DELETE OPTIONS; do
        check "$method without a body is refused" \
            bash -c "[ \"\$(curl -s -o /dev/null -w '%{http_code}' -X $method -H 'Content-Length: 0' '$base/presslane_counter/counter.php')\" = 405 ]"
    done
fi

finish
