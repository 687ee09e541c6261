#!/usr/bin/env python3
"""Writes the saves the board's scripted tests start from (tests/fixtures/saves/board_*): a camp save
(story counter 5) with a known 18 x 18 board. Run from the repository root."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "saves")
W = H = 18
K = {"None": 0, "enemy": 1, "player": 2, "财宝大": 3, "财宝小": 4, "美酒大": 5, "美酒小": 6, "秘籍书": 7,
     "秘籍书高级": 8, "铁匠铺大": 9, "铁匠铺小": 10, "武将精英": 11, "武将普通": 12, "新兵大": 13, "新兵小": 14,
     "行动力": 15, "装备箱大": 16, "装备箱小": 17, "building": 18, "魔窟冒险": 19, "商人": 22}
ROCK = 4

COUNTERS = [("Gold", 0), ("Human", 0), ("Medicine", 0), ("Campsite", 0), ("IntrudeRemainRound", 9),
            ("RoundCount", 0), ("RoundTipsIndex", -1), ("RoundHistoryIndex", 99), ("IntrudedCount", 0),
            ("Unify", 0), ("EventSign", 1), ("MainRoleTalkIndex", 0), ("StorageGuideIndex", 0),
            ("TrainGuideIndex", 0), ("RoundItemCenterType", 0), ("CritProbIncrease", 0),
            ("RestTileMoveCount", 3), ("RestTileEnemyMoveCount", 2), ("WeaponAttackIncrease", 0),
            ("EventLoseIncrease", 0), ("CurrentPlotType", 1), ("Plot", 5)]


LOOKS = [open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "board", "enemy_looks", n + ".json"),
              encoding="utf-8").read() for n in ("bandit_blade", "bandit_axe", "bandit_bow")]


def enemy_data(look=0):
    return json.dumps({"characterType": 0, "path": LOOKS[look % 3], "critProbIncrease": 0, "actCount": 0,
                       "generalAttachAttack": 0, "armyAttachAttack": 0, "generalAttachHp": 0, "armyAttachHp": 0,
                       "armyCountIncrease": 0, "gainCount": 0, "lastPosition": {"x": 0, "y": 0}},
                      ensure_ascii=False, separators=(",", ":"))


def board(pieces, rocks=(), compact_keys=()):
    cells = {}
    for x in range(W):
        for y in range(H):
            ground = (x * 7 + y * 3) % 4
            t, d = 0, ""
            if (x, y) in pieces:
                kind = pieces[(x, y)]
                t = K[kind]
                d = enemy_data((x + y) % 3) if kind == "enemy" else ("7" if kind == "building" else "")
            if (x, y) in rocks:
                ground = ROCK
            # A few keys without the blank, as older saves wrote them.
            key = f"({x},{y})" if (x, y) in compact_keys else f"({x}, {y})"
            cells[key] = {"assetIndex": ground, "type": t, "data": d, "outOfMask": True}
    return cells


def write_save(name, counters=None, cells=None, talents=None):
    base = os.path.join(ROOT, name)
    storage = os.path.join(base, "player", "storage")
    os.makedirs(storage, exist_ok=True)
    values = dict(COUNTERS)
    values.update(counters or {})
    items = {k: {"tableId": k, "value": v, "updateFunc": None} for k, v in values.items()}
    with open(os.path.join(storage, "NormalItem.data"), "w", encoding="utf-8") as f:
        f.write(json.dumps(items, ensure_ascii=False, separators=(",", ":")))
    if talents:
        t = {k: {"tableId": k, "level": {"Value": v, "HasValue": True},
                 "upgradeRestRound": {"Value": 0, "HasValue": True}, "updateFunc": None} for k, v in talents.items()}
        with open(os.path.join(storage, "talents.data"), "w", encoding="utf-8") as f:
            f.write(json.dumps(t, ensure_ascii=False, separators=(",", ":")))
    if cells is not None:
        os.makedirs(os.path.join(base, "TileMap"), exist_ok=True)
        with open(os.path.join(base, "TileMap", "_tileDatas.data"), "w", encoding="utf-8") as f:
            f.write(json.dumps(cells, ensure_ascii=False, separators=(",", ":")))


CENTRE = (9, 9)
RING = {(8, 9): "enemy", (10, 9): "enemy", (9, 8): "enemy", (9, 10): "enemy"}
SCENERY = {(3, 12): "商人", (12, 3): "武将普通", (13, 13): "装备箱小", (4, 3): "新兵小", (14, 6): "财宝小"}


def main():
    # A fresh camp save without a board: the board is generated.
    write_save("board_new", talents={"龙傲天": 1})
    # A whole round: W onto a big treasure, W onto a small wine, W onto an empty cell.
    round_pieces = {(5, 5): "player", (6, 5): "财宝大", (7, 5): "美酒小", CENTRE: "building"}
    round_pieces.update(RING)
    round_pieces.update(SCENERY)
    write_save("board_round", cells=board(round_pieces, compact_keys={(5, 5), (6, 5), (7, 5)}))
    # The invasion's last rounds: the player stands next to the city (W enters it).
    near_city = {(8, 9): "player", CENTRE: "building", (10, 9): "enemy", (9, 8): "enemy", (9, 10): "enemy"}
    near_city.update(SCENERY)
    write_save("board_intrude2", counters={"IntrudeRemainRound": 2, "RoundTipsIndex": 8, "RoundCount": 8},
               cells=board(near_city))
    write_save("board_intrude1", counters={"IntrudeRemainRound": 1, "RoundTipsIndex": 8, "RoundCount": 8},
               cells=board(near_city))
    # An enemy right in front of the player (W meets it).
    meet = {(5, 5): "player", (6, 5): "enemy", CENTRE: "building"}
    meet.update(RING)
    write_save("board_meet", cells=board(meet))
    # A manual in front of the player.
    manual = {(5, 5): "player", (6, 5): "秘籍书", CENTRE: "building"}
    manual.update(RING)
    write_save("board_manual", counters={"RoundTipsIndex": 0}, cells=board(manual))
    # Nine enemies each boxed in by rocks: no enemy can move, the round still ends.
    boxed = {(3, 3): "player", CENTRE: "building"}
    rocks = set()
    spots = [(12, 3), (12, 6), (12, 12), (15, 3), (15, 6), (15, 9), (15, 12), (15, 15), (12, 15)]
    for s in spots:
        boxed[s] = "enemy"
        for d in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            rocks.add((s[0] + d[0], s[1] + d[1]))
    write_save("board_boxed", counters={"RoundTipsIndex": 0}, cells=board(boxed, rocks=rocks))
    print("board fixtures written")


if __name__ == "__main__":
    main()
