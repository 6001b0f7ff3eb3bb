#!/usr/bin/env python3
"""Writes the web version's folder (web/dist) from the game's built files and the page (web/page).

Every file but index.html and sw.js gets its content's hash in its name (app.wasm -> app.1a2b3c4d5e.wasm),
so that a host can let browsers keep it for a year and a new build never mixes with an old one: the page
names the files of its own build only. The page and the manifest name the files by `@name@`; the page's
`@BUILD@` becomes the build's table (each file's hashed name and size, for the loading bar and the
service worker) and `@BUILD_ID@` the build's name. Text and wasm files also get .br and .gz copies for a
host to send to browsers that accept them. The same built files always give the same folder. The folder is written beside the old one and then put in its
place, so that a server serving it sees the old build or the new one, never a mix.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# Files the page and the service worker keep their names for: the browser asks for them by those names.
FIXED_NAMES = {"index.html", "sw.js"}
# What is worth sending compressed.
COMPRESSED = {".html", ".js", ".wasm", ".data", ".svg", ".webmanifest", ".json", ".css"}
PLACEHOLDER = re.compile(r"@([A-Za-z0-9_.-]+)@")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:10]


def hashed_name(name, data):
    # The hash goes before the whole extension, so that "app-threads.worker.js" stays a .js file.
    stem, dot, extension = name.rpartition(".")
    return f"{stem}.{digest(data)}.{extension}" if dot else f"{name}.{digest(data)}"


def without_random_ids(script):
    """The script with the random id emscripten's file packager gives each build of the data (an id for a
    cache of it in the browser, which this page does not use) made from the script's other bytes, so that
    the same sources always build the same script."""
    marker = re.compile(rb'"package_uuid": ?"[0-9a-fA-F-]{36}"')
    stable = hashlib.sha256(marker.sub(b"", script)).hexdigest()
    uuid = f"{stable[:8]}-{stable[8:12]}-{stable[12:16]}-{stable[16:20]}-{stable[20:32]}"
    return marker.sub(f'"package_uuid":"{uuid}"'.encode(), script)


def fill(text, names, where):
    def replace(match):
        key = match.group(1)
        if key not in names:
            sys.exit(f"dist.py: {where} names @{key}@, which the build does not have")
        return names[key]

    return PLACEHOLDER.sub(replace, text)


def compress(path):
    """Writes PATH.gz and PATH.br where they are smaller than PATH; both the same for the same input."""
    size = os.path.getsize(path)
    for suffix, command in ((".gz", ["gzip", "-9", "-n", "-c", path]), (".br", ["brotli", "-q", "11", "-c", path])):
        packed = subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout
        if len(packed) < size:
            with open(path + suffix, "wb") as f:
                f.write(packed)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", required=True, help="the page's folder (web/page)")
    parser.add_argument("--out", required=True, help="the folder to write (web/dist)")
    parser.add_argument("files", nargs="+", metavar="NAME=PATH", help="a built file and the name the page knows it by")
    args = parser.parse_args()

    sources = {}
    for item in args.files:
        name, _, path = item.partition("=")
        sources[name] = path
    for name in sorted(os.listdir(args.page)):
        if os.path.isfile(os.path.join(args.page, name)):
            sources.setdefault(name, os.path.join(args.page, name))
    contents = {}
    for name, path in sources.items():
        with open(path, "rb") as f:
            contents[name] = f.read()

    for name in contents:
        if name.endswith(".js"):
            contents[name] = without_random_ids(contents[name])
    # The manifest names the icons, so the icons are named first, then the manifest, then the page.
    templates = [n for n in ("manifest.webmanifest", "index.html") if n in contents]
    names = {n: hashed_name(n, contents[n]) for n in contents if n not in FIXED_NAMES and n not in templates}
    names.update({n: n for n in FIXED_NAMES})
    if "manifest.webmanifest" in contents:
        manifest = fill(contents["manifest.webmanifest"].decode(), names, "manifest.webmanifest")
        json.loads(manifest)
        contents["manifest.webmanifest"] = manifest.encode()
        names["manifest.webmanifest"] = hashed_name("manifest.webmanifest", contents["manifest.webmanifest"])
    files = {n: {"url": names[n], "bytes": len(contents[n])} for n in sorted(contents) if n not in FIXED_NAMES}
    build_id = digest(json.dumps(files, sort_keys=True).encode() + contents.get("index.html", b""))
    names["BUILD_ID"] = build_id
    names["BUILD"] = json.dumps({"id": build_id, "files": files}, sort_keys=True, separators=(",", ":"))
    if "index.html" in contents:
        contents["index.html"] = fill(contents["index.html"].decode(), names, "index.html").encode()

    out = os.path.normpath(args.out)
    staging, old = out + ".new", out + ".old"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    for name, data in contents.items():
        path = os.path.join(staging, names[name])
        with open(path, "wb") as f:
            f.write(data)
        if os.path.splitext(name)[1] in COMPRESSED:
            compress(path)
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(out):
        os.rename(out, old)
    os.rename(staging, out)
    shutil.rmtree(old, ignore_errors=True)
    report(out, build_id, names)


def sent(path):
    """A file's size as a browser that takes brotli receives it: the smallest of it and its copies."""
    return min(os.path.getsize(p) for p in (path, path + ".br", path + ".gz") if os.path.exists(p))


def report(out, build_id, names):
    def size(path, suffix=""):
        return str(os.path.getsize(path + suffix)) if os.path.exists(path + suffix) else "-"

    print(f"web/dist: build {build_id}{'':>6} bytes   gzipped    brotli")
    for name in sorted(names, key=lambda n: names[n]):
        path = os.path.join(out, names[name])
        if os.path.isfile(path):
            print(f"  {names[name]:<34} {size(path):>9} {size(path, '.gz'):>9} {size(path, '.br'):>9}")
    # The first download of each variant: the page, its manifest, the script, the wasm and the data (and
    # the threads' worker). Each should stay within 1 MB as sent.
    page = ["index.html", "manifest.webmanifest"]
    for what, files in (("single-threaded", ["app.js", "app.wasm", "app.data"]),
                        ("with threads", ["app-threads.js", "app-threads.wasm", "app-threads.worker.js", "app.data"])):
        present = [n for n in page + files if n in names and os.path.isfile(os.path.join(out, names[n]))]
        total = sum(sent(os.path.join(out, names[n])) for n in present)
        note = "; over 1 MB" if total > 1 << 20 else ""
        print(f"  {what:<34} {total:>9} bytes sent (the first download{note})")


if __name__ == "__main__":
    main()
