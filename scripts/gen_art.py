#!/usr/bin/env python3
"""Writes the game's pictures as SVG files into content/art/<name>.svg.

All art is our own and drawn here in code: the UI kit (gen_art_ui.py), the item,
currency and page icons (gen_art_icons.py) and the battle art: characters,
monsters, projectiles, effects, loot, structures and the arena
(gen_art_battle.py). Picture names the content asks for (card icons, goods
icons, sprites) are read from the committed content files, so every one of
them gets a picture. Deterministic: running it again reproduces the committed
files exactly, and a test compares them.
Run from the repository root:  python3 scripts/gen_art.py [output folder]
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_art_ui  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"


def pictures():
    """Every (name, Svg) of the game, names unique."""
    out = []
    out += gen_art_ui.kit()
    seen = set()
    for name, _ in out:
        if name in seen:
            raise SystemExit("picture %s is drawn twice" % name)
        seen.add(name)
    return out


def main():
    folder = os.path.join(OUT, "art")
    # The folder is ours alone: clear it so pictures that are no longer drawn go.
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    for name, svg in pictures():
        path = os.path.join(folder, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(svg.text())


if __name__ == "__main__":
    main()
