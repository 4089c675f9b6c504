#!/usr/bin/env python3
"""Runs a command and follows the memory of the game process it starts (itself or a descendant
named NAME): the peak resident memory (VmHWM) and, of the resident memory when it was highest, the
part mapped from files (the program and its libraries) and the rest. Prints one JSON line.
usage: resident.py NAME COMMAND..."""
import json
import os
import re
import subprocess
import sys
import time

name, command = sys.argv[1], sys.argv[2:]
child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def find(pid):
    todo = [str(pid)]
    while todo:
        p = todo.pop()
        try:
            with open(f"/proc/{p}/comm") as f:
                if f.read().strip() == name:
                    return p
            for t in os.listdir(f"/proc/{p}/task"):
                with open(f"/proc/{p}/task/{t}/children") as f:
                    todo += f.read().split()
        except OSError:
            pass
    return None


def status(pid):
    with open(f"/proc/{pid}/status") as f:
        text = f.read()
    return {k: int(v) for k, v in re.findall(r"^(VmHWM|VmRSS|RssFile|RssAnon|RssShmem):\s+(\d+) kB", text, re.M)}


game, best, hwm = None, None, 0
while child.poll() is None:
    game = game or find(child.pid)
    if game:
        try:
            s = status(game)
            hwm = max(hwm, s.get("VmHWM", 0))
            if best is None or s.get("VmRSS", 0) > best.get("VmRSS", 0):
                best = s
        except OSError:
            pass
    time.sleep(0.002)
best = best or {}
print(json.dumps({"peak_kB": hwm, "sampled_kB": best.get("VmRSS", 0), "file_kB": best.get("RssFile", 0),
                  "anon_kB": best.get("RssAnon", 0) + best.get("RssShmem", 0), "status": child.returncode}))
