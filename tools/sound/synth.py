#!/usr/bin/env python3
"""Writes the game's sound effects and music: small synthesised pieces, no samples.

Effects go to assets/音乐/音效/<name>.mp3 (one per sound name of the constants), music to
assets/音乐/音乐/<name>.mp3 ("主城" the camp, "格子地图" the strategy board, "标题" the title menu,
"战斗默认BGM" and "5宿命对决" the level battles, "冒险_*" the adventure maps, "结局" the ending).
Voices use the gong-scale (pentatonic) with plucked-string, flute and drum voices, in keeping with
the ancient-China setting. Needs only Python's standard library and `lame` to encode.

    python3 tools/sound/synth.py [--out assets/音乐]

The files are generated once and committed; rerun after changing a recipe. Output is deterministic.
"""
import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi


# ---------------------------------------------------------------- voices (lists of floats)
def silence(sec):
    return [0.0] * int(sec * RATE)


def mix(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(src)
    if len(dst) < need:
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def env_ad(n, attack, decay_pow=3.0):
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append((1 - (i - a) / max(1, n - a)) ** decay_pow)
    return out


def pluck(freq, sec, bright=0.5, seed=0):
    """Karplus-Strong plucked string (guzheng/pipa-like)."""
    rng = random.Random(seed * 7919 + int(freq))
    period = max(2, int(RATE / freq))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    n = int(sec * RATE)
    damp = 0.5 + 0.495 * bright
    idx = 0
    for _ in range(n):
        v = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = damp * 0.5 * (v + nxt) + (1 - damp) * v * 0.0
        buf[idx] = 0.996 * 0.5 * (v + nxt)
        out.append(v)
        idx = (idx + 1) % period
    e = env_ad(n, 0.002, 1.2)
    return [s * g * 0.6 for s, g in zip(out, e)]


def tone(freq, sec, kind="sine", vib=0.0, slide=0.0, attack=0.01, decay=2.0):
    n = int(sec * RATE)
    e = env_ad(n, attack, decay)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * t / max(sec, 1e-6)) * (1 + vib * math.sin(TAU * 5.5 * t))
        ph += TAU * f / RATE
        if kind == "sine":
            v = math.sin(ph)
        elif kind == "flute":
            v = math.sin(ph) + 0.25 * math.sin(2 * ph) + 0.08 * math.sin(3 * ph)
            v *= 0.75
        elif kind == "saw":
            v = 2 * ((ph / TAU) % 1.0) - 1
        elif kind == "square":
            v = 1.0 if math.sin(ph) >= 0 else -1.0
        elif kind == "bell":
            v = math.sin(ph) + 0.5 * math.sin(2.76 * ph) * math.exp(-6 * t) + 0.3 * math.sin(5.4 * ph) * math.exp(-9 * t)
            v *= 0.6
        else:
            v = math.sin(ph)
        out.append(v * e[i])
    return out


def noise(sec, seed=1, lowpass=0.3, decay=3.0, attack=0.003):
    rng = random.Random(seed)
    n = int(sec * RATE)
    e = env_ad(n, attack, decay)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * e[i])
    return out


def sweep_noise(sec, seed, lp_from, lp_to, decay=1.5):
    rng = random.Random(seed)
    n = int(sec * RATE)
    e = env_ad(n, sec * 0.3, decay)
    out, y = [], 0.0
    for i in range(n):
        k = lp_from + (lp_to - lp_from) * i / n
        y += k * (rng.uniform(-1, 1) - y)
        out.append(y * e[i])
    return out


def drum(freq=70, sec=0.45, seed=3):
    body = tone(freq, sec, "sine", slide=-0.5, attack=0.002, decay=4)
    skin = noise(0.08, seed, 0.5, 6)
    return mix(body, skin, 0, 0.5)


def gong(sec=1.6):
    out = []
    n = int(sec * RATE)
    for i in range(n):
        t = i / RATE
        v = sum(math.sin(TAU * f * t) * a for f, a in ((150, 1), (231, .6), (347, .4), (421, .3), (612, .2)))
        out.append(v * 0.35 * math.exp(-2.2 * t) * min(1, t / 0.01))
    return out


def gain(x, g):
    return [v * g for v in x]


def normalize(x, peak=0.85):
    m = max((abs(v) for v in x), default=0) or 1
    return [v * peak / m for v in x]


# gong scale (C D E G A) over a few octaves
def note(deg, base=261.63):
    steps = [0, 2, 4, 7, 9]
    octave, d = divmod(deg, 5)
    return base * 2 ** ((steps[d] + 12 * octave) / 12)


def arpeggio(degs, step, voice="pluck", base=261.63, length=0.6):
    out = []
    for i, d in enumerate(degs):
        if voice == "pluck":
            s = pluck(note(d, base), length, seed=i)
        else:
            s = tone(note(d, base), length, voice, attack=0.005, decay=2.5)
        mix(out, s, i * step)
    return out


# ---------------------------------------------------------------- effects
def whoosh(seed, sec=0.28):
    return sweep_noise(sec, seed, 0.05, 0.6, 2)


def clang(freq, sec=0.5):
    return mix(tone(freq, sec, "bell", decay=3), noise(0.05, 9, 0.7, 5), 0, 0.6)


def voice(freq, sec, slide, vib=0.02):
    return mix(tone(freq, sec, "saw", vib=vib, slide=slide, attack=0.03, decay=1.5), noise(sec, 5, 0.1, 2), 0, 0.2)


def effects():
    e = {}
    for i in range(5):
        e["攻击_%02d" % (i + 1)] = mix(whoosh(10 + i, 0.22 + 0.03 * i), drum(90 + 10 * i, 0.15), 0.12, 0.5)
    for i in range(4):
        e["男死者%d" % (i + 1)] = voice(200 - 20 * i, 0.7, -0.45 - 0.05 * i)
    e["主角阵亡"] = mix(voice(180, 1.0, -0.5), gong(1.2), 0.2, 0.5)
    e["主角受伤"] = voice(260, 0.3, -0.3)
    e["主角出招"] = mix(voice(240, 0.25, 0.3), whoosh(21), 0.05, 0.8)
    e["主角喝彩"] = voice(300, 0.5, 0.25, 0.03)
    e["主角跳跃喝彩"] = mix(voice(320, 0.4, 0.4, 0.03), whoosh(22, 0.3), 0, 0.5)
    e["主角跳跃"] = sweep_noise(0.25, 23, 0.08, 0.4)
    e["敌人攻击声音1"] = mix(voice(150, 0.3, 0.1), whoosh(24), 0.05, 0.8)
    e["男性的气息2"] = sweep_noise(0.6, 25, 0.05, 0.1, 1.2)
    e["击中"] = mix(drum(110, 0.2, 4), noise(0.1, 26, 0.6, 5), 0, 0.6)
    e["剑击中"] = mix(clang(880, 0.35), drum(120, 0.15), 0, 0.5)
    e["短剑"] = mix(whoosh(27, 0.18), clang(1200, 0.2), 0.1, 0.4)
    e["长剑"] = mix(whoosh(28, 0.35), clang(700, 0.3), 0.2, 0.4)
    e["fighting_25"] = mix(drum(80, 0.3), clang(990, 0.25), 0.02, 0.4)
    e["技能音效-特别"] = mix(arpeggio([5, 7, 9, 10], 0.05, "bell", length=0.4), whoosh(29, 0.4), 0, 0.6)
    e["技能音效-雷"] = mix(noise(1.1, 30, 0.08, 1.5, 0.01), noise(0.15, 31, 0.9, 6), 0, 0.8)
    e["技能音效-波"] = mix(tone(200, 0.7, "sine", slide=2.0, attack=0.05, decay=1.5), sweep_noise(0.7, 32, 0.05, 0.5), 0, 0.5)
    for i, name in enumerate(["1技能", "2技能", "3技能"]):
        e[name] = mix(whoosh(33 + i, 0.35), arpeggio([5 + i, 7 + i], 0.08, "bell", length=0.35), 0.05, 0.6)
    e["4技能-大招"] = mix(mix(gong(1.4), drum(60, 0.5), 0, 0.8), arpeggio([5, 7, 9, 10, 12], 0.07, "bell"), 0.1, 0.6)
    e["俘虏敌人音效"] = mix(noise(0.4, 36, 0.2, 2), arpeggio([7, 6, 5], 0.1, "pluck"), 0.05, 0.8)
    e["boss的战争呐喊"] = mix(voice(120, 1.0, 0.2, 0.04), drum(55, 0.6), 0, 0.7)
    e["心跳"] = mix(drum(55, 0.25, 5), drum(50, 0.25, 6), 0.28, 0.8)
    e["喝药水回血"] = arpeggio([5, 6, 7, 8, 9], 0.06, "sine", length=0.3)
    e["buy_succeed"] = arpeggio([7, 9, 12], 0.07, "bell", length=0.4)
    e["飞跃转场"] = sweep_noise(0.6, 37, 0.02, 0.5, 1.2)
    rattle = []
    for k in range(5):
        mix(rattle, noise(0.06, 38 + k, 0.5, 4), k * 0.08)
    e["宝箱震动"] = rattle
    e["宝箱掉落"] = mix(drum(70, 0.4, 7), noise(0.12, 40, 0.4, 4), 0, 0.5)
    e["得到金"] = arpeggio([10, 12, 14], 0.06, "bell", length=0.5)
    e["金币"] = mix(tone(2093, 0.25, "bell", decay=4), tone(2637, 0.25, "bell", decay=4), 0.05, 0.7)
    e["征兵"] = mix(mix(drum(80, 0.3), drum(80, 0.3), 0.18), arpeggio([5, 7, 9], 0.12, "flute", length=0.3), 0.05, 0.5)
    e["score"] = tone(1568, 0.08, "square", attack=0.002, decay=2)
    e["特训成功"] = arpeggio([5, 7, 9, 10], 0.08, "pluck", length=0.6)
    e["特训失败"] = arpeggio([9, 7, 6, 5], 0.1, "pluck", length=0.6)
    e["奖励_开箱"] = mix(noise(0.15, 41, 0.7, 4), arpeggio([10, 12, 14, 15], 0.05, "bell", length=0.5), 0.05, 0.7)
    e["奖励_号角"] = mix(tone(note(5), 0.35, "flute", attack=0.02), tone(note(8), 0.6, "flute", attack=0.02), 0.3)
    e["奖励_叮"] = tone(1760, 0.4, "bell", decay=3)
    e["摩擦地面"] = sweep_noise(0.3, 42, 0.1, 0.2, 2)
    # The camp's ambience: bowls and chopsticks of a squad at its meal (replayed as it ends), and
    # the drill's shout with a stamp, one a beat.
    meal = []
    rng = random.Random(43)
    for k in range(9):
        at = 0.12 + k * 0.19 + rng.uniform(-0.04, 0.04)
        mix(meal, tone(rng.choice([1320, 1480, 1760, 1980]), 0.12, "bell", decay=6), at, 0.35)
        mix(meal, noise(0.03, 44 + k, 0.7, 6), at + 0.05, 0.25)
    mix(meal, sweep_noise(1.9, 53, 0.02, 0.05, 1.0), 0, 0.15)
    e["营地_吃饭"] = meal
    e["营地_操练"] = mix(mix(voice(210, 0.32, 0.2, 0.02), voice(160, 0.32, 0.15, 0.02), 0.01, 0.7), drum(75, 0.25, 8), 0.02, 0.7)
    # Short cues of the constants that are played as music (result screen, victory, defeat) and
    # three battle cues nothing plays yet.
    e["游戏失败（主角死亡后响起）"] = mix(arpeggio([7, 5, 4, 2, 0], 0.35, "flute", base=220, length=0.9), gong(2.2), 0.1, 0.6)
    e["赢得比赛（杀光敌人后响起）"] = mix(arpeggio([5, 7, 9, 10, 12, 14], 0.14, "pluck", length=0.9), mix(drum(70), drum(70), 0.3), 0, 0.6)
    e["战斗boss出现后bgm"] = mix(battle_loop(4, 3, base=196), gong(2.0), 0, 0.5)
    return e


def battle_loop(bars, seed, base=261.63):
    rng = random.Random(seed)
    out = []
    beat = 0.25
    for b in range(bars * 4):
        mix(out, drum(65 if b % 2 == 0 else 85, 0.3, b), b * beat)
        if b % 2 == 0:
            mix(out, pluck(note(rng.choice([0, 2, 3, 4, 5]), base), 0.5, seed=b), b * beat, 0.7)
    return out


# ---------------------------------------------------------------- music
def melody(seq, beat, voice, base, seed, gainv=1.0):
    out = []
    t = 0.0
    for i, (deg, beats) in enumerate(seq):
        if deg is not None:
            length = beats * beat * (1.6 if voice == "pluck" else 1.0)
            s = pluck(note(deg, base), length, seed=seed + i) if voice == "pluck" else tone(
                note(deg, base), beats * beat, voice, vib=0.006, attack=0.04, decay=0.8)
            mix(out, s, t, gainv)
        t += beats * beat
    return out, t


def phrase(rng, beats, lo, hi):
    seq, left, deg = [], beats, rng.randint(lo, hi)
    while left > 0:
        d = rng.choice([1, 1, 1, 2, 2, 4]) * 0.5
        d = min(d, left)
        deg = max(lo, min(hi, deg + rng.choice([-2, -1, -1, 0, 1, 1, 2])))
        seq.append((deg, d))
        left -= d
    seq[-1] = (rng.choice([lo, lo + 2, lo + 5]) if hi - lo >= 5 else lo, seq[-1][1])
    return seq


def piece(seed, bpm, bars, base, lead, drums_every, bass=True):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    a = phrase(rng, 8, 5, 11)
    b = phrase(rng, 8, 6, 12)
    form = [a, b, a, phrase(rng, 8, 4, 10)] * max(1, bars // 8)
    out = []
    t = 0.0
    for ph in form:
        m, dur = melody(ph, beat, lead, base, seed)
        mix(out, m, t, 0.55)
        # plucked accompaniment on the beat
        for k in range(int(dur / beat)):
            deg = [0, 3, 2, 4][(int(t / beat) + k) // 2 % 4]
            if k % 2 == 0:
                mix(out, pluck(note(deg, base / 2), beat * 2, seed=k), t + k * beat, 0.35)
            if drums_every and k % drums_every == 0:
                mix(out, drum(60, 0.35, k), t + k * beat, 0.35)
        if bass:
            mix(out, tone(note(0, base / 4), dur, "sine", attack=0.3, decay=0.5), t, 0.18)
        t += dur
    # soft tail so the loop point does not click
    fade = int(0.05 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
        out[i] *= i / fade
    return out


def music():
    return {
        "主城": piece(11, 84, 16, 261.63, "flute", 4),          # camp: calm flute over plucked strings
        "格子地图": piece(23, 100, 16, 293.66, "pluck", 2),     # board: brisk plucked strategy theme
        "标题": mix(piece(37, 72, 8, 220.0, "flute", 8, bass=True), gong(3.0), 0, 0.6),  # title theme
        "冒险_山林": piece(41, 92, 16, 246.94, "pluck", 2),     # adventure, mountain paths: light plucked march
        "冒险_激昂": piece(53, 126, 16, 293.66, "flute", 1),    # adventure, rousing: drums on every beat
        "冒险_异域": exotic(67),                                 # adventure, foreign lands: drone under a flute
        "gameover": closing(79),                                 # the result screen: a short closing phrase
        "战斗默认BGM": battle_theme(97, 138, 261.63, "pluck"),    # level battles: driving drums under a plucked lead
        "5宿命对决": duel_theme(103),                             # the final battle: darker, with gongs on the phrases
        "结局": ending_theme(109),                                # the ending: a slow flute over open strings
    }


def war_drums(out, beat, beats, seed):
    """Battle drums: a low hit on every beat, a higher one on the off-beats, a roll at each eighth bar."""
    for k in range(beats):
        mix(out, drum(62 if k % 2 == 0 else 78, 0.28, seed + k), k * beat, 0.45)
        mix(out, drum(110, 0.12, seed + 500 + k), k * beat + beat / 2, 0.18)
        if k % 32 == 31:
            for r in range(4):
                mix(out, drum(95 + 6 * r, 0.1, seed + 900 + r), k * beat + r * beat / 4, 0.25)
    return out


def fade_ends(out, sec=0.05):
    fade = int(sec * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
        out[i] *= i / fade
    return out


def battle_theme(seed, bpm, base, lead):
    out = piece(seed, bpm, 16, base, lead, 0)
    beat = 60.0 / bpm
    war_drums(out, beat, int(len(out) / RATE / beat), seed)
    return fade_ends(out)


def duel_theme(seed):
    bpm = 120
    out = piece(seed, bpm, 16, 220.0, "flute", 0)
    beat = 60.0 / bpm
    beats = int(len(out) / RATE / beat)
    war_drums(out, beat, beats, seed)
    for k in range(0, beats, 16):
        mix(out, gong(2.2), k * beat, 0.3)
    drone = tone(note(0, 55.0), len(out) / RATE, "sine", vib=0.003, attack=0.5, decay=0.2)
    mix(out, drone, 0, 0.12)
    return fade_ends(out)


def ending_theme(seed):
    out = piece(seed, 66, 16, 261.63, "flute", 0)
    fifth = tone(note(3, 130.81), len(out) / RATE, "sine", attack=1.0, decay=0.2)
    mix(out, fifth, 0, 0.06)
    return fade_ends(out, 0.3)


def exotic(seed):
    out = piece(seed, 96, 16, 220.0, "flute", 2, bass=False)
    drone = tone(note(0, 110.0), len(out) / RATE, "sine", vib=0.004, attack=0.5, decay=0.2)
    fifth = tone(note(3, 110.0), len(out) / RATE, "sine", attack=0.5, decay=0.2)
    mix(out, drone, 0, 0.16)
    mix(out, fifth, 0, 0.08)
    fade = int(0.05 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
        out[i] *= i / fade
    return out


def closing(seed):
    """Played once: a falling flute line over plucked chords, ending on a gong."""
    beat = 60.0 / 80
    seq = [(7, 1), (6, 0.5), (5, 0.5), (4, 1), (5, 1), (3, 1), (2, 1), (0, 2)]
    out, dur = melody(seq, beat, "flute", 261.63, seed)
    out = gain(out, 0.6)
    for k, deg in enumerate([0, 3, 4, 0]):
        mix(out, pluck(note(deg, 130.81), beat * 2.5, seed=seed + k), k * beat * 2, 0.4)
    mix(out, gong(3.0), dur - beat, 0.5)
    fade = int(0.3 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
    return out


# ---------------------------------------------------------------- output
def write_mp3(samples, path, bitrate):
    samples = normalize(samples)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as f:
        tmp = f.name
    try:
        with wave.open(tmp, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), tmp, path], check=True)
    finally:
        os.unlink(tmp)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets", "音乐"))
    ap.add_argument("--only", help="write only this name")
    args = ap.parse_args()
    fx_dir = os.path.join(args.out, "音效")
    mu_dir = os.path.join(args.out, "音乐")
    os.makedirs(fx_dir, exist_ok=True)
    os.makedirs(mu_dir, exist_ok=True)
    for name, s in effects().items():
        if args.only and name != args.only:
            continue
        write_mp3(s, os.path.join(fx_dir, name + ".mp3"), 48)
    for name, s in music().items():
        if args.only and name != args.only:
            continue
        write_mp3(s, os.path.join(mu_dir, name + ".mp3"), 64)
    print("sounds written to", os.path.abspath(args.out))


if __name__ == "__main__":
    sys.exit(main())
