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
ARGS = ap.parse_args()

END = '"the run is over"'  # logged by the game-end message and by the ending screen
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
    tutorial its warlord's words, and either leads out of the battle scene.
    """
    on = ("if scene NormalGameScene\n{i}if no_ui GameOverUI\n{i}if no_text \"还不足以让本将军心服\"\n"
          "{i}if no_text \"下一页\"")
    def step(body, ind):
        lines = [f"{'  ' * ind}{l}" for l in on.format(i="").split("\n")]
        lines += [f"{'  ' * (ind + 1)}{l}" for l in body.strip().split("\n")]
        lines += [f"{'  ' * ind}end"] * 4
        return "\n".join(lines)
    march = step("""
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
key F3""", 2)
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
    for name, ind in (("SHOT_BATTLE", 1), ("SHOT_RESULT", 3), ("SHOT_LEVELUI", 1), ("SHOT_CHOICE", 3)):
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
repeat 40
  click btnTrain
end
wait 20
click btnClose
wait 30
click btnTileScene
wait_until scene TileScene 10000
wait_until ui TaskUI 3000
key Escape
wait 20
while text "确定"
  click_text "确定"
  wait 20
end
SHOT_BOARD""")
    for name in ("SHOT_STORAGE", "SHOT_BOARD"):
        text = text.replace(name, f"screenshot {os.path.join(ARGS.shots, name.lower()[5:] + '.png')}" if ARGS.shots else "wait 1")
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


emit("""
# A whole run, from the title to the end of the run, using only what a player can do: clicks on
# visible texts and buttons, keys and drags. Written by tools/whole_run/make_script.py.
# args: --seed 1 --fixed-dt 0.0333 --max-frames 90000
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
path = ARGS.out or os.path.join(os.path.dirname(__file__), "..", "..", "tests", "scripts", "whole_run.script")
with open(path, "w") as f:
    f.write("\n".join(out) + "\n")
print("wrote", os.path.normpath(path))
