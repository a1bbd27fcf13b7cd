#!/usr/bin/env python3
"""Writes the battle scene's authored parts: the six maps (content/maps/<Map>.json, object
templates with the floor, the walls, the arena outline, the live mode's circle and the
portal) and the wave display's view (content/ui/UIMatchInfor.json).

Deterministic; run from the repository root:  python3 scripts/gen_battle_views.py [content]
A test keeps the committed files equal to what this writes.
"""
import json
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"

# Half width and half height of the arena of each map, and how many corners its
# outline cuts off (0: a plain rectangle), so the maps differ in shape.
# The game is played upright: the arenas are taller than wide, sized to the battle
# camera's view of a portrait screen (GameLevelScene::CAMERA_SIZE).
MAPS = {
    "Map_Base": (400, 680, 0),
    "Map_01": (400, 680, 90),
    "Map_02": (410, 700, 0),
    "Map_03": (390, 660, 130),
    "Map_04": (420, 700, 70),
    "Map_05": (400, 680, 150),
}
CIRCLE_RADIUS = 360
CIRCLE_SIDES = 32


def outline(hw, hh, cut):
    if cut <= 0:
        return [[-hw, -hh], [hw, -hh], [hw, hh], [-hw, hh]]
    return [[-hw + cut, -hh], [hw - cut, -hh], [hw, -hh + cut], [hw, hh - cut],
            [hw - cut, hh], [-hw + cut, hh], [-hw, hh - cut], [-hw, -hh + cut]]


def wall(name, picture, x, y, width, height):
    return {"name": name, "position": [x, y, 0],
            "components": [{"type": "SpriteRenderer", "fields": {
                "sprite": picture, "drawMode": "Tiled", "size": [width, height], "sortingOrder": -90}}]}


def map_template(name, hw, hh, cut):
    circle = [[round(CIRCLE_RADIUS * math.cos(2 * math.pi * i / CIRCLE_SIDES), 2),
               round(CIRCLE_RADIUS * math.sin(2 * math.pi * i / CIRCLE_SIDES), 2)] for i in range(CIRCLE_SIDES)]
    edge = f"Image/Game/Map/{name}_Edge"
    return {
        "_comment": "written by scripts/gen_battle_views.py",
        "components": [
            {"type": "MapMananger"},
        ],
        "children": [
            {"name": "Floor", "components": [{"type": "SpriteRenderer", "fields": {
                "sprite": f"Image/Game/Map/{name}_Floor", "drawMode": "Tiled",
                "size": [2 * hw + 256, 2 * hh + 256], "sortingOrder": -100}}]},
            wall("WallTop", edge, 0, hh + 32, 2 * hw + 128, 64),
            wall("WallBottom", edge, 0, -hh - 32, 2 * hw + 128, 64),
            wall("WallLeft", edge, -hw - 32, 0, 64, 2 * hh),
            wall("WallRight", edge, hw + 32, 0, 64, 2 * hh),
            {"name": "Arena", "layer": 2, "components": [
                {"type": "PolygonCollider2D", "fields": {"isTrigger": True, "points": outline(hw, hh, cut)}},
                {"type": "SpawnZone"}]},
            {"name": "LiveModeCircle", "layer": 16, "components": [
                {"type": "PolygonCollider2D", "fields": {"isTrigger": True, "points": circle}},
                {"type": "TriggerRelay"},
                {"type": "ShapeRenderer2D", "fields": {"kind": "Circle", "size": [2 * CIRCLE_RADIUS, 2 * CIRCLE_RADIUS],
                                                       "color": [0.3, 0.7, 1.0, 0.18], "sortingOrder": -80}}],
             "children": [
                {"name": "Pos0", "position": [-CIRCLE_RADIUS * 0.7, 0, 0]},
                {"name": "Pos1", "position": [CIRCLE_RADIUS * 0.7, 0, 0]},
                {"name": "Pos2", "position": [0, -CIRCLE_RADIUS * 0.7, 0]},
                {"name": "Pos3", "position": [0, CIRCLE_RADIUS * 0.7, 0]}]},
            {"name": "EnterNextLevel", "active": False, "position": [0, hh - 200, 0]},
        ],
    }


def rect(anchor, size, pos, pivot=None, stretch=False):
    r = {"anchorMin": anchor if not stretch else [0, 0], "anchorMax": anchor if not stretch else [1, 1],
         "sizeDelta": size, "anchoredPosition": pos}
    if pivot:
        r["pivot"] = pivot
    return r


def text(name, anchor, size, pos, content="", font=28, align="MiddleCenter", color=(1, 1, 1, 1), active=True,
         bold=False):
    node = {"name": name, "rect": rect(anchor, size, pos),
            "components": [{"type": "Text", "fields": {
                "text": content, "fontSize": font, "alignment": align, "color": list(color),
                "raycastTarget": False, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"}}]}
    if bold:
        # The wave's name and clock read over the battle: heavy, with a dark drop shadow.
        node["components"][0]["fields"]["fontStyle"] = "Bold"
        node["components"].append({"type": "UIShadow", "fields": {"effectDistance": [1.5, -1.5],
                                                                   "effectColor": [0.08, 0.05, 0.14, 0.8]}})
    if not active:
        node["active"] = False
    return node


def image(name, anchor, size, pos, sprite, color=(1, 1, 1, 1), kind=None, children=None, extra=None, active=True):
    fields = {"sprite": sprite, "color": list(color), "raycastTarget": False}
    if kind:
        fields["type"] = kind
    if kind == "Filled":
        fields["fillMethod"] = "Horizontal"
    node = {"name": name, "rect": rect(anchor, size, pos), "components": [{"type": "Image", "fields": fields}]}
    if extra:
        node["components"] += extra
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def wave_display():
    top = [0.5, 1]
    wave_texts = [text(f"WaveText{i}", [0.5, 0.5], [60, 40], [-105 + 105 * i, 0], str(i + 1), 26)
                  for i in range(4)]
    levels = [image(f"Level{i}", [0.5, 0.5], [36, 36], [-60 + 60 * i, 0], "ui/star") for i in range(3)]
    item_template = image("ItemTemplate", [0, 1], [72, 72], [50, -50], "ui/cell_1", kind="Sliced", children=[
        image("Icon", [0.5, 0.5], [56, 56], [0, 0], ""),
        text("CountText", [1, 0], [60, 28], [-24, 14], "", 20, "MiddleRight")],
        extra=[])
    item_template["components"][0]["fields"]["raycastTarget"] = True
    return {
        "_comment": "written by scripts/gen_battle_views.py",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 5}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [640, 1136], "matchWidthOrHeight": 1}},
            {"type": "UIMatchInfor"},
        ],
        "children": [
            image("WaveBar", top, [300, 110], [0, -70], "ui/panel_dark", kind="Sliced", children=[
                text("WaveName", [0.5, 1], [280, 40], [0, -26], "", 26, bold=True),
                text("CountDownTime", [0.5, 0], [200, 60], [0, 32], "", 48, bold=True),
                # The wave's moon: a track under the panel whose light part shrinks as waves pass.
                {"name": "waveObjsNode", "rect": rect([0.5, 0.5], [240, 16], [0, -70]), "children": [
                    {"name": "middlePosition", "rect": rect([0.5, 0.5], [10, 10], [0, 0])},
                    image("MoonTrack", [0.5, 0.5], [240, 12], [0, 0], "ui/bar_back", kind="Sliced"),
                    image("moonNode", [0.5, 0.5], [240, 12], [0, 0], "ui/bar_fill_blue", kind="Sliced"),
                ]},
            ]),
            {"name": "WaveProgressNode", "rect": rect([0.5, 1], [460, 70], [0, -230]), "children": [
                image("WaveSliderBack", [0.5, 0.5], [440, 24], [0, -22], "ui/bar_back", kind="Sliced"),
                image("WaveSlider", [0.5, 0.5], [440, 24], [0, -22], "ui/bar_fill_yellow", kind="Filled") | {},
                {"name": "SliderContent", "rect": rect([0.5, 0.5], [420, 40], [0, 10]), "children": wave_texts},
            ]},
            {"name": "TipWin", "rect": rect([0.5, 0.5], [460, 120], [0, 120]), "children": [
                image("TipWinBack", [0.5, 0.5], [460, 120], [0, 0], "ui/panel_title", kind="Sliced"),
                text("PassLevel", [0.5, 0.5], [440, 60], [0, 0], "", 36, color=(1, 0.95, 0.6, 1)),
            ]},
            image("TipFail", [0.5, 0.5], [460, 120], [0, 120], "ui/panel_title_blue", kind="Sliced", children=[
                text("TxtFail", [0.5, 0.5], [440, 60], [0, 0], "Txt_GameUI_RunLost", 36)], active=False),
            {"name": "LevelSlider", "active": False, "rect": rect(top, [240, 40], [0, -300]),
             "components": [{"type": "Slider"}], "children": [
                {"name": "ImgLevels", "rect": rect([0.5, 0.5], [240, 40], [0, 0]), "children": levels}]},
            {"name": "PropItemParent", "rect": rect([0, 1], [100, 700], [60, -520]),
             "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 6}}], "children": [item_template]},
            image("BackItemPanel", [0.5, 0.5], [0, 0], [0, 0], "", color=(0, 0, 0, 0.4), active=False),
            text("TeachTexts", [0.5, 0.5], [500, 60], [0, -200], "", 28, active=False),
            image("BtnBack", [0, 1], [72, 72], [50, -50], "ui/button_back", active=False),
            image("BtnGameOver", [1, 1], [72, 72], [-50, -50], "ui/button_close", active=False,
                  extra=[{"type": "Button"}]),
        ],
    }


def localized(node, key):
    node["components"].append({"type": "UILocalize", "fields": {"key": key}})
    node["components"][0]["fields"]["text"] = key
    return node


def button(name, pos, sprite, key):
    node = image(name, [0.5, 0.5], [200, 76], pos, sprite, kind="Sliced", extra=[{"type": "Button"}])
    node["components"][0]["fields"]["raycastTarget"] = True
    node["children"] = [localized(text("Label", [0.5, 0.5], [190, 60], [0, 0], "", 28), key)]
    return node


def revive_panel():
    """The revive offer (ADBuyUI): an ad variant (ads watched of needed) and a goods variant."""
    return {
        "_comment": "written by scripts/gen_battle_views.py",
        "active": False,
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 30}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [640, 1136], "matchWidthOrHeight": 1}},
            {"type": "ADBuyUI"},
        ],
        "children": [
            image("Dim", [0.5, 0.5], [0, 0], [0, 0], "", color=(0.05, 0.04, 0.08, 0.7)) | {
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            image("Wrapper", [0.5, 0.5], [520, 420], [0, 0], "ui/panel_framed", kind="Sliced", children=[
                localized(text("Title", [0.5, 1], [480, 60], [0, -56], "", 38, color=(0.35, 0.2, 0.1, 1)),
                          "Txt_Rebirth_Title"),
                text("UseCount", [0.5, 0.5], [480, 40], [0, 40], "", 26, color=(0.35, 0.2, 0.1, 1)),
                text("UseGoodsCount", [0.5, 0.5], [480, 40], [0, 40], "", 26, color=(0.35, 0.2, 0.1, 1)),
                text("ADLookCount", [0.5, 0.5], [480, 40], [0, -4], "", 26, color=(0.35, 0.2, 0.1, 1)),
                {"name": "BtnsAD", "rect": rect([0.5, 0], [480, 90], [0, 80]), "children": [
                    button("BtnYes", [110, 0], "ui/button_purple", "Txt_Rebirth_Watch"),
                    button("BtnNo", [-110, 0], "ui/button_red", "Txt_Rebirth_GiveUp")]},
                {"name": "BtnsGoods", "rect": rect([0.5, 0], [480, 90], [0, 80]), "children": [
                    button("BtnYes", [110, 0], "ui/button_green", "Txt_Rebirth_Use"),
                    button("BtnNo", [-110, 0], "ui/button_red", "Txt_Rebirth_GiveUp")]},
            ]),
        ],
    }


TEXTS = {
    "Txt_Rebirth_Title": {"zh": "复活？", "en": "Revive?"},
    "Txt_Rebirth_Watch": {"zh": "看广告", "en": "Watch ad"},
    "Txt_Rebirth_Use": {"zh": "使用复活", "en": "Use revive"},
    "Txt_Rebirth_GiveUp": {"zh": "放弃", "en": "Give up"},
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for name, (hw, hh, cut) in MAPS.items():
        write(os.path.join(OUT, "maps", name + ".json"), map_template(name, hw, hh, cut))
    write(os.path.join(OUT, "ui", "UIMatchInfor.json"), wave_display())
    write(os.path.join(OUT, "ui", "ADBuyUI.json"), revive_panel())
    write(os.path.join(OUT, "i18n", "director.json"), TEXTS)


if __name__ == "__main__":
    main()
