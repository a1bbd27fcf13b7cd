"""Small drawings shared by the UI kit and the item icons.

Each drawer takes (svg, cx, cy, k): the centre and a scale where k = 1 fills a
128 x 128 icon (k = 0.5 a 64 x 64 one).
"""
import math

from gen_art_svg import OUTLINE, SHADOW, WHITE, dark, light, mix, regular, star_points


def _t(cx, cy, k):
    return "translate(%s %s) scale(%s)" % (round(cx, 2), round(cy, 2), round(k, 3))


def lock(s, cx, cy, k):
    with s.group(_t(cx, cy, k)):
        s.path("M-22 -10 L-22 -24 Q-22 -46 0 -46 Q22 -46 22 -24 L22 -10", fill=None, stroke=OUTLINE, width=16)
        s.path("M-22 -10 L-22 -24 Q-22 -46 0 -46 Q22 -46 22 -24 L22 -10", fill=None, stroke="#c9d3de", width=9)
        s.rect(-34, -14, 68, 54, 12, fill=s.shade("#ffc53d", 0.35, 0.2), stroke=OUTLINE, width=5)
        s.circle(0, 8, 8, fill=OUTLINE)
        s.rect(-3, 8, 6, 16, 2, fill=OUTLINE)


def diamond(s, cx, cy, k):
    with s.group(_t(cx, cy, k)):
        s.poly([(-44, -14), (-24, -38), (24, -38), (44, -14), (0, 44)], fill=SHADOW, opacity=0.2)
        s.poly([(-44, -18), (-24, -42), (24, -42), (44, -18), (0, 40)], fill=s.shade("#4fd8ff", 0.3, 0.25), stroke=OUTLINE, width=5)
        s.poly([(-44, -18), (44, -18), (0, 40)], fill="#2fa8e8", opacity=0.6)
        s.poly([(-24, -42), (0, -18), (24, -42)], fill="#bff3ff")
        s.poly([(-44, -18), (-24, -42), (-14, -18)], fill="#8fe6ff")
        s.poly([(-14, -18), (0, 40), (14, -18)], fill="#7fe0ff", opacity=0.8)
        s.poly([(-30, -30), (-22, -38), (-16, -30)], fill=WHITE, opacity=0.9)


def _coin(s, cx, cy, k, face, rim, mark):
    with s.group(_t(cx, cy, k)):
        s.circle(0, 5, 42, fill=SHADOW, opacity=0.25)
        s.circle(0, 0, 42, fill=dark(rim, 0.25), stroke=OUTLINE, width=5)
        s.circle(0, -3, 36, fill=s.shade(face, 0.4, 0.15))
        s.circle(0, -3, 26, fill=None, stroke=dark(face, 0.25), width=4)
        mark(s)
        s.ellipse(-14, -22, 12, 6, fill=WHITE, opacity=0.55)


def gold_coin(s, cx, cy, k):
    def mark(s):
        s.poly(star_points(0, -3, 16, 7), fill=dark("#ffc53d", 0.3))
    _coin(s, cx, cy, k, "#ffd23f", "#e09a10", mark)


def silver_coin(s, cx, cy, k):
    def mark(s):
        s.rect(-8, -19, 16, 32, 4, fill=dark("#dfe6ee", 0.35))
    _coin(s, cx, cy, k, "#e6edf5", "#9aa6b5", mark)


def stamina(s, cx, cy, k):
    with s.group(_t(cx, cy, k)):
        bolt = [(10, -48), (-30, 6), (-4, 6), (-14, 48), (30, -10), (4, -10)]
        s.poly([(x, y + 5) for x, y in bolt], fill=SHADOW, opacity=0.25)
        s.poly(bolt, fill=s.shade("#7cf06a", 0.35, 0.25), stroke=OUTLINE, width=5)
        s.poly([(10, -48), (-30, 6), (-18, 6), (6, -30)], fill=WHITE, opacity=0.45)


def wood(s, cx, cy, k):
    with s.group(_t(cx, cy, k)):
        for dy, dx in ((18, -6), (-6, 6)):
            s.rect(-44 + dx, -12 + dy, 82, 26, 12, fill=s.shade("#b7773f", 0.3, 0.25), stroke=OUTLINE, width=4.5)
            s.ellipse(36 + dx, 1 + dy, 10, 13, fill="#f1c58a", stroke=OUTLINE, width=4)
            s.ellipse(36 + dx, 1 + dy, 4, 6, fill=None, stroke=dark("#b7773f", 0.2), width=2)
            s.line([(-32 + dx, -4 + dy), (14 + dx, -4 + dy)], dark("#b7773f", 0.3), 3)


def exp_star(s, cx, cy, k):
    with s.group(_t(cx, cy, k)):
        s.poly(star_points(0, 5, 46, 22), fill=SHADOW, opacity=0.25)
        s.poly(star_points(0, 0, 46, 22), fill=s.shade("#b57cf2", 0.4, 0.2), stroke=OUTLINE, width=5)
        s.poly(star_points(-6, -8, 14, 6), fill=WHITE, opacity=0.55)


def heart(s, cx, cy, k, colour="#f2545b"):
    with s.group(_t(cx, cy, k)):
        d = "M0 38 L-38 0 Q-52 -18 -38 -34 Q-20 -50 0 -28 Q20 -50 38 -34 Q52 -18 38 0 Z"
        with s.group("translate(0 5)"):
            s.path(d, fill=SHADOW, opacity=0.25)
        s.path(d, fill=s.shade(colour, 0.35, 0.2), stroke=OUTLINE, width=5)
        s.ellipse(-22, -22, 9, 6, fill=WHITE, opacity=0.6)


def gear(s, cx, cy, k, colour="#aab4c3"):
    with s.group(_t(cx, cy, k)):
        teeth = []
        for i in range(16):
            r = 44 if i % 2 == 0 else 34
            a = math.radians(i * 22.5)
            teeth.append((r * math.cos(a), r * math.sin(a)))
        s.poly(teeth, fill=s.shade(colour, 0.35, 0.25), stroke=OUTLINE, width=5)
        s.circle(0, 0, 14, fill="#3d3556", stroke=OUTLINE, width=4)


def chest(s, cx, cy, k, colour="#b7773f", trim="#ffc53d"):
    with s.group(_t(cx, cy, k)):
        s.rect(-46, -6, 92, 50, 8, fill=SHADOW, opacity=0.25)
        s.rect(-46, -12, 92, 50, 8, fill=s.shade(colour, 0.3, 0.25), stroke=OUTLINE, width=5)
        s.path("M-46 -10 L-46 -24 Q-46 -46 0 -46 Q46 -46 46 -24 L46 -10 Z", fill=s.shade(light(colour, 0.15), 0.35, 0.2),
               stroke=OUTLINE, width=5)
        for x in (-30, 30):
            s.rect(x - 6, -44, 12, 82, 3, fill=trim, stroke=OUTLINE, width=3)
        s.rect(-12, -18, 24, 24, 5, fill=trim, stroke=OUTLINE, width=4)
        s.circle(0, -6, 4, fill=OUTLINE)


def gift_box(s, cx, cy, k, colour="#f15bb5", ribbon="#ffd23f"):
    with s.group(_t(cx, cy, k)):
        s.rect(-40, -8, 80, 52, 8, fill=SHADOW, opacity=0.25)
        s.rect(-40, -14, 80, 54, 8, fill=s.shade(colour, 0.3, 0.2), stroke=OUTLINE, width=5)
        s.rect(-46, -28, 92, 20, 6, fill=s.shade(light(colour, 0.1), 0.35, 0.15), stroke=OUTLINE, width=5)
        s.rect(-8, -28, 16, 68, 3, fill=ribbon, stroke=OUTLINE, width=3.5)
        s.path("M0 -28 Q-30 -58 -30 -38 Q-30 -26 0 -28 Z", fill=ribbon, stroke=OUTLINE, width=4)
        s.path("M0 -28 Q30 -58 30 -38 Q30 -26 0 -28 Z", fill=ribbon, stroke=OUTLINE, width=4)


def book(s, cx, cy, k, colour="#3a8dff"):
    with s.group(_t(cx, cy, k)):
        s.rect(-36, -40, 72, 86, 8, fill=SHADOW, opacity=0.25)
        s.rect(-36, -46, 72, 86, 8, fill=s.shade(colour, 0.3, 0.25), stroke=OUTLINE, width=5)
        s.rect(-26, 30, 62, 10, 3, fill="#fff4dc", stroke=OUTLINE, width=3)
        s.rect(-36, -46, 14, 86, 6, fill=dark(colour, 0.25), stroke=OUTLINE, width=4)
        s.poly(star_points(8, -8, 18, 8), fill="#ffd23f", stroke=OUTLINE, width=3)


def ticket(s, cx, cy, k, colour="#4cc75a", mark="refresh"):
    with s.group(_t(cx, cy, k)):
        d = "M-48 -28 L48 -28 L48 -10 Q38 0 48 10 L48 28 L-48 28 L-48 10 Q-38 0 -48 -10 Z"
        with s.group("translate(0 5)"):
            s.path(d, fill=SHADOW, opacity=0.25)
        s.path(d, fill=s.shade(colour, 0.35, 0.2), stroke=OUTLINE, width=5)
        s.line([(-22, -22), (-22, 22)], WHITE, 3, opacity=0.6)
        if mark == "refresh":
            refresh_arrows(s, 12, 0, 0.32, WHITE)
        else:
            s.poly(star_points(12, 0, 16, 7), fill=WHITE, stroke=OUTLINE, width=2.5)


def refresh_arrows(s, cx, cy, k, colour="#4cc75a"):
    with s.group(_t(cx, cy, k)):
        for turn in (0, 180):
            with s.group("rotate(%d)" % turn):
                s.path("M-40 -4 A40 40 0 0 1 28 -30", fill=None, stroke=OUTLINE, width=20)
                s.path("M-40 -4 A40 40 0 0 1 28 -30", fill=None, stroke=colour, width=12)
                s.poly([(16, -52), (50, -30), (14, -12)], fill=colour, stroke=OUTLINE, width=5)


def potion(s, cx, cy, k, colour="#f2545b"):
    with s.group(_t(cx, cy, k)):
        s.rect(-12, -46, 24, 14, 4, fill="#b7773f", stroke=OUTLINE, width=4)
        s.path("M-10 -34 L-10 -18 Q-38 -6 -38 18 Q-38 44 0 44 Q38 44 38 18 Q38 -6 10 -18 L10 -34 Z",
               fill=s.shade("#dff4ff", 0.2, 0.1), stroke=OUTLINE, width=5)
        s.path("M-32 12 Q0 0 32 12 Q34 40 0 40 Q-34 40 -32 12 Z", fill=s.shade(colour, 0.3, 0.2))
        s.ellipse(-16, 4, 5, 10, fill=WHITE, opacity=0.7)


def scroll(s, cx, cy, k, colour="#fff4dc", ink="#3a8dff"):
    with s.group(_t(cx, cy, k)):
        s.rect(-36, -34, 72, 72, 6, fill=s.shade(colour, 0.2, 0.15), stroke=OUTLINE, width=5)
        s.rect(-44, -44, 88, 16, 8, fill=s.shade("#d9b27a", 0.3, 0.2), stroke=OUTLINE, width=4)
        s.rect(-44, 30, 88, 16, 8, fill=s.shade("#d9b27a", 0.3, 0.2), stroke=OUTLINE, width=4)
        for i, y in enumerate((-16, -2, 12)):
            s.line([(-24, y), (24 - 10 * (i % 2), y)], ink, 5)


def page_icon(s, page):
    """The page bar's icons, 96 x 96."""
    c = 48
    if page == "shop":
        s.path("M22 40 L74 40 L70 80 L26 80 Z", fill=s.shade("#ff9f1c"), stroke=OUTLINE, width=4)
        s.path("M34 42 L34 30 Q34 14 48 14 Q62 14 62 30 L62 42", fill=None, stroke=OUTLINE, width=5)
        gold_coin(s, 48, 60, 0.22)
    elif page == "battle":
        with s.group("translate(48 48) rotate(45)"):
            s.rect(-6, -40, 12, 58, 3, fill=s.shade("#dfe6ee", 0.3, 0.2, False), stroke=OUTLINE, width=4)
            s.rect(-18, 16, 36, 9, 4, fill="#ffc53d", stroke=OUTLINE, width=4)
            s.rect(-5, 24, 10, 18, 3, fill="#a86b3c", stroke=OUTLINE, width=4)
        with s.group("translate(48 48) rotate(-45)"):
            s.rect(-6, -40, 12, 58, 3, fill=s.shade("#dfe6ee", 0.3, 0.2, False), stroke=OUTLINE, width=4)
            s.rect(-18, 16, 36, 9, 4, fill="#ffc53d", stroke=OUTLINE, width=4)
            s.rect(-5, 24, 10, 18, 3, fill="#a86b3c", stroke=OUTLINE, width=4)
    elif page == "equip":
        s.path("M20 30 L48 16 L76 30 L72 62 Q62 80 48 86 Q34 80 24 62 Z", fill=s.shade("#3a8dff"), stroke=OUTLINE, width=4.5)
        s.path("M48 26 L66 35 L63 60 Q57 72 48 76 Z", fill=WHITE, opacity=0.3)
    elif page == "challenge":
        s.path("M24 18 L72 18 L72 34 Q72 58 48 62 Q24 58 24 34 Z", fill=s.shade("#ffc53d"), stroke=OUTLINE, width=4.5)
        s.path("M24 26 L12 26 Q12 44 26 46 M72 26 L84 26 Q84 44 70 46", fill=None, stroke=OUTLINE, width=4)
        s.rect(40, 60, 16, 12, 2, fill="#e09a10", stroke=OUTLINE, width=4)
        s.rect(28, 72, 40, 10, 4, fill="#a86b3c", stroke=OUTLINE, width=4)
        s.poly(star_points(48, 36, 10, 4.5), fill=WHITE)
    elif page == "talent":
        s.circle(48, 44, 30, fill=s.shade("#9b5de5"), stroke=OUTLINE, width=4.5)
        s.poly(star_points(48, 44, 18, 8), fill="#ffd23f", stroke=OUTLINE, width=3)
        s.rect(34, 72, 28, 12, 4, fill="#6b6480", stroke=OUTLINE, width=4)
    elif page == "pray":
        s.circle(48, 48, 34, fill=s.glow("#fff6b0", 0.8))
        s.poly(star_points(48, 48, 30, 10, 4), fill=s.shade("#ffd23f"), stroke=OUTLINE, width=4)
        s.poly(star_points(72, 24, 10, 4, 4), fill=WHITE, stroke=OUTLINE, width=2)
    elif page == "gift":
        gift_box(s, 48, 52, 0.62)
    elif page == "card":
        s.rect(18, 24, 60, 44, 8, fill=s.shade("#4cc75a"), stroke=OUTLINE, width=4.5)
        s.rect(18, 34, 60, 10, 0, fill=OUTLINE, opacity=0.7)
        s.rect(26, 52, 22, 8, 3, fill=WHITE, opacity=0.8)
        diamond(s, 66, 68, 0.28)
    elif page == "fund":
        s.path("M24 40 Q24 22 48 22 Q72 22 72 40 L72 72 Q72 82 62 82 L34 82 Q24 82 24 72 Z", fill=s.shade("#a86b3c"), stroke=OUTLINE, width=4.5)
        s.rect(36, 12, 24, 14, 5, fill="#ffc53d", stroke=OUTLINE, width=4)
        gold_coin(s, 48, 56, 0.28)
    elif page == "task":
        s.rect(24, 16, 48, 66, 8, fill=s.shade("#fff4dc", 0.3, 0.1), stroke=OUTLINE, width=4.5)
        s.rect(36, 10, 24, 14, 5, fill="#3a8dff", stroke=OUTLINE, width=4)
        for y in (36, 52, 68):
            s.line([(32, y), (38, y + 5), (46, y - 4)], "#4cc75a", 4)
            s.line([(52, y), (64, y)], "#8a8f9c", 4)
    else:  # home
        s.poly([(14, 46), (48, 16), (82, 46)], fill=s.shade("#f2545b"), stroke=OUTLINE, width=4.5)
        s.rect(24, 44, 48, 38, 4, fill=s.shade("#fff4dc", 0.2, 0.15), stroke=OUTLINE, width=4.5)
        s.rect(40, 56, 16, 26, 3, fill="#a86b3c", stroke=OUTLINE, width=3.5)


SMALL_ICONS = ["settings", "pause", "play", "speed", "ad", "refresh", "sign", "patrol", "mail", "rank", "heart", "skull",
               "timer", "wave", "sword", "shield", "boot", "sound", "music", "close_small", "share", "hand"]


def small_icon(s, key):
    """64 x 64 symbols for buttons and the head-up display."""
    if key == "settings":
        gear(s, 32, 32, 0.62)
    elif key == "pause":
        s.rect(14, 12, 13, 40, 4, fill=WHITE, stroke=OUTLINE, width=3.5)
        s.rect(37, 12, 13, 40, 4, fill=WHITE, stroke=OUTLINE, width=3.5)
    elif key == "play":
        s.poly([(18, 10), (54, 32), (18, 54)], fill=WHITE, stroke=OUTLINE, width=4)
    elif key == "speed":
        s.poly([(6, 14), (30, 32), (6, 50)], fill="#ffd23f", stroke=OUTLINE, width=3.5)
        s.poly([(30, 14), (54, 32), (30, 50)], fill="#ffd23f", stroke=OUTLINE, width=3.5)
    elif key == "ad":
        s.rect(6, 14, 52, 38, 8, fill=s.shade("#9b5de5"), stroke=OUTLINE, width=3.5)
        s.poly([(26, 22), (42, 33), (26, 44)], fill=WHITE, stroke=OUTLINE, width=2)
    elif key == "refresh":
        refresh_arrows(s, 32, 32, 0.55, "#4cc75a")
    elif key == "sign":
        s.rect(8, 12, 48, 44, 8, fill=s.shade(WHITE, 0, 0.1), stroke=OUTLINE, width=3.5)
        s.rect(8, 12, 48, 14, 6, fill="#f2545b", stroke=OUTLINE, width=3.5)
        s.line([(20, 40), (28, 48), (44, 32)], "#4cc75a", 5)
    elif key == "patrol":
        s.path("M8 50 L20 14 L32 36 L44 20 L56 50 Z", fill=s.shade("#5bc85b"), stroke=OUTLINE, width=3.5)
        s.poly([(26, 8), (26, 26), (40, 17)], fill="#f2545b", stroke=OUTLINE, width=2.5)
    elif key == "mail":
        s.rect(6, 14, 52, 38, 6, fill=s.shade(WHITE, 0, 0.12), stroke=OUTLINE, width=3.5)
        s.line([(8, 16), (32, 36), (56, 16)], OUTLINE, 3.5)
    elif key == "rank":
        for i, h in enumerate((24, 40, 16)):
            s.rect(6 + i * 18, 56 - h, 16, h, 3, fill=["#c9d3de", "#ffc53d", "#d9894a"][i], stroke=OUTLINE, width=3)
    elif key == "heart":
        heart(s, 32, 32, 0.62)
    elif key == "skull":
        s.path("M12 30 Q12 8 32 8 Q52 8 52 30 Q52 40 44 44 L44 54 L20 54 L20 44 Q12 40 12 30 Z", fill=s.shade(WHITE, 0, 0.12),
               stroke=OUTLINE, width=3.5)
        s.circle(23, 30, 6, fill=OUTLINE)
        s.circle(41, 30, 6, fill=OUTLINE)
        s.line([(28, 48), (28, 54)], OUTLINE, 2.5)
        s.line([(36, 48), (36, 54)], OUTLINE, 2.5)
    elif key == "timer":
        s.circle(32, 35, 24, fill=s.shade(WHITE, 0, 0.1), stroke=OUTLINE, width=3.5)
        s.rect(26, 4, 12, 8, 2, fill="#f2545b", stroke=OUTLINE, width=2.5)
        s.line([(32, 35), (32, 20)], OUTLINE, 4)
        s.line([(32, 35), (42, 40)], "#f2545b", 4)
    elif key == "wave":
        s.path("M4 40 Q14 26 24 40 Q34 54 44 40 Q54 26 60 34 L60 58 L4 58 Z", fill=s.shade("#3a8dff"), stroke=OUTLINE, width=3.5)
        s.path("M4 24 Q14 10 24 24 Q34 38 44 24 Q54 10 60 18", fill=None, stroke="#4fc3f7", width=5)
    elif key == "sword":
        with s.group("translate(32 32) rotate(45)"):
            s.rect(-5, -28, 10, 40, 2, fill=s.shade("#dfe6ee", 0.3, 0.2, False), stroke=OUTLINE, width=3)
            s.rect(-14, 10, 28, 7, 3, fill="#ffc53d", stroke=OUTLINE, width=3)
            s.rect(-4, 16, 8, 12, 2, fill="#a86b3c", stroke=OUTLINE, width=3)
    elif key == "shield":
        s.path("M10 14 L32 6 L54 14 L50 38 Q44 52 32 58 Q20 52 14 38 Z", fill=s.shade("#3a8dff"), stroke=OUTLINE, width=3.5)
    elif key == "boot":
        s.path("M16 8 L36 8 L36 36 L56 42 L56 56 L12 56 L12 40 Z", fill=s.shade("#a86b3c"), stroke=OUTLINE, width=3.5)
    elif key == "sound":
        s.poly([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)], fill=WHITE, stroke=OUTLINE, width=3.5)
        s.path("M42 22 Q50 32 42 42", fill=None, stroke=WHITE, width=5)
        s.path("M48 14 Q62 32 48 50", fill=None, stroke=WHITE, width=4)
    elif key == "music":
        s.rect(22, 10, 6, 36, 2, fill=WHITE, stroke=OUTLINE, width=2)
        s.rect(44, 6, 6, 36, 2, fill=WHITE, stroke=OUTLINE, width=2)
        s.poly([(22, 10), (50, 4), (50, 14), (22, 20)], fill=WHITE, stroke=OUTLINE, width=2.5)
        s.ellipse(18, 48, 10, 8, fill=WHITE, stroke=OUTLINE, width=3)
        s.ellipse(40, 44, 10, 8, fill=WHITE, stroke=OUTLINE, width=3)
    elif key == "close_small":
        s.line([(16, 16), (48, 48)], OUTLINE, 12)
        s.line([(48, 16), (16, 48)], OUTLINE, 12)
        s.line([(16, 16), (48, 48)], WHITE, 7)
        s.line([(48, 16), (16, 48)], WHITE, 7)
    elif key == "share":
        s.circle(16, 32, 8, fill=WHITE, stroke=OUTLINE, width=3)
        s.circle(46, 14, 8, fill=WHITE, stroke=OUTLINE, width=3)
        s.circle(46, 50, 8, fill=WHITE, stroke=OUTLINE, width=3)
        s.line([(22, 28), (40, 18)], OUTLINE, 4)
        s.line([(22, 36), (40, 46)], OUTLINE, 4)
    else:  # hand
        s.path("M20 56 L14 34 Q12 26 20 28 L24 36 L24 12 Q24 6 30 6 Q36 6 36 12 L36 28 L48 30 Q56 32 54 42 L50 56 Z",
               fill="#ffe0bd", stroke=OUTLINE, width=3.5)


# The stats in the order of their inline icon numbers ("[0]" ... "[15]" in texts).
STAT_ICONS = ["armor", "attack_speed", "lifesteal", "crit_chance", "percent_damage", "dodge", "elemental_damage",
              "engineering", "harvesting", "max_hp", "luck", "melee_damage", "range", "ranged_damage",
              "hp_regeneration", "speed"]


def stat_icon(s, key):
    """64 x 64 symbols of the character's stats, drawn inline in texts at the text's size."""
    if key == "armor":
        small_icon(s, "shield")
        s.path("M32 12 L32 52", fill=None, stroke=WHITE, width=4, opacity=0.6)
    elif key == "attack_speed":
        small_icon(s, "speed")
    elif key == "lifesteal":
        d = "M32 6 Q50 30 50 40 Q50 58 32 58 Q14 58 14 40 Q14 30 32 6 Z"
        s.path(d, fill=s.shade("#d7263d", 0.35, 0.2), stroke=OUTLINE, width=3.5)
        s.ellipse(24, 38, 4, 7, fill=WHITE, opacity=0.6)
    elif key == "crit_chance":
        s.poly(star_points(32, 32, 28, 12, 8), fill=s.shade("#ffd23f", 0.4, 0.2), stroke=OUTLINE, width=3.5)
        s.circle(32, 32, 6, fill=WHITE, opacity=0.8)
    elif key == "percent_damage":
        s.circle(32, 32, 26, fill=s.shade("#ff7a2f", 0.35, 0.2), stroke=OUTLINE, width=3.5)
        s.line([(20, 46), (44, 18)], WHITE, 5)
        s.circle(22, 22, 6, fill=WHITE, stroke=OUTLINE, width=2)
        s.circle(42, 42, 6, fill=WHITE, stroke=OUTLINE, width=2)
    elif key == "dodge":
        s.path("M10 50 Q14 14 54 8 Q50 44 10 50 Z", fill=s.shade("#8fe6ff", 0.35, 0.2), stroke=OUTLINE, width=3.5)
        s.line([(10, 50), (40, 22)], OUTLINE, 3)
    elif key == "elemental_damage":
        s.path("M32 4 Q46 20 44 30 Q52 26 52 18 Q60 34 56 44 Q50 60 32 60 Q14 60 10 44 Q8 32 18 22 Q18 32 24 34 Q20 16 32 4 Z",
               fill=s.shade("#ff9f1c", 0.35, 0.2), stroke=OUTLINE, width=3.5)
        s.path("M32 30 Q40 40 40 48 Q40 56 32 56 Q24 56 24 48 Q24 40 32 30 Z", fill="#ffe282")
    elif key == "engineering":
        gear(s, 32, 32, 0.6)
    elif key == "harvesting":
        s.path("M12 52 Q8 16 52 10 Q58 50 12 52 Z", fill=s.shade("#5bc85b", 0.35, 0.2), stroke=OUTLINE, width=3.5)
        s.path("M12 52 Q28 34 44 20", fill=None, stroke=dark("#5bc85b", 0.4), width=3)
    elif key == "max_hp":
        heart(s, 32, 33, 0.62)
    elif key == "luck":
        for dx, dy in ((0, -13), (13, 0), (0, 13), (-13, 0)):
            s.circle(32 + dx, 28 + dy, 11, fill=s.shade("#4cc75a", 0.35, 0.2), stroke=OUTLINE, width=3)
        s.line([(32, 30), (40, 58)], OUTLINE, 4)
    elif key == "melee_damage":
        small_icon(s, "sword")
    elif key == "range":
        s.circle(32, 32, 24, fill=s.shade(WHITE, 0, 0.1), stroke=OUTLINE, width=3.5)
        s.circle(32, 32, 14, fill="#f2545b", stroke=OUTLINE, width=3)
        s.circle(32, 32, 5, fill=WHITE, stroke=OUTLINE, width=2)
    elif key == "ranged_damage":
        with s.group("translate(32 32) rotate(45)"):
            s.path("M-7 -26 Q0 -38 7 -26 L7 16 L-7 16 Z", fill=s.shade("#ffc53d", 0.35, 0.2), stroke=OUTLINE, width=3)
            s.rect(-9, 14, 18, 12, 2, fill="#c98a2b", stroke=OUTLINE, width=3)
    elif key == "hp_regeneration":
        heart(s, 32, 33, 0.62, "#4cc75a")
        s.rect(28, 20, 8, 24, 2, fill=WHITE)
        s.rect(20, 28, 24, 8, 2, fill=WHITE)
    else:  # speed
        small_icon(s, "boot")
