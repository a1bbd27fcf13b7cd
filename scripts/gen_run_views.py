#!/usr/bin/env python3
"""Writes the views of the run's other screens (content/ui/<Name>.json) and their texts
(content/i18n/screens_run_menus.json): the pause menu, the result page, the NPC panel,
the diamond lottery, the end-of-run panel with the pass settlement, the move joystick
and the frame-rate display.

Portrait screens on the 640 x 1136 reference canvas, matched by height; popups lay a
dimming mask under a panel named "Wrapper". Every part the code finds is named here,
and the cells are the lobby's item widgets, placed by their component names.
Deterministic: running it again reproduces the committed files. Run from the
repository root:  python3 scripts/gen_run_views.py [content folder]
"""
import json
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
TEXTS = {}

WHITE = [1, 1, 1, 1]
CLEAR = [0, 0, 0, 0]
MASK = [0, 0, 0, 0.6]
INK = [0.36, 0.22, 0.12, 1]       # text on the cream panels
INK_SOFT = [0.5, 0.36, 0.24, 1]
DIM = [0.78, 0.8, 0.86, 1]
GOLD = [1, 0.84, 0.3, 1]
RED = [0.9, 0.2, 0.2, 1]
GREEN = [0.4, 0.9, 0.45, 1]


def t(key, zh, en):
    TEXTS[key] = {"zh": zh, "en": en}
    return key


# ---------------------------------------------------------------- builders
def rect(pos=(0, 0), size=(100, 100), amin=None, amax=None, pivot=None):
    r = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if amin is not None:
        r["anchorMin"] = list(amin)
        r["anchorMax"] = list(amax if amax is not None else amin)
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}


def node(name, r, comps=(), children=(), active=True, scale=None, rotation=None):
    n = {"name": name, "rect": r}
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = list(scale)
    if rotation is not None:
        n["rotation"] = rotation
    return n


def image(color=WHITE, sprite=None, raycast=True, sliced=True, **fields):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite if "/" in sprite else "ui/" + sprite
        if sliced:
            f["type"] = "Sliced"
    if not raycast:
        f["raycastTarget"] = False
    f.update(fields)
    return {"type": "Image", "fields": f}


def text_comp(value="", size=26, align="MiddleCenter", color=WHITE, bold=False):
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    return {"type": "Text", "fields": fields}


def is_number(value):
    """A counter's placeholder ("0", "0/5", "x1", "+3", "15%")."""
    return bool(value) and any(ch.isdigit() for ch in value) and all(ch.isdigit() or ch in "/x+-%.:" for ch in value)


# Numbers over the battle: a dark drop shadow keeps them legible on any ground.
NUMBER_SHADOW = {"type": "UIShadow", "fields": {"effectDistance": [1.5, -1.5], "effectColor": [0.08, 0.05, 0.14, 0.8]}}


def embolden_labels(children):
    """A button's own caption among its children ("Text" or "Label") is set bold like any button's."""
    for child in children:
        if child.get("name") in ("Text", "Label"):
            for comp in child.get("components", []):
                if comp.get("type") == "Text":
                    comp["fields"]["fontStyle"] = "Bold"


def label(name, r, key=None, value="", size=26, align="MiddleCenter", color=WHITE, active=True, children=(),
          bold=None):
    # Titles and counters are set bold (and counters shadowed) unless told otherwise.
    number = is_number(value)
    if bold is None:
        bold = "Title" in name or number
    comps = [text_comp(value, size, align, color, bold)]
    if number:
        comps.append(dict(NUMBER_SHADOW))
    if key:
        comps.append({"type": "UILocalize", "fields": {"key": key}})
    return node(name, r, comps, children, active=active)


def button(name, r, key=None, value="", color="blue", size=26, extra=(), children=(), active=True, label_name="Text"):
    """A text button of the UI kit: green confirms, blue is neutral, yellow buys, red warns, purple is an ad."""
    kids = [label(label_name, stretch(6), key, value, size, bold=True)] if (key or value) else []
    embolden_labels(children)
    comps = [image(WHITE, "button_" + color),
             {"type": "Button", "fields": {"pressedSprite": "ui/button_%s_pressed" % color,
                                           "disabledSprite": "ui/button_disabled"}}]
    return node(name, r, comps + list(extra), kids + list(children), active=active)


def round_button(name, r, picture, icon=None, active=True):
    kids = [node("Icon", stretch(14), [image(WHITE, icon, raycast=False, sliced=False)])] if icon else []
    return node(name, r, [image(WHITE, picture, sliced=False), {"type": "Button"}], kids, active=active)


def root(menu_type, component, sorting, fields=None, children=(), extra=()):
    f = {}
    if menu_type:
        f["MenuID"] = menu_type
    if fields:
        f.update(fields)
    comps = [{"type": "Canvas", "fields": {"sortingOrder": sorting}},
             {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                 "referenceResolution": [640, 1136], "matchWidthOrHeight": 1}},
             {"type": "CanvasGroup"}]
    if component:
        comps.append({"type": component, "fields": f})
    return {"rect": stretch(), "components": comps + list(extra), "children": list(children)}


def title_bar(key, width=420, y=24, name="TitleText"):
    return node("TitleBar", rect((0, y), (width, 72), (0.5, 1), pivot=(0.5, 1)),
                [image(WHITE, "panel_title", raycast=False)], [label(name, stretch(8), key, size=32)])


def popup(menu_type, component, size, children, sorting=40, fields=None, mask_color=MASK):
    return root(menu_type, component, sorting, fields, children=[
        node("Mask", stretch(), [image(mask_color)]),
        node("Wrapper", rect((0, 0), size), [image(WHITE, "panel_framed")], children)])


def grid(cell, spacing, columns, align="UpperCenter"):
    return {"type": "GridLayoutGroup", "fields": {"cellSize": list(cell), "spacing": list(spacing),
                                                  "constraint": "FixedColumnCount", "constraintCount": columns,
                                                  "childAlignment": align}}


def row(spacing=10, align="MiddleCenter"):
    return {"type": "HorizontalLayoutGroup", "fields": {"spacing": spacing, "childAlignment": align,
                                                        "childControlWidth": False, "childControlHeight": False,
                                                        "childForceExpandWidth": False}}


def write(name, doc, folder="ui"):
    path = os.path.join(OUT, folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- shared parts
def card_cell(name, size=84, active=True, count=True, level=False):
    """A card cell (the lobby's UIItemBase): an icon on its level frame, a count, a level."""
    kids = [node("Icon", stretch(10), [image(CLEAR, raycast=False, preserveAspect=True)])]
    if count:
        kids.append(label("CountText", rect((-6, 4), (size - 10, 26), (0.5, 0), pivot=(0.5, 0)), size=20,
                          align="LowerRight", color=INK))
    if level:
        kids.append(label("LevelUpText", rect((0, -4), (size - 8, 22), (0.5, 1), pivot=(0.5, 1)), size=16,
                          align="UpperCenter"))
    return node(name, rect((0, 0), (size, size)), [image(WHITE, "cell_1"), {"type": "UIItemBase"}], kids,
                active=active)


def goods_cell(name, size=110, active=True):
    """A goods cell (the lobby's UIGoodsItem): icon, rarity frame, debris mark, amount."""
    kids = [node("Icon", stretch(16), [image([0.55, 0.6, 0.7, 1], raycast=False)]),
            node("debris", rect((-size / 2 + 18, size / 2 - 18), (28, 28)),
                 [image(WHITE, "star", raycast=False, sliced=False)], active=False),
            label("TxtNum", rect((-10, 8), (size - 16, 30), (0.5, 0), pivot=(0.5, 0)), size=22, align="LowerRight")]
    return node(name, rect((0, 0), (size, size)), [image(WHITE, "cell_1"), {"type": "UIGoodsItem"}], kids,
                active=active)


def stats_panel(name="ItemStatsPanel", size=(420, 560), pos=(0, 0), extra=(), children=(), body_size=19, bottom=0):
    """The card information panel (ItemStatsPanel) with its named parts; the body is clipped to
    the panel, `bottom` units of which are left free for buttons laid over it."""
    w, h = size
    # The body runs from below the header to `bottom` above the panel's foot.
    body_h = h - 140 - bottom
    body_y = (bottom - 140) / 2
    # The panel's frame takes the colour of the card's level: a band round the dark face.
    return node(name, rect(pos, size), [image(WHITE, "panel_dark"), {"type": "ItemStatsPanel"}] + list(extra), [
        node("BackgroundImage", stretch(), [image(WHITE, "Image/UI/Level/Mask_0", raycast=False)]),
        node("Solid", stretch(10), [image([0.12, 0.1, 0.18, 0.98], raycast=False)]),
        node("IconBackgroundImage", rect((-w / 2 + 64, h / 2 - 64), (96, 96)), [image(WHITE, "cell_1", raycast=False)]),
        node("HeadIcon", rect((-w / 2 + 64, h / 2 - 64), (80, 80)), [image(CLEAR, raycast=False, preserveAspect=True)]),
        node("PlayerBodyUI", rect((-w / 2 + 64, h / 2 - 74), (96, 126)), [], active=False),
        label("ItemName", rect((56, h / 2 - 44), (w - 150, 40)), size=26, align="MiddleLeft"),
        label("ItemType", rect((56, h / 2 - 84), (w - 150, 30)), size=18, align="MiddleLeft", color=DIM),
        label("ItemLevel", rect((w / 2 - 56, h / 2 - 120), (90, 26)), size=18, align="MiddleRight"),
        node("Body", rect((0, body_y), (w - 36, body_h)), [{"type": "RectMask2D"}], [
            label("InforText", stretch(), size=body_size, align="UpperLeft")])] + list(children))


# The stat icons by their number, the same pictures texts draw inline for "[0]" ... "[15]".
ICONS = ["ui/stat_%d" % n for n in range(16)]
STATS = ["MaxHealth", "Armor", "Crit", "Lucky", "AttackSpeed", "PropertyDamage", "LifeRegeneration", "LifeSteal",
         "MeleeDamage", "Damage", "Dodge", "EngineeringScience", "Range", "RangedDamage", "Speed", "Harvest"]


def attributes(name, r, columns=2, row_height=34, width=520, size=20):
    """The run's sixteen stats (UIPlayerAttributes): a label per stat, its value the label's first text below."""
    col_w = width / columns
    rows = []
    per_col = (len(STATS) + columns - 1) // columns
    label_w = col_w - 110
    for i, stat in enumerate(STATS):
        c, k = divmod(i, per_col)
        # Icon, name, value from the column's left: 36 for the icon, then the name, then the value.
        x = -width / 2 + col_w * c + 36 + label_w / 2
        y = (per_col - 1) * row_height / 2 - k * row_height
        rows.append(label(stat, rect((x, y), (label_w, row_height)), size=size, align="MiddleLeft", children=[
            label("Value", rect((4, 0), (56, row_height), (1, 0.5), pivot=(0, 0.5)), value="0", size=size,
                  align="MiddleRight"),
            node("Icon", rect((-18, 0), (26, 26), (0, 0.5), pivot=(0.5, 0.5)),
                 [image(WHITE, raycast=False, preserveAspect=True)])]))
    # On the kit's dark panel, so that values at 0 (white), above (green) and below (red) all read.
    return node(name, r, [image(WHITE, "panel_dark", raycast=False), {"type": "CanvasGroup"},
                          {"type": "UIPlayerAttributes", "fields": {"IconSprites": ICONS}}], rows)


# ---------------------------------------------------------------- pause menu
def pause_menu():
    doc = popup("MenuPause", "MenuPause", (600, 980), [])
    equip = node("WeaponItemTemplate", rect((0, 0), (92, 92)), [image(WHITE, "cell_1"), {"type": "UIEquipItemBase"}], [
        node("Icon", stretch(12), [image(CLEAR, raycast=False, preserveAspect=True)]),
        label("LevelUpText", rect((0, 4), (84, 22), (0.5, 0), pivot=(0.5, 0)), size=16)], active=False)
    diamonds = node("Res0", rect((0, 0), (300, 60)), [image(WHITE, "panel_inner"), {"type": "UIShowItemBase"}], [
        node("Icon", rect((-118, 0), (46, 46)), [image(CLEAR, raycast=False, preserveAspect=True)]),
        label("ItemName", rect((26, 0), (220, 44)), size=24, align="MiddleLeft", color=INK)], active=False)
    wrapper = [
        title_bar(t("Txt_Pause_Title", "暂停", "Paused")),
        label("EquipTitle", rect((0, 372), (520, 36)), t("Txt_Pause_Equip", "装备", "Equipment"), size=26, color=INK),
        node("WeaponItemParent", rect((0, 296), (540, 96)), [row(10)], [equip]),
        node("ResItems", rect((0, 200), (540, 64)), [row(10)], [diamonds]),
        label("PropTitle", rect((0, 140), (520, 36)), t("Txt_Pause_Props", "道具", "Props"), size=26, color=INK),
        node("PropFrame", rect((0, -60), (548, 360)), [image(WHITE, "panel_inner", raycast=False)]),
        node("PropItemParent", rect((0, -60), (530, 340)), [grid((80, 80), (8, 8), 6)], [
            card_cell("ItemTemplate", 80, active=False)]),
        button("BtnExit", rect((-186, -410), (168, 76)), t("Txt_Pause_Exit", "离开", "Leave"), color="red", size=26),
        button("BtnNewGame", rect((0, -410), (168, 76)), t("Txt_Pause_NewGame", "重新开始", "Restart"), color="yellow",
               size=26),
        button("BtnContinue", rect((186, -410), (168, 76)), t("Txt_Pause_Continue", "继续", "Continue"),
               color="green", size=26)]
    doc["children"] = [
        node("Mask", stretch(), [image(MASK)]),
        node("Wrapper", rect((0, 0), (600, 980)), [image(WHITE, "panel_framed")], wrapper),
        node("BackItemPanel", stretch(), [image(CLEAR, raycast=False)]),
        stats_panel("ItemStatsPanel", (380, 460), (0, 0), extra=[{"type": "CanvasGroup"}], body_size=18)]
    return doc


# ---------------------------------------------------------------- result page
def result_page():
    def title(name, key, zh, en, color, picture, rays=True):
        kids = [node("Rays", rect((0, 0), (300, 300)), [image([1, 1, 1, 0.35], "rays", raycast=False, sliced=False)])] \
            if rays else []
        kids.append(label("Text", stretch(10), t(key, zh, en), size=44, color=color))
        return node(name, rect((0, 0), (460, 96)), [image(WHITE, picture, raycast=False)], kids, active=False)
    return popup("MenuGameOver", "MenuGameOver", (600, 1060), [
        node("Titles", rect((0, 440), (460, 96)), [], [
            title("TitleWon", "Txt_GameOver_Won", "胜利！", "Victory!", WHITE, "panel_title"),
            title("TitleLost", "Txt_GameOver_Lost", "战败", "Defeated", WHITE, "panel_title_blue", rays=False),
            title("TitleFirstWin", "Txt_GameOver_FirstWin", "首次通关！", "First clear!", WHITE, "panel_title")]),
        label("TxtMaxRecord", rect((0, 356), (520, 40)), size=26, color=INK),
        label("RewardTitle", rect((0, 312), (520, 36)), t("Txt_GameOver_Rewards", "获得奖励", "Rewards"), size=26,
              color=INK_SOFT),
        # Two rows of four: the base rewards and the first-clear ones.
        node("RewardFrame", rect((0, 168), (560, 250)), [image(WHITE, "panel_inner", raycast=False)]),
        node("ItemParent", rect((0, 168), (540, 240)), [grid((110, 110), (14, 10), 4, "MiddleCenter")], [
            goods_cell("Item", 110, active=False)]),
        node("MarkupObj", rect((0, 12), (300, 44)), [image(WHITE, "badge", raycast=False)], [
            label("MarkupLabel", rect((-40, 0), (200, 40)), t("Txt_GameOver_Bonus", "奖励加成", "Reward bonus"), size=22),
            label("TxtMarkupPrecent", rect((96, 0), (90, 40)), size=24, color=GOLD)], active=False),
        build_list("CardList", rect((0, -196), (560, 320))),
        button("BtnDouble", rect((-130, -420), (230, 86)), color="purple", children=[
            node("AdIcon", rect((-80, 0), (44, 44)), [image(WHITE, "icon_ad", raycast=False, sliced=False)]),
            label("Text", rect((22, 0), (160, 60)), t("Txt_GameOver_Double", "双倍领取", "Double"), size=28),
            label("TxtDoubelTimes", rect((0, -58), (220, 26)), size=18, color=INK_SOFT)]),
        button("BtnGet", rect((130, -420), (230, 86)), t("Txt_GameOver_Get", "领取", "Get"), color="green", size=30)],
        sorting=45)


def build_list(name, r):
    """The run's build (UICardList): its weapons in a row, its props in rows below (three
    rows of eight, clipped to the frame)."""
    w, h = r["sizeDelta"]
    cell = 60
    top = h / 2 - 40                  # the frame's top, below the title
    weapons_y = top - 12 - cell / 2
    props_h = 3 * cell + 2 * 6
    props_y = weapons_y - cell / 2 - 12 - props_h / 2
    return node(name, r, [{"type": "UICardList"}], [
        label("BuildTitle", rect((0, h / 2 - 18), (w, 36)), t("Txt_GameOver_Build", "本局构筑", "Your build"), size=24,
              color=INK_SOFT),
        node("BuildFrame", rect((0, -20), (w, h - 40)), [image(WHITE, "panel_inner", raycast=False)]),
        node("WeaponItemParent", rect((0, weapons_y), (w - 20, cell)), [row(6)]),
        node("PropItemParent", rect((0, props_y), (8 * cell + 7 * 6, props_h)),
             [grid((cell, cell), (6, 6), 8), {"type": "RectMask2D"}]),
        card_cell("ItemTemplate", cell, active=False)])


# ---------------------------------------------------------------- NPC panel
def offer_slot(i):
    x = -219 + 146 * i
    return node("Item%d" % i, rect((x, 0), (138, 206)), [{"type": "UIWarehouseItem"}], [
        node("ItemBtn", rect((0, 22), (130, 130)), [image(WHITE, "cell_1"), {"type": "Button"}], [
            node("Icon", stretch(14), [image(CLEAR, raycast=False, preserveAspect=True)]),
            label("WeaponEnhancement", rect((-6, 6), (110, 24), (0.5, 0), pivot=(0.5, 0)), size=18, align="LowerRight"),
            node("Recommend", rect((2, -2), (36, 36), (0, 1), pivot=(0, 1)), [image(CLEAR, "burst", raycast=False, sliced=False)]),
            node("LockTip", rect((-6, -6), (34, 34), (1, 1), pivot=(1, 1)), [{"type": "CanvasGroup", "fields": {"alpha": 0}}],
                 [node("Lock", stretch(), [image(WHITE, "lock", raycast=False, sliced=False)])])]),
        label("ItemName", rect((0, -74), (138, 56)), size=18)])


def warehouse():
    """The NPC panel on the battle: the offer strip on top and the reroll row under it; the card
    panel comes in on the right with its action buttons over its foot, the weapon list on the left."""
    strip = node("ItemsPanel", rect((0, 350), (600, 230)), [image(WHITE, "panel_dark", raycast=False)],
                 [offer_slot(i) for i in range(4)], scale=[0, 0, 1], rotation=-90)
    refresh = node("RefreshGroup", rect((60, 195), (300, 76)), [], [
        button("BtnRefresh", rect((0, 0), (250, 72)), color="yellow", children=[
            node("Icon", rect((-96, 0), (40, 40)), [image(WHITE, "icon_gold", raycast=False, sliced=False)]),
            label("RefreshText", rect((16, 0), (196, 56)), size=26)])], scale=[0, 0, 1])
    weapon_switch = node("BtnWeaponList", rect((-244, 195), (140, 72)),
                         [image(WHITE, "button_blue"), {"type": "Button", "fields": {"pressedSprite": "ui/button_blue_pressed"}}],
                         [label("Text", stretch(4), t("Txt_Warehouse_Weapons", "武器", "Weapons"), size=24)],
                         scale=[0, 0, 1])
    weapon_cells = [card_cell("Cell%d" % i, 70, count=False, level=True) for i in range(12)]
    weapon_list = node("WeaponList", rect((-640, -160), (160, 620), (0, 0.5), pivot=(0, 0.5)),
                       [image(WHITE, "panel_dark"), {"type": "UIWeaponList"}], [
        label("Title", rect((0, 284), (150, 36)), t("Txt_Warehouse_MyWeapons", "我的武器", "My weapons"), size=20),
        node("Items", rect((0, -20), (150, 550)), [grid((70, 70), (8, 8), 2)], weapon_cells)])
    infor = node("InforPanel", rect((640, -160), (360, 620), (1, 0.5), pivot=(1, 0.5)), [], [
        stats_panel("ItemStatsPanel", (360, 620), body_size=17, bottom=100)])

    def action(name, x, children):
        return node(name, rect((640, 0), (10, 10)), [], children)
    shop = action("ShopPanel", 0, [
        button("BtnBuy", rect((80, 0), (150, 80)), color="yellow", children=[
            label("BuyLabel", rect((0, 16), (140, 36)), t("Txt_Warehouse_Buy", "购买", "Buy"), size=26),
            node("PriceIcon", rect((-30, -18), (28, 28)), [image(WHITE, "icon_gold", raycast=False, sliced=False)]),
            label("ShopBuyText", rect((20, -18), (80, 30)), size=24, align="MiddleLeft")]),
        node("LockButton", rect((0, 0), (10, 10)), [], [
            node("BtnLock", rect((-80, 0), (80, 80)), [image(WHITE, "button_round_blue", sliced=False), {"type": "Button"}], [
                # Round like its button: its alpha says whether the offer is locked.
                node("LockBackImage", stretch(8), [image([1, 1, 1, 0.3], "level_circle", raycast=False, sliced=False)]),
                node("LockIcon", stretch(18), [image(WHITE, "Image/UI/Icon/Unlock", raycast=False, sliced=False)])])])])
    upgrade = action("UpgradePanel", 0, [
        button("BtnSelectUpgrade", rect((0, 0), (200, 80)), t("Txt_Warehouse_Select", "选择", "Select"), color="green")])
    box = action("BoxPanel", 0, [
        button("BtnBoxSelect", rect((-80, 0), (150, 80)), t("Txt_Warehouse_Take", "拿取", "Take"), color="green")])
    combine = action("CombinePanel", 0, [
        button("BtnCombine", rect((-80, 0), (150, 80)), t("Txt_Warehouse_Combine", "合成", "Combine"), color="purple")])
    recycle = action("RecyclePanel", 0, [
        button("BtnRecycle", rect((80, 0), (150, 80)), color="red", children=[label("RecycleText", stretch(6), size=21)])])
    # The action buttons lie over the card panel's foot: x 37 is where a panel shows.
    actions = node("ActionArea", rect((43, -420), (10, 10)), [], [shop, upgrade, box, combine, recycle])
    cancel = button("BtnCancel", rect((0, -520), (200, 64)), t("Txt_Warehouse_Cancel", "取消", "Cancel"), color="blue",
                    extra=[{"type": "CanvasGroup", "fields": {"alpha": 0}}])
    tip = node("TipCanvas", rect((0, 505), (560, 60)), [image([0, 0, 0, 0.5], "panel_dark", raycast=False),
                                                        {"type": "CanvasGroup", "fields": {"alpha": 0}}], [
        label("Text", stretch(6), t("Txt_Warehouse_Hint", "走近商人购买道具，走近贤者挑选升级",
                                    "Walk up to the merchant to shop, to the sage to level up"), size=21)])
    # The column clips: the parts wait out of sight just past its edges, which a window
    # wider than a phone would otherwise show.
    return root("UIWarehouse", "UIWarehouse", 25, children=[
        node("Column", rect((0, 0), (640, 1136)), [{"type": "RectMask2D"}], [
            tip, strip,
            label("CanSelectCountText", rect((270, 195), (80, 36)), size=24, color=GOLD),
            refresh, weapon_switch, weapon_list, infor, actions,
            label("HandleTip", rect((-190, 80), (220, 70)), size=21, color=RED),
            cancel,
            node("Buttons", rect((0, 0), (10, 10)), [], active=False),
            attributes("PlayerAttributes", rect((0, -160), (560, 320)))])])


# ---------------------------------------------------------------- diamond lottery
def game_reward():
    bands = []
    for x, w, mult, color in [(0, 100, 5, [1, 0.45, 0.2, 1]), (-82, 65, 4, [1, 0.7, 0.25, 1]), (82, 65, 4, [1, 0.7, 0.25, 1]),
                              (-137, 45, 3, [0.95, 0.85, 0.35, 1]), (137, 45, 3, [0.95, 0.85, 0.35, 1]),
                              (-187, 55, 2, [0.55, 0.8, 0.45, 1]), (187, 55, 2, [0.55, 0.8, 0.45, 1])]:
        bands.append(node("Band%s%d" % ("L" if x < 0 else "R" if x > 0 else "M", mult), rect((x, 0), (w, 46)),
                          [image(color, raycast=False)], [label("Text", stretch(), value="X%d" % mult, size=20, color=INK)]))
    scale = node("Scale", rect((0, -5), (430, 46)), [image([0.3, 0.3, 0.36, 1], raycast=False)], bands)
    lottery = node("Lottery", rect((0, -60), (560, 470)), [image(WHITE, "panel_inner", raycast=False)], [
        label("LotteryTitle", rect((0, 190), (520, 40)), t("Txt_GameReward_Lottery", "停在哪里，钻石就翻几倍",
                                                           "Stop the arrow to multiply your diamonds"), size=22,
              color=INK),
        node("RewardIcon", rect((-70, 110), (54, 54)), [image(WHITE, "icon_diamond", raycast=False, sliced=False)]),
        label("RewardText", rect((20, 110), (140, 50)), value="X0", size=36, color=INK, align="MiddleLeft"),
        scale,
        node("Cursor", rect((-215, -5), (8, 70)), [image(INK, raycast=False)], [
            node("Knob", rect((0, 40), (26, 26)), [image(WHITE, "dot_on", raycast=False, sliced=False)])]),
        label("RewardAddText", rect((0, -60), (300, 44)), value="X0", size=32, color=[0.85, 0.35, 0.1, 1]),
        button("BtnAD", rect((0, -130), (300, 80)), color="purple", children=[
            node("AdIcon", rect((-110, 0), (40, 40)), [image(WHITE, "icon_ad", raycast=False, sliced=False)]),
            label("Text", rect((20, 0), (230, 60)), t("Txt_GameReward_Watch", "看广告领取多倍", "Watch to multiply"),
                  size=24)]),
        node("NoThanks", rect((0, -200), (240, 50)), [], [
            button("BtnNoThanks", rect((0, 0), (240, 50)), t("Txt_GameReward_NoThanks", "不用了，直接领取", "No thanks"),
                   color="blue", size=20)], active=False),
        node("Tip", rect((0, 0), (360, 160)), [image(WHITE, "panel_framed", raycast=False)], [
            label("TipTitle", rect((0, 30), (320, 40)), t("Txt_GameReward_Got", "获得钻石", "Diamonds won"), size=26,
                  color=INK),
            node("TipIcon", rect((-60, -30), (48, 48)), [image(WHITE, "icon_diamond", raycast=False, sliced=False)]),
            label("TipDiamondValue", rect((20, -30), (140, 48)), size=34, color=INK, align="MiddleLeft")],
             scale=[0, 0, 1])], scale=[0, 0, 1])
    slider = node("Slider", rect((0, 300), (480, 36)), [], [
        node("SliderBack", stretch(), [image(WHITE, "bar_back", raycast=False)]),
        node("SliderImage", stretch(4), [image(WHITE, "bar_fill_purple", raycast=False, type="Filled",
                                               fillMethod="Horizontal", fillOrigin=0),
                                         {"type": "UIShadow", "fields": {"effectDistance": [0, 0],
                                                                         "effectColor": [1, 0.9, 0.3, 0.8]}}]),
        node("SliderIcon", rect((-250, 0), (44, 44)), [image(WHITE, "icon_diamond", raycast=False, sliced=False)])],
        active=False)
    return root("UIGameReward", "UIGameReward", 44, {"CursorSpeed": 1.2, "NoThanksDelayShowTime": 2.0,
                                                     "CoinClips": ["audio/coin_01", "audio/coin_02", "audio/coin_03"]},
                children=[
        node("LotteryBG", stretch(), [image(MASK, raycast=False)]),
        node("Wrapper", rect((0, 0), (600, 700)), [image(WHITE, "panel_framed")], [
            title_bar(t("Txt_GameReward_Title", "钻石收集", "Diamond collection"), name="Title"),
            slider,
            button("BtnLottery", rect((0, 230), (260, 72)), t("Txt_GameReward_Open", "开启奖励", "Open the reward"),
                   color="yellow", size=24),
            lottery])])


# ---------------------------------------------------------------- end-of-run panel and pass settlement
def game_finish():
    finish = node("FinishPanel", rect((0, 80), (600, 860)), [image(WHITE, "panel_framed"), {"type": "UIGameFinish",
                                                                                         "fields": {"ScaleFactor": 140}}], [
        node("TitleBar", rect((0, 24), (540, 72), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_title", raycast=False)],
             [label("TitleText", stretch(8), size=28)]),
        node("Stage", rect((0, 220), (300, 240)), [image(WHITE, "glow", raycast=False, sliced=False)]),
        node("ShowPlayer", rect((0, 250), (10, 10)), []),
        attributes("AttributesPage", rect((0, -110), (560, 300)), size=19, row_height=34),
        button("BtnBack", rect((-190, -360), (170, 76)), t("Txt_GameFinish_Back", "返回大厅", "Lobby"), color="blue",
               size=24),
        button("BtnNewGame", rect((0, -360), (170, 76)), t("Txt_GameFinish_NewGame", "新的对局", "New game"),
               color="yellow", size=24),
        button("BtnReTry", rect((190, -360), (170, 76)), t("Txt_GameFinish_Retry", "再试一次", "Try again"),
               color="green", size=24),
        round_button("BtnShare", rect((240, 390), (64, 64)), "button_round_purple", "icon_share"),
        round_button("DYShareBtn", rect((170, 390), (64, 64)), "button_round_red", "icon_share")])
    settlement = node("Settlement", stretch(), [{"type": "UISettlement"}], [
        node("Background", rect((10000, 0), (640, 1136)), [image(MASK)]),
        node("Content", rect((0, -480), (560, 150)), [image(WHITE, "panel_dark")], [
            label("PassTitle", rect((0, 48), (520, 34)), t("Txt_Settlement_Title", "通行证经验", "Pass experience"),
                  size=22, color=DIM),
            label("LvTextLeft", rect((-230, -6), (80, 34)), size=24),
            label("LvTextRight", rect((230, -6), (80, 34)), size=24),
            node("SliderBack", rect((0, -6), (360, 28)), [image(WHITE, "bar_back", raycast=False)]),
            node("SliderValue", rect((0, -6), (352, 20)), [image(WHITE, "bar_fill_orange", raycast=False, type="Filled",
                                                                 fillMethod="Horizontal", fillOrigin=0)]),
            node("LevelUpTip", rect((-130, -48), (34, 34)), [image(WHITE, "star", raycast=False, sliced=False)]),
            label("TipObject", rect((0, -48), (200, 34)), t("Txt_Settlement_LevelUp", "等级提升！", "Level up!"), size=22)],
             scale=[0, 0, 1])])
    return root("", "", 44, children=[node("Mask", stretch(), [image(MASK)]), finish, settlement])


# ---------------------------------------------------------------- joystick and frame rate
def joystick():
    area = node("JoystickArea", stretch(), [image(CLEAR), {"type": "CanvasGroup"},
                                            {"type": "UIJoystick", "fields": {"magnitudeMultiplier": 1}}], [
        node("Container", rect((0, -380), (220, 220)), [image([1, 1, 1, 0.8], "joystick_base", raycast=False,
                                                              sliced=False)], [
            node("Handle", rect((0, 0), (96, 96)), [image([1, 1, 1, 0.95], "joystick_knob", raycast=False,
                                                          sliced=False)])]),
        label("MoveTip", rect((0, -230), (520, 50)), t("Txt_Joystick_Tip", "按住屏幕拖动来移动", "Hold and drag to move"),
              size=30, color=[1, 0.92, 0.02, 0])])
    # Under the backpack (10) and the NPC panel: the stick takes only the touches the
    # screens over the arena leave.
    return root("", "", 8, children=[area])


def frame_rate():
    gradient = {"colorKeys": [{"color": [1, 0.2, 0.2], "time": 0}, {"color": [1, 0.85, 0.2], "time": 0.5},
                              {"color": [0.3, 1, 0.3], "time": 1}],
                "alphaKeys": [{"alpha": 1, "time": 0}]}
    return root("", "", 90, children=[
        # The bottom-left corner: the top-left one holds the player's bars.
        node("FPS", rect((16, 16), (220, 36), (0, 0), pivot=(0, 0)),
             [text_comp("", 22, "MiddleLeft"),
              {"type": "FrameRate", "fields": {"updateInterval": 0.4, "textGradient": gradient}}])])


def main():
    write("MenuPause", pause_menu())
    write("MenuGameOver", result_page())
    write("UIWarehouse", warehouse())
    write("UIGameReward", game_reward())
    write("UIGameFinish", game_finish())
    write("UIMoveJoystick", joystick())
    write("FrameRate", frame_rate())
    # Texts the code reads by key (the views name theirs above).
    t("Txt_BackpackGameUI_Highest", "最高纪录：第{0}波", "Best: wave {0}")
    t("Txt_UI_HighestScore", "本次得分：{0}", "Score: {0}")
    # Names of the weapon stat lines of the card panel.
    t("Txt_GameUI_Critical", "暴击", "Critical")
    t("Txt_GameUI_Cooldown", "冷却", "Cooldown")
    t("Txt_UI_ChallengeExitTip", "离开挑战将按失败结算，确定离开吗？", "Leaving the challenge counts as a loss. Leave?")
    write("screens_run_menus", dict(sorted(TEXTS.items())), folder="i18n")


if __name__ == "__main__":
    main()
