#!/usr/bin/env python3
"""Writes the backpack screen's view (content/ui/UIBackPack.json) and its texts
(content/i18n/screens_run.json).

The grid, the 13 weapon-piece templates and the bag-piece templates are laid out
here, so their geometry stays consistent: a cell pitch of 90 units, 6 cells to a
row, each piece's squares placed around its centre with the first square as the
anchor, and Offset = where the piece's centre lies from its anchor square, in cells.
Run it from the repository root and commit its output."""

import json
import os

PITCH = 90          # UIBackPack::BagSize
LINE = 6            # UIBackPack::BagLineNum
ROWS = 6
CELL = 86           # drawn size of a cell (the rest is the gap between cells)
SQUARE = 86
GRID_Y = 140        # the grid's centre from the screen's centre
START_CELLS = [r * LINE + c + 1 for r in (1, 2, 3) for c in (1, 2, 3, 4)]

# Footprints: (column, row) with rows counting downwards; the first square is the anchor.
SHAPES = {
    1: ("One", [(0, 0)]),
    2: ("TwoV", [(0, 0), (0, 1)]),
    3: ("TwoH", [(0, 0), (1, 0)]),
    4: ("ThreeV", [(0, 0), (0, 1), (0, 2)]),
    5: ("ThreeH", [(0, 0), (1, 0), (2, 0)]),
    6: ("LShaped", [(0, 0), (0, 1), (1, 1)]),
    7: ("TShaped", [(0, 0), (1, 0), (2, 0), (1, 1)]),
    8: ("TwoTwo", [(0, 0), (1, 0), (0, 1), (1, 1)]),
    9: ("LShapedR", [(1, 0), (0, 1), (1, 1)]),
    10: ("LShapedS", [(0, 0), (1, 0), (1, 1)]),
    11: ("GunShaped", [(0, 0), (1, 0), (2, 0), (0, 1)]),
    12: ("LGunShaped", [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1)]),
    13: ("LShapedRS", [(0, 0), (1, 0), (0, 1)]),
}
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
    "Txt_BackPack_Start": ("开始", "Start"),
    "Txt_BackPack_Shop": ("拖动到背包", "Drag into the backpack"),
    "Txt_BackPack_Close": ("关闭", "Close"),
    "Txt_UI_NoWeapon": ("请先放入一把近战或远程武器", "Put a melee or ranged weapon in the backpack first"),
    "Txt_TowerGameUI_Wave": ("第{0}波", "Wave {0}"),
    "Txt_GetGoods_Random": ("随机附加属性", "Random extra effect"),
}

WHITE = [1, 1, 1, 1]
INK = [0.16, 0.14, 0.2, 1]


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


def label(name, key, r, size=24, color=WHITE):
    return node(name, r, [text(key, size, color), {"type": "UILocalize", "fields": {"key": key}}])


def cell(cid):
    col, row = (cid - 1) % LINE, (cid - 1) // LINE
    x, y = (col - (LINE - 1) / 2) * PITCH, ((ROWS - 1) / 2 - row) * PITCH
    shade = node("Shade", stretch(5), [image([0.1, 0.09, 0.14, 0.62], raycast=False)])
    return node("Cell%d" % cid, rect((x, y), (CELL, CELL)),
                [image(WHITE, "bag_cell"), {"type": "UIBagItemView", "fields": {"Id": cid, "IsActive": cid in START_CELLS}}],
                [shade])


def piece(name, squares, drag_type, shape, look, ad=False, extras=()):
    cols = [c for c, _ in squares]
    rows = [r for _, r in squares]
    w, h = max(cols) - min(cols) + 1, max(rows) - min(rows) + 1
    cx, cy = (min(cols) + max(cols)) / 2, (min(rows) + max(rows)) / 2

    def local(c, r):
        return ((c - cx) * PITCH, (cy - r) * PITCH)

    children = []
    for i, (c, r) in enumerate(squares):
        fill = node("Fill", stretch(6), [image(look["fill"], raycast=False)])
        children.append(node("Square%d" % i, rect(local(c, r), (SQUARE, SQUARE)), [image(look["edge"], look["sprite"])], [fill]))
    ax, ay = local(*squares[0])
    children.extend(extras)
    if ad:
        children.append(node("ButtonAD", rect((0, 0), (76, 40)), [image([0.95, 0.75, 0.1, 1], "btn_ad", raycast=False)],
                             [node("Label", stretch(), [text("AD", 22, INK)])]))
    return node(name, rect((0, 0), (w * PITCH, h * PITCH)),
                [{"type": "CanvasGroup"},
                 {"type": "UIDragItemView", "fields": {"DragType": drag_type, "ShapeType": shape,
                                                       "Offset": [round(-ax / PITCH, 4), round(-ay / PITCH, 4)]}}],
                children)


WEAPON_LOOK = {"edge": WHITE, "fill": [0.27, 0.22, 0.45, 1], "sprite": "piece_cell"}
BAG_LOOK = {"edge": [0.86, 0.62, 0.3, 1], "fill": [0.42, 0.27, 0.14, 1], "sprite": "bag_piece_cell"}


def weapon_template(shape):
    key, squares = SHAPES[shape]
    extras = [
        node("Icon", stretch(8), [image([1, 1, 1, 0], raycast=False, preserveAspect=True)]),
        node("Name", stretch(4), [text("", 20, [1, 0.96, 0.82, 1]),
                                  {"type": "UIShadow", "fields": {"effectDistance": [2, -2], "effectColor": [0, 0, 0, 1], "blur": 0.6}}]),
        node("Mark", rect((0, 0), (30, 30), (1, 1), (1, 1), (1, 1)), [image([1, 0.8, 0.2, 1], raycast=False)]),
        node("NearTips", rect((0, 0), (34, 34), (0, 1), (0, 1), (0, 1)), [image([0.2, 0.85, 0.3, 1], raycast=False)],
             [node("Plus", stretch(), [text("+", 26, WHITE)])], active=True),
    ]
    return piece("Shape%d" % shape, squares, 0, shape, WEAPON_LOOK, extras=extras)


def bag_template(index):
    squares, ad = BAGS[index]
    extras = [node("Plus", stretch(), [text("+", 40, [1, 0.9, 0.7, 1])])]
    return piece("Bag%d" % index, squares, 1, 0, BAG_LOOK, ad=ad, extras=extras)


def button(name, pos, key, color, children=()):
    return node(name, rect(pos, (190, 86)), [image(color, "btn_frame"), {"type": "Button"}],
                [label("Label", key, rect((0, 14), (180, 40)), 28)] + list(children))


def particles(name, pos, color, count):
    return node(name, rect(pos, (10, 10)), [{"type": "ParticleSystem", "fields": {
        "duration": 0.6, "loop": False, "playOnAwake": False, "startLifetimeMin": 0.35, "startLifetimeMax": 0.6,
        "startSpeedMin": 140, "startSpeedMax": 320, "startSizeMin": 6, "startSizeMax": 12, "startColor": color,
        "rateOverTime": 0, "bursts": [[0, count]], "useUnscaledTime": True, "simulateInWorld": False,
        "maxParticles": 80}}])


def desc_panel():
    panel = node("GoodsDescPanel", rect((0, 30), (560, 900)),
                 [image([0.13, 0.12, 0.18, 1], "panel_frame"), {"type": "ItemStatsPanel"}],
                 [node("BackgroundImage", stretch(4), [image([1, 1, 1, 0.04], raycast=False)]),
                  node("IconBackgroundImage", rect((-190, 360), (120, 120)), [image([0.3, 0.28, 0.4, 1], raycast=False)]),
                  node("HeadIcon", rect((-190, 360), (104, 104)), [image([1, 1, 1, 0], raycast=False, preserveAspect=True)]),
                  node("PlayerBodyUI", rect((-190, 340), (120, 160)), [], active=False),
                  node("ItemName", rect((70, 390), (340, 48)), [text("", 32, WHITE, "MiddleLeft")]),
                  node("ItemType", rect((70, 340), (340, 36)), [text("", 22, [0.8, 0.8, 0.85, 1], "MiddleLeft")]),
                  node("ItemLevel", rect((200, 300), (100, 30)), [text("", 22, WHITE, "MiddleRight")]),
                  node("InforText", rect((0, -20), (510, 600)), [text("", 20, WHITE, "UpperLeft")]),
                  node("BtnCloseDesc", rect((0, -392), (200, 64)), [image([0.35, 0.33, 0.45, 1], "btn_frame"), {"type": "Button"}],
                       [label("Label", "Txt_BackPack_Close", stretch(), 26)])])
    mask = node("Mask", stretch(), [image([0, 0, 0, 0.55])])
    return node("GoodsDesc", stretch(), [], [mask, panel], active=False)


def view():
    cells = [cell(i) for i in range(1, LINE * ROWS + 1)]
    bag = node("Bag", rect((0, GRID_Y), (LINE * PITCH, ROWS * PITCH)), [{"type": "UIBag"}],
               [node("BagFrame", stretch(-8), [image([0.08, 0.07, 0.11, 1], "bag_frame", raycast=False)])] + cells)
    header = node("Header", rect((0, -72), (620, 110), (0.5, 1), (0.5, 1)), [], [
        label("TxtTitle", "Txt_BackPack_Title", rect((0, 24), (400, 50)), 36),
        node("TxtWave", rect((-200, -26), (220, 40)), [text("", 26, [1, 0.85, 0.5, 1], "MiddleLeft")]),
        node("SilverIcon", rect((40, -26), (30, 30)), [image([0.82, 0.85, 0.9, 1], "icon_silver", raycast=False)]),
        node("TxtSilverHave", rect((110, -26), (100, 40)), [text("0", 26, WHITE, "MiddleLeft")]),
        node("TxtHealth", rect((240, -26), (140, 40)), [text("", 24, [1, 0.45, 0.45, 1], "MiddleRight")]),
    ])
    shop = node("ShopArea", rect((0, -270), (620, 236)), [image([0.12, 0.11, 0.16, 0.95], "panel_frame", raycast=False)], [
        label("RowLabel", "Txt_BackPack_Shop", rect((0, 100), (400, 30)), 20, [0.7, 0.7, 0.78, 1]),
        node("ShapeParent", rect((0, -8), (0, 0)), []),
    ])
    price = node("PriceBlock", rect((0, -22), (150, 32)), [], [
        node("PriceRow", stretch(), [], [
            node("Coin", rect((-30, 0), (24, 24)), [image([0.82, 0.85, 0.9, 1], "icon_silver", raycast=False)]),
            node("TxtSilver", rect((22, 0), (80, 32)), [text("15", 24, WHITE, "MiddleLeft")]),
        ])])
    use_count = node("UseCount", rect((0, -22), (180, 30)), [text("", 20, [0.85, 0.95, 1, 1])])
    buttons = node("Buttons", rect((0, -462), (620, 90)), [], [
        button("RefreshBtn", (-205, 0), "Txt_BackPack_Refresh", [0.25, 0.5, 0.85, 1], [use_count, price]),
        button("RefreshAdBtn", (0, 0), "Txt_BackPack_AdRefresh", [0.85, 0.55, 0.15, 1],
               [node("UseCount", rect((0, -22), (180, 30)), [text("", 20, WHITE)])]),
        button("StartBtn", (205, 0), "Txt_BackPack_Start", [0.2, 0.7, 0.35, 1]),
    ])
    panel = node("Panel", stretch(), [], [
        node("Dim", stretch(), [image([0.05, 0.05, 0.08, 0.92])]),
        header, bag, shop, buttons,
        particles("CompoundParticle", (0, GRID_Y), [1, 0.85, 0.3, 1], 40),
        particles("AddSilverParticle", (110, 472), [0.85, 0.9, 1, 1], 20),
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
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "content/ui/UIBackPack.json"), "w", encoding="utf-8") as f:
        json.dump(view(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    texts = {k: {"zh": zh, "en": en} for k, (zh, en) in sorted(TEXTS.items())}
    with open(os.path.join(root, "content/i18n/screens_run.json"), "w", encoding="utf-8") as f:
        json.dump(texts, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
