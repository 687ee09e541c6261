#!/usr/bin/env python3
"""Writes the camp's art: sky, grounds and walls of the five campsites, the buildings of the hot
spots, the tip bubble, the cooking pot and the campsite icons. Flat shapes, ink outlines, a soft
ink shadow (see the house style). Deterministic; rerun after changing a shape.

    python3 tools/gen_campsite_art.py
"""
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
INK = "#3a2718"
DEEP = "#1e140c"
PAPER = "#f2e3c2"
PAPER_L = "#fbf3df"
GOLD = "#d9b25f"
GOLD_D = "#9a7444"
RED = "#a8322a"
RED_T = "#c4483a"
RED_E = "#5a1c14"
TEAL = "#2f4a52"
JADE = "#4e7d5b"
WOOD = "#8a5a34"
WOOD_L = "#a8744a"
WOOD_D = "#5e3b20"
STONE = "#8d8a80"
STONE_L = "#aaa69a"
STRAW = "#c9a45a"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs><filter id="sh" x="-10%" y="-10%" width="130%" height="130%">'
            f'<feDropShadow dx="0" dy="3" stdDeviation="1.5" flood-color="{INK}" flood-opacity="0.4"/></filter></defs>\n'
            + body + "\n</svg>\n")


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=3, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" {extra}/>')


def poly(points, fill, stroke=INK, sw=3, extra=""):
    pts = " ".join(f"{x},{y}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=3):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def path(d, fill, stroke=INK, sw=3):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def group(*parts, shadow=True):
    return (f'<g filter="url(#sh)">' if shadow else "<g>") + "".join(parts) + "</g>"


def write(rel, text):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8") as f:
        f.write(text)


# ---------------------------------------------------------------- backdrop
def sky():
    w, h = 4200, 1400
    rnd = random.Random(7)
    parts = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="#9cc3d5"/>',
             f'<rect x="0" y="0" width="{w}" height="260" fill="#b4d3df"/>']
    for i in range(9):  # clouds
        cx, cy = rnd.randint(100, w - 100), rnd.randint(80, 380)
        parts.append(f'<g fill="{PAPER_L}" opacity="0.85">'
                     f'<ellipse cx="{cx}" cy="{cy}" rx="110" ry="34"/><ellipse cx="{cx + 70}" cy="{cy - 18}" rx="70" ry="30"/>'
                     f'<ellipse cx="{cx - 60}" cy="{cy - 10}" rx="60" ry="24"/></g>')
    # three tones of far mountains
    for tone, base, amp, step in (("#7fa3a8", 760, 260, 330), ("#6a8d86", 860, 200, 260), ("#557868", 960, 150, 210)):
        pts = [(0, h)]
        x = -50
        while x < w + 300:
            pts.append((x, base - rnd.randint(amp // 3, amp)))
            x += step // 2
            pts.append((x, base - rnd.randint(0, amp // 4)))
            x += step // 2
        pts.append((w, h))
        parts.append(poly(pts, tone, stroke="none", sw=0))
    return svg(w, h, "".join(parts))


GROUND = {
    0: ("#7d9a4e", "#94b062", "#b89a62"),   # grass, a dirt path
    1: ("#86925a", "#9cab6c", "#b59566"),
    2: ("#a08a58", "#b59f6a", "#c8ad78"),   # trodden earth
    3: ("#8f8c7a", "#a3a08c", "#b9b29a"),   # paved yard
    4: ("#b8a070", "#cbb484", "#d9c596"),   # sand of the drill ground
}


def ground(level):
    w, h = 4000, 600
    base, light, path_c = GROUND[level]
    rnd = random.Random(level + 11)
    parts = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="{base}"/>',
             f'<rect x="0" y="0" width="{w}" height="70" fill="{light}"/>',
             # the camp road along the front
             f'<path d="M0 470 C 900 430 1900 500 4000 450 L4000 540 C 2500 580 1200 520 0 560 Z" fill="{path_c}"/>']
    for _ in range(160):
        x, y = rnd.randint(0, w), rnd.randint(90, h - 20)
        if level == 3 and rnd.random() < 0.6:
            parts.append(f'<rect x="{x}" y="{y}" width="{rnd.randint(30, 60)}" height="14" rx="4" fill="{light}" opacity="0.7"/>')
        else:
            parts.append(f'<path d="M{x} {y} l6 -16 l6 16 l6 -12 l4 12" fill="none" stroke="{light}" stroke-width="3"/>')
    return svg(w, h, "".join(parts))


def wall(level):
    w, h = 4000, 300
    parts = []
    if level in (0, 4):  # woven straw fence, posts with little flags on the tutorial camp
        parts.append(rect(0, 170, w, 70, STRAW, sw=3))
        for x in range(0, w, 36):
            parts.append(f'<path d="M{x} 175 l18 60" stroke="{GOLD_D}" stroke-width="3"/>')
        for x in range(20, w, 240):
            parts.append(rect(x, 120, 22, 140, WOOD, rx=4))
            if level == 4:
                parts.append(poly([(x + 22, 124), (x + 80, 140), (x + 22, 160)], RED if (x // 240) % 2 else TEAL))
    elif level == 1:  # sharpened stakes
        for x in range(0, w, 44):
            top = 60 + (x * 7 % 30)
            parts.append(poly([(x, 280), (x, top + 30), (x + 21, top), (x + 42, top + 30), (x + 42, 280)],
                              WOOD_L if (x // 44) % 2 else WOOD))
        parts.append(rect(0, 200, w, 20, WOOD_D, sw=2))
    elif level == 2:  # rammed earth with towers
        parts.append(rect(0, 110, w, 180, "#b08a58", sw=3))
        for y in range(140, 290, 36):
            parts.append(f'<path d="M0 {y} H{w}" stroke="#9a7448" stroke-width="3"/>')
        for x in range(200, w, 900):
            parts.append(rect(x, 20, 180, 270, "#a07c4c", rx=6))
            parts.append(poly([(x - 20, 30), (x + 90, -10), (x + 200, 30)], RED_E))
    else:  # stone wall, crenellations, towers with banners
        parts.append(rect(0, 100, w, 190, STONE, sw=3))
        for x in range(0, w, 60):
            parts.append(rect(x, 70, 36, 40, STONE_L, sw=3))
        for y in range(140, 290, 40):
            off = 0 if (y // 40) % 2 else 40
            for x in range(off, w, 80):
                parts.append(f'<rect x="{x}" y="{y}" width="80" height="40" fill="none" stroke="#767368" stroke-width="2"/>')
        for x in range(300, w, 1000):
            parts.append(rect(x, 0, 200, 290, STONE_L, rx=4))
            parts.append(rect(x + 96, -80, 8, 90, WOOD_D, sw=2))
            parts.append(poly([(x + 104, -78), (x + 190, -58), (x + 104, -38)], RED))
    return svg(w, h + 0, group(*parts, shadow=True)).replace(f'viewBox="0 0 {w} {h}"', f'viewBox="0 -90 {w} {h + 90}"').replace(
        f'height="{h}"', f'height="{h + 90}"', 1)


# ---------------------------------------------------------------- buildings (drawn standing on the bottom edge)
def tent(w, h, cloth, trim, door=INK, banner=None):
    x0, y0 = 20, h - 10
    parts = [poly([(x0, y0), (w / 2, 30), (w - x0, y0)], cloth),
             poly([(w / 2 - 34, y0), (w / 2, y0 - 90), (w / 2 + 34, y0)], door),
             f'<path d="M{x0 + 30} {y0 - 30} L{w / 2} 60 L{w - x0 - 30} {y0 - 30}" fill="none" stroke="{trim}" stroke-width="8"/>']
    if banner:
        parts += [rect(w / 2 - 3, -10, 6, 50, WOOD_D, sw=2), poly([(w / 2 + 3, -8), (w / 2 + 60, 6), (w / 2 + 3, 20)], banner)]
    return parts


def building(name):
    if name == "train":
        w, h = 320, 230
        parts = [rect(20, 120, 12, 100, WOOD), rect(150, 120, 12, 100, WOOD), rect(10, 120, 164, 16, WOOD_L)]
        for i, x in enumerate((40, 70, 100, 130)):
            parts.append(rect(x, 40 + (i % 2) * 10, 6, 120, WOOD_D, sw=2))
            parts.append(poly([(x - 6, 44 + (i % 2) * 10), (x + 3, 14 + (i % 2) * 10), (x + 12, 44 + (i % 2) * 10)], STONE_L))
        parts += [rect(226, 150, 10, 70, WOOD), circle(231, 110, 56, PAPER_L), circle(231, 110, 38, RED),
                  circle(231, 110, 20, PAPER_L), circle(231, 110, 8, RED)]
        return w, h, parts
    if name == "general":
        w, h = 360, 310
        return w, h, tent(w, h, RED, GOLD, banner=GOLD) + [rect(120, 250, 120, 50, WOOD_L, rx=4)]
    if name == "command_tent":
        w, h = 440, 360
        return w, h, tent(w, h, RED, GOLD, banner=RED_T) + [rect(60, 300, 60, 50, WOOD), rect(320, 300, 60, 50, WOOD)]
    if name == "talent":
        w, h = 280, 250
        parts = [rect(30, 100, 220, 140, PAPER, rx=6), poly([(10, 110), (140, 30), (270, 110)], TEAL),
                 rect(110, 160, 60, 80, WOOD_D)]
        for x in (45, 190):
            parts += [rect(x, 130, 44, 18, PAPER_L, rx=8), rect(x + 6, 130, 8, 18, GOLD, sw=2)]
        return w, h, parts
    if name == "storage":
        w, h = 280, 250
        parts = [rect(30, 90, 220, 150, WOOD, rx=4), poly([(14, 100), (140, 24), (266, 100)], "#6a4a2a"),
                 rect(100, 140, 80, 100, WOOD_D), f'<path d="M100 140 L180 240 M180 140 L100 240" stroke="{WOOD_L}" stroke-width="6"/>',
                 rect(200, 200, 40, 38, STRAW, rx=6), rect(40, 196, 44, 42, STRAW, rx=6)]
        return w, h, parts
    if name == "shop":
        w, h = 290, 230
        parts = [rect(30, 120, 230, 100, WOOD_L, rx=4), rect(40, 40, 10, 100, WOOD_D, sw=2), rect(240, 40, 10, 100, WOOD_D, sw=2)]
        for i in range(6):
            parts.append(rect(20 + i * 42, 30, 42, 46, RED if i % 2 == 0 else PAPER_L, sw=3))
        parts += [circle(90, 120, 16, GOLD), circle(130, 118, 14, JADE), circle(200, 118, 18, "#c98a3a")]
        return w, h, parts
    if name == "task":
        w, h = 220, 210
        parts = [rect(30, 80, 12, 120, WOOD_D), rect(178, 80, 12, 120, WOOD_D), rect(16, 20, 188, 120, WOOD, rx=6)]
        for (x, y, c) in ((34, 36, PAPER_L), (90, 44, PAPER), (146, 34, PAPER_L), (60, 90, PAPER)):
            parts += [rect(x, y, 46, 40, c, rx=2, sw=2), f'<path d="M{x + 8} {y + 14} h30 M{x + 8} {y + 26} h22" stroke="{INK}" stroke-width="3"/>']
        parts.append(circle(170, 100, 10, RED))
        return w, h, parts
    if name == "trend":
        w, h = 260, 170
        parts = [rect(20, 60, 220, 70, WOOD, rx=6), rect(34, 130, 14, 36, WOOD_D), rect(212, 130, 14, 36, WOOD_D),
                 path("M40 100 C 80 70 120 110 160 80 S 210 90 224 70 L224 118 L40 118 Z", JADE, sw=2),
                 path("M60 112 C 100 100 150 114 210 104", "none", stroke="#5a8fb0", sw=5)]
        for x, c in ((80, RED), (150, TEAL), (196, GOLD)):
            parts += [rect(x, 58, 4, 30, WOOD_D, sw=1), poly([(x + 4, 58), (x + 24, 64), (x + 4, 70)], c, sw=2)]
        return w, h, parts
    if name == "history":  # the time machine: a bronze ring gate humming with light
        w, h = 260, 280
        parts = [rect(30, 230, 200, 40, STONE, rx=6), circle(130, 130, 100, GOLD_D), circle(130, 130, 78, "#7fd0e0"),
                 circle(130, 130, 50, "#b8eef5", sw=2)]
        for i in range(8):
            import math
            a = i * math.pi / 4
            parts.append(circle(130 + 89 * math.cos(a), 130 + 89 * math.sin(a), 8, GOLD, sw=2))
        return w, h, parts
    if name == "round":  # the roll-call platform with its drum
        w, h = 260, 210
        parts = [rect(20, 130, 220, 70, WOOD, rx=4), rect(20, 118, 220, 20, WOOD_L, rx=4),
                 rect(96, 36, 68, 80, RED, rx=12), f'<ellipse cx="130" cy="40" rx="34" ry="12" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>',
                 rect(70, 20, 8, 60, WOOD_D, sw=2), rect(182, 20, 8, 60, WOOD_D, sw=2),
                 rect(40, 70, 6, 60, WOOD_D, sw=2), poly([(46, 72), (90, 84), (46, 96)], GOLD)]
        return w, h, parts
    if name == "board":  # the map on its easel
        w, h = 220, 220
        parts = [f'<path d="M50 210 L90 40 M170 210 L130 40" stroke="{WOOD_D}" stroke-width="10"/>',
                 rect(28, 30, 164, 120, PAPER_L, rx=6), path("M44 120 L80 70 L110 100 L150 56 L176 90 L176 138 L44 138 Z", "#c9b48a", sw=2),
                 f'<path d="M60 60 l10 10 m0 -10 l-10 10" stroke="{RED}" stroke-width="5"/>',
                 f'<path d="M70 130 C 100 110 130 126 160 100" fill="none" stroke="{RED}" stroke-width="4" stroke-dasharray="8 6"/>']
        return w, h, parts
    if name == "herald":  # the herald's post with its flag and a tied horse
        w, h = 200, 240
        parts = [rect(60, 30, 10, 200, WOOD_D, sw=2), poly([(70, 34), (150, 54), (70, 84)], RED),
                 f'<text x="98" y="66" font-size="26" fill="{PAPER_L}" font-weight="bold">令</text>',
                 path("M110 226 L114 170 C 120 150 170 150 176 170 L178 226 M130 226 L130 180 M160 226 L160 180", "#b27a48", sw=3),
                 path("M170 160 C 176 140 186 132 196 136 L190 160 Z", "#b27a48", sw=3)]
        return w, h, parts
    raise ValueError(name)


def gate(level):
    w, h = 300, 460
    col = {0: WOOD, 1: WOOD, 2: "#a07c4c", 3: STONE_L, 4: WOOD}[level]
    roof = {0: STRAW, 1: WOOD_D, 2: RED_E, 3: RED_E, 4: STRAW}[level]
    parts = [rect(20, 90, 50, 360, col, rx=4), rect(230, 90, 50, 360, col, rx=4), rect(0, 70, 300, 50, col, rx=6),
             poly([(-10, 80), (150, 0), (310, 80)], roof), rect(110, 130, 80, 40, PAPER, rx=4)]
    return w, h, parts


def tip_bubble():
    w, h = 330, 120
    return svg(w, h + 16, group(rect(4, 4, w - 8, h - 8, PAPER_L, rx=18), poly([(w / 2 - 16, h - 6), (w / 2, h + 12), (w / 2 + 16, h - 6)], PAPER_L),
                                f'<rect x="{w / 2 - 18}" y="{h - 10}" width="36" height="8" fill="{PAPER_L}"/>',
                                f'<rect x="10" y="10" width="{w - 20}" height="8" rx="4" fill="{GOLD}" opacity="0.6"/>'))


def pot():
    w, h = 130, 110
    parts = [poly([(20, 100), (40, 80), (60, 104), (80, 78), (108, 100)], "#e8902a", sw=2),
             path("M18 40 H112 C 112 90 18 90 18 40 Z", "#4a4a4a"), rect(12, 32, 106, 14, "#5e5e5e", rx=6),
             f'<path d="M50 24 c-8 -10 8 -14 0 -24 M80 24 c-8 -10 8 -14 0 -24" fill="none" stroke="{PAPER_L}" stroke-width="4" opacity="0.8"/>']
    return svg(w, h, group(*parts))


def camp_icon(level):
    w = h = 128
    bg = {0: JADE, 1: WOOD, 2: "#b08a58", 3: STONE, 4: TEAL}[level]
    parts = [rect(4, 4, 120, 120, bg, rx=16), poly([(24, 100), (64, 30), (104, 100)], RED if level != 4 else PAPER),
             poly([(54, 100), (64, 76), (74, 100)], INK)]
    for i in range(level if level < 4 else 0):
        parts.append(circle(22 + i * 14, 20, 6, GOLD, sw=2))
    return svg(w, h, group(*parts))


def main():
    write("camp/sky.svg", sky())
    for level in range(5):
        write(f"camp/ground_{level}.svg", ground(level))
        write(f"camp/wall_{level}.svg", wall(level))
        w, h, parts = gate(level)
        write(f"camp/gate_{level}.svg", svg(w, h, group(*parts)).replace(f'viewBox="0 0 {w} {h}"', f'viewBox="-12 -4 {w + 24} {h + 8}"'))
        write(f"图标/营地/{level}.svg", camp_icon(level))
    for name in ("train", "general", "command_tent", "talent", "storage", "shop", "task", "trend", "history", "round",
                 "board", "herald"):
        w, h, parts = building(name)
        write(f"camp/{name}.svg", svg(w, h, group(*parts)).replace(f'viewBox="0 0 {w} {h}"', f'viewBox="-8 -14 {w + 16} {h + 18}"'))
    write("camp/tip_bubble.svg", tip_bubble())
    write("camp/pot.svg", pot())


if __name__ == "__main__":
    main()
