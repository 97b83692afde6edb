#!/usr/bin/python3
"""The product server under slow clients (slowhttptest), 20 s: the deployment of deploy/ (nginx
publishing the tree, two lane_server processes behind it sharing a Redis) while one client trickles
request bodies and another trickles request heads, and lane_server alone while 300 clients at once
trickle heads and others trickle bodies. Throughout, a plain request to each (a page and the visit
counter in turns) must be answered within a second, every half second. Prints each figure it
measures.

Arguments: lane_server, the published tree, the deploy folder."""
import os
import re
import resource
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

lane_server, site, deploy = sys.argv[1], sys.argv[2], sys.argv[3]
SECONDS = 20
failures = []


def check(what, ok, figure=""):
    print(("ok   " if ok else "FAIL ") + what + (f" ({figure})" if figure else ""), flush=True)
    if not ok:
        failures.append(what)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def get(port, path, source="127.0.0.1", timeout=1.0):
    """The status of a plain GET, 0 when nothing whole came back within `timeout`."""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout,
                                      source_address=(source, 0)) as s:
            s.sendall(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                      "Connection: close\r\n\r\n".encode())
            answer = b""
            while chunk := s.recv(65536):
                answer += chunk
        return int(answer.split(b" ", 2)[1])
    except (OSError, IndexError, ValueError):
        return 0


def wait_until(seconds, ready):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if ready():
            return True
        time.sleep(0.05)
    return False


# The clients below hold a thousand connections and more; so may nginx.
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

work = tempfile.mkdtemp(prefix="server_slow.")
processes = []


def spawn(args, log_name):
    log = open(os.path.join(work, log_name), "w")
    p = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT)
    processes.append(p)
    return p


def lane(port, *extra):
    log = os.path.join(work, f"lane-{port}.log")
    spawn([lane_server, "--root", os.path.join(work, "site"), "--host", "127.0.0.1", "--port",
           str(port), "--counter", os.path.join(work, f"counter-{port}.txt"), *extra],
          f"lane-{port}.log")
    if not wait_until(10, lambda: "lane_server: publishing" in open(log).read()):
        sys.exit(f"lane_server did not start on {port}")


try:
    shutil.copytree(site, os.path.join(work, "site"))
    redis_socket = os.path.join(work, "redis.sock")
    spawn(["redis-server", "--port", "0", "--unixsocket", redis_socket, "--save", "",
           "--appendonly", "no", "--dir", work], "redis.log")
    if not wait_until(10, lambda: subprocess.run(["redis-cli", "-s", redis_socket, "ping"],
                                                 capture_output=True).returncode == 0):
        sys.exit("redis-server did not start")
    alone, lane_ports, nginx_port = free_port(), [free_port(), free_port()], free_port()
    lane(alone)
    for port in lane_ports:
        lane(port, "--redis", f"unix:{redis_socket}", "--trusted-proxy", "127.0.0.1")

    # The deployment's own site file on the test's ports and folders; the main configuration
    # raises the connection ceiling as docs/product-server.md says.
    conf = open(os.path.join(deploy, "nginx/presslane.conf")).read()
    conf = conf.replace("listen 80;", f"listen 127.0.0.1:{nginx_port};")
    conf = re.sub(r"\n\s*listen \[::\]:80;", "", conf)
    conf = conf.replace("root /srv/presslane/site;", f"root {work}/site;")
    conf = conf.replace("server 127.0.0.1:8081;", f"server 127.0.0.1:{lane_ports[0]};")
    conf = conf.replace("server 127.0.0.1:8082;", f"server 127.0.0.1:{lane_ports[1]};")
    conf = conf.replace("include /etc/nginx/presslane_proxy.conf;",
                        f"include {deploy}/nginx/presslane_proxy.conf;")
    open(os.path.join(work, "presslane.conf"), "w").write(conf)
    os.makedirs(os.path.join(work, "nginx"))
    open(os.path.join(work, "nginx.conf"), "w").write(f"""
{"user root;" if os.getuid() == 0 else ""}
worker_processes 2;
worker_rlimit_nofile 8192;
pid {work}/nginx.pid;
error_log {work}/nginx-error.log;
events {{ worker_connections 4096; }}
http {{
    include /etc/nginx/mime.types;
    access_log off;
    client_body_temp_path {work}/nginx/body;
    proxy_temp_path {work}/nginx/proxy;
    fastcgi_temp_path {work}/nginx/fastcgi;
    uwsgi_temp_path {work}/nginx/uwsgi;
    scgi_temp_path {work}/nginx/scgi;
    include {work}/presslane.conf;
}}
""")
    spawn(["nginx", "-c", f"{work}/nginx.conf", "-p", f"{work}/nginx", "-e",
           f"{work}/nginx-error.log", "-g", "daemon off;"], "nginx.log")
    page = "/soft/lane_desk/radio_guide/radiobook.res"
    counter = "/presslane_counter/counter.php"
    if not wait_until(10, lambda: get(nginx_port, page) == 200):
        sys.exit("nginx did not start: " + open(f"{work}/nginx-error.log").read())

    # The slow clients, all at once. Against nginx: bodies trickled to the counter and heads to a
    # page, 200 new connections a second each. Against lane_server alone: heads from 300 clients at
    # once (60 new a second, each held its 5 s) and bodies as fast as nginx's.
    def slow(mode, port, path, connections, rate, name):
        return spawn(["slowhttptest", mode, "-c", str(connections), "-r", str(rate), "-i", "1",
                      "-s", "4096", "-x", "10", "-l", str(SECONDS), "-p", "3", "-g", "-o",
                      os.path.join(work, name), "-u", f"http://127.0.0.1:{port}{path}"],
                     name + ".log")

    attackers = {"nginx, bodies": slow("-B", nginx_port, counter, 200 * SECONDS, 200, "nginx-bodies"),
                 "nginx, heads": slow("-H", nginx_port, "/", 200 * SECONDS, 200, "nginx-heads"),
                 "lane_server, heads": slow("-H", alone, "/", 60 * SECONDS, 60, "alone-heads"),
                 "lane_server, bodies": slow("-B", alone, counter, 200 * SECONDS, 200,
                                             "alone-bodies")}

    # Plain requests every half second, from another address than the slow clients for nginx
    # (whose per-client limit is theirs to hit, not the probe's).
    results = {"nginx": [], "lane_server": []}

    def probe(name, port, source):
        n = 0
        started = time.monotonic()
        while time.monotonic() - started < SECONDS:
            t0 = time.monotonic()
            status = get(port, page if n % 2 == 0 else counter, source)
            results[name].append((status, time.monotonic() - t0))
            n += 1
            time.sleep(max(0.0, 0.5 - (time.monotonic() - t0)))

    probes = [threading.Thread(target=probe, args=("nginx", nginx_port, "127.0.0.2")),
              threading.Thread(target=probe, args=("lane_server", alone, "127.0.0.1"))]
    time.sleep(2)  # the slow clients have taken hold
    for t in probes:
        t.start()
    for t in probes:
        t.join()
    for p in attackers.values():
        p.wait(SECONDS + 30)
    for name, answers in results.items():
        good = [took for status, took in answers if status == 200]
        slowest = max((took for _, took in answers), default=0)
        check(f"{name}: every plain request answered 200 within a second while slow clients hold on",
              len(good) == len(answers) and len(answers) >= SECONDS and slowest < 1,
              f"{len(good)} of {len(answers)}, slowest {slowest:.3f} s")
    # What the slow clients held: slowhttptest's record of its connections, a line a second.
    for (name, p), log_name in zip(attackers.items(), ("nginx-bodies", "nginx-heads",
                                                       "alone-heads", "alone-bodies")):
        rows = [line.split(",") for line in open(os.path.join(work, log_name + ".csv"))][1:]
        peak = max((int(row[3]) for row in rows if len(row) > 3), default=0)
        closed = int(rows[-1][1]) if rows else 0
        # Heads are held until their time is up, then closed; a body is refused at once, and its
        # connection closed within a second or two.
        if "heads" in name:
            least = 200 if name.startswith("lane_server") else 500
            check(f"{name}: trickling clients were held, then closed",
                  peak >= least and closed >= 2 * least,
                  f"{peak} connections at once at most, {closed} closed by the server in all")
        else:
            check(f"{name}: trickled bodies were refused and their connections closed",
                  closed >= 1000 and peak < 1000,
                  f"{peak} connections at once at most, {closed} closed by the server in all")
    check("the servers are still running",
          all(p.poll() is None for p in processes if p not in attackers.values()))
finally:
    for p in processes:
        if p.poll() is None:
            p.terminate()
    for p in processes:
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
    if failures:
        for name in ("nginx-error.log",):
            path = os.path.join(work, name)
            if os.path.exists(path):
                print(open(path).read()[-3000:])
    shutil.rmtree(work, ignore_errors=True)

sys.exit(1 if failures else 0)
