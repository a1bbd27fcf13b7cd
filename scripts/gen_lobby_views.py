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

from gen_run_views import embolden_labels, is_number

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
TEXTS = {}

# ---------------------------------------------------------------- palette
BG = [0.09, 0.11, 0.16, 1]
# The battle page's map card: one landscape picture of the arena per difficulty level.
MAP_PICTURE = "Image/UI/Map/Map_%02d"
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
INK = [0.36, 0.22, 0.12, 1]      # text on the cream panels
INK_SOFT = [0.5, 0.36, 0.24, 1]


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


def image(color=WHITE, sprite=None, raycast=True, sliced=True, **fields):
    f = {"color": color}
    if sprite:
        f["sprite"] = "ui/" + sprite
        if sliced:
            f["type"] = "Sliced"
    if not raycast:
        f["raycastTarget"] = False
    f.update(fields)
    return {"type": "Image", "fields": f}


def text_comp(value="", size=26, align="MiddleCenter", color=WHITE, bold=False):
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        # Titles, buttons and numbers: the heavy weight reads at a glance.
        fields["fontStyle"] = "Bold"
    return {"type": "Text", "fields": fields}


def label(name, r, key=None, value="", size=26, align="MiddleCenter", color=WHITE, active=True, bold=None):
    # Titles, big headings and counters are bold unless told otherwise.
    if bold is None:
        bold = "Title" in name or size >= 30 or is_number(value)
    comps = [text_comp(value, size, align, color, bold)]
    if key:
        comps.append({"type": "UILocalize", "fields": {"key": key}})
    return node(name, r, comps, active=active)


def button(name, r, key=None, value="", color="blue", size=26, extra=(), children=(), active=True):
    """A text button of the UI kit: green confirms, blue is neutral, yellow buys, red warns, purple is an ad."""
    kids = [label("Text", stretch(6), key, value, size, bold=True)] if (key or value) else []
    embolden_labels(children)
    comps = [image(WHITE, "button_" + color),
             {"type": "Button", "fields": {"pressedSprite": "ui/button_%s_pressed" % color,
                                           "disabledSprite": "ui/button_disabled"}}]
    return node(name, r, comps + list(extra), kids + list(children), active=active)


def map_picture():
    """The map card's picture (a content picture, not one of the UI kit's)."""
    comp = image(raycast=False)
    comp["fields"]["sprite"] = MAP_PICTURE % 0
    return comp


def round_button(name, r, picture, active=True):
    return node(name, r, [image(WHITE, picture, sliced=False), {"type": "Button"}], active=active)


def red_point(pos=(-2, -2)):
    return node("RedPoint", rect(pos, (26, 26), (1, 1), (1, 1), (1, 1)), [image(WHITE, "red_point", raycast=False, sliced=False)],
                active=False)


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
    """A cream panel on a dimmed screen; the title sits on the kit's orange bar across its top."""
    wrapper_kids = []
    if title:
        wrapper_kids.append(node("TitleBar", rect((0, 24), (min(size[0] - 60, 420), 72), (0.5, 1), pivot=(0.5, 1)),
                                 [image(WHITE, "panel_title", raycast=False)],
                                 [label("Title", stretch(8), title, size=32)]))
    wrapper_kids += children
    return root(menu_type, component, sorting, fields, children=[
        node("Mask", stretch(), [image(MASK)]),
        node("Wrapper", rect((0, 0), size), [image(WHITE, "panel_framed")], wrapper_kids)])


def write(name, doc):
    path = os.path.join(OUT, "ui", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- cells
def goods_cell(name, size=110, active=True, select=False):
    kids = [node("Icon", stretch(16), [image([0.55, 0.6, 0.7, 1], raycast=False)]),
            node("debris", rect((-size / 2 + 18, size / 2 - 18), (28, 28)), [image(WHITE, "star", raycast=False, sliced=False)],
                 active=False),
            label("TxtNum", rect((-10, 8), (size - 16, 30), (0.5, 0), pivot=(0.5, 0)), size=22, align="LowerRight",
                  bold=True)]
    comp = "UISelectGoodsItem" if select else "UIGoodsItem"
    if select:
        kids += [label("TxtAddNum", rect((0, -size / 2 - 24), (60, 36)), value="0", size=24, color=INK),
                 round_button("BtnReduce", rect((-52, -size / 2 - 24), (40, 40)), "button_round_red"),
                 round_button("BtnAdd", rect((52, -size / 2 - 24), (40, 40)), "button_plus")]
    return node(name, rect((0, 0), (size, size)), [image(WHITE, "cell_1"), {"type": comp}], kids, active=active)


def weapon_row(name, pos=(0, 0), active=True):
    """A row of the loadout: 150 x 200, the selection panel with its buttons over it."""
    select = node("SelectItem", stretch(), [image([0, 0, 0, 0.6], raycast=False)], [
        button("Button2", rect((0, 44), (124, 52)), t("Txt_Lobby_TakeOn", "装备", "Equip"), color="green", size=22),
        button("Button3", rect((0, 44), (124, 52)), t("Txt_Lobby_TakeOff", "卸下", "Remove"), color="red", size=22),
        button("Button", rect((0, -16), (124, 52)), t("Txt_Lobby_Info", "详情", "Details"), color="blue", size=22)],
        active=False)
    normal = node("StateNormal", stretch(), [], [
        node("ImgPiece", rect((-56, -72), (24, 24)), [image(WHITE, "star", raycast=False, sliced=False)]),
        node("PieceProgress", rect((10, -72), (100, 20)),
             [image(WHITE, "bar_back", raycast=False), {"type": "Slider", "fields": {"fillRect": "Fill", "interactable": False}}],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                   [image([1, 0.92, 0.02, 1], "bar_fill_yellow", raycast=False)])]),
        label("TxtPieceCount", rect((10, -72), (100, 20)), value="0/5", size=15),
        node("AnimLevelUp", rect((54, 78), (30, 30)), [image(WHITE, "burst", raycast=False, sliced=False)], active=False)])
    locked = node("StateLocked", stretch(), [image([0, 0, 0, 0.5], raycast=False)], [
        node("Lock", rect((0, 34), (48, 48)), [image(WHITE, "lock", raycast=False, sliced=False)]),
        label("TxtUnlockTips", rect((0, -72), (140, 40)), size=16, color=[0.92, 0.92, 0.92, 1])], active=False)
    return node(name, rect(pos, (150, 200)),
                [image(WHITE, "cell_1"), {"type": "UIEquipItem", "fields": {"EquipClip": "audio/click"}}], [
        node("Icon", rect((0, 36), (92, 92)), [image([0.55, 0.6, 0.7, 1], raycast=False)]),
        node("NameBar", rect((0, -28), (138, 32)), [image([0.1, 0.1, 0.16, 0.75], raycast=False)]),
        label("ItemName", rect((0, -28), (136, 30)), size=17),
        label("LevelText", rect((-30, 78), (70, 22)), size=15, align="MiddleLeft", color=INK),
        normal, locked, select], active=active)


# ---------------------------------------------------------------- battle page
def backdrop():
    return node("Bg", stretch(), [image(WHITE, "backdrop", sliced=False)])


def choice_page():
    column = node("Column", rect((0, 0), (640, 1136)), [], [
        node("BackBtn", rect((20, -156), (72, 72), (0, 1), pivot=(0, 1)),
             [image(WHITE, "button_back", sliced=False), {"type": "Button"}]),
        node("SettingBtn", rect((-20, -156), (72, 72), (1, 1), pivot=(1, 1)),
             [image(WHITE, "button_round_blue", sliced=False), {"type": "Button"}],
             [node("Icon", stretch(14), [image(WHITE, "icon_settings", raycast=False, sliced=False)])]),
        node("TitleBar", rect((0, 300), (420, 72)), [image(WHITE, "panel_title", raycast=False)], [
            label("LevelName", stretch(8), size=34)]),
        node("MapFrame", rect((0, 110), (520, 300)), [image(WHITE, "panel_framed", raycast=False)], [
            node("MapIcon", stretch(22), [map_picture()])]),
        node("MonsterAnimRoot", rect((0, 110), (10, 10)), []),
        node("SwipeArea", rect((0, 110), (600, 300)), [image(CLEAR), {"type": "OnTouchEvent"}]),
        node("BestBar", rect((0, -62), (360, 44)), [image(WHITE, "currency_bar", raycast=False)], [
            label("LevelMax", stretch(4), size=22)]),
        node("LevelBtnLeft", rect((-284, 110), (56, 84)), [image(WHITE, "arrow_left", sliced=False), {"type": "Button"}]),
        node("LevelBtnRight", rect((284, 110), (56, 84)), [image(WHITE, "arrow_right", sliced=False), {"type": "Button"}]),
        node("LockLevel", rect((0, -300), (420, 96)), [image(WHITE, "panel_dark")], [
            node("Lock", rect((-170, 0), (48, 48)), [image(WHITE, "lock", raycast=False, sliced=False)]),
            label("Text", rect((24, 0), (330, 80)), t("Txt_Lobby_LevelLocked", "通关前一难度后解锁", "Clear the difficulty before to unlock"),
                  size=24)], active=False),
        node("MonsterIcon", rect((0, -200), (160, 160)), []),
        node("RawImage", rect((0, -200), (10, 10)), [], active=False),
        node("StartButton0", rect((0, -300), (340, 100)),
             [image(WHITE, "button_green"), {"type": "Button", "fields": {"pressedSprite": "ui/button_green_pressed",
                                                                          "disabledSprite": "ui/button_disabled"}}], [
            label("Text", rect((0, 14), (320, 48)), t("Txt_Lobby_Start", "开始战斗", "Start"), size=36),
            node("CostIcon", rect((-40, -24), (30, 30)), [image(WHITE, "icon_stamina", raycast=False, sliced=False)]),
            label("Cost", rect((10, -24), (80, 30)), value="-5", size=24, align="MiddleLeft")]),
        button("StartButton1", rect((0, -300), (340, 100)), t("Txt_Lobby_Start", "开始战斗", "Start"), color="green",
               active=False),
        button("RestartBtn", rect((0, -392), (220, 60)), t("Txt_Lobby_Restart", "重新开始", "Restart"), color="red", size=24,
               active=False),
        node("SweepButton", rect((-238, -300), (110, 84)),
             [image(WHITE, "button_purple"), {"type": "Button"}, {"type": "LockBtn", "fields": {"LockType": 0, "TypeId": 0}}],
             [node("Icon", rect((0, 12), (40, 40)), [image(WHITE, "icon_patrol", raycast=False, sliced=False)]),
              label("Text", rect((0, -22), (100, 30)), t("Txt_Lobby_Sweep", "扫荡", "Sweep"), size=20)], active=False)])
    mask = node("EnterMask", stretch(), [image([0, 0, 0, 0.55])], [
        label("Text", rect((0, 0), (600, 60)), t("Txt_Lobby_Entering", "正在进入战斗……", "Entering the battle..."), size=32)],
        active=False)
    return root("MenuChoicePage", "UIChoicePage", 10, {
        "LevelChangeClip": "audio/click",
        "playerDataName": "Character_001",
        "SpMapIcons": [MAP_PICTURE % i for i in range(21)]},
        children=[backdrop(), column, mask])


# ---------------------------------------------------------------- page bar
PAGES = [("BtnShop", t("Txt_Lobby_Shop", "商店", "Shop"), "page_shop", (1, 1)),
         ("BtnBattle", t("Txt_Lobby_Battle", "战斗", "Battle"), "page_battle", None),
         ("BtnLoadout", t("Txt_Lobby_Loadout", "武器", "Weapons"), "page_equip", None),
         ("BtnActivities", t("Txt_Lobby_Activities", "活动", "Events"), "page_challenge", (9, 1)),
         ("BtnTalents", t("Txt_Lobby_Talents", "天赋", "Talents"), "page_talent", (3, 1))]
GIFT_TABS = [t("Txt_Lobby_GiftTab0", "推荐", "Picks"), t("Txt_Lobby_GiftTab1", "每日", "Daily"),
             t("Txt_Lobby_GiftTab2", "每周", "Weekly"), t("Txt_Lobby_GiftTab3", "累充", "Top-up"),
             t("Txt_Lobby_GiftTab4", "消费", "Spending")]


def page_button(name, r, key, icon, lock):
    """A page bar button: the kit's glow under the chosen page, its icon and name."""
    comps = [image([1, 1, 1, 0], "page_tab_on"), {"type": "Button"},
             {"type": "UISelectButton", "fields": {"colorBg": [[1, 1, 1, 0], WHITE], "colorText": [DIM, WHITE],
                                                   "images": ["Icon"], "scales": [0.9, 1.1]}}]
    kids = [node("Icon", rect((0, 14), (72, 72)), [image(WHITE, icon, raycast=False, sliced=False)]),
            label("Text", rect((0, -34), (120, 30)), key, size=22), red_point((-8, -6))]
    if lock is not None:
        comps.append({"type": "LockBtn", "fields": {"LockType": lock[0], "TypeId": lock[1]}})
        kids.append(node("LockObj", rect((0, 14), (112, 72)), [image([0, 0, 0, 0.45], raycast=False)], [
            node("Lock", rect((0, 0), (40, 40)), [image(WHITE, "lock", raycast=False, sliced=False)])]))
    return node(name, r, comps, kids)


def tab(name, r, key):
    comps = [image(WHITE, "tab"), {"type": "Button"},
             {"type": "UISelectButton", "fields": {"colorBg": [[0.8, 0.8, 0.8, 1], WHITE], "colorText": [INK_SOFT, INK]}}]
    return node(name, r, comps, [label("Text", stretch(4), key, size=22, color=INK), red_point()])


def currency(button_name, pos, icon, text_name, key):
    return node(button_name, rect(pos, (150, 48)), [image(WHITE, "currency_bar"), {"type": "Button"}], [
        node("Icon", rect((-62, 0), (44, 44)), [image(WHITE, icon, raycast=False, sliced=False)]),
        label(text_name, rect((10, 0), (100, 40)), value="0", size=24, align="MiddleLeft")])


def navigation():
    top = node("Top", rect((0, 0), (640, 140), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_dark")], [
        currency("BtnStrength", (-215, 30), "icon_stamina", "TxtStrength", t("Txt_Lobby_Stamina", "体力", "Stamina")),
        label("TxtStrengthCD", rect((-200, -8), (150, 22)), value="", size=16, color=DIM),
        currency("BtnDiamondAd", (-50, 30), "icon_diamond", "TxtDiamond", t("Txt_Lobby_Diamond", "钻石", "Diamonds")),
        currency("BtnGoldAd", (115, 30), "icon_gold", "TxtGolds", t("Txt_Lobby_Gold", "金币", "Gold")),
        node("BtnSetting", rect((262, 30), (60, 60)), [image(WHITE, "button_round_blue", sliced=False), {"type": "Button"}],
             [node("Icon", stretch(12), [image(WHITE, "icon_settings", raycast=False, sliced=False)])]),
        node("LevelCircle", rect((-252, -40), (56, 56)), [image(WHITE, "level_circle", raycast=False, sliced=False)], [
            label("TxtLevel", stretch(), value="Lv.1", size=16)]),
        node("SliderExp", rect((-10, -40), (380, 22)),
             [image(WHITE, "bar_back", raycast=False), {"type": "Slider", "fields": {"fillRect": "Fill", "interactable": False}}],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                   [image(WHITE, "bar_fill_blue", raycast=False)]),
              node("Frame", stretch(), [image(WHITE, "bar_frame", raycast=False)])]),
        label("TxtExp", rect((250, -40), (110, 28)), value="0/50", size=18, color=DIM),
        node("GoldEffect", rect((115, 30), (170, 70)), [image([1, 1, 1, 0.8], "glow", raycast=False, sliced=False)],
             active=False),
        node("GemEffect", rect((-50, 30), (170, 70)), [image([1, 1, 1, 0.8], "glow", raycast=False, sliced=False)],
             active=False),
        node("StrengthEffect", rect((-215, 30), (170, 70)), [image([1, 1, 1, 0.8], "glow", raycast=False, sliced=False)],
             active=False)])
    buttons = [page_button(name, rect((-256 + 128 * i, 0), (124, 116)), key, icon, lock)
               for i, (name, key, icon, lock) in enumerate(PAGES)]
    bottom = node("Bottom", rect((0, 0), (640, 124), (0.5, 0), pivot=(0.5, 0)), [image(WHITE, "page_bar")], [
        node("Btns", stretch(), [], buttons)])
    back = button("BtnBack", rect((24, 24), (150, 72), (0, 0), pivot=(0, 0)), t("Txt_Lobby_Back", "返回", "Back"),
                  color="blue", active=False)
    tabs = [tab("GiftTab%d" % i, rect((-256 + 128 * i, 0), (120, 56)), key) for i, key in enumerate(GIFT_TABS)]
    gifts = node("GiftBtns", rect((0, -150), (640, 70), (0.5, 1), pivot=(0.5, 1)), [], tabs, active=False)
    return root("MenuNavigation", "Navigation", 20, children=[
        node("Column", rect((0, 0), (640, 1136)), [], [top, gifts, bottom, back])])


# ---------------------------------------------------------------- stamina, settings
def close_button():
    return node("BtnClose", rect((14, 14), (68, 68), (1, 1), pivot=(1, 1)),
                [image(WHITE, "button_close", sliced=False), {"type": "Button"}])


def buy_strength():
    def option(name, pos, price_icon, price_key, count_name, color):
        return node(name + "Panel", rect(pos, (220, 270)), [image(WHITE, "panel_inner")], [
            node("Icon", rect((0, 70), (84, 84)), [image(WHITE, "icon_stamina", raycast=False, sliced=False)]),
            label("Amount", rect((0, 10), (200, 34)), value="+15", size=30, color=INK),
            button(name, rect((0, -56), (190, 68)), color=color, children=[
                node("PriceIcon", rect((-58, 0), (36, 36)), [image(WHITE, price_icon, raycast=False, sliced=False)]),
                label("Text", rect((20, 0), (120, 50)), price_key, size=24)]),
            label(count_name, rect((0, -110), (210, 26)), size=18, color=INK_SOFT)])
    return popup("MenuBuyStrength", "MenuBuyStrength", (540, 520), [
        label("Offer", rect((0, 150), (480, 36)), t("Txt_Lobby_StaminaOffer", "补充体力，继续冒险", "Top up your stamina"),
              size=24, color=INK),
        option("BtnBuy", (-122, -50), "icon_diamond", t("Txt_Lobby_BuyWithGems", "150", "150"), "TxtRemainingBuyTimes",
               "yellow"),
        option("BtnADFree", (122, -50), "icon_ad", t("Txt_Lobby_WatchAd", "免费", "Free"), "TxtRemainingFreeTimes",
               "purple"),
        close_button()],
        title=t("Txt_Lobby_BuyStamina", "购买体力", "Buy stamina"))


def settings():
    def row(y, key, zh, en):
        return label("Label" + key, rect((-140, y), (200, 44)), t(key, zh, en), size=26, align="MiddleLeft", color=INK)
    dropdown = node("LanguageDropdown", rect((90, 110), (240, 60)),
                    [image(WHITE, "button_blue"), {"type": "Dropdown", "fields": {"captionText": "Label", "itemHeight": 48}}],
                    [label("Label", rect((-14, 0), (190, 50)), value="", size=24),
                     label("Arrow", rect((-6, 0), (30, 40), (1, 0.5), pivot=(1, 0.5)), value="▼", size=18)])
    slider = node("SoundSlider", rect((90, 10), (240, 26)),
                  [image(WHITE, "bar_back"), {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1,
                                                                           "fillRect": "Fill", "handleRect": "Handle"}}],
                  [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                        [image(WHITE, "bar_fill_green", raycast=False)]),
                   node("Handle", rect((0, 0), (44, 44), (0.5, 0.5)), [image(WHITE, "slider_handle", raycast=False, sliced=False)])])
    toggle = node("FrameRateToggle", rect((150, -90), (88, 48)),
                  [image(WHITE, "toggle_off", sliced=False), {"type": "Toggle", "fields": {"graphic": "On"}}],
                  [node("On", stretch(), [image(WHITE, "toggle_on", raycast=False, sliced=False)])])
    return popup("MenuSettings", "MenuSettings", (560, 420), [
        row(110, "Txt_Lobby_Language", "语言", "Language"), dropdown,
        row(10, "Txt_Lobby_Sound", "音量", "Volume"), slider,
        row(-90, "Txt_Lobby_FrameRate", "显示帧率", "Frame rate"), toggle,
        close_button()],
        title=t("Txt_Lobby_Settings", "设置", "Settings"))


# ---------------------------------------------------------------- loadout
def equip_bag(menu_type, component, covers):
    slots = []
    for i in range(8):
        x = -240 + 160 * (i % 4)
        y = 270 - 210 * (i // 4)
        slots.append(weapon_row("Take%d" % i, (x, y), active=False))
    cover_nodes = []
    if covers:
        for n, i in enumerate((6, 7)):
            x = -240 + 160 * (i % 4)
            cover_nodes.append(node("LockedTakePos%d" % n, rect((x, 60), (150, 200)), [image(WHITE, "panel_dark")], [
                node("Lock", rect((0, 30), (52, 52)), [image(WHITE, "lock", raycast=False, sliced=False)]),
                label("Text", rect((0, -46), (136, 60)), t("Txt_Lobby_SlotLocked%d" % n, "通关第%d关开启" % (1 if n == 0 else 3),
                                                          "Opens after level %d" % (1 if n == 0 else 3)), size=18)]))
    grid = lambda name: node(name, rect((0, 0), (640, 210), (0.5, 1), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 200], "spacing": [10, 10], "constraint": "FixedColumnCount",
                                               "constraintCount": 4, "childAlignment": "UpperCenter"}}])
    content = node("Content", rect((0, 0), (640, 900), (0.5, 1), pivot=(0.5, 1)),
                   [{"type": "VerticalLayoutGroup", "fields": {"spacing": 12, "childControlHeight": False,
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
    scroll = node("Scroll", rect((0, -272), (640, 330)), [image(WHITE, "panel_dark"), {"type": "RectMask2D"},
                                                         {"type": "ScrollRect", "fields": {"content": "Content",
                                                                                           "horizontal": False,
                                                                                           "movementType": "Clamped"}}],
                  [content])
    column = node("Column", rect((0, 0), (640, 1136)), [], [
        node("TitleBar", rect((-40, 394), (360, 60)), [image(WHITE, "panel_title_blue", raycast=False)], [
            label("CarriedTitle", stretch(6), t("Txt_Lobby_Carried", "出战武器", "Carried weapons"), size=28)]),
        node("CountBar", rect((220, 394), (130, 48)), [image(WHITE, "currency_bar", raycast=False)], [
            label("TakeCount", stretch(), value="0/6", size=26)]),
        *slots, *cover_nodes, scroll,
        weapon_row("ItemTemplate", (0, 0), active=False)])
    return root(menu_type, component, 10, children=[backdrop(), column])


# ---------------------------------------------------------------- rewards
def get_goods():
    return popup("MenuGetGoods", "UIShowGetGoods", (560, 500), [
        node("Rays", rect((0, 40), (420, 300)), [image([1, 1, 1, 0.5], "rays", raycast=False, sliced=False)]),
        node("ItemParent", rect((0, 40), (500, 260)), [
            {"type": "GridLayoutGroup", "fields": {"cellSize": [110, 110], "spacing": [14, 14],
                                                   "constraint": "FixedColumnCount", "constraintCount": 4,
                                                   "childAlignment": "MiddleCenter"}}]),
        goods_cell("Item", active=False),
        button("BtnClose", rect((0, 30), (220, 72), (0.5, 0), pivot=(0.5, 0)), t("Txt_Lobby_Collect", "收下", "Collect"),
               color="green")],
        title=t("Txt_Lobby_GetGoods", "获得物品", "You got"), sorting=40)


def weapon_card():
    front = node("Front", rect((0, 40), (300, 420)), [image(WHITE, "cell_4")], [
        node("Icon", rect((0, 50), (190, 190)), [image([0.55, 0.6, 0.7, 1], raycast=False)]),
        label("TxtName", rect((0, -100), (260, 44)), size=30, color=INK),
        label("TxtWeaponLevel", rect((0, -150), (260, 30)), size=22, color=INK_SOFT)])
    back = node("Back", rect((0, 40), (300, 420)), [image(WHITE, "cell_2")], [
        node("Glow", rect((0, 40), (240, 240)), [image([1, 1, 1, 0.7], "glow", raycast=False, sliced=False)]),
        label("Mark", rect((0, 40), (200, 140)), value="?", size=120, color=WHITE),
        node("BtnTurn", stretch(), [image(CLEAR), {"type": "Button"}]),
        label("Hint", rect((0, -150), (260, 36)), t("Txt_Lobby_TapToTurn", "点击翻开", "Tap to turn"), size=24)])
    return popup("UIShowGetWeaponCard", "UIShowGetWeaponCard", (420, 620), [
        back, front,
        button("BtnClose", rect((0, 24), (220, 72), (0.5, 0), pivot=(0.5, 0)), t("Txt_Lobby_Next", "继续", "Next"),
               color="green")], sorting=40)


def menu_get_goods():
    cells = []
    for i in range(4):
        cells.append(node("Goods%d" % i, rect((-180 + 120 * i, 0), (112, 150)), [image(WHITE, "cell_1"), {"type": "UIShowItemBase"}], [
            node("Icon", rect((0, 18), (80, 80)), [image([0.55, 0.6, 0.7, 1], raycast=False)]),
            node("NameBar", rect((0, -46), (104, 44)), [image([0.1, 0.1, 0.16, 0.75], raycast=False)]),
            label("ItemName", rect((0, -46), (102, 42)), size=15)], active=False))
    return popup("UIMenuGetGoods", "UIMenuGetGoods", (560, 440), [
        node("TitleBar", rect((0, 24), (420, 72), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_title", raycast=False)], [
            label("TxtTitle", stretch(8), size=32)]),
        node("GoodsList", rect((0, 60), (520, 160)), [], cells, active=False),
        node("GoodsDesc", rect((0, -80), (480, 180)), [image(WHITE, "panel_inner")], [
            label("Text", stretch(20), size=20, align="UpperLeft", color=INK),
            node("BtnClose", rect((10, 10), (52, 52), (1, 1), pivot=(1, 1)),
                 [image(WHITE, "button_close", sliced=False), {"type": "Button"}])],
             active=False),
        close_button()], sorting=40)


def goods_info():
    panel = node("ItemStatsPanel", rect((0, 0), (380, 210)), [image(WHITE, "bubble"), {"type": "CanvasGroup"},
                                                              {"type": "UIGoodsInfoPanel"}], [
        node("BackgroundImage", stretch(8), [image([1, 1, 1, 0.25], raycast=False)]),
        node("IconBackgroundImage", rect((22, -22), (96, 96), (0, 1), pivot=(0, 1)), [image(WHITE, "cell_1", raycast=False)], [
            node("HeadIcon", stretch(14), [image([0.55, 0.6, 0.7, 1], raycast=False)])]),
        label("ItemName", rect((134, -24), (230, 44), (0, 1), pivot=(0, 1)), size=26, align="MiddleLeft"),
        label("InforText", rect((0, 18), (340, 76), (0.5, 0), pivot=(0.5, 0)), size=18, align="UpperLeft", color=INK)])
    return root("MenuGoodsInfo", "UIMenuGoodsInfo", 45, children=[
        node("BackItemPanel", stretch(), [image(CLEAR, raycast=False)]), panel])


def box_info():
    cells = [goods_cell("BoxInfoItem%d" % i, 90, active=False) for i in range(4)]
    return root("MenuBoxInfo", "UIMenuBoxInfo", 45, children=[
        node("BoxInfoPanel", rect((0, 0), (440, 140)), [image(WHITE, "bubble")], [
            node("BoxInfoItems", stretch(16), [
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

def teach():
    """The tutorial overlay: pages that point at what to do without covering it (nothing
    on it takes touches but its own buttons)."""
    def page(name, step_type, text_key, text_pos, finger_pos):
        return node(name, stretch(), [{"type": "UITeachItem", "fields": {"Type": step_type}}], [
            node("Texts", stretch(), children=[
                node("Text0", rect(text_pos, (560, 96)), [image(PANEL_DARK, "bubble", raycast=False)],
                     [label("Text", stretch(14), text_key, size=26)])]),
            node("Fingers", stretch(), children=[
                node("Finger0", rect(finger_pos, (84, 84)), [image(WHITE, "finger", raycast=False, sliced=False)])]),
        ], active=False)
    return root("MenuTeach", "UITeach", 49, children=[
        page("StartTeach1", 0, t("Txt_Teach_DragWeapons", "把下方的武器拖进背包", "Drag the weapons below into the backpack"),
             (0, -80), (0, -260)),
    ])


VIEWS = {
    "MenuTeach": teach,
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

def main():
    for view_name, build in VIEWS.items():
        write(view_name, build())
    path = os.path.join(OUT, "i18n", "lobby_ui.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(dict(sorted(TEXTS.items())), f, ensure_ascii=False, indent=1)
        f.write("\n")


# Other view scripts import the builders above without writing the lobby's views.
if __name__ == "__main__":
    main()
