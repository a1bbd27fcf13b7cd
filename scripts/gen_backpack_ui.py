#!/usr/bin/env python3
"""Writes the backpack screen's view (content/ui/UIBackPack.json) and its texts
(content/i18n/screens_run.json).

The grid, the 13 weapon-piece templates and the bag-piece templates are laid out
here, so their geometry stays consistent: a cell pitch of 90 units, 6 cells to a
row, each piece's squares placed around its centre with the first square as the
anchor, and Offset = where the piece's centre lies from its anchor square, in cells.
Run it from the repository root (python3 scripts/gen_backpack_ui.py [content folder])
and commit its output."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

PITCH = 90          # UIBackPack::BagSize
LINE = 6            # UIBackPack::BagLineNum
ROWS = 6
CELL = 86           # drawn size of a cell (the rest is the gap between cells)
SQUARE = 86
GRID_Y = 140        # the grid's centre from the screen's centre
START_CELLS = [r * LINE + c + 1 for r in (1, 2, 3) for c in (1, 2, 3, 4)]

# Footprints by ShapeType: (column, row) with rows counting downwards; the first square
# is the anchor. They are the ones the UI kit's piece pictures (ui/shape_<ShapeType>) draw.
from gen_art_ui import SHAPES  # noqa: E402
# Bag pieces by bag index: footprint and whether the piece waits for a rewarded ad.
BAGS = [
    ([(0, 0)], False),
    ([(0, 0), (1, 0)], False),
    ([(0, 0), (0, 1)], False),
    ([(0, 0), (1, 0), (2, 0)], True),
    ([(0, 0), (0, 1), (1, 1)], True),
    ([(0, 0), (1, 0), (0, 1), (1, 1)], True),
    ([(0, 0), (0, 1), (0, 2)], False),
]

TEXTS = {
    "Txt_BackPack_Title": ("背包", "Backpack"),
    "Txt_BackPack_Wave": ("第{0}/{1}波", "Wave {0}/{1}"),
    "Txt_BackPack_Refresh": ("刷新", "Refresh"),
    "Txt_BackPack_AdRefresh": ("必出背包", "Bag refresh"),
    "Txt_BackPack_Free": ("免费", "Free"),
    "Txt_BackPack_Start": ("开始", "Start"),
    "Txt_BackPack_Shop": ("拖动到背包", "Drag into the backpack"),
    "Txt_BackPack_Close": ("关闭", "Close"),
    "Txt_UI_NoWeapon": ("请先放入一把近战或远程武器", "Put a melee or ranged weapon in the backpack first"),
    "Txt_TowerGameUI_Wave": ("第{0}波", "Wave {0}"),
    "Txt_GetGoods_Random": ("随机附加属性", "Random extra effect"),
}

WHITE = [1, 1, 1, 1]


def rect(pos=(0, 0), size=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=None):
    r = {"anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    return rect(size=(-2 * inset, -2 * inset), amin=(0, 0), amax=(1, 1))


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "rect": r, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(color=WHITE, sprite=None, raycast=True, **extra):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    if not raycast:
        f["raycastTarget"] = False
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size=24, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color,
                                       "raycastTarget": False, "horizontalOverflow": "Wrap",
                                       "verticalOverflow": "Overflow"}}


def label(name, key, r, size=24, color=WHITE, bold=False):
    caption = text(key, size, color)
    if bold:
        caption["fields"]["fontStyle"] = "Bold"
    return node(name, r, [caption, {"type": "UILocalize", "fields": {"key": key}}])


def cell(cid):
    col, row = (cid - 1) % LINE, (cid - 1) // LINE
    x, y = (col - (LINE - 1) / 2) * PITCH, ((ROWS - 1) / 2 - row) * PITCH
    return node("Cell%d" % cid, rect((x, y), (CELL, CELL)),
                [image(WHITE, "ui/bag_cell", type="Sliced"),
                 {"type": "UIBagItemView", "fields": {"Id": cid, "IsActive": cid in START_CELLS}}])


def piece(name, squares, drag_type, shape, square_look, body=None, ad=False, extras=()):
    cols = [c for c, _ in squares]
    rows = [r for _, r in squares]
    w, h = max(cols) - min(cols) + 1, max(rows) - min(rows) + 1
    cx, cy = (min(cols) + max(cols)) / 2, (min(rows) + max(rows)) / 2

    def local(c, r):
        return ((c - cx) * PITCH, (cy - r) * PITCH)

    # The squares take the touches; a weapon piece's body picture shows the whole piece.
    children = []
    if body:
        children.append(node("Body", rect((0, 0), (w * PITCH, h * PITCH)), [image(WHITE, body, raycast=False)]))
    for i, (c, r) in enumerate(squares):
        children.append(node("Square%d" % i, rect(local(c, r), (SQUARE, SQUARE)), [square_look]))
    ax, ay = local(*squares[0])
    children.extend(extras)
    if ad:
        children.append(node("ButtonAD", rect((0, 0), (60, 60)), [image(WHITE, "ui/icon_ad", raycast=False)]))
    return node(name, rect((0, 0), (w * PITCH, h * PITCH)),
                [{"type": "CanvasGroup"},
                 {"type": "UIDragItemView", "fields": {"DragType": drag_type, "ShapeType": shape,
                                                       "Offset": [round(-ax / PITCH, 4), round(-ay / PITCH, 4)]}}],
                children)


def weapon_template(shape):
    _, squares = SHAPES[shape]
    extras = [
        node("Icon", stretch(8), [image([1, 1, 1, 0], raycast=False, preserveAspect=True, materialFloats={"_lineWidth": 2})]),
        node("Name", stretch(4), [text("", 20, [0.18, 0.1, 0.22, 1]),
                                  {"type": "UIShadow", "fields": {"effectDistance": [1, -1], "effectColor": [1, 1, 1, 0.6]}}]),
        node("Mark", rect((-2, -2), (34, 34), (1, 1), (1, 1), (1, 1)), [image(WHITE, "ui/level_circle", raycast=False)],
             [node("Level", stretch(), [text("", 18)])]),
        node("NearTips", rect((2, -2), (36, 36), (0, 1), (0, 1), (0, 1)), [image(WHITE, "ui/button_plus", raycast=False)]),
    ]
    return piece("Shape%d" % shape, squares, 0, shape, image([1, 1, 1, 0]), body="ui/shape_%d" % shape, extras=extras)


def bag_template(index):
    squares, ad = BAGS[index]
    return piece("Bag%d" % index, squares, 1, 0, image(WHITE, "ui/bag_cell_buy", type="Sliced"), ad=ad)


def button(name, pos, key, colour, children=()):
    return node(name, rect(pos, (190, 90)),
                [image(WHITE, "ui/button_" + colour, type="Sliced"),
                 {"type": "Button", "fields": {"pressedSprite": "ui/button_%s_pressed" % colour,
                                               "disabledSprite": "ui/button_disabled"}}],
                [label("Label", key, rect((0, 14), (180, 40)), 28, bold=True)] + list(children))


def particles(name, pos, color, count):
    return node(name, rect(pos, (10, 10)), [{"type": "ParticleSystem", "fields": {
        "duration": 0.6, "loop": False, "playOnAwake": False, "startLifetimeMin": 0.35, "startLifetimeMax": 0.6,
        "startSpeedMin": 140, "startSpeedMax": 320, "startSizeMin": 6, "startSizeMax": 12, "startColor": color,
        "rateOverTime": 0, "bursts": [[0, count]], "useUnscaledTime": True, "simulateInWorld": False,
        "maxParticles": 80}}])


def desc_panel():
    close = node("BtnCloseDesc", rect((0, -392), (200, 76)),
                 [image(WHITE, "ui/button_blue", type="Sliced"), {"type": "Button", "fields": {"pressedSprite": "ui/button_blue_pressed"}}],
                 [label("Label", "Txt_BackPack_Close", stretch(), 28)])
    panel = node("GoodsDescPanel", rect((0, 30), (560, 900)),
                 [image(WHITE, "ui/panel_dark", type="Sliced"), {"type": "ItemStatsPanel"}],
                 [node("Solid", stretch(8), [image([0.11, 0.09, 0.16, 0.97], raycast=False)]),
                  node("BackgroundImage", rect((0, -40), (520, 640)), [image([1, 1, 1, 0.06], raycast=False)]),
                  node("IconBackgroundImage", rect((-190, 360), (120, 120)), [image(WHITE, "ui/cell_1", raycast=False, type="Sliced")]),
                  node("HeadIcon", rect((-190, 360), (104, 104)), [image([1, 1, 1, 0], raycast=False, preserveAspect=True)]),
                  node("PlayerBodyUI", rect((-190, 340), (120, 160)), [], active=False),
                  node("ItemName", rect((70, 390), (340, 48)), [text("", 32, WHITE, "MiddleLeft")]),
                  node("ItemType", rect((70, 340), (340, 36)), [text("", 22, [0.8, 0.8, 0.85, 1], "MiddleLeft")]),
                  node("ItemLevel", rect((200, 300), (100, 30)), [text("", 22, WHITE, "MiddleRight")]),
                  node("InforText", rect((0, -40), (490, 610)), [text("", 20, WHITE, "UpperLeft")]),
                  close])
    mask = node("Mask", stretch(), [image([0, 0, 0, 0.55])])
    return node("GoodsDesc", stretch(), [], [mask, panel], active=False)


def view():
    cells = [cell(i) for i in range(1, LINE * ROWS + 1)]
    bag = node("Bag", rect((0, GRID_Y), (LINE * PITCH, ROWS * PITCH)), [{"type": "UIBag"}],
               [node("BagFrame", stretch(-12), [image(WHITE, "ui/panel_inner", raycast=False, type="Sliced")])] + cells)
    header = node("Header", rect((0, -72), (620, 110), (0.5, 1), (0.5, 1)), [], [
        label("TxtTitle", "Txt_BackPack_Title", rect((0, 24), (400, 50)), 36),
        node("TxtWave", rect((-200, -26), (220, 40)), [text("", 26, [1, 0.85, 0.5, 1], "MiddleLeft")]),
        node("SilverBar", rect((70, -26), (150, 44)), [image(WHITE, "ui/currency_bar", raycast=False, type="Sliced")]),
        node("SilverIcon", rect((10, -26), (40, 40)), [image(WHITE, "ui/icon_silver", raycast=False)]),
        node("TxtSilverHave", rect((90, -26), (90, 40)), [text("0", 26, WHITE, "MiddleLeft")]),
        node("TxtHealth", rect((262, -26), (92, 40)), [text("", 24, [1, 0.55, 0.55, 1], "MiddleLeft")],
             [node("HealthIcon", rect((-66, 0), (36, 36)), [image(WHITE, "ui/icon_heart", raycast=False)])]),
    ])
    shop = node("ShopArea", rect((0, -270), (620, 236)), [image(WHITE, "ui/panel_dark", raycast=False, type="Sliced")], [
        label("RowLabel", "Txt_BackPack_Shop", rect((0, 100), (400, 30)), 20, [0.75, 0.75, 0.82, 1]),
        node("ShapeParent", rect((0, -8), (0, 0)), []),
    ])
    price = node("PriceBlock", rect((0, -22), (150, 32)), [], [
        node("PriceRow", stretch(), [], [
            node("Coin", rect((-30, 0), (30, 30)), [image(WHITE, "ui/icon_silver", raycast=False)]),
            node("TxtSilver", rect((22, 0), (80, 32)), [text("15", 24, WHITE, "MiddleLeft")]),
        ])])
    use_count = node("UseCount", rect((0, -22), (180, 30)), [text("", 20, [0.9, 0.97, 1, 1])])
    free_tag = label("FreeTag", "Txt_BackPack_Free", rect((0, -22), (180, 30)), 22, [1, 0.95, 0.6, 1])
    buttons = node("Buttons", rect((0, -462), (620, 90)), [], [
        button("RefreshBtn", (-205, 0), "Txt_BackPack_Refresh", "blue", [use_count, free_tag, price]),
        button("RefreshAdBtn", (0, 0), "Txt_BackPack_AdRefresh", "purple",
               [node("AdIcon", rect((0, -22), (34, 34)), [image(WHITE, "ui/icon_ad", raycast=False)]),
                node("UseCount", rect((0, -22), (180, 30)), [text("", 20, WHITE)])]),
        button("StartBtn", (205, 0), "Txt_BackPack_Start", "green"),
    ])
    panel = node("Panel", stretch(), [], [
        node("Dim", stretch(), [image([0.06, 0.05, 0.09, 0.94])]),
        header, bag, shop, buttons,
        particles("CompoundParticle", (0, GRID_Y), [1, 0.85, 0.3, 1], 40),
        particles("AddSilverParticle", (10, 472), [0.85, 0.9, 1, 1], 20),
        desc_panel(),
    ])
    templates = node("Templates", rect(), [], [weapon_template(s) for s in sorted(SHAPES)] +
                     [bag_template(i) for i in range(len(BAGS))], active=False)
    return {
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 10}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 1136],
                                                "matchWidthOrHeight": 1}},
            {"type": "UIBackPack"},
        ],
        "children": [panel, templates],
    }


def main():
    # The content folder to write into; a test passes another one to compare with the committed files.
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content")
    os.makedirs(os.path.join(root, "ui"), exist_ok=True)
    os.makedirs(os.path.join(root, "i18n"), exist_ok=True)
    with open(os.path.join(root, "ui/UIBackPack.json"), "w", encoding="utf-8") as f:
        json.dump(view(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    texts = {k: {"zh": zh, "en": en} for k, (zh, en) in sorted(TEXTS.items())}
    with open(os.path.join(root, "i18n/screens_run.json"), "w", encoding="utf-8") as f:
        json.dump(texts, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
