#!/usr/bin/env python3
"""Writes the icons of the general traits (图标/特性), the bonds (图标/羁绊) and the later trend (图标/大势)
and diplomacy (图标/外交) cards in the house style:
a rounded badge with an ink outline and soft shadow, a light top band and one flat emblem.

    python3 tools/content/gen_icons.py [--out assets]

The files are generated once and committed; rerun after changing a recipe. Output is deterministic.
"""
import argparse
import os

INK, PAPER, GOLD, GOLD_D = "#3a2718", "#fbf3df", "#d9b25f", "#9a7444"
VERM, TEAL, JADE = "#a8322a", "#2f4a52", "#4e7d5b"

# Trait badges take the colour of their attribute (武 vermilion, 智 teal, 魅 jade, any: gold shadow).
ATTR = {0: VERM, 1: TEAL, 2: JADE, 3: GOLD_D}


def badge(size, fill, title, emblem):
    r = size // 8
    s = size - 10
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
            f'  <!-- {title} -->\n'
            f'  <rect x="6" y="9" width="{s}" height="{s}" rx="{r}" fill="{INK}" opacity="0.4"/>\n'
            f'  <rect x="4" y="4" width="{s}" height="{s}" rx="{r}" fill="{fill}" stroke="{INK}" stroke-width="4"/>\n'
            f'  <rect x="10" y="10" width="{s - 12}" height="16" rx="8" fill="#ffffff" opacity="0.18"/>\n'
            f'  {emblem}\n'
            f'</svg>\n')


def star(cx, cy, ro, ri, fill):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = ro if i % 2 == 0 else ri
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="2"/>'


def sword(x, y, ang, col=PAPER):
    return (f'<g transform="rotate({ang} {x} {y})"><path d="M{x - 4} {y + 22} L{x - 4} {y - 26} L{x} {y - 34} L{x + 4} {y - 26} '
            f'L{x + 4} {y + 22} Z" fill="{col}" stroke="{INK}" stroke-width="2.5"/>'
            f'<rect x="{x - 13}" y="{y + 20}" width="26" height="6" rx="3" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="{x - 3}" y="{y + 26}" width="6" height="12" rx="2" fill="{INK}"/></g>')


TRAITS = {
    # 勇猛: a raised fist over a flame
    "勇猛": (0, f'<path d="M30 78 Q24 56 36 44 Q40 58 46 52 Q44 34 60 24 Q58 44 70 48 Q76 60 66 78 Z" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
               f'<rect x="36" y="54" width="26" height="22" rx="6" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
               f'<path d="M42 54 v8 M49 54 v8 M56 54 v8" stroke="{INK}" stroke-width="2.5"/>'),
    # 铁骨: a round iron shield with a boss
    "铁骨": (0, f'<path d="M48 22 L72 30 L70 56 Q66 72 48 80 Q30 72 26 56 L24 30 Z" fill="#8c8f94" stroke="{INK}" stroke-width="3"/>'
               f'<path d="M48 30 L64 35 L63 55 Q60 66 48 72 Z" fill="#b8bcc2"/>'
               f'<circle cx="48" cy="50" r="7" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>'),
    # 神速: a winged sandal's swoosh and speed lines
    "神速": (0, f'<path d="M22 40 h20 M18 52 h22 M24 64 h16" stroke="{PAPER}" stroke-width="5" stroke-linecap="round"/>'
               f'<path d="M46 68 Q48 52 60 40 L76 30 Q72 46 64 54 L74 54 Q62 68 46 68 Z" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'),
    # 博学: an open book
    "博学": (1, f'<path d="M22 34 Q34 28 47 34 V74 Q34 68 22 74 Z" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
               f'<path d="M49 34 Q62 28 74 34 V74 Q62 68 49 74 Z" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
               f'<path d="M28 44 h12 M28 52 h12 M28 60 h12 M55 44 h12 M55 52 h12 M55 60 h12" stroke="{GOLD_D}" stroke-width="2.5"/>'),
    # 运筹: an abacus
    "运筹": (1, f'<rect x="22" y="28" width="52" height="46" rx="5" fill="none" stroke="{GOLD}" stroke-width="5"/>'
               f'<path d="M24 42 h48 M24 54 h48 M24 66 h48" stroke="{INK}" stroke-width="2"/>'
               + "".join(f'<circle cx="{32 + 11 * i}" cy="{42 + 12 * ((i + k) % 3)}" r="4.5" fill="{VERM}" stroke="{INK}" stroke-width="1.5"/>'
                         for i in range(4) for k in range(1))),
    # 仁德: a heart held by two hands (a bowl)
    "仁德": (2, f'<path d="M48 72 C20 54 24 30 38 30 C44 30 48 36 48 40 C48 36 52 30 58 30 C72 30 76 54 48 72 Z" fill="{VERM}" stroke="{INK}" stroke-width="3"/>'
               f'<path d="M26 66 Q48 84 70 66" fill="none" stroke="{PAPER}" stroke-width="5" stroke-linecap="round"/>'),
    # 倾城: a plum blossom
    "倾城": (2, "".join(f'<circle cx="{48 + 13 * c:.1f}" cy="{50 + 13 * s:.1f}" r="10" fill="#f3b6c2" stroke="{INK}" stroke-width="2.5"/>'
                         for c, s in [(0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31)])
               + f'<circle cx="48" cy="50" r="6" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>'),
    # 随缘: a die, tumbling
    "随缘": (3, f'<g transform="rotate(-12 48 50)"><rect x="28" y="30" width="40" height="40" rx="8" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
               f'<circle cx="38" cy="40" r="4" fill="{VERM}"/><circle cx="48" cy="50" r="4" fill="{INK}"/><circle cx="58" cy="60" r="4" fill="{INK}"/></g>'),
}

BONDS = {
    # 桃园结义: three cups under a peach
    "桃园结义": (VERM, f'<circle cx="48" cy="32" r="12" fill="#f3a5a0" stroke="{INK}" stroke-width="3"/>'
                     f'<path d="M48 20 q6 -6 12 -4 q-4 6 -12 4" fill="{JADE}" stroke="{INK}" stroke-width="2"/>'
                     + "".join(f'<path d="M{x - 9} 54 h18 l-3 16 h-12 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>' for x in (28, 48, 68))),
    # 五虎上将: five stars in an arc
    "五虎上将": (VERM, "".join(star(x, y, 9, 4, GOLD) for x, y in [(22, 56), (34, 40), (48, 32), (62, 40), (74, 56)])
                     + f'<path d="M30 72 Q48 82 66 72" fill="none" stroke="{PAPER}" stroke-width="4" stroke-linecap="round"/>'),
    # 魏武之强: a war banner on a pole
    "魏武之强": (TEAL, f'<rect x="30" y="20" width="5" height="60" rx="2" fill="{GOLD_D}" stroke="{INK}" stroke-width="2"/>'
                     f'<path d="M35 24 H72 L64 38 L72 52 H35 Z" fill="#2b3f6b" stroke="{INK}" stroke-width="3"/>'
                     f'<circle cx="52" cy="38" r="7" fill="none" stroke="{GOLD}" stroke-width="3"/>'),
    # 江东双璧: two jade rings over the waves
    "江东双璧": (TEAL, f'<circle cx="37" cy="42" r="13" fill="none" stroke="#8fd1a6" stroke-width="7"/>'
                     f'<circle cx="59" cy="42" r="13" fill="none" stroke="#8fd1a6" stroke-width="7"/>'
                     f'<path d="M20 70 q7 -7 14 0 t14 0 t14 0 t14 0" fill="none" stroke="{PAPER}" stroke-width="4" stroke-linecap="round"/>'),
    # 卧龙凤雏: a feather fan
    "卧龙凤雏": (JADE, f'<path d="M48 72 L24 36 Q48 14 72 36 Z" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
                     f'<path d="M48 72 L36 30 M48 72 L48 26 M48 72 L60 30" stroke="{GOLD_D}" stroke-width="2"/>'
                     f'<rect x="44" y="70" width="8" height="12" rx="3" fill="{VERM}" stroke="{INK}" stroke-width="2"/>'),
    # 闭月羞花: a crescent moon behind a flower
    "闭月羞花": (JADE, f'<path d="M58 22 A28 28 0 1 0 74 66 A22 22 0 1 1 58 22 Z" fill="#f6e7a6" stroke="{INK}" stroke-width="3"/>'
                     + "".join(f'<circle cx="{40 + 8 * c:.1f}" cy="{58 + 8 * s:.1f}" r="6" fill="#f3b6c2" stroke="{INK}" stroke-width="2"/>'
                               for c, s in [(0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31)])),
    # 河北双雄: two crossed swords
    "河北双雄": (VERM, sword(48, 48, -35) + sword(48, 48, 35)),
    # 黄天当立: a yellow sun with rays
    "黄天当立": (GOLD_D, "".join(f'<rect x="46" y="16" width="4" height="14" rx="2" fill="#f6d24a" transform="rotate({a} 48 50)"/>' for a in range(0, 360, 45))
                       + f'<circle cx="48" cy="50" r="16" fill="#f6d24a" stroke="{INK}" stroke-width="3"/>'),
    # 人中吕布: a crescent halberd
    "人中吕布": (VERM, f'<rect x="46" y="18" width="5" height="64" rx="2" fill="{GOLD_D}" stroke="{INK}" stroke-width="2"/>'
                     f'<path d="M51 26 Q72 30 72 46 Q62 38 51 40 Z" fill="{PAPER}" stroke="{INK}" stroke-width="2.5"/>'
                     f'<path d="M46 26 Q26 30 26 46 Q36 38 46 40 Z" fill="{PAPER}" stroke="{INK}" stroke-width="2.5"/>'
                     f'<path d="M48.5 10 L53 20 H44 Z" fill="{PAPER}" stroke="{INK}" stroke-width="2"/>'
                     f'<path d="M51 44 q10 4 6 14" fill="none" stroke="{VERM}" stroke-width="4" stroke-linecap="round"/>'),
}

# Trend cards are teal, diplomacy cards vermilion (as the first rows of both tables).
TRENDS = {
    "9": ("修筑城墙", f'<path d="M20 74 V42 h8 v-8 h8 v8 h8 v-8 h8 v8 h8 v-8 h8 v8 h8 V74 Z" fill="#8c7a62" stroke="{INK}" stroke-width="3"/>'
                  f'<path d="M40 74 V60 Q48 50 56 60 V74" fill="{INK}"/>'),
    "10": ("重金求医", f'<rect x="30" y="40" width="36" height="32" rx="6" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M48 46 v20 M38 56 h20" stroke="{VERM}" stroke-width="6"/>'
                   f'<path d="M40 40 v-6 h16 v6" fill="none" stroke="{INK}" stroke-width="3"/>'),
    "11": ("广开商路", f'<path d="M18 70 Q40 30 78 28" fill="none" stroke="{GOLD}" stroke-width="6" stroke-dasharray="8 6" stroke-linecap="round"/>'
                   f'<circle cx="30" cy="66" r="8" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/><rect x="27" y="63" width="6" height="6" fill="{INK}"/>'
                   f'<circle cx="70" cy="32" r="8" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/><rect x="67" y="29" width="6" height="6" fill="{INK}"/>'),
    "12": ("祥瑞出现", f'<path d="M30 66 Q28 40 50 36 Q66 34 70 46 L80 48 L70 54 Q66 68 50 70 Z" fill="{JADE}" stroke="{INK}" stroke-width="3"/>'
                   f'<circle cx="60" cy="46" r="3" fill="{INK}"/><path d="M36 58 q10 -8 20 2" fill="none" stroke="#8fd1a6" stroke-width="4"/>'
                   f'<path d="M44 70 l-4 10 M54 70 l2 10" stroke="{GOLD}" stroke-width="3"/>'),
    "13": ("苛捐杂税", f'<path d="M30 40 Q48 26 66 40 L70 70 Q48 80 26 70 Z" fill="{GOLD_D}" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M38 40 l-6 -10 h32 l-6 10" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M40 56 h16 M48 50 v16" stroke="{PAPER}" stroke-width="4"/>'),
    "14": ("兵器革新", f'<path d="M24 72 L66 30" stroke="{GOLD_D}" stroke-width="6" stroke-linecap="round"/>'
                   f'<path d="M62 24 L76 20 L72 34 Z" fill="{PAPER}" stroke="{INK}" stroke-width="2.5"/>'
                   f'<circle cx="44" cy="52" r="7" fill="{PAPER}" stroke="{INK}" stroke-width="2.5"/><circle cx="44" cy="52" r="2.5" fill="{INK}"/>'),
    "15": ("缺粮告急", f'<path d="M26 72 Q22 46 48 44 Q74 46 70 72 Z" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M34 44 q14 -14 28 0" fill="none" stroke="{INK}" stroke-width="3"/>'
                   f'<circle cx="64" cy="40" r="7" fill="#8c8f94" stroke="{INK}" stroke-width="2"/><path d="M70 40 q10 4 6 12" fill="none" stroke="{INK}" stroke-width="2"/>'
                   f'<circle cx="62" cy="38" r="1.5" fill="{INK}"/>'),
    "16": ("大办婚宴", f'<path d="M32 30 h32 v44 h-32 Z" fill="{VERM}" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M40 40 h16 M40 48 h16 M40 56 h16 M44 40 v24 M52 40 v24" stroke="{GOLD}" stroke-width="3"/>'),
}
DIPLOMACY = {
    "7": ("互换人质", f'<circle cx="34" cy="40" r="9" fill="#f0c89a" stroke="{INK}" stroke-width="3"/><circle cx="62" cy="40" r="9" fill="#f0c89a" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M24 72 Q34 50 44 72 Z M52 72 Q62 50 72 72 Z" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M40 30 Q48 22 56 30" fill="none" stroke="{GOLD}" stroke-width="3"/><path d="M53 27 l4 3 l-5 2" fill="none" stroke="{GOLD}" stroke-width="3"/>'),
    "8": ("边境会猎", f'<path d="M30 26 Q62 48 30 74" fill="none" stroke="{GOLD}" stroke-width="5"/>'
                   f'<path d="M30 26 L30 74" stroke="{PAPER}" stroke-width="2"/>'
                   f'<path d="M30 50 H74 M66 44 L74 50 L66 56" fill="none" stroke="{PAPER}" stroke-width="4" stroke-linecap="round"/>'),
    "9": ("借粮不还", f'<rect x="28" y="26" width="40" height="50" rx="4" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M36 38 h24 M36 46 h24 M36 54 h16" stroke="{GOLD_D}" stroke-width="3"/>'
                   f'<circle cx="58" cy="64" r="7" fill="none" stroke="{VERM}" stroke-width="3"/>'),
    "10": ("使者互骂", f'<path d="M18 36 h28 v18 h-16 l-8 8 v-8 h-4 Z" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
                    f'<path d="M78 46 h-28 v18 h16 l8 8 v-8 h4 Z" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
                    f'<path d="M26 44 l4 4 l4 -4 l4 4 M58 54 l4 4 l4 -4 l4 4" fill="none" stroke="{INK}" stroke-width="2"/>'),
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    args = ap.parse_args()
    for folder, table in (("图标/特性", TRAITS), ("图标/羁绊", BONDS)):
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        for name, (col, emblem) in table.items():
            fill = ATTR[col] if isinstance(col, int) else col
            kind = "trait" if folder.endswith("特性") else "bond"
            with open(os.path.join(args.out, folder, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(badge(96, fill, f"{kind} {name}", emblem))
    for folder, table, fill, kind in (("图标/大势", TRENDS, TEAL, "trend"), ("图标/外交", DIPLOMACY, VERM, "diplomacy")):
        for cid, (name, emblem) in table.items():
            with open(os.path.join(args.out, folder, cid + ".svg"), "w", encoding="utf-8") as f:
                f.write(badge(96, fill, f"{kind} {cid} {name}", emblem))
    print("icons written to", os.path.abspath(args.out))


if __name__ == "__main__":
    main()
