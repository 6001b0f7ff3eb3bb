#!/usr/bin/env python3
"""The page's icons in web/page are the game's icon as the program draws it now: drawn again with
scripts/web/icons, each has the same size and the same pixels (within a rounding step of a channel).

  PageIconsTest.py PROGRAM
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PAGE = os.path.join(TOP, "web", "page")
PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else ""


def read_png(path):
    """(width, height, RGBA rows) of an 8-bit RGBA PNG without interlacing, as the program writes them."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 6, 0), f"{path}: not 8-bit RGBA without interlacing"
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


class PageIconsTest(unittest.TestCase):
    def test_the_page_icons_are_the_game_icon(self):
        if not PROGRAM:
            self.skipTest("no program given")
        with tempfile.TemporaryDirectory() as fresh:
            subprocess.run([os.path.join(TOP, "scripts", "web", "icons"), PROGRAM, fresh], check=True)
            drawn = sorted(os.listdir(fresh))
            self.assertIn("icon-maskable-512.png", drawn)
            for name in drawn:
                with self.subTest(icon=name):
                    kept = os.path.join(PAGE, name)
                    self.assertTrue(os.path.exists(kept), f"web/page/{name} is missing; run scripts/web/icons")
                    if name.endswith(".svg"):
                        with open(kept) as a, open(os.path.join(fresh, name)) as b:
                            self.assertEqual(a.read(), b.read(), f"web/page/{name} is stale; run scripts/web/icons")
                        continue
                    w1, h1, old = read_png(kept)
                    w2, h2, new = read_png(os.path.join(fresh, name))
                    self.assertEqual((w1, h1), (w2, h2))
                    worst = max(max(abs(a - b) for a, b in zip(r1, r2)) for r1, r2 in zip(old, new))
                    self.assertLessEqual(worst, 2, f"web/page/{name} is stale; run scripts/web/icons")


if __name__ == "__main__":
    unittest.main()
