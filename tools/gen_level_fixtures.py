#!/usr/bin/env python3
"""Writes the saves the level battle's scripted tests start from (tests/fixtures/saves/level_*): a camp
save (story counter 5) with the round screen's first battle 初出茅庐 on offer, an enemy piece in front of the player on the board (W meets it), the
leading character in the camp's preset look, two generals on duty and three trained squads.
  level_win        no story task done yet: a won battle completes 解救公主1
  level_princess2  解救公主1 done: a won battle completes 解救公主2
  level_princess3  解救公主1 and 2 done: a won battle completes 解救公主3
Run from the repository root."""
import json
import os

from gen_board_fixtures import CENTRE, RING, board, write_save
from gen_camp_fixtures import generals, player, save, slots

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def stat(value=0):
    return {"min": -2147483648, "max": 2147483647, "ratio": 1.0, "properties": [{"type": 0, "value": value}],
            "Value": value}


def squad(name, look, count):
    with open(os.path.join(ASSETS, "looks", look + ".json"), encoding="utf-8") as f:
        path = f.read().strip()
    return {"name": name, "path": path, "type": 0, "attachAttack": stat(), "attachMaxHp": stat(),
            "attachMoveSpeed": stat(), "equipDatas": [], "Level": 4, "Exp": 0, "updateFunc": None,
            "trainCost": {"Value": 1, "HasValue": True}, "ArmyCount": count, "ArmySavedCount": 0}


def task(done):
    return {"progress": 1 if done else 0, "reapLevel": 1 if done else 0, "updateFunc": None}


def level_save(name, princess_done=0):
    meet = {(5, 5): "player", (6, 5): "enemy", CENTRE: "building"}
    meet.update(RING)
    # Five rounds to the invasion; the round screen offers 初出茅庐 first.
    write_save(name, counters={"IntrudeRemainRound": 5, "IntrudedCount": 1}, cells=board(meet))
    # A leading character hardened by training: the battle is won by playing it, not by luck.
    leader = player()
    leader["playerCharacterInfo"].update({"attachAttack": stat(300), "attachMaxHp": stat(8000)})
    files = {"PlayerData": leader,
             "GeneralData": generals([("guanyu", "关羽"), ("zhangfei", "张飞")]),
             "ArmysData": {"armyInfos": [squad("长枪营", "default_army_spear", 30),
                                         squad("刀盾营", "default_army_sword", 30),
                                         squad("弓箭营", "default_army_bow", 30)]},
             "_roundDatas": slots(shop=3)}
    if princess_done:
        files["TaskData"] = {f"解救公主{i}": task(True) for i in range(1, princess_done + 1)}
    save(name, files)


if __name__ == "__main__":
    level_save("level_win")
    level_save("level_princess2", 1)
    level_save("level_princess3", 2)
