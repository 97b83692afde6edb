#!/usr/bin/env python3
"""The fixture pages of the soak benchmark on 127.0.0.1: a few hundred distinct pages, every tenth
with a large image (1.9 MB, at an address of its own), every tenth with a script that allocates,
every tenth with three frames, every tenth opening a window of its own once loaded (/pop/N). Each
page, once loaded (its images and frames included), fetches /loaded/N; the log holds the monotonic
time of every page request and of every such report, so a page's load time is read from the server
for any browser alike. Pages under /t/ go on to the next page by themselves (a walk of the same
pages for the timing of both sides); /c/N/K is page N that, once loaded, replaces itself with the
next page, K times over, ending on /p/(N + K) (a reader's run of pages, each a load of its own).
A request for any other host (a browser that maps every host name to this server: the sites of the
catalogue) gets a page of that site, titled "soak site HOST", reporting /loaded/site. The port
answers plain HTTP and, given a certificate, TLS alike (told apart by the first byte a client
sends), since a browser that maps every host to it comes on both. Prints its port first.
Usage: soak_pages.py LOG [PAGES] [CERTIFICATE_AND_KEY.pem]"""
import random
import socket
import ssl
import sys
import threading
import time
import zlib
import struct
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

log_path = sys.argv[1]
pages = int(sys.argv[2]) if len(sys.argv) > 2 else 300
tls = None
if len(sys.argv) > 3:
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(sys.argv[3])
log_lock = threading.Lock()
log = open(log_path, "a", buffering=1)


def png(width, height, seed):
    """A noisy RGB image of this size (it hardly compresses), different for every seed."""
    noise = random.Random(seed).randbytes(width * height * 3)
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows += noise[y * width * 3:(y + 1) * width * 3]
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 1)) + chunk(b"IEND", b""))


# A handful of large images, each served under many addresses so that the cache sees distinct ones.
images = [png(900, 700, seed) for seed in range(4)]


def page(n, walk, chain=0):
    kind = n % 10
    body = [f"<p>기사 {n}: " + "오늘의 소식 " * 200 + "</p>"]
    if kind == 0:
        body.append(f'<img src="/img/{n}.png" width="900" height="700">')
    elif kind == 3:
        # Allocates about 30 MB, keeps it for the page's life.
        body.append("<script>window.held = []; for (let i = 0; i < 30; i++) "
                    "window.held.push(new Array(131072).fill(i + Math.random()));</script>")
    elif kind == 6:
        body += [f'<iframe src="/frame/{n}/{k}" width="300" height="200"></iframe>' for k in range(3)]
    elif kind == 9:
        # Not asked for by the reader: a browser that blocks such windows loads it out of sight.
        body.append(f"<script>window.addEventListener('load', function () {{ window.open('/pop/{n}'); }});</script>")
    following = (n + 1) % pages
    body.append(f'<p><a id="next" href="/p/{following}">다음 기사</a></p>')
    then = (f"setTimeout(function () {{ location.href = '/t/{n + 1}'; }}, 300);" if walk else
            f"setTimeout(function () {{ location.replace('{next_in_chain(n, chain)}'); }}, 20);" if chain else
            "")
    script = ("<script>window.addEventListener('load', function () {"
              f"new Image().src = '/loaded/{n}?' + Date.now(); {then} }});</script>")
    return (f"<!DOCTYPE html><html><head><meta charset='utf-8'><title>soak {n}</title>{script}"
            f"</head><body>{''.join(body)}</body></html>").encode()


def next_in_chain(n, left):
    following = (n + 1) % pages
    return f"/c/{following}/{left - 1}" if left > 1 else f"/p/{following}"


def site_page(host):
    return (f"<!DOCTYPE html><html><head><meta charset='utf-8'><title>soak site {host}</title>"
            "<script>window.addEventListener('load', function () {"
            "new Image().src = '/loaded/site?' + Date.now(); });</script></head><body><p>"
            + "오늘의 소식 " * 300 + "</p></body></html>").encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # An idle connection is closed after a while, as a web server's are: a browser keeps every
    # connection a server leaves open, one set for each site.
    timeout = 15

    def log_message(self, *args):
        pass

    def send(self, kind, data, status=200, cached=False):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        # Pages are asked for anew each time; their images and frames may be kept, as a news
        # site's are, so that the engine's cache fills as it would over a day.
        self.send_header("Cache-Control", "max-age=86400" if cached else "no-store")
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        now = time.monotonic()
        path = self.path.split("?")[0]
        with log_lock:
            log.write(f"{now:.4f} {path}\n")
        parts = path.strip("/").split("/")
        host = (self.headers.get("Host") or "").split(":")[0]
        if host not in ("127.0.0.1", "localhost", ""):
            if parts[0] == "loaded":
                return self.send("image/gif", b"GIF89a\x01\x00\x01\x00\x00\x00\x00;")
            return self.send("text/html; charset=utf-8", site_page(host))
        try:
            if parts[0] == "c" and len(parts) == 3:
                return self.send("text/html; charset=utf-8",
                                 page(int(parts[1]) % pages, False, max(1, int(parts[2]))))
            if parts[0] == "pop":
                return self.send("text/html; charset=utf-8",
                                 f"<html><head><title>soak popup {parts[1]}</title></head>"
                                 "<body><p>창</p></body></html>".encode())
            if parts[0] in ("p", "t") and len(parts) == 2:
                n = int(parts[1])
                if parts[0] == "t" and n >= pages:
                    return self.send("text/html; charset=utf-8",
                                     b"<html><head><title>walk done</title></head></html>")
                return self.send("text/html; charset=utf-8", page(n % pages, parts[0] == "t"))
            if parts[0] == "img":
                return self.send("image/png", images[int(parts[1].split(".")[0]) % len(images)],
                                 cached=True)
            if parts[0] == "frame":
                return self.send("text/html; charset=utf-8",
                                 f"<html><body><p>frame {parts[1]}/{parts[2]}</p>"
                                 "<script>let a = new Array(65536).fill(1);</script></body></html>"
                                 .encode(), cached=True)
            if parts[0] == "loaded":
                return self.send("image/gif", b"GIF89a\x01\x00\x01\x00\x00\x00\x00;")
        except (ValueError, IndexError):
            pass
        self.send("text/plain", b"not found", 404)


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser drops connections it no longer needs (a page left mid-load): not a fault.
        if not isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError, TimeoutError)):
            super().handle_error(request, client_address)

    def finish_request(self, request, client_address):
        # On the connection's own thread: a client that opens with a TLS handshake gets TLS.
        wrapped = None
        if tls is not None:
            try:
                request.settimeout(10)
                first = request.recv(1, socket.MSG_PEEK)
                if first == b"\x16":
                    request = wrapped = tls.wrap_socket(request, server_side=True)
                request.settimeout(None)
            except (OSError, ssl.SSLError):
                return
        try:
            super().finish_request(request, client_address)
        finally:
            if wrapped is not None:
                wrapped.close()


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
