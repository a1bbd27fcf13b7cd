#!/usr/bin/env python3
"""Writes the small views of the widgets that screens reuse (content/ui/<Widget>.json)
and their texts (content/i18n/widgets.json): the reward box, the sign-in day, the
growth-fund row, the tab strip, the upgrade row, and the two panels over the battle
page (the mixed-mode ticket panel and the co-op and live pre-match panel).

A widget view is a template without a canvas: a screen instantiates it under one of its
own lists (ViewAssets::Instantiate("UIFundItem", parent)), or a generator of its own
imports the builders below (box_item, sign_item, fund_row, select_tab, property_row)
and places them in its view. The panels are laid over the battle page with a canvas of
their own, sorted over the page bar. Sizes are on the 640 x 1136 reference canvas.
Every part the code finds is named here; the tests check the names. Deterministic:
running it again reproduces the committed files. Run from the repository root:
    python3 scripts/gen_widget_views.py [content folder]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_run_views import NUMBER_SHADOW, image, label, node, rect, row, stretch, text_comp  # noqa: E402
from gen_run_views import button as kit_button  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
TEXTS = {}

WHITE = [1, 1, 1, 1]
CLEAR = [0, 0, 0, 0]
MASK = [0, 0, 0, 0.6]
INK = [0.36, 0.22, 0.12, 1]
INK_SOFT = [0.5, 0.36, 0.24, 1]
DIM = [0.72, 0.76, 0.84, 1]
GOLD = [1, 0.84, 0.3, 1]

# The reward box's looks by state: closed, claimable, claimed.
BOX_SPRITES = ["ui/box_closed", "ui/box_ready", "ui/box_open"]


def t(key, zh, en):
    TEXTS[key] = {"zh": zh, "en": en}
    return key


def button(*args, **kwargs):
    return kit_button(*args, **kwargs)


def red_point(pos=(-2, -2)):
    return node("RedPoint", rect(pos, (26, 26), (1, 1), (1, 1), (1, 1)),
                [image(WHITE, "red_point", raycast=False, sliced=False)], active=False)


def picture(name, r, sprite, active=True, color=WHITE):
    return node(name, r, [image(color, sprite, raycast=False, sliced=False)], active=active)


def goods_cell(name, size=84, pos=(0, 0)):
    """A goods cell (the lobby's UIGoodsItem): the icon on its rarity frame, the amount on a
    dark strip along the bottom, the weapon-debris mark."""
    amount = node("TxtNum", rect((0, 5), (size - 12, 22), (0.5, 0), pivot=(0.5, 0)),
                  [text_comp("", 18, "MiddleCenter", WHITE, True), dict(NUMBER_SHADOW)])
    return node(name, rect(pos, (size, size)), [image(WHITE, "cell_1"), {"type": "UIGoodsItem"}], [
        node("Icon", rect((0, 8), (size - 26, size - 26)), [image([0.55, 0.6, 0.7, 1], raycast=False)]),
        node("NumBar", rect((0, 5), (size - 12, 22), (0.5, 0), pivot=(0.5, 0)), [image([0.1, 0.08, 0.16, 0.55], raycast=False)]),
        amount,
        node("debris", rect((-size / 2 + 16, size / 2 - 16), (24, 24)), [image(WHITE, "star", raycast=False, sliced=False)],
             active=False)])


# ---------------------------------------------------------------- reward box
def box_item(name="UIBoxItem", pos=(0, 0), size=(110, 130)):
    """A reward box: the box picture by state, the number it needs below it, a red point."""
    w, h = size
    ready = node("canGetObj", rect((0, 12), (w, w)), [], [
        picture("Glow", stretch(-10), "glow", color=[1, 1, 1, 0.85]),
        picture("Box", stretch(6), BOX_SPRITES[1])], active=False)
    return node(name, rect(pos, size), [image(CLEAR), {"type": "Button"}, {"type": "UIBoxItem",
                                                                           "fields": {"SpItems": BOX_SPRITES}}], [
        picture("Icon", rect((0, 12), (w - 12, w - 12)), BOX_SPRITES[0]),
        ready,
        node("NumBar", rect((0, 4), (w - 20, 30), (0.5, 0), pivot=(0.5, 0)), [image(WHITE, "currency_bar", raycast=False)],
             [label("TxtNum", stretch(2), value="0", size=20)]),
        red_point((-6, -6))])


# ---------------------------------------------------------------- sign-in day
def sign_item(name="UISignItem", pos=(0, 0), cells=2):
    """One day of the sign-in strip: its rewards in a row, the signed lock over them."""
    items = node("Items", rect((0, 14), (160, 90)), [row(6)],
                 [goods_cell("Item%d" % i, 76) for i in range(cells)])
    lock = node("Lock", stretch(), [image([0.1, 0.08, 0.16, 0.55], "panel_inner", raycast=False)], [
        picture("Check", rect((0, 14), (56, 56)), "check"),
        label("Signed", rect((0, -52), (150, 28)), t("Txt_Widget_Signed", "已签到", "Signed"), size=20)], active=False)
    return node(name, rect(pos, (170, 150)), [image(WHITE, "panel_inner"), {"type": "Button"}, {"type": "UISignItem"}],
                [items, lock, red_point((-4, -4))])


# ---------------------------------------------------------------- growth fund
def fund_cell(name, x):
    """A tier of a fund row: its reward, the lock with the claimed mark, the get button."""
    lock = node("Lock", rect((0, 12), (96, 96)), [image([0.08, 0.06, 0.14, 0.55], "panel_inner", raycast=False)], [
        picture("Padlock", rect((0, 0), (40, 46)), "lock"),
        node("dui", stretch(), [image([0.16, 0.3, 0.2, 0.95], "panel_inner", raycast=False)],
             [picture("Check", rect((0, 0), (60, 60)), "check")], active=False)])
    get = button("BtnGet", rect((0, -52), (100, 40)), t("Txt_Widget_Claim", "领取", "Claim"), color="green", size=20,
                 active=False)
    return node(name, rect((x, 0), (110, 150)), [{"type": "UIFundItemDesc"}], [
        goods_cell("Goods", 96, (0, 12)), lock, get, red_point((-6, -4))])


def fund_row(name="UIFundItem", pos=(0, 0)):
    """A fund row: the threshold on the left, the free tier and the two bought tiers."""
    tiers = [fund_cell("Tier%d" % i, -50 + 130 * i) for i in range(3)]
    head = node("Progress", rect((-232, 0), (120, 130)), [image(WHITE, "panel_title_blue", raycast=False)], [
        label("TxtProgress", rect((0, 14), (110, 56)), value="0", size=40),
        label("Need", rect((0, -34), (112, 30)), t("Txt_Widget_FundNeed", "达成条件", "To reach"), size=18)])
    return node(name, rect(pos, (600, 160)), [image(WHITE, "panel_row"), {"type": "UIFundItem"}], [head] + tiers)


# ---------------------------------------------------------------- tabs
def select_tab(name, pos, key, size=(140, 64)):
    """A tab: the kit's tab picture, tinted and scaled by state, a caption, a red point and a mark."""
    comps = [image(WHITE, "tab"), {"type": "Button"},
             {"type": "UISelectButton", "fields": {"colorBg": [[0.8, 0.78, 0.76, 1], WHITE],
                                                   "colorText": [INK_SOFT, INK],
                                                   "images": [".", "Icon"],
                                                   "sprites": ["ui/tab", "ui/tab_selected", "ui/star_empty", "ui/star"],
                                                   "scales": [1, 1, 0.85, 1.1], "Img": "New", "Other": "RedPoint"}}]
    return node(name, rect(pos, size), comps, [
        picture("Icon", rect((-46, 0), (34, 34)), "star_empty"),
        label("Text", rect((14, 0), (size[0] - 48, size[1] - 8)), key, size=22, color=INK, bold=True),
        node("New", rect((10, 8), (44, 26), (0, 1), pivot=(0, 1)), [image(WHITE, "badge", raycast=False)],
             [label("Label", stretch(2), t("Txt_Widget_New", "新", "New"), size=15)], active=False),
        red_point((-4, -4))])


TAB_KEYS = [t("Txt_Widget_Tab0", "每日", "Daily"), t("Txt_Widget_Tab1", "每周", "Weekly"),
            t("Txt_Widget_Tab2", "成就", "Goals")]


def tab_strip(name="UISelectButton"):
    return node(name, rect((0, 0), (460, 72)), [row(10)],
                [select_tab("Tab%d" % i, (0, 0), key) for i, key in enumerate(TAB_KEYS)])


# ---------------------------------------------------------------- upgrade row
def property_row(name="UIPropertyItem", pos=(0, 0)):
    """An upgrade row: the name and values, a pip per level, the cost of the next level."""
    pip = node("Item", rect((0, 0), (36, 16)), [image(WHITE, "bar_back", raycast=False)], [
        node("Image", stretch(2), [image(WHITE, "bar_fill_yellow", raycast=False)])], active=False)
    cost = node("CostPanel", rect((-70, 0), (132, 64), (1, 0.5), pivot=(0.5, 0.5)), [image(WHITE, "button_yellow")], [
        picture("Icon1", rect((-38, 0), (36, 36)), "icon_gold"),
        picture("Icon2", rect((-38, 0), (36, 36)), "icon_wood", active=False),
        label("LvUpCost", rect((14, 0), (76, 40)), value="0", size=24, align="MiddleLeft")])
    return node(name, rect(pos, (600, 110)), [image(WHITE, "panel_row"), {"type": "Button"}, {"type": "UIPropertyItem"}], [
        label("PropertyTxt", rect((-60, 18), (440, 40)), size=22, align="MiddleLeft", color=INK),
        node("ItemParent", rect((-60, -22), (440, 26)),
             [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 6, "childAlignment": "MiddleLeft",
                                                           "childControlWidth": False, "childControlHeight": False,
                                                           "childForceExpandWidth": False}}]),
        pip, cost])


# ---------------------------------------------------------------- panels over the battle page
def overlay_root(component, sorting, children, active=True):
    doc = {"rect": stretch(), "components": [
        {"type": "Canvas", "fields": {"sortingOrder": sorting, "overrideSorting": True}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 1136],
                                            "matchWidthOrHeight": 1}},
        {"type": "CanvasGroup"}, {"type": component}], "children": list(children)}
    if not active:
        doc["active"] = False
    return doc


def mix_mode_tips():
    """The mixed-mode ticket panel: the tickets held, the ads towards the next, enter, ad and back."""
    wrapper = node("Wrapper", rect((0, 0), (540, 520)), [image(WHITE, "panel_framed")], [
        node("TitleBar", rect((0, 24), (420, 72), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_title", raycast=False)],
             [label("Title", stretch(8), t("Txt_Widget_MixTitle", "混合模式", "Mixed mode"), size=32)]),
        label("Tip", rect((0, 140), (470, 64)), t("Txt_Widget_MixTip", "每局混合模式消耗一张门票", "Each mixed-mode run takes one ticket"),
              size=22, color=INK),
        node("Ticket", rect((0, 46), (300, 110)), [image(WHITE, "panel_inner")], [
            picture("Icon", rect((-70, 0), (80, 80)), "icon_sign"),
            label("TxtTicketsNum", rect((40, 0), (140, 60)), value="x1", size=40, color=INK, align="MiddleLeft")]),
        button("BtnEnter", rect((0, -62), (300, 80)), t("Txt_Widget_MixEnter", "使用门票进入", "Enter with a ticket"),
               color="green", size=26),
        button("BtnAd", rect((0, -156), (300, 80)), color="purple", children=[
            picture("AdIcon", rect((-112, 0), (44, 44)), "icon_ad"),
            label("Text", rect((14, 13), (210, 32)), t("Txt_Widget_MixAd", "看广告得门票", "Watch ads for one"), size=22),
            label("TxtTicketsAdNum", rect((14, -20), (210, 26)), value="(0/3)", size=20)]),
        node("ad_DY", rect((112, -156), (40, 40)), [], active=False),
        node("BtnBack", rect((14, 14), (68, 68), (1, 1), pivot=(1, 1)),
             [image(WHITE, "button_close", sliced=False), {"type": "Button"}])])
    return overlay_root("MixModeTips", 35, [node("Mask", stretch(), [image(MASK)]), wrapper], active=False)


def player_slot(index, pos):
    """A slot of the pre-match panel: the player's head, character and name, and the ready mark."""
    return node("Player%d" % index, rect(pos, (270, 150)),
                [image(WHITE, "panel_inner"), {"type": "UIPlayerItem", "fields": {"Index": index}}], [
        node("HeadFrame", rect((-80, 4), (100, 110)), [image(WHITE, "cell_0", raycast=False)]),
        # The head armature, drawn eight times its size; its bone offset puts its foot on the frame's lower edge.
        node("HeadIcon", rect((-102, 114), (10, 10)), [], scale=(8, 8, 1)),
        label("ItemName", rect((50, 36), (150, 32)), size=20, color=INK, align="MiddleLeft"),
        label("PlayerName", rect((50, 2), (150, 32)), size=20, color=INK_SOFT, align="MiddleLeft"),
        node("Ready", rect((50, -42), (140, 36)), [image(WHITE, "button_green", raycast=False)], [
            label("Text", stretch(2), t("Txt_Widget_Ready", "已准备", "Ready"), size=18, bold=True)], active=False)],
        active=False)


def player_info():
    """The co-op and live pre-match panel: the countdown, four slots, the live mode's counter."""
    slots = [player_slot(i, (-140 + 280 * (i % 2), 120 - 170 * (i // 2))) for i in range(4)]
    counter = node("PlayerNumsRow", rect((0, -200), (420, 56)), [image(WHITE, "currency_bar", raycast=False)], [
        label("Label", rect((-70, 0), (240, 44)), t("Txt_Widget_Players", "已匹配玩家", "Players found"), size=22),
        label("TxtPlayerNums", rect((120, 0), (140, 44)), value="0/100", size=24)], active=False)
    wrapper = node("Wrapper", rect((0, 0), (600, 620)), [image(WHITE, "panel_framed")], [
        node("TitleBar", rect((0, 24), (420, 72), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_title", raycast=False)],
             [label("Title", stretch(8), t("Txt_Widget_Matching", "匹配中", "Matching"), size=32)]),
        label("NetWorkTime", rect((0, 240), (200, 48)), value="(30)", size=34, color=INK),
        *slots, counter])
    return overlay_root("UIPlayerInfo", 35, [node("Mask", stretch(), [image(MASK)]), wrapper], active=False)


def widget(doc):
    """A template's root: its own rectangle, no canvas."""
    return {k: v for k, v in doc.items() if k != "name"}


def write(name, doc):
    path = os.path.join(OUT, "ui", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


VIEWS = {
    "UIBoxItem": lambda: widget(box_item()),
    "UISignItem": lambda: widget(sign_item()),
    "UIFundItem": lambda: widget(fund_row()),
    "UISelectButton": lambda: widget(tab_strip()),
    "UIPropertyItem": lambda: widget(property_row()),
    "MixModeTips": mix_mode_tips,
    "UIPlayerInfo": player_info,
}

# Texts the code writes.
t("Txt_Widget_You", "你", "You")


def main():
    for view_name, build in VIEWS.items():
        write(view_name, build())
    path = os.path.join(OUT, "i18n", "widgets.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(dict(sorted(TEXTS.items())), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
