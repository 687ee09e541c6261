#!/usr/bin/env python3
"""Writes the pre-battle story graphs of the levels (assets/story/level/<level id>.json): the camera
turns to the enemy leader, the two leaders trade three lines, the camera comes back and the leading
character rallies the troops. A level without its own graph plays story/level/default.json.

    python3 tools/content/gen_level_plots.py [--out assets/story/level]

"{PlayerTitle}" in a line is replaced by the leading character's title when shown. The files are
generated once and committed; rerun after changing the lines. Output is deterministic.
"""
import argparse
import json
import os

# level id: (enemy, leader, enemy), the rallying cry
LINES = {
    "10003": (("四世三公在此，尔等还不下马行礼？",
               "{PlayerTitle}祖上三代都是种地的，今天专门来收割你的排场。",
               "放肆！给我把这个泥腿子拿下！"), "白手起家，就从今天起！"),
    "10004": (("深夜造访我宛城，是来喝酒的还是来送命的？",
               "{PlayerTitle}听说典韦一顿吃八个人的饭，特地来看看他还吃不吃得下。",
               "恶来，给我把他们当夜宵！"), "灯火通明正好，看得清谁在逃！"),
    "10005": (("江上风大，小心别被吹进水里喂鱼。",
               "{PlayerTitle}会游泳，倒是你船上的稻草人会不会游？",
               "哼，十万支箭已经借好了，就等着还给你！"), "上船！谁晕船谁就负责划桨！"),
    "10006": (("朕乃天命所归，见了朕为何不跪？",
               "{PlayerTitle}是来收龙椅尾款的，分期付款逾期三个月了。",
               "大胆！给朕拿下这个讨债的！"), "弟兄们，连本带利一起讨回来！"),
    "10007": (("文远，给他们看看什么叫八百破十万。",
               "{PlayerTitle}这回带了八百零一个人，多一个，专门防你这一手。",
               "多一个也是送死，上！"), "合肥城下，今天换我们来冲！"),
    "10008": (("司马懿守着不出来，那就由我来会会你。",
               "{PlayerTitle}带了一箱女装来，就看你们穿不穿了。",
               "此等羞辱，今日非要跟你见个高低！"), "骂阵不成就开打，冲！"),
    "20002": (("苍天已死，黄天当立！你的营寨归我了！",
               "{PlayerTitle}的营寨是租的，押金都没退，要拿你自己去跟房东谈。",
               "少废话，黄巾力士，拆了他们的帐篷！"), "守住营寨，今晚还要睡觉呢！"),
    "20003": (("河北大军百万，踏平你这小小营寨不过一顿饭的工夫。",
               "{PlayerTitle}的营寨饭菜难吃，你们吃一顿就得拉三天。",
               "来人！先攻他的伙房！"), "伙房在后，退无可退，杀！"),
    "20004": (("江东水师到此，识相的把营门打开。",
               "{PlayerTitle}的营寨在山上，你们的船是怎么开上来的？",
               "……扛上来的！少管！"), "让他们把船再扛回去！"),
    "20005": (("宁教我负天下人，休教天下人负我。你的营寨，我要了。",
               "{PlayerTitle}营里的人都不欠你钱，你这话说给谁听？",
               "说给你的史书听！全军压上！"), "这是最后一波，守住就是赢！"),
    "50001": (("骑士佣兵国出了大价钱，请我来当总教头。",
               "{PlayerTitle}听说他们的马都不肯上你们这边的山路。",
               "没马照样打！佣兵们，拿出对得起工钱的样子！"), "让他们知道什么叫退钱！"),
    "50002": (("神殿的祭司说了，今日神明站在我这边。",
               "{PlayerTitle}刚问过神明，神明说今天休沐，不上班。",
               "胡说八道！神殿卫士，给我上！"), "神明休沐，我们加班！"),
    "50003": (("金字塔古国封我为守墓大将军，先拿你来试试新墓。",
               "{PlayerTitle}带了打火机，你那些绷带兵可要站远点。",
               "木乃伊大军，把他们裹成粽子！"), "点火！不对，先冲！"),
    "50004": (("圣河古国的大象已经饿了三天，就等着你来。",
               "{PlayerTitle}在营里养了一百只老鼠，就是为了今天。",
               "……先把他们的老鼠找出来！"), "放老鼠！顺便也放点箭！"),
    "60001": (("天下第一的牌匾只有一块，今天谁也别想抢。",
               "{PlayerTitle}不要牌匾，就要你手里那只烤鸡腿。",
               "牌匾可以给你，鸡腿休想！"), "为了鸡腿，为了荣誉，上擂台！"),
}


def graph(level_id, talk, cheer):
    v = lambda name: {"var": name}
    step = lambda x, y: {"x": x, "y": y}
    return {
        "name": "levelPlot_" + level_id,
        "variables": [{"name": "player", "type": "object"}, {"name": "enemyPlayer", "type": "object"},
                      {"name": "gameCamera", "type": "object"}],
        "start": "Idle",
        "states": [
            {"name": "Idle", "actions": [], "transitions": {"Plot_Init": "Begin"}},
            {"name": "Begin", "actions": [{"type": "BeginPlot", "params": {}}], "transitions": {"FINISHED": "LookAtEnemy"}},
            {"name": "LookAtEnemy",
             "actions": [{"type": "MoveCameraTo",
                          "params": {"gameCameraObject": v("gameCamera"), "target": v("enemyPlayer"), "speed": 40}}],
             "transitions": {"FINISHED": "Talk"}},
            {"name": "Talk",
             "actions": [{"type": "RoleTalks",
                          "params": {"rolePlotCom": [v("enemyPlayer"), v("player"), v("enemyPlayer")],
                                     "content": list(talk), "flutter": ["", "", ""],
                                     "flutterDir": [step(1, 1), step(1, 1), step(1, 1)],
                                     "adapteWidth": [True, True, True], "duration": [0.4, 0.4, 0.4],
                                     "showBg": [True, True, True], "hasAni": [True, True, True]}}],
             "transitions": {"FINISHED": "Back"}},
            {"name": "Back",
             "actions": [{"type": "MoveCameraTo",
                          "params": {"gameCameraObject": v("gameCamera"), "target": v("player"), "speed": 40}}],
             "transitions": {"FINISHED": "Cheer"}},
            {"name": "Cheer",
             "actions": [{"type": "RoleTalk",
                          "params": {"rolePlotCom": v("player"), "content": cheer, "hasAni": False, "adapteWidth": True}}],
             "transitions": {"FINISHED": "Finish"}},
            {"name": "Finish",
             "actions": [{"type": "Log", "params": {"text": "level plot " + level_id + " finished"}},
                         {"type": "EndPlot", "params": {}}],
             "transitions": {"FINISHED": "End"}},
            {"name": "End", "actions": [], "transitions": {}},
        ],
        "globalTransitions": {"PlotEnd": "Finish"},
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets", "story", "level"))
    args = ap.parse_args()
    for level_id, (talk, cheer) in LINES.items():
        with open(os.path.join(args.out, level_id + ".json"), "w", encoding="utf-8") as f:
            json.dump(graph(level_id, talk, cheer), f, ensure_ascii=False, indent=1)
    print(len(LINES), "level graphs written to", os.path.abspath(args.out))


if __name__ == "__main__":
    main()
