#!/usr/bin/env python3
"""Writes the saves the camp screens' scripted tests start from (tests/fixtures/saves/camp_*,
round_*): camp saves (story counter 5) with known gold, shop offers, histories, training offers and
round state. Run from the repository root."""
import json
import os

from gen_board_fixtures import CENTRE, COUNTERS, RING, board, write_save

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "saves")


def counters(**over):
    out = {}
    for name, value in COUNTERS:
        out[name] = {"tableId": name, "value": over.get(name, value), "updateFunc": None}
    return out


def save(name, files):
    d = os.path.join(ROOT, name, "player", "storage")
    os.makedirs(d, exist_ok=True)
    for f, value in files.items():
        with open(os.path.join(d, f + ".data"), "w", encoding="utf-8") as fh:
            json.dump(value, fh, ensure_ascii=False, separators=(",", ":"))


def offer(eid, etype, level, price, sold=False):
    return {"itemType": 0, "equipType": etype, "id": eid, "isSellout": sold, "level": level, "price": price}


def history(active, read, reaped=False):
    return {"isRead": read, "isReaped": reaped, "isActive": {"Value": active, "HasValue": True}, "updateFunc": None}


def stat(value=0):
    return {"min": -2147483648, "max": 2147483647, "ratio": 1.0, "properties": [{"type": 0, "value": value}],
            "Value": value}


def player(trained=0, can_train=True, prob=0):
    """The leading character in the camp's preset look, ready to train this round."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "looks", "tarvin_player.json"),
              encoding="utf-8") as f:
        look = f.read().strip()
    info = {"name": "刘小备", "path": look, "type": 0, "attachAttack": stat(), "attachMaxHp": stat(),
            "attachMoveSpeed": stat(), "equipDatas": [], "Level": 4, "Exp": 0, "updateFunc": None, "featureDatas": None,
            "talent": 0, "armyAttack": stat(), "armyMaxhp": stat(), "attachArmyAttack": stat(),
            "attachArmyMaxHp": stat(), "trainRatio": 1.0, "trainProbAttach": prob, "canBattle": True,
            "canTrain": can_train, "trainedCount": trained, "potential": stat()}
    return {"title": "刘小备", "playerCharacterInfo": info}


def generals(ids):
    """Generals on duty (the first two) and ready to train, skeletal looks by their table ids."""
    out = []
    for i, (gid, name) in enumerate(ids):
        info = dict(player()["playerCharacterInfo"])
        info.update({"name": name, "path": gid, "type": 2, "featureDatas": [], "state": 0 if i < 2 else 1})
        out.append(info)
    return {"generalCharacterInfos": out, "fetterIds": [], "updateFunc": None}


def slots(select=-1, finished=False, shop=-1):
    return [{"roundItemType": 1 if i == shop else 0, "roundIndexes": [0, 1, 2], "selectIndex": select,
             "isFinished": finished} for i in range(4)]


if __name__ == "__main__":
    save("camp_shop", {"NormalItem": counters(Gold=1000),
                       "_shopItems": [offer("方天画戟", "Melee2H", 3, 600), offer("布头巾", "Helmet", 1, 90),
                                      offer("铁盾", "Shield", 2, 300), offer("鬼面具", "Mask", 1, 280, sold=True)]})
    save("camp_history", {"NormalItem": counters(Gold=0),
                          "History": {"10003": history(1, False), "10001": history(1, True), "10002": history(1, False),
                                      "10004": history(0, False)}})
    save("round_normal", {"NormalItem": counters(IntrudeRemainRound=5, IntrudedCount=1),
                          "_roundDatas": slots(shop=3)})
    save("round_chosen", {"NormalItem": counters(IntrudeRemainRound=4, IntrudedCount=1),
                          "_roundDatas": slots(select=2, finished=True)})
    save("round_intrude1", {"NormalItem": counters(IntrudeRemainRound=0, IntrudedCount=1)})
    save("round_intrude5", {"NormalItem": counters(IntrudeRemainRound=0, IntrudedCount=5)})
    # A general on the board in front of the player (W steps on it) with a full roster of four.
    recruit = {(5, 5): "player", (6, 5): "武将普通", CENTRE: "building"}
    recruit.update(RING)
    write_save("board_recruit4", counters={"RoundTipsIndex": 0}, cells=board(recruit))
    save("board_recruit4", {"GeneralData": generals([("guanyu", "关羽"), ("zhangfei", "张飞"), ("zhaoyun", "赵云"),
                                                     ("lvbu", "吕布")])})
    save("camp_train", {"NormalItem": counters(Gold=1000), "_currentTrainIds": ["t01"],
                        "PlayerData": player(prob=100),  # a sure success: the scripts read its gains
                        "GeneralData": generals([("guanyu", "关羽"), ("zhangfei", "张飞")])})
    save("camp_train_poor", {"NormalItem": counters(Gold=100), "_currentTrainIds": ["t01"], "PlayerData": player()})
    save("camp_train_tired", {"NormalItem": counters(Gold=1000), "_currentTrainIds": ["t01"],
                              "PlayerData": player(trained=3)})
