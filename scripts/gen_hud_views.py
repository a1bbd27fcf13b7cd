#!/usr/bin/env python3
"""Writes the views of the battle's head-up display and of the level-up pick
(content/ui/MenuGame.json, content/ui/MenuSelectProp.json) and their texts
(content/i18n/screens_run_hud.json).

Portrait screens on the 640 x 1136 reference canvas, matched by height, built from the
same parts as the run's other screens (scripts/gen_run_views.py). The head-up display
keeps the top centre free for the wave display (its clock, wave bar and card list on the
left below it): the player's bars sit in the top-left corner, the pause, speed and tower
buttons in the top-right one, the weapon row along the bottom and the kill-all button
above it on the right. Deterministic; run from the repository root:
  python3 scripts/gen_hud_views.py [content folder]
"""
import gen_run_views as kit
from gen_run_views import (CLEAR, DIM, GOLD, INK, MASK, WHITE, button, image, label, node, rect, root, row,
                           stats_panel, stretch, write)

kit.TEXTS.clear()
t = kit.t

SHIELD = [0.45, 0.75, 1, 1]


def bar(name, r, fill_sprite, value=None, value_size=18, fill_name=None):
    """A back, a horizontal fill named `fill_name` (or `name`) and, optionally, a value text on it."""
    kids = [node(fill_name or name, stretch(3), [image(WHITE, fill_sprite, raycast=False, sliced=False, type="Filled",
                                                       fillMethod="Horizontal", fillOrigin=0)])]
    if value:
        kids.append(label(value, stretch(2), value="0", size=value_size))
    return node(name + "Back", r, [image(WHITE, "bar_back", raycast=False)], kids)


# ---------------------------------------------------------------- head-up display
def player_bank():
    top_left = (0, 1)
    info = node("PlayerInfor", rect((10, -12), (156, 156), top_left, pivot=(0, 1)), [{"type": "CanvasGroup"}], [
        node("HeartIcon1", rect((14, -16), (30, 30), top_left), [image(WHITE, "icon_heart", raycast=False, sliced=False)]),
        bar("HealthSlider1", rect((88, -16), (118, 26), top_left), "bar_fill_red", "HealthValue1"),
        node("DefRow1", rect((0, -46), (156, 24), (0.5, 1), pivot=(0.5, 0.5)), [], [
            node("ShieldIcon1", rect((14, 0), (24, 24), (0, 0.5)), [image(WHITE, "icon_shield", raycast=False, sliced=False)]),
            bar("DefSlider1", rect((88, 0), (118, 16), (0, 0.5)), "bar_fill_blue"),
            label("DefValue1", rect((88, 0), (118, 20), (0, 0.5)), value="0", size=15, color=SHIELD)]),
        node("LevelCanvas", rect((0, -78), (156, 30), (0.5, 1)), [], [
            node("ExpIcon", rect((14, 0), (28, 28), (0, 0.5)), [image(WHITE, "icon_exp", raycast=False, sliced=False)]),
            bar("LevelSlider", rect((88, 0), (118, 22), (0, 0.5)), "bar_fill_green", "LevelText", 16)]),
        node("SilverRow", rect((0, -112), (156, 30), (0.5, 1)), [], [
            node("SilverIcon", rect((16, 0), (28, 28), (0, 0.5)), [image(WHITE, "icon_silver", raycast=False, sliced=False)]),
            label("MaterialsValue", rect((40, 0), (60, 28), (0, 0.5), pivot=(0, 0.5)), value="0", size=22,
                  align="MiddleLeft")]),
        node("BonusGoldCanvas", rect((0, -142), (156, 30), (0.5, 1)), [], [
            node("WoodIcon", rect((16, 0), (28, 28), (0, 0.5)), [image(WHITE, "icon_wood", raycast=False, sliced=False)]),
            label("BonusGoldLabel", rect((40, 0), (60, 28), (0, 0.5), pivot=(0, 0.5)), value="0", size=22,
                  align="MiddleLeft")]),
    ])
    # The health group the backpack brings into view (to MoveEnd, over the backpack's own
    # canvas: the right end of its header's second row, beside the silver) and sends back
    # above the screen; in the battle it waits out of sight. The backpack hides the armour
    # row, so only the health bar needs the room.
    health = node("HealthCanvas", rect((0, 2000), (230, 44), (0.5, 1)),
                  [{"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 12}}], [
        node("HealthBack", stretch(), [image(WHITE, "panel_dark", raycast=False)]),
        node("HeartIcon", rect((-92, 0), (30, 30)), [image(WHITE, "icon_heart", raycast=False, sliced=False)]),
        bar("HealthSlider", rect((16, 0), (178, 26)), "bar_fill_red", "HealthValue", 18),
        node("DefRow", rect((0, -34), (230, 22)), [], [
            node("ShieldIcon", rect((-92, 0), (22, 22)), [image(WHITE, "icon_shield", raycast=False, sliced=False)]),
            bar("DefSlider", rect((16, 0), (178, 14)), "bar_fill_blue"),
            label("DefValue", rect((16, 0), (178, 20)), value="0", size=15, color=SHIELD)])])
    move_end = node("MoveEnd", rect((190, -98), (10, 10), (0.5, 1)))
    vignette = node("DamageVignette", stretch(), [image([1, 1, 1, 0], "ui/vignette", raycast=False, sliced=False),
                                                  {"type": "DamageVignette", "fields": {"MaxAlpha": 0.75}}])
    return node("PlayerBank", stretch(), [{"type": "UIPlayerBank", "fields": {"MenuID": "None"}}],
                [vignette, info, health, move_end])


def speed_button(i):
    x = -182 + 56 * i
    return node("BtnSpeed%d" % i, rect((x, -112), (52, 44), (1, 1)),
                [image(WHITE, "button_blue"), {"type": "Button", "fields": {"pressedSprite": "ui/button_blue_pressed"}}], [
        node("Selected", stretch(-4), [image(WHITE, "cell_selected", raycast=False)]),
        label("Text", stretch(2), value="x%d" % (i + 1), size=22),
        node("Lock", rect((16, -12), (24, 24), (0.5, 0.5)), [image(WHITE, "lock", raycast=False, sliced=False)])])


def round_icon_button(name, r, back, icon, children=()):
    return node(name, r, [image(WHITE, back, sliced=False), {"type": "Button"}],
                [node("Icon", stretch(14), [image(WHITE, icon, raycast=False, sliced=False, preserveAspect=True)])]
                + list(children))


def banner(name, key, zh, en, icon=False):
    kids = [node("Band", stretch(), [image(WHITE, "banner_band", raycast=False, sliced=False)]),
            label("Text", rect((40 if icon else 0, 0), (440, 70)), t(key, zh, en), size=40, color=GOLD)]
    if icon:
        kids.insert(1, node("BossIcon", rect((-210, 0), (110, 110)),
                            [image(WHITE, "figures/WildBoar", raycast=False, preserveAspect=True)]))
    return node(name, rect((0, 170), (640, 120)), [{"type": "CanvasGroup"}], kids, active=False)


def boss_bar():
    return node("BossBar", rect((0, 0), (440, 34)),
                [image(WHITE, "bar_back", raycast=False), {"type": "CanvasGroup"},
                 {"type": "UIProgressBar", "fields": {"ProgressColor": [0.86, 0.2, 0.24, 1]}}], [
        node("Fill", stretch(4), [image([0.86, 0.2, 0.24, 1], "ui/bar_fill_red", raycast=False, type="Filled",
                                        fillMethod="Horizontal")]),
        node("Skull", rect((-226, 0), (40, 40)), [image(WHITE, "icon_skull", raycast=False, sliced=False)]),
        label("Value", stretch(4), value="", size=18)], active=False)


def hud():
    weapon_item = node("WeaponItem", rect((0, 0), (66, 66)), [{"type": "UIGameWeaponItem"}], [
        node("Bg", stretch(), [image(WHITE, "cell_1", raycast=False)]),
        node("Icon", stretch(9), [image(WHITE, "icon_sword", raycast=False, sliced=False, preserveAspect=True)]),
        node("Cooling", stretch(4), [image([0, 0, 0, 0.55], raycast=False, type="Filled", fillMethod="Radial360",
                                           fillOrigin=2, fillClockwise=False, fillAmount=0)])], active=False)
    skill = node("BtnSkill", rect((-82, 200), (116, 116), (1, 0)),
                 [image(WHITE, "skill_button", sliced=False), {"type": "Button"}], [
        label("Text", rect((0, -70), (150, 30)), t("Txt_GameUI_KillAllBtn", "清屏", "Clear"), size=24, color=GOLD),
        node("ImgSkillAd", rect((40, 40), (44, 44)), [image(WHITE, "icon_ad", raycast=False, sliced=False)])],
        active=False)
    children = [
        node("Bg", stretch(), [image(CLEAR), {"type": "Button"}], active=False),
        node("BossBars", rect((0, -300), (440, 120), (0.5, 1), pivot=(0.5, 1)),
             [{"type": "VerticalLayoutGroup", "fields": {"spacing": 8, "childAlignment": "UpperCenter",
                                                         "childControlWidth": False, "childControlHeight": False,
                                                         "childForceExpandWidth": False,
                                                         "childForceExpandHeight": False}}], [boss_bar()]),
        banner("BossAppear", "Txt_GameUI_FoeComing", "强敌出现！", "A mighty foe appears!", icon=True),
        banner("BossAppear1", "Txt_GameUI_BossComing", "首领来袭！", "The boss is coming!"),
        node("RectSkillEffect", rect((0, -400), (640, 110)), [], [
            node("Band", stretch(), [image(WHITE, "banner_band", raycast=False, sliced=False)]),
            label("Text", stretch(10), t("Txt_GameUI_KillAll", "全屏清除！", "Screen cleared!"), size=42, color=GOLD)],
             active=False),
        player_bank(),
        round_icon_button("BtnPause", rect((-46, -46), (68, 68), (1, 1)), "button_round_blue", "icon_pause"),
        speed_button(0), speed_button(1), speed_button(2),
        node("FreeSpeedTips", rect((-126, -154), (168, 30), (1, 1)), [image(WHITE, "bubble", raycast=False)], [
            label("Text", stretch(2), t("Txt_GameUI_FreeSpeed", "倍速限时免费", "Speed-ups free"), size=17,
                  color=INK)], active=False),
        round_icon_button("BtnTower", rect((-46, -210), (68, 68), (1, 1)), "button_round_green",
                          "Image/Game/Structure/Turret",
                          [node("TowerRedPoint", rect((24, 24), (22, 22)), [image(WHITE, "red_point", raycast=False,
                                                                                  sliced=False)], active=False)]),
        node("WeaponParent", rect((0, 56), (600, 70), (0.5, 0)), [row(8)], [weapon_item]),
        skill,
        node("UIMoveJoystick", stretch(), [], active=False),
        stats_panel("CardPanel", (420, 320), (0, 0), extra=[{"type": "CanvasGroup"}]),
    ]
    return root("MenuGame", "MenuGame", 8, fields={
        "BossClip": "audio/boss_appear",
        "BossAppearImgs": ["figures/WildBoar", "figures/FrostWyrm", "figures/JadeQueen", "figures/MortarTitan"]},
        children=children)


# ---------------------------------------------------------------- level-up and crate pick
def offer_panel(i):
    y = 300 - 250 * i
    return stats_panel("LevelItemPanel%d" % i, (580, 236), (0, y), extra=[{"type": "Button"}], body_size=18)


def select_prop():
    def title(key, zh, en, y=500):
        return node("TitleBar", rect((0, y), (440, 76)), [image(WHITE, "panel_title", raycast=False)],
                    [label("Title", stretch(8), t(key, zh, en), size=34)])
    level = node("LevelItem", stretch(), [], [
        title("Txt_SelectProp_LevelUp", "升级！选择一项强化", "Level up! Pick one"),
        label("Hint", rect((0, 440), (560, 34)), t("Txt_SelectProp_Hint", "点击卡片获得", "Tap a card to take it"),
              size=22, color=DIM),
        offer_panel(0), offer_panel(1), offer_panel(2),
        button("BtnRefresh", rect((-150, -440), (240, 84)), None, "", "yellow", children=[
            node("Icon", rect((-84, 6), (40, 40)), [image(WHITE, "icon_refresh", raycast=False, sliced=False)]),
            label("Label", rect((16, 10), (150, 40)), t("Txt_SelectProp_Refresh", "刷新", "Reroll"), size=28),
            label("TxtRefreshTimes", rect((16, -22), (170, 26)), value="", size=18)]),
        button("BtnRefreshAd", rect((-150, -440), (240, 84)), None, "", "purple", children=[
            node("Icon", rect((-84, 0), (40, 40)), [image(WHITE, "icon_ad", raycast=False, sliced=False)]),
            label("Label", rect((16, 0), (150, 40)), "Txt_SelectProp_Refresh", size=28)]),
        button("BtnGetAll", rect((150, -440), (240, 84)), None, "", "purple", children=[
            node("Icon", rect((-84, 0), (40, 40)), [image(WHITE, "icon_ad", raycast=False, sliced=False)]),
            label("Label", rect((16, 0), (160, 40)), t("Txt_SelectProp_GetAll", "全部获得", "Take all"), size=28)]),
    ], active=False)
    box = node("BoxItem", stretch(), [], [
        title("Txt_SelectProp_Crate", "打开宝箱", "Crate opened", 410),
        stats_panel("ItemStatsPanel", (560, 380), (0, 160), body_size=20),
        button("BtnSellBox", rect((-140, -110), (220, 84)), t("Txt_SelectProp_Discard", "丢弃", "Discard"), "", "red"),
        button("BtnGetBox", rect((140, -110), (220, 84)), t("Txt_SelectProp_Take", "拿取", "Take"), "", "green"),
    ], active=False)
    # Darker than a popup's mask: the wave display's title and clock sit under the title bar.
    return root("MenuSelectProp", "MenuSelectProp", 40, children=[
        node("Mask", stretch(), [image([0, 0, 0, 0.82])]),
        node("Wrapper", rect((0, 0), (640, 1136)), [], [level, box])])


def main():
    write("MenuGame", hud())
    write("MenuSelectProp", select_prop())
    t("Txt_GameUI_NoMonster", "有怪物在使用吧！", "Save it for when monsters are around!")
    t("Txt_GameUI_NoWeaponRoom", "背包和货架都没有空位，先腾出位置再拿武器吧",
      "No room for this weapon in the backpack or the shop row: make some first")
    write("screens_run_hud", dict(sorted(kit.TEXTS.items())), folder="i18n")


if __name__ == "__main__":
    main()
