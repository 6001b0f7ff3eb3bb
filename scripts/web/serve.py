#!/usr/bin/env python3
"""Serves a folder (the web version) with the types, encodings, caching and isolation headers a browser
needs for it; prints the address. 127.0.0.1 unless --host names another address; --https serves it over
TLS with a certificate made on the spot."""
import argparse
import errno
import fcntl
import heapq
import http.server
import ipaddress
import mimetypes
import os
import re
import socket
import ssl
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
}

# The copies ./build-web writes beside a file, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# A name with its content's hash in it (app.1a2b3c4d5e.wasm) never changes: browsers may keep it a year.
HASHED = re.compile(r"\.[0-9a-f]{10}\.[A-Za-z0-9]+$")
KEPT_LONG = "public, max-age=31536000, immutable"

ISOLATED = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
}

# A request that has not fully arrived by then is dropped, and an idle kept-alive connection is closed.
DEFAULT_TIMEOUT = 10.0
# Connections served at once; more wait in the listening socket's queue until one ends.
DEFAULT_THREADS = 32


class BadPath(Exception):
    """The request's path cannot name a file (not absolute, a NUL or control byte, not UTF-8)."""


def file_for(root, target):
    """The served file for a request target: a real path inside root, or None when there is none to serve.

    root is the folder's resolved path. Raises BadPath for a target no file could have."""
    path = target.split("?", 1)[0].split("#", 1)[0]
    if not path.startswith("/"):
        raise BadPath(target)
    try:
        path = urllib.parse.unquote(path, errors="strict")
    except UnicodeDecodeError:
        raise BadPath(target)
    if any(ord(c) < 0x20 or ord(c) == 0x7F or c == "\\" for c in path):
        raise BadPath(target)
    parts = [p for p in path.split("/") if p not in ("", ".")]
    if ".." in parts:
        raise BadPath(target)
    if path.endswith("/"):
        parts.append("index.html")
    # Links are followed only when where they lead is still inside the folder.
    real = os.path.realpath(os.path.join(root, *parts))
    if os.path.commonpath([root, real]) != root:
        return None
    try:
        if not stat.S_ISREG(os.stat(real).st_mode):
            return None
    except OSError:
        return None
    return real


class Watchdog:
    """Closes connections whose request has not arrived by its deadline, with one thread for all of them."""

    def __init__(self):
        self._lock = threading.Lock()
        self._wake = threading.Condition(self._lock)
        self._heap = []  # (deadline, ticket, socket)
        self._live = {}  # ticket -> socket
        self._next = 0
        threading.Thread(target=self._run, daemon=True, name="watchdog").start()

    def arm(self, sock, seconds):
        with self._lock:
            self._next += 1
            ticket = self._next
            self._live[ticket] = sock
            heapq.heappush(self._heap, (time.monotonic() + seconds, ticket, sock))
            self._wake.notify()
            return ticket

    def disarm(self, ticket):
        with self._lock:
            self._live.pop(ticket, None)

    def _run(self):
        with self._lock:
            while True:
                while self._heap and self._heap[0][1] not in self._live:
                    heapq.heappop(self._heap)
                if not self._heap:
                    self._wake.wait()
                    continue
                deadline, ticket, sock = self._heap[0]
                wait = deadline - time.monotonic()
                if wait > 0:
                    self._wake.wait(wait)
                    continue
                heapq.heappop(self._heap)
                del self._live[ticket]
                try:
                    sock.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "serve-web"
    sys_version = ""

    def version_string(self):
        return self.server_version

    def setup(self):
        # Each blocking read or write gives up after the timeout; the watchdog bounds the whole request.
        self.timeout = self.server.request_timeout
        super().setup()

    def handle_one_request(self):
        self._ticket = self.server.watchdog.arm(self.connection, self.server.request_timeout)
        try:
            super().handle_one_request()
        finally:
            self.server.watchdog.disarm(self._ticket)

    def parse_request(self):
        ok = super().parse_request()
        # The request has arrived: sending the answer is bounded by the socket's timeout alone.
        self.server.watchdog.disarm(self._ticket)
        return ok

    def end_headers(self):
        # A hashed name is kept long; anything else (the page, the service worker) is asked again each
        # time, so that a rebuilt game is seen on the next start.
        self.send_header("Cache-Control", getattr(self, "_caching", "no-cache"))
        self.send_header("X-Content-Type-Options", "nosniff")
        # Cross-origin isolated: the browser gives the page shared memory, so the variant with threads runs.
        if self.server.isolated:
            for name, value in ISOLATED.items():
                self.send_header(name, value)
        super().end_headers()

    def _encoding_for(self, path):
        """The best compressed copy of path the client accepts: (encoding, its path, True), else
        (None, path, whether any copy exists, so that the answer varies with Accept-Encoding)."""
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        varies = False
        for encoding, suffix in ENCODINGS:
            copy = path + suffix
            try:
                if not stat.S_ISREG(os.stat(copy).st_mode):
                    continue
            except OSError:
                continue
            varies = True
            if accepted.get(encoding, accepted.get("*", 0)) > 0:
                return encoding, copy, True
        return None, path, varies

    def do_GET(self):
        self._serve(body=True)

    def do_HEAD(self):
        self._serve(body=False)

    def _serve(self, body):
        try:
            path = file_for(self.server.root, self.path)
        except BadPath:
            self.send_error(400, "Malformed path")
            return
        if path is None:
            self.send_error(404)
            return
        self._caching = KEPT_LONG if HASHED.search(path) else "no-cache"
        encoding, sent, varies = self._encoding_for(path)
        try:
            # Non-blocking so that a file swapped for a FIFO after the check cannot hold the thread.
            fd = os.open(sent, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW)
        except OSError as e:
            self.send_error(403 if e.errno == errno.EACCES else 404)
            return
        with os.fdopen(fd, "rb") as f:
            info = os.fstat(f.fileno())
            if not stat.S_ISREG(info.st_mode):
                self.send_error(404)
                return
            tag = f'"{info.st_size:x}-{info.st_mtime_ns:x}{"-" + encoding if encoding else ""}"'
            if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
                self.send_response(304)
                self.send_header("ETag", tag)
                if varies:
                    self.send_header("Vary", "Accept-Encoding")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", content_type(path))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            if varies:
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(info.st_size))
            self.send_header("Last-Modified", self.date_time_string(int(info.st_mtime)))
            self.send_header("ETag", tag)
            self.end_headers()
            if body:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def accepted_encodings(header):
    """Accept-Encoding as {encoding: q}: "gzip, br;q=0.5" gives {"gzip": 1.0, "br": 0.5}."""
    accepted = {}
    for item in header.split(","):
        name, _, params = item.strip().partition(";")
        if not name:
            continue
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        accepted[name.strip().lower()] = q
    return accepted


def content_type(path):
    ext = os.path.splitext(path)[1].lower()
    return TYPES.get(ext) or mimetypes.guess_type(path)[0] or "application/octet-stream"


class Server(http.server.HTTPServer):
    """One thread per connection, at most `threads` of them; the rest wait to be accepted."""

    daemon_threads = True
    request_queue_size = 128

    def __init__(self, address, root, threads, timeout, verbose, isolated=True, tls=None):
        if ":" in address[0]:
            self.address_family = socket.AF_INET6
        super().__init__(address, Handler)
        self.root = os.path.realpath(root)
        self.request_timeout = timeout
        self.verbose = verbose
        self.isolated = isolated
        self.watchdog = Watchdog()
        self._slots = threading.BoundedSemaphore(threads)
        # TLS is set up on each connection's own thread, so that a client slow to shake hands holds only
        # its own connection.
        if tls:
            self.socket = tls.wrap_socket(self.socket, server_side=True, do_handshake_on_connect=False)

    def process_request(self, request, client_address):
        self._slots.acquire()
        try:
            threading.Thread(target=self._serve_one, args=(request, client_address), daemon=True).start()
        except RuntimeError:
            self._slots.release()
            self.shutdown_request(request)

    def _serve_one(self, request, client_address):
        try:
            if isinstance(request, ssl.SSLSocket):
                request.settimeout(self.request_timeout)
                request.do_handshake()
            self.finish_request(request, client_address)
        except Exception:
            self.handle_error(request, client_address)
        finally:
            self.shutdown_request(request)
            self._slots.release()

    def handle_error(self, request, client_address):
        # A client that went away or was cut off by the timeout is not worth a traceback.
        if isinstance(sys.exc_info()[1], (OSError, TimeoutError, ssl.SSLError)):
            return
        super().handle_error(request, client_address)


def local_addresses():
    """The machine's IPv4 addresses other than loopback, read from its network interfaces (nothing is sent)."""
    found = []
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        for _, name in socket.if_nameindex():
            try:
                request = struct.pack("256s", name.encode()[:15])
                address = socket.inet_ntoa(fcntl.ioctl(probe.fileno(), 0x8915, request)[20:24])  # SIOCGIFADDR
            except OSError:
                continue
            if not ipaddress.ip_address(address).is_loopback and address not in found:
                found.append(address)
    return found


def self_signed(folder, names):
    """A certificate and key for the given host names and addresses, made by openssl into folder."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    alt = ",".join(("IP:" if is_address(n) else "DNS:") + n for n in names)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "30",
                    "-keyout", key, "-out", cert, "-subj", "/CN=Rollway (serve-web)", "-addext",
                    f"subjectAltName={alt}"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


def is_address(text):
    try:
        ipaddress.ip_address(text)
        return True
    except ValueError:
        return False


def url_for(scheme, host, port):
    return f"{scheme}://[{host}]:{port}/" if ":" in host else f"{scheme}://{host}:{port}/"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--host", default="127.0.0.1",
                        help="the address to listen on (default 127.0.0.1; 0.0.0.0: every network of this machine)")
    parser.add_argument("--https", action="store_true", help="serve over TLS with a self-signed certificate made now")
    parser.add_argument("--no-isolation", action="store_true",
                        help="leave out the isolation headers, as a host that cannot send them does")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    parser.add_argument("--timeout", type=float, default=DEFAULT_TIMEOUT,
                        help=f"seconds a request may take to arrive (default {DEFAULT_TIMEOUT:g})")
    parser.add_argument("--threads", type=int, default=DEFAULT_THREADS,
                        help=f"connections served at once (default {DEFAULT_THREADS})")
    args = parser.parse_args()
    if args.timeout <= 0 or args.threads < 1:
        parser.error("--timeout must be above 0 and --threads at least 1")
    if not is_address(args.host):
        parser.error(f"--host must be an IP address, not {args.host!r}")
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve-web: no {args.folder}/index.html; run ./build-web first")
    everywhere = ipaddress.ip_address(args.host).is_unspecified
    reachable = local_addresses() if everywhere else [args.host]
    tls = None
    with tempfile.TemporaryDirectory(prefix="serve-web-") as folder:
        if args.https:
            try:
                tls = self_signed(folder, ["localhost", "127.0.0.1"] + [a for a in reachable if a != "127.0.0.1"])
            except (OSError, subprocess.CalledProcessError) as e:
                sys.exit(f"serve-web: cannot make a certificate with openssl ({getattr(e, 'stderr', '') or e})")
        try:
            server = Server((args.host, args.port), args.folder, args.threads, args.timeout, not args.quiet,
                            isolated=not args.no_isolation, tls=tls)
        except OSError as e:
            sys.exit(f"serve-web: cannot listen on {args.host}:{args.port} ({e.strerror})")
    port = server.server_address[1]
    scheme = "https" if tls else "http"
    shown = "127.0.0.1" if everywhere else args.host
    print(f"Serving {args.folder} at {url_for(scheme, shown, port)} (Ctrl+C stops)", flush=True)
    off_localhost = [a for a in reachable if not ipaddress.ip_address(a).is_loopback]
    for address in off_localhost:
        print(f"  a phone on the same network opens {url_for(scheme, address, port)}", flush=True)
    if off_localhost and not tls:
        print("  Off this machine the page is not a secure context over plain HTTP: browsers ignore the isolation\n"
              "  headers there (the page falls back to the single-threaded game) and give it no service worker\n"
              "  (no offline play). --https serves it with a certificate made now, which the phone must accept once.",
              flush=True)
    elif tls:
        print("  The certificate is self-signed: the browser asks once to accept it.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
