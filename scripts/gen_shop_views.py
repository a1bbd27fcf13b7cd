#!/usr/bin/env python3
"""Writes the views of the shop and its stores (content/ui/<name>.json) and their texts
(content/i18n/shop_ui.json): the shop page with its rows, chapter gift boxes and chests,
the buy-more popup, the gift store, the chapter gift panel, the bag gift popup, and the
row templates other screens place (UIStoreItem, UIChapterGift).

Built with the lobby's view builders (gen_lobby_views.py), on the same 640 x 1136 canvas.
The bag gift tabs follow the content (one tab and panel per pack of GiftPackData's
BagGifts), so run it after gen_content.py. Deterministic; run from the repository root:
    python3 scripts/gen_shop_views.py [output folder]
Other view scripts may import the row builders (store_row, chapter_gift_panel).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_lobby_views as lv  # noqa: E402
import gen_widget_views as widgets  # noqa: E402
from gen_lobby_views import (BG, CLEAR, DIM, GOLD, INK, INK_SOFT, MASK, RED, WHITE, backdrop, button, close_button,  # noqa: E402
                             goods_cell, image, label, node, rect, red_point, root, round_button, stretch)

OUT = sys.argv[1] if len(sys.argv) > 1 and __name__ == "__main__" else "content"
TEXTS = {}
GREEN_TEXT = [0.55, 0.95, 0.55, 1]


def t(key, zh, en):
    TEXTS[key] = {"zh": zh, "en": en}
    return key


def load_content(rel):
    with open(os.path.join(OUT if os.path.isdir(os.path.join(OUT, "Singletons")) else "content", rel + ".json"),
              encoding="utf-8") as f:
        return json.load(f)


# A text filling its button but for the icon's 30 units on the left (the row code sets the same offsets).
BESIDE_ICON = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, 0], "anchoredPosition": [15, 0]}


def icon(name, r, picture, active=True):
    """A UI kit picture that takes no touches."""
    return node(name, r, [image(WHITE, picture, raycast=False, sliced=False)], active=active)


def content_picture(name, r, picture=None, active=True):
    comp = image(WHITE, raycast=False)
    if picture:
        comp["fields"]["sprite"] = picture
    return node(name, r, [comp], active=active)


def price_button(name, r, color="yellow", currency="icon_diamond", text_name="TxtCost", extra_children=()):
    """A buy button: the currency icon and the price beside it (the price's left edge leaves room for the icon)."""
    w, h = r["sizeDelta"]
    kids = [icon("CurrencyIcon", rect((-w / 2 + 30, 0), (34, 34)), currency),
            label(text_name, BESIDE_ICON,
                  value="0", size=24, bold=True)]
    return button(name, r, color=color, children=kids + list(extra_children))


def sold_mark(name, r, key):
    return node(name, r, [image([0, 0, 0, 0.55], "badge", raycast=False)], [label("Text", stretch(4), key, size=22)],
                active=False)


def vertical_list(name, r, content_name, spacing=12):
    """A clipped vertical scroll list whose content grows with its rows."""
    content = node(content_name, rect((0, 0), (r["sizeDelta"][0], 10), (0.5, 1), pivot=(0.5, 1)), [
        {"type": "VerticalLayoutGroup", "fields": {"spacing": spacing, "childControlHeight": False,
                                                    "childControlWidth": False, "childForceExpandHeight": False,
                                                    "childAlignment": "UpperCenter",
                                                    "padding": {"top": 8, "bottom": 8}}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])
    return node(name, r, [image(CLEAR), {"type": "RectMask2D"},
                          {"type": "ScrollRect", "fields": {"content": content_name, "horizontal": False,
                                                            "movementType": "Clamped"}}], [content])


def cells_row(name, r, cell=90, spacing=10, align="MiddleLeft"):
    return node(name, r, [{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": spacing, "childAlignment": align, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False}}])


# ---------------------------------------------------------------- store rows
def store_row(name="Row", active=True):
    """One store row (UIStoreItem): the goods cell, its name, the buy button with its price, a red point and the
    sold-out mark. 140 x 216, a card of the shop's grids."""
    buy = price_button("BuyBtn", rect((0, -78), (124, 52)), extra_children=[red_point((-4, -4))])
    # The red point belongs to the row, over the buy button's corner.
    buy["children"] = [c for c in buy["children"] if c["name"] != "RedPoint"]
    return node(name, rect((0, 0), (140, 216)), [image(WHITE, "panel_row"), {"type": "UIStoreItem"}], [
        goods_cell("Item", 100) | {"rect": rect((0, 42), (100, 100))},
        label("TxtName", rect((0, -26), (136, 30)), size=16, color=INK, bold=True),
        node("Discount", rect((-44, 92), (60, 28)), [image(WHITE, "badge", raycast=False)],
             [label("TxtDiscount", stretch(2), size=15)], active=False),
        buy,
        node("RedPoint", rect((54, -58), (26, 26)), [image(WHITE, "red_point", raycast=False, sliced=False)], active=False),
        sold_mark("SelledObj", rect((0, -78), (124, 44)), t("Txt_Shop_SoldOut", "已售罄", "Sold out"))], active=active)


def store_grid(name):
    return node(name, rect((0, 0), (600, 216)), [
        {"type": "GridLayoutGroup", "fields": {"cellSize": [140, 216], "spacing": [13, 14],
                                               "constraint": "FixedColumnCount", "constraintCount": 4,
                                               "childAlignment": "UpperCenter"}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [store_row("Template", active=False)])


def section_title(name, key):
    return node(name, rect((0, 0), (600, 44)), [image(WHITE, "panel_title_blue", raycast=False)],
                [label("Text", stretch(6), key, size=24)])


# ---------------------------------------------------------------- chapter gift boxes of the shop
def shop_gift():
    box = node("ShopGift", rect((0, -56), (520, 240), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_inner"), {"type": "UIShopGift"}], [
        content_picture("ImgIcon", rect((-186, 30), (120, 120))),
        label("TxtName", rect((66, 84), (360, 40)), size=26, color=INK, bold=True),
        cells_row("ItemParent", rect((66, 16), (360, 90))),
        goods_cell("Item", 90, active=False),
        label("TxtPrePrice", rect((-186, -58), (120, 30)), size=20, color=INK_SOFT),
        node("Strike", rect((-186, -58), (70, 3)), [image([0.5, 0.36, 0.24, 0.8], raycast=False)]),
        price_button("BuyBtn", rect((110, -76), (220, 64)), text_name="TxtCurPrice")])
    arrow_y = -56 - 120
    return node("ChapterGift", rect((0, 0), (600, 300)), [], [
        section_title("Title", t("Txt_Shop_ChapterGifts", "章节礼盒", "Chapter boxes")) | {
            "rect": rect((0, 0), (600, 44), (0.5, 1), pivot=(0.5, 1))},
        box,
        node("ShopGiftLeftbtn", rect((-280, arrow_y), (40, 72), (0.5, 1)), [image(WHITE, "arrow_left", sliced=False), {"type": "Button"}]),
        node("ShopGiftRightbtn", rect((280, arrow_y), (40, 72), (0.5, 1)), [image(WHITE, "arrow_right", sliced=False), {"type": "Button"}])])


# ---------------------------------------------------------------- chests
CHEST_NAMES = [t("Txt_BackpackGameUI_Chest1", "武器宝箱", "Weapon chest"),
               t("Txt_BackpackGameUI_Chest2", "传说宝箱", "Legend chest")]


def chest_card(i, x):
    price = [30, 200][i]
    return node("Chest%d" % i, rect((x, -40), (284, 300)), [image(WHITE, "panel_inner")], [
        label("Name", rect((0, 118), (260, 36)), CHEST_NAMES[i], size=24, color=INK, bold=True),
        node("BtnBox%d" % i, rect((0, 30), (150, 150)), [image(CLEAR), {"type": "Button"}], [
            content_picture("Icon", stretch(), "Image/UI/Shop/Chest_%d" % i)]),
        label("Hint", rect((0, -56), (260, 26)), t("Txt_Shop_ChestHint", "点击查看内容", "Tap to see inside"), size=16,
              color=INK_SOFT),
        price_button("BtnBuyBox%d" % i, rect((0, -106), (200, 60)), extra_children=[])
        | {"children": [icon("CurrencyIcon", rect((-70, 0), (34, 34)), "icon_diamond"),
                        label("Text", BESIDE_ICON,
                              value=str(price), size=26, bold=True)]},
        button("Box%dAdFreeBtn" % (i + 1), rect((0, -106), (200, 60)), t("Txt_Shop_ChestAdFree", "免费开启", "Free open"),
               color="purple", size=22, active=False),
        label("Box%dFreeCd" % (i + 1), rect((0, -142), (200, 22)), value="", size=16, color=INK_SOFT)])


def chests():
    level = node("Level", rect((0, 150), (560, 56)), [image(WHITE, "currency_bar", raycast=False)], [
        label("TxtBoxLv", rect((-222, 0), (100, 40)), value="Lv.1", size=24, bold=True),
        node("BoxLvProgress", rect((10, 0), (300, 22)),
             [image(WHITE, "bar_back", raycast=False), {"type": "Slider", "fields": {"fillRect": "Fill", "interactable": False}}],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                   [image(WHITE, "bar_fill_purple", raycast=False)]),
              node("Frame", stretch(), [image(WHITE, "bar_frame", raycast=False)])]),
        label("TxtBoxProgress", rect((10, 0), (300, 22)), value="0/400", size=16),
        node("BtnBoxLv", rect((232, 0), (52, 52)), [image(WHITE, "button_info", sliced=False), {"type": "Button"}])])
    return node("Chests", rect((0, 0), (600, 480)), [image(WHITE, "panel_framed", raycast=False)], [
        node("TitleBar", rect((0, 22), (360, 60), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_title", raycast=False)],
             [label("Text", stretch(6), t("Txt_Shop_Chests", "宝箱", "Chests"), size=28)]),
        level,
        chest_card(0, -146), chest_card(1, 146),
        label("ChestNote", rect((0, -212), (560, 26)),
              t("Txt_Shop_ChestNote", "每次开启获得宝箱经验，提升宝箱等级", "Every open adds chest experience and raises the chest level"),
              size=16, color=INK_SOFT)])


def box_reward_panel():
    """What a chest holds at the current level, with the buy and the free open (StoreBoxReward)."""
    cell = node("Item", rect((0, 0), (96, 96)), [image(WHITE, "cell_1", raycast=False)], [
        content_picture("Icon", stretch(14)),
        node("debris", rect((-30, 30), (26, 26)), [image(WHITE, "star", raycast=False, sliced=False)], active=False),
        label("Num", rect((-6, 6), (84, 28), (0.5, 0), pivot=(0.5, 0)), value="0", size=22, align="LowerRight", bold=True)],
        active=False)
    panel = node("Wrapper", rect((0, 0), (540, 560)), [image(WHITE, "panel_framed")], [
        node("TitleBar", rect((0, 24), (400, 72), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_title", raycast=False)],
             [label("TxtTitle", stretch(8), size=30)]),
        content_picture("ImgIcon", rect((0, 120), (170, 170))),
        label("Contains", rect((0, 14), (480, 30)), t("Txt_Shop_ChestContains", "可获得武器碎片", "Weapon fragments inside"),
              size=20, color=INK),
        node("ItemParent", rect((0, -70), (480, 110)), [{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 14, "childAlignment": "MiddleCenter", "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False}}]),
        cell,
        button("FreeBtn", rect((-120, -190), (200, 68)), t("Txt_Shop_ChestAdFree", "免费开启", "Free open"), color="purple",
               size=22),
        button("BuyBtn", rect((120, -190), (200, 68)), color="yellow", children=[
            icon("CostIcon", rect((-60, 0), (34, 34)), "icon_diamond"),
            label("TxtCost", BESIDE_ICON,
                  value="30", size=26, bold=True)]),
        close_button()])
    return node("BoxReward", stretch(), [{"type": "StoreBoxReward", "fields": {
        "BoxIcons": ["Image/UI/Shop/Chest_0", "Image/UI/Shop/Chest_1"],
        "RewardIcons": ["Image/UI/Icon/Box", "Image/UI/Rarity/Level_1", "Image/UI/Rarity/Level_2", "Image/UI/Rarity/Level_3",
                        "Image/UI/Rarity/Level_4"]}}],
                [node("Mask", stretch(), [image(MASK)]), panel], active=False)


def box_level_panel():
    """What each chest level adds (StoreBoxLevel)."""
    rarity = [t("Txt_Shop_Rarity1", "普通碎片", "Common fragments"), t("Txt_Shop_Rarity2", "稀有碎片", "Rare fragments"),
              t("Txt_Shop_Rarity3", "史诗碎片", "Epic fragments")]

    def column(x, title, prefix, rows):
        kids = [label("Title", rect((0, 110), (240, 36)), title, size=24, color=INK, bold=True)]
        for k in range(rows):
            y = 60 - 52 * k
            kids.append(label("Rarity%d" % k, rect((-34, y), (150, 40)), rarity[k], size=19, align="MiddleLeft", color=INK_SOFT))
            kids.append(label("%s%d" % (prefix, k), rect((84, y), (80, 40)), value="+ 0", size=22, color=INK, bold=True))
        return node(title + "Col", rect((x, -20), (250, 260)), [image(WHITE, "panel_inner", raycast=False)], kids)
    panel = node("Wrapper", rect((0, 0), (560, 500)), [image(WHITE, "panel_framed")], [
        node("TitleBar", rect((0, 24), (400, 72), (0.5, 1), pivot=(0.5, 1)), [image(WHITE, "panel_title", raycast=False)],
             [label("Title", stretch(8), t("Txt_Shop_ChestLevels", "宝箱等级", "Chest levels"), size=30)]),
        label("TxtBoxLv", rect((0, 150), (200, 48)), value="Lv.1", size=34, color=INK, bold=True),
        node("BtnLeft", rect((-150, 150), (48, 72)), [image(WHITE, "arrow_left", sliced=False), {"type": "Button"}]),
        node("BtnRight", rect((150, 150), (48, 72)), [image(WHITE, "arrow_right", sliced=False), {"type": "Button"}]),
        column(-132, CHEST_NAMES[0], "TxtBox1Adds", 2),
        column(132, CHEST_NAMES[1], "TxtBox2Adds", 3),
        label("Note", rect((0, -196), (500, 30)), t("Txt_Shop_ChestLevelNote", "比1级多出的碎片", "Fragments beyond level 1"),
              size=18, color=INK_SOFT),
        close_button()])
    return node("ShowBoxLevel", stretch(), [{"type": "StoreBoxLevel"}], [node("Mask", stretch(), [image(MASK)]), panel],
                active=False)


def box_reveal():
    return node("ShowBox", stretch(), [image([0, 0, 0, 0.75])], [
        node("OpenBoxWrapper", rect((0, 40), (420, 520)), [], [
            node("Rays", rect((0, 60), (420, 420)), [image([1, 1, 1, 0.6], "rays", raycast=False, sliced=False)]),
            content_picture("BoxIcon", rect((0, 60), (260, 260))),
            button("BtnOpen", rect((0, -200), (240, 76)), t("Txt_Shop_OpenChest", "打开", "Open"), color="green")])],
        active=False)


def shop():
    header = node("TimeBar", rect((0, 0), (600, 76)), [image(WHITE, "panel_dark", raycast=False)], [
        icon("TimerIcon", rect((-270, 0), (36, 36)), "icon_timer"),
        label("TimeTitle", rect((-172, 15), (150, 22)), t("Txt_Shop_Restock", "刷新倒计时", "Restocks in"), size=16,
              color=DIM, align="MiddleLeft"),
        label("TxtTime", rect((-172, -13), (150, 28)), value="00:00:00", size=22, align="MiddleLeft"),
        label("RefreshTimes", rect((40, 0), (220, 30)), value="", size=17, color=DIM),
        button("BtnRefresh", rect((220, 0), (140, 58)), color="purple", children=[
            icon("Icon", rect((-42, 0), (32, 32)), "icon_ad"),
            label("Text", BESIDE_ICON,
                  t("Txt_Shop_Refresh", "刷新", "Refresh"), size=22, bold=True)])])
    # Stretched across the scroll: the page bar's shortcuts set its top-right offset to (0, h).
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1400]}, [
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 16, "childControlHeight": False, "childControlWidth": False,
                                                    "childForceExpandHeight": False, "childAlignment": "UpperCenter",
                                                    "padding": {"top": 8, "bottom": 16}}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [
        header,
        section_title("DealsTitle", t("Txt_Shop_Deals", "每日特惠", "Daily deals")),
        store_grid("StoreItems"),
        shop_gift(),
        chests(),
        section_title("SuppliesTitle", t("Txt_Shop_Supplies", "补给", "Supplies")),
        store_grid("StoreItems2"),
        # The first-buy markers of priced diamond packs; this shop sells none, so there are none.
        node("FirstBuyIcons", rect((0, 0), (600, 0)), [])])
    scroll = node("Scroll", rect((0, -10), (640, 856)), [image(CLEAR), {"type": "RectMask2D"},
                                                       {"type": "ScrollRect", "fields": {"content": "Content",
                                                                                         "horizontal": False,
                                                                                         "movementType": "Clamped"}}],
                  [content])
    return root("MenuShop", "MenuShop", 10, children=[
        backdrop(), node("Column", rect((0, 0), (640, 1136)), [], [scroll]),
        box_reward_panel(), box_level_panel(), box_reveal()])


# ---------------------------------------------------------------- buy-more popup
def buy_more():
    field = node("InputNum", rect((0, -30), (160, 60)), [
        image(WHITE, "panel_inner"),
        {"type": "InputField", "fields": {"contentType": 1, "characterLimit": 9, "textComponent": "Text"}}], [
        label("Text", stretch(8), value="1", size=30, color=INK, bold=True)])
    return lv.popup("UIMenuBuyMore", "UIMenuBuyMore", (520, 520), [
        label("TxtTitle", rect((0, 170), (440, 40)), size=28, color=INK, bold=True),
        goods_cell("CurItem", 120) | {"rect": rect((0, 70), (120, 120))},
        round_button("BtnReduce", rect((-130, -30), (64, 64)), "button_round_red"),
        label("Minus", rect((-130, -30), (64, 64)), value="−", size=40, bold=True),
        field,
        round_button("BtnAdd", rect((130, -30), (64, 64)), "button_plus"),
        button("BtnMax", rect((214, -30), (70, 52)), t("Txt_Shop_Max", "最大", "Max"), color="blue", size=20),
        node("PriceBar", rect((0, -110), (240, 48)), [image(WHITE, "currency_bar", raycast=False)], [
            icon("CurrencyIcon", rect((-90, 0), (40, 40)), "icon_diamond"),
            label("TxtPrice", rect((16, 0), (170, 40)), value="0", size=26, align="MiddleLeft", bold=True)]),
        button("BtnBuy", rect((0, -190), (240, 76)), t("Txt_Shop_Buy", "购买", "Buy"), color="yellow"),
        close_button()],
        title=t("Txt_Shop_BuyMore", "批量购买", "Buy more"), sorting=35)


# ---------------------------------------------------------------- gift store
def gift_row(name="Template", active=False):
    """A gift pack row (UIGiftItem)."""
    return node(name, rect((0, 0), (600, 190)), [image(WHITE, "panel_row"), {"type": "UIGiftItem"}], [
        label("TxtName", rect((-90, 64), (380, 40)), size=26, color=INK, align="MiddleLeft", bold=True),
        cells_row("ItemParent", rect((-90, -20), (380, 96))),
        goods_cell("Item", 90, active=False),
        label("TxtPrePrice", rect((200, 60), (160, 28)), size=19, color=INK_SOFT),
        node("Strike", rect((200, 60), (60, 3)), [image([0.5, 0.36, 0.24, 0.8], raycast=False)]),
        price_button("BuyBtn", rect((200, -10), (170, 64)), text_name="TxtCurPrice"),
        button("ADFreeBtn", rect((200, -10), (170, 64)), color="purple", children=[
            icon("Icon", rect((-50, 0), (34, 34)), "icon_ad"),
            label("Text", BESIDE_ICON,
                  t("Txt_Shop_Free", "免费", "Free"), size=24, bold=True)], active=False),
        sold_mark("Selled", rect((200, -10), (170, 52)), t("Txt_Shop_SoldOut", "已售罄", "Sold out"))], active=active)


def condition_row(name="Template", active=False):
    """A condition gift row (UIConditionItem)."""
    return node(name, rect((0, 0), (600, 180)), [image(WHITE, "panel_row"), {"type": "UIConditionItem"}], [
        label("TxtName", rect((-90, 58), (380, 44)), size=22, color=INK, align="MiddleLeft", bold=True),
        label("TxtValue", rect((200, 48), (170, 30)), size=18, color=INK_SOFT, active=False),
        cells_row("ItemParent", rect((-90, -26), (380, 96))),
        goods_cell("Item", 90, active=False),
        button("GetBtn", rect((200, -10), (170, 64)), t("Txt_Shop_Claim", "领取", "Claim"), color="green"),
        sold_mark("IsGot", rect((200, -10), (170, 52)), t("Txt_Shop_Claimed", "已领取", "Claimed"))], active=active)


GIFT_PAGES = [("DaySuggest", gift_row), ("Day", gift_row), ("Week", gift_row), ("Sign", condition_row),
              ("Expent", condition_row)]


def gift_store():
    panels = []
    for i, (stem, make) in enumerate(GIFT_PAGES):
        top = -8
        kids = []
        if stem == "Sign":
            kids.append(node("SignBar", rect((0, -8), (600, 48), (0.5, 1), pivot=(0.5, 1)),
                             [image(WHITE, "currency_bar", raycast=False)], [
                label("TxtSignDays", stretch(4), value="", size=22)]))
            top = -64
        height = 776 - 60 + top
        lst = vertical_list("List", rect((0, top), (620, height), (0.5, 1), pivot=(0.5, 1)), stem + "ItemParent")
        lst["children"][0]["children"] = [make(stem + "Item")]
        kids.append(lst)
        panels.append(node("Panel%d" % i, rect((0, -30), (640, 716)), [], kids, active=False))
    times = node("TimeBar", rect((0, 308), (600, 56)), [image(WHITE, "panel_dark", raycast=False)], [
        icon("Icon", rect((-276, 0), (32, 32)), "icon_timer"),
        label("Daily", rect((-190, 0), (110, 30)), t("Txt_Gift_DailyReset", "每日刷新", "Daily reset"), size=17, color=DIM,
              align="MiddleLeft"),
        label("TxtTime1", rect((-56, 0), (130, 30)), value="00:00:00", size=20, align="MiddleLeft"),
        label("Weekly", rect((72, 0), (110, 30)), t("Txt_Gift_WeeklyReset", "每周刷新", "Weekly reset"), size=17, color=DIM,
              align="MiddleLeft"),
        label("TxtTime2", rect((210, 0), (160, 30)), value="00:00:00", size=20, align="MiddleLeft")])
    return root("MenuGiftStore", "MenuGiftStore", 10, children=[
        backdrop(), node("Column", rect((0, 0), (640, 1136)), [], [times, node("Panels", rect((0, -50), (640, 716)), [], panels)])])


# ---------------------------------------------------------------- chapter gifts (placed by the level-up event)
def chapter_gift_panel(name="UIChapterGift"):
    """The chapter gift carousel (UIChapterGift) with its cell (UIChapterGiftItem), 600 x 330."""
    cell = node("ShopGift", rect((0, -10), (500, 300)), [image(WHITE, "panel_inner"), {"type": "UIChapterGiftItem"}], [
        label("TxtName", rect((0, 118), (440, 40)), size=28, color=INK, bold=True),
        cells_row("ItemParent", rect((0, 36), (440, 96)), align="MiddleCenter"),
        goods_cell("Item", 90, active=False),
        node("GetBtn", rect((0, -92), (240, 70)), [image(WHITE, "button_green"), {"type": "Button", "fields": {
            "pressedSprite": "ui/button_green_pressed", "disabledSprite": "ui/button_disabled"}}], [
            label("GetTxt", stretch(6), value="", size=22, bold=True),
            node("GetTips", rect((-6, -6), (26, 26), (1, 1), (1, 1), (1, 1)),
                 [image(WHITE, "red_point", raycast=False, sliced=False)], active=False)]),
        node("IconObj", stretch(), [], [
            node("Ribbon", rect((-196, 128), (120, 40)), [image(WHITE, "ribbon", raycast=False)],
                 [label("Text", stretch(4), t("Txt_Gift_Premium", "豪华", "Deluxe"), size=18)]),
            label("TxtPrePrice", rect((-150, -92), (100, 30)), size=20, color=INK_SOFT),
            node("Strike", rect((-150, -92), (56, 3)), [image([0.5, 0.36, 0.24, 0.8], raycast=False)]),
            price_button("BuyBtn", rect((60, -92), (220, 70)), text_name="TxtCurPrice")], active=False)])
    return node(name, rect((0, 0), (600, 330)), [{"type": "UIChapterGift"}], [
        cell,
        node("ShopGiftLeftbtn", rect((-278, -10), (44, 72)), [image(WHITE, "arrow_left", sliced=False), {"type": "Button"}]),
        node("ShopGiftRightbtn", rect((278, -10), (44, 72)), [image(WHITE, "arrow_right", sliced=False), {"type": "Button"}])])


# ---------------------------------------------------------------- bag gifts
def bag_gift():
    packs = load_content("Singletons/GiftPackData").get("BagGifts", [])
    tabs, panels = [], []
    width = 440 // max(1, len(packs))
    for k, pack in enumerate(packs):
        x = -220 + width * k + width / 2
        # The lobby's shared tab (its red point is the "other" mark, hidden here), its star at
        # the left end so that a long name keeps clear of it.
        tab = widgets.select_tab("Btn%d" % k, (x, 0), pack["Name"], size=(width - 8, 60))
        for child in tab["children"]:
            if child["name"] == "Icon":
                child["rect"]["anchoredPosition"] = [-(width - 8) / 2 + 26, 0]
        tabs.append(tab)
        cells = [c for c in pack.get("Description", "").split(",") if c.strip()]
        desc = t("Txt_BagGift_Cells%d" % len(cells), "每局背包多开 %d 格" % len(cells),
                 "%d more backpack cells in every run" % len(cells))
        panels.append(node("ItemPanel%d" % k, rect((0, 96), (480, 170)), [image(WHITE, "panel_inner", raycast=False)], [
            content_picture("Icon", rect((-160, 0), (130, 130)), pack.get("Icon")),
            label("Name", rect((70, 36), (300, 40)), pack["Name"], size=26, color=INK, bold=True),
            label("Cells", rect((70, -22), (300, 60)), desc, size=20, color=INK_SOFT)], active=False))
    buy = button("BuyBtn", rect((0, -176), (240, 72)), color="yellow", children=[
        icon("CurrencyIcon", rect((-80, 0), (34, 34)), "icon_diamond"),
        label("TxtPrice", BESIDE_ICON, value="0",
              size=24, bold=True)])
    toggle = node("Toggle", rect((-120, -250), (48, 48)),
                  [image(WHITE, "checkbox", sliced=False), {"type": "Toggle", "fields": {"graphic": "Check"}}], [
                      node("Check", stretch(), [image(WHITE, "checkbox_on", raycast=False, sliced=False)]),
                      label("Label", rect((150, 0), (240, 40)), t("Txt_BagGift_NotToday", "今日不再提示", "Not again today"),
                            size=20, color=INK, align="MiddleLeft")], active=False)
    return lv.popup("MenuBagGift", "MenuBagGift", (540, 620), [
        node("Btns", rect((0, 226), (460, 60)), [], tabs),
        *panels,
        label("RewardsTitle", rect((0, -10), (400, 30)), t("Txt_BagGift_Rewards", "礼包内容", "In the pack"), size=20,
              color=INK),
        cells_row("ItemParent", rect((0, -76), (440, 96))) | {"components": [{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 12, "childAlignment": "MiddleCenter", "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False}}]},
        goods_cell("Item", 90, active=False),
        buy, toggle, close_button()],
        title=t("Txt_BagGift_Title", "背包礼包", "Bag packs"), sorting=35)


# ---------------------------------------------------------------- texts the code writes
t("Txt_BackpackGameUI_discount", "折", " off")
t("Txt_UIShop_FreeLottery", "免费", "Free")
t("Txt_BackpackGameUI_Remaintime20", "剩余刷新 {0} 次", "{0} refreshes left")
t("Txt_BackpackGameUI_RefreshTip1", "刷新次数已用完", "No refreshes left")
t("Txt_Tips_NoGolds", "金币不足", "Not enough gold")
t("Txt_Tips_NoGoods", "道具不足", "Not enough items")
t("Txt_UI_Purchased", "已购买", "Bought")
t("Txt_Get", "领取", "Claim")
t("Txt_CurrencySign_0Days", "已累计消费 {0} 天", "Days with a spend: {0}")
t("Txt_0Day_1Hour_2Minute", "{0}天{1}时{2}分", "{0}d {1}h {2}m")

VIEWS = {
    "MenuShop": shop,
    "UIMenuBuyMore": buy_more,
    "MenuGiftStore": gift_store,
    "MenuBagGift": bag_gift,
    "UIStoreItem": store_row,
    "UIChapterGift": chapter_gift_panel,
}


def main():
    for view_name, build in VIEWS.items():
        lv.write(view_name, build())
    path = os.path.join(OUT, "i18n", "shop_ui.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(dict(sorted(TEXTS.items())), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    lv.OUT = OUT
    main()
