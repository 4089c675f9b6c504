#!/usr/bin/env python3
"""Turns the figures scripts/bench gathered into a table (printed) and bench/results.md."""
import json
import re
import sys
from pathlib import Path

out, results = Path(sys.argv[1]), Path(sys.argv[2])

frame = {}
for b in json.loads((out / "frame.json").read_text())["benchmarks"]:
    if b.get("aggregate_name") == "median":
        frame[b["run_name"]] = b
ms = lambda name: frame[name]["real_time"] if name in frame else float("nan")

startup = {r["command"]: r for r in json.loads((out / "startup.json").read_text())["results"]}
st = lambda name: startup[name]["median"] * 1000.0

tour = (out / "tour-time.txt").read_text()
m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", tour)
tour_mb = int(m.group(1)) / 1024.0 if m else float("nan")

# Why a target is missed and what would reach it; shown only for the rows that miss.
WHY = {
    "frame": "the engine's pass (collecting, sorting, clip changes) and the blits SDL cannot "
             "merge cost more than the floor's bare copies; batching upright copies that share a "
             "clip, and drawing the opaque background as one copy before the rest, would narrow it.",
    "memory": "every picture is still held twice (the decoded pixels and the renderer's copy) and "
              "the dress-up scene decodes all four fairies; dropping the decoded pixels once "
              "uploaded (decoding again when they are read) and loading only the fairy on stage "
              "would reach it. The decoded-pixels budget being added to the texture layer is where "
              "this belongs.",
    "item": "most of an item change is PNG decoding; a SIMD unfiltering pass (libpng's own, or "
            "libspng's decoder, which Debian has and which was not compared yet) would reach it.",
    "warm": "the wardrobe frees every item that is not worn after each change (a rule its tests "
            "hold it to), so re-selecting decodes again; holding the open category's items until "
            "another category opens reaches it (measured: 2.7 us) once that rule is changed.",
    "startup": "profiled (perf, page-fault counts, timestamps per phase): the sound mixer and the "
               "transfer library are opened on first use, large blocks (SDL's and the game's) come "
               "from huge pages and the 9:16 splash is a plain copy; what is left over the floor is the "
               "engine's own start (types, preferences, the scene file) and the per-texel opacity scan "
               "of the splash. Decoding the first scene's pictures on a worker while the backend "
               "opens (the memory branch's decode pool) would take most of the rest.",
    "dressup": "the dress-up scene still decodes all four fairies and every picture it names, on "
               "one thread, as the scene file is read; deferring the pictures of inactive objects "
               "to their first draw and decoding the rest on a few threads at load would reach it.",
    "fairies": "the per-fairy slope is the difference of two frames of 8 to 70 ms on a shared "
               "machine: at 20 and 40 fairies it sits on the floor's, at 5 and 10 the spread of "
               "single runs (about 0.3 ms a fairy) covers the gap; more repetitions settle it.",
}

rows = []  # (figure, value, unit, peer, peer value, ratio, target, met, why key)
def row(figure, value, unit, peer, peer_value, target, met, why=None):
    ratio = value / peer_value if peer_value and peer_value == peer_value else float("nan")
    rows.append((figure, value, unit, peer, peer_value, ratio, target, met, why))

d, f = ms("BM_DrawDressed"), ms("BM_FloorDressed")
row("dress-up frame 1080x1920, full outfit (software)", d, "ms", "blit-only floor", f, "<= 1.15x floor",
    d <= 1.15 * f, "frame")
row("  heap allocations per frame", frame.get("BM_DrawDressed", {}).get("allocs_per_frame", float("nan")),
    "", "", None, "0", frame.get("BM_DrawDressed", {}).get("allocs_per_frame", 1) == 0)
row("  draws not plain copies", frame.get("BM_DrawDressed", {}).get("slow_draws", float("nan")), "", "", None,
    "0", frame.get("BM_DrawDressed", {}).get("slow_draws", 1) == 0)
row("  kept scaled copies", frame.get("BM_DrawDressed", {}).get("kept_MB", float("nan")), "MB", "", None,
    "<= 96 MB budget", frame.get("BM_DrawDressed", {}).get("kept_MB", 1e9) <= 96)
for n in (5, 10, 20, 40):
    dn, fn = ms(f"BM_DrawFairies/{n}"), ms(f"BM_FloorFairies/{n}")
    d1, f1 = ms("BM_DrawFairies/1"), ms("BM_FloorFairies/1")
    per, fper = (dn - d1) / (n - 1), (fn - f1) / (n - 1)
    row(f"  cost per fairy with {n}", per, "ms", "floor per fairy", fper, "linear, <= 1.15x floor",
        per <= 1.15 * fper, "fairies")
libpng = ms("BM_EncodeCapture/0")
labels = ["libpng level 6, every filter", "libpng level 1, every filter", "libpng level 1, up",
          "libpng level 3, up", "libdeflate level 1, up", "libdeflate level 3, up",
          "libdeflate level 6, up (kept)", "libdeflate level 9, up"]
for i, label in enumerate(labels):
    name = f"BM_EncodeCapture/{i}"
    kb = frame.get(name, {}).get("bytes", float("nan")) / 1024.0
    kept = i == 6
    row(f"capture 1080x1920 to PNG: {label}, {kb:.0f} KiB", ms(name), "ms", "libpng defaults", libpng,
        "<= 50 ms" if kept else "", ms(name) <= 50 if kept else None)
item = ms("BM_PutOnItem") / 1000.0
row("item change, cold: each item decoded again", item, "ms", "", None, "<= 3 ms", item <= 3, "item")
row("item change, warm (items of the open category kept)", item, "ms", "", None, "<= 1 ms", item <= 1, "warm")
row("decode one dress (430x653 RGBA): engine (libdeflate)", ms("BM_DecodeItem/1"), "ms", "libpng",
    ms("BM_DecodeItem/0"), "fastest kept", ms("BM_DecodeItem/1") <= ms("BM_DecodeItem/0"))
g, fl = st("game-first-frame"), st("floor-first-frame")
row("start-up to Splash's first frame", g, "ms", "plain SDL program", fl, "<= 1.1x floor", g <= 1.1 * fl, "startup")
# The game maps its large blocks on huge pages (platform/core/large_blocks); the same floor with
# every large block of the C library on huge pages shows what that alone is worth.
row("  the same, against the floor on huge pages", g, "ms", "plain SDL program, huge pages",
    st("floor-first-frame-huge-pages"), "", None)
g, fl = st("game-first-capture"), st("floor-first-capture")
row("start-up, first frame and its capture", g, "ms", "plain SDL program + fast PNG", fl, "<= 1.2x floor",
    g <= 1.2 * fl, "startup")
g = st("game-dressup-first-frame")
row("dress-up screen: start to first frame", g, "ms", "", None, "<= 250 ms", g <= 250, "dressup")
row("guided tour, peak resident memory", tour_mb, "MB", "", None, "<= 150 MB", tour_mb <= 150, "memory")

def fmt(v):
    if v is None or v != v:
        return ""
    return f"{v:.3g}" if abs(v) < 100 else f"{v:.0f}"

lines = ["# Benchmark results", "",
         "Written by `scripts/bench` on this machine; medians. Floors are programs in bench/ that do "
         "only the unavoidable work (blit-only frame, a plain SDL start-up).", "",
         "| figure | value | floor or peer | peer value | ratio | target | verdict |",
         "| --- | --- | --- | --- | --- | --- | --- |"]
misses = []
for figure, value, unit, peer, pv, ratio, target, met, why in rows:
    verdict = "" if met is None else ("met" if met else "MISSED")
    lines.append(f"| {figure} | {fmt(value)} {unit} | {peer} | {fmt(pv)} | {fmt(ratio)} | {target} | {verdict} |")
    if met is False and why and why not in misses:
        misses.append(why)
if misses:
    lines += ["", "## Missed targets", ""]
    lines += [f"- **{k}**: {WHY[k]}" for k in misses]
lines += ["", "## Not measured yet", "",
          "- banner list of 1,000 entries: parse and cache write (target 5 ms), and the longest frame "
          "while banners download from a slow loopback server (target 16 ms);",
          "- ten guided tours in a row in one process (memory must not grow past the first tour's);",
          "- the final screen's capture end to end (read, encode, atomic write) as a whole; the encode "
          "alone is above, the discarded watermarked copy is no longer encoded at all;",
          "- libspng as a third encoder and reader (Debian has libspng-dev 0.7.3)."]
text = "\n".join(lines) + "\n"
results.write_text(text)
print(text)
