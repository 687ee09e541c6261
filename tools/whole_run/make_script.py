#!/usr/bin/env python3
"""Writes tests/scripts/whole_run.script: a whole run played as a player plays it.

The script reacts to what the screen shows (a tip, a random event, an enemy met on the board) with
the script runner's if/while blocks, so the same steps serve every round. Run this after changing
the steps below; the script it writes is committed.
"""
import argparse
import os

ap = argparse.ArgumentParser(description=__doc__)
ap.add_argument("--shots", help="a variant with a screenshot at every milestone into this folder")
ap.add_argument("--out", help="where to write (default tests/scripts/whole_run.script)")
ap.add_argument("--stop-at", help="end the script where the board shows this text (to plan a route)")
ap.add_argument("--lost", action="store_true", help="the weaker play: the leader marches at once, no planned roads")
ap.add_argument("--hold", type=int, default=40, help="steps of holding the line (about a second each) before the march")
ARGS = ap.parse_args()
if ARGS.lost:
    ARGS.hold = 0
ENDING = "the run is over: the game-end message" if ARGS.lost else "the run is over: the ending"

# The roads of seed 1, by what the round's first page says (the tips of the first rounds, the
# invasion warnings of the last two): the leader makes for the city in the board's middle
# (W: up the column, A: along the row, S and D back), waits near it, and the round the invaders'
# chief appears starts the final battle with the road's last step. When
# the road before changes, plan these anew: write the script with --stop-at and the warning, run
# it, and tools/whole_run/plan_road.py reads the saved board (the log's "move complete!! at"
# lines show where the leader went).
ROUTES = {
    "地图上的敌军也在搜集资源": "AAA",
    "尽可能的去攻击敌人落单部队": "DAD",
    "敌人越来越凶残": "ADA",
    "下回合就要亲自出马": "ASS",
    "立刻进城把它收拾掉": "SSA",
}

END = '"the run is over"'  # logged by the game-end message and by the ending screen
# how each run ends: the game-end message of a lost run, the ending screen of a won one
out = []


def emit(text, indent=0):
    for line in text.strip("\n").split("\n"):
        out.append("  " * indent + line if line.strip() else "")


def shot(name, indent):
    if ARGS.shots:
        emit(f"screenshot {os.path.join(ARGS.shots, name + '.png')}", indent)


def fight(indent):
    """An enemy met: the battle preparation, then the battle fought with the keys.

    The leader holds the line while the squads close in, then marches on, striking both ways,
    casting both skills and calling squads whenever the flag is full; then he sweeps the three rows.
    Every step first looks whether the battle is still on: its end shows the result screen, a lost
    tutorial its warlord's words, a story step its notice, and each leads out of the battle scene.
    """
    on = ("if scene NormalGameScene\n{i}if no_ui GameOverUI\n{i}if no_text \"还不足以让本将军心服\"\n"
          "{i}if no_text \"下一页\"\n{i}if no_text \"注意\"\n{i}if no_text \"完成任务\"")
    def step(body, ind):
        lines = [f"{'  ' * ind}{l}" for l in on.format(i="").split("\n")]
        lines += [f"{'  ' * (ind + 1)}{l}" for l in body.strip().split("\n")]
        lines += [f"{'  ' * ind}end"] * 6
        return "\n".join(lines)
    # a strike, both skills, and every squad called whose flag is full
    strike = "key_down J\nwait 30\nkey_up J\nkey L\nkey Y\nkey F1\nkey F2\nkey F3"
    hold = step(strike, 2)
    march = step("key_down D\nwait 15\nkey_up D\nkey_down J\nwait 30\nkey_up J\nkey_down A\nwait 2\nkey_up A\n"
                 + strike, 2)
    def sweep_row(key, extra=""):
        return step(f"""
key_down {key}
wait 12
key_up {key}
key_down J
wait 20
key_up J{extra}""", 3)
    sweep = step(f"""
key_down W
wait 60
key_up W
repeat 12
{sweep_row("A")}
end
key_down S
wait 30
key_up S
repeat 12
{sweep_row("D")}
end
key_down S
wait 30
key_up S
repeat 12
{sweep_row("A")}
end
key_down W
wait 60
key_up W
repeat 12
{sweep_row("D", chr(10) + "key F1")}
end""", 2)
    text = f"""
if ui LevelUI
  wait 30
SHOT_LEVELUI
  click btnStart
  wait_until scene NormalGameScene 10000
  wait_until log "Plot_Init sent" 5000
  key_down J
  wait 450
  key_up J
SHOT_BATTLE
  while scene NormalGameScene
    repeat HOLD
{hold}
    end
    repeat 30
{march}
    end
    repeat 4
{sweep}
    end
    if ui GameOverUI
      wait 60
SHOT_RESULT
      click btnBack
      wait 30
    end
    # a story step done by the victory: the task's rewards, its notice, then the result screen
    while text "完成任务"
      wait 20
      click_text "确定"
      wait 30
    end
    if text "注意"
      wait 20
      click_text "确定"
      wait 30
    end
    # the final battle won: the closing storyboard (skipped), its message, the title
    if ui GameFinishedUI
      wait 100
SHOT_ENDING
      click_text "跳过"
      wait_until text "挑战，还远远没有结束" 5000
      wait 30
      click_text "确定"
      wait_until scene MenuScene 10000
    end
    if text "还不足以让本将军心服"
      wait 20
      click_text "确定"
      wait 30
    end
    # a won tutorial: the chapter's pages over the field, with its choice of an emperor
    while text "下一页"
      click_text "下一页"
      wait 20
    end
    if text "抉择"
      wait 20
SHOT_CHOICE
      click yesBtn
      wait 30
    end
  end
  wait 30
end"""
    text = text.replace("HOLD", str(ARGS.hold))
    for name, ind in (("SHOT_BATTLE", 1), ("SHOT_RESULT", 3), ("SHOT_LEVELUI", 1), ("SHOT_CHOICE", 3), ("SHOT_ENDING", 3)):
        text = text.replace(name, f"{'  ' * ind}screenshot {os.path.join(ARGS.shots, name.lower()[5:] + '.png')}"
                            if ARGS.shots else f"{'  ' * ind}wait 1")
    emit(text, indent)


def popups(indent):
    """What a board cell gives: a talent to pick (the first card), a general to recruit (the first),
    the wandering shop (one purchase, then its close button), messages to confirm."""
    emit("""
repeat 3
  if text "恭喜获得随机天赋"
    wait 20
    click talentCard
    wait 30
  end
  if text "选择要招募的武将"
    wait 20
    click_text "招募"
    wait 30
  end
  if text "行脚商铺"
    wait 20
    click_text "购买"
    wait 30
  end
  while text "确定"
    click_text "确定"
    wait 20
  end
  if text "行脚商铺"
    click btnClose
    wait 30
  end
  if text "招募武将"
    click btnClose
    wait 30
  end
end""", indent)


def move(left, indent):
    """One step on the board: W first; where the way is closed, D, A, then S."""
    have = f'"剩余行动力: {left + 1}"'
    emit(f"""
if no_log {END}
if scene TileScene
  key W
  wait 40
  if text {have}
    if text "注意"
      click_text "确定"
      wait 10
    end
    key D
    wait 40
  end
  if text {have}
    key A
    wait 40
  end
  if text {have}
    key S
    wait 40
  end
  wait 60
end
end""", indent)
    popups(indent)
    fight(indent)


def routed_step(key):
    """One planned step: the key, then whatever the cell gives (a battle, a talent, a shop)."""
    global out
    saved, out = out, []
    emit(f"""
if no_log {END}
if scene TileScene
  key {key}
  wait 60
end
end""")
    popups(0)
    fight(0)
    text, out = "\n".join(out), saved
    return text


def board_round():
    text = (f"""
# ---- a round: the camp, the board's three steps, the event, the enemies, the settlement
wait_until scene MainScene 30000
wait 40
# back in the camp nothing of the battle, the board or the settlement is left: no time-scale entry,
# handler, task or pooled copy, and every reward shown so far was stored once
expect clean
while text "下一页"
  click_text "下一页"
  wait 20
end
# the recruits into the squads: the storage window's 训练 on each squad card
click btnStorageUI
wait_until ui StorageUI 5000
wait 20
SHOT_STORAGE
repeat 30
  click Canvas/uiRoot/StorageUI/bg/body/roleRoot/armyCard0/btnTrain
  click Canvas/uiRoot/StorageUI/bg/body/roleRoot/armyCard1/btnTrain
  click Canvas/uiRoot/StorageUI/bg/body/roleRoot/armyCard2/btnTrain
end
wait 20
click btnClose
wait 30
click btnTileScene
wait_until scene TileScene 10000
wait_until ui TaskUI 3000
key Escape
wait 20
STOP_AT
ROUTE_STEPS
while text "确定"
  click_text "确定"
  wait 20
end
SHOT_BOARD""")
    for name in ("SHOT_STORAGE", "SHOT_BOARD"):
        text = text.replace(name, f"screenshot {os.path.join(ARGS.shots, name.lower()[5:] + '.png')}" if ARGS.shots else "wait 1")
    text = text.replace("STOP_AT", f'if text "{ARGS.stop_at}"\n  quit\nend' if ARGS.stop_at else "wait 1")
    route_steps = ""
    for warning, keys in ([] if ARGS.lost else ROUTES.items()):
        route_steps += f'if text "{warning}"\n  click_text "确定"\n  wait 20\n'
        for k in keys:
            route_steps += "  " + routed_step(k).replace("\n", "\n  ") + "\n"
        route_steps += "end\n"
    text = text.replace("ROUTE_STEPS", route_steps.rstrip("\n") or "wait 1")
    emit(text, 1)
    # every action point is spent, whatever the round gave (talents and generals can add some)
    emit("repeat 2", 1)
    for left in range(8, -1, -1):
        move(left, 2)
    emit("end", 1)
    emit("wait 40", 1)
    popups(1)
    emit(f"""
wait 40
if ui OptionUI
  wait 30
  click optionBtnNo
  wait 20
  click btnClose
  wait 30
end""", 1)
    fight(1)
    # the enemies move at the round's end: one may still meet the leader
    wait_events = f"""
repeat 700
  if no_ui GeneralEventUI
    if no_ui LevelUI
      if no_log {END}
        wait 1
      end
    end
  end
end"""
    emit(wait_events, 1)
    fight(1)
    emit(f"""
# the settlement's general events, unless the run ended on the board (the invasion's countdown)
{wait_events}
if ui GeneralEventUI
  wait_until text "诸将的趣事说完了，关闭本页查看回合总结" 30000
  wait 5
  if ui GeneralEventUI
    click btnClose
  end
  wait_until ui GeneralEventSummaryUI 5000
  wait 20
  if ui GeneralEventSummaryUI
    click btnClose
  end
end""", 1)


if ARGS.lost:
    emit("""
# A whole run that is lost, from the title to the game-end page, using only what a player can do:
# clicks on visible texts and buttons, keys and drags. The leader marches on the enemy at once
# instead of holding the line while the squads close in, and wanders the board instead of making
# for the city, so the invasion's countdown runs out: the game-end page, back to the title.
# Written by tools/whole_run/make_script.py --lost.
# args: --seed 1 --fixed-dt 0.0333 --max-frames 90000
""")
else:
    emit("""
# A whole run, from the title to the end of the run, using only what a player can do: clicks on
# visible texts and buttons, keys and drags. Every squad is trained each round, the leader holds
# the line in battle while the squads close in, and the last two invasion rounds walk him to the
# city for the final battle. Written by tools/whole_run/make_script.py.
# args: --seed 1 --fixed-dt 0.0333 --max-frames 150000
""")
# The new user's road: its screenshots go to the shots folder, or become a frame's wait.
for line in open(os.path.join(os.path.dirname(__file__), "prefix.script")).read().split("\n"):
    if line.startswith("screenshot "):
        name = line.split(" ", 1)[1]
        line = f"screenshot {os.path.join(ARGS.shots, name)}" if ARGS.shots else "wait 1"
    out.append(line)
# The command tent's level, the tutorial's last battle: a lost one sends the player back to the camp
# with every squad at 30, to walk to the tent and try again.
emit('''
while no_log "tutorial won, preset start applied"
  if scene MainScene
    wait 60
    while text "确定"
      click_text "确定"
      wait 20
    end
    key_down D
    key_down W
    wait_until text "按 E 进入" 20000
    key_up W
    wait 5
    key_up D
    key E
    wait_until ui LevelUI 5000
  end''')
fight(1)
emit("end")
emit(f"while no_log {END}")
board_round()
emit("end")
emit("""
# ---- the end of the run: the closing page goes back to the title
wait_until scene MenuScene 60000
expect log "the run is over"
wait 5
expect clean
""")
emit(f'expect log "{ENDING}"')
def reindent(lines):
    """Two spaces a block level, whatever the pieces above were written with."""
    depth, done = 0, []
    for line in lines:
        word = line.strip().split(" ", 1)[0] if line.strip() else ""
        if word in ("end", "else"):
            depth -= 1
        done.append("  " * depth + line.strip() if line.strip() else "")
        if word in ("if", "while", "repeat", "else"):
            depth += 1
    return done


out = reindent(out)
path = ARGS.out or os.path.join(os.path.dirname(__file__), "..", "..", "tests", "scripts",
                                "whole_run_lost.script" if ARGS.lost else "whole_run.script")
with open(path, "w") as f:
    f.write("\n".join(out) + "\n")
print("wrote", os.path.normpath(path))
