#!/usr/bin/env python3
"""Writes the game's pictures as SVG files into content/art/<name>.svg.

All art is our own and drawn here in code: the UI kit (gen_art_ui.py), the item,
currency and page icons (gen_art_icons.py, gen_art_items.py) and the battle
art: characters, monsters, projectiles, effects, loot, structures and the
arena (gen_art_battle.py). Picture names the content asks for (card icons,
goods icons, sprites) are read from the committed content files, so every one
of them gets a picture; a name of a kind no drawer knows gets a plain one.
Deterministic: running it again reproduces the committed files exactly, and a
test compares them.
Run from the repository root (after gen_content.py):  python3 scripts/gen_art.py [output folder]
"""
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_art_battle as battle  # noqa: E402
import gen_art_items as items  # noqa: E402
import gen_art_ui  # noqa: E402
from gen_art_svg import Svg  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
CONTENT = os.path.join(HERE, "..", "content")
# Pictures the code names itself (not written in any content file).
CODE_NAMES = {"Image/UI/Weapon/Weapon_10012": items.kill_icon}


def load(rel):
    with open(os.path.join(CONTENT, rel + ".json"), encoding="utf-8") as f:
        return json.load(f)


def key_of(text_key, prefix):
    return text_key[len(prefix):] if text_key.startswith(prefix) else text_key


def first_stat(card):
    for effect in card.get("Effects") or []:
        if isinstance(effect, dict) and effect.get("Key"):
            return effect["Key"]
    return ""


def projectile_names(doc, out):
    """Every "ProjectileTemplatePath" below `doc`, as the projectile's picture name."""
    if isinstance(doc, dict):
        for k, v in doc.items():
            if k == "ProjectileTemplatePath" and isinstance(v, str) and v:
                out.add(v.split("/")[-1])
            else:
                projectile_names(v, out)
    elif isinstance(doc, list):
        for v in doc:
            projectile_names(v, out)


def content_strings(doc, out):
    if isinstance(doc, dict):
        for v in doc.values():
            content_strings(v, out)
    elif isinstance(doc, list):
        for v in doc:
            content_strings(v, out)
    elif isinstance(doc, str) and doc.startswith("Image/"):
        out.add(doc)


def content_pictures():
    """(name, Svg) for every picture a content file names."""
    out = {}

    def put(name, make):
        if name and name not in out:
            out[name] = make()

    weapons = load("cards/weapons")
    for card in weapons.values():
        key = key_of(card.get("ItemName", ""), "Txt_Weapon_")
        put(card.get("IconPath"), lambda key=key: items.weapon_icon(key))
        put(card.get("InGameSpritePath"), lambda key=key: items.weapon_sprite(key))
    for card in load("cards/props").values():
        key = key_of(card.get("ItemName", ""), "Txt_Prop_")
        put(card.get("IconPath"), lambda key=key, stat=first_stat(card): items.prop_icon(key, stat))
    for card in load("cards/levelups").values():
        kind = int(card.get("IconPath", "_0").split("_")[-1] or 0)
        put(card.get("IconPath"), lambda kind=kind, stat=first_stat(card): items.levelup_icon(kind, stat))
    for card in load("cards/equips").values():
        key = card.get("IconPath", "").split("/")[-1].rsplit("_", 1)[0]
        put(card.get("IconPath"), lambda key=key, lv=card.get("EquipLevel", 1): items.equip_icon(key, lv))
    for card in load("cards/characters").values():
        key = key_of(card.get("ItemName", ""), "Txt_Character_")
        put(card.get("IconPath"), lambda key=key: items.role_icon(battle.character, key))
        for look in card.get("AppearanceDatas") or []:
            put(look.get("SpritePath"), lambda key=key: battle.character(key))
    for card in load("cards/difficulties").values():
        level = card.get("DifficultyLevel", 0)
        info = card.get("DifficultyMapInfor") or {}
        map_name = info.get("MapAssetName", "Map_Base")
        put(card.get("IconPath"), lambda lv=level, m=map_name: items.map_banner(lv, m))
        put(info.get("IconName"), lambda lv=level, m=map_name: items.map_icon(lv, m))
    goods = load("goods/goods")
    for key, g in goods.items():
        put(g.get("Icon"), lambda g=g, key=key: items.goods_icon(g.get("Id", 0), g.get("GoodsType", -1), g.get("Quality", 1), key))
    strings = set()
    for rel in ("Singletons/GiftPackData", "Singletons/MonthlyCardData", "Singletons/ShopData", "Singletons/GameStoreData",
                "Singletons/ItemService", "Singletons/GameData"):
        content_strings(load(rel), strings)
    for name in sorted(strings):
        leaf = name.split("/")[-1]
        if name.startswith("Image/UI/Gift/"):
            put(name, lambda k=key_of(leaf, "Gift_"): items.gift_icon(k))
        elif name.startswith("Image/UI/Shop/Chest_"):
            put(name, lambda n=int(leaf.split("_")[-1]): items.chest_icon(n))
        elif name.startswith("Image/UI/Pass/Pass_"):
            put(name, lambda n=int(leaf.split("_")[-1]): items.pass_icon(n))
    for name, svg in items.master_sprites():
        put(name, lambda svg=svg: svg)
    # Projectiles of every ranged weapon and effect, drawn by kind.
    shots = set()
    projectile_names(weapons, shots)
    projectile_names(load("cards/props"), shots)
    projectile_names(load("cards/characters"), shots)
    for shot in sorted(shots):
        style = battle.PROJECTILES.get(shot, ("bullet", "#ffd23f"))
        put("Image/Game/Projectile/" + shot, lambda style=style: battle.projectile(*style))
    # Anything else a content file names gets a plain picture, so nothing shows the placeholder.
    for rel in ("cards/weapons", "cards/props", "cards/levelups", "cards/equips", "cards/characters",
                "cards/difficulties", "goods/goods"):
        content_strings(load(rel), strings)
    for name in sorted(strings):
        put(name, lambda name=name: items.prop_icon(name, ""))
    for name, make in CODE_NAMES.items():
        put(name, make)
    return sorted(out.items())


def unit_figures():
    """Figures of every monster in the content; a kind no look is drawn for gets a plain blob."""
    for kind in load("units/monsters"):
        if kind not in battle.MONSTER_LOOKS:
            hue = ["#5bd45b", "#f2545b", "#3a8dff", "#ff9f1c", "#9b5de5"][sum(map(ord, kind)) % 5]
            battle.MONSTER_LOOKS[kind] = ("blob", hue, 100, 90, {})
    return battle.battle()


def pictures():
    """Every (name, Svg) of the game, names unique."""
    out = gen_art_ui.kit() + unit_figures()
    drawn = {name for name, _ in out}
    out += [(n, s) for n, s in content_pictures() if n not in drawn]
    seen = set()
    for name, svg in out:
        if name in seen:
            raise SystemExit("picture %s is drawn twice" % name)
        if not isinstance(svg, Svg):
            raise SystemExit("picture %s is not a drawing" % name)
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
