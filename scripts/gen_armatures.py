#!/usr/bin/env python3
"""Writes the skeletal figures of the game into content/anim/<Name>.json.

Our own figure format: the armature's name, its figure size and colour, its
animations (duration in seconds, default play count with 0 = loop, frame events
at times) and its slots with their display lists. Deterministic, so running it
again reproduces the committed files; a test compares them.
Run from the repository root:  python3 scripts/gen_armatures.py [output folder]
"""
import json
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
MONSTERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "units", "monsters.json")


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
    anim("Shoot04", 1.0, 1, [(0.5, "StartShoot")]),
    anim("Shoot05", 0.8, 1, [(0.2, "Shoot")]),
    anim("Fall", 0.7, 1), anim("Walk2", 0.5),
]


def monster(name, colour, size, boss=False):
    anims = [anim("Idle", 1.0), anim("Walk", 0.6), SHOOT, DIE] + (BOSS_EXTRA if boss else [])
    return {"name": name, "size": size, "color": colour, "animations": anims,
            "slots": [{"name": "Body", "displays": ["0", "1", "2"], "displayIndex": 0}]}


def figures():
    out = [
        # Player characters, NPCs, miners and previews: "Body" shows the character card ID (or skin).
        {"name": "Character_001", "size": [40, 80], "color": [0.35, 0.6, 0.95, 1], "animations": PLAYER,
         "slots": [{"name": "Body", "displays": [str(i) for i in range(8)], "displayIndex": 0},
                   {"name": "Weapon", "displays": ["none", "held"], "displayIndex": 1}]},
        {"name": "GanTanHao", "size": [12, 30], "color": [1, 0.85, 0.1, 1],
         "animations": [anim("Sprite", 0.8), anim("Idle", 1.0)], "slots": []},
        {"name": "Portal", "size": [60, 90], "color": [0.6, 0.3, 0.9, 1],
         "animations": [anim("Sprite", 1.2), anim("Idle", 1.0)], "slots": []},
        monster("Monster_10", [0.5, 0.1, 0.15, 1], [120, 160], boss=True),
    ]
    with open(MONSTERS, encoding="utf-8") as f:
        kinds = list(json.load(f).keys())
    bosses = {"FrostWyrm", "Invoker", "JadeQueen", "Monk", "MortarTitan", "Predator", "Rhino", "WildBoar"}
    for i, kind in enumerate(kinds):
        hue = (i * 37 % 100) / 100.0
        big = kind in bosses or kind.startswith("Elite")
        out.append(monster(kind, [0.3 + 0.6 * hue, 0.7 - 0.5 * hue, 0.3, 1], [90, 110] if big else [40, 45],
                           boss=big))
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
