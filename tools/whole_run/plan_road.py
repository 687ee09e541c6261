#!/usr/bin/env python3
"""Prints the shortest road of keys from the player's piece to the city on a saved board.

usage: plan_road.py USER_DIR
  USER_DIR is a --user-dir of a run that stopped where the road is to start, e.g. a run of
  make_script.py --stop-at "下回合就要亲自出马" (the round before the invaders' chief appears).

The road goes round the tall ground and the enemy pieces; entering the city spends no move.
W steps up a column (x + 1), S down (x - 1), A along a row (y + 1), D back (y - 1), as the board
reads its keys. Put the keys into ROUTES of make_script.py: three moves a round.
"""
import glob
import json
import os
import sys
from collections import deque

KEYS = {"W": (1, 0), "A": (0, 1), "S": (-1, 0), "D": (0, -1)}
PLAYER, ENEMY, CITY = 2, 1, 18
TALL_GROUND = 4  # ground pictures from this index on are obstacles (the board's last two)


def load(user):
    files = glob.glob(os.path.join(user, "StreamingFile", "*", "TileMap", "_tileDatas.data"))
    if not files:
        sys.exit(f"no saved board under {user}")
    cells = {}
    with open(files[0], encoding="utf-8") as f:
        for key, record in json.load(f).items():
            x, y = (int(v) for v in key.strip("()").split(","))
            cells[(x, y)] = record
    return cells


def road(cells):
    def at(kind):
        return [c for c, r in cells.items() if r.get("type") == kind]
    players, cities = at(PLAYER), at(CITY)
    if not players or not cities:
        sys.exit("the board has no player's piece or no city")
    start, city = players[0], cities[0]
    enemies = set(at(ENEMY))
    size = max(max(x, y) for x, y in cells) + 1

    def open_cell(c):
        x, y = c
        if c not in cells or not (0 < x < size - 1 and 0 < y < size - 1) or c in enemies:
            return False
        return c == city or cells[c].get("assetIndex", 0) < TALL_GROUND

    came = {start: None}
    todo = deque([start])
    while todo:
        c = todo.popleft()
        if c == city:
            break
        for key, (dx, dy) in KEYS.items():
            n = (c[0] + dx, c[1] + dy)
            if n not in came and open_cell(n):
                came[n] = (c, key)
                todo.append(n)
    if city not in came:
        sys.exit(f"no open road from {start} to the city at {city}")
    keys, c = [], city
    while came[c]:
        c, key = came[c]
        keys.append(key)
    return start, city, sorted(enemies), "".join(reversed(keys))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    start, city, enemies, keys = road(load(sys.argv[1]))
    print(f"player {start}, city {city}, enemies {enemies}")
    print(f"road {keys} ({len(keys) - 1} moves and the step into the city)")


if __name__ == "__main__":
    main()
