#!/usr/bin/env python3
"""Sums the reward lines of a game log: what the pages, chest reveals and settlements showed
("reward shown: KIND N (where)") against what the grants stored ("reward stored: KIND N (where)").

Usage: tools/check_rewards.py LOG [--verbose]
Prints one line per kind; exits 1 when a kind was shown and stored in different amounts (a reward
shown but not stored, or stored twice), 0 otherwise.
"""
import re
import sys
from collections import defaultdict

LINE = re.compile(r"reward (shown|stored): (\S+) (-?\d+) \((.*)\)\s*$")


def sums(lines):
    shown, stored = defaultdict(int), defaultdict(int)
    where = defaultdict(list)
    for line in lines:
        m = LINE.search(line)
        if not m:
            continue
        side, kind, amount, at = m.group(1), m.group(2), int(m.group(3)), m.group(4)
        (shown if side == "shown" else stored)[kind] += amount
        where[kind].append(f"{side} {amount} ({at})")
    return shown, stored, where


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    with open(argv[1], encoding="utf-8", errors="replace") as f:
        shown, stored, where = sums(f)
    verbose = "--verbose" in argv
    bad = 0
    for kind in sorted(set(shown) | set(stored)):
        ok = shown[kind] == stored[kind]
        bad += not ok
        print(f"{'ok ' if ok else 'BAD'} {kind}: shown {shown[kind]}, stored {stored[kind]}")
        if verbose or not ok:
            for w in where[kind]:
                print(f"      {w}")
    if not shown and not stored:
        print("no reward lines in the log")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
