#!/usr/bin/env python3
"""Plays tests/scripts/whole_run.script twice with the same seed and compares the saved records.

usage: same_twice.py GAME_BINARY WORK_DIR

Each run gets its own user folder. The records of the two runs must be byte-identical once the
save folder's name (the time the game was started) and fields that hold clock times are set aside.
Exits 1 naming the first record that differs.
"""
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "tests", "scripts", "whole_run.script")
TIME_KEY = re.compile(r"time|date|stamp", re.I)


def script_args():
    args = []
    with open(SCRIPT, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# args:"):
                args += line[len("# args:"):].split()
    return args


def run(game, user):
    shutil.rmtree(user, ignore_errors=True)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = [game, "--headless", "--user-dir", user, "--script", SCRIPT] + script_args()
    rc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    if rc != 0:
        sys.exit(f"the whole run failed (exit {rc}) in {user}")


def scrub(value):
    if isinstance(value, dict):
        return {k: ("<time>" if TIME_KEY.search(k) else scrub(v)) for k, v in value.items()}
    if isinstance(value, list):
        return [scrub(v) for v in value]
    return value


def records(user):
    """Relative path (save folder name dropped) -> scrubbed content of every save record."""
    out = {}
    root = os.path.join(user, "StreamingFile")
    for d, _, files in os.walk(root):
        for name in files:
            full = os.path.join(d, name)
            rel = os.path.relpath(full, root).split(os.sep)
            key = "/".join(["<save>"] + rel[1:]) if len(rel) > 1 else rel[0]
            with open(full, "rb") as f:
                raw = f.read()
            try:
                out[key] = json.dumps(scrub(json.loads(raw.decode("utf-8"))), sort_keys=True, ensure_ascii=False)
            except (UnicodeDecodeError, ValueError):
                out[key] = raw
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    game, work = sys.argv[1], sys.argv[2]
    a, b = os.path.join(work, "a"), os.path.join(work, "b")
    run(game, a)
    run(game, b)
    ra, rb = records(a), records(b)
    if not ra:
        sys.exit("the run saved nothing")
    for key in sorted(set(ra) | set(rb)):
        if ra.get(key) != rb.get(key):
            sys.exit(f"the two runs differ first in {key}")
    print(f"{len(ra)} records identical in both runs")


if __name__ == "__main__":
    main()
