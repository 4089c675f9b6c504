#!/usr/bin/env python3
"""The CPU a window costs while the player does nothing: the game in a window on a virtual
display (Xvfb, no GPU), left alone on one screen. After a few seconds to settle, the game's CPU
time and the X server's (which shows what is presented) are read from /proc over ten seconds.
Prints one JSON object: game and server share of a core, frames presented and left as they were.
usage: idle_window.py GAME SCENE WxH DATA_DIR [SETTLE_S MEASURE_S]"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

game, scene, size, data = sys.argv[1:5]
settle = float(sys.argv[5]) if len(sys.argv) > 5 else 3.0
measure = float(sys.argv[6]) if len(sys.argv) > 6 else 10.0
w, h = (int(v) for v in size.split("x"))
tick = os.sysconf("SC_CLK_TCK")


def cpu(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime + stime


with tempfile.TemporaryDirectory() as tmp:
    r, wfd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", f"{w + 100}x{h + 100}x24", "-nolisten", "tcp"],
                            pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(wfd)
    display = os.read(r, 64).decode().strip()
    os.close(r)
    script = os.path.join(tmp, "idle.txt")
    with open(script, "w") as f:
        f.write(f"wait {settle + measure + 1}\nquit\n")
    log = os.path.join(tmp, "game.log")
    env = dict(os.environ, DISPLAY=f":{display}", SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen([game, "--host", "none", "--data-dir", data, "--scene", scene, "--size", size,
                             "--log", log, "--script", script], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(settle)
    g0, x0, t0 = cpu(proc.pid), cpu(xvfb.pid), time.monotonic()
    time.sleep(measure)
    g1, x1, t1 = cpu(proc.pid), cpu(xvfb.pid), time.monotonic()
    proc.wait(timeout=60)
    xvfb.terminate()
    xvfb.wait()
    text = open(log, errors="replace").read() if os.path.exists(log) else ""
    m = re.search(r"Window: (\d+) frames presented, (\d+) left as they were", text)
    renderer = re.search(r"Window renderer: (\S+)", text)
    presented, kept = (int(m.group(1)), int(m.group(2))) if m else (None, None)
    print(json.dumps({"scene": scene, "size": size, "game_core": (g1 - g0) / (t1 - t0),
                      "server_core": (x1 - x0) / (t1 - t0), "presented": presented, "kept": kept,
                      "renderer": renderer.group(1) if renderer else None}))
