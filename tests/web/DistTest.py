#!/usr/bin/env python3
"""dist.py writes the web folder: hashed names the page and manifest point at, compressed copies, the same
folder for the same files (whatever id the packager drew), and a new build in place of the old."""
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

DIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web", "dist.py")
PAGE = {
    "index.html": '<html data-build="@BUILD_ID@"><link rel="manifest" href="@manifest.webmanifest@">'
                  "<script>var BUILD = @BUILD@;</script></html>",
    "manifest.webmanifest": '{"icons": [{"src": "@icon.svg@"}]}',
    "icon.svg": "<svg/>" * 40,
    "sw.js": "self.addEventListener('fetch', () => {});" * 5,
}


def script(uuid):
    return ('var Module; loadPackage({"files":[],"remote_package_size":10,"package_uuid":"%s"}); run();' % uuid) * 20


class DistTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.page = os.path.join(self.dir, "page")
        os.makedirs(self.page)
        for name, text in PAGE.items():
            with open(os.path.join(self.page, name), "w") as f:
                f.write(text)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def build(self, out, uuid="0f0f0f0f-1111-2222-3333-444444444444", wasm=b"\0asm" + bytes(300)):
        sources = os.path.join(self.dir, "sources")
        os.makedirs(sources, exist_ok=True)
        for name, data in (("app.js", script(uuid).encode()), ("app.wasm", wasm)):
            with open(os.path.join(sources, name), "wb") as f:
                f.write(data)
        done = subprocess.run([sys.executable, DIST, "--page", self.page, "--out", out,
                               f"app.js={sources}/app.js", f"app.wasm={sources}/app.wasm"],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return sorted(os.listdir(out))

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def test_the_page_names_the_hashed_files_of_its_build(self):
        out = os.path.join(self.dir, "dist")
        names = self.build(out)
        page = self.read(os.path.join(out, "index.html")).decode()
        build = json.loads(re.search(r"var BUILD = (\{.*?\});", page).group(1))
        self.assertIn(f'data-build="{build["id"]}"', page)
        for name in ("app.js", "app.wasm", "icon.svg", "manifest.webmanifest"):
            url = build["files"][name]["url"]
            self.assertRegex(url, r"\.[0-9a-f]{10}\.")
            self.assertIn(url, names)
            self.assertEqual(build["files"][name]["bytes"], len(self.read(os.path.join(out, url))))
        manifest = json.loads(self.read(os.path.join(out, build["files"]["manifest.webmanifest"]["url"])))
        self.assertEqual(manifest["icons"][0]["src"], build["files"]["icon.svg"]["url"])
        self.assertIn("sw.js", names)
        self.assertNotIn("@", page.replace("@BUILD", ""))

    def test_text_and_wasm_get_smaller_compressed_copies(self):
        if not shutil.which("brotli"):
            self.skipTest("no brotli")
        out = os.path.join(self.dir, "dist")
        names = self.build(out)
        wasm = next(n for n in names if n.endswith(".wasm"))
        for copy in (wasm + ".gz", wasm + ".br", "index.html.gz", "index.html.br"):
            self.assertIn(copy, names)
        self.assertEqual(gzip.decompress(self.read(os.path.join(out, wasm + ".gz"))), self.read(os.path.join(out, wasm)))

    def test_the_same_files_build_the_same_folder(self):
        first, second = os.path.join(self.dir, "one"), os.path.join(self.dir, "two")
        names = self.build(first, uuid="0f0f0f0f-1111-2222-3333-444444444444")
        self.assertEqual(self.build(second, uuid="abcdefab-5555-6666-7777-888888888888"), names)
        for name in names:
            self.assertEqual(self.read(os.path.join(first, name)), self.read(os.path.join(second, name)), name)

    def test_a_new_build_replaces_the_old_one_whole(self):
        out = os.path.join(self.dir, "dist")
        old = self.build(out)
        new = self.build(out, wasm=b"\0asm" + bytes(301))
        self.assertNotEqual(old, new)
        self.assertEqual(len([n for n in new if re.fullmatch(r"app\.[0-9a-f]{10}\.wasm", n)]), 1)
        self.assertFalse(os.path.exists(out + ".new") or os.path.exists(out + ".old"))


if __name__ == "__main__":
    unittest.main()
