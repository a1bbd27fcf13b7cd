#!/usr/bin/env python3
"""Writes the game's placeholder sounds into content/audio/ as small WAVs.

All of them are synthesised here (tones, sweeps and shaped noise): mono,
22050 Hz, 16-bit for effects and 8-bit for the music loops, to keep the files
small. Deterministic (a fixed noise generator), so running it again reproduces
the committed files; a test compares them.
Run from the repository root:  python3 scripts/gen_audio.py [output folder]
"""
import math
import os
import struct
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
RATE = 22050


class Noise:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def envelope(i, n, attack=0.01, curve=3.0):
    t = i / max(1, n - 1)
    a = min(1.0, i / max(1.0, attack * RATE))
    return a * (1.0 - t) ** curve


def tone(seconds, f0, f1=None, kind="sine", noise=0.0, seed=1, curve=3.0, volume=0.6):
    n = int(seconds * RATE)
    f1 = f0 if f1 is None else f1
    rnd = Noise(seed)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / max(1, n - 1)
        phase += 2 * math.pi * f / RATE
        if kind == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
        elif kind == "saw":
            s = (phase / math.pi) % 2.0 - 1.0
        else:
            s = math.sin(phase)
        s = (1 - noise) * s + noise * rnd.next()
        out.append(volume * envelope(i, n, curve=curve) * s)
    return out


def music(seconds, root, seed):
    # A short loop: a bass line and a plucked arpeggio over four bars, ending where it began.
    n = int(seconds * RATE)
    steps = [0, 3, 7, 10, 7, 3, 5, 8]
    beat = n // 16
    out = []
    for i in range(n):
        b = i // beat
        k = (i % beat) / beat
        bass_f = root * 2 ** (steps[(b // 4) % len(steps)] / 12.0) / 2
        arp_f = root * 2 ** (steps[(b + seed) % len(steps)] / 12.0) * 2
        t = i / RATE
        bass = 0.35 * math.sin(2 * math.pi * bass_f * t)
        arp = 0.25 * math.sin(2 * math.pi * arp_f * t) * (1 - k) ** 2
        out.append(bass + arp)
    return out


def write(name, samples, bits=16):
    path = os.path.join(OUT, "audio", name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if bits == 8:
        data = bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples)
    else:
        data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(32767 * s))))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, RATE, RATE * bits // 8, bits // 8, bits) + b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def main():
    write("click", tone(0.04, 1800, 1200, "square", volume=0.3, curve=4))
    write("close", tone(0.06, 1100, 600, "square", volume=0.3, curve=4))
    for i in range(3):
        write(f"hurt_{i + 1:02d}", tone(0.12, 320 - 40 * i, 120, "saw", noise=0.4, seed=10 + i))
    for i in range(2):
        write(f"player_hurt_{i + 1:02d}", tone(0.2, 220 - 30 * i, 90, "square", noise=0.3, seed=20 + i))
    for i in range(2):
        write(f"crit_{i + 1:02d}", tone(0.16, 900 + 200 * i, 300, "saw", noise=0.2, seed=30 + i))
    write("burn_01", tone(0.25, 200, 150, noise=0.8, seed=40, curve=2))
    write("dodge_01", tone(0.15, 600, 1400, "sine", noise=0.3, seed=41))
    write("buy", tone(0.2, 880, 1320, "square", volume=0.35))
    write("gold", tone(0.1, 1600, 2200, volume=0.4))
    write("merge", tone(0.25, 500, 1000, "saw", volume=0.35))
    write("refresh", tone(0.18, 700, 400, "square", noise=0.1, seed=42, volume=0.35))
    for i in range(3):
        write(f"coin_{i + 1:02d}", tone(0.08, 1900 + 150 * i, 2400, volume=0.4))
    for i in range(3):
        write(f"step_{i + 1:02d}", tone(0.05, 160 + 20 * i, 80, noise=0.7, seed=50 + i, volume=0.3))
    for i in range(4):
        write(f"shot_{i + 1:02d}", tone(0.1 + 0.02 * i, 1200 - 200 * i, 200, "square", noise=0.5, seed=60 + i))
    write("explosion", tone(0.45, 120, 40, noise=0.85, seed=70, curve=2))
    write("levelup", tone(0.35, 523, 1046, "square", volume=0.35, curve=1.5))
    # The wave clock and the birth markers.
    write("tick", tone(0.05, 1500, 1500, "square", volume=0.25, curve=5))
    write("win", tone(0.6, 392, 1175, "square", volume=0.35, curve=1.2))
    write("fail", tone(0.7, 330, 110, "saw", volume=0.35, curve=1.5))
    write("wave_end", tone(0.3, 660, 990, "sine", volume=0.35, curve=2))
    write("birth_begin", tone(0.12, 300, 600, "sine", noise=0.2, seed=80, volume=0.25))
    write("birth_end", tone(0.1, 500, 250, "sine", noise=0.3, seed=81, volume=0.25))
    # The head-up display's boss banner: a low horn sliding down.
    write("boss_appear", tone(0.8, 196, 98, "saw", noise=0.15, seed=82, volume=0.4, curve=1.3))
    for i, root in enumerate([220.0, 196.0, 247.0]):
        write(f"music/battle_{i + 1:02d}", music(4.0, root, i), bits=8)


if __name__ == "__main__":
    main()
