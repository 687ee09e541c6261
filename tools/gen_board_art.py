#!/usr/bin/env python3
"""Writes the strategy board's and the talent book's SVG art into assets/ (flat shapes, ink outline,
soft ink shadow, the house palette). Run from the repository root: python3 tools/gen_board_art.py"""
import math
import os

INK, INK2 = "#3a2718", "#1e140c"
PAPER, PAPER2 = "#f2e3c2", "#fbf3df"
GOLD, GOLD2 = "#d9b25f", "#9a7444"
RED, RED_TOP, RED_EDGE = "#a8322a", "#c4483a", "#5a1c14"
TEAL, JADE = "#2f4a52", "#4e7d5b"

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(rel, body, w, h, comment=""):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if comment:
        head += f"  <!-- {comment} -->\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + body + "</svg>\n")


def shadowed(shape_fn):
    """The shape once in ink at 40 % offset down, then itself."""
    return (f'  <g transform="translate(0 3)" opacity="0.4">{shape_fn(INK, INK)}</g>\n'
            f"  {shape_fn(None, None)}\n")


# ---------------------------------------------------------------- ground tiles (128 x 96, top face 64)
def tile(top, side_l, side_r, deco=""):
    return (f'  <path d="M0 32 L64 64 L64 96 L0 64 Z" fill="{side_l}" stroke="{INK}" stroke-width="2"/>\n'
            f'  <path d="M128 32 L64 64 L64 96 L128 64 Z" fill="{side_r}" stroke="{INK}" stroke-width="2"/>\n'
            f'  <path d="M64 0 L128 32 L64 64 L0 32 Z" fill="{top}" stroke="{INK}" stroke-width="2"/>\n' + deco)


def grass_tufts(color, pts):
    return "".join(f'  <path d="M{x} {y} l4 -7 l4 7 M{x+5} {y} l3 -5 l3 5" stroke="{color}" stroke-width="2" '
                   f'fill="none" stroke-linecap="round"/>\n' for x, y in pts)


def gen_tiles():
    write("board/tiles/ground_0.svg", tile("#9cbc62", "#7a5a36", "#5e4429",
                                           grass_tufts("#6a8f3c", [(36, 30), (72, 42), (60, 18)])), 128, 96)
    write("board/tiles/ground_1.svg", tile("#b3c46e", "#7a5a36", "#5e4429",
                                           grass_tufts("#7f9a44", [(46, 38), (80, 26)]) +
                                           f'  <circle cx="70" cy="34" r="3" fill="{RED_TOP}"/>\n'
                                           f'  <circle cx="40" cy="26" r="3" fill="{PAPER2}"/>\n'), 128, 96)
    write("board/tiles/ground_2.svg", tile("#d8bf85", "#9a7444", "#7a5a36",
                                           f'  <path d="M30 34 q20 -8 40 0 t40 0" stroke="#b89a62" stroke-width="3" fill="none"/>\n'), 128, 96)
    write("board/tiles/ground_3.svg", tile("#c9b07a", "#8a6a46", "#6e5236",
                                           f'  <path d="M40 28 h14 M66 40 h18 M56 20 h10" stroke="#a68c5c" stroke-width="4" stroke-linecap="round"/>\n'), 128, 96)
    # obstacle: rocks on ground
    rocks = (f'  <path d="M34 40 L46 14 L64 8 L80 20 L92 42 L64 54 Z" fill="#8d8a86" stroke="{INK}" stroke-width="2.5"/>\n'
             f'  <path d="M46 14 L58 30 L64 8 M58 30 L80 20 M58 30 L64 54" stroke="{INK}" stroke-width="1.5" fill="none"/>\n'
             f'  <path d="M46 14 L64 8 L80 20 L58 30 Z" fill="#a9a59f"/>\n')
    write("board/tiles/ground_4.svg", tile("#8fae5a", "#7a5a36", "#5e4429", rocks), 128, 96)
    # tall obstacle: a wooded hill rising above the tile (drawn on layer 0 only)
    hill = (f'  <path d="M10 36 L40 -2 L64 -18 L92 -2 L118 36 L64 62 Z" fill="#4e7d5b" stroke="{INK}" stroke-width="2.5"/>\n'
            f'  <path d="M40 -2 L64 -18 L92 -2 L64 10 Z" fill="#6a9a72"/>\n'
            f'  <path d="M30 30 l10 -18 l10 18 Z M70 40 l10 -18 l10 18 Z M50 16 l9 -16 l9 16 Z" fill="#2f5a3a" stroke="{INK}" stroke-width="1.5"/>\n')
    write("board/tiles/ground_5.svg", '  <g transform="translate(0 32)">\n' + tile("#5f8a4a", "#5e4429", "#4a3520", hill) +
          "  </g>\n", 128, 128, "32 px taller than the other tiles: the top face centre is at (64, 64)")
    # water: a sunk layer below the ground
    write("board/tiles/water.svg", tile("#4f8fb0", "#2f6a88", "#24566f",
                                        f'  <path d="M34 30 q8 -5 16 0 t16 0 M62 42 q8 -5 16 0 t16 0" stroke="#a8d4e6" stroke-width="2.5" fill="none" stroke-linecap="round"/>\n'),
          128, 96)


# ---------------------------------------------------------------- pieces (96 x 96, stand on (48, 84))
def piece(inner):
    base = f'  <ellipse cx="48" cy="84" rx="26" ry="8" fill="{INK}" opacity="0.35"/>\n'
    return base + inner


def chest(fill, rim, big):
    s = 1.0 if big else 0.78
    tr = f'translate({48 - 48 * s} {84 - 84 * s}) scale({s})'
    coins = (f'<circle cx="36" cy="38" r="7" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>'
             f'<circle cx="50" cy="33" r="7" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>'
             f'<circle cx="62" cy="39" r="7" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>') if big else ""
    return piece(f'  <g transform="{tr}">{coins}'
                 f'<rect x="18" y="44" width="60" height="38" rx="6" fill="{fill}" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M18 52 q30 -20 60 0" fill="{fill}" stroke="{INK}" stroke-width="3"/>'
                 f'<rect x="18" y="52" width="60" height="7" fill="{rim}" stroke="{INK}" stroke-width="2"/>'
                 f'<rect x="42" y="56" width="12" height="14" rx="2" fill="{GOLD}" stroke="{INK}" stroke-width="2"/></g>\n')


def jar(big):
    if big:
        return piece(f'  <path d="M34 28 h28 v8 q16 10 14 28 q-2 20 -28 20 q-26 0 -28 -20 q-2 -18 14 -28 Z" fill="#8a5a3a" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <rect x="30" y="20" width="36" height="10" rx="4" fill="{RED}" stroke="{INK}" stroke-width="2.5"/>\n'
                     f'  <rect x="36" y="50" width="24" height="20" fill="{PAPER}" stroke="{INK}" stroke-width="2"/>\n'
                     f'  <path d="M42 56 h12 M42 62 h12" stroke="{RED}" stroke-width="3"/>\n')
    return piece(f'  <path d="M30 44 h36 l-6 30 q-12 6 -24 0 Z" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M40 74 v8 h16 v-8" fill="{GOLD2}" stroke="{INK}" stroke-width="2.5"/>\n'
                 f'  <path d="M34 50 h28" stroke="#b33a2a" stroke-width="5"/>\n')


def book(cover, gold_band):
    return piece(f'  <path d="M22 36 L50 28 L76 36 L76 76 L50 84 L22 76 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M22 36 L50 44 L76 36 L76 76 L50 84 L22 76 Z" fill="{cover}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M50 44 V84" stroke="{INK}" stroke-width="2.5"/>\n'
                 f'  <rect x="28" y="52" width="14" height="20" fill="{PAPER}" stroke="{INK}" stroke-width="1.5" transform="skewY(12)"/>\n'
                 + (f'  <path d="M22 40 L50 48 L76 40" stroke="{GOLD}" stroke-width="4" fill="none"/>\n'
                    f'  <circle cx="64" cy="26" r="6" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>\n' if gold_band else ""))


def anvil(big):
    house = (f'  <path d="M14 50 L48 22 L82 50 Z" fill="{RED}" stroke="{INK}" stroke-width="3"/>\n'
             f'  <rect x="20" y="48" width="56" height="34" fill="#9a7444" stroke="{INK}" stroke-width="3"/>\n') if big else ""
    y = 58 if big else 48
    return piece(house +
                 f'  <path d="M26 {y} h44 l-8 8 h-10 v10 h12 v6 h-32 v-6 h12 v-10 h-10 Z" fill="#5b5f66" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M60 {y-22} l14 14 M58 {y-24} l8 -6 l6 6 l-8 6 Z" stroke="{INK}" stroke-width="4" fill="#8a8f96"/>\n'
                 f'  <circle cx="72" cy="{y-4}" r="3" fill="#f59a23"/><circle cx="78" cy="{y-10}" r="2" fill="#f59a23"/>\n')


def helmet(color, plume):
    return piece(f'  <path d="M22 70 q0 -40 26 -42 q26 2 26 42 Z" fill="{color}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <rect x="18" y="66" width="60" height="12" rx="4" fill="{GOLD2}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M48 28 V16" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M48 18 q14 -10 22 2 q-12 -2 -22 8 Z" fill="{plume}" stroke="{INK}" stroke-width="2"/>\n'
                 f'  <path d="M36 46 q12 -8 24 0" stroke="{PAPER2}" stroke-width="3" fill="none" opacity="0.7"/>\n')


def spears(n):
    out = ""
    xs = [48] if n == 1 else [30, 48, 66]
    for x in xs:
        out += (f'  <path d="M{x} 84 V26" stroke="#7a5a36" stroke-width="5" stroke-linecap="round"/>\n'
                f'  <path d="M{x} 10 l7 16 h-14 Z" fill="#c9ccd1" stroke="{INK}" stroke-width="2.5"/>\n'
                f'  <path d="M{x-6} 30 h12" stroke="{RED}" stroke-width="5"/>\n')
    if n > 1:
        out += (f'  <path d="M66 28 h22 l-6 9 l6 9 h-22 Z" fill="{RED}" stroke="{INK}" stroke-width="2.5"/>\n')
    return piece(out)


def boot():
    return piece(f'  <path d="M34 22 h24 v36 l20 8 q6 4 4 16 h-52 Z" fill="#7a5a36" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M30 74 h52" stroke="{INK2}" stroke-width="5"/>\n'
                 f'  <path d="M62 18 l-10 18 h10 l-8 16 l18 -22 h-10 l8 -12 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>\n')


def crate(big):
    s = 1.0 if big else 0.8
    tr = f'translate({48 - 48 * s} {84 - 84 * s}) scale({s})'
    return piece(f'  <g transform="{tr}"><path d="M16 40 L48 26 L80 40 L80 72 L48 86 L16 72 Z" fill="#b8874e" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M16 40 L48 54 L80 40 M48 54 V86" stroke="{INK}" stroke-width="3" fill="none"/>'
                 f'<path d="M22 50 L42 59 M22 62 L42 71 M54 59 L74 50 M54 71 L74 62" stroke="#8a6236" stroke-width="3"/>'
                 f'<path d="M40 30 l16 8 l-4 6 l-16 -8 Z" fill="#c9ccd1" stroke="{INK}" stroke-width="2"/></g>\n'
                 + (f'  <path d="M58 18 l6 -10 l6 10 l-6 4 Z" fill="#3d8be6" stroke="{INK}" stroke-width="2"/>\n' if big else ""))


def cave():
    return piece(f'  <path d="M8 84 Q14 20 48 14 Q82 20 88 84 Z" fill="#6e6a66" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M26 84 Q28 44 48 40 Q68 44 70 84 Z" fill="{INK2}" stroke="{INK}" stroke-width="2"/>\n'
                 f'  <circle cx="40" cy="60" r="4" fill="#b05ce8"/><circle cx="56" cy="60" r="4" fill="#b05ce8"/>\n'
                 f'  <path d="M22 30 l6 6 M70 28 l-6 8" stroke="#8d8a86" stroke-width="3"/>\n')


def tent(color):
    return piece(f'  <path d="M12 82 L48 20 L84 82 Z" fill="{color}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M40 82 L48 48 L56 82 Z" fill="{INK2}"/>\n'
                 f'  <path d="M48 20 V6 M48 6 l16 5 l-16 5" stroke="{INK}" stroke-width="2.5" fill="{color}"/>\n'
                 f'  <path d="M22 66 L40 36" stroke="{PAPER}" stroke-width="3" opacity="0.5"/>\n')


def merchant():
    return piece(f'  <rect x="16" y="44" width="64" height="30" rx="4" fill="#b8874e" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M10 44 L20 24 H76 L86 44 Z" fill="{TEAL}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M20 24 L28 44 M36 24 L40 44 M52 24 L54 44 M68 24 L66 44" stroke="{PAPER}" stroke-width="3"/>\n'
                 f'  <circle cx="30" cy="80" r="7" fill="#5e4429" stroke="{INK}" stroke-width="2.5"/>\n'
                 f'  <circle cx="66" cy="80" r="7" fill="#5e4429" stroke="{INK}" stroke-width="2.5"/>\n'
                 f'  <circle cx="36" cy="56" r="6" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>\n'
                 f'  <rect x="50" y="50" width="16" height="12" fill="#3d8be6" stroke="{INK}" stroke-width="2"/>\n')


def player():
    return piece(f'  <path d="M62 84 V10" stroke="#5e4429" stroke-width="4"/>\n'
                 f'  <path d="M62 12 h26 l-6 10 l6 10 h-26 Z" fill="{TEAL}" stroke="{INK}" stroke-width="2.5"/>\n'
                 f'  <circle cx="74" cy="22" r="4" fill="{GOLD}"/>\n'
                 f'  <path d="M26 84 q0 -30 20 -32 q20 2 20 32 Z" fill="{TEAL}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M32 60 h28" stroke="{GOLD}" stroke-width="4"/>\n'
                 f'  <circle cx="46" cy="40" r="14" fill="#f2c9a0" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M32 36 q14 -18 28 0 q-14 -6 -28 0 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>\n'
                 f'  <circle cx="41" cy="42" r="2" fill="{INK}"/><circle cx="51" cy="42" r="2" fill="{INK}"/>\n'
                 f'  <path d="M42 48 q4 3 8 0" stroke="{INK}" stroke-width="2" fill="none"/>\n')


def enemy(body, helm, weapon):
    wpn = {"blade": f'  <path d="M70 78 L82 30 l4 2 L76 80 Z" fill="#c9ccd1" stroke="{INK}" stroke-width="2"/>\n',
           "axe": f'  <path d="M74 84 V30" stroke="#5e4429" stroke-width="4"/><path d="M74 32 q14 2 14 14 q-10 -2 -14 2 Z" fill="#c9ccd1" stroke="{INK}" stroke-width="2"/>\n',
           "bow": f'  <path d="M76 26 q16 26 0 52" stroke="#7a5a36" stroke-width="4" fill="none"/><path d="M76 26 V78" stroke="{PAPER}" stroke-width="1.5"/>\n'}[weapon]
    return piece(wpn +
                 f'  <path d="M28 84 q0 -30 20 -32 q20 2 20 32 Z" fill="{body}" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M34 62 h28" stroke="{INK2}" stroke-width="3"/>\n'
                 f'  <circle cx="48" cy="40" r="14" fill="#e8b98c" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M33 38 q15 -22 30 0 Z" fill="{helm}" stroke="{INK}" stroke-width="2.5"/>\n'
                 f'  <path d="M40 42 l5 2 M56 42 l-5 2" stroke="{INK}" stroke-width="2.5"/>\n'
                 f'  <path d="M42 50 q6 -3 12 0" stroke="{INK}" stroke-width="2" fill="none"/>\n'
                 f'  <path d="M36 46 q-4 8 2 12 M60 46 q4 8 -2 12" stroke="{INK2}" stroke-width="2" fill="none"/>\n')


def city():
    return (f'  <ellipse cx="80" cy="140" rx="70" ry="16" fill="{INK}" opacity="0.35"/>\n'
            f'  <path d="M14 136 V70 h16 v-10 h12 v10 h16 v-10 h12 v10 h16 v-10 h12 v10 h16 v-10 h12 v10 h16 V136 Z" fill="#b9a27a" stroke="{INK}" stroke-width="3"/>\n'
            f'  <path d="M62 136 V104 q18 -20 36 0 V136 Z" fill="{INK2}" stroke="{INK}" stroke-width="2.5"/>\n'
            f'  <path d="M44 70 L80 34 L116 70 Z" fill="{RED}" stroke="{INK}" stroke-width="3"/>\n'
            f'  <path d="M36 70 h88" stroke="{RED_EDGE}" stroke-width="5"/>\n'
            f'  <path d="M58 46 L80 14 L102 46 Z" fill="{RED_TOP}" stroke="{INK}" stroke-width="3"/>\n'
            f'  <rect x="70" y="46" width="20" height="24" fill="{PAPER}" stroke="{INK}" stroke-width="2"/>\n'
            f'  <path d="M80 14 V2 M80 2 l18 6 l-18 6" stroke="{INK}" stroke-width="2.5" fill="{GOLD}"/>\n'
            f'  <path d="M20 90 h16 M124 90 h16 M20 110 h16 M124 110 h16" stroke="#8a7450" stroke-width="3"/>\n')


PIECES = {
    3: ("treasure_big", chest("#a8322a", GOLD, True)), 4: ("treasure_small", chest("#8a5a3a", GOLD2, False)),
    5: ("wine_big", jar(True)), 6: ("wine_small", jar(False)),
    7: ("manual", book(TEAL, False)), 8: ("manual_gold", book(RED, True)),
    9: ("smithy_big", anvil(True)), 10: ("smithy_small", anvil(False)),
    11: ("general_elite", helmet(GOLD, RED_TOP)), 12: ("general_common", helmet("#8a8f96", "#5a7a9a")),
    13: ("recruits_big", spears(3)), 14: ("recruits_small", spears(1)),
    15: ("action_points", boot()),
    16: ("equip_big", crate(True)), 17: ("equip_small", crate(False)),
    19: ("cave", cave()), 20: ("bandit_den", tent("#8a6a46")), 21: ("bandit_den_elite", tent(RED)),
    22: ("merchant", merchant()), 2: ("player", player()),
}


def gen_pieces():
    for _, (name, body) in PIECES.items():
        write(f"board/pieces/{name}.svg", body, 96, 96, "stands on (48, 84)")
    for i, (b, h, w) in enumerate([(RED, RED_EDGE, "blade"), ("#6e3a8a", INK2, "axe"), ("#8a5a2a", RED, "bow")]):
        write(f"board/pieces/enemy_{i}.svg", enemy(b, h, w), 96, 96, "stands on (48, 84)")
    write("board/pieces/city.svg", city(), 160, 150, "stands on (80, 140)")


def gen_misc():
    # Fog: a dark field with a diamond of sight cut out (a soft half-dark ring round it).
    W, H = 2000, 1200  # 20 x 12 units at 100 px a unit; the clear diamond's half extents 267 x 133
    cx, cy = W / 2, H / 2
    def diamond(hx, hy):
        return f"M{cx} {cy - hy} L{cx + hx} {cy} L{cx} {cy + hy} L{cx - hx} {cy} Z"
    body = (f'  <path fill-rule="evenodd" d="M0 0 H{W} V{H} H0 Z {diamond(300, 150)}" fill="{INK2}" opacity="0.78"/>\n'
            f'  <path fill-rule="evenodd" d="{diamond(300, 150)} {diamond(267, 133)}" fill="{INK2}" opacity="0.4"/>\n')
    write("board/fog_mask.svg", body, W, H, "centred on the player; scale 1.2 clears two cells round it")
    arrow = (f'  <path d="M8 30 L44 30 L44 14 L72 40 L44 66 L44 50 L8 50 Z" fill="{GOLD}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
             f'  <path d="M12 34 H46 V24" stroke="{PAPER2}" stroke-width="3" fill="none" opacity="0.6"/>\n')
    write("board/dir_arrow.svg", arrow, 80, 80, "points right")


# ---------------------------------------------------------------- talents (128 x 128 round badges)
TAB_COLOURS = {"战斗": (RED, RED_TOP), "内政": (JADE, "#6a9a72"), "技能": (TEAL, "#4a6e78")}


def sword(c=PAPER2):
    return f'<path d="M64 22 L72 30 L72 80 L56 80 L56 30 Z" fill="{c}" stroke="{INK}" stroke-width="3"/><path d="M44 80 H84 M64 80 V100" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'


def glyphs():
    g = {}
    g["sword"] = sword()
    g["swords"] = (f'<g transform="rotate(-30 64 64)">{sword()}</g><g transform="rotate(30 64 64)">{sword(GOLD)}</g>')
    g["bow"] = f'<path d="M44 24 q44 40 0 80" stroke="{PAPER2}" stroke-width="7" fill="none"/><path d="M44 24 V104 M40 64 H96 M86 56 l10 8 l-10 8" stroke="{INK}" stroke-width="4" fill="none"/>'
    g["axe"] = f'<path d="M60 24 V104" stroke="{INK}" stroke-width="7"/><path d="M62 30 q34 4 30 34 q-14 -8 -30 -4 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>'
    g["dragon"] = f'<path d="M30 86 q10 -40 40 -34 q-16 -16 4 -28 q10 14 18 10 q-2 18 -18 22 q12 10 2 30 q-10 -14 -22 -4 Z" fill="{GOLD}" stroke="{INK}" stroke-width="3"/><circle cx="78" cy="36" r="3" fill="{INK}"/>'
    g["flame"] = f'<path d="M64 20 q30 30 14 62 q-14 20 -28 0 q-12 -20 6 -34 q0 16 10 18 q-8 -24 -2 -46 Z" fill="#f59a23" stroke="{INK}" stroke-width="3"/>'
    g["foot"] = f'<path d="M50 28 h22 v40 l18 8 q6 6 2 16 h-48 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M34 50 h12 M28 62 h14 M34 74 h10" stroke="{PAPER2}" stroke-width="4" stroke-linecap="round"/>'
    g["heart"] = f'<path d="M64 96 L32 62 q-10 -26 14 -30 q12 0 18 12 q6 -12 18 -12 q24 4 14 30 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M40 64 h12 l6 -12 l8 22 l6 -10 h14" stroke="{RED}" stroke-width="4" fill="none"/>'
    g["potion"] = f'<path d="M54 24 h20 v20 q22 12 18 36 q-4 24 -28 24 q-24 0 -28 -24 q-4 -24 18 -36 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M40 72 q24 -8 48 0 q-2 22 -24 22 q-22 0 -24 -22 Z" fill="{JADE}"/>'
    g["eye"] = f'<path d="M20 64 q44 -44 88 0 q-44 44 -88 0 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><circle cx="64" cy="64" r="16" fill="{GOLD}" stroke="{INK}" stroke-width="3"/><circle cx="64" cy="64" r="6" fill="{INK}"/>'
    g["flag"] = f'<path d="M40 104 V22" stroke="{INK}" stroke-width="6"/><path d="M42 24 h44 l-10 14 l10 14 h-44 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>'
    g["wheat"] = f'<path d="M64 104 V34" stroke="{GOLD2}" stroke-width="5"/>' + "".join(
        f'<ellipse cx="{64 + s * 10}" cy="{40 + i * 14}" rx="8" ry="5" transform="rotate({s * -35} {64 + s * 10} {40 + i * 14})" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>'
        for i in range(4) for s in (-1, 1))
    g["scroll"] = f'<rect x="34" y="30" width="60" height="68" rx="6" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M44 46 h40 M44 58 h40 M44 70 h28" stroke="{INK}" stroke-width="4"/><circle cx="82" cy="84" r="10" fill="{RED}" stroke="{INK}" stroke-width="2"/>'
    g["cross"] = f'<rect x="30" y="34" width="68" height="60" rx="8" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M64 46 V82 M46 64 H82" stroke="{RED}" stroke-width="10"/>'
    g["people"] = "".join(f'<circle cx="{x}" cy="46" r="11" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M{x-16} 92 q0 -30 16 -30 q16 0 16 30 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>' for x in (44, 84))
    g["coin"] = f'<circle cx="64" cy="64" r="34" fill="{GOLD}" stroke="{INK}" stroke-width="4"/><rect x="54" y="54" width="20" height="20" fill="none" stroke="{INK}" stroke-width="4"/>'
    g["book"] = f'<path d="M24 36 q20 -8 40 4 q20 -12 40 -4 v60 q-20 -8 -40 4 q-20 -12 -40 -4 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M64 40 V100" stroke="{INK}" stroke-width="3"/>'
    g["fist"] = f'<rect x="36" y="40" width="56" height="46" rx="14" fill="#f2c9a0" stroke="{INK}" stroke-width="3"/><path d="M50 40 V62 M64 40 V62 M78 40 V62" stroke="{INK}" stroke-width="3"/><path d="M20 56 h10 M18 70 h12" stroke="{PAPER2}" stroke-width="4"/>'
    g["gear"] = f'<circle cx="64" cy="64" r="26" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>' + "".join(
        f'<rect x="58" y="24" width="12" height="14" fill="{PAPER2}" stroke="{INK}" stroke-width="3" transform="rotate({a} 64 64)"/>' for a in range(0, 360, 60)) + f'<circle cx="64" cy="64" r="10" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
    g["anvil"] = f'<path d="M28 54 h64 l-12 12 h-12 v14 h16 v10 h-44 v-10 h16 v-14 h-12 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M70 24 l18 18" stroke="{GOLD}" stroke-width="8"/>'
    g["burst"] = f'<path d="M64 18 L74 48 L106 46 L80 66 L92 98 L64 78 L36 98 L48 66 L22 46 L54 48 Z" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
    g["hand"] = f'<path d="M36 92 V52 q0 -8 8 -8 q8 0 8 8 V36 q0 -8 8 -8 q8 0 8 8 V44 q0 -8 8 -8 q8 0 8 8 V92 Z" fill="#f2c9a0" stroke="{INK}" stroke-width="3"/>'
    g["star"] = f'<circle cx="64" cy="64" r="34" fill="none" stroke="{PAPER2}" stroke-width="4"/><path d="M64 30 L72 56 L98 56 L77 72 L85 98 L64 82 L43 98 L51 72 L30 56 L56 56 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="2.5"/>'
    g["bag"] = f'<path d="M44 40 h40 l-8 10 q28 14 22 36 q-4 14 -34 14 q-30 0 -34 -14 q-6 -22 22 -36 Z" fill="#b8874e" stroke="{INK}" stroke-width="3"/><path d="M52 72 h24 M64 60 V86" stroke="{GOLD}" stroke-width="5"/>'
    g["hammer"] = f'<path d="M40 100 L76 52" stroke="#7a5a36" stroke-width="8" stroke-linecap="round"/><rect x="62" y="26" width="40" height="22" rx="4" fill="{PAPER2}" stroke="{INK}" stroke-width="3" transform="rotate(38 82 37)"/>'
    g["scale"] = f'<path d="M64 26 V100 M40 100 H88 M28 42 H100" stroke="{INK}" stroke-width="5"/><path d="M18 70 L28 42 L38 70 Z M90 70 L100 42 L110 70 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/>'
    g["mic"] = f'<path d="M30 40 q34 -22 68 0 l-10 50 q-24 12 -48 0 Z" fill="{PAPER2}" stroke="{INK}" stroke-width="3"/><path d="M46 60 q18 10 36 0" stroke="{RED}" stroke-width="5" fill="none"/><path d="M42 46 l10 4 M86 46 l-10 4" stroke="{INK}" stroke-width="4"/>'
    g["pig"] = f'<ellipse cx="64" cy="68" rx="34" ry="28" fill="#f2a8a0" stroke="{INK}" stroke-width="3"/><ellipse cx="64" cy="76" rx="12" ry="8" fill="#e07a70" stroke="{INK}" stroke-width="2"/><path d="M36 44 l-6 -14 l16 6 M92 44 l6 -14 l-16 6" fill="#f2a8a0" stroke="{INK}" stroke-width="3"/><circle cx="52" cy="60" r="3" fill="{INK}"/><circle cx="76" cy="60" r="3" fill="{INK}"/>'
    return g


TALENT_GLYPHS = {
    "龙傲天": "dragon", "迷踪步": "foot", "刺客心跳": "heart", "龙之传人": "flame", "龙魂觉醒": "burst",
    "战场药神": "potion", "单手专精": "sword", "双手专精": "axe", "远程专精": "bow", "超级鹰眼": "eye",
    "征兵": "flag", "屯田": "wheat", "依法施政": "scroll", "现代医术": "cross", "人才管理": "people",
    "商战宝典": "coin", "特训图书馆占座秘笈": "book", "特训之功夫之王": "fist", "特训自学能力": "gear",
    "装备合成": "anvil", "霸气光环之震撼力量": "swords", "霸气光环之弃暗投明": "hand", "霸气光环之冥冥定数": "star",
    "血拼光环": "bag", "拍卖光环": "hammer", "议价光环": "scale", "秀儿光环": "mic", "扮猪吃虎光环": "pig",
}


def gen_talents():
    import json
    rows = json.load(open(os.path.join(ROOT, "配置", "TalentTable.json"), encoding="utf-8"))
    g = glyphs()
    for r in rows:
        base, top = TAB_COLOURS.get(r["name"], (TEAL, "#4a6e78"))
        glyph = g[TALENT_GLYPHS.get(r["ID"], "star")]
        body = (f'  <circle cx="64" cy="67" r="58" fill="{INK}" opacity="0.4"/>\n'
                f'  <circle cx="64" cy="64" r="58" fill="{base}" stroke="{INK}" stroke-width="4"/>\n'
                f'  <path d="M14 50 a52 52 0 0 1 100 0" fill="{top}" opacity="0.7"/>\n'
                f'  <circle cx="64" cy="64" r="52" fill="none" stroke="{GOLD}" stroke-width="3"/>\n'
                f'  {glyph}\n')
        rel = r["icon"] + ".svg"
        write(rel, body, 128, 128)


if __name__ == "__main__":
    gen_tiles()
    gen_pieces()
    gen_misc()
    gen_talents()
    print("board and talent art written")
