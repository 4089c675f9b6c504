#!/usr/bin/env python3
"""Writes the browser build's site: the game's files in packs (web/packs.txt says which file goes
where), the module and its script, the page, the web app manifest, the icons and the service
worker. Every file but the page, the manifest and the worker is named by a hash of its content,
and the worker's version is the hash of the page, which lists them all: a changed file makes a
new version, and a page only ever asks for files of its own build.

pack_site.py --module DIR --assets DIR --content DIR --icons DIR --web DIR --site DIR
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil

parser = argparse.ArgumentParser()
for name in ("module", "assets", "content", "icons", "web", "site"):
    parser.add_argument("--" + name, required=True)
args = parser.parse_args()


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_if_changed(path, data):
    """Keeps the file (and its time) when it already holds these bytes."""
    if os.path.isfile(path) and read(path) == data:
        return
    part = path + ".part"
    with open(part, "wb") as f:
        f.write(data)
    os.replace(part, path)


def glob_regex(pattern):
    out = ""
    i = 0
    while i < len(pattern):
        if pattern.startswith("**", i):
            out += ".*"
            i += 2
        elif pattern[i] == "*":
            out += "[^/]*"
            i += 1
        else:
            out += re.escape(pattern[i])
            i += 1
    return re.compile(out + "$")


rules = []  # (pack, regex), first match wins
order = []  # packs in the order they are fetched
with open(os.path.join(args.web, "packs.txt"), encoding="utf-8") as f:
    for line in f:
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        pack, pattern = line.split(None, 1)
        if pack == "order":
            order = pattern.split()
            continue
        rules.append((pack, glob_regex(pattern)))
        if pack not in order and pack != "leave":
            raise SystemExit("pack_site: pack %s is not in the order line" % pack)

# The game's files as the game sees them under /game (web_main.cpp's folders).
files = []
for tree, prefix in ((args.assets, "assets"), (args.content, "content")):
    for dirpath, dirnames, filenames in os.walk(tree):
        dirnames.sort()
        for name in sorted(filenames):
            if name.startswith("."):
                continue  # the generators' stamps
            full = os.path.join(dirpath, name)
            files.append((prefix + "/" + os.path.relpath(full, tree).replace(os.sep, "/"), full))
order = [p for p in order if p != "leave"]
members = {p: [] for p in order + ["leave"]}
for rel, full in files:
    for pack, rx in rules:
        if rx.match(rel):
            members[pack].append((rel, full))
            break
    else:
        raise SystemExit("pack_site: no pack for " + rel)

site = args.site
os.makedirs(os.path.join(site, "packs"), exist_ok=True)
os.makedirs(os.path.join(site, "icons"), exist_ok=True)
kept = set()
packs = []
for pack in order:
    blob = bytearray()
    index = []
    for rel, full in members[pack]:
        data = read(full)
        index.append(["/game/" + rel, len(blob), len(data)])
        blob += data
    name = "packs/%s-%s.pack" % (pack, digest(bytes(blob)))
    write_if_changed(os.path.join(site, name), bytes(blob))
    kept.add(name)
    packs.append({"part": pack, "url": name, "bytes": len(blob), "files": index})
for old in os.listdir(os.path.join(site, "packs")):
    if "packs/" + old not in kept:
        os.remove(os.path.join(site, "packs", old))

named = {}
for built in ("dressup.js", "dressup.wasm"):
    data = read(os.path.join(args.module, built))
    stem, ext = os.path.splitext(built)
    name = "%s-%s%s" % (stem, digest(data), ext)
    write_if_changed(os.path.join(site, name), data)
    named[built] = name
for old in os.listdir(site):
    # Earlier builds' module and script, and the one-pack site's files before the packs.
    stale = re.match(r"dressup-[0-9a-f]{16}\.(js|wasm)$", old) and old not in named.values()
    if stale or old in ("dressup.js", "dressup.wasm", "dressup.data"):
        os.remove(os.path.join(site, old))

icons = []
for icon in ("32.png", "192.png", "512.png", "maskable-512.png"):
    shutil.copyfile(os.path.join(args.icons, icon), os.path.join(site, "icons", icon))
    icons.append("icons/" + icon)
manifest = read(os.path.join(args.web, "manifest.webmanifest"))
write_if_changed(os.path.join(site, "manifest.webmanifest"), manifest)

site_json = {"js": named["dressup.js"], "wasm": named["dressup.wasm"], "packs": packs}
page = read(os.path.join(args.web, "index.html")).decode("utf-8")
worker = read(os.path.join(args.web, "sw.js")).decode("utf-8")
if "/*SITE*/null" not in page:
    raise SystemExit("pack_site: index.html has no /*SITE*/ place")
# The version: every file's bytes (the hashed names stand for theirs), the page's and the worker's
# templates, the manifest and the icons, which are not named by hash.
version = digest(json.dumps(site_json, sort_keys=True).encode("utf-8") + page.encode("utf-8") +
                 worker.encode("utf-8") + manifest + b"".join(read(os.path.join(site, i)) for i in icons))
site_json["version"] = version
page = page.replace("/*SITE*/null", json.dumps(site_json, separators=(",", ":")))
page_bytes = page.encode("utf-8")
write_if_changed(os.path.join(site, "index.html"), page_bytes)

cached = ["./", "manifest.webmanifest", named["dressup.js"], named["dressup.wasm"]] + icons + \
         [p["url"] for p in packs]
worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached))
write_if_changed(os.path.join(site, "sw.js"), worker.encode("utf-8"))

# A compressed copy beside each file that shrinks, for a server that sends those as they are
# (scripts/serve-web does; so does a static server's gzip_static): nothing to compress per request.
served = set()
for dirpath, _, filenames in os.walk(site):
    for name in filenames:
        full = os.path.join(dirpath, name)
        if name.endswith(".gz") or name.endswith(".part"):
            continue
        served.add(full + ".gz")
        data = read(full)
        gz = full + ".gz"
        if os.path.isfile(gz) and os.path.getmtime(gz) >= os.path.getmtime(full):
            continue
        packed = gzip.compress(data, 9, mtime=0)
        if len(packed) < len(data) * 0.99:
            write_if_changed(gz, packed)
        elif os.path.isfile(gz):
            os.remove(gz)
for dirpath, _, filenames in os.walk(site):
    for name in filenames:
        full = os.path.join(dirpath, name)
        if name.endswith(".gz") and full not in served:
            os.remove(full)

# What each part weighs, for the build log and the benchmarks.
summary = {"version": version, "packs": [{"part": p["part"], "url": p["url"], "bytes": p["bytes"]} for p in packs],
           "js": named["dressup.js"], "wasm": named["dressup.wasm"]}
write_if_changed(os.path.join(site, "..", "site.json"), json.dumps(summary, indent=1).encode("utf-8"))
print("pack_site: version %s, %s" % (version, ", ".join("%s %d bytes" % (p["part"], p["bytes"]) for p in packs)))
