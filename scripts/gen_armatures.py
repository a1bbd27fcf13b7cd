#!/usr/bin/env python3
"""Writes the skeletal figures of the game into content/anim/<Name>.json.

Our own figure format: the armature's name, its figure size and colour, the
picture it is drawn with (content/art/<picture>.svg, written by gen_art.py),
its animations (duration in seconds, default play count with 0 = loop, frame
events at times) and its slots with their display lists ("Body" displays name
pictures). Sizes follow the pictures' shapes, scaled by the kind: fodder small,
elites larger, bosses huge. Deterministic, so running it again reproduces the
committed files; a test compares them.
Run from the repository root, after gen_content.py and gen_art.py:
  python3 scripts/gen_armatures.py [output folder]
"""
import json
import os
import re
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
MONSTERS = os.path.join(CONTENT, "units", "monsters.json")
# World units per picture pixel, by what the figure is.
SCALE = {"character": 0.5, "fodder": 0.45, "elite": 0.62, "boss": 0.75, "prop": 0.5}
BOSSES = {"FrostWyrm", "Invoker", "JadeQueen", "Monk", "MortarTitan", "Predator", "Rhino", "WildBoar", "Monster_10"}


def picture_size(picture):
    """The width and height the picture's file gives (its root element)."""
    with open(os.path.join(CONTENT, "art", picture + ".svg"), encoding="utf-8") as f:
        head = f.read(400)
    w = re.search(r'width="([0-9.]+)"', head)
    h = re.search(r'height="([0-9.]+)"', head)
    return float(w.group(1)), float(h.group(1))


def sized(picture, kind):
    w, h = picture_size(picture)
    k = SCALE[kind]
    return [round(w * k, 1), round(h * k, 1)]


def anim(name, duration, play_times=0, events=()):
    return {"name": name, "duration": duration, "playTimes": play_times,
            "events": [{"time": t, "name": n} for t, n in events]}


# Every fighting body needs these; "Die" must end with the event that returns the unit to its pool.
DIE = anim("Die", 0.8, 1, [(0.1, "DeactivateBurningSpread"), (0.75, "DeathAniamtionFinished")])
SHOOT = anim("Shoot", 0.5, 1, [(0.15, "StartShoot"), (0.3, "Shoot")])

PLAYER = [
    anim("Idle", 1.0), anim("Walk", 0.6), DIE, SHOOT,
    anim("Walk2", 0.5, 0, [(0.1, "PlayStepSound"), (0.35, "PlayStepSound")]),
    anim("Failed", 1.0, 1), anim("Failed_Hand", 1.0), anim("Start_02_Hand", 0.8, 1),
    anim("End_Hand", 0.8, 1), anim("End_02_Hand", 0.8, 1), anim("Win_Hand", 1.0),
    anim("Win_02_Hand", 1.2, 1), anim("Wait", 1.5), anim("Npc_Start", 0.6, 1), anim("Fall", 0.7, 1),
]

BOSS_EXTRA = [
    anim("Born", 1.0, 1), anim("Charge", 0.6), anim("Vertigo", 1.0),
    anim("Shoot01", 0.6, 1, [(0.2, "StartShoot"), (0.4, "Shoot")]),
    anim("Shoot02", 0.6, 1, [(0.2, "StartShoot"), (0.4, "Shoot")]),
    anim("Shoot03", 0.8, 1, [(0.3, "StartShoot"), (0.5, "Shoot")]),
    # The skill's charge-up: its "Shoot" raises the frost wyrm's ice shield.
    anim("Shoot04", 1.0, 1, [(0.3, "StartShoot"), (0.5, "Shoot")]),
    anim("Shoot05", 0.8, 1, [(0.2, "Shoot")]),
    anim("Fall", 0.7, 1), anim("Walk2", 0.5),
]


def monster(name, colour, boss=False, kind="fodder"):
    anims = [anim("Idle", 1.0), anim("Walk", 0.6), SHOOT, DIE] + (BOSS_EXTRA if boss else [])
    picture = "figures/" + name
    displays = [picture] * 3
    if name == "Grass":
        displays = [picture, picture + "_1", picture + "_2"]
    return {"name": name, "size": sized(picture, kind), "color": colour, "picture": picture, "animations": anims,
            "slots": [{"name": "Body", "displays": displays, "displayIndex": 0}]}


# "Body" of Character_001 shows the character card's ID: the four heroes, then the
# in-battle NPCs and the miners.
CHARACTER_DISPLAYS = ["Ranger", "Brawler", "Alchemist", "Engineer", "Merchant", "Sage", "Miner", "Miner2"]


def figures():
    hero = "figures/Ranger"
    out = [
        {"name": "Character_001", "size": sized(hero, "character"), "color": [0.35, 0.6, 0.95, 1], "picture": hero,
         "recoil": True, "animations": PLAYER,
         "slots": [{"name": "Body", "displays": ["figures/" + d for d in CHARACTER_DISPLAYS], "displayIndex": 0},
                   {"name": "Weapon", "displays": ["none", "held"], "displayIndex": 1}]},
        {"name": "GanTanHao", "size": sized("figures/GanTanHao", "prop"), "color": [1, 0.85, 0.1, 1],
         "picture": "figures/GanTanHao", "shadow": False,
         "animations": [anim("Sprite", 0.8), anim("Idle", 1.0)], "slots": []},
        {"name": "Portal", "size": sized("figures/Portal", "prop"), "color": [0.6, 0.3, 0.9, 1], "picture": "figures/Portal",
         "animations": [anim("Sprite", 1.2), anim("Idle", 1.0)], "slots": []},
        monster("Monster_10", [0.5, 0.1, 0.15, 1], boss=True, kind="boss"),
    ]
    with open(MONSTERS, encoding="utf-8") as f:
        kinds = list(json.load(f).keys())
    for i, kind in enumerate(kinds):
        hue = (i * 37 % 100) / 100.0
        big = "boss" if kind in BOSSES else "elite" if kind.startswith("Elite") else "fodder"
        out.append(monster(kind, [0.3 + 0.6 * hue, 0.7 - 0.5 * hue, 0.3, 1], boss=big != "fodder", kind=big))
    return out


def main():
    folder = os.path.join(OUT, "anim")
    os.makedirs(folder, exist_ok=True)
    for fig in figures():
        with open(os.path.join(folder, fig["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(fig, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
