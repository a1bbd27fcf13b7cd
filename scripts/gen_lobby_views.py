#!/usr/bin/env python3
"""Writes the lobby's views (content/ui/<MenuType>.json) and their texts
(content/i18n/lobby_ui.json).

The views are portrait screens on the 640 x 1136 reference canvas, matched by height.
Pages keep their widgets in a centred 640-wide column over a full-screen background;
popups lay a dimming mask under a panel named "Wrapper" (it zooms in when opened).
Every widget the code binds is named here; the tests check the names.
Deterministic: running it again reproduces the committed files. Run from the
repository root:  python3 scripts/gen_lobby_views.py [output folder]
"""
import json
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
TEXTS = {}

# ---------------------------------------------------------------- palette
BG = [0.09, 0.11, 0.16, 1]
PANEL = [0.16, 0.19, 0.27, 0.97]
PANEL_DARK = [0.11, 0.13, 0.19, 0.97]
BAR = [0.12, 0.14, 0.21, 0.95]
BUTTON = [0.25, 0.47, 0.82, 1]
BUTTON_GREEN = [0.22, 0.62, 0.35, 1]
BUTTON_ORANGE = [0.88, 0.52, 0.16, 1]
BUTTON_GREY = [0.33, 0.36, 0.44, 1]
RED = [0.9, 0.2, 0.2, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.84, 0.3, 1]
DIM = [0.72, 0.76, 0.84, 1]
MASK = [0, 0, 0, 0.6]
CLEAR = [0, 0, 0, 0]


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


def node(name, r, comps=(), children=(), active=True):
    n = {"name": name, "rect": r}
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(color=WHITE, sprite=None, raycast=True, **fields):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    if not raycast:
        f["raycastTarget"] = False
    f.update(fields)
    return {"type": "Image", "fields": f}


def text_comp(value="", size=26, align="MiddleCenter", color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color,
                                       "raycastTarget": False}}


def label(name, r, key=None, value="", size=26, align="MiddleCenter", color=WHITE, active=True):
    comps = [text_comp(value, size, align, color)]
    if key:
        comps.append({"type": "UILocalize", "fields": {"key": key}})
    return node(name, r, comps, active=active)


def button(name, r, key=None, value="", color=BUTTON, size=26, extra=(), children=(), active=True):
    kids = [label("Text", stretch(4), key, value, size)] if (key or value) else []
    return node(name, r, [image(color), {"type": "Button"}] + list(extra), kids + list(children), active=active)


def red_point(pos=(-4, -4)):
    return node("RedPoint", rect(pos, (20, 20), (1, 1), (1, 1), (1, 1)), [image(RED, raycast=False)], active=False)


def root(menu_type, component, sorting, fields=None, extra=(), children=()):
    f = {"MenuID": menu_type}
    if fields:
        f.update(fields)
    comps = [{"type": "Canvas", "fields": {"sortingOrder": sorting}},
             {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                 "referenceResolution": [640, 1136], "matchWidthOrHeight": 1}},
             {"type": "CanvasGroup"},
             {"type": component, "fields": f}] + list(extra)
    return {"rect": stretch(), "components": comps, "children": list(children)}


def popup(menu_type, component, size, children, title=None, sorting=30, fields=None):
    wrapper_kids = []
    if title:
        wrapper_kids.append(label("Title", rect((0, -18), (size[0] - 40, 56), (0.5, 1), pivot=(0.5, 1)), title, size=34,
                                  color=GOLD))
    wrapper_kids += children
    return root(menu_type, component, sorting, fields, children=[
        node("Mask", stretch(), [image(MASK)]),
        node("Wrapper", rect((0, 0), size), [image(PANEL)], wrapper_kids)])


def write(name, doc):
    path = os.path.join(OUT, "ui", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- cells
def goods_cell(name, size=110, active=True, select=False):
    kids = [node("Icon", stretch(12), [image([0.85, 0.88, 0.95, 1], raycast=False)]),
            node("debris", rect((-size / 2 + 16, size / 2 - 16), (24, 24)), [image(GOLD, raycast=False)],
                 active=False),
            label("TxtNum", rect((0, 6), (size - 8, 30), (0.5, 0), pivot=(0.5, 0)), size=22, align="LowerRight")]
    comp = "UISelectGoodsItem" if select else "UIGoodsItem"
    if select:
        kids += [label("TxtAddNum", rect((0, -size / 2 - 22), (60, 36)), value="0", size=24),
                 button("BtnReduce", rect((-50, -size / 2 - 22), (40, 36)), value="-"),
                 button("BtnAdd", rect((50, -size / 2 - 22), (40, 36)), value="+")]
    return node(name, rect((0, 0), (size, size)), [image(BUTTON_GREY), {"type": comp}], kids, active=active)


def weapon_row(name, pos=(0, 0), active=True):
    """A row of the loadout: 150 x 200, the selection panel with its buttons over it."""
    select = node("SelectItem", stretch(), [image([0, 0, 0, 0.55], raycast=False)], [
        button("Button2", rect((0, 40), (120, 44)), t("Txt_Lobby_TakeOn", "装备", "Equip"), color=BUTTON_GREEN, size=22),
        button("Button3", rect((0, 40), (120, 44)), t("Txt_Lobby_TakeOff", "卸下", "Remove"), color=BUTTON_ORANGE,
               size=22),
        button("Button", rect((0, -14), (120, 44)), t("Txt_Lobby_Info", "详情", "Details"), color=BUTTON, size=22)],
        active=False)
    normal = node("StateNormal", stretch(), [], [
        node("ImgPiece", rect((-52, -70), (22, 22)), [image(GOLD, raycast=False)]),
        node("PieceProgress", rect((10, -70), (104, 18)), [image([0.05, 0.06, 0.09, 1], raycast=False),
                                                           {"type": "Slider", "fields": {"fillRect": "Fill",
                                                                                         "interactable": False}}],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                   [image([1, 0.92, 0.02, 1], raycast=False)])]),
        label("TxtPieceCount", rect((10, -70), (104, 20)), value="0/5", size=16),
        node("AnimLevelUp", rect((56, 82), (24, 24)), [image([0.2, 0.95, 0.3, 1], raycast=False)], active=False)])
    locked = node("StateLocked", stretch(), [image([0, 0, 0, 0.45], raycast=False)], [
        label("TxtUnlockTips", rect((0, -62), (140, 50)), size=17, color=DIM)], active=False)
    return node(name, rect(pos, (150, 200)), [image(BUTTON_GREY), {"type": "UIEquipItem",
                                                                      "fields": {"EquipClip": "audio/click"}}], [
        node("Icon", rect((0, 34), (100, 100)), [image([0.85, 0.88, 0.95, 1], raycast=False)]),
        label("ItemName", rect((0, -24), (146, 30)), size=20),
        label("LevelText", rect((-40, 84), (70, 24)), size=16, align="MiddleLeft"),
        normal, locked, select], active=active)


# ---------------------------------------------------------------- battle page
def choice_page():
    column = node("Column", rect((0, 0), (640, 1136)), [], [
        node("BackBtn", rect((24, -160), (100, 56), (0, 1), pivot=(0, 1)), [image(BUTTON_GREY), {"type": "Button"}],
             [label("Text", stretch(4), t("Txt_Lobby_Title", "标题", "Title"), size=22)]),
        button("SettingBtn", rect((-24, -160), (100, 56), (1, 1), pivot=(1, 1)), t("Txt_Lobby_Settings", "设置", "Settings"),
               color=BUTTON_GREY, size=22),
        label("LevelName", rect((0, 300), (460, 56)), size=38, color=GOLD),
        node("MapIcon", rect((0, 120), (500, 280)), [image([0.2, 0.38, 0.3, 1], raycast=False)]),
        node("MonsterAnimRoot", rect((0, 120), (10, 10)), []),
        node("SwipeArea", rect((0, 120), (600, 300)), [image(CLEAR), {"type": "OnTouchEvent"}]),
        label("LevelMax", rect((0, -48), (460, 36)), size=24, color=DIM),
        button("LevelBtnLeft", rect((-284, 120), (60, 110)), value="<", color=BUTTON_GREY, size=40),
        button("LevelBtnRight", rect((284, 120), (60, 110)), value=">", color=BUTTON_GREY, size=40),
        node("LockLevel", rect((0, -300), (420, 96)), [image([0.05, 0.05, 0.08, 0.85])], [
            label("Text", stretch(6), t("Txt_Lobby_LevelLocked", "通关前一难度后解锁", "Clear the difficulty before to unlock"),
                  size=26, color=DIM)], active=False),
        node("MonsterIcon", rect((0, -200), (160, 160)), []),
        node("RawImage", rect((0, -200), (10, 10)), [], active=False),
        node("StartButton0", rect((0, -300), (340, 96)), [image(BUTTON_GREEN), {"type": "Button"}], [
            label("Text", rect((0, 10), (340, 48)), t("Txt_Lobby_Start", "开始战斗", "Start"), size=36),
            label("Cost", rect((0, -26), (340, 28)), t("Txt_Lobby_StartCost", "消耗 5 体力", "Costs 5 stamina"), size=20,
                  color=[0.9, 1, 0.9, 1])]),
        button("StartButton1", rect((0, -300), (340, 96)), t("Txt_Lobby_Start", "开始战斗", "Start"), color=BUTTON_GREEN,
               active=False),
        button("RestartBtn", rect((0, -388), (220, 52)), t("Txt_Lobby_Restart", "重新开始", "Restart"), color=BUTTON_ORANGE,
               size=24, active=False),
        node("SweepButton", rect((-240, -300), (110, 70)), [image(BUTTON), {"type": "Button"},
                                                            {"type": "LockBtn", "fields": {"LockType": 0, "TypeId": 0}}],
             [label("Text", stretch(4), t("Txt_Lobby_Sweep", "扫荡", "Sweep"), size=24)], active=False)])
    mask = node("EnterMask", stretch(), [image([0, 0, 0, 0.55])], [
        label("Text", rect((0, 0), (600, 60)), t("Txt_Lobby_Entering", "正在进入战斗……", "Entering the battle..."), size=32)],
        active=False)
    return root("MenuChoicePage", "UIChoicePage", 10, {
        "LevelChangeClip": "audio/click",
        "playerDataName": "Character_001",
        "SpMapIcons": ["Map_Icon_%02d" % i for i in range(21)]},
        children=[node("Bg", stretch(), [image(BG)]), column, mask])


# ---------------------------------------------------------------- page bar
PAGES = [("BtnShop", t("Txt_Lobby_Shop", "商店", "Shop"), 1, 1),
         ("BtnBattle", t("Txt_Lobby_Battle", "战斗", "Battle"), None, None),
         ("BtnLoadout", t("Txt_Lobby_Loadout", "武器", "Weapons"), None, None),
         ("BtnActivities", t("Txt_Lobby_Activities", "活动", "Events"), 9, 1),
         ("BtnTalents", t("Txt_Lobby_Talents", "天赋", "Talents"), 3, 1)]
GIFT_TABS = [t("Txt_Lobby_GiftTab0", "推荐", "Picks"), t("Txt_Lobby_GiftTab1", "每日", "Daily"),
             t("Txt_Lobby_GiftTab2", "每周", "Weekly"), t("Txt_Lobby_GiftTab3", "累充", "Top-up"),
             t("Txt_Lobby_GiftTab4", "消费", "Spending")]


def select_button(name, r, key, lock=None):
    comps = [image(BUTTON_GREY), {"type": "Button"},
             {"type": "UISelectButton", "fields": {"colorBg": [BUTTON_GREY, BUTTON],
                                                   "colorText": [DIM, WHITE]}}]
    kids = [label("Text", stretch(4), key, size=26), red_point()]
    if lock is not None:
        comps.append({"type": "LockBtn", "fields": {"LockType": lock[0], "TypeId": lock[1]}})
        kids.append(node("LockObj", rect((0, 4), (104, 24), (0.5, 0), pivot=(0.5, 0)),
                         [image([0.05, 0.05, 0.08, 0.85], raycast=False)],
                         [label("Text", stretch(), t("Txt_Lobby_LockedMark", "未解锁", "Locked"), size=15, color=DIM)]))
    return node(name, r, comps, kids)


def currency(name, pos, color, text_name, button_name, key):
    return node(button_name, rect(pos, (150, 50)), [image(PANEL_DARK), {"type": "Button"}], [
        node("Icon", rect((-54, 0), (34, 34)), [image(color, raycast=False)]),
        label(text_name, rect((14, 0), (100, 40)), value="0", size=24, align="MiddleLeft"),
        label("Name", rect((0, 28), (150, 20)), key, size=14, color=DIM)])


def navigation():
    top = node("Top", rect((0, 0), (640, 140), (0.5, 1), pivot=(0.5, 1)), [image(BAR)], [
        currency("Strength", (-215, 30), [0.35, 0.85, 0.45, 1], "TxtStrength", "BtnStrength",
                 t("Txt_Lobby_Stamina", "体力", "Stamina")),
        label("TxtStrengthCD", rect((-215, -8), (150, 22)), value="", size=16, color=DIM),
        currency("Diamond", (-50, 30), [0.4, 0.8, 1, 1], "TxtDiamond", "BtnDiamondAd",
                 t("Txt_Lobby_Diamond", "钻石", "Diamonds")),
        currency("Gold", (115, 30), GOLD, "TxtGolds", "BtnGoldAd", t("Txt_Lobby_Gold", "金币", "Gold")),
        button("BtnSetting", rect((262, 30), (80, 50)), t("Txt_Lobby_Settings", "设置", "Settings"), color=BUTTON_GREY,
               size=18),
        label("TxtLevel", rect((-250, -40), (90, 28)), value="Lv.1", size=22, color=GOLD),
        node("SliderExp", rect((0, -40), (360, 16)), [image([0.05, 0.06, 0.09, 1], raycast=False),
                                                      {"type": "Slider", "fields": {"fillRect": "Fill",
                                                                                    "interactable": False}}],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                   [image([0.45, 0.75, 1, 1], raycast=False)])]),
        label("TxtExp", rect((250, -40), (110, 28)), value="0/50", size=18, color=DIM),
        node("GoldEffect", rect((115, 30), (170, 60)), [image([1, 0.85, 0.2, 0.35], raycast=False)], active=False),
        node("GemEffect", rect((-50, 30), (170, 60)), [image([0.4, 0.8, 1, 0.35], raycast=False)], active=False),
        node("StrengthEffect", rect((-215, 30), (170, 60)), [image([0.35, 0.95, 0.45, 0.35], raycast=False)],
             active=False)])
    buttons = []
    for i, (name, key, lock_type, type_id) in enumerate(PAGES):
        lock = (lock_type, type_id) if lock_type is not None else None
        buttons.append(select_button(name, rect((-256 + 128 * i, 0), (120, 96)), key, lock))
    bottom = node("Bottom", rect((0, 0), (640, 120), (0.5, 0), pivot=(0.5, 0)), [image(BAR)], [
        node("Btns", stretch(), [], buttons)])
    back = button("BtnBack", rect((24, 24), (140, 64), (0, 0), pivot=(0, 0)), t("Txt_Lobby_Back", "返回", "Back"),
                  color=BUTTON_GREY, active=False)
    tabs = [select_button("GiftTab%d" % i, rect((-256 + 128 * i, 0), (120, 60)), key) for i, key in enumerate(GIFT_TABS)]
    gifts = node("GiftBtns", rect((0, -150), (640, 70), (0.5, 1), pivot=(0.5, 1)), [], tabs, active=False)
    return root("MenuNavigation", "Navigation", 20, children=[
        node("Column", rect((0, 0), (640, 1136)), [], [top, gifts, bottom, back])])


# ---------------------------------------------------------------- stamina, settings
def buy_strength():
    option = lambda name, pos, price_key, count_name, color: node(name + "Panel", rect(pos, (220, 250)),
                                                                       [image(PANEL_DARK)], [
        node("Icon", rect((0, 60), (80, 80)), [image([0.35, 0.85, 0.45, 1], raycast=False)]),
        label("Amount", rect((0, 0), (200, 30)), value="+15", size=28, color=GOLD),
        button(name, rect((0, -60), (190, 60)), price_key, color=color, size=24),
        label(count_name, rect((0, -108), (210, 26)), size=18, color=DIM)])
    return popup("MenuBuyStrength", "MenuBuyStrength", (540, 560), [
        label("Offer", rect((0, 150), (480, 36)), t("Txt_Lobby_StaminaOffer", "补充体力，继续冒险", "Top up your stamina"),
              size=24, color=DIM),
        option("BtnBuy", (-125, -60), t("Txt_Lobby_BuyWithGems", "150 钻石", "150 diamonds"), "TxtRemainingBuyTimes", BUTTON),
        option("BtnADFree", (125, -60), t("Txt_Lobby_WatchAd", "看广告", "Watch an ad"), "TxtRemainingFreeTimes",
               BUTTON_GREEN),
        button("BtnClose", rect((-12, -12), (56, 56), (1, 1), pivot=(1, 1)), value="X", color=BUTTON_GREY)],
        title=t("Txt_Lobby_BuyStamina", "购买体力", "Buy stamina"))


def settings():
    row = lambda y, key, zh, en: label("Label" + key, rect((-150, y), (200, 44)), t(key, zh, en), size=26,
                                       align="MiddleLeft")
    dropdown = node("LanguageDropdown", rect((80, 140), (260, 56)),
                    [image(PANEL_DARK), {"type": "Dropdown", "fields": {"captionText": "Label", "itemHeight": 44}}],
                    [label("Label", stretch(6), value="", size=24), label("Arrow", rect((-8, 0), (30, 40), (1, 0.5),
                                                                                        pivot=(1, 0.5)), value="v")])
    slider = node("SoundSlider", rect((80, 40), (260, 28)),
                  [image([0.05, 0.06, 0.09, 1]), {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1,
                                                                               "fillRect": "Fill", "handleRect": "Handle"}}],
                  [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                        [image(BUTTON, raycast=False)]),
                   node("Handle", rect((0, 0), (28, 40), (0.5, 0.5)), [image(WHITE, raycast=False)])])
    toggle = node("FrameRateToggle", rect((170, -60), (56, 56)),
                  [image(PANEL_DARK), {"type": "Toggle", "fields": {"graphic": "Check"}}],
                  [node("Check", rect((0, 0), (34, 34)), [image(BUTTON_GREEN, raycast=False)])])
    return popup("MenuSettings", "MenuSettings", (560, 480), [
        row(140, "Txt_Lobby_Language", "语言", "Language"), dropdown,
        row(40, "Txt_Lobby_Sound", "音量", "Volume"), slider,
        row(-60, "Txt_Lobby_FrameRate", "显示帧率", "Show frame rate"), toggle,
        button("BtnClose", rect((0, 30), (200, 60), (0.5, 0), pivot=(0.5, 0)), t("Txt_Lobby_Close", "关闭", "Close"),
               color=BUTTON_GREY)],
        title=t("Txt_Lobby_Settings", "设置", "Settings"))


# ---------------------------------------------------------------- loadout
def equip_bag(menu_type, component, covers):
    slots = []
    for i in range(8):
        x = -240 + 160 * (i % 4)
        y = 330 - 210 * (i // 4)
        slots.append(weapon_row("Take%d" % i, (x, y), active=False))
    cover_nodes = []
    if covers:
        for n, i in enumerate((6, 7)):
            x = -240 + 160 * (i % 4)
            cover_nodes.append(node("LockedTakePos%d" % n, rect((x, 120), (150, 200)), [image([0.06, 0.07, 0.1, 0.92])], [
                label("Text", stretch(8), t("Txt_Lobby_SlotLocked%d" % n, "通关第%d关开启" % (1 if n == 0 else 3),
                                            "Opens after level %d" % (1 if n == 0 else 3)), size=20, color=DIM)]))
    grid = lambda name: node(name, rect((0, 0), (640, 210), (0.5, 1), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 200], "spacing": [10, 10], "constraint": "FixedColumnCount",
                                               "constraintCount": 4, "childAlignment": "UpperCenter"}}])
    content = node("Content", rect((0, 0), (640, 900), (0.5, 1), pivot=(0.5, 1)),
                   [{"type": "VerticalLayoutGroup", "fields": {"spacing": 16, "childControlHeight": False,
                                                               "childControlWidth": False,
                                                               "childForceExpandHeight": False,
                                                               "childAlignment": "UpperCenter"}},
                    {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [
        label("UnlockTitle", rect((0, 0), (600, 40)), t("Txt_Lobby_Unlocked", "可用武器", "Available weapons"), size=26,
              color=GOLD),
        grid("UnlockParent"),
        label("LockedTitle", rect((0, 0), (600, 40)), t("Txt_Lobby_LockedWeapons", "未解锁武器", "Locked weapons"), size=26,
              color=DIM),
        grid("LockedParent")])
    scroll = node("Scroll", rect((0, -290), (640, 420)), [image([0, 0, 0, 0.2]), {"type": "RectMask2D"},
                                                         {"type": "ScrollRect", "fields": {"content": "Content",
                                                                                           "horizontal": False,
                                                                                           "movementType": "Clamped"}}],
                  [content])
    column = node("Column", rect((0, 0), (640, 1136)), [], [
        label("CarriedTitle", rect((0, 450), (400, 40)), t("Txt_Lobby_Carried", "出战武器", "Carried weapons"), size=30,
              color=GOLD),
        label("TakeCount", rect((250, 450), (120, 40)), value="0/6", size=28),
        *slots, *cover_nodes, scroll,
        weapon_row("ItemTemplate", (0, 0), active=False)])
    return root(menu_type, component, 10, children=[node("Bg", stretch(), [image(BG)]), column])


# ---------------------------------------------------------------- rewards
def get_goods():
    return popup("MenuGetGoods", "UIShowGetGoods", (560, 520), [
        node("ItemParent", rect((0, 20), (500, 300)), [
            {"type": "GridLayoutGroup", "fields": {"cellSize": [110, 110], "spacing": [14, 14],
                                                   "constraint": "FixedColumnCount", "constraintCount": 4,
                                                   "childAlignment": "MiddleCenter"}}]),
        goods_cell("Item", active=False),
        button("BtnClose", rect((0, 30), (220, 64), (0.5, 0), pivot=(0.5, 0)), t("Txt_Lobby_Collect", "收下", "Collect"),
               color=BUTTON_GREEN)],
        title=t("Txt_Lobby_GetGoods", "获得物品", "You got"), sorting=40)


def weapon_card():
    front = node("Front", rect((0, 40), (300, 420)), [image([0.28, 0.3, 0.42, 1])], [
        node("Icon", rect((0, 50), (200, 200)), [image([0.85, 0.88, 0.95, 1], raycast=False)]),
        label("TxtName", rect((0, -110), (280, 44)), size=30, color=GOLD),
        label("TxtWeaponLevel", rect((0, -160), (280, 30)), size=22, color=DIM)])
    back = node("Back", rect((0, 40), (300, 420)), [image([0.2, 0.28, 0.55, 1])], [
        label("Mark", rect((0, 30), (200, 120)), value="?", size=110, color=[0.7, 0.78, 1, 1]),
        node("BtnTurn", stretch(), [image(CLEAR), {"type": "Button"}]),
        label("Hint", rect((0, -150), (280, 36)), t("Txt_Lobby_TapToTurn", "点击翻开", "Tap to turn"), size=24)])
    return popup("UIShowGetWeaponCard", "UIShowGetWeaponCard", (420, 620), [
        back, front,
        button("BtnClose", rect((0, 24), (220, 64), (0.5, 0), pivot=(0.5, 0)), t("Txt_Lobby_Next", "继续", "Next"),
               color=BUTTON_GREEN)], sorting=40)


def menu_get_goods():
    cells = []
    for i in range(4):
        cells.append(node("Goods%d" % i, rect((-180 + 120 * i, 0), (110, 140)), [image(BUTTON_GREY), {"type": "UIShowItemBase"}], [
            node("Icon", rect((0, 14), (86, 86)), [image([0.85, 0.88, 0.95, 1], raycast=False)]),
            label("ItemName", rect((0, -52), (110, 30)), size=16)], active=False))
    return popup("UIMenuGetGoods", "UIMenuGetGoods", (560, 520), [
        label("TxtTitle", rect((0, -18), (520, 56), (0.5, 1), pivot=(0.5, 1)), size=34, color=GOLD),
        node("GoodsList", rect((0, 40), (520, 160)), [], cells, active=False),
        node("GoodsDesc", rect((0, -120), (500, 160)), [image(PANEL_DARK)], [
            label("Text", stretch(10), size=20, align="UpperLeft"),
            button("BtnClose", rect((-6, -6), (44, 44), (1, 1), pivot=(1, 1)), value="X", color=BUTTON_GREY)],
             active=False),
        button("BtnClose", rect((0, 24), (200, 60), (0.5, 0), pivot=(0.5, 0)), t("Txt_Lobby_Close", "关闭", "Close"),
               color=BUTTON_GREY)], sorting=40)


def goods_info():
    panel = node("ItemStatsPanel", rect((0, 0), (360, 200)), [image(PANEL), {"type": "CanvasGroup"},
                                                              {"type": "UIGoodsInfoPanel"}], [
        node("BackgroundImage", stretch(), [image([0, 0, 0, 0.15], raycast=False)]),
        node("IconBackgroundImage", rect((20, -20), (90, 90), (0, 1), pivot=(0, 1)), [image(BUTTON_GREY, raycast=False)], [
            node("HeadIcon", stretch(8), [image([0.85, 0.88, 0.95, 1], raycast=False)])]),
        label("ItemName", rect((130, -20), (210, 40), (0, 1), pivot=(0, 1)), size=26, align="MiddleLeft"),
        label("InforText", rect((0, 16), (320, 76), (0.5, 0), pivot=(0.5, 0)), size=18, align="UpperLeft", color=DIM)])
    return root("MenuGoodsInfo", "UIMenuGoodsInfo", 45, children=[
        node("BackItemPanel", stretch(), [image(CLEAR, raycast=False)]), panel])


def box_info():
    cells = [goods_cell("BoxInfoItem%d" % i, 90, active=False) for i in range(4)]
    return root("MenuBoxInfo", "UIMenuBoxInfo", 45, children=[
        node("BoxInfoPanel", rect((0, 0), (440, 140)), [image(PANEL)], [
            node("BoxInfoItems", stretch(10), [
                {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10, "childAlignment": "MiddleCenter",
                                                             "childControlWidth": False, "childControlHeight": False,
                                                             "childForceExpandWidth": False}}], cells)])])


# ---------------------------------------------------------------- texts the code writes
t("Txt_UITips_ReadGame", "检测到未完成的对局，是否继续？", "An unfinished run was found. Continue it?")
t("Txt_BackpackGameUI_EquioTip1", "出战武器未满，请先装备武器", "Your loadout is not full: carry more weapons first")
t("Txt_UI_PassLevel", "已通关", "Cleared")
t("Txt_UI_MaxLevel", "最高记录：第{0}波", "Best: wave {0}")
t("Txt_Tips_Restart", "重新开始将放弃保存的对局，确定吗？", "Restarting gives up the stored run. Sure?")
t("Txt_BackpackGameUI_Remaintime3", "今日剩余 {0} 次", "{0} left today")
t("Txt_BackpackGameUI_Remaintime5", "今日剩余 {0} 次", "{0} left today")
t("Txt_BackpackGameUI_BuyTip1", "今日购买次数已用完", "No purchases left today")
t("Txt_BackpackGameUI_DiamondTip2", "钻石不足", "Not enough diamonds")
t("Txt_BackpackGameUI_FreeTip1", "今日免费次数已用完", "No free stamina left today")
t("Txt_UI_EquipTip", "出战武器已满", "The loadout is full")
t("Txt_BackpackGameUI_FinishTip", "通关第{0}关解锁", "Unlocks after level {0}")
t("Txt_UIWeaponInfo_Target1", "最近的敌人", "Nearest enemy")
t("Txt_UIWeaponInfo_Target2", "自身", "Self")
t("Txt_UIWeaponInfo_Attack", "攻击", "Attack")
t("Txt_UIWeaponInfo_Money", "银币", "Silver")
t("Txt_UIWeaponInfo_HP", "生命", "Health")
t("Txt_UIWeaponInfo_Range", "射程", "Range")
t("Txt_UIWeaponInfo_Heal", "治疗", "Healing")
t("Txt_UIWeaponInfo_Def", "护甲", "Armour")
t("Txt_Pass_Congratulations", "恭喜获得", "Congratulations")
t("Txt_GetGoods_Info", "物品信息", "Item details")
t("Txt_UI_StaminaTip", "体力不足", "Not enough stamina")
t("Txt_UI_LockBtnTip", "通关{0}后解锁", "Unlocks after clearing {0}")
t("Txt_TowerGameUI_RecTip", "金币不足，无法重建", "Not enough gold to rebuild")

VIEWS = {
    "MenuChoicePage": choice_page,
    "MenuNavigation": navigation,
    "MenuBuyStrength": buy_strength,
    "MenuSettings": settings,
    "MenuEquipBag": lambda: equip_bag("MenuEquipBag", "MenuEquipBag", True),
    "MenuEquipmentWeapons": lambda: equip_bag("MenuEquipmentWeapons", "MenuEquipmentWeapons", False),
    "MenuGetGoods": get_goods,
    "UIShowGetWeaponCard": weapon_card,
    "UIMenuGetGoods": menu_get_goods,
    "MenuGoodsInfo": goods_info,
    "MenuBoxInfo": box_info,
}

for view_name, build in VIEWS.items():
    write(view_name, build())

path = os.path.join(OUT, "i18n", "lobby_ui.json")
os.makedirs(os.path.dirname(path), exist_ok=True)
with open(path, "w", encoding="utf-8") as f:
    json.dump(dict(sorted(TEXTS.items())), f, ensure_ascii=False, indent=1)
    f.write("\n")
