"""The UI kit: panels, buttons, bars, cells, badges, currency and page-bar icons.

Every entry is (picture name, Svg). Stretchable pieces carry nine-slice
borders (data-border); content/README-content.md lists the names.
"""
from gen_art_svg import OUTLINE, PALETTE, RARITY, SHADOW, WHITE, Svg, dark, light, mix, regular, star_points
import gen_art_icons as icons

BUTTON_COLOURS = {"green": "#4cc75a", "blue": "#3a8dff", "yellow": "#ffbe2e", "red": "#f2545b", "purple": "#9b5de5"}
GREY = "#a7adb8"

# Backpack footprints, cells as (column, row) from the top-left; index = ShapeType.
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
    10: ("LShapedS", [(0, 0), (1, 0), (0, 1)]),
    11: ("GunShaped", [(0, 0), (1, 0), (2, 0), (0, 1)]),
    12: ("LGunShaped", [(0, 0), (1, 0), (2, 0), (3, 0), (0, 1)]),
    13: ("LShapedRS", [(0, 0), (1, 0), (1, 1)]),
}


def box(svg, x, y, w, h, r, colour, ink=4, lip=0, gloss=True, shadow=4, top=0.35, bottom=0.2, opacity=None, shine=0.55,
        lip_shade=0.3):
    """The house panel: drop shadow, ink outline, shaded body, a lip below and a gloss on top."""
    if shadow:
        svg.rect(x, y + shadow, w, h, r, fill=SHADOW, opacity=0.28)
    if lip:
        svg.rect(x, y, w, h, r, fill=dark(colour, lip_shade), stroke=OUTLINE, width=ink, opacity=opacity)
        svg.rect(x + ink / 2, y + ink / 2, w - ink, h - lip - ink / 2, r - ink / 2, fill=svg.shade(colour, top, bottom),
                 opacity=opacity)
    else:
        svg.rect(x, y, w, h, r, fill=svg.shade(colour, top, bottom), stroke=OUTLINE, width=ink, opacity=opacity)
    if gloss:
        svg.gloss(x + ink + 2, y + ink + 1, w - 2 * ink - 4, (h - lip) * 0.42, max(r - ink - 2, 2), shine)


def panels():
    out = []
    s = Svg(120, 120, border=(40, 44, 40, 40))
    box(s, 4, 2, 112, 110, 28, "#fff4dc", ink=4, shadow=6, top=0.5, bottom=0.08, gloss=False)
    s.rect(12, 10, 96, 94, 20, fill=None, stroke=WHITE, width=2, opacity=0.8)
    out.append(("ui/panel", s))

    s = Svg(120, 120, border=(40, 44, 40, 40))
    box(s, 4, 2, 112, 110, 28, "#ffd9a0", ink=4, shadow=6, top=0.4, bottom=0.15, gloss=False)
    s.rect(12, 12, 96, 90, 20, fill="#fff4dc", stroke=dark("#ffd9a0", 0.25), width=2)
    out.append(("ui/panel_framed", s))

    s = Svg(96, 96, border=(30, 30, 30, 30))
    s.rect(2, 2, 92, 92, 22, fill="#241c3a", opacity=0.82, stroke="#6b5fa0", width=3)
    s.rect(6, 6, 84, 30, 16, fill=s.linear([(0, WHITE, 0.18), (100, WHITE, 0)]))
    out.append(("ui/panel_dark", s))

    s = Svg(96, 96, border=(28, 28, 28, 28))
    s.rect(2, 2, 92, 92, 20, fill="#ead6b0", stroke=dark("#ead6b0", 0.28), width=3)
    s.rect(5, 5, 86, 12, 10, fill=dark("#ead6b0", 0.15), opacity=0.5)
    out.append(("ui/panel_inner", s))

    s = Svg(96, 72, border=(28, 26, 28, 26))
    box(s, 2, 2, 92, 64, 18, WHITE, ink=3, shadow=4, top=0.0, bottom=0.08, gloss=False)
    s.rect(8, 8, 80, 20, 10, fill=s.linear([(0, "#fff8e8"), (100, WHITE, 0)]))
    out.append(("ui/panel_row", s))

    s = Svg(200, 64, border=(48, 28, 48, 24))
    box(s, 4, 4, 192, 52, 20, "#ff9f1c", ink=4, lip=8, shadow=4)
    out.append(("ui/panel_title", s))

    s = Svg(200, 64, border=(48, 28, 48, 24))
    box(s, 4, 4, 192, 52, 20, "#3a8dff", ink=4, lip=8, shadow=4)
    out.append(("ui/panel_title_blue", s))

    s = Svg(120, 56, border=(28, 20, 28, 24))
    s.rect(3, 6, 114, 50, 18, fill="#c9a772", stroke=OUTLINE, width=3)
    out.append(("ui/tab", s))
    s = Svg(120, 56, border=(28, 20, 28, 24))
    s.rect(3, 2, 114, 54, 18, fill=s.shade("#fff4dc", 0.5, 0.05), stroke=OUTLINE, width=3)
    s.rect(10, 6, 100, 6, 3, fill="#ff9f1c")
    out.append(("ui/tab_selected", s))

    s = Svg(64, 64, border=(24, 24, 24, 24))
    s.rect(2, 2, 60, 58, 16, fill="#ffffff", stroke=OUTLINE, width=3)
    out.append(("ui/bubble", s))

    s = Svg(256, 256)
    s.rect(0, 0, 256, 256, fill=s.linear([(0, "#2a1f4a"), (100, "#4b3a7a")]))
    for i in range(6):
        s.circle(40 + 37 * i, 60 + (i * 53) % 140, 18 + (i * 7) % 20, fill=WHITE, opacity=0.05)
    out.append(("ui/backdrop", s))
    return out


def button(colour, state):
    s = Svg(128, 72, border=(30, 32, 30, 26))
    c = GREY if state == "disabled" else colour
    if state == "pressed":
        s.rect(4, 10, 120, 58, 22, fill=SHADOW, opacity=0.2)
        s.rect(4, 8, 120, 58, 22, fill=dark(c, 0.3), stroke=OUTLINE, width=4)
        s.rect(6, 10, 116, 52, 20, fill=s.shade(dark(c, 0.08), 0.12, 0.1))
        s.gloss(12, 12, 104, 20, 12, 0.25)
    else:
        # Mostly the button's own colour: a light gloss and a shallow lip keep it bold.
        box(s, 4, 2, 120, 64, 22, c, ink=4, lip=7, shadow=3, top=0.12, bottom=0.08, shine=0.3, lip_shade=0.18)
    return s


def buttons():
    out = []
    for name, colour in BUTTON_COLOURS.items():
        out.append(("ui/button_%s" % name, button(colour, "normal")))
        out.append(("ui/button_%s_pressed" % name, button(colour, "pressed")))
    out.append(("ui/button_disabled", button(GREY, "disabled")))

    def round_button(colour, mark):
        s = Svg(72, 72)
        s.circle(36, 39, 32, fill=SHADOW, opacity=0.28)
        s.circle(36, 36, 32, fill=dark(colour, 0.3), stroke=OUTLINE, width=4)
        s.circle(36, 33, 28, fill=s.shade(colour, 0.4, 0.15))
        s.ellipse(36, 21, 18, 9, fill=WHITE, opacity=0.35)
        mark(s)
        return s

    def cross(s):
        s.line([(25, 22), (47, 44)], OUTLINE, 12)
        s.line([(47, 22), (25, 44)], OUTLINE, 12)
        s.line([(25, 22), (47, 44)], WHITE, 7)
        s.line([(47, 22), (25, 44)], WHITE, 7)

    def back(s):
        s.poly([(20, 33), (38, 17), (38, 27), (52, 27), (52, 39), (38, 39), (38, 49)], fill=WHITE, stroke=OUTLINE, width=3)

    def plus(s):
        s.rect(31, 16, 10, 34, 3, fill=WHITE, stroke=OUTLINE, width=2.5)
        s.rect(19, 28, 34, 10, 3, fill=WHITE, stroke=OUTLINE, width=2.5)
        s.rect(32, 18, 8, 30, 2, fill=WHITE)

    def info(s):
        s.circle(36, 19, 5, fill=WHITE, stroke=OUTLINE, width=2)
        s.rect(31, 27, 10, 22, 3, fill=WHITE, stroke=OUTLINE, width=2)

    def question(s):
        s.path("M27 24 Q27 15 36 15 Q46 15 46 24 Q46 30 40 33 L38 38", fill=None, stroke=OUTLINE, width=10)
        s.path("M27 24 Q27 15 36 15 Q46 15 46 24 Q46 30 40 33 L38 38", fill=None, stroke=WHITE, width=6)
        s.circle(37.5, 46, 4.5, fill=WHITE, stroke=OUTLINE, width=2)

    out.append(("ui/button_close", round_button("#f2545b", cross)))
    out.append(("ui/button_back", round_button("#3a8dff", back)))
    out.append(("ui/button_plus", round_button("#4cc75a", plus)))
    out.append(("ui/button_info", round_button("#3a8dff", info)))
    out.append(("ui/button_help", round_button("#ffbe2e", question)))
    for name, colour in BUTTON_COLOURS.items():
        out.append(("ui/button_round_%s" % name, round_button(colour, lambda s: None)))
    return out


def bars():
    out = []
    s = Svg(64, 24, border=(12, 10, 12, 10))
    s.rect(1, 1, 62, 22, 11, fill="#2b2340", stroke=OUTLINE, width=2)
    s.rect(3, 3, 58, 7, 4, fill=SHADOW, opacity=0.5)
    out.append(("ui/bar_back", s))
    for name, colour in [("green", "#5bd45b"), ("red", "#f2545b"), ("blue", "#4fc3f7"), ("yellow", "#ffd23f"),
                         ("purple", "#b57cf2"), ("orange", "#ff9f1c")]:
        s = Svg(64, 24, border=(12, 10, 12, 10))
        s.rect(2, 2, 60, 20, 10, fill=s.shade(colour, 0.3, 0.25))
        s.rect(6, 4, 52, 6, 3, fill=WHITE, opacity=0.45)
        out.append(("ui/bar_fill_%s" % name, s))
    s = Svg(64, 24, border=(12, 10, 12, 10))
    s.rect(1, 1, 62, 22, 11, fill=None, stroke=OUTLINE, width=2.5)
    s.rect(3, 3, 58, 18, 9, fill=None, stroke=WHITE, width=1.5, opacity=0.5)
    out.append(("ui/bar_frame", s))
    # Sliders and toggles.
    s = Svg(44, 44)
    s.circle(22, 24, 18, fill=SHADOW, opacity=0.3)
    s.circle(22, 22, 18, fill=s.shade("#fff4dc", 0.5, 0.15), stroke=OUTLINE, width=3.5)
    s.circle(22, 22, 7, fill="#ff9f1c", stroke=OUTLINE, width=2)
    out.append(("ui/slider_handle", s))
    for on in (True, False):
        s = Svg(88, 48)
        colour = "#4cc75a" if on else "#8a8f9c"
        s.rect(2, 4, 84, 40, 20, fill=s.shade(colour, 0.2, 0.2), stroke=OUTLINE, width=3)
        x = 64 if on else 24
        s.circle(x, 24, 16, fill=s.shade(WHITE, 0, 0.1), stroke=OUTLINE, width=3)
        out.append(("ui/toggle_%s" % ("on" if on else "off"), s))
    for on in (True, False):
        s = Svg(48, 48)
        s.rect(4, 6, 40, 40, 10, fill=SHADOW, opacity=0.25)
        s.rect(4, 4, 40, 40, 10, fill=s.shade(WHITE, 0, 0.12), stroke=OUTLINE, width=3)
        if on:
            s.line([(13, 24), (21, 32), (36, 14)], OUTLINE, 9)
            s.line([(13, 24), (21, 32), (36, 14)], "#4cc75a", 5)
        out.append(("ui/checkbox%s" % ("_on" if on else ""), s))
    return out


def cell(quality, empty=False):
    """An item cell: the rarity colour frames it and tints its ground."""
    return framed_cell(RARITY[quality], empty, stars=quality >= 4)


def framed_cell(c, empty=False, stars=False):
    """A nine-sliced cell framed and tinted by one colour."""
    s = Svg(100, 100, border=(26, 26, 26, 26))
    s.rect(3, 6, 94, 92, 18, fill=SHADOW, opacity=0.25)
    s.rect(3, 3, 94, 92, 18, fill=s.shade(c, 0.25, 0.3), stroke=OUTLINE, width=3.5)
    inner = mix(c, "#ffffff", 0.55) if not empty else "#d9d2c4"
    s.rect(10, 10, 80, 78, 12, fill=s.radial([(0, light(inner, 0.6)), (100, mix(inner, c, 0.35))], 50, 35, 75))
    s.rect(12, 12, 76, 22, 10, fill=WHITE, opacity=0.3)
    if stars:
        for x, y in ((12, 12), (88, 12), (12, 86), (88, 86)):
            s.poly(star_points(x, y, 7, 3, 4, -90), fill=light(c, 0.5), stroke=OUTLINE, width=1.5)
    return s


def cells():
    out = []
    for q in range(0, 6):
        out.append(("ui/cell_%d" % q, cell(q, empty=(q == 0))))
    s = Svg(100, 100, border=(26, 26, 26, 26))
    s.rect(3, 3, 94, 94, 18, fill=None, stroke="#fff36b", width=7)
    s.rect(3, 3, 94, 94, 18, fill=None, stroke=OUTLINE, width=2)
    out.append(("ui/cell_selected", s))
    # The backpack grid: 90 x 90 cells.
    for name, ground, edge, mark in [("bag_cell", "#8c6a4a", "#5a4030", None), ("bag_cell_locked", "#4a4458", "#2b2340", "lock"),
                                     ("bag_cell_buy", "#6e8c4a", "#3f5a2b", "plus"), ("bag_cell_ok", "#4cc75a", "#2f7a37", None),
                                     ("bag_cell_bad", "#f2545b", "#8a2b30", None), ("bag_cell_warn", "#ffd23f", "#9a7a10", None)]:
        s = Svg(90, 90, border=(20, 20, 20, 20))
        s.rect(3, 3, 84, 84, 12, fill=s.shade(ground, 0.12, 0.25), stroke=edge, width=3)
        s.rect(9, 9, 72, 72, 8, fill=None, stroke=light(ground, 0.25), width=2, opacity=0.7)
        if mark == "lock":
            icons.lock(s, 45, 46, 0.55)
        if mark == "plus":
            s.rect(40, 24, 10, 42, 3, fill=WHITE, stroke=OUTLINE, width=2.5)
            s.rect(24, 40, 42, 10, 3, fill=WHITE, stroke=OUTLINE, width=2.5)
            s.rect(41, 26, 8, 38, 2, fill=WHITE)
        out.append(("ui/" + name, s))
    # The thirteen footprints, 45 pixels a cell.
    for value, (shape, squares) in SHAPES.items():
        cols = 1 + max(c for c, _ in squares)
        rows = 1 + max(r for _, r in squares)
        s = Svg(cols * 45 + 6, rows * 45 + 6)
        for c, r in squares:
            s.rect(3 + c * 45, 6 + r * 45, 45, 45, 8, fill=SHADOW, opacity=0.25)
        for c, r in squares:
            s.rect(3 + c * 45, 3 + r * 45, 45, 45, 8, fill=s.shade("#ffbe2e", 0.35, 0.2), stroke=OUTLINE, width=3)
            s.rect(9 + c * 45, 8 + r * 45, 33, 10, 5, fill=WHITE, opacity=0.4)
        out.append(("ui/shape_%d" % value, s))
    return out


def badges():
    out = []
    s = Svg(28, 28)
    s.circle(14, 14, 12, fill="#ff3b4a", stroke=WHITE, width=3)
    s.circle(11, 10, 4, fill=WHITE, opacity=0.55)
    out.append(("ui/red_point", s))
    s = Svg(48, 32, border=(16, 14, 16, 14))
    s.rect(2, 2, 44, 28, 14, fill=s.shade("#ff3b4a", 0.25, 0.2), stroke=WHITE, width=3)
    out.append(("ui/badge", s))
    s = Svg(48, 32, border=(16, 14, 16, 14))
    s.rect(2, 2, 44, 28, 14, fill=s.shade("#3a8dff", 0.25, 0.2), stroke=WHITE, width=3)
    out.append(("ui/badge_blue", s))
    s = Svg(64, 64)
    s.poly(star_points(32, 32, 30, 22, 12), fill=s.shade("#ffd23f", 0.3, 0.2), stroke=OUTLINE, width=3)
    out.append(("ui/burst", s))
    for name, fill in (("star", "#ffd23f"), ("star_empty", "#6b6480")):
        s = Svg(48, 48)
        s.poly(star_points(24, 26, 21, 10), fill=SHADOW, opacity=0.25)
        s.poly(star_points(24, 24, 21, 10), fill=s.shade(fill, 0.35, 0.2), stroke=OUTLINE, width=3)
        if name == "star":
            s.poly(star_points(21, 19, 6, 3), fill=WHITE, opacity=0.6)
        out.append(("ui/" + name, s))
    s = Svg(48, 48)
    s.line([(9, 25), (20, 36), (40, 12)], OUTLINE, 12)
    s.line([(9, 25), (20, 36), (40, 12)], "#5bd45b", 7)
    out.append(("ui/check", s))
    s = Svg(48, 56)
    icons.lock(s, 24, 30, 0.6)
    out.append(("ui/lock", s))
    s = Svg(56, 56)
    s.circle(28, 30, 25, fill=SHADOW, opacity=0.25)
    s.circle(28, 28, 25, fill=s.shade("#3a8dff", 0.3, 0.2), stroke=WHITE, width=3.5)
    s.circle(28, 28, 25, fill=None, stroke=OUTLINE, width=1.5)
    out.append(("ui/level_circle", s))
    s = Svg(72, 36, border=(20, 16, 20, 16))
    s.poly([(2, 4), (70, 4), (62, 18), (70, 32), (2, 32), (10, 18)], fill=s.shade("#f2545b", 0.25, 0.25), stroke=OUTLINE, width=2.5)
    out.append(("ui/ribbon", s))
    s = Svg(64, 64, border=(24, 24, 24, 24))
    s.rect(2, 2, 60, 60, 14, fill="#ffffff", opacity=0.0)
    s.rect(4, 4, 56, 56, 12, fill=None, stroke="#fff36b", width=6, opacity=0.9)
    out.append(("ui/highlight", s))
    return out


def currencies():
    out = []
    for key, draw in [("diamond", icons.diamond), ("gold", icons.gold_coin), ("stamina", icons.stamina),
                      ("silver", icons.silver_coin), ("wood", icons.wood), ("exp", icons.exp_star)]:
        s = Svg(64, 64)
        draw(s, 32, 32, 0.5)
        out.append(("ui/icon_%s" % key, s))
    s = Svg(160, 48, border=(24, 22, 24, 22))
    s.rect(2, 4, 156, 40, 20, fill="#1f1733", opacity=0.72, stroke="#ffffff", width=2)
    out.append(("ui/currency_bar", s))
    return out


PAGES = ["shop", "battle", "equip", "challenge", "talent", "pray", "gift", "card", "fund", "task", "home"]


def page_bar():
    out = []
    s = Svg(128, 120, border=(32, 40, 32, 40))
    s.rect(0, 8, 128, 112, 0, fill=s.linear([(0, "#5b4a8a"), (100, "#2b2340")]))
    s.rect(0, 4, 128, 6, 0, fill="#8f7bd0")
    s.rect(0, 10, 128, 4, 0, fill=SHADOW, opacity=0.4)
    out.append(("ui/page_bar", s))
    s = Svg(120, 120, border=(40, 40, 40, 40))
    s.rect(6, 4, 108, 112, 28, fill=s.linear([(0, "#ffd23f"), (100, "#ff9f1c")]), stroke=OUTLINE, width=4)
    s.rect(14, 10, 92, 30, 16, fill=WHITE, opacity=0.35)
    out.append(("ui/page_tab_on", s))
    for page in PAGES:
        s = Svg(96, 96)
        icons.page_icon(s, page)
        out.append(("ui/page_%s" % page, s))
    return out


def misc():
    out = []
    for key in icons.SMALL_ICONS:
        s = Svg(64, 64)
        icons.small_icon(s, key)
        out.append(("ui/icon_%s" % key, s))
    for number, key in enumerate(icons.STAT_ICONS):
        s = Svg(64, 64)
        icons.stat_icon(s, key)
        out.append(("ui/stat_%d" % number, s))
    s = Svg(256, 256)
    s.circle(128, 128, 126, fill=s.glow("#fff6b0", 0.9))
    out.append(("ui/glow", s))
    s = Svg(256, 256)
    import math
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 6), math.radians(i * 30 + 6)
        s.poly([(128, 128), (128 + 130 * math.cos(a0), 128 + 130 * math.sin(a0)),
                (128 + 130 * math.cos(a1), 128 + 130 * math.sin(a1))], fill="#fff6b0", opacity=0.35)
    s.circle(128, 128, 60, fill=s.glow("#ffffff", 0.8))
    out.append(("ui/rays", s))
    s = Svg(64, 80, pivot=(0.3, 1.0))
    s.path("M18 4 Q26 0 30 8 L30 34 L44 32 Q58 32 58 46 L56 66 Q54 78 40 78 L28 78 Q18 78 12 66 L4 50 Q2 42 10 42 L18 50 Z",
           fill="#ffe0bd", stroke=OUTLINE, width=3.5)
    s.path("M30 44 L30 56 M42 42 L42 56", fill=None, stroke=dark("#ffe0bd", 0.3), width=2.5)
    out.append(("ui/finger", s))
    s = Svg(64, 64)
    s.poly([(8, 32), (40, 8), (40, 22), (58, 22), (58, 42), (40, 42), (40, 56)], fill=s.shade("#ffd23f"), stroke=OUTLINE, width=3.5)
    out.append(("ui/arrow_left", s))
    s = Svg(64, 64)
    s.poly([(56, 32), (24, 8), (24, 22), (6, 22), (6, 42), (24, 42), (24, 56)], fill=s.shade("#ffd23f"), stroke=OUTLINE, width=3.5)
    out.append(("ui/arrow_right", s))
    s = Svg(96, 96)
    s.circle(48, 50, 44, fill=SHADOW, opacity=0.3)
    s.circle(48, 48, 44, fill=s.shade("#f2545b", 0.3, 0.25), stroke=OUTLINE, width=4)
    s.circle(48, 48, 36, fill=None, stroke=WHITE, width=3, opacity=0.6)
    s.poly(star_points(48, 48, 24, 10, 6), fill="#ffd23f", stroke=OUTLINE, width=3)
    out.append(("ui/skill_button", s))
    s = Svg(24, 24)
    s.circle(12, 12, 10, fill=WHITE, stroke=OUTLINE, width=2)
    out.append(("ui/dot", s))
    s = Svg(24, 24)
    s.circle(12, 12, 10, fill="#ffd23f", stroke=OUTLINE, width=2)
    out.append(("ui/dot_on", s))
    s = Svg(16, 64, border=(0, 24, 0, 24))
    s.rect(2, 2, 12, 60, 6, fill=WHITE, opacity=0.55, stroke=OUTLINE, width=1.5)
    out.append(("ui/scroll_handle", s))
    s = Svg(16, 64, border=(0, 24, 0, 24))
    s.rect(4, 2, 8, 60, 4, fill=OUTLINE, opacity=0.35)
    out.append(("ui/scroll_back", s))
    s = Svg(96, 8, border=(8, 0, 8, 0))
    s.rect(0, 2, 96, 4, 2, fill=dark("#ead6b0", 0.3), opacity=0.7)
    out.append(("ui/divider", s))
    # The low-health vignette: clear in the middle, deep red at the screen's edges.
    s = Svg(256, 256)
    s.rect(0, 0, 256, 256, fill=s.radial([(0, "#b3001b", 0), (62, "#b3001b", 0), (100, "#b3001b", 0.85)], r=72))
    out.append(("ui/vignette", s))
    # The kill-all banner's ribbon and the boss banner's back: a wide band fading at its ends.
    s = Svg(512, 96)
    s.rect(0, 8, 512, 80, 0, fill=s.linear([(0, "#2a0d12", 0), (18, "#5a1420", 0.92), (82, "#5a1420", 0.92),
                                            (100, "#2a0d12", 0)], 0, 0, 100, 0))
    s.rect(0, 8, 512, 4, 0, fill=s.linear([(0, "#ffd23f", 0), (50, "#ffd23f", 1), (100, "#ffd23f", 0)], 0, 0, 100, 0))
    s.rect(0, 84, 512, 4, 0, fill=s.linear([(0, "#ffd23f", 0), (50, "#ffd23f", 1), (100, "#ffd23f", 0)], 0, 0, 100, 0))
    out.append(("ui/banner_band", s))
    out += joystick()
    return out


def joystick():
    """The move stick: a see-through ring with four direction notches, and a round knob."""
    import math
    out = []
    s = Svg(256, 256)
    s.circle(128, 128, 122, fill=s.radial([(0, "#1a1430", 0.15), (70, "#1a1430", 0.3), (100, "#1a1430", 0.5)]))
    s.circle(128, 128, 118, fill=None, stroke=WHITE, width=6, opacity=0.7)
    s.circle(128, 128, 84, fill=None, stroke=WHITE, width=2, opacity=0.3)
    for i in range(4):
        a = math.radians(90 * i)
        cx, cy = 128 + 100 * math.cos(a), 128 + 100 * math.sin(a)
        tip = (128 + 112 * math.cos(a), 128 + 112 * math.sin(a))
        side = [(cx + 10 * math.cos(a + math.pi / 2), cy + 10 * math.sin(a + math.pi / 2)),
                (cx - 10 * math.cos(a + math.pi / 2), cy - 10 * math.sin(a + math.pi / 2))]
        s.poly([tip] + side, fill=WHITE, opacity=0.75)
    out.append(("ui/joystick_base", s))
    s = Svg(128, 128)
    s.circle(64, 70, 56, fill=SHADOW, opacity=0.35)
    s.circle(64, 64, 56, fill=s.shade("#e9ecf5", 0.4, 0.25), stroke=OUTLINE, width=5)
    s.circle(64, 64, 40, fill=s.shade("#c9cfdf", 0.1, 0.3), stroke=dark("#c9cfdf", 0.25), width=2)
    s.ellipse(52, 40, 22, 12, fill=WHITE, opacity=0.6)
    out.append(("ui/joystick_knob", s))
    return out


def reward_boxes():
    """The reward box's three looks: shut and dull, shut and glowing to be claimed, open and empty."""
    out = []
    s = Svg(128, 128)
    icons.chest(s, 64, 74, 0.95, "#8a6a52", "#b8a890")
    out.append(("ui/box_closed", s))
    s = Svg(128, 128)
    s.circle(64, 64, 60, fill=s.glow("#ffd23f", 0.75))
    icons.chest(s, 64, 74, 0.95, "#c0562f", "#ffd23f")
    out.append(("ui/box_ready", s))
    s = Svg(128, 128)
    with s.group("translate(64 74) scale(0.95)"):
        s.rect(-46, -6, 92, 50, 8, fill=SHADOW, opacity=0.25)
        s.path("M-40 -12 L-30 -58 L30 -58 L40 -12 Z", fill=s.shade("#9a7a60", 0.3, 0.2), stroke=OUTLINE, width=5)
        s.rect(-46, -12, 92, 50, 8, fill=s.shade("#8a6a52", 0.3, 0.25), stroke=OUTLINE, width=5)
        s.rect(-38, -12, 76, 12, 3, fill="#3a2a20")
        s.line([(-18, 14), (-4, 28), (22, -2)], OUTLINE, 13)
        s.line([(-18, 14), (-4, 28), (22, -2)], "#5bd45b", 7)
    out.append(("ui/box_open", s))
    return out


def kit():
    return panels() + buttons() + bars() + cells() + badges() + currencies() + page_bar() + misc() + reward_boxes()
