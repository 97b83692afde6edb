#!/usr/bin/python3
"""lane_server on loopback under hostile clients, bounded in count and time: clients that trickle
their request a byte at a time, a 64 MB body, oversized and overlong headers, links out of the
published folder, paths with control bytes, the mail form past its limits, asked by another site's
page, and with a relay that never answers. Prints each figure it measures.

Arguments: lane_server, the published tree, the first of five loopback ports to use."""
import email
import email.policy
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from aiosmtpd.controller import Controller

lane_server, site, first_port = sys.argv[1], sys.argv[2], int(sys.argv[3])
failures = []


def check(what, ok, figure=""):
    print(("ok   " if ok else "FAIL ") + what + (f" ({figure})" if figure else ""), flush=True)
    if not ok:
        failures.append(what)


def request(port, raw, timeout=5):
    """Sends raw bytes, gives (status, answer bytes); status 0 when nothing came back."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        s.sendall(raw)
        answer = b""
        try:
            while chunk := s.recv(65536):
                answer += chunk
        except (socket.timeout, ConnectionResetError):
            pass
    try:
        return int(answer.split(b" ", 2)[1]), answer
    except (IndexError, ValueError):
        return 0, answer


def get(port, path, headers=""):
    return request(port, f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n{headers}"
                         "Connection: close\r\n\r\n".encode())


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


class Sink:
    def __init__(self):
        self.mails = []

    async def handle_DATA(self, server, session, envelope):
        self.mails.append(envelope)
        return "250 OK"


work = tempfile.mkdtemp(prefix="server_hostile.")
servers = []
try:
    web, stalled_web, smtp_port, silent_port = first_port, first_port + 1, first_port + 2, first_port + 3
    tree = os.path.join(work, "site")
    shutil.copytree(site, tree, symlinks=True)
    with open(os.path.join(work, "secret.txt"), "w") as f:
        f.write("outside the published folder\n")
    os.symlink(os.path.join(work, "secret.txt"), os.path.join(tree, "secret.txt"))
    os.symlink(work, os.path.join(tree, "up"))
    os.symlink(os.path.join(tree, "soft/lane_desk/radio_guide/radiobook.res"),
               os.path.join(tree, "guide.res"))

    sink = Sink()
    smtp = Controller(sink, hostname="127.0.0.1", port=smtp_port)
    smtp.start()
    silent = socket.create_server(("127.0.0.1", silent_port))  # accepts, never answers

    def start(port, relay_port, *extra):
        log = open(os.path.join(work, f"server-{port}.log"), "w+")
        p = subprocess.Popen([lane_server, "--root", tree, "--host", "127.0.0.1", "--port", str(port),
                              "--counter", os.path.join(work, f"counter-{port}.txt"),
                              "--smtp-relay", f"smtp://127.0.0.1:{relay_port}",
                              "--mail-from", "mail@presslane.example", *extra],
                             stdout=log, stderr=subprocess.STDOUT)
        servers.append(p)
        for _ in range(100):
            log.seek(0)
            if "lane_server: publishing" in log.read():
                return p
            time.sleep(0.05)
        sys.exit(f"lane_server did not start on {port}")

    server = start(web, smtp_port, "--mail-limit", "2", "--recipient-limit", "2", "--hourly-limit", "5",
                   "--trusted-proxy", "127.0.0.1")
    stalled = start(stalled_web, silent_port)

    # Static files: links inside the tree are served, links out of it are not; control bytes are
    # refused whatever follows them.
    check("a plain page is served", get(web, "/soft/lane_desk/radio_guide/index.html")[0] == 200)
    check("a link inside the tree is served", get(web, "/guide.res")[0] == 200)
    for path in ("/secret.txt", "/up/secret.txt"):
        status, answer = get(web, path)
        check(f"a link out of the tree is not followed: {path}",
              status == 404 and b"outside the published" not in answer, status)
    for path in ("/soft/lane_desk/radio_guide/radiobook.res%00.html", "/index.html%0d%0aX-a:%20b",
                 "/soft/lane_desk/radio_guide/%01radiobook.res", "/%7f"):
        status = get(web, path)[0]
        check(f"a path with a control byte is refused: {path}", status == 400, status)

    # Headers: too many lines, or too many bytes, are refused without being kept.
    status = get(web, "/", "".join(f"X-{i}: {i}\r\n" for i in range(200)))[0]
    check("200 header lines are refused", status in (0, 400), status)
    status = get(web, "/", "X-Big: " + "a" * 20000 + "\r\n")[0]
    check("a 20 KB header is refused", status in (0, 400), status)
    status = request(web, b"GET /" + b"a" * 100000 + b" HTTP/1.1\r\n\r\n")[0]
    check("a 100 KB request line is refused", status in (0, 400, 414), status)

    # A 64 MB body: answered 413 before any of it is sent, and the server does not grow with it.
    before = rss_kb(server.pid)
    with socket.create_connection(("127.0.0.1", web), timeout=5) as s:
        s.sendall(b"POST /nowhere HTTP/1.1\r\nHost: x\r\nContent-Length: 67108864\r\n\r\n")
        answer = s.recv(4096)
        sent = 0
        chunk = b"x" * (1 << 20)
        try:
            while sent < 64 << 20:
                s.sendall(chunk)
                sent += len(chunk)
        except OSError:
            pass
    grown = rss_kb(server.pid) - before
    check("a 64 MB body is refused before it is sent", answer.startswith(b"HTTP/1.1 413"),
          answer.split(b"\r\n")[0].decode())
    check("the server's memory did not grow with the body", grown < 4096,
          f"{grown} KB more after {sent >> 20} MB sent")
    for path in ("/soft/lane_desk/sendmail.php", "/presslane_counter/counter.php"):
        status = request(web, f"POST {path} HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello".encode())[0]
        check(f"a body to {path} is refused", status == 413, status)

    # Fifty clients trickle their headers a byte every half second; plain requests are answered
    # within a second throughout, and every trickler is cut off within a few seconds.
    tricklers = []
    for _ in range(50):
        s = socket.create_connection(("127.0.0.1", web), timeout=5)
        s.sendall(b"GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ")
        tricklers.append(s)
    started = time.monotonic()
    cut = {}

    def trickle(i, s):
        while time.monotonic() - started < 15:
            try:
                s.send(b"a")
            except OSError:
                break
            time.sleep(0.5)
        cut[i] = time.monotonic() - started

    threads = [threading.Thread(target=trickle, args=(i, s)) for i, s in enumerate(tricklers)]
    for t in threads:
        t.start()
    slowest = 0
    for _ in range(8):
        t0 = time.monotonic()
        status = get(web, "/soft/lane_desk/radio_guide/radiobook.res")[0]
        slowest = max(slowest, time.monotonic() - t0)
        check("a plain request is answered while 50 clients trickle", status == 200, status)
        time.sleep(0.5)
    check("every plain request took under a second", slowest < 1, f"slowest {slowest:.3f} s")
    for t in threads:
        t.join()
    for s in tricklers:
        s.close()
    check("every trickler was cut off within 8 s", max(cut.values()) < 8,
          f"the last after {max(cut.values()):.1f} s")

    # More silent connections than the workers and their queue hold: they wait at the gate, holding
    # no worker, so a plain request is answered at once meanwhile, and each is closed within a few
    # seconds of its arrival.
    crowd = [socket.create_connection(("127.0.0.1", web), timeout=5) for _ in range(340)]
    arrived = time.monotonic()
    t0 = time.monotonic()
    status = get(web, "/soft/lane_desk/radio_guide/radiobook.res")[0]
    took = time.monotonic() - t0
    check("a plain request is answered while 340 silent connections wait",
          status == 200 and took < 1, f"{status} in {took:.3f} s")
    closed = set()
    for s in crowd:
        s.setblocking(False)
    while len(closed) < len(crowd) and time.monotonic() - arrived < 10:
        for i, s in enumerate(crowd):
            try:
                if i not in closed and s.recv(64) == b"":
                    closed.add(i)
            except BlockingIOError:
                pass
            except ConnectionResetError:
                closed.add(i)
        time.sleep(0.05)
    waited = time.monotonic() - arrived
    for s in crowd:
        s.close()
    check("every silent connection was closed within 7 s", len(closed) == len(crowd) and waited < 7,
          f"{len(closed)} of {len(crowd)} after {waited:.1f} s")

    # The mail form: per client, per recipient, overall; another site's page refused.
    def mail(recipient, client, headers=""):
        query = urllib.parse.urlencode({"email": recipient, "sender_name": "홍길동",
                                        "url": "https://news.example.kr/a?id=1"})
        return get(web, "/soft/lane_desk/sendmail.php?" + query,
                   f"X-Forwarded-For: {client}\r\n{headers}")[0]

    statuses = [mail("victim@mail.kr", f"198.51.100.{i}") for i in range(3)]
    check("a recipient gets two mails a day, from any clients", statuses == [200, 200, 429], statuses)
    statuses = [mail("a@mail.kr", "203.0.113.1"), mail("b@mail.kr", "203.0.113.1"),
                mail("c@mail.kr", "203.0.113.1")]
    check("a client sends two mails in its window", statuses == [200, 200, 429], statuses)
    statuses = [mail("d@mail.kr", "2001:db8::1"), mail("e@mail.kr", "2001:db8::2")]
    check("an IPv6 client counts by its /64 network", statuses == [200, 429], statuses)
    statuses = [mail(f"f{i}@mail.kr", f"192.0.2.{i}") for i in range(2)]
    check("five mails an hour in all", statuses == [429, 429], statuses)
    for header in ("Referer: https://evil.example/page.html\r\n", "Origin: https://evil.example\r\n"):
        status = mail("g@mail.kr", "192.0.2.50", header)
        check(f"another site's page is refused: {header.strip()}", status == 403, status)
    for _ in range(50):
        if len(sink.mails) >= 5:
            break
        time.sleep(0.1)
    check("the relay received exactly the five admitted mails", len(sink.mails) == 5, len(sink.mails))
    text = ""
    if sink.mails:
        message = email.message_from_bytes(sink.mails[0].content, policy=email.policy.default)
        text = str(message["From"]) + "\n" + message.get_content()
    check("the mail says it came through the form under a name nobody checked",
          text.startswith("프레스레인 기사 메일 <mail@presslane.example>\n") and
          '"홍길동"(이)라는 이름을 적은 분이 보냈습니다.' in text and "운영자가 쓴 메일이 아니며" in text,
          text.replace("\r\n", " | ")[:300])

    # A relay that never answers holds its mail only for its time-out, and the static files are
    # answered meanwhile.
    outcome = {}

    def stalled_mail():
        t0 = time.monotonic()
        query = urllib.parse.urlencode({"email": "h@mail.kr", "url": "https://news.example.kr/"})
        outcome["status"] = request(stalled_web, f"GET /soft/lane_desk/sendmail.php?{query} HTTP/1.1\r\n"
                                    "Host: x\r\nConnection: close\r\n\r\n".encode(), timeout=30)[0]
        outcome["seconds"] = time.monotonic() - t0

    mailer = threading.Thread(target=stalled_mail)
    mailer.start()
    silent.settimeout(10)
    relay_side, _ = silent.accept()  # the mail is with the relay now
    t0 = time.monotonic()
    status = get(stalled_web, "/soft/lane_desk/radio_guide/radiobook.res")[0]
    took = time.monotonic() - t0
    check("a static file is answered while the relay stalls", status == 200 and took < 1,
          f"{took:.3f} s")
    mailer.join()
    check("a stalled relay's mail fails within its time-out",
          outcome.get("status") == 502 and outcome.get("seconds", 99) < 15,
          f"{outcome.get('status')} after {outcome.get('seconds', 0):.1f} s")
    relay_side.close()
    check("the servers are still running", server.poll() is None and stalled.poll() is None)
finally:
    for p in servers:
        p.terminate()
        p.wait(10)
    shutil.rmtree(work, ignore_errors=True)

sys.exit(1 if failures else 0)
