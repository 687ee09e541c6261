#!/usr/bin/env python3
"""Writes the battle maps' parallax layers as SVG (assets/battle/maps/<style>/*.svg).

Every style has four layers in the house style (flat silhouettes in three or four tones of one hue,
ink outlines, a lighter top band): sky (moves with the camera), far (ratio 0.8), mid (ratio 0.5),
near (ratio 0.2) and ground (fixed in the world), plus a few scenery props. Sizes are in world units
x 40 px; the map module rasterises them at that size. Re-run after a change:
    python3 tools/battlemaps/gen_maps.py
"""
import math
import os
import random

PPU = 40
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "battle", "maps")
INK = "#3a2718"

STYLES = {
    "平原": dict(sky=("#f6e7c4", "#e9cf9b"), far="#9aa7a0", mid="#7f9a63", near="#5f7f4c", ground=("#a8b86a", "#8c9d52", "#c8b878"), accent="#d9b25f"),
    "山林": dict(sky=("#e4ead6", "#c7d3b4"), far="#7d8f86", mid="#4f6e4f", near="#3d5a3f", ground=("#6f8a4f", "#56703c", "#9c8a5c"), accent="#4e7d5b"),
    "关隘": dict(sky=("#f3dfc0", "#e2bf8f"), far="#a8937a", mid="#8a6d52", near="#6e5340", ground=("#b89a6e", "#9a7c55", "#cdb48a"), accent="#a8322a"),
    "城池": dict(sky=("#f2e3c2", "#e0c59a"), far="#9c948a", mid="#7d6f66", near="#a8322a", ground=("#b5a58a", "#978870", "#cfc0a0"), accent="#c4483a"),
    "江边": dict(sky=("#e3eee9", "#bcd6d1"), far="#7f9ea0", mid="#4f7c80", near="#2f4a52", ground=("#c9b98c", "#a99a6c", "#78a9a6"), accent="#2f4a52"),
    "沙漠": dict(sky=("#f8e6bd", "#f0c98a"), far="#d9a86a", mid="#c98f4f", near="#a8703c", ground=("#e6c58a", "#d1a866", "#f0d9a6"), accent="#9a7444"),
}

H = 10.8  # world height of every layer
HORIZON = 0.3  # the field's top edge, as a share of the height from the top (7.56 units up)


def svg(w, h, body, note):
    W, Hh = int(w * PPU), int(h * PPU)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{Hh}" viewBox="0 0 {W} {Hh}">\n'
            f'  <!-- {note} -->\n{body}</svg>\n')


def ridge(rng, w, base, amp, step, sharp=False):
    """A silhouette polygon from the left edge to the right edge, y down (pixels)."""
    W = w * PPU
    pts = [(0, base)]
    x = 0
    while x < W:
        x += step * rng.uniform(0.6, 1.4)
        y = base - amp * (rng.random() if not sharp else abs(math.sin(x * 0.013)) * rng.uniform(0.6, 1.0))
        pts.append((min(x, W), y))
    return pts


def poly(pts, fill, bottom, extra=""):
    d = " ".join(f"{x:.0f},{y:.0f}" for x, y in pts)
    last = pts[-1][0]
    return (f'  <polygon points="0,{bottom} {d} {last:.0f},{bottom}" fill="{fill}" stroke="{INK}" '
            f'stroke-width="3" stroke-linejoin="round"{extra}/>\n')


def sky(style, c):
    w = 22
    W, Hh = w * PPU, H * PPU
    top, low = c["sky"]
    body = f'  <rect width="{W}" height="{Hh}" fill="{low}"/>\n  <rect width="{W}" height="{Hh*0.45:.0f}" fill="{top}"/>\n'
    rng = random.Random(sum(map(ord, style)) + 7)
    if style in ("沙漠", "关隘"):
        body += f'  <circle cx="{W*0.75:.0f}" cy="{Hh*0.2:.0f}" r="{PPU*1.1:.0f}" fill="#fbf3df" stroke="{INK}" stroke-width="3"/>\n'
    else:
        body += f'  <circle cx="{W*0.2:.0f}" cy="{Hh*0.18:.0f}" r="{PPU*0.8:.0f}" fill="#fbf3df" opacity="0.9"/>\n'
    for i in range(4):
        cx, cy = rng.uniform(0.1, 0.9) * W, rng.uniform(0.08, 0.3) * Hh
        body += (f'  <ellipse cx="{cx:.0f}" cy="{cy:.0f}" rx="{PPU*1.6:.0f}" ry="{PPU*0.45:.0f}" fill="#fbf3df" '
                 f'stroke="{INK}" stroke-width="2" opacity="0.85"/>\n')
    return svg(w, H, body, f"{style}: sky, moves with the camera (ratio 1)")


def far(style, c, rng):
    w = 34
    Hh = H * PPU
    hz = Hh * HORIZON
    body = poly(ridge(rng, w, hz + 8, Hh * 0.2, 90, sharp=style in ("山林", "关隘")), c["far"], Hh, ' opacity="0.9"')
    if style == "城池":
        # distant roofs
        for i in range(9):
            x = (i + 0.5) * w * PPU / 9
            y = hz - Hh * 0.04
            body += (f'  <path d="M{x-50:.0f} {y:.0f} Q{x:.0f} {y-46:.0f} {x+50:.0f} {y:.0f} Z" fill="#6e6158" '
                     f'stroke="{INK}" stroke-width="3"/>\n')
    if style == "江边":
        ry = hz - Hh * 0.07
        body += f'  <rect y="{ry:.0f}" width="{w*PPU}" height="{Hh*0.08:.0f}" fill="#9cc3c0" stroke="{INK}" stroke-width="2"/>\n'
        for i in range(3):
            x = rng.uniform(0.1, 0.9) * w * PPU
            by = ry + Hh * 0.03
            body += (f'  <path d="M{x-40:.0f} {by:.0f} L{x+40:.0f} {by:.0f} L{x+28:.0f} {by+12:.0f} '
                     f'L{x-28:.0f} {by+12:.0f} Z M{x:.0f} {by:.0f} L{x:.0f} {by-34:.0f} L{x+22:.0f} {by-4:.0f} Z" '
                     f'fill="#3a2718"/>\n')
    return svg(w, H, body, f"{style}: far silhouettes (ratio 0.8)")


def mid(style, c, rng):
    w = 48
    Hh = H * PPU
    W = w * PPU
    hz = Hh * HORIZON
    body = poly(ridge(rng, w, hz + 8, Hh * 0.1, 120, sharp=style == "关隘"), c["mid"], Hh)
    if style == "城池":
        wall_top = hz - Hh * 0.1
        body += f'  <rect y="{wall_top:.0f}" width="{W}" height="{Hh*0.12:.0f}" fill="#8f8378" stroke="{INK}" stroke-width="3"/>\n'
        for i in range(0, int(W), 36):
            body += f'  <rect x="{i}" y="{wall_top-16:.0f}" width="20" height="18" fill="#8f8378" stroke="{INK}" stroke-width="2"/>\n'
        for i in range(5):
            x = (i + 0.5) * W / 5
            body += (f'  <rect x="{x-60:.0f}" y="{wall_top-90:.0f}" width="120" height="90" fill="#a39485" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <path d="M{x-80:.0f} {wall_top-90:.0f} L{x:.0f} {wall_top-150:.0f} L{x+80:.0f} {wall_top-90:.0f} Z" fill="{c["near"]}" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <line x1="{x:.0f}" y1="{wall_top-150:.0f}" x2="{x:.0f}" y2="{wall_top-200:.0f}" stroke="{INK}" stroke-width="3"/>\n'
                     f'  <path d="M{x:.0f} {wall_top-200:.0f} L{x+40:.0f} {wall_top-190:.0f} L{x:.0f} {wall_top-178:.0f} Z" fill="{c["accent"]}" stroke="{INK}" stroke-width="2"/>\n')
    elif style == "关隘":
        gx = W * 0.5
        gy = hz - Hh * 0.1
        body += (f'  <rect x="{gx-180:.0f}" y="{gy-40:.0f}" width="360" height="150" fill="#9a7c55" stroke="{INK}" stroke-width="4"/>\n'
                 f'  <path d="M{gx-60:.0f} {gy+110:.0f} L{gx-60:.0f} {gy+30:.0f} Q{gx:.0f} {gy-20:.0f} {gx+60:.0f} {gy+30:.0f} L{gx+60:.0f} {gy+110:.0f} Z" fill="{INK}"/>\n'
                 f'  <path d="M{gx-220:.0f} {gy-40:.0f} L{gx:.0f} {gy-120:.0f} L{gx+220:.0f} {gy-40:.0f} Z" fill="{c["accent"]}" stroke="{INK}" stroke-width="4"/>\n')
    elif style in ("山林", "平原"):
        n = 26 if style == "山林" else 10
        for i in range(n):
            x = rng.uniform(0, W)
            base = hz + 6 - rng.uniform(0, Hh * 0.04)
            s = rng.uniform(0.5, 0.9)
            body += (f'  <path d="M{x-34*s:.0f} {base:.0f} L{x:.0f} {base-120*s:.0f} L{x+34*s:.0f} {base:.0f} Z" '
                     f'fill="{c["near"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    elif style == "沙漠":
        for i in range(4):
            x = rng.uniform(0.05, 0.95) * W
            body += (f'  <path d="M{x-140:.0f} {hz+6:.0f} L{x-110:.0f} {hz-Hh*0.16:.0f} L{x+110:.0f} {hz-Hh*0.16:.0f} L{x+140:.0f} {hz+6:.0f} Z" '
                     f'fill="{c["near"]}" stroke="{INK}" stroke-width="3"/>\n')
    elif style == "江边":
        for i in range(40):
            x = rng.uniform(0, W)
            body += f'  <path d="M{x:.0f} {hz+6:.0f} Q{x+8:.0f} {hz-Hh*0.06:.0f} {x+4:.0f} {hz-Hh*0.12:.0f}" stroke="{c["near"]}" stroke-width="5" fill="none"/>\n'
    return svg(w, H, body, f"{style}: middle layer (ratio 0.5)")


def near(style, c, rng):
    w = 58
    Hh = H * PPU
    body = poly(ridge(rng, w, Hh * HORIZON + 8, Hh * 0.04, 160), c["near"], Hh, ' opacity="0.95"')
    return svg(w, H, body, f"{style}: near ridge (ratio 0.2)")


def ground(style, c, rng):
    w = 62
    Hh = H * PPU
    W = w * PPU
    g1, g2, path = c["ground"]
    top = Hh * HORIZON
    body = (f'  <rect y="{top:.0f}" width="{W}" height="{Hh-top:.0f}" fill="{g1}" stroke="{INK}" stroke-width="3"/>\n'
            f'  <rect y="{top:.0f}" width="{W}" height="14" fill="#fbf3df" opacity="0.35"/>\n')
    for band in range(3):
        y = top + (band + 0.5) * (Hh - top) / 3
        body += f'  <rect y="{y-4:.0f}" width="{W}" height="8" fill="{g2}" opacity="0.45"/>\n'
    if style == "江边":
        body += f'  <rect y="{Hh-60:.0f}" width="{W}" height="60" fill="{path}" stroke="{INK}" stroke-width="3"/>\n'
    else:
        body += (f'  <path d="M0 {Hh*0.62:.0f} C{W*0.25:.0f} {Hh*0.55:.0f} {W*0.5:.0f} {Hh*0.72:.0f} {W:.0f} {Hh*0.6:.0f} '
                 f'L{W:.0f} {Hh*0.7:.0f} C{W*0.5:.0f} {Hh*0.82:.0f} {W*0.25:.0f} {Hh*0.65:.0f} 0 {Hh*0.72:.0f} Z" '
                 f'fill="{path}" opacity="0.8"/>\n')
    for i in range(int(w * 3)):
        x, y = rng.uniform(0, W), rng.uniform(top + 20, Hh - 10)
        body += f'  <path d="M{x:.0f} {y:.0f} l6 -14 l6 14" stroke="{g2}" stroke-width="3" fill="none"/>\n'
    return svg(w, H, body, f"{style}: the field, fixed in the world (ratio 0)")


def props(style, c):
    out = {}
    acc = c["accent"]
    out["rock"] = svg(1.6, 1.0, (f'  <path d="M6 38 Q4 14 24 8 Q44 2 56 16 Q62 28 58 38 Z" fill="{c["mid"]}" stroke="{INK}" stroke-width="3"/>\n'
                                 f'  <path d="M14 18 Q26 10 40 12" stroke="#fbf3df" stroke-width="3" fill="none" opacity="0.5"/>\n'),
                      f"{style}: rock")
    out["bush"] = svg(1.6, 1.2, (f'  <ellipse cx="20" cy="32" rx="18" ry="14" fill="{c["near"]}" stroke="{INK}" stroke-width="3"/>\n'
                                 f'  <ellipse cx="40" cy="30" rx="20" ry="16" fill="{c["mid"]}" stroke="{INK}" stroke-width="3"/>\n'),
                      f"{style}: bush")
    out["banner"] = svg(1.0, 2.4, (f'  <line x1="8" y1="94" x2="8" y2="4" stroke="{INK}" stroke-width="4"/>\n'
                                   f'  <path d="M10 8 L36 12 L30 28 L36 44 L10 40 Z" fill="{acc}" stroke="{INK}" stroke-width="3"/>\n'),
                        f"{style}: banner")
    out["drift"] = svg(1.2, 0.6, (f'  <path d="M4 14 Q14 2 24 14 Q34 2 44 14" stroke="{INK}" stroke-width="3" fill="none"/>\n'),
                       f"{style}: a drifting bird")
    return out


def main():
    for style, c in STYLES.items():
        d = os.path.join(OUT, style)
        os.makedirs(d, exist_ok=True)
        rng = random.Random(sum(map(ord, style)))
        files = {"sky": sky(style, c), "far": far(style, c, rng), "mid": mid(style, c, rng), "near": near(style, c, rng),
                 "ground": ground(style, c, rng)}
        files.update(props(style, c))
        for name, text in files.items():
            with open(os.path.join(d, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
