#!/usr/bin/env python3
"""Kills the game at random moments of a scripted run, then relaunches it and loads the newest
archive, again and again, in one user folder (as a player whose machine keeps dying would).

After every kill it checks that each record file of every save folder still reads as JSON (no torn
record), then starts the game once more with a script that signs in, opens 读取存档 and loads the
newest archive: that run must end normally with "archive loaded: <name>" in its log.

Usage: python3 tools/kill_run.py [--game build/game] [--script tests/fixtures/opening/new_user.script]
                                 [--runs 50] [--seed 1] [--user-dir DIR]
Exit 0 when every run held; 1 with the first failure named.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

LOAD_SCRIPT = """wait_until scene MenuScene
click btnPrivacySure
wait 2
click btnLogin
wait_until text "进入游戏" 5000
click btnEnter
wait 2
click btnLoadGame
wait_until ui ArchiveUI 3000
wait 5
click archive_{name}
wait_until log "archive loaded: {name}" 8000
wait 30
quit
"""


def game_env():
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return env


def save_folders(user_dir):
    root = os.path.join(user_dir, "StreamingFile")
    if not os.path.isdir(root):
        return []
    out = [d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d)) and d.isdigit() and d != "0"]
    return sorted(out, key=lambda d: os.path.getmtime(os.path.join(root, d)))


def torn_record(user_dir):
    """The first record file that does not read as JSON, or None."""
    root = os.path.join(user_dir, "StreamingFile")
    for dirpath, _, files in os.walk(root):
        for f in files:
            if not f.endswith(".data"):
                continue
            path = os.path.join(dirpath, f)
            try:
                with open(path, encoding="utf-8") as fh:
                    json.load(fh)
            except (ValueError, UnicodeDecodeError) as e:
                return f"{path}: {e}"
    return None


def forget_sign_in(user_dir):
    # Every launch starts at the privacy question and the sign-in, as the scripts expect; the saves stay.
    for f in ("settings.json",):
        try:
            os.unlink(os.path.join(user_dir, f))
        except FileNotFoundError:
            pass
    shutil.rmtree(os.path.join(user_dir, "login"), ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "game"))
    ap.add_argument("--script", default=os.path.join(ROOT, "tests", "fixtures", "opening", "new_user.script"))
    ap.add_argument("--runs", type=int, default=50)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--user-dir")
    ap.add_argument("--max-seconds", type=float, default=0, help="latest kill (default: the script's own length)")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    user = a.user_dir or tempfile.mkdtemp(prefix="kill_run_")
    common = [a.game, "--headless", "--fixed-dt", "0.0166", "--user-dir", user]

    # How long one whole scripted run takes here, so kills land anywhere inside it.
    length = a.max_seconds
    if not length:
        probe = tempfile.mkdtemp(prefix="kill_probe_")
        t0 = time.monotonic()
        subprocess.run([a.game, "--headless", "--fixed-dt", "0.0166", "--user-dir", probe, "--script", a.script],
                       env=game_env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        length = max(1.0, time.monotonic() - t0)
        shutil.rmtree(probe, ignore_errors=True)

    loads = 0
    for i in range(a.runs):
        at = rng.uniform(0.2, length)
        forget_sign_in(user)
        p = subprocess.Popen(common + ["--seed", str(i + 1), "--script", a.script], env=game_env(),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            p.wait(timeout=at)
        except subprocess.TimeoutExpired:
            p.send_signal(signal.SIGKILL)
            p.wait()
        if p.returncode not in (0, -signal.SIGKILL, 1):
            print(f"run {i + 1}: the game crashed on its own (status {p.returncode})")
            return 1
        torn = torn_record(user)
        if torn:
            print(f"run {i + 1}: a torn record after the kill at {at:.2f} s: {torn}")
            return 1
        saves = save_folders(user)
        if not saves:
            continue  # killed before the first record was written
        name = saves[-1]
        with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False, encoding="utf-8") as fh:
            fh.write(LOAD_SCRIPT.format(name=name))
            load_script = fh.name
        forget_sign_in(user)
        r = subprocess.run(common + ["--script", load_script], env=game_env(), capture_output=True, text=True,
                           timeout=300)
        os.unlink(load_script)
        if r.returncode != 0:
            tail = "\n".join((r.stdout + r.stderr).splitlines()[-6:])
            print(f"run {i + 1}: loading archive {name} after the kill at {at:.2f} s failed "
                  f"(status {r.returncode}):\n{tail}")
            return 1
        loads += 1
    print(f"kill_run: {a.runs} kills, {loads} archives loaded afterwards, no torn record, no crash "
          f"(user folder {user})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
