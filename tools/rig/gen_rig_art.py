#!/usr/bin/env python3
"""Writes the layered-sprite rig's art and data, and the skeletal generals.

    python3 tools/rig/gen_rig_art.py

Output (committed; rerun after changing a recipe, output is deterministic):
  assets/rig/Basic/...        body sets, heads, ears, hair, beards, eyes, eyebrows, mouths
  assets/rig/Common/<n>/...   one folder per equipment row (layer sprites, "Arrow", "Bullet")
  assets/rig/icons/...        equipment icons framed in the row's quality colour
  assets/rig/Human.json       the sprite collection (21 entry lists, pivots by layer)
  assets/rig/firearms/Human.json, assets/rig/icons/Human.json
  assets/rig/fx/              arrow, bullet, impact of the projectile templates
  assets/skeletalAnimations/<path>_SkeletonData.json and generals/<path>/*.svg (one shared skeleton)
  assets/音乐/音效/<name>.mp3   the bow and firearm sounds (needs `lame`)

House style: flat shapes, ink outline, warm palette. Parts that take a layer colour (hair, beards,
cloth headband) are drawn in light greys so the tint reads. Every equipment piece carries a trim in
the colour of its quality (GameConfig.phaseColors), and its icon is framed in the same colour.
Design units are pixels at 100 per world unit; files are written at 2x (200 per unit).
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
A = os.path.join(ROOT, "assets")
INK = "#3a2718"
SKIN = "#f1c9a0"
SKIN_D = "#d9a87c"
QUALITY = ["#E8E4DA", "#5CC24E", "#3D8BE6", "#B05CE8", "#F59A23"]
SCALE = 2

# Canvas (w, h) and pivot of every layer sprite (pivot 0..1 from the bottom-left).
CANVAS = {
    "Torso": ((56, 60), (0.5, 0.0)), "ArmorTorso": ((56, 60), (0.5, 0.0)),
    "LegL": ((24, 56), (0.5, 0.95)), "LegR": ((24, 56), (0.5, 0.95)),
    "ArmL": ((22, 52), (0.5, 0.9)), "ArmR": ((22, 52), (0.5, 0.9)), "ArmorArm": ((22, 52), (0.5, 0.9)),
    "ArmorSkirt": ((64, 34), (0.5, 1.0)),
    "Head": ((84, 84), (0.5, 0.1)), "Ears": ((84, 84), (0.5, 0.1)), "Hair": ((84, 84), (0.5, 0.1)),
    "Beard": ((84, 84), (0.5, 0.1)), "Eyebrows": ((84, 84), (0.5, 0.1)), "Eyes": ((84, 84), (0.5, 0.1)),
    "Mouth": ((84, 84), (0.5, 0.1)), "Helmet": ((84, 84), (0.5, 0.1)), "Glasses": ((84, 84), (0.5, 0.1)),
    "Mask": ((84, 84), (0.5, 0.1)), "Earrings": ((84, 84), (0.5, 0.1)),
    "Cape": ((70, 96), (0.5, 1.0)), "Back": ((64, 130), (0.5, 0.3)),
    "Weapon": ((40, 120), (0.5, 0.25)), "Shield": ((56, 70), (0.5, 0.5)),
    "Bow": ((50, 120), (0.5, 0.5)), "Arrow": ((60, 10), (0.5, 0.5)),
    "Firearm": ((110, 40), (0.2, 0.4)), "Bullet": ((14, 8), (0.5, 0.5)),
}
WEAPON2H = (40, 220)
written = set()


def svg(w, h, body, comment=""):
    c = f"<!-- {comment} -->\n" if comment else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * SCALE}" height="{h * SCALE}" '
            f'viewBox="0 0 {w} {h}">\n{c}{body}\n</svg>\n')


def write(rel, text):
    path = os.path.join(A, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    written.add(rel)


def sh(d, fill, sw=2.2, extra=""):
    """A filled path with the ink outline."""
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def rect(x, y, w, h, fill, r=2, sw=2.2):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{INK}" stroke-width="{sw}"/>'


def circ(x, y, r, fill, sw=2.2):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="{sw}"/>'


def line(x1, y1, x2, y2, col=INK, sw=2.2):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{col}" stroke-width="{sw}" stroke-linecap="round"/>'


def shadow(inner):
    return f'<g opacity="0.38" transform="translate(0,1.6)">{inner}</g>'.replace(
        'fill="', 'data-f="').replace("data-f=", 'fill="' + INK + '" data-f=') if False else inner


def layer_svg(layer, body, size=None, comment=""):
    (w, h), _ = CANVAS[layer]
    if size:
        w, h = size
    return svg(w, h, body, comment)


# ---------------------------------------------------------------- body parts (Basic)
def body_human(skin=SKIN, cloth="#6b4f36", sash="#a8322a", wrap=False):
    parts = {}
    t = sh("M10,58 L8,20 Q8,6 20,4 L36,4 Q48,6 48,20 L46,58 Z", skin)
    t += sh("M8,40 L48,40 L47,58 L9,58 Z", cloth, 2)
    t += rect(8, 34, 40, 7, sash, 1, 1.8)
    if wrap:
        t = sh("M10,58 L8,20 Q8,6 20,4 L36,4 Q48,6 48,20 L46,58 Z", "#d8cfb2")
        for y in range(10, 58, 8):
            t += line(9, y, 47, y + 3, "#a89a78", 1.6)
    parts["Torso"] = layer_svg("Torso", t)
    for side in ("ArmL", "ArmR"):
        a = sh("M5,4 Q11,0 17,4 L16,44 Q11,50 6,44 Z", "#d8cfb2" if wrap else skin)
        if wrap:
            for y in range(10, 44, 8):
                a += line(5, y, 17, y + 2, "#a89a78", 1.4)
        a += circ(11, 45, 5, "#d8cfb2" if wrap else SKIN_D, 1.8)
        parts[side] = layer_svg(side, a)
    for side in ("LegL", "LegR"):
        col = "#d8cfb2" if wrap else cloth
        g = sh("M4,2 L20,2 L19,46 L5,46 Z", col)
        g += sh("M3,44 L21,44 Q23,53 20,54 L4,54 Z", "#2f2a26", 2)
        parts[side] = layer_svg(side, g)
    return parts


def head(shape):
    if shape == "Human":
        b = sh("M18,46 Q16,20 40,18 Q66,18 68,42 Q70,52 64,62 Q58,72 42,72 Q24,72 18,46 Z", SKIN)
        b += f'<path d="M64,50 Q71,52 68,57" fill="none" stroke="{INK}" stroke-width="2"/>'  # nose
    else:
        b = sh("M18,44 Q18,18 42,18 Q66,18 67,40 L68,60 Q62,72 42,72 Q22,72 20,60 Z", SKIN)
        b += f'<path d="M65,46 L71,54 L65,56" fill="none" stroke="{INK}" stroke-width="2"/>'
    b += '<ellipse cx="58" cy="58" rx="5" ry="3" fill="#e89a86" opacity="0.55"/>'
    return layer_svg("Head", b)


def ears():
    return layer_svg("Ears", sh("M28,40 Q20,40 21,49 Q22,57 30,55 Z", SKIN_D, 2))


def hair(kind):
    grey = "#eeeeee"
    if kind == "短发":
        b = sh("M16,46 Q12,16 40,12 Q66,12 68,34 Q56,26 44,30 Q34,24 30,36 Q24,38 22,52 Z", grey)
    else:
        b = sh("M16,46 Q12,16 40,12 Q66,12 68,34 Q56,26 44,30 Q34,24 30,36 Q28,56 26,80 L12,80 Q8,60 16,46 Z", grey)
        b += line(16, 60, 22, 78, "#c8c8c8", 1.6)
    b += '<path d="M26,20 Q40,14 54,18" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>'
    return layer_svg("Hair", b)


def beard(kind):
    g = "#eeeeee"
    if kind == "短须":
        b = sh("M50,64 Q58,60 66,64 Q62,72 56,70 Z", g, 1.8)
    elif kind == "紫髯":
        b = sh("M36,60 Q44,66 50,64 Q58,60 66,62 Q66,78 54,82 Q44,80 38,70 Z", g, 1.8)
    elif kind == "络腮胡":
        b = sh("M24,48 Q26,66 36,72 Q50,78 64,68 Q68,62 66,60 Q58,66 48,64 Q36,62 32,48 Z", g, 1.8)
    else:  # 长须
        b = sh("M44,62 Q54,60 64,63 Q64,80 54,84 L52,84 Q46,76 44,62 Z", g, 1.8)
        b += line(54, 66, 54, 82, "#c8c8c8", 1.4)
    return layer_svg("Beard", b)


EYES = {
    "Eyes1": circ(58, 44, 4.2, "#ffffff", 1.8) + '<circle cx="59.5" cy="44.5" r="2.3" fill="#1e140c"/>',
    "Eyes2": circ(58, 44, 4.6, "#ffffff", 1.8) + '<circle cx="60" cy="44" r="2.6" fill="#3b2a1a"/>'
             + line(54, 39, 62, 38, INK, 1.6),
    "Eyes3": f'<path d="M53,45 Q58,41 63,45" fill="none" stroke="{INK}" stroke-width="2.4" stroke-linecap="round"/>',
    "怒目": sh("M53,42 L63,45 Q60,49 55,47 Z", "#ffffff", 1.8) + '<circle cx="59" cy="45.5" r="1.8" fill="#1e140c"/>',
    "死目": line(54, 40, 62, 48, INK, 2.4) + line(62, 40, 54, 48, INK, 2.4),
}
BROWS = {
    "平眉": line(52, 35, 63, 35, INK, 3),
    "怒眉": line(52, 32, 63, 38, INK, 3.2),
    "垂眉": line(52, 38, 63, 33, INK, 2.6),
    "浓眉": sh("M51,33 Q58,29 65,33 L64,36 Q58,33 52,36 Z", INK, 1),
}
MOUTHS = {
    "微笑": f'<path d="M55,60 Q60,65 65,60" fill="none" stroke="{INK}" stroke-width="2.4" stroke-linecap="round"/>',
    "怒口": sh("M54,62 Q60,57 66,62 Q60,60 54,62 Z", "#7a2a20", 2),
    "死口": f'<path d="M54,62 L57,60 L60,63 L63,60 L66,62" fill="none" stroke="{INK}" stroke-width="2"/>',
    "大笑": sh("M54,58 L67,58 Q64,68 58,67 Q54,64 54,58 Z", "#7a2a20", 2),
}

# ---------------------------------------------------------------- equipment
def trim(q):
    return QUALITY[q]


def helmet(name, q):
    t = trim(q)
    if name == "布头巾":
        b = sh("M16,40 Q14,18 42,14 Q68,16 68,36 L66,40 Q42,30 16,40 Z", "#f4efe6")
        b += rect(16, 34, 52, 7, t, 3, 1.8) + sh("M16,38 Q6,46 8,56 L14,54 Q14,46 20,42 Z", "#f4efe6", 1.8)
    elif name == "铁盔":
        b = sh("M14,42 Q12,12 42,10 Q70,12 70,40 Z", "#8d969c") + rect(12, 38, 60, 6, t, 2, 1.8)
        b += '<path d="M42,10 L42,38" stroke="#c9d0d4" stroke-width="3"/>' + sh("M38,10 L42,2 L46,10 Z", t, 1.6)
    elif name == "虎头盔":
        b = sh("M14,42 Q12,12 42,10 Q70,12 70,40 Z", "#e08a2e")
        b += sh("M20,16 L24,4 L30,12 Z", "#e08a2e", 1.8) + sh("M54,12 L60,4 L64,16 Z", "#e08a2e", 1.8)
        for x in (28, 40, 52):
            b += line(x, 14, x + 4, 26, INK, 2.2)
        b += rect(12, 38, 60, 6, t, 2, 1.8) + circ(62, 30, 3, "#fbf3df", 1.4)
    elif name == "紫金冠":
        b = sh("M22,36 L22,20 L32,26 L42,12 L52,26 L62,20 L62,36 Z", "#d9b25f")
        b += rect(20, 32, 44, 7, "#7a3a9a", 2, 1.8) + circ(42, 24, 3.5, t, 1.4)
        b += line(20, 38, 64, 38, t, 2.4)
    else:  # 凤翅紫金冠
        b = sh("M8,22 Q16,34 26,32 L18,14 Z", "#d9b25f", 1.8) + sh("M76,22 Q68,34 58,32 L66,14 Z", "#d9b25f", 1.8)
        b += sh("M22,36 L22,18 L32,24 L42,6 L52,24 L62,18 L62,36 Z", "#d9b25f")
        b += rect(20, 32, 44, 7, "#a8322a", 2, 1.8) + circ(42, 22, 4, t, 1.6) + line(20, 38, 64, 38, t, 2.6)
    return layer_svg("Helmet", b)


ARMOR_COL = {"粗布衣": ("#d9c9a6", "#b8a47c"), "皮甲": ("#9a6a3e", "#7a5030"), "鱼鳞甲": ("#7f98a8", "#5d7484"),
             "明光铠": ("#d9c27a", "#b0964e"), "兽面吞头连环铠": ("#4f4a5a", "#35313f")}


def armor(name, q):
    main, dark = ARMOR_COL[name]
    t = trim(q)
    tor = sh("M9,58 L7,22 Q8,8 20,6 L36,6 Q48,8 49,22 L47,58 Z", main)
    if name == "鱼鳞甲":
        for y in range(16, 56, 7):
            for x in range(12, 46, 8):
                tor += f'<path d="M{x},{y} q4,5 8,0" fill="none" stroke="{dark}" stroke-width="1.6"/>'
    elif name == "明光铠":
        tor += circ(28, 26, 8, "#f2ecd6", 2) + circ(28, 26, 4, t, 1.4)
    elif name == "兽面吞头连环铠":
        tor += sh("M18,18 Q28,10 38,18 Q40,30 28,34 Q16,30 18,18 Z", "#8a6a3a", 1.8)
        tor += circ(23, 22, 2, "#f59a23", 1) + circ(33, 22, 2, "#f59a23", 1)
    elif name == "皮甲":
        tor += line(10, 30, 46, 30, dark, 2) + line(10, 44, 46, 44, dark, 2)
    else:
        tor += line(28, 8, 22, 40, dark, 2)
    tor += line(8, 56, 48, 56, t, 3.4) + line(12, 8, 44, 8, t, 3)
    skirt = sh("M4,2 L60,2 L56,30 L8,30 Z", main)
    for x in range(14, 56, 10):
        skirt += line(x, 4, x - 1, 28, dark, 1.6)
    skirt += line(8, 28, 56, 28, t, 3.2)
    arm = sh("M2,2 Q11,-2 20,2 L19,20 Q11,24 3,20 Z", main) + line(3, 19, 19, 19, t, 3)
    return {"ArmorTorso": layer_svg("ArmorTorso", tor), "ArmorSkirt": layer_svg("ArmorSkirt", skirt),
            "ArmorArm": layer_svg("ArmorArm", arm)}


def shield(name, q):
    t = trim(q)
    if name == "木盾":
        b = rect(6, 4, 44, 62, "#a8743e", 6) + line(17, 6, 17, 64, "#7a5030", 2) + line(28, 6, 28, 64, "#7a5030", 2) + line(39, 6, 39, 64, "#7a5030", 2)
    elif name == "藤牌":
        b = circ(28, 35, 25, "#c9a45a") + circ(28, 35, 17, "none", 1.6) + circ(28, 35, 8, "#a8743e", 1.6)
    elif name == "铁盾":
        b = sh("M6,6 L50,6 L50,40 Q50,60 28,68 Q6,60 6,40 Z", "#8d969c") + circ(28, 30, 6, "#c9d0d4", 1.6)
    else:
        b = sh("M6,6 L50,6 L50,40 Q50,60 28,68 Q6,60 6,40 Z", "#e08a2e")
        for y in (18, 30, 42):
            b += line(12, y, 22, y + 4, INK, 2.4) + line(44, y, 34, y + 4, INK, 2.4)
    b += f'<rect x="3" y="3" width="50" height="64" rx="7" fill="none" stroke="{t}" stroke-width="3.2"/>'
    return layer_svg("Shield", b)


def cape(name, q):
    col = {"粗布披风": "#b8a47c", "锦绣战袍": "#3d6a8a", "赤色大氅": "#a8322a"}[name]
    b = sh("M22,2 L48,2 Q60,50 64,92 L6,92 Q12,50 22,2 Z", col)
    if name == "锦绣战袍":
        b += circ(35, 50, 7, "#d9b25f", 1.6)
    b += line(8, 90, 62, 90, trim(q), 3.6)
    return layer_svg("Cape", b)


def back(name, q):
    t = trim(q)
    if name == "箭囊":
        b = rect(20, 20, 22, 72, "#8a5a2e", 4) + line(26, 20, 24, 6, INK, 2) + line(32, 20, 33, 4, INK, 2) + line(38, 20, 40, 6, INK, 2)
        b += sh("M21,4 L27,8 L23,10 Z", "#f2e3c2", 1.2) + line(20, 88, 42, 88, t, 3)
    else:
        pole = line(32, 126, 32, 6, "#5a3a1e", 3.4)
        big = name == "帅旗"
        flag = sh(f"M33,8 L{62 if big else 56},12 L{60 if big else 54},{60 if big else 44} L33,{56 if big else 40} Z",
                  "#a8322a" if big else "#2f4a52")
        b = pole + flag + line(33, 8, 62 if big else 56, 12, t, 3)
        if big:
            b += f'<text x="46" y="42" font-size="18" text-anchor="middle" fill="#fbf3df" font-weight="bold">帅</text>'
    return layer_svg("Back", b)


def earring(name, q):
    t = trim(q)
    if name == "铜耳环":
        b = f'<circle cx="26" cy="60" r="4.5" fill="none" stroke="#b87333" stroke-width="2.4"/>' + circ(26, 65, 1.8, t, 1)
    else:
        b = line(26, 56, 26, 62, "#d9b25f", 1.6) + circ(26, 65, 4, "#fbf3df", 1.6) + circ(26, 65, 1.6, t, 0.6)
    return layer_svg("Earrings", b)


def glasses(name, q):
    t = trim(q)
    if name == "老花镜":
        b = f'<circle cx="59" cy="44" r="6" fill="#ffffff" fill-opacity="0.25" stroke="{INK}" stroke-width="2"/>' + line(53, 43, 36, 42, INK, 1.8)
    else:
        b = sh("M51,40 L67,40 L66,48 Q58,51 52,48 Z", "#1e2a38", 1.8) + line(51, 42, 36, 41, INK, 1.8)
    b += line(52, 39, 66, 39, t, 2.2)
    return layer_svg("Glasses", b)


def mask(name, q):
    t = trim(q)
    if name == "鬼面具":
        b = sh("M44,26 Q62,24 70,36 Q72,58 62,70 Q52,74 46,66 Z", "#e8e4da") + sh("M54,38 L62,40 L58,44 Z", INK, 1)
        b += sh("M50,58 L66,58 L62,64 L54,64 Z", "#a8322a", 1.4) + sh("M48,24 L44,14 L54,24 Z", "#e8e4da", 1.4)
    else:
        b = sh("M46,30 Q64,28 70,40 Q72,56 64,68 Q54,72 48,66 Z", "#8a7a4a") + line(54, 42, 64, 42, INK, 2.4)
        b += line(52, 56, 66, 56, "#5a4a2a", 2)
    b += f'<path d="M46,66 Q58,74 68,62" fill="none" stroke="{t}" stroke-width="2.6"/>'
    return layer_svg("Mask", b)


def melee(name, q, two_handed):
    t = trim(q)
    w, h = WEAPON2H if two_handed else CANVAS["Weapon"][0]
    grip = h * 0.75  # svg y of the hand (pivot 0.25 from the bottom)
    g = rect(w / 2 - 3, grip - 14, 6, 28, "#5a3a1e", 2, 1.6)  # handle
    top = 6
    if name in ("环首刀", "古锭刀", "柴刀"):
        blade = "#c9d0d4" if name != "柴刀" else "#9aa3a8"
        wide = 9 if name == "柴刀" else 6
        g += sh(f"M{w/2-wide/2},{grip-16} L{w/2-wide/2},{top+12} Q{w/2+wide},{top} {w/2+wide/2+2},{top+18} L{w/2+wide/2},{grip-16} Z", blade)
        if name == "环首刀":
            g += f'<circle cx="{w/2}" cy="{grip+18}" r="4" fill="none" stroke="{INK}" stroke-width="2"/>'
    elif name in ("青釭剑", "倚天剑", "双股剑"):
        g += sh(f"M{w/2-3.5},{grip-16} L{w/2-3.5},{top+8} L{w/2},{top} L{w/2+3.5},{top+8} L{w/2+3.5},{grip-16} Z", "#dfe6ea")
        g += line(w / 2, top + 8, w / 2, grip - 18, "#a8b4ba", 1.2)
    elif name == "双铁戟":
        g += line(w / 2, grip, w / 2, top + 14, "#5a3a1e", 3)
        g += sh(f"M{w/2-3},{top+16} L{w/2},{top} L{w/2+3},{top+16} Z", "#c9d0d4", 1.6) + sh(f"M{w/2+2},{top+22} Q{w/2+14},{top+18} {w/2+12},{top+34} Z", "#c9d0d4", 1.6)
    elif name == "木棍":
        g = line(w / 2, h - 6, w / 2, top, "#8a5a2e", 6) + line(w / 2, h - 6, w / 2, top, INK, 1) 
    elif name in ("长枪", "丈八蛇矛"):
        g = line(w / 2, h - 6, w / 2, top + 24, "#6b4a2a", 5)
        if name == "长枪":
            g += sh(f"M{w/2-5},{top+26} L{w/2},{top} L{w/2+5},{top+26} Z", "#c9d0d4", 1.8) + sh(f"M{w/2-7},{top+28} L{w/2+7},{top+28} L{w/2},{top+36} Z", "#a8322a", 1.4)
        else:
            g += sh(f"M{w/2-4},{top+28} Q{w/2+8},{top+18} {w/2-2},{top+10} Q{w/2+6},{top+4} {w/2},{top} Q{w/2+10},{top+12} {w/2+2},{top+18} Q{w/2+10},{top+24} {w/2+4},{top+28} Z", "#c9d0d4", 1.6)
    elif name == "开山大斧":
        g = line(w / 2, h - 6, w / 2, top + 10, "#6b4a2a", 5)
        g += sh(f"M{w/2},{top+14} Q{w/2+20},{top+4} {w/2+18},{top+34} Q{w/2+10},{top+44} {w/2},{top+40} Z", "#9aa3a8")
    elif name == "青龙偃月刀":
        g = line(w / 2, h - 6, w / 2, top + 40, "#2f5a3a", 5)
        g += sh(f"M{w/2-3},{top+44} L{w/2-4},{top+8} Q{w/2+6},{top-2} {w/2+16},{top+14} Q{w/2+10},{top+30} {w/2+4},{top+44} Z", "#c9d0d4")
        g += sh(f"M{w/2-6},{top+42} L{w/2+8},{top+42} L{w/2+6},{top+50} L{w/2-4},{top+50} Z", "#4e7d5b", 1.6)
    elif name == "方天画戟":
        g = line(w / 2, h - 6, w / 2, top + 20, "#8a2a20", 5)
        g += sh(f"M{w/2-3},{top+24} L{w/2},{top} L{w/2+3},{top+24} Z", "#dfe6ea", 1.6)
        g += sh(f"M{w/2+2},{top+22} Q{w/2+18},{top+16} {w/2+16},{top+40} Q{w/2+10},{top+30} {w/2+2},{top+32} Z", "#dfe6ea", 1.6)
        g += sh(f"M{w/2-2},{top+22} Q{w/2-18},{top+16} {w/2-16},{top+40} Q{w/2-10},{top+30} {w/2-2},{top+32} Z", "#dfe6ea", 1.6)
    g += line(w / 2 - 8, grip - 15, w / 2 + 8, grip - 15, t, 4)  # guard in the quality colour
    return svg(w, h, g, "melee weapon; the hand holds it at a quarter of its height")


def bow(name, q):
    t = trim(q)
    col = {"猎弓": "#8a5a2e", "铁胎弓": "#5d6a72", "养由基神弓": "#d9b25f"}[name]
    b = f'<path d="M18,6 Q46,60 18,114" fill="none" stroke="{INK}" stroke-width="6.5" stroke-linecap="round"/>'
    b += f'<path d="M18,6 Q46,60 18,114" fill="none" stroke="{col}" stroke-width="3.8" stroke-linecap="round"/>'
    b += line(18, 6, 18, 114, "#f2e3c2", 1.2) + line(30, 52, 30, 68, t, 5)
    arrow = line(4, 5, 50, 5, "#8a5a2e", 2.4) + sh("M50,1 L59,5 L50,9 Z", "#c9d0d4", 1.2) + sh("M2,1 L10,5 L2,9 Z", t, 1)
    return layer_svg("Bow", b), layer_svg("Arrow", arrow)


def firearm(name, q):
    t = trim(q)
    if name == "AK-47 [Golden]":
        b = sh("M2,16 L22,14 L30,12 L100,12 L100,20 L60,20 L56,30 L46,30 L44,22 L28,22 L14,34 L4,30 Z", "#d9b25f")
        b += sh("M62,20 Q66,34 58,38 L52,36 Q58,28 56,20 Z", "#b0964e", 1.6)
    elif name == "突火枪":
        b = rect(20, 12, 86, 9, "#5a4632", 3) + sh("M2,14 L24,12 L24,22 L6,32 Z", "#8a5a2e") + rect(100, 10, 8, 13, "#3a3a3a", 2)
    elif name == "双管手铳":
        b = rect(20, 10, 60, 7, "#5d6a72", 2) + rect(20, 18, 60, 7, "#5d6a72", 2) + sh("M8,14 L24,12 L24,26 L12,36 L4,32 Z", "#8a5a2e")
    elif name == "燧发短枪":
        b = rect(22, 12, 56, 8, "#4a4a4a", 3) + sh("M6,14 L26,12 L26,22 L14,34 L6,30 Z", "#7a5030") + sh("M28,6 L34,10 L30,12 Z", "#c9d0d4", 1.2)
    else:  # 火铳
        b = rect(22, 11, 64, 10, "#6b6b6b", 4) + sh("M4,14 L26,12 L26,22 L12,32 L4,28 Z", "#8a5a2e") + rect(80, 9, 8, 14, "#3a3a3a", 2)
    b += line(24, 27 if name != "AK-47 [Golden]" else 24, 40, 27 if name != "AK-47 [Golden]" else 24, t, 3.4)
    bullet = sh("M1,4 Q1,1 5,1 L13,4 L5,7 Q1,7 1,4 Z", "#f2c14e", 1.2)
    return layer_svg("Firearm", b), layer_svg("Bullet", bullet)


def icon(inner, w, h, q, rotate=0):
    """An equipment icon: the piece scaled into a 64x64 card framed in its quality colour."""
    t = trim(q)
    s = min(50 / w, 50 / h)
    tx, ty = 32 - w * s / 2, 32 - h * s / 2
    rot = f' rotate({rotate} {w / 2} {h / 2})' if rotate else ""
    body = (f'<rect x="2" y="3" width="60" height="60" rx="8" fill="{INK}" opacity="0.4"/>'
            f'<rect x="2" y="1" width="60" height="60" rx="8" fill="#f2e3c2" stroke="{t}" stroke-width="5"/>'
            f'<rect x="6" y="5" width="52" height="52" rx="5" fill="none" stroke="{INK}" stroke-width="1.5"/>'
            f'<g transform="translate({tx},{ty}) scale({s}){rot}">{inner}</g>')
    return svg(64, 64, body, "equipment icon; 9-slice border 8")


def inner_of(text):
    return text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]


# ---------------------------------------------------------------- sprite collection
def main():
    eq = json.load(open(os.path.join(A, "配置", "EquipTable.json"), encoding="utf-8"))
    lists = {k: [] for k in ["Helmet", "Armor", "Shield", "MeleeWeapon1H", "MeleeWeapon2H", "Bow", "Firearm1H",
                             "Firearm2H", "Cape", "Back", "Earrings", "Glasses", "Mask", "Body", "Head", "Ears",
                             "Eyebrows", "Eyes", "Hair", "Beard", "Mouth"]}

    def entry(lst, coll, name, sprites, meta=""):
        lists[lst].append({"collection": coll, "name": name, "meta": meta, "sprites": sprites})

    # Body sets.
    for name, kw in (("Human", {}), ("Mummy", {"wrap": True})):
        sprites = {}
        for layer, text in body_human(**kw).items():
            rel = f"rig/Basic/{name}/{layer}.svg"
            write(rel, text)
            sprites[layer] = rel
        entry("Body", "Basic", name, sprites)
    for name in ("Human", "Human2"):
        write(f"rig/Basic/{name}/Head.svg", head(name))
        entry("Head", "Basic", name, {"Head": f"rig/Basic/{name}/Head.svg"})
    write("rig/Basic/Human/Ears.svg", ears())
    entry("Ears", "Basic", "Human", {"Ears": "rig/Basic/Human/Ears.svg"})
    for i, k in enumerate(("短发", "长发")):
        write(f"rig/Basic/hair{i}.svg", hair(k))
        entry("Hair", "Basic", k, {"Hair": f"rig/Basic/hair{i}.svg"})
    for i, k in enumerate(("短须", "紫髯", "络腮胡", "长须")):
        write(f"rig/Basic/beard{i}.svg", beard(k))
        entry("Beard", "Basic", k, {"Beard": f"rig/Basic/beard{i}.svg"})
    for i, (k, v) in enumerate(EYES.items()):
        write(f"rig/Basic/eyes{i}.svg", layer_svg("Eyes", v))
        entry("Eyes", "Basic", k, {"Eyes": f"rig/Basic/eyes{i}.svg"})
    for i, (k, v) in enumerate(BROWS.items()):
        write(f"rig/Basic/brows{i}.svg", layer_svg("Eyebrows", v))
        entry("Eyebrows", "Basic", k, {"Eyebrows": f"rig/Basic/brows{i}.svg"})
    for i, (k, v) in enumerate(MOUTHS.items()):
        write(f"rig/Basic/mouth{i}.svg", layer_svg("Mouth", v))
        entry("Mouth", "Basic", k, {"Mouth": f"rig/Basic/mouth{i}.svg"})

    # Equipment: one entry "Common/<ID_>" per row, in the list of its type.
    type_list = {"Helmet": "Helmet", "Armor": "Armor", "Shield": "Shield", "Cape": "Cape", "Back": "Back",
                 "Earrings": "Earrings", "Glasses": "Glasses", "Mask": "Mask", "Melee1H": "MeleeWeapon1H",
                 "MeleePaired": "MeleeWeapon1H", "Melee2H": "MeleeWeapon2H", "Bow": "Bow",
                 "Firearms1H": "Firearm1H", "FirearmsPaired": "Firearm1H", "Firearms2H": "Firearm2H"}
    icons = {}
    for n, row in enumerate(eq):
        name, typ, q = row["ID_"], row["type"], row["quality"]
        d = f"rig/Common/e{n:02d}"
        sprites, main_sprite, size, rot = {}, None, None, 0
        if typ == "Armor":
            for layer, text in armor(name, q).items():
                write(f"{d}/{layer}.svg", text)
                sprites[layer] = f"{d}/{layer}.svg"
            main_sprite, size = armor(name, q)["ArmorTorso"], CANVAS["ArmorTorso"][0]
        elif typ in ("Melee1H", "MeleePaired", "Melee2H"):
            two = typ == "Melee2H"
            main_sprite = melee(name, q, two)
            size, rot = (WEAPON2H if two else CANVAS["Weapon"][0]), 35
            write(f"{d}/Weapon.svg", main_sprite)
            sprites["Weapon"] = f"{d}/Weapon.svg"
        elif typ == "Bow":
            b, a = bow(name, q)
            write(f"{d}/Bow.svg", b)
            write(f"{d}/Arrow.svg", a)
            sprites = {"Bow": f"{d}/Bow.svg", "Arrow": f"{d}/Arrow.svg"}
            main_sprite, size = b, CANVAS["Bow"][0]
        elif typ.startswith("Firearms"):
            f, b = firearm(name, q)
            write(f"{d}/Firearm.svg", f)
            write(f"{d}/Bullet.svg", b)
            sprites = {"Firearm": f"{d}/Firearm.svg", "Bullet": f"{d}/Bullet.svg"}
            main_sprite, size = f, CANVAS["Firearm"][0]
        else:
            maker = {"Helmet": helmet, "Shield": shield, "Cape": cape, "Back": back, "Earrings": earring,
                     "Glasses": glasses, "Mask": mask}[typ]
            main_sprite = maker(name, q)
            layer = typ
            write(f"{d}/{layer}.svg", main_sprite)
            sprites[layer] = f"{d}/{layer}.svg"
            size = CANVAS[layer][0]
        entry(type_list[typ], "Common", name, sprites)
        write(f"rig/icons/e{n:02d}.svg", icon(inner_of(main_sprite), size[0], size[1], q, rot))
        icons[row["path"]] = f"rig/icons/e{n:02d}.svg"

    pivots = {k: list(v[1]) for k, v in CANVAS.items()}
    coll = {"id": "Human", "ppu": 100 * SCALE, "pivots": pivots, "lists": lists}
    write("rig/Human.json", json.dumps(coll, ensure_ascii=False, indent=1))
    write("rig/icons/Human.json", json.dumps({"id": "Human", "icons": icons}, ensure_ascii=False, indent=1))

    firearms = {"id": "Human", "params": [
        {"name": "火铳", "magazineType": 0, "holdType": 0, "projectile": "rigBullet", "muzzleVelocity": 16,
         "automatic": False, "fireRate": 1.2, "magazine": 1, "meta": "",
         "soundFire": "火铳开火", "soundClipOut": "退弹", "soundClipIn": "装弹", "soundLoad": "上膛", "soundPump": ""},
        {"name": "燧发短枪", "magazineType": 0, "holdType": 0, "projectile": "rigBullet", "muzzleVelocity": 18,
         "automatic": False, "fireRate": 1.6, "magazine": 2, "meta": "",
         "soundFire": "火铳开火", "soundClipOut": "退弹", "soundClipIn": "装弹", "soundLoad": "上膛", "soundPump": ""},
        {"name": "双管手铳", "magazineType": 2, "holdType": 0, "projectile": "rigBullet", "muzzleVelocity": 15,
         "automatic": False, "fireRate": 1.2, "magazine": 2, "meta": "Spread=2",
         "soundFire": "火铳开火", "soundClipOut": "退弹", "soundClipIn": "装弹", "soundLoad": "", "soundPump": "泵动"},
        {"name": "突火枪", "magazineType": 2, "holdType": 1, "projectile": "rigBullet", "muzzleVelocity": 14,
         "automatic": False, "fireRate": 0.8, "magazine": 1, "meta": "Spread=5",
         "soundFire": "火铳开火", "soundClipOut": "退弹", "soundClipIn": "装弹", "soundLoad": "", "soundPump": "泵动"},
        {"name": "AK-47 [Golden]", "magazineType": 1, "holdType": 1, "projectile": "rigBullet", "muzzleVelocity": 22,
         "automatic": True, "fireRate": 8, "magazine": 30, "meta": "",
         "soundFire": "火铳开火", "soundClipOut": "退弹", "soundClipIn": "装弹", "soundLoad": "上膛", "soundPump": ""},
    ]}
    write("rig/firearms/Human.json", json.dumps(firearms, ensure_ascii=False, indent=1))

    write("rig/fx/arrow.svg", bow("猎弓", 0)[1])
    write("rig/fx/bullet.svg", firearm("火铳", 0)[1])
    star = "M20,2 L25,14 L38,14 L28,22 L32,36 L20,28 L8,36 L12,22 L2,14 L15,14 Z"
    write("rig/fx/impact.svg", svg(40, 40, sh(star, "#f5d36a", 2) + circ(20, 20, 5, "#fbf3df", 1.2)))
    generals()
    sounds()
    print(f"{len(written)} files written under {A}")


# ---------------------------------------------------------------- skeletal generals
GENERALS = {
    # path: (robe, face, beard, beard colour, helmet, helmet colour, weapon)
    "guanyu": ("#2f6a3a", "#c0473a", "long", "#1e140c", "cap", "#2f6a3a", "guandao"),
    "zhangfei": ("#2a2a2a", "#a8744e", "full", "#1e140c", "band", "#3a3a3a", "snake"),
    "zhugeliang": ("#e8e4da", SKIN, "goatee", "#3a2718", "scholar", "#2f4a52", "fan"),
    "diaochan": ("#d86a9a", SKIN, "none", "#000000", "hairpin", "#d9b25f", "ribbon"),
    "zhaoyun": ("#e8e4da", SKIN, "none", "#000000", "helm", "#c9d0d4", "spear"),
    "lvbu": ("#8a2a20", SKIN, "none", "#000000", "plume", "#d9b25f", "halberd"),
    "huangzhong": ("#b0964e", SKIN, "long", "#eeeeee", "helm", "#8d969c", "bow"),
    "machao": ("#e8e4da", SKIN, "none", "#000000", "lion", "#e8e4da", "spear"),
    "huaxiong": ("#5a3a1e", "#c98a5e", "full", "#2b1d14", "helm", "#5a3a1e", "axe"),
    "xiahoudun": ("#2f4a52", SKIN, "short", "#1e140c", "patch", "#2f4a52", "sword"),
    "xuchu": ("#6b4f36", "#d9a87c", "none", "#000000", "bald", "#d9a87c", "mace"),
    "dianwei": ("#3a3a3a", "#b07a50", "full", "#1e140c", "band", "#a8322a", "axe"),
    "zhangliao": ("#5d6a72", SKIN, "short", "#1e140c", "helm", "#5d6a72", "halberd"),
    "zhouyu": ("#a8322a", SKIN, "none", "#000000", "scholar", "#a8322a", "sword"),
    "simayi": ("#3a2a4a", SKIN, "goatee", "#1e140c", "scholar", "#3a2a4a", "fan"),
    "ganning": ("#c9a45a", "#c98a5e", "short", "#2b1d14", "band", "#e08a2e", "sword"),
    "sunshangxiang": ("#a8322a", SKIN, "none", "#000000", "hairpin", "#f59a23", "bow"),
    "daqiao": ("#3d8be6", SKIN, "none", "#000000", "hairpin", "#e8e4da", "ribbon"),
    "pangtong": ("#6b4f36", "#d9a87c", "short", "#2b1d14", "scholar", "#6b4f36", "fan"),
    "yanliang": ("#4f4a5a", "#b07a50", "full", "#1e140c", "helm", "#4f4a5a", "guandao"),
    "wenchou": ("#7a3a2a", SKIN, "full", "#1e140c", "helm", "#7a3a2a", "spear"),
    "zhangliang": ("#e8c23a", SKIN, "long", "#8a8a8a", "band", "#e8c23a", "staff"),
    "zhangbao": ("#e8c23a", SKIN, "short", "#2b1d14", "band", "#e8c23a", "sword"),
}


def gen_parts(robe, face, bk, bcol, hk, hcol, wk):
    p = {}
    p["torso"] = svg(60, 72, sh("M10,70 L8,20 Q10,4 30,4 Q50,4 52,20 L50,70 Z", robe)
                     + line(30, 6, 24, 70, INK, 1.6) + rect(8, 40, 44, 7, "#d9b25f", 1, 1.6), "robe")
    p["head"] = svg(56, 56, sh("M8,30 Q8,8 28,8 Q48,8 50,28 Q52,48 30,52 Q10,52 8,30 Z", face)
                    + circ(38, 26, 3, "#ffffff", 1.4) + '<circle cx="39" cy="26" r="1.6" fill="#1e140c"/>'
                    + line(34, 19, 42, 19, INK, 2.4)
                    + f'<path d="M36,40 Q40,43 44,40" fill="none" stroke="{INK}" stroke-width="2"/>', "face")
    if bk != "none":
        d = {"long": "M26,40 Q36,44 46,40 Q46,62 36,70 Q28,60 26,40 Z", "full": "M8,30 Q10,50 26,54 Q42,56 48,42 Q38,48 28,44 Q16,40 14,28 Z",
             "goatee": "M34,44 Q40,44 44,44 Q42,56 38,58 Q34,52 34,44 Z", "short": "M30,44 Q38,40 46,44 Q42,50 36,48 Z"}[bk]
        p["beard"] = svg(56, 72, sh(d, bcol, 1.6), "beard")
    hd = {"cap": sh("M6,26 Q6,4 28,4 Q50,4 50,24 L44,22 Q28,14 12,24 Z", hcol) + rect(6, 20, 44, 6, "#d9b25f", 2, 1.4),
          "band": rect(6, 16, 46, 8, hcol, 3, 1.6) + sh("M6,20 Q0,28 2,36 L6,34 Z", hcol, 1.4),
          "scholar": sh("M12,18 L14,2 L42,2 L44,18 Z", hcol) + line(10, 18, 46, 18, "#d9b25f", 3),
          "hairpin": sh("M8,24 Q6,2 28,2 Q50,2 50,22 Q40,12 28,14 Q14,14 8,24 Z", "#2b1d14") + line(20, 4, 46, 0, hcol, 3) + circ(46, 0, 3, hcol, 1.2),
          "helm": sh("M4,26 Q4,0 28,0 Q52,0 52,24 Z", hcol) + line(4, 24, 52, 24, "#d9b25f", 3),
          "plume": sh("M4,26 Q4,0 28,0 Q52,0 52,24 Z", hcol) + sh("M26,2 Q10,-20 2,-8 Q16,-12 24,4 Z", "#a8322a", 1.4) + sh("M30,2 Q46,-20 54,-8 Q40,-12 32,4 Z", "#a8322a", 1.4),
          "lion": sh("M4,26 Q4,0 28,0 Q52,0 52,24 Z", hcol) + sh("M10,6 Q2,0 4,-6 Q12,0 14,4 Z", "#f2e3c2", 1.2) + circ(28, 8, 4, "#d9b25f", 1.2),
          "patch": sh("M8,24 Q6,2 28,2 Q50,2 50,22 Q40,12 28,14 Q14,14 8,24 Z", "#1e140c") + rect(32, 22, 12, 8, "#1e140c", 3, 1),
          "bald": circ(14, 24, 3, "#d9a87c", 1.2)}[hk]
    p["helmet"] = f'<svg xmlns="http://www.w3.org/2000/svg" width="112" height="112" viewBox="0 -20 56 56">\n<!-- helmet -->\n{hd}\n</svg>\n'
    wd = {"guandao": line(10, 150, 10, 30, "#2f5a3a", 4) + sh("M7,34 L6,4 Q16,-4 24,10 Q18,24 12,34 Z", "#c9d0d4"),
          "snake": line(10, 150, 10, 24, "#6b4a2a", 4) + sh("M6,26 Q16,16 8,8 Q14,2 10,0 Q20,10 12,16 Q20,22 14,26 Z", "#c9d0d4", 1.6),
          "fan": sh("M10,150 L10,60 Z", INK) + line(10, 80, 10, 60, "#8a5a2e", 3) + sh("M10,62 L-6,20 Q10,10 26,20 Z", "#fbf3df", 1.6),
          "ribbon": f'<path d="M10,150 Q-4,110 14,80 Q26,60 6,30" fill="none" stroke="#d86a9a" stroke-width="5"/>',
          "spear": line(10, 150, 10, 26, "#6b4a2a", 4) + sh("M6,28 L10,0 L14,28 Z", "#c9d0d4", 1.6),
          "halberd": line(10, 150, 10, 22, "#8a2a20", 4) + sh("M7,24 L10,0 L13,24 Z", "#dfe6ea", 1.4) + sh("M12,22 Q26,18 24,38 Q18,30 12,32 Z", "#dfe6ea", 1.4),
          "bow": f'<path d="M4,30 Q30,90 4,150" fill="none" stroke="{INK}" stroke-width="6"/>' + f'<path d="M4,30 Q30,90 4,150" fill="none" stroke="#8a5a2e" stroke-width="3.4"/>',
          "axe": line(10, 150, 10, 20, "#6b4a2a", 4) + sh("M10,24 Q30,14 28,44 Q20,54 10,50 Z", "#9aa3a8"),
          "sword": line(10, 150, 10, 120, "#5a3a1e", 5) + sh("M7,120 L7,64 L10,56 L13,64 L13,120 Z", "#dfe6ea", 1.6) + line(2, 120, 18, 120, "#d9b25f", 3),
          "mace": line(10, 150, 10, 60, "#6b4a2a", 4) + circ(10, 50, 12, "#5d6a72", 2),
          "staff": line(10, 150, 10, 10, "#8a5a2e", 5) + circ(10, 10, 6, "#e8c23a", 1.6)}[wk]
    p["weapon"] = f'<svg xmlns="http://www.w3.org/2000/svg" width="80" height="360" viewBox="-10 -10 40 180">\n<!-- weapon; the hand at y 120 -->\n{wd}\n</svg>\n'
    p["arm"] = svg(20, 50, sh("M4,2 Q10,-1 16,2 L15,42 Q10,48 5,42 Z", robe) + circ(10, 44, 5, SKIN_D, 1.6), "arm")
    p["leg"] = svg(22, 52, sh("M3,2 L19,2 L18,42 L4,42 Z", "#4a3a2a") + sh("M2,40 L20,40 Q22,50 18,50 L3,50 Z", "#2f2a26", 1.6), "leg")
    return p


def skeleton(name, parts):
    base = f"skeletalAnimations/generals/{name}"
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "x": 0, "y": 0.55},
             {"name": "body", "parent": "hip", "x": 0, "y": 0},
             {"name": "head", "parent": "body", "x": 0.02, "y": 0.66},
             {"name": "armBack", "parent": "body", "x": -0.06, "y": 0.6, "rotation": 10},
             {"name": "armFront", "parent": "body", "x": 0.06, "y": 0.6, "rotation": -6},
             {"name": "weapon", "parent": "armFront", "x": 0, "y": -0.42, "rotation": -70},
             {"name": "legBack", "parent": "hip", "x": -0.08, "y": 0.02},
             {"name": "legFront", "parent": "hip", "x": 0.08, "y": 0.02}]
    slots = [{"name": "armBack", "bone": "armBack", "attachment": "arm", "color": "cfc4b8"},
             {"name": "legBack", "bone": "legBack", "attachment": "leg", "color": "cfc4b8"},
             {"name": "legFront", "bone": "legFront", "attachment": "leg"},
             {"name": "torso", "bone": "body", "attachment": "torso"},
             {"name": "head", "bone": "head", "attachment": "head"}]
    if "beard" in parts:
        slots.append({"name": "beard", "bone": "head", "attachment": "beard"})
    slots += [{"name": "helmet", "bone": "head", "attachment": "helmet"},
              {"name": "weapon", "bone": "weapon", "attachment": "weapon"},
              {"name": "armFront", "bone": "armFront", "attachment": "arm"}]
    skin = {"armBack": {"arm": {"image": f"{base}/arm.svg", "width": 0.2, "height": 0.5, "pivotY": 0.92}},
            "armFront": {"arm": {"image": f"{base}/arm.svg", "width": 0.2, "height": 0.5, "pivotY": 0.92}},
            "legBack": {"leg": {"image": f"{base}/leg.svg", "width": 0.22, "height": 0.52, "pivotY": 0.96}},
            "legFront": {"leg": {"image": f"{base}/leg.svg", "width": 0.22, "height": 0.52, "pivotY": 0.96}},
            "torso": {"torso": {"image": f"{base}/torso.svg", "y": 0.34, "width": 0.6, "height": 0.72}},
            "head": {"head": {"image": f"{base}/head.svg", "y": 0.26, "width": 0.56, "height": 0.56}},
            "helmet": {"helmet": {"image": f"{base}/helmet.svg", "y": 0.3, "width": 0.56, "height": 0.56}},
            "weapon": {"weapon": {"image": f"{base}/weapon.svg", "width": 0.4, "height": 1.8, "pivotX": 0.5, "pivotY": 0.222}}}
    if "beard" in parts:
        skin["beard"] = {"beard": {"image": f"{base}/beard.svg", "y": 0.18, "width": 0.56, "height": 0.72}}

    def rot(*kv):
        return [{"time": t, "value": v} for t, v in kv]
    anims = {
        "idle": {"duration": 1.4, "bones": {
            "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.7, "x": 0, "y": -0.02}, {"time": 1.4, "x": 0, "y": 0}]},
            "head": {"rotate": rot((0, 0), (0.7, -3), (1.4, 0))},
            "armFront": {"rotate": rot((0, 0), (0.7, 4), (1.4, 0))},
            "armBack": {"rotate": rot((0, 0), (0.7, -4), (1.4, 0))}}},
        "move": {"duration": 0.6, "bones": {
            "hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.15, "x": 0, "y": 0.03}, {"time": 0.3, "x": 0, "y": 0},
                                  {"time": 0.45, "x": 0, "y": 0.03}, {"time": 0.6, "x": 0, "y": 0}]},
            "legFront": {"rotate": rot((0, 26), (0.3, -26), (0.6, 26))},
            "legBack": {"rotate": rot((0, -26), (0.3, 26), (0.6, -26))},
            "armBack": {"rotate": rot((0, 22), (0.3, -18), (0.6, 22))},
            "armFront": {"rotate": rot((0, -14), (0.3, 14), (0.6, -14))}}},
        "attack": {"duration": 0.7, "bones": {
            "armFront": {"rotate": rot((0, 0), (0.25, 160), (0.4, -40), (0.7, 0))},
            "body": {"rotate": rot((0, 0), (0.25, 6), (0.4, -8), (0.7, 0))}},
            "events": [{"time": 0.38, "name": "Hit"}]},
        "celebrate": {"duration": 1.2, "bones": {
            "armFront": {"rotate": rot((0, 0), (0.25, 170), (1.2, 170))},
            "armBack": {"rotate": rot((0, 0), (0.25, -40), (1.2, -40))},
            "hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": 0.08}, {"time": 0.6, "x": 0, "y": 0},
                                  {"time": 0.9, "x": 0, "y": 0.08}, {"time": 1.2, "x": 0, "y": 0}]}},
            "events": [{"time": 0.2, "name": "Hold"}, {"time": 1.1, "name": "Finished"}]},
    }
    return {"name": name, "pixelsPerUnit": 200, "bones": bones, "slots": slots, "skins": {"default": skin},
            "events": ["Hit", "Hold", "Finished"], "animations": anims}


def generals():
    for name, spec in GENERALS.items():
        parts = gen_parts(*spec)
        for k, text in parts.items():
            write(f"skeletalAnimations/generals/{name}/{k}.svg", text)
        write(f"skeletalAnimations/{name}_SkeletonData.json",
              json.dumps(skeleton(name, parts), ensure_ascii=False, separators=(",", ":")))


# ---------------------------------------------------------------- sounds
def sounds():
    sys.path.insert(0, os.path.join(ROOT, "tools", "sound"))
    try:
        import synth as s
    except Exception as e:  # noqa
        print("sounds skipped:", e)
        return
    import shutil
    if not shutil.which("lame"):
        print("sounds skipped: lame is missing")
        return
    out = os.path.join(A, "音乐", "音效")
    fx = {
        "弓弦": s.mix(s.pluck(196.0, 0.35, bright=0.8, seed=7), s.whoosh(5, 0.25), 0.02, 0.5),
        "火铳开火": s.mix(s.noise(0.45, seed=11, lowpass=0.6, decay=5.0), s.drum(55, 0.35, seed=4), 0, 0.9),
        "退弹": s.clang(880, 0.18),
        "装弹": s.mix(s.clang(660, 0.15), s.clang(990, 0.12), 0.06, 0.7),
        "上膛": s.mix(s.noise(0.12, seed=3, lowpass=0.8, decay=6.0), s.clang(1200, 0.14), 0.05, 0.8),
        "泵动": s.mix(s.noise(0.2, seed=9, lowpass=0.5, decay=4.0), s.clang(520, 0.2), 0.1, 0.8),
    }
    for name, smp in fx.items():
        p = os.path.join(out, name + ".mp3")
        s.write_mp3(smp, p, 48)
        written.add(os.path.relpath(p, A))


if __name__ == "__main__":
    main()
