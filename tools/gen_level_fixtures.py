#!/usr/bin/env python3
"""Writes the saves the level battle's scripted tests start from (tests/fixtures/saves/level_*): a camp
save (story counter 5) with the round screen's first battle 初出茅庐 on offer, an enemy piece in front of the player on the board (W meets it), the
leading character in the camp's preset look, two generals on duty and three trained squads.
  level_win        no story task done yet: a won battle completes 解救公主1
  level_princess2  解救公主1 done: a won battle completes 解救公主2
  level_princess3  解救公主1 and 2 done: a won battle completes 解救公主3
  level_tutorial   the tutorial camp with its four lessons behind: the tent 中军大帐 opens the tutorial
                   battle 新兵教学 at once
It also writes the scripts that win 初出茅庐 from each of them (tests/scripts/level_round_battle_win.script,
level_princess2.script, level_princess3.script): one way of playing the battle, three story endings.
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


def hardened_leader():
    """A leading character hardened by training: the battle is won by playing it, not by luck."""
    leader = player()
    leader["playerCharacterInfo"].update({"attachAttack": stat(300), "attachMaxHp": stat(8000)})
    return leader


def level_save(name, princess_done=0):
    meet = {(5, 5): "player", (6, 5): "enemy", CENTRE: "building"}
    meet.update(RING)
    # Five rounds to the invasion; the round screen offers 初出茅庐 first.
    write_save(name, counters={"IntrudeRemainRound": 5, "IntrudedCount": 1}, cells=board(meet))
    files = {"PlayerData": hardened_leader(),
             "GeneralData": generals([("guanyu", "关羽"), ("zhangfei", "张飞")]),
             "ArmysData": {"armyInfos": [squad("长枪营", "default_army_spear", 30),
                                         squad("刀盾营", "default_army_sword", 30),
                                         squad("弓箭营", "default_army_bow", 30)]},
             "_roundDatas": slots(shop=3)}
    if princess_done:
        files["TaskData"] = {f"解救公主{i}": task(True) for i in range(1, princess_done + 1)}
    save(name, files)


# The battle as a player plays it (movement, attack and skill keys, the reinforcement keys; no
# developer key): the line holds while the waves meet, the leading character marches on the enemy's
# leader, then sweeps the field for what is left. Every loop stops as soon as the battle is over.
OVER = 'if no_log "NormalGameScene: squads after the battle"'


def sweep(direction, extra=""):
    return f"""
    repeat 12
      {OVER}
        key_down {direction}
        wait 12
        key_up {direction}
        key_down J
        wait 20
        key_up J{extra}
      end
    end"""


ROUND_BATTLE = """wait_until scene MainScene 8000
click btnRoundUI
wait_until ui RoundUI 2000
wait 20
click roundItem0_0
wait_until ui RoundIntroUI 2000
expect text "初出茅庐"
click btnSure
wait_until ui LevelUI 3000
click btnStart
wait_until scene NormalGameScene 8000
wait_until log "Plot_Init sent" 2000
"""

FIGHT = f"""# Hold the line.
key_down J
wait 450
key_up J
# March on the enemy's leader, striking both ways, casting and calling squads when the flag is full.
repeat 30
  {OVER}
    key_down D
    wait 15
    key_up D
    key_down J
    wait 30
    key_up J
    key_down A
    wait 2
    key_up A
    key_down J
    wait 30
    key_up J
    key L
    key Y
    key F1
    key F2
    key F3
  end
end
# Sweep the field, top row leftwards, middle rightwards, bottom leftwards, and back up.
repeat 4
  {OVER}
    key_down W
    wait 60
    key_up W{sweep("A")}
    key_down S
    wait 30
    key_up S{sweep("D")}
    key_down S
    wait 30
    key_up S{sweep("A")}
    key_down W
    wait 60
    key_up W{sweep("D", chr(10) + "        key F1")}
  end
end"""

# (script, fixture, the task done, its page's words, the invasion's rounds, what the win tells)
ENDINGS = [
    ("level_round_battle_win", "level_win", "解救公主1", "寻人之事还得继续", 6,
     "The first story task 解救公主1 is done (\"注意\", the invasion six rounds off)."),
    ("level_princess2", "level_princess2", "解救公主2", "下回定能把她救出来", 3,
     "With 解救公主1 done before, the win does 解救公主2 (\"注意\", the invasion three rounds\n# off)."),
    ("level_princess3", "level_princess3", "解救公主3", "仍有一支精锐部队忠于朝廷", 9,
     "With 解救公主1 and 2 done before, the win frees the princess: 解救公主3 (\"注意\", the\n# invasion the full nine rounds off)."),
]


# The tutorial camp's entry pages, then the tent 中军大帐 straight into the tutorial battle 新兵教学.
TUTORIAL_BATTLE = """wait_until scene MainScene 8000
wait_until text "跟每个人对话，进行备战" 20000
click_text "确定"
wait_until text "完成对话后到达右侧的中军大帐，进行战斗准备" 20000
click_text "确定"
wait_until log "tutorial: entry done" 20000
click btnLevel90001
wait_until ui LevelUI 3000
expect text "新兵教学"
click btnStart
wait_until scene NormalGameScene 8000
wait_until log "level 90001" 2000
"""

TUTORIAL = {
    "level_tutorial_won": f"""# The tutorial battle 新兵教学 won as a player plays it: the leader's look is put away without
# helmet, armour and weapon, the camp's preset start is applied, the opening chapter's pages lead
# to "抉择", whose first warlord unlocks history 9999, and the last page leads to the camp.
# Written by tools/gen_level_fixtures.py.
# args: --load-save ../tests/fixtures/saves/level_tutorial --fixed-dt 0.0333 --seed 1
{TUTORIAL_BATTLE}{FIGHT}
wait_until log "NormalGameScene: tutorial won, preset start applied" 2000
wait_until text "下一页" 8000
while text "下一页"
  click_text "下一页"
  wait 20
end
wait_until text "你选择谁来成为汉室皇帝？" 5000
expect text "抉择"
click yesBtn
wait_until text "下一页" 5000
while text "下一页"
  click_text "下一页"
  wait 20
end
wait_until scene MainScene 10000
expect log "chapter: the choice unlocks history 9999"
expect file StreamingFile/*/player/storage/PlayerData.data
expect file StreamingFile/*/player/storage/History.data
""",
    "level_tutorial_lost": f"""# The tutorial battle 新兵教学 lost (the leading character falls to the developer key Left Shift +
# X): every squad is set to 30 soldiers, the first warlord's line shows, and its 确定 leads to the
# camp with the squads saved. Written by tools/gen_level_fixtures.py.
# args: --load-save ../tests/fixtures/saves/level_tutorial --fixed-dt 0.0333 --seed 1
{TUTORIAL_BATTLE}wait 30
key_down LeftShift
key X
key_up LeftShift
wait_until log "NormalGameScene: tutorial lost, every squad at 30" 5000
wait_until text "就凭你这点兵马" 5000
click_text "确定"
wait_until scene MainScene 8000
expect file StreamingFile/*/player/storage/ArmysData.data
""",
}


def write_scripts():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, text in TUTORIAL.items():
        with open(os.path.join(here, "..", "tests", "scripts", name + ".script"), "w", encoding="utf-8") as f:
            f.write(text)
    for name, fixture, task, words, rounds, tells in ENDINGS:
        text = f"""# The round screen's first battle 初出茅庐 won as a player plays it: the line holds while the
# waves meet, the leading character marches on the enemy's leader, then sweeps the field for what
# is left. {tells}
# The leader's chest opens, the result screen leads to the camp, and the squads and tasks are
# saved. Written by tools/gen_level_fixtures.py.
# args: --load-save ../tests/fixtures/saves/{fixture} --fixed-dt 0.0333 --seed 1
{ROUND_BATTLE}{FIGHT}
wait_until log "NormalGameScene: story task {task} done, the invasion in {rounds} rounds" 2000
# The task's reward, then the story's page; its 确定 ends the battle.
wait_until text "完成任务：{task}" 5000
click_text "确定"
wait_until text "注意" 3000
expect text "{words}"
click_text "确定"
wait_until log "GameController: battle frozen, victory" 3000
wait_until log "GameUI: chest opened, quality 2" 10000
wait_until ui GameOverUI 10000
expect text "大获全胜"
click btnBack
# Both board counters are 0 after the task: the result leads to the camp.
wait_until scene MainScene 8000
expect log "NormalGameScene: squads after the battle: 长枪营 30-"
expect file StreamingFile/*/player/storage/ArmysData.data
expect file StreamingFile/*/player/storage/TaskData.data
"""
        with open(os.path.join(here, "..", "tests", "scripts", name + ".script"), "w", encoding="utf-8") as f:
            f.write(text)


def tutorial_save(name):
    """The tutorial camp's save with every adviser's lesson done."""
    src = os.path.join(ASSETS, "..", "tests", "fixtures", "saves", "tutorial_camp", "player", "storage", "NormalItem.data")
    with open(src, encoding="utf-8") as f:
        items = json.load(f)
    done = {"TrainGuideIndex": 4, "StorageGuideIndex": 5, "ArmyGuideIndex": 1, "GeneralGuideIndex": 1}
    for key, value in done.items():
        items[key] = {"tableId": key, "value": value, "updateFunc": None}
    # A second try after a lost first one: the squads were filled to 30, the leader trained as in the
    # round saves above.
    save(name, {"NormalItem": items, "PlayerData": hardened_leader(),
                "ArmysData": {"armyInfos": [squad("长枪营", "default_army_spear", 30),
                                            squad("刀盾营", "default_army_sword", 30)]}})


if __name__ == "__main__":
    level_save("level_win")
    level_save("level_princess2", 1)
    level_save("level_princess3", 2)
    tutorial_save("level_tutorial")
    write_scripts()
