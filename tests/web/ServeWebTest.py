#!/usr/bin/env python3
"""The web server serves regular files inside its folder and nothing else, and holds under slow clients."""
import http.client
import os
import select
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web", "serve.py")
TIMEOUT = 1.0
THREADS = 4


def raw_request(port, data, wait=5.0):
    """Sends raw bytes and returns the status code of the answer (0 when the server closed without one)."""
    with socket.create_connection(("127.0.0.1", port), timeout=wait) as s:
        s.sendall(data)
        answer = b""
        while b"\r\n" not in answer:
            chunk = s.recv(4096)
            if not chunk:
                break
            answer += chunk
    return int(answer.split(b" ")[1]) if answer.startswith(b"HTTP/") else 0


class ServeWebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        root = os.path.join(cls.dir.name, "dist")
        os.makedirs(os.path.join(root, "sub", "deeper"))
        files = {"index.html": "<p>game</p>", "game.js": "run()", "sub/index.html": "<p>sub</p>",
                 "sub/deeper/notes.txt": "n"}
        for name, text in files.items():
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        with open(os.path.join(cls.dir.name, "outside.txt"), "w") as f:
            f.write("secret")
        os.symlink("/etc", os.path.join(root, "etc"))
        os.symlink("../outside.txt", os.path.join(root, "outside.txt"))
        os.symlink("game.js", os.path.join(root, "alias.js"))
        os.mkfifo(os.path.join(root, "pipe"))
        cls.server = subprocess.Popen(
            [sys.executable, SERVE, root, "--port", "0", "--quiet", "--timeout", str(TIMEOUT),
             "--threads", str(THREADS)],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.split("http://127.0.0.1:")[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        _, err = cls.server.communicate(timeout=10)
        cls.dir.cleanup()
        # Nothing a client sent is worth a traceback.
        assert "Traceback" not in err, err

    def get(self, path, method="GET"):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        conn.request(method, path)
        response = conn.getresponse()
        body = response.read()
        conn.close()
        return response, body

    def test_paths(self):
        cases = [
            # path, status, body (None: not checked)
            ("/", 200, b"<p>game</p>"),
            ("/game.js?v=3", 200, b"run()"),
            ("/alias.js", 200, b"run()"),  # a link that stays inside the folder
            ("/sub/", 200, b"<p>sub</p>"),
            ("/sub", 404, None),  # a folder is never listed
            ("/sub/deeper/", 404, None),
            ("/etc/passwd", 404, None),  # a link out of the folder
            ("/etc/", 404, None),
            ("/outside.txt", 404, None),
            ("/pipe", 404, None),  # not a regular file: never opened
            ("/missing.js", 404, None),
            ("/../outside.txt", 400, None),
            ("/sub/%2e%2e/%2e%2e/outside.txt", 400, None),
            ("/%00", 400, None),
            ("/game.js%00.html", 400, None),
            ("/%ff%fe", 400, None),
            ("/a%0d%0aSet-Cookie:x", 400, None),
            ("/sub%5c..%5cgame.js", 400, None),
        ]
        for path, status, body in cases:
            with self.subTest(path=path):
                response, got = self.get(path)
                self.assertEqual(response.status, status)
                if body is not None:
                    self.assertEqual(got, body)

    def test_headers(self):
        for path in ["/game.js", "/missing.js", "/%00"]:
            with self.subTest(path=path):
                response, _ = self.get(path)
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
                self.assertEqual(response.getheader("Server"), "serve-web")
        response, _ = self.get("/game.js")
        self.assertEqual(response.getheader("Content-Type"), "text/javascript; charset=utf-8")
        self.assertEqual(response.getheader("Cross-Origin-Embedder-Policy"), "require-corp")
        response, body = self.get("/game.js", method="HEAD")
        self.assertEqual((response.status, response.getheader("Content-Length"), body), (200, "5", b""))

    def test_request_line_that_is_not_a_path(self):
        self.assertEqual(raw_request(self.port, b"GET game.js HTTP/1.1\r\nHost: x\r\n\r\n"), 400)
        self.assertEqual(raw_request(self.port, b"POST / HTTP/1.1\r\nHost: x\r\n\r\n"), 501)

    def test_half_sent_requests_neither_pile_up_threads_nor_hold_the_server(self):
        threads_before = len(os.listdir(f"/proc/{self.server.pid}/task"))
        held = []
        try:
            for _ in range(6 * THREADS):
                s = socket.create_connection(("127.0.0.1", self.port), timeout=5)
                s.sendall(b"GET /game.js HTTP/1.1\r\nHost: x\r\n")  # never finished
                held.append(s)
            time.sleep(0.3)
            threads = len(os.listdir(f"/proc/{self.server.pid}/task"))
            self.assertLessEqual(threads, threads_before + THREADS)
            # Each half-sent request is dropped after the timeout, so a whole one is answered once those ahead
            # of it have had their turn.
            start = time.monotonic()
            conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60 * TIMEOUT)
            conn.request("GET", "/game.js")
            response = conn.getresponse()
            self.assertEqual((response.status, response.read()), (200, b"run()"))
            conn.close()
            self.assertLess(time.monotonic() - start, (2 * len(held) / THREADS + 3) * TIMEOUT)
        finally:
            for s in held:
                s.close()

    def test_a_request_trickled_byte_by_byte_is_cut_off(self):
        with socket.create_connection(("127.0.0.1", self.port), timeout=5) as s:
            start = time.monotonic()
            trickle = b"GET /game.js HTTP/1.1\r\nHost: x\r\nX-Long: " + b"a" * 100
            cut = False
            for byte in trickle:
                try:
                    s.sendall(bytes([byte]))
                    if select.select([s], [], [], TIMEOUT / 10)[0] and s.recv(1) == b"":
                        cut = True
                except OSError:
                    cut = True
                if cut:
                    break
            self.assertTrue(cut)
            self.assertLess(time.monotonic() - start, 3 * TIMEOUT)


if __name__ == "__main__":
    unittest.main()
