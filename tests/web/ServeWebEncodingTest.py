#!/usr/bin/env python3
"""The web server sends the best compressed copy a browser accepts, caches hashed names long and the page
not, and serves over HTTPS with a certificate it makes, or without the isolation headers when told."""
import gzip
import http.client
import os
import shutil
import ssl
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web", "serve.py")
WASM = b"\0asm" + bytes(range(256)) * 40


def start(root, *options):
    server = subprocess.Popen([sys.executable, SERVE, root, "--port", "0", "--quiet", *options],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    first = server.stdout.readline()
    port = int(first.split("://")[1].split(":")[1].split("/")[0])
    return server, port, first


def stop(server):
    """Stops the server; what it printed after its first line."""
    server.terminate()
    return server.communicate(timeout=10)[0]


class ServeWebEncodingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.dir.name, "dist")
        os.makedirs(cls.root)
        files = {"index.html": b"<p>game</p>" * 50, "app.0123456789.wasm": WASM, "icon.0123456789.png": b"png"}
        for name, data in files.items():
            with open(os.path.join(cls.root, name), "wb") as f:
                f.write(data)
        for name in ("index.html", "app.0123456789.wasm"):
            path = os.path.join(cls.root, name)
            with open(path + ".gz", "wb") as f:
                f.write(gzip.compress(files[name], mtime=0))
            # Not real brotli: the test tells the copies apart by their bytes.
            with open(path + ".br", "wb") as f:
                f.write(b"BR:" + name.encode())
        cls.server, cls.port, _ = start(cls.root)

    @classmethod
    def tearDownClass(cls):
        stop(cls.server)
        cls.dir.cleanup()

    def get(self, path, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_the_best_accepted_encoding_is_sent(self):
        table = [
            # Accept-Encoding, the encoding sent (None: the file itself)
            ("gzip, deflate, br", "br"),
            ("gzip", "gzip"),
            ("br;q=0, gzip;q=0.5", "gzip"),
            ("identity", None),
            ("", None),
            ("*", "br"),
        ]
        for accepted, want in table:
            with self.subTest(accepted=accepted):
                response, body = self.get("/app.0123456789.wasm", {"Accept-Encoding": accepted})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), want)
                self.assertEqual(response.getheader("Content-Type"), "application/wasm")
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                if want == "gzip":
                    self.assertEqual(gzip.decompress(body), WASM)
                elif want == "br":
                    self.assertEqual(body, b"BR:app.0123456789.wasm")
                else:
                    self.assertEqual(body, WASM)

    def test_a_file_without_copies_does_not_vary(self):
        response, body = self.get("/icon.0123456789.png", {"Accept-Encoding": "gzip, br"})
        self.assertEqual((response.status, body), (200, b"png"))
        self.assertIsNone(response.getheader("Content-Encoding"))
        self.assertIsNone(response.getheader("Vary"))

    def test_hashed_names_are_kept_long_and_the_page_is_asked_again(self):
        for path, caching in (("/app.0123456789.wasm", "immutable"), ("/", "no-cache"), ("/index.html", "no-cache")):
            with self.subTest(path=path):
                response, _ = self.get(path)
                self.assertIn(caching, response.getheader("Cache-Control"))
                self.assertEqual(response.getheader("Cross-Origin-Embedder-Policy"), "require-corp")

    def test_an_unchanged_file_is_not_sent_again(self):
        response, _ = self.get("/index.html", {"Accept-Encoding": "gzip"})
        tag = response.getheader("ETag")
        again, body = self.get("/index.html", {"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual((again.status, body), (304, b""))
        # Another encoding is another representation.
        other, _ = self.get("/index.html", {"Accept-Encoding": "br", "If-None-Match": tag})
        self.assertEqual(other.status, 200)

    def test_without_isolation_and_over_https(self):
        plain, port, _ = start(self.root, "--no-isolation")
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
            connection.request("GET", "/")
            response = connection.getresponse()
            response.read()
            self.assertEqual(response.status, 200)
            self.assertIsNone(response.getheader("Cross-Origin-Opener-Policy"))
        finally:
            stop(plain)
        if not shutil.which("openssl"):
            self.skipTest("no openssl")
        secure, port, first = start(self.root, "--https")
        try:
            self.assertIn("https://127.0.0.1:", first)
            context = ssl.create_default_context()
            context.check_hostname = False
            context.verify_mode = ssl.CERT_NONE
            connection = http.client.HTTPSConnection("127.0.0.1", port, timeout=10, context=context)
            connection.request("GET", "/app.0123456789.wasm", headers={"Accept-Encoding": "gzip"})
            response = connection.getresponse()
            self.assertEqual(gzip.decompress(response.read()), WASM)
            self.assertEqual(response.getheader("Cross-Origin-Opener-Policy"), "same-origin")
            # The certificate names the address the page is opened at.
            der = connection.sock.getpeercert(binary_form=True)
            text = subprocess.run(["openssl", "x509", "-inform", "DER", "-noout", "-text"], input=der,
                                  stdout=subprocess.PIPE, check=True).stdout.decode()
            self.assertIn("IP Address:127.0.0.1", text)
        finally:
            stop(secure)

    def test_another_host_is_printed_with_the_secure_context_caveat(self):
        server, port, first = start(self.root, "--host", "0.0.0.0")
        rest = ""
        try:
            # Reached on loopback too, since it listens everywhere.
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
            connection.request("GET", "/")
            response = connection.getresponse()
            response.read()
            connection.close()
            self.assertEqual(response.status, 200)
        finally:
            rest = stop(server)
        said = first + rest
        self.assertIn(f"http://127.0.0.1:{port}/", said)
        if "a phone on the same network opens" in said:
            self.assertIn("single-threaded", said)
            self.assertIn("--https", said)
        bad = subprocess.run([sys.executable, SERVE, self.root, "--host", "phone.example"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=10)
        self.assertNotEqual(bad.returncode, 0)
        self.assertIn("--host must be an IP address", bad.stderr)


if __name__ == "__main__":
    unittest.main()
