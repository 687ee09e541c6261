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
    """An enemy met on the board: the battle preparation, then the battle fought with the keys."""
    text = f"""
if ui LevelUI
  wait 30
SHOT_LEVELUI
  click btnStart
  wait_until scene NormalGameScene 10000
  wait_until log "Plot_Init sent" 5000
  key_down J
  wait 200
SHOT_BATTLE
  while scene NormalGameScene
    key_down D
    wait 40
    key_up D
    wait 20
    if ui GameOverUI
      wait 60
SHOT_RESULT
      click btnBack
      wait 30
    end
  end
  key_up J
  wait 30
end"""
    for name, ind in (("SHOT_BATTLE", 1), ("SHOT_RESULT", 3), ("SHOT_LEVELUI", 1)):
        text = text.replace(name, f"{'  ' * ind}screenshot {os.path.join(ARGS.shots, name.lower()[5:] + '.png')}"
                            if ARGS.shots else f"{'  ' * ind}wait 1")
    emit(text, indent)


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
    fight(indent)


def board_round():
    text = (f"""
# ---- a round: the camp, the board's three steps, the event, the enemies, the settlement
wait_until scene MainScene 30000
wait 40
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
    for left in (2, 1, 0):
        move(left, 1)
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
    emit(f"""
if no_log {END}
  wait_until ui GeneralEventUI 20000
  wait_until log "general events done" 30000
  wait 50
  click btnClose
  wait_until ui GeneralEventSummaryUI 5000
  wait 20
  click btnClose
end""", 1)


emit("""
# A whole run, from the title to the end of the run, using only what a player can do: clicks on
# visible texts and buttons, keys and drags. Written by tools/whole_run/make_script.py.
# args: --seed 1 --fixed-dt 0.0333 --max-frames 60000
""")
emit(open(os.path.join(os.path.dirname(__file__), "prefix.script")).read())
emit(f"while no_log {END}")
board_round()
emit("end")
emit("""
# ---- the end of the run: the closing page goes back to the title
wait_until scene MenuScene 60000
expect log "the run is over"
""")
path = ARGS.out or os.path.join(os.path.dirname(__file__), "..", "..", "tests", "scripts", "whole_run.script")
with open(path, "w") as f:
    f.write("\n".join(out) + "\n")
print("wrote", os.path.normpath(path))
