#!/usr/bin/env python3
"""Writes the camp management screens' and the round screen's SVG art into assets/: the training offer
icons, the round pictures, the history photos, the task, trend and diplomacy icons, the task background,
the round sign pictures and the small pieces of the screens (sold-out seal, success burst).
Flat shapes, ink outline, soft ink shadow, the house palette. No SVG text: the rasteriser has none.
Run from the repository root: python3 tools/gen_camp_art.py"""
import json
import math
import os

from gen_board_art import (GOLD, GOLD2, INK, INK2, JADE, PAPER, PAPER2, RED, RED_EDGE, RED_TOP, ROOT, TEAL,
                            write)

QUALITY = ["#E8E4DA", "#5CC24E", "#3D8BE6", "#B05CE8", "#F59A23"]


def table(name):
    with open(os.path.join(ROOT, "配置", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def svg_path(row_path):
    """A row names "<folder>/<id>.png"; the art is the SVG beside it."""
    return os.path.splitext(row_path)[0] + ".svg"


# ---------------------------------------------------------------- shared pieces
def tile(fill, size=128, rim=INK):
    r = size // 8
    return (f'  <rect x="6" y="9" width="{size - 10}" height="{size - 10}" rx="{r}" fill="{INK}" opacity="0.4"/>\n'
            f'  <rect x="4" y="4" width="{size - 10}" height="{size - 10}" rx="{r}" fill="{fill}" stroke="{rim}" stroke-width="4"/>\n'
            f'  <rect x="10" y="10" width="{size - 22}" height="16" rx="8" fill="#ffffff" opacity="0.18"/>\n')


def hills(w, h, tones, seed):
    """Three or four layered silhouettes of one hue, back to front."""
    out = ""
    n = len(tones)
    for i, tone in enumerate(tones):
        base = h * (0.45 + 0.14 * i)
        pts = [f"M0 {h}", f"L0 {base:.0f}"]
        steps = 6 + i
        for k in range(1, steps + 1):
            x = w * k / steps
            y = base - (h * 0.12) * (0.5 + 0.5 * math.sin(seed * 1.7 + k * (1.3 + i * 0.4)))
            pts.append(f"L{x:.0f} {y:.0f}")
        pts.append(f"L{w} {h} Z")
        out += f'  <path d="{" ".join(pts)}" fill="{tone}" stroke="{INK}" stroke-width="{2 if i == n - 1 else 0}"/>\n'
    return out


def banner(x, y, color, h=70):
    return (f'  <path d="M{x} {y} v{h}" stroke="{INK}" stroke-width="4"/>\n'
            f'  <path d="M{x + 2} {y + 2} h34 l-8 12 l8 12 h-34 Z" fill="{color}" stroke="{INK}" stroke-width="2.5"/>\n')


def wall(x, y, w, h, color="#8a7560"):
    merl = "".join(f'<rect x="{x + i * 24}" y="{y - 12}" width="14" height="14" fill="{color}" stroke="{INK}" stroke-width="2"/>'
                   for i in range(int(w // 24) + 1))
    return (f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{color}" stroke="{INK}" stroke-width="3"/>\n'
            f'  {merl}\n'
            f'  <path d="M{x + w / 2 - 22} {y + h} v-34 a22 22 0 0 1 44 0 v34 Z" fill="{INK2}"/>\n')


def sword(cx, cy, ang, scale=1.0, blade=PAPER2):
    return (f'  <g transform="translate({cx} {cy}) rotate({ang}) scale({scale})">'
            f'<path d="M-5 -60 L0 -72 L5 -60 L5 10 L-5 10 Z" fill="{blade}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="-18" y="10" width="36" height="8" rx="3" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>'
            f'<rect x="-4" y="18" width="8" height="22" fill="{RED_EDGE}" stroke="{INK}" stroke-width="2"/></g>\n')


def figure(cx, cy, body, scale=1.0):
    """A cheerful little warrior: a big head, a round body."""
    return (f'  <g transform="translate({cx} {cy}) scale({scale})">'
            f'<ellipse cx="0" cy="38" rx="22" ry="6" fill="{INK}" opacity="0.35"/>'
            f'<path d="M-18 36 Q-20 0 0 -2 Q20 0 18 36 Z" fill="{body}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="0" cy="-18" r="17" fill="#f0c89a" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M-17 -22 Q0 -44 17 -22 Q8 -30 0 -30 Q-8 -30 -17 -22 Z" fill="{INK2}"/>'
            f'<circle cx="-6" cy="-17" r="2.2" fill="{INK2}"/><circle cx="6" cy="-17" r="2.2" fill="{INK2}"/>'
            f'<path d="M-5 -9 Q0 -5 5 -9" stroke="{INK2}" stroke-width="2" fill="none"/></g>\n')


# ---------------------------------------------------------------- training offers (128 x 128)
def train_motif(i):
    c = 64
    motifs = [
        # 扎马步: two legs in a wide stance on a stool line
        f'<path d="M30 92 L48 62 L80 62 L98 92" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
        f'<circle cx="64" cy="44" r="15" fill="#f0c89a" stroke="{INK}" stroke-width="3"/><rect x="46" y="58" width="36" height="8" rx="4" fill="{GOLD}"/>',
        # 劈柴: an axe over a log
        f'<rect x="30" y="80" width="68" height="20" rx="9" fill="#9a6a3c" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="38" cy="90" r="6" fill="#c89a62" stroke="{INK}" stroke-width="2"/>'
        f'<path d="M58 30 L72 84" stroke="#7a5a36" stroke-width="7" stroke-linecap="round"/>'
        f'<path d="M48 30 Q62 16 80 28 L66 44 Q58 34 48 30 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>',
        # 负重跑: a sack on a running line
        f'<path d="M24 96 h80" stroke="{GOLD2}" stroke-width="4" stroke-dasharray="10 8"/>'
        f'<path d="M40 82 Q30 50 52 40 Q80 30 90 56 Q96 80 70 86 Z" fill="#b08a5a" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M52 40 q8 -12 18 -4" stroke="{INK}" stroke-width="3" fill="none"/>',
        # 背兵书: a scroll book
        f'<rect x="30" y="34" width="68" height="60" rx="6" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M64 34 v60" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M38 48 h18 M38 60 h18 M38 72 h18 M72 48 h18 M72 60 h18 M72 72 h18" stroke="{GOLD2}" stroke-width="3"/>',
        # 站岗: a spear and a watch tower flag
        f'<path d="M64 20 v84" stroke="#7a5a36" stroke-width="6"/><path d="M56 30 L64 12 L72 30 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M66 36 h28 l-7 10 l7 10 h-28 Z" fill="{RED}" stroke="{INK}" stroke-width="2.5"/>',
        # 抓鸡: a round chicken
        f'<ellipse cx="62" cy="70" rx="30" ry="24" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="86" cy="48" r="13" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M98 48 l10 4 l-10 4 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>'
        f'<path d="M80 34 q4 -8 8 0 q4 -8 8 0" fill="{RED}" stroke="{INK}" stroke-width="2"/><circle cx="88" cy="46" r="2.4" fill="{INK2}"/>',
        # 铜人阵: three bronze figures
        "".join(f'<g transform="translate({x} 64)"><circle cx="0" cy="-16" r="10" fill="#c08a4a" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="-12" y="-4" width="24" height="34" rx="6" fill="#b07a3a" stroke="{INK}" stroke-width="3"/></g>'
                for x in (36, 64, 92)),
        # 名师指点: a pointing brush over a scroll
        f'<rect x="26" y="70" width="76" height="24" rx="10" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M40 26 L86 66" stroke="#7a5a36" stroke-width="7" stroke-linecap="round"/>'
        f'<path d="M86 66 l10 10 l-14 -2 Z" fill="{INK2}"/><circle cx="40" cy="26" r="6" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>',
        # 兵阵演练: a grid of dots (the formation)
        "".join(f'<circle cx="{34 + 20 * (k % 4)}" cy="{40 + 20 * (k // 4)}" r="7" fill="{RED if (k + k // 4) % 2 else TEAL}" stroke="{INK}" stroke-width="2"/>'
                for k in range(12)),
        # 野外求生: a tent by a fire
        f'<path d="M22 96 L52 40 L82 96 Z" fill="{JADE}" stroke="{INK}" stroke-width="3"/><path d="M52 40 L52 96" stroke="{INK}" stroke-width="2"/>'
        f'<path d="M92 96 q-10 -18 4 -30 q2 12 8 10 q6 12 -4 20 Z" fill="{RED_TOP}" stroke="{INK}" stroke-width="2"/>',
        # 闭关修炼: a meditating figure in a circle
        f'<circle cx="64" cy="64" r="40" fill="none" stroke="{GOLD}" stroke-width="5" stroke-dasharray="8 6"/>'
        f'<circle cx="64" cy="46" r="12" fill="#f0c89a" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M40 90 Q64 56 88 90 Z" fill="{TEAL}" stroke="{INK}" stroke-width="3"/>',
        # 华佗秘方: a gourd
        f'<circle cx="64" cy="46" r="14" fill="#d8a040" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="64" cy="80" r="22" fill="#d8a040" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M64 32 v-10" stroke="#7a5a36" stroke-width="5"/><path d="M48 60 h32" stroke="{RED}" stroke-width="5"/>',
        # 单挑吕布: two crossed halberds
        sword(64, 70, -35, 0.9) + sword(64, 70, 35, 0.9, "#e9d8b4"),
    ]
    return motifs[i % len(motifs)]


def gen_train_icons():
    for i, row in enumerate(table("TrainTable")):
        q = QUALITY[min(row["quality"] * 2, 4)]
        body = tile(q, 128) + f'  <rect x="14" y="14" width="96" height="96" rx="10" fill="{PAPER2}" opacity="0.55"/>\n'
        body += "  " + train_motif(i) + "\n"
        write(svg_path(row["iconPath"]), body, 128, 128, f'training offer {row["ID"]} {row["name"]}')


# ---------------------------------------------------------------- round pictures (480 x 300)
ROUND_TONES = {
    "任务": ["#c9b48a", "#a88e62", "#87704a", "#65523a"],
    "入侵": ["#d19a86", "#b06a58", "#8a4638", "#5a1c14"],
    "冒险": ["#a8c49a", "#7ea074", "#5a7d55", "#3c5a3c"],
    "势力战": ["#b8b0cc", "#8f86a8", "#6a6286", "#474062"],
    "天下一武林大会": ["#e4c98a", "#c9a45a", "#a07e3e", "#6e5228"],
    "商店": ["#d8c0a0", "#b89a72", "#947650", "#6a5236"],
}


def gen_round_pictures():
    for i, row in enumerate(table("RoundTable")):
        kind = row["battleType"]
        tones = ROUND_TONES.get(kind, ROUND_TONES["任务"])
        w, h = 480, 300
        body = f'  <rect x="0" y="0" width="{w}" height="{h}" fill="{PAPER}"/>\n'
        body += f'  <circle cx="{360 - (i * 37) % 240}" cy="70" r="34" fill="{GOLD}" opacity="0.8"/>\n'
        body += hills(w, h, tones[:3], i + 1)
        if kind in ("任务", "势力战"):
            body += wall(250 - (i % 3) * 60, 170, 190, 80)
            body += banner(120 + (i % 4) * 30, 150, RED) + banner(60 + (i % 3) * 20, 170, TEAL)
        elif kind == "入侵":
            for k in range(5):
                body += banner(40 + k * 90, 140 + (k % 2) * 20, RED_EDGE if k % 2 else RED)
            body += sword(380, 200, 30, 1.1) + sword(380, 200, -30, 1.1)
        elif kind == "冒险":
            body += ("  " + "".join(f'<path d="M{x} 250 l20 -50 l20 50 Z" fill="#2f5a3a" stroke="{INK}" stroke-width="2"/>'
                                    for x in range(20, 460, 55)) + "\n")
            body += figure(240, 196, JADE, 1.3)
        elif kind == "天下一武林大会":
            body += f'  <rect x="110" y="190" width="260" height="50" fill="#9a6a3c" stroke="{INK}" stroke-width="3"/>\n'
            body += figure(200, 150, RED, 1.2) + figure(280, 150, TEAL, 1.2)
        elif kind == "商店":
            body += (f'  <path d="M150 250 v-90 h180 v90 Z" fill="#b08a5a" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <path d="M130 166 L240 110 L350 166 Z" fill="{RED}" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <circle cx="200" cy="214" r="14" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
                     f'<circle cx="240" cy="220" r="14" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>\n')
        body += f'  <path d="M0 {h} L0 {h - 40} Q240 {h - 70} {w} {h - 40} L{w} {h} Z" fill="{tones[3]}" stroke="{INK}" stroke-width="2"/>\n'
        body += f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" fill="none" stroke="{INK}" stroke-width="4"/>\n'
        write(svg_path(row["iconPath"]), body, w, h, f'round {row["ID"]} {row.get("cnName", "")}')


# ---------------------------------------------------------------- history photos (400 x 300, sepia)
SEPIA = ["#efe0bf", "#d8c29a", "#b89c70", "#8a704a", "#5e4a30"]


def gen_history_photos():
    for i, row in enumerate(table("HistoryTable")):
        w, h = 400, 300
        body = f'  <rect x="0" y="0" width="{w}" height="{h}" fill="{SEPIA[0]}"/>\n'
        body += hills(w, h, SEPIA[1:4], i + 3)
        motif = i % 6
        if motif == 0:  # a crowd in yellow turbans
            for k in range(6):
                body += figure(50 + k * 60, 210 + (k % 2) * 12, "#c9a040", 0.9)
        elif motif == 1:  # a palace roof
            body += (f'  <path d="M80 200 L200 120 L320 200 Z" fill="{SEPIA[3]}" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <rect x="110" y="200" width="180" height="60" fill="{SEPIA[2]}" stroke="{INK}" stroke-width="3"/>\n')
        elif motif == 2:  # banners of an alliance
            for k in range(5):
                body += banner(60 + k * 65, 150, [RED, TEAL, JADE, GOLD2, RED_EDGE][k])
        elif motif == 3:  # a river with boats and fire
            body += f'  <path d="M0 220 Q200 200 400 220 L400 300 L0 300 Z" fill="#7a8a8a" stroke="{INK}" stroke-width="2"/>\n'
            for k in range(3):
                x = 70 + k * 110
                body += (f'  <path d="M{x} 232 h70 l-12 16 h-46 Z" fill="{SEPIA[4]}" stroke="{INK}" stroke-width="2.5"/>'
                         f'<path d="M{x + 30} 230 q-12 -30 6 -50 q4 20 14 16 q8 20 -6 34 Z" fill="{RED_TOP}" opacity="0.85"/>\n')
        elif motif == 4:  # a thatched cottage
            body += (f'  <rect x="140" y="190" width="120" height="70" fill="{SEPIA[2]}" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <path d="M120 194 Q200 120 280 194 Z" fill="{SEPIA[3]}" stroke="{INK}" stroke-width="3"/>\n'
                     + figure(90, 226, TEAL, 0.9))
        else:  # a lone rider's road
            body += f'  <path d="M200 300 Q180 240 220 200 Q250 170 230 140" stroke="{SEPIA[4]}" stroke-width="10" fill="none"/>\n'
            body += figure(220, 200, RED, 1.0)
        body += f'  <rect x="0" y="0" width="{w}" height="{h}" fill="#6e5228" opacity="0.12"/>\n'
        body += f'  <rect x="6" y="6" width="{w - 12}" height="{h - 12}" fill="none" stroke="{INK}" stroke-width="5"/>\n'
        body += f'  <rect x="14" y="14" width="{w - 28}" height="{h - 28}" fill="none" stroke="{GOLD2}" stroke-width="2"/>\n'
        write(svg_path(row["photoPath"]), body, w, h, f'history {row["ID"]} {row["cnName"]}')


# ---------------------------------------------------------------- tasks
def gen_tasks():
    seen = set()
    for row in table("TaskTable"):
        icon = row.get("task_icon") or ""
        if icon and icon not in seen:
            seen.add(icon)
            # the princess: a crowned head in a frame
            body = tile(RED_TOP, 128)
            body += (f'  <circle cx="64" cy="70" r="28" fill="#f0c89a" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <path d="M36 66 Q64 20 92 66 Q80 48 64 48 Q48 48 36 66 Z" fill="{INK2}"/>\n'
                     f'  <path d="M46 40 l6 -14 l12 10 l12 -10 l6 14 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>\n'
                     f'  <circle cx="54" cy="72" r="3" fill="{INK2}"/><circle cx="74" cy="72" r="3" fill="{INK2}"/>\n'
                     f'  <path d="M56 84 Q64 90 72 84" stroke="{RED}" stroke-width="3" fill="none"/>\n')
            write(svg_path(icon), body, 128, 128, "task icon")
        bg = row.get("task_bg") or ""
        if bg and bg not in seen:
            seen.add(bg)
            w, h = 900, 420
            body = f'  <rect x="0" y="0" width="{w}" height="{h}" fill="{PAPER}"/>\n'
            body += hills(w, h, ["#dcc79c", "#c4a878", "#a88c5c"], 5)
            body += wall(520, 240, 300, 110, "#9a8468")
            body += banner(560, 180, RED) + banner(760, 180, RED)
            body += f'  <rect x="0" y="0" width="{w}" height="{h}" fill="{PAPER2}" opacity="0.35"/>\n'
            write(svg_path(bg), body, w, h, "task background; covers and crops")


# ---------------------------------------------------------------- trends and diplomacy (96 x 96)
def small_icon(fill, inner):
    return tile(fill, 96) + "  " + inner + "\n"


def gen_trends():
    trend = [
        f'<path d="M30 70 v-40 M30 30 h30 l-8 8 l8 8 h-30" fill="{RED}" stroke="{INK}" stroke-width="3"/>',  # 招兵买马
        f'<path d="M48 74 v-40 M48 40 q-14 -4 -14 -16 M48 48 q14 -4 14 -16 M48 56 q-14 -4 -14 -16" stroke="{GOLD}" stroke-width="5" fill="none"/>',
        f'<path d="M24 30 l20 20 M44 30 l-20 20 M52 46 l20 20 M72 46 l-20 20" stroke="{RED_EDGE}" stroke-width="6"/>',
        sword(46, 56, 20, 0.55),
        f'<path d="M24 40 q12 -16 24 0 q12 16 24 0" stroke="{PAPER2}" stroke-width="5" fill="none"/><path d="M24 58 q12 -16 24 0 q12 16 24 0" stroke="{PAPER2}" stroke-width="5" fill="none"/>',
        f'<path d="M46 22 l-12 26 h12 l-8 26 l24 -34 h-14 l8 -18 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>',
        f'<circle cx="34" cy="40" r="9" fill="#f0c89a" stroke="{INK}" stroke-width="2.5"/><circle cx="58" cy="40" r="9" fill="#f0c89a" stroke="{INK}" stroke-width="2.5"/><path d="M22 72 q12 -22 24 0 M46 72 q12 -22 24 0" stroke="{INK}" stroke-width="4" fill="{PAPER2}"/>',
        f'<path d="M20 70 h56 M28 70 l6 -30 M60 70 l-6 -30" stroke="{INK}" stroke-width="4"/><path d="M34 40 h20 l-4 -12 h-12 Z" fill="{RED}" stroke="{INK}" stroke-width="2.5"/>',
    ]
    for i, row in enumerate(table("TrendTable")):
        write(svg_path(row["iconPath"]), small_icon(TEAL, trend[i % len(trend)]), 96, 96, f'trend {row["ID"]} {row["name"]}')
    dip = [
        f'<path d="M22 52 q12 -14 26 0 q14 -14 26 0 l-26 20 Z" fill="{RED_TOP}" stroke="{INK}" stroke-width="3"/>',  # 结盟
        sword(46, 56, -30, 0.5) + sword(46, 56, 30, 0.5),  # 开战
        f'<circle cx="36" cy="46" r="14" fill="none" stroke="{GOLD}" stroke-width="5"/><circle cx="56" cy="46" r="14" fill="none" stroke="{GOLD}" stroke-width="5"/>',
        f'<circle cx="34" cy="48" r="12" fill="{GOLD}" stroke="{INK}" stroke-width="3"/><circle cx="58" cy="48" r="12" fill="{GOLD}" stroke="{INK}" stroke-width="3"/><rect x="30" y="44" width="8" height="8" fill="{INK}"/><rect x="54" y="44" width="8" height="8" fill="{INK}"/>',
        f'<path d="M24 40 h44 l-10 10 l10 10 h-44 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M46 30 v44" stroke="{RED_EDGE}" stroke-width="5"/>',
        f'<path d="M30 28 v40 M30 28 h32 l-8 8 l8 8 h-32" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>',
    ]
    for i, row in enumerate(table("DiplomacyTable")):
        write(svg_path(row["iconPath"]), small_icon(RED, dip[i % len(dip)]), 96, 96, f'diplomacy {row["ID"]} {row["name"]}')


# ---------------------------------------------------------------- round signs and screen pieces
def gen_screen_pieces():
    signs = [
        (RED, sword(48, 56, 0, 0.55)),  # the sword: a hard fight
        (TEAL, f'<rect x="26" y="26" width="44" height="44" rx="6" fill="{PAPER}" stroke="{INK}" stroke-width="3"/><path d="M34 38 h28 M34 48 h28 M34 58 h18" stroke="{GOLD2}" stroke-width="3"/>'),
        (JADE, f'<path d="M34 72 v-48 M34 26 h30 l-8 9 l8 9 h-30" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'),
    ]
    for i, (fill, inner) in enumerate(signs):
        write(f"ui/round/sign_{i}.svg", small_icon(fill, inner), 96, 96, f"round slot sign {i}")
    # the round screen's map backdrop (the level map is larger than the screen: 3000 x 1700)
    w, h = 3000, 1700
    body = f'  <rect x="0" y="0" width="{w}" height="{h}" fill="#e6d4a8"/>\n'
    body += hills(w, h, ["#d4bf8e", "#bfa474", "#a4895c", "#866c46"], 2)
    body += f'  <path d="M0 900 Q700 700 1500 950 T3000 820" stroke="#6f9fb8" stroke-width="40" fill="none"/>\n'
    for k in range(7):
        body += wall(200 + k * 400, 500 + (k % 3) * 300, 180, 90)
    body += f'  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" fill="none" stroke="{INK}" stroke-width="8"/>\n'
    write("ui/round/level_map.svg", body, w, h, "the level map; larger than the screen, dragged within its edges")
    # the sold-out seal (text is laid over it by the screen)
    write("ui/shop/sellout.svg",
          f'  <g transform="rotate(-14 70 70)"><circle cx="70" cy="73" r="56" fill="{INK}" opacity="0.35"/>'
          f'<circle cx="70" cy="70" r="56" fill="none" stroke="{RED}" stroke-width="8"/>'
          f'<circle cx="70" cy="70" r="44" fill="{RED}" opacity="0.18" stroke="{RED}" stroke-width="3"/></g>\n', 140, 140,
          "sold-out seal")
    # the training success burst
    rays = "".join(f'<path d="M80 80 L{80 + 76 * math.cos(a):.1f} {80 + 76 * math.sin(a):.1f}" stroke="{GOLD}" stroke-width="7" stroke-linecap="round"/>'
                   for a in [k * math.pi / 6 for k in range(12)])
    write("ui/train/succ_burst.svg",
          f'  {rays}\n  <circle cx="80" cy="80" r="34" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>\n'
          f'  <path d="M64 80 l12 12 l22 -26" stroke="{JADE}" stroke-width="9" fill="none" stroke-linecap="round"/>\n',
          160, 160, "training success effect")


if __name__ == "__main__":
    gen_train_icons()
    gen_round_pictures()
    gen_history_photos()
    gen_tasks()
    gen_trends()
    gen_screen_pieces()
