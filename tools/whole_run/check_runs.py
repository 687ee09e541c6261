#!/usr/bin/env python3
"""Plays runs of the game twice and compares the saved records.

usage: check_runs.py twice GAME_BINARY WORK_DIR
         tests/scripts/whole_run.script twice on the same seed.
       check_runs.py resume GAME_BINARY WORK_DIR
         a round quit from the system menu in its middle, the game relaunched and the archive loaded
         (tests/fixtures/resume/), against the same round where the archive is loaded in the same game.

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
ROOT = os.path.join(HERE, "..", "..")
SCRIPT = os.path.join(ROOT, "tests", "scripts", "whole_run.script")
RESUME = os.path.join(ROOT, "tests", "fixtures", "resume")
TIME_KEY = re.compile(r"time|date|stamp", re.I)


def script_args(script):
    args = []
    with open(script, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# args:"):
                args += line[len("# args:"):].split()
    return args


def run(game, user, script, fresh=True, extra=("--seed", "1", "--fixed-dt", "0.0333")):
    if fresh:
        shutil.rmtree(user, ignore_errors=True)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = [game, "--headless", "--user-dir", user, "--script", script] + list(extra) + script_args(script)
    log = os.path.join(os.path.dirname(user), os.path.basename(user) + ".log")
    with open(log, "w") as out:
        rc = subprocess.run(cmd, env=env, stdout=out, stderr=subprocess.STDOUT).returncode
    if rc != 0:
        sys.exit(f"{os.path.basename(script)} failed (exit {rc}) in {user}: see {log}")


def pieces(work, name, *parts):
    """Writes a script made of the resume pieces (file names) and literal lines."""
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as out:
        for p in parts:
            if p.endswith(".script"):
                with open(os.path.join(RESUME, p), encoding="utf-8") as f:
                    out.write(f.read())
            else:
                out.write(p + "\n")
    return path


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
    if len(sys.argv) != 4 or sys.argv[1] not in ("twice", "resume"):
        sys.exit(__doc__)
    mode, game, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    a, b = os.path.join(work, "a"), os.path.join(work, "b")
    if mode == "twice":
        run(game, a, SCRIPT)
        run(game, b, SCRIPT)
    else:
        # a: quit from the system menu, relaunch, load; b: load from the system menu in the same game
        run(game, a, pieces(work, "quit.script", "first_half.script", "click btnExit", "wait 30"))
        run(game, a, pieces(work, "relaunch.script", "relaunch.script", "second_half.script"), fresh=False)
        run(game, b, pieces(work, "same_game.script", "first_half.script", "click btnLoad", "second_half.script"))
    ra, rb = records(a), records(b)
    if not ra:
        sys.exit("the run saved nothing")
    for key in sorted(set(ra) | set(rb)):
        if ra.get(key) != rb.get(key):
            sys.exit(f"the two runs differ first in {key}")
    print(f"{len(ra)} records identical in both runs")
    if mode == "twice":
        summary(a, os.path.join(work, "a.log"))


def summary(user, log):
    """What the whole run leaves in its save: the story counter, the rounds played, the histories.

    The run is won: it ends on the ending screen after the final battle, which leaves the invasion
    countdown at 1, with the camp's story finished and the rounds of the default length played."""
    counters, histories = {}, 0
    for d, _, files in os.walk(os.path.join(user, "StreamingFile")):
        if "NormalItem.data" in files:
            with open(os.path.join(d, "NormalItem.data"), encoding="utf-8") as f:
                counters = {k: v.get("value") for k, v in json.load(f).items()}
        if "History.data" in files:
            with open(os.path.join(d, "History.data"), encoding="utf-8") as f:
                h = json.load(f)
            histories = len(h) if isinstance(h, (list, dict)) else 0
    print(f"story counter {counters.get('Plot')}, rounds played {counters.get('RoundCount')}, "
          f"invasion countdown {counters.get('IntrudeRemainRound')}, histories {histories}")
    if (counters.get("Plot") or 0) < 5 or (counters.get("RoundCount") or 0) < 1:
        sys.exit("the whole run did not reach the camp and play a round")
    with open(log, encoding="utf-8", errors="replace") as f:
        if "the run is over: the ending" not in f.read():
            sys.exit("the whole run did not end on the ending screen")
    if counters.get("IntrudeRemainRound") != 1 or (counters.get("RoundCount") or 0) < 8 or histories < 1:
        sys.exit("the won run's save does not hold the rounds of a whole run and its histories")


if __name__ == "__main__":
    main()
