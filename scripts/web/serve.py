#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 with the types a browser needs for WebAssembly; prints the address."""
import argparse
import errno
import heapq
import http.server
import mimetypes
import os
import socket
import stat
import sys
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
}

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
        # Always the files as they are now: a rebuilt game is seen on the next reload.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        # Cross-origin isolated: the browser gives the page shared memory, so the variant with threads runs.
        for name, value in ISOLATED.items():
            self.send_header(name, value)
        super().end_headers()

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
        try:
            # Non-blocking so that a file swapped for a FIFO after the check cannot hold the thread.
            fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW)
        except OSError as e:
            self.send_error(403 if e.errno == errno.EACCES else 404)
            return
        with os.fdopen(fd, "rb") as f:
            info = os.fstat(f.fileno())
            if not stat.S_ISREG(info.st_mode):
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", content_type(path))
            self.send_header("Content-Length", str(info.st_size))
            self.send_header("Last-Modified", self.date_time_string(int(info.st_mtime)))
            self.end_headers()
            if body:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def content_type(path):
    ext = os.path.splitext(path)[1].lower()
    return TYPES.get(ext) or mimetypes.guess_type(path)[0] or "application/octet-stream"


class Server(http.server.HTTPServer):
    """One thread per connection, at most `threads` of them; the rest wait to be accepted."""

    daemon_threads = True
    request_queue_size = 128

    def __init__(self, address, root, threads, timeout, verbose):
        super().__init__(address, Handler)
        self.root = os.path.realpath(root)
        self.request_timeout = timeout
        self.verbose = verbose
        self.watchdog = Watchdog()
        self._slots = threading.BoundedSemaphore(threads)

    def process_request(self, request, client_address):
        self._slots.acquire()
        try:
            threading.Thread(target=self._serve_one, args=(request, client_address), daemon=True).start()
        except RuntimeError:
            self._slots.release()
            self.shutdown_request(request)

    def _serve_one(self, request, client_address):
        try:
            self.finish_request(request, client_address)
        except Exception:
            self.handle_error(request, client_address)
        finally:
            self.shutdown_request(request)
            self._slots.release()

    def handle_error(self, request, client_address):
        # A client that went away or was cut off by the timeout is not worth a traceback.
        if isinstance(sys.exc_info()[1], (OSError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    parser.add_argument("--timeout", type=float, default=DEFAULT_TIMEOUT,
                        help=f"seconds a request may take to arrive (default {DEFAULT_TIMEOUT:g})")
    parser.add_argument("--threads", type=int, default=DEFAULT_THREADS,
                        help=f"connections served at once (default {DEFAULT_THREADS})")
    args = parser.parse_args()
    if args.timeout <= 0 or args.threads < 1:
        parser.error("--timeout must be above 0 and --threads at least 1")
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve-web: no {args.folder}/index.html; run ./build-web first")
    try:
        server = Server(("127.0.0.1", args.port), args.folder, args.threads, args.timeout, not args.quiet)
    except OSError as e:
        sys.exit(f"serve-web: cannot listen on 127.0.0.1:{args.port} ({e.strerror})")
    print(f"Serving {args.folder} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
