"""Item pictures: weapons (a card icon and the sprite carried in battle), props,
equipment, level-up cards, goods, gift packs, chests, season-pass rewards,
difficulty maps and the master asset's small sprites.

Weapons are drawn once, pointing right in a frame 100 units long; the card
icon turns them to point up-right. Pictures are chosen by what the content
says an item is (its key, its stat, its goods type), so a new item of a known
kind gets a fitting picture and an unknown one a plain labelled-by-colour one.
"""
import math

from gen_art_svg import OUTLINE, RARITY, SHADOW, WHITE, Svg, dark, light, mix, regular, star_points
import gen_art_icons as icons

INK = 4
STEEL, WOOD, GOLD, LEATHER = "#c9d3de", "#a86b3c", "#ffc53d", "#8a5a3c"


# ---------------------------------------------------------------- weapons (pointing right)
def _blade(s, x0, x1, w, c=STEEL, tip=14):
    s.path("M%s %s L%s %s L%s 0 L%s %s L%s %s Z" % (x0, -w, x1 - tip, -w, x1, x1 - tip, w, x0, w),
           fill=s.shade(c, 0.45, 0.25), stroke=OUTLINE, width=INK)
    s.line([(x0 + 4, -w * 0.3), (x1 - tip, -w * 0.3)], WHITE, 2, opacity=0.6)


def _handle(s, x0, x1, w=5, c=LEATHER):
    s.rect(x0, -w, x1 - x0, 2 * w, w * 0.8, fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    for x in range(int(x0) + 6, int(x1) - 2, 7):
        s.line([(x, -w + 1), (x, w - 1)], dark(c, 0.3), 2)


def _guard(s, x, h, c=GOLD):
    s.rect(x - 4, -h, 8, 2 * h, 3, fill=s.shade(c, 0.4, 0.2), stroke=OUTLINE, width=INK)


def _gun_body(s, c, barrel_len=46, grip=True, drum=False):
    s.rect(-30, -12, 42, 20, 5, fill=s.shade(c, 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.rect(8, -9, barrel_len, 12, 4, fill=s.shade("#5a6270", 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.rect(8 + barrel_len - 6, -11, 8, 16, 3, fill="#3d3556", stroke=OUTLINE, width=INK * 0.8)
    if grip:
        s.path("M-26 6 L-14 6 L-8 30 L-22 32 Z", fill=s.shade(WOOD, 0.3, 0.25), stroke=OUTLINE, width=INK)
    if drum:
        s.circle(-4, 14, 12, fill=s.shade("#5a6270", 0.3, 0.25), stroke=OUTLINE, width=INK)
    s.rect(-24, -9, 28, 5, 2, fill=WHITE, opacity=0.35)


def w_pistol(s):
    _gun_body(s, "#3a8dff", 30)


def w_machinegun(s):
    _gun_body(s, "#5a7a3c", 48, drum=True)
    for x in range(14, 50, 8):
        s.rect(x, -13, 4, 4, 1, fill="#3d3556")


def w_minigun(s):
    s.rect(-40, -14, 36, 28, 8, fill=s.shade(GOLD, 0.4, 0.25), stroke=OUTLINE, width=INK)
    for dy in (-9, 0, 9):
        s.rect(-6, dy - 4, 56, 8, 3, fill=s.shade("#ffe08a", 0.35, 0.25), stroke=OUTLINE, width=INK * 0.8)
    s.rect(20, -16, 8, 32, 3, fill="#c8453c", stroke=OUTLINE, width=INK * 0.8)
    s.circle(-22, 0, 8, fill="#f2545b", stroke=OUTLINE, width=INK * 0.7)
    s.poly(star_points(-22, 0, 5, 2), fill=GOLD)


def w_frostgun(s):
    _gun_body(s, "#4fc3f7", 34)
    s.poly([(-10, -12), (-4, -30), (2, -12)], fill="#dff6ff", stroke=OUTLINE, width=INK * 0.8)
    s.poly([(-22, -12), (-18, -24), (-14, -12)], fill="#dff6ff", stroke=OUTLINE, width=INK * 0.8)
    s.circle(46, -3, 7, fill=s.glow("#9be7ff", 0.9))


def w_darts(s):
    for dy in (-16, 0, 16):
        with s.group("translate(0 %s)" % dy):
            s.poly([(-44, -7), (-30, 0), (-44, 7), (-38, 0)], fill="#f2545b", stroke=OUTLINE, width=INK * 0.7)
            s.rect(-34, -3, 50, 6, 3, fill=s.shade(STEEL), stroke=OUTLINE, width=INK * 0.7)
            s.poly([(16, -6), (38, 0), (16, 6)], fill=s.shade(STEEL), stroke=OUTLINE, width=INK * 0.7)


def w_boomerang(s):
    s.path("M-44 28 L-8 -30 Q0 -38 8 -30 L44 28 L30 32 L0 -10 L-30 32 Z", fill=s.shade("#b7773f", 0.35, 0.25),
           stroke=OUTLINE, width=INK)
    s.path("M-36 24 L-6 -24", fill=None, stroke="#ffd23f", width=4)


def w_crossbow(s):
    s.rect(-44, -5, 80, 10, 4, fill=s.shade(WOOD, 0.3, 0.25), stroke=OUTLINE, width=INK)
    s.path("M20 -40 Q36 0 20 40", fill=None, stroke=OUTLINE, width=9)
    s.path("M20 -40 Q36 0 20 40", fill=None, stroke="#5a6270", width=5)
    s.line([(20, -40), (-6, 0), (20, 40)], "#f2f2f2", 2)
    s.line([(-6, 0), (48, 0)], OUTLINE, 5)
    s.poly([(44, -6), (56, 0), (44, 6)], fill=STEEL, stroke=OUTLINE, width=2.5)
    s.path("M-30 5 L-22 5 L-26 22 L-34 22 Z", fill=dark(WOOD, 0.2), stroke=OUTLINE, width=INK * 0.8)


def w_longbow(s):
    s.path("M-6 -48 Q34 0 -6 48", fill=None, stroke=OUTLINE, width=11)
    s.path("M-6 -48 Q34 0 -6 48", fill=None, stroke=WOOD, width=6)
    s.line([(-6, -48), (-6, 48)], "#f2f2f2", 2)
    s.rect(8, -6, 8, 12, 2, fill=LEATHER, stroke=OUTLINE, width=2.5)
    s.line([(-40, 0), (40, 0)], OUTLINE, 5)
    s.line([(-40, 0), (40, 0)], "#a86b3c", 2.5)
    s.poly([(36, -6), (50, 0), (36, 6)], fill=STEEL, stroke=OUTLINE, width=2.5)
    s.poly([(-46, -7), (-34, 0), (-46, 7), (-40, 0)], fill=WHITE, stroke=OUTLINE, width=2.5)


def w_rocket(s):
    s.rect(-42, -13, 86, 26, 10, fill=s.shade("#5a7a3c", 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.rect(-42, -13, 14, 26, 6, fill="#3d3556", stroke=OUTLINE, width=INK)
    s.path("M44 -10 Q58 0 44 10 Z", fill=s.shade("#f2545b"), stroke=OUTLINE, width=INK)
    s.rect(-10, 12, 10, 16, 3, fill=dark("#5a7a3c", 0.2), stroke=OUTLINE, width=INK * 0.8)
    s.rect(-4, -22, 20, 10, 3, fill="#3d3556", stroke=OUTLINE, width=INK * 0.8)
    s.rect(-30, -9, 60, 5, 2, fill=WHITE, opacity=0.3)


def w_flamethrower(s):
    s.ellipse(-26, 8, 16, 20, fill=s.shade("#f2545b", 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.rect(-14, -8, 40, 12, 4, fill=s.shade("#5a6270"), stroke=OUTLINE, width=INK)
    s.path("M26 -12 L36 -16 L36 12 L26 8 Z", fill="#3d3556", stroke=OUTLINE, width=INK * 0.8)
    s.path("M36 -10 Q56 -22 52 -2 Q62 2 50 12 Q44 6 36 8 Z", fill=s.radial([(0, "#fff6b0"), (60, "#ffbe2e"), (100, "#ff6b1a")]),
           stroke=dark("#ff6b1a", 0.2), width=2)


def w_nailrake(s):
    s.rect(-48, -4, 72, 8, 3, fill=s.shade(WOOD, 0.3, 0.25), stroke=OUTLINE, width=INK)
    s.rect(22, -30, 12, 60, 4, fill=s.shade(STEEL, 0.4, 0.25), stroke=OUTLINE, width=INK)
    for dy in (-24, -12, 0, 12, 24):
        s.poly([(34, dy - 3), (50, dy), (34, dy + 3)], fill=STEEL, stroke=OUTLINE, width=2.5)


def w_cannon(s):
    s.path("M-40 -18 L30 -14 L30 14 L-40 18 Z", fill=s.shade("#3d3556", 0.35, 0.2), stroke=OUTLINE, width=INK)
    s.rect(26, -18, 14, 36, 5, fill=s.shade("#5a6270"), stroke=OUTLINE, width=INK)
    for x in (-24, 0):
        s.rect(x, -20, 6, 40, 2, fill=GOLD, stroke=OUTLINE, width=2.5)
    s.circle(-18, 22, 14, fill=s.shade(WOOD), stroke=OUTLINE, width=INK)
    s.circle(-18, 22, 4, fill=OUTLINE)
    s.circle(-44, 0, 6, fill="#f2545b", stroke=OUTLINE, width=2.5)


def w_grenade(s):
    s.ellipse(0, 6, 28, 32, fill=s.shade("#5a7a3c", 0.35, 0.25), stroke=OUTLINE, width=INK)
    for y in (-6, 8, 22):
        s.line([(-24, y), (24, y)], dark("#5a7a3c", 0.3), 3)
    s.line([(0, -26), (0, 34)], dark("#5a7a3c", 0.3), 3)
    s.rect(-10, -36, 20, 12, 3, fill=s.shade(STEEL), stroke=OUTLINE, width=INK)
    s.circle(16, -36, 8, fill=None, stroke=OUTLINE, width=6)
    s.circle(16, -36, 8, fill=None, stroke=GOLD, width=3)


def w_gauntlet(s):
    s.rect(-40, -18, 30, 36, 8, fill=s.shade("#8a5a3c", 0.3, 0.25), stroke=OUTLINE, width=INK)
    s.path("M-14 -24 Q20 -28 30 -14 Q38 0 30 14 Q20 28 -14 24 Z", fill=s.shade("#f2545b", 0.4, 0.25), stroke=OUTLINE, width=INK)
    for dy in (-12, 0, 12):
        s.line([(14, dy), (30, dy)], dark("#f2545b", 0.35), 3)
    s.rect(-16, -22, 8, 44, 3, fill=GOLD, stroke=OUTLINE, width=2.5)


def w_broadsword(s):
    s.path("M-16 -14 L34 -16 Q50 -4 46 14 L-16 12 Z", fill=s.shade(STEEL, 0.45, 0.25), stroke=OUTLINE, width=INK)
    s.line([(-12, -6), (36, -8)], WHITE, 2.5, opacity=0.6)
    _guard(s, -18, 20)
    _handle(s, -46, -22)
    s.circle(-48, 0, 6, fill=GOLD, stroke=OUTLINE, width=INK * 0.7)


def w_dagger(s):
    _blade(s, -10, 36, 7)
    _guard(s, -12, 13)
    _handle(s, -34, -16, 4.5)
    s.circle(-36, 0, 5, fill=GOLD, stroke=OUTLINE, width=INK * 0.7)


def w_damascus(s):
    s.path("M-14 -6 Q20 -14 50 -22 Q40 2 -14 8 Z", fill=s.shade("#8fa0b8", 0.45, 0.25), stroke=OUTLINE, width=INK)
    for i in range(4):
        x = -4 + i * 12
        s.path("M%s %s Q%s %s %s %s" % (x, 4 - i * 2, x + 4, -2 - i * 2, x + 8, 2 - i * 3), fill=None, stroke=WHITE, width=1.8,
               opacity=0.6)
    _guard(s, -16, 12, "#c8453c")
    _handle(s, -44, -20, 4.5, "#3d3556")


def w_spear(s):
    s.rect(-50, -3.5, 78, 7, 3, fill=s.shade(WOOD, 0.3, 0.25), stroke=OUTLINE, width=INK * 0.9)
    s.path("M26 -9 L50 0 L26 9 Q30 0 26 -9 Z", fill=s.shade(STEEL, 0.45, 0.25), stroke=OUTLINE, width=INK)
    s.path("M22 -5 L18 -14 L24 -6 Z", fill="#f2545b", stroke=OUTLINE, width=2)


def w_flamespear(s):
    s.rect(-50, -3.5, 76, 7, 3, fill=s.shade("#c8453c", 0.3, 0.25), stroke=OUTLINE, width=INK * 0.9)
    s.path("M24 -10 Q40 -14 52 0 Q40 14 24 10 Q30 0 24 -10 Z", fill=s.radial([(0, "#fff6b0"), (50, "#ffbe2e"), (100, "#ff3b1a")]),
           stroke=OUTLINE, width=INK)
    s.path("M18 -6 Q12 -20 22 -26 Q20 -14 26 -8 Z", fill="#ff9f1c", stroke=OUTLINE, width=2)


def w_axe(s):
    s.rect(-48, -4, 86, 8, 3, fill=s.shade(WOOD, 0.3, 0.25), stroke=OUTLINE, width=INK)
    s.path("M14 -6 Q26 -36 46 -34 Q38 -12 40 0 Q38 12 46 34 Q26 36 14 6 Z", fill=s.shade(STEEL, 0.45, 0.25),
           stroke=OUTLINE, width=INK)
    s.path("M42 -30 Q34 0 42 30", fill=None, stroke=WHITE, width=2.5, opacity=0.7)


def w_hammer(s):
    s.rect(-48, -4, 70, 8, 3, fill=s.shade(WOOD, 0.3, 0.25), stroke=OUTLINE, width=INK)
    s.rect(18, -28, 30, 56, 6, fill=s.shade("#8a8fa0", 0.4, 0.25), stroke=OUTLINE, width=INK)
    s.rect(14, -32, 38, 10, 3, fill=GOLD, stroke=OUTLINE, width=INK * 0.8)
    s.rect(14, 22, 38, 10, 3, fill=GOLD, stroke=OUTLINE, width=INK * 0.8)


def w_cudgel(s):
    s.rect(-50, -5, 100, 10, 4, fill=s.shade("#c8453c", 0.35, 0.25), stroke=OUTLINE, width=INK)
    for x in (-50, 34):
        s.rect(x, -8, 16, 16, 4, fill=s.shade(GOLD, 0.45, 0.2), stroke=OUTLINE, width=INK)
    s.line([(-30, -2), (30, -2)], WHITE, 2, opacity=0.5)


def w_shield(s):
    s.path("M-30 -40 L30 -40 L30 10 Q30 34 0 46 Q-30 34 -30 10 Z", fill=s.shade("#3a8dff", 0.35, 0.25), stroke=OUTLINE,
           width=INK)
    s.path("M-22 -32 L22 -32 L22 8 Q22 26 0 36 Q-22 26 -22 8 Z", fill=None, stroke=GOLD, width=4)
    s.poly(star_points(0, 0, 14, 6), fill=GOLD, stroke=OUTLINE, width=2.5)


def w_purse(s):
    s.path("M-30 -8 Q-40 30 0 36 Q40 30 30 -8 Q20 -18 0 -18 Q-20 -18 -30 -8 Z", fill=s.shade(LEATHER, 0.35, 0.25),
           stroke=OUTLINE, width=INK)
    s.path("M-14 -18 L-20 -34 L0 -26 L20 -34 L14 -18 Z", fill=s.shade(LEATHER, 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.rect(-18, -20, 36, 6, 3, fill=GOLD, stroke=OUTLINE, width=2.5)
    icons.gold_coin(s, 0, 10, 0.26)


def w_staff(s):
    s.line([(-48, 0), (26, 0)], OUTLINE, 10)
    s.line([(-48, 0), (26, 0)], WOOD, 5)
    s.circle(36, 0, 20, fill=s.glow("#7cf06a", 0.7))
    s.path("M24 -14 Q36 -24 46 -10 Q50 0 46 10 Q36 24 24 14", fill=None, stroke=OUTLINE, width=7)
    s.path("M24 -14 Q36 -24 46 -10 Q50 0 46 10 Q36 24 24 14", fill=None, stroke=GOLD, width=3.5)
    s.circle(36, 0, 9, fill=s.shade("#7cf06a", 0.5, 0.1), stroke=OUTLINE, width=2.5)
    s.rect(31, -2, 10, 4, 1, fill=WHITE)
    s.rect(34, -5, 4, 10, 1, fill=WHITE)


def _fan(s, c, mark):
    for i in range(7):
        a = -60 + i * 20
        s.poly([(-30, 0), (-30 + 70 * math.cos(math.radians(a - 10)), 70 * math.sin(math.radians(a - 10))),
                (-30 + 70 * math.cos(math.radians(a + 10)), 70 * math.sin(math.radians(a + 10)))],
               fill=s.shade(c if i % 2 == 0 else light(c, 0.2), 0.3, 0.2), stroke=OUTLINE, width=INK * 0.7)
    s.circle(-30, 0, 7, fill=GOLD, stroke=OUTLINE, width=INK * 0.8)
    s.rect(-52, -4, 24, 8, 3, fill=s.shade(WOOD), stroke=OUTLINE, width=INK * 0.8)
    mark(s)


def w_yinfan(s):
    _fan(s, "#6b3ab0", lambda s: s.circle(14, 0, 9, fill="#2b2340", stroke="#d8b0ff", width=2))


def w_yangfan(s):
    _fan(s, "#ff9f1c", lambda s: s.poly(star_points(14, 0, 10, 4), fill="#fff6b0", stroke=OUTLINE, width=2))


def w_hoop(s):
    s.circle(0, 0, 36, fill=None, stroke=OUTLINE, width=16)
    s.circle(0, 0, 36, fill=None, stroke=GOLD, width=10)
    s.circle(0, 0, 36, fill=None, stroke="#fff6b0", width=3)
    for a in range(0, 360, 60):
        x, y = 36 * math.cos(math.radians(a)), 36 * math.sin(math.radians(a))
        s.circle(x, y, 5, fill="#f2545b", stroke=OUTLINE, width=2)


def w_cassock(s):
    s.path("M-36 -30 L36 -30 L42 36 L-42 36 Z", fill=s.shade("#c8453c", 0.3, 0.25), stroke=OUTLINE, width=INK)
    for x in (-18, 0, 18):
        s.line([(x, -30), (x * 1.15, 36)], GOLD, 3)
    s.line([(-39, 4), (39, 4)], GOLD, 3)
    s.circle(20, -14, 7, fill=GOLD, stroke=OUTLINE, width=2.5)


def w_mirror(s):
    s.circle(8, 0, 32, fill=s.shade(GOLD, 0.4, 0.25), stroke=OUTLINE, width=INK)
    s.circle(8, 0, 24, fill=s.radial([(0, WHITE), (60, "#bff3ff"), (100, "#4fc3f7")], 40, 35, 70), stroke=OUTLINE, width=2.5)
    s.path("M-6 -10 Q0 -18 10 -18", fill=None, stroke=WHITE, width=3.5)
    s.rect(-46, -6, 24, 12, 4, fill=s.shade(WOOD), stroke=OUTLINE, width=INK)


def w_furnace(s):
    s.path("M-30 -16 L30 -16 L36 24 Q0 36 -36 24 Z", fill=s.shade("#c8863c", 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.path("M-24 -16 Q0 -44 24 -16 Z", fill=s.shade("#c8863c", 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.circle(0, -34, 6, fill=GOLD, stroke=OUTLINE, width=2.5)
    s.ellipse(0, 6, 14, 10, fill=s.radial([(0, "#fff6b0"), (60, "#ff9f1c"), (100, "#c8453c")]), stroke=OUTLINE, width=2.5)
    for x in (-26, 26):
        s.rect(x - 4, 24, 8, 14, 2, fill=dark("#c8863c", 0.3), stroke=OUTLINE, width=2.5)


def w_vase(s):
    s.path("M-10 -40 L10 -40 L8 -28 Q30 -16 28 10 Q24 38 0 40 Q-24 38 -28 10 Q-30 -16 -8 -28 Z", fill=s.shade(WHITE, 0.1, 0.2),
           stroke=OUTLINE, width=INK)
    s.path("M-22 4 Q0 -6 22 4", fill=None, stroke="#3a8dff", width=4)
    s.path("M-20 18 Q0 8 20 18", fill=None, stroke="#3a8dff", width=3)
    s.path("M10 -44 Q20 -56 28 -48", fill=None, stroke="#46b04a", width=4)
    s.ellipse(26, -50, 7, 4, fill="#46b04a", stroke=OUTLINE, width=2)


def w_generic(s):
    _blade(s, -10, 40, 8)
    _guard(s, -12, 14)
    _handle(s, -40, -16)


WEAPONS = {"Pistol": w_pistol, "Darts": w_darts, "Boomerang": w_boomerang, "FrostGun": w_frostgun,
           "MachineGun": w_machinegun, "Crossbow": w_crossbow, "RocketLauncher": w_rocket, "Longbow": w_longbow,
           "FlameThrower": w_flamethrower, "NailRake": w_nailrake, "BuddhaMinigun": w_minigun, "BlastCannon": w_cannon,
           "Gauntlet": w_gauntlet, "Broadsword": w_broadsword, "TowerShield": w_shield, "WarHammer": w_hammer,
           "Dagger": w_dagger, "Spear": w_spear, "BattleAxe": w_axe, "GoldPurse": w_purse, "HealingStaff": w_staff,
           "DamascusBlade": w_damascus, "Grenade": w_grenade, "GoldenCudgel": w_cudgel, "FlameSpear": w_flamespear,
           "YinFan": w_yinfan, "YangFan": w_yangfan, "GoldenHoop": w_hoop, "Cassock": w_cassock, "DemonMirror": w_mirror,
           "AlchemyFurnace": w_furnace, "PureVase": w_vase}
# Things worn or held upright rather than swung: not turned on the card.
UPRIGHT = {"TowerShield", "GoldPurse", "Grenade", "GoldenHoop", "Cassock", "AlchemyFurnace", "PureVase"}


def weapon_icon(key):
    s = Svg(128, 128)
    draw = WEAPONS.get(key, w_generic)
    turn = 0 if key in UPRIGHT else -45
    with s.group("translate(64 66) rotate(%d) scale(%s)" % (turn, 1.0 if key in UPRIGHT else 1.25)):
        draw(s)
    return s


def weapon_sprite(key):
    s = Svg(128, 96, pivot=(0.5, 0.5))
    with s.group("translate(64 48) scale(1.1)"):
        WEAPONS.get(key, w_generic)(s)
    return s


def kill_icon():
    s = Svg(128, 128)
    with s.group("translate(14 14) scale(1.6)"):
        icons.small_icon(s, "skull")
    icons.gold_coin(s, 92, 92, 0.4)
    return s


# ---------------------------------------------------------------- props, stats, equipment
def _stat_drawing(key):
    """A drawer for a stat key (props and level-up cards that raise it)."""
    def heart(s): icons.heart(s, 64, 66, 0.85)
    def plate(s):
        s.path("M26 28 L102 28 L96 96 Q64 112 32 96 Z", fill=s.shade("#aab4c3", 0.4, 0.25), stroke=OUTLINE, width=INK)
        for x, y in ((36, 38), (92, 38), (40, 86), (88, 86)):
            s.circle(x, y, 4, fill="#5a6270")
        s.path("M40 44 L88 44", fill=None, stroke=WHITE, width=3, opacity=0.6)
    def feather(s):
        s.path("M30 104 Q40 40 96 20 Q92 70 30 104 Z", fill=s.shade("#e8f4ff", 0.2, 0.2), stroke=OUTLINE, width=INK)
        s.line([(30, 104), (84, 34)], "#8aa0b8", 3)
        for i in range(4):
            s.line([(44 + i * 10, 86 - i * 13), (58 + i * 10, 88 - i * 14)], "#8aa0b8", 2)
    def shoes(s):
        with s.group("translate(6 6) scale(1.8)"):
            s.path("M16 8 L36 8 L36 36 L56 42 L56 56 L12 56 L12 40 Z", fill=s.shade("#3a8dff"), stroke=OUTLINE, width=2.5)
            s.rect(10, 50, 48, 7, 3, fill=WHITE, stroke=OUTLINE, width=2)
            s.path("M36 14 L50 8 L46 16 L54 14 L44 26 L36 24 Z", fill=WHITE, stroke=OUTLINE, width=1.8)
    def die(s):
        s.rect(26, 26, 76, 76, 16, fill=s.shade(WHITE, 0, 0.15), stroke=OUTLINE, width=INK)
        for x, y in ((44, 44), (84, 44), (64, 64), (44, 84), (84, 84)):
            s.circle(x, y, 7, fill="#f2545b")
    def whetstone(s):
        s.rect(20, 58, 88, 34, 10, fill=s.shade("#8a8fa0", 0.35, 0.25), stroke=OUTLINE, width=INK)
        _blade_icon(s, 38, 30, 94, 62)
    def knuckles(s):
        for i in range(4):
            s.circle(34 + i * 20, 56, 12, fill=None, stroke=OUTLINE, width=10)
            s.circle(34 + i * 20, 56, 12, fill=None, stroke=GOLD, width=6)
        s.rect(24, 70, 80, 22, 8, fill=s.shade(GOLD, 0.4, 0.2), stroke=OUTLINE, width=INK)
    def scope(s):
        s.circle(64, 64, 38, fill=s.shade("#3d3556", 0.2, 0.2), stroke=OUTLINE, width=INK)
        s.circle(64, 64, 28, fill=s.radial([(0, "#bff3ff"), (100, "#3a8dff")], 40, 35, 70))
        s.line([(64, 32), (64, 96)], "#f2545b", 3)
        s.line([(32, 64), (96, 64)], "#f2545b", 3)
        s.circle(64, 64, 6, fill=None, stroke="#f2545b", width=3)
    def tinder(s):
        s.path("M64 18 Q96 52 90 76 Q84 106 64 106 Q44 106 38 76 Q32 52 64 18 Z",
               fill=s.radial([(0, "#fff6b0"), (50, "#ffbe2e"), (100, "#ff3b1a")], 50, 70, 70), stroke=OUTLINE, width=INK)
    def clockwork(s):
        icons.gear(s, 56, 68, 0.8, GOLD)
        icons.gear(s, 94, 40, 0.4, "#aab4c3")
    def herbs(s):
        for a, c in ((-30, "#46b04a"), (0, "#5bc85b"), (30, "#3f9a3f")):
            with s.group("translate(64 104) rotate(%d)" % a):
                s.path("M0 0 Q-18 -40 0 -80 Q18 -40 0 0 Z", fill=s.shade(c), stroke=OUTLINE, width=INK * 0.8)
                s.line([(0, 0), (0, -70)], dark(c, 0.3), 2)
    def fang(s):
        s.path("M40 24 Q64 34 88 24 Q84 70 64 108 Q44 70 40 24 Z", fill=s.shade(WHITE, 0, 0.2), stroke=OUTLINE, width=INK)
        s.path("M54 60 Q64 80 64 96", fill=None, stroke="#f2545b", width=4)
    def clover(s):
        for a in (0, 90, 180, 270):
            with s.group("translate(64 58) rotate(%d)" % a):
                s.path("M0 0 Q-24 -20 -12 -34 Q0 -40 0 -26 Q0 -40 12 -34 Q24 -20 0 0 Z", fill=s.shade("#46b04a", 0.35, 0.2),
                       stroke=OUTLINE, width=INK * 0.8)
        s.path("M64 58 Q70 90 84 106", fill=None, stroke="#3f8a3f", width=6)
    def sickle(s):
        s.path("M30 100 L52 78", fill=None, stroke=OUTLINE, width=12)
        s.path("M30 100 L52 78", fill=None, stroke=WOOD, width=7)
        s.path("M48 82 Q20 40 56 20 Q96 6 104 44 Q84 24 64 34 Q46 46 56 74 Z", fill=s.shade(STEEL, 0.45, 0.25),
               stroke=OUTLINE, width=INK)
    def spyglass(s):
        with s.group("translate(64 64) rotate(-35)"):
            s.rect(-46, -12, 36, 24, 6, fill=s.shade(GOLD, 0.35, 0.25), stroke=OUTLINE, width=INK)
            s.rect(-12, -15, 36, 30, 6, fill=s.shade(LEATHER, 0.3, 0.25), stroke=OUTLINE, width=INK)
            s.rect(22, -18, 24, 36, 6, fill=s.shade(GOLD, 0.35, 0.25), stroke=OUTLINE, width=INK)
            s.ellipse(46, 0, 6, 16, fill="#bff3ff", stroke=OUTLINE, width=2.5)
    def wrench(s):
        with s.group("translate(64 64) rotate(-45)"):
            s.rect(-8, -10, 16, 58, 6, fill=s.shade(STEEL, 0.4, 0.25), stroke=OUTLINE, width=INK)
            s.path("M-20 -24 Q-20 -48 0 -48 L0 -34 L8 -34 L8 -48 Q24 -46 22 -24 Q18 -8 0 -8 Q-18 -8 -20 -24 Z",
                   fill=s.shade(STEEL, 0.4, 0.25), stroke=OUTLINE, width=INK)
    def sword(s): _blade_icon(s, 28, 100, 100, 28)
    def bow(s):
        with s.group("translate(64 64) rotate(-45) scale(1.05)"):
            w_longbow(s)
    def speedy(s):
        for i, y in enumerate((40, 64, 88)):
            s.line([(20 + i * 6, y), (70 + i * 6, y)], "#4fc3f7", 6)
        s.poly([(70, 30), (108, 64), (70, 98)], fill=s.shade("#4fc3f7"), stroke=OUTLINE, width=INK)
    def cross(s):
        s.rect(50, 20, 28, 88, 8, fill=s.shade("#5bd45b"), stroke=OUTLINE, width=INK)
        s.rect(20, 50, 88, 28, 8, fill=s.shade("#5bd45b"), stroke=OUTLINE, width=INK)
        s.rect(54, 24, 20, 80, 6, fill=s.shade("#5bd45b"))
    table = {"stat_max_hp": heart, "stat_armor": plate, "stat_dodge": feather, "stat_speed": shoes, "stat_crit_chance": die,
             "stat_percent_damage": whetstone, "stat_melee_damage": knuckles, "stat_ranged_damage": scope,
             "stat_elemental_damage": tinder, "stat_attack_speed": clockwork, "stat_hp_regeneration": herbs,
             "stat_lifesteal": fang, "stat_luck": clover, "stat_harvesting": sickle, "stat_range": spyglass,
             "stat_engineering": wrench}
    return table.get(key), {"sword": sword, "bow": bow, "speedy": speedy, "cross": cross}


def _blade_icon(s, x0, y0, x1, y1):
    a = math.degrees(math.atan2(y1 - y0, x1 - x0))
    L = math.hypot(x1 - x0, y1 - y0)
    with s.group("translate(%s %s) rotate(%s) scale(%s)" % (round((x0 + x1) / 2, 2), round((y0 + y1) / 2, 2), round(a, 2),
                                                             round(L / 100, 3))):
        w_broadsword(s) if L > 80 else w_dagger(s)


def _special(key):
    """Pictures of the props that do something of their own."""
    def pacifist(s):
        s.circle(64, 64, 40, fill=s.shade("#fff4dc", 0.2, 0.15), stroke=OUTLINE, width=INK)
        s.path("M64 24 L64 104 M64 64 L36 92 M64 64 L92 92", fill=None, stroke=OUTLINE, width=7)
    def glass_cannon(s):
        with s.group("translate(64 64) rotate(-30)"):
            w_cannon(s)
        s.path("M40 40 L52 52 L46 58 L58 70", fill=None, stroke=WHITE, width=3)
    def campfire(s):
        for a in (-25, 25):
            with s.group("translate(64 96) rotate(%d)" % a):
                s.rect(-34, -7, 68, 14, 6, fill=s.shade(WOOD), stroke=OUTLINE, width=INK)
        s.path("M64 26 Q88 54 82 74 Q76 92 64 92 Q52 92 46 74 Q40 54 64 26 Z",
               fill=s.radial([(0, "#fff6b0"), (50, "#ffbe2e"), (100, "#ff3b1a")], 50, 70, 70), stroke=OUTLINE, width=INK)
    def lucky_coin(s):
        icons.gold_coin(s, 64, 64, 0.9)
        s.poly(star_points(96, 30, 12, 5, 4), fill=WHITE)
    def alchemy(s): icons.potion(s, 64, 66, 0.95, "#b57cf2")
    def hoard(s):
        icons.chest(s, 64, 74, 0.8, "#b7773f")
        for x, y in ((44, 36), (64, 30), (84, 36)):
            icons.gold_coin(s, x, y, 0.22)
    def sprinter(s): _stat_drawing("")[1]["speedy"](s)
    def turret(s):
        s.path("M28 104 L36 74 L92 74 L100 104 Z", fill=s.shade("#8a8fa0"), stroke=OUTLINE, width=INK)
        s.rect(40, 44, 48, 34, 8, fill=s.shade("#3a8dff"), stroke=OUTLINE, width=INK)
        s.rect(80, 52, 30, 12, 4, fill="#3d3556", stroke=OUTLINE, width=INK)
        s.circle(62, 44, 16, fill=s.shade("#4fc3f7"), stroke=OUTLINE, width=INK)
    def landmine(s):
        s.ellipse(64, 80, 46, 20, fill=s.shade("#5a5a6a"), stroke=OUTLINE, width=INK)
        s.ellipse(64, 72, 24, 11, fill=s.shade("#f2545b"), stroke=OUTLINE, width=INK)
        s.circle(64, 68, 5, fill="#fff36b")
    def shells(s):
        for x in (40, 64, 88):
            s.rect(x - 9, 40, 18, 52, 4, fill=s.shade(GOLD), stroke=OUTLINE, width=INK)
            s.path("M%s 40 Q%s 20 %s 40 Z" % (x - 9, x, x + 9), fill=s.shade("#c8453c"), stroke=OUTLINE, width=INK)
        s.poly(star_points(96, 90, 16, 7, 8), fill="#ffbe2e", stroke=OUTLINE, width=2.5)
    def orbs(s):
        for x, y in ((44, 50), (84, 44), (64, 84)):
            s.circle(x, y, 20, fill=s.glow("#b57cf2", 0.7))
            s.circle(x, y, 10, fill=s.radial([(0, WHITE), (60, "#b57cf2"), (100, "#6b3ab0")]), stroke=OUTLINE, width=2.5)
    def alien_eyes(s):
        for x, y, r in ((40, 48, 16), (84, 44, 20), (62, 88, 14)):
            s.circle(x, y, r, fill=s.shade(WHITE, 0, 0.15), stroke=OUTLINE, width=INK * 0.8)
            s.circle(x + r * 0.2, y, r * 0.5, fill="#5bd45b")
            s.circle(x + r * 0.25, y, r * 0.25, fill=OUTLINE)
    def badge(s):
        s.path("M40 20 L88 20 L80 56 L48 56 Z", fill="#3a8dff", stroke=OUTLINE, width=INK)
        s.circle(64, 78, 30, fill=s.shade(GOLD, 0.4, 0.2), stroke=OUTLINE, width=INK)
        s.poly(star_points(64, 78, 18, 8), fill=WHITE, stroke=OUTLINE, width=2.5)
    def frost_charm(s):
        s.path("M64 14 L100 64 L64 114 L28 64 Z", fill=s.shade("#9be7ff", 0.4, 0.2), stroke=OUTLINE, width=INK)
        for a in range(0, 180, 60):
            with s.group("translate(64 64) rotate(%d)" % a):
                s.rect(-2.5, -26, 5, 52, 2, fill=WHITE)
    def backpack(s):
        s.path("M30 44 Q30 24 64 24 Q98 24 98 44 L98 100 Q98 110 88 110 L40 110 Q30 110 30 100 Z", fill=s.shade("#c8653c"),
               stroke=OUTLINE, width=INK)
        s.rect(40, 62, 48, 30, 8, fill=s.shade("#a8532c"), stroke=OUTLINE, width=INK)
        s.path("M48 24 Q48 10 64 10 Q80 10 80 24", fill=None, stroke=OUTLINE, width=6)
        s.rect(58, 58, 12, 10, 3, fill=GOLD, stroke=OUTLINE, width=2.5)
    def ration(s):
        s.rect(26, 44, 76, 56, 10, fill=s.shade("#8a9a5a"), stroke=OUTLINE, width=INK)
        s.rect(26, 34, 76, 18, 8, fill=s.shade("#a8b86a"), stroke=OUTLINE, width=INK)
        s.rect(44, 62, 40, 22, 4, fill="#fff4dc", stroke=OUTLINE, width=2.5)
        s.line([(50, 73), (78, 73)], "#c8453c", 3)
    def shrink(s): icons.potion(s, 64, 66, 0.95, "#4fc3f7")
    def battery(s):
        s.rect(34, 30, 60, 80, 10, fill=s.shade("#46b04a"), stroke=OUTLINE, width=INK)
        s.rect(52, 18, 24, 14, 4, fill="#aab4c3", stroke=OUTLINE, width=INK)
        icons.stamina(s, 64, 70, 0.55)
    def mixed_soul(s):
        s.circle(64, 64, 44, fill=s.glow("#f15bb5", 0.5))
        s.path("M64 24 A40 40 0 0 1 64 104 A20 20 0 0 1 64 64 A20 20 0 0 0 64 24 Z", fill="#2b2340", stroke=OUTLINE, width=INK)
        s.path("M64 24 A40 40 0 0 0 64 104 A20 20 0 0 1 64 64 A20 20 0 0 0 64 24 Z", fill="#fff4dc", stroke=OUTLINE, width=INK)
        s.circle(64, 44, 6, fill="#fff4dc")
        s.circle(64, 84, 6, fill="#2b2340")
    def twin(s):
        for dx, c in ((-14, "#3a8dff"), (14, "#f2545b")):
            with s.group("translate(%d 0)" % dx):
                s.rect(44, 28, 40, 72, 10, fill=s.shade(c), stroke=OUTLINE, width=INK)
                s.poly(star_points(64, 64, 12, 5), fill=WHITE)
    def blade_oil(s):
        icons.potion(s, 46, 70, 0.7, "#ffbe2e")
        _blade_icon(s, 66, 100, 112, 40)
    def medal(s):
        s.poly([(44, 14), (60, 14), (70, 52), (54, 52)], fill="#3a8dff", stroke=OUTLINE, width=INK * 0.8)
        s.poly([(68, 14), (84, 14), (74, 52), (58, 52)], fill="#f2545b", stroke=OUTLINE, width=INK * 0.8)
        s.circle(64, 78, 30, fill=s.shade(GOLD, 0.4, 0.2), stroke=OUTLINE, width=INK)
        s.circle(64, 78, 20, fill=None, stroke=dark(GOLD, 0.3), width=3)
    def spare_knife(s):
        _blade_icon(s, 24, 96, 80, 40)
        _blade_icon(s, 50, 108, 106, 52)
    def notes(s): icons.book(s, 64, 64, 0.95, "#8a5a3c")
    def golden_pan(s):
        s.circle(56, 70, 36, fill=s.shade(GOLD, 0.45, 0.2), stroke=OUTLINE, width=INK)
        s.circle(56, 70, 26, fill=s.shade(light(GOLD, 0.2), 0.2, 0.2))
        s.rect(86, 64, 34, 12, 5, fill=s.shade(WOOD), stroke=OUTLINE, width=INK)
    def thorns(s):
        s.path("M20 88 Q64 40 108 88", fill=None, stroke=OUTLINE, width=14)
        s.path("M20 88 Q64 40 108 88", fill=None, stroke="#3f8a3f", width=8)
        for x, y, a in ((34, 72, -60), (52, 60, -30), (76, 60, 30), (94, 72, 60), (64, 56, 0)):
            with s.group("translate(%s %s) rotate(%s)" % (x, y, a)):
                s.poly([(-5, 0), (0, -16), (5, 0)], fill="#c8c83c", stroke=OUTLINE, width=2)
    return {"Pacifist": pacifist, "GlassCannon": glass_cannon, "Campfire": campfire, "LuckyCoin": lucky_coin,
            "Alchemy": alchemy, "Hoard": hoard, "Sprinter": sprinter, "Turret": turret, "Landmine": landmine,
            "ExplosiveShells": shells, "SpiritOrbs": orbs, "AlienEyes": alien_eyes, "ArenaBadge": badge,
            "FrostCharm": frost_charm, "Backpack": backpack, "Ration": ration, "Shrinker": shrink, "Battery": battery,
            "MixedSoul": mixed_soul, "Twin": twin, "BladeOil": blade_oil, "Medal": medal, "SpareKnife": spare_knife,
            "GunsmithNotes": notes, "GoldenPan": golden_pan, "Thorns": thorns}


SPECIAL_PROPS = _special("")


def _fallback(s, seed, colour=None):
    hue = ["#f2545b", "#ff9f1c", "#ffd23f", "#5bc85b", "#2ec4b6", "#3a8dff", "#9b5de5", "#f15bb5"]
    c = colour or hue[sum(ord(ch) for ch in seed) % len(hue)]
    s.path("M32 44 Q32 30 64 30 Q96 30 96 44 L100 100 Q64 114 28 100 Z", fill=s.shade(c), stroke=OUTLINE, width=INK)
    s.path("M48 30 Q48 16 64 16 Q80 16 80 30", fill=None, stroke=OUTLINE, width=6)
    s.poly(star_points(64, 70, 16, 7), fill=WHITE, stroke=OUTLINE, width=2.5)


def prop_icon(key, stat_key):
    s = Svg(128, 128)
    draw = SPECIAL_PROPS.get(key)
    if not draw and stat_key:
        draw = _stat_drawing(stat_key)[0]
    if draw:
        draw(s)
    else:
        _fallback(s, key)
    return s


LEVELUP_COLOURS = {1: "#f2545b", 2: "#ff9f1c", 3: "#4fc3f7", 5: "#8a8fa0", 12: "#ffd23f", 13: "#5bd45b"}


def levelup_icon(kind_number, stat_key):
    """A round badge with the stat's picture and an up arrow."""
    s = Svg(128, 128)
    c = LEVELUP_COLOURS.get(kind_number, "#9b5de5")
    s.circle(64, 68, 56, fill=SHADOW, opacity=0.25)
    s.circle(64, 64, 56, fill=s.shade(c, 0.35, 0.3), stroke=OUTLINE, width=INK)
    s.circle(64, 64, 46, fill=s.radial([(0, light(c, 0.6)), (100, light(c, 0.2))], 50, 35, 70))
    draw = _stat_drawing(stat_key)[0]
    with s.group("translate(14 12) scale(0.78)"):
        draw(s) if draw else _fallback(s, stat_key or str(kind_number), c)
    s.poly([(96, 70), (112, 90), (104, 90), (104, 108), (88, 108), (88, 90), (80, 90)], fill="#5bd45b", stroke=OUTLINE, width=3)
    return s


def equip_icon(key, level):
    s = Svg(128, 128)
    c = [RARITY[1], "#4fc3f7", "#ba68c8", "#ffb300"][max(1, min(level, 4)) - 1]
    metal = mix(c, "#aab4c3", 0.4)
    if key == "Helmet":
        s.path("M24 76 Q24 26 64 26 Q104 26 104 76 L104 88 L24 88 Z", fill=s.shade(metal, 0.4, 0.25), stroke=OUTLINE, width=INK)
        s.rect(20, 80, 88, 16, 6, fill=s.shade(c, 0.3, 0.25), stroke=OUTLINE, width=INK)
        s.rect(58, 30, 12, 52, 4, fill=s.shade(c, 0.3, 0.25), stroke=OUTLINE, width=INK * 0.8)
    elif key == "Vest":
        s.path("M36 20 L52 28 Q64 36 76 28 L92 20 L108 40 L96 52 L96 108 L32 108 L32 52 L20 40 Z", fill=s.shade(metal, 0.35, 0.25),
               stroke=OUTLINE, width=INK)
        s.line([(64, 40), (64, 106)], dark(metal, 0.3), 3)
        for y in (58, 78, 98):
            s.circle(56, y, 3.5, fill=c)
    elif key == "Boots":
        for dx in (0, 26):
            s.path("M%s 22 L%s 22 L%s 78 L%s 86 L%s 104 L%s 104 Z" % (24 + dx, 50 + dx, 50 + dx, 74 + dx, 74 + dx, 24 + dx),
                   fill=s.shade(metal if dx == 0 else dark(metal, 0.1), 0.35, 0.25), stroke=OUTLINE, width=INK)
            s.rect(22 + dx, 28, 30, 10, 4, fill=c, stroke=OUTLINE, width=2.5)
    elif key == "Ring":
        s.circle(64, 74, 32, fill=None, stroke=OUTLINE, width=16)
        s.circle(64, 74, 32, fill=None, stroke=GOLD, width=10)
        s.poly([(44, 40), (64, 20), (84, 40), (64, 60)], fill=s.shade(c, 0.5, 0.2), stroke=OUTLINE, width=INK)
    elif key == "Bracer":
        s.path("M30 36 Q64 26 98 36 L92 96 Q64 104 36 96 Z", fill=s.shade(metal, 0.35, 0.25), stroke=OUTLINE, width=INK)
        for y in (50, 68, 86):
            s.path("M36 %s Q64 %s 92 %s" % (y, y - 8, y), fill=None, stroke=c, width=4)
    else:
        _fallback(s, key, c)
    for i in range(level):
        s.poly(star_points(20 + i * 16, 112, 7, 3), fill="#ffd23f", stroke=OUTLINE, width=1.5)
    return s


# ---------------------------------------------------------------- goods, gifts, chests, pass
import gen_art_ui  # noqa: E402  (the blueprint goods show their footprint)


def blueprint(s, shape):
    s.rect(14, 14, 100, 100, 10, fill=s.shade("#3a6ad0", 0.25, 0.25), stroke=OUTLINE, width=INK)
    for i in range(1, 5):
        s.line([(14 + i * 20, 16), (14 + i * 20, 112)], "#8ab0ff", 1.5, opacity=0.5)
        s.line([(16, 14 + i * 20), (112, 14 + i * 20)], "#8ab0ff", 1.5, opacity=0.5)
    squares = gen_art_ui.SHAPES[shape][1] if shape in gen_art_ui.SHAPES else [(0, 0)]
    cols = 1 + max(c for c, _ in squares)
    rows = 1 + max(r for _, r in squares)
    cell = min(72 / cols, 72 / rows, 30)
    ox, oy = 64 - cols * cell / 2, 64 - rows * cell / 2
    for c, r in squares:
        s.rect(ox + c * cell, oy + r * cell, cell, cell, 4, fill="#dfe9ff", stroke=WHITE, width=2.5, opacity=0.95)


# Blueprint goods id -> the first footprint it upgrades.
BLUEPRINT_SHAPES = {5: 1, 6: 3, 7: 5, 8: 6, 9: 8, 10: 7, 11: 11, 12: 12}


def goods_icon(gid, gtype, quality, key):
    s = Svg(128, 128)
    q = RARITY.get(quality, RARITY[1])
    if gtype == 101:
        icons.gold_coin(s, 48, 72, 0.55)
        icons.gold_coin(s, 78, 80, 0.55)
        icons.gold_coin(s, 64, 50, 0.6)
    elif gtype == 102:
        icons.diamond(s, 64, 66, 1.0)
    elif gtype == 103:
        icons.stamina(s, 64, 64, 1.05)
    elif gtype == 104:
        icons.exp_star(s, 64, 64, 1.0)
    elif gtype == 0:
        icons.book(s, 64, 64, 1.0, "#3a8dff")
    elif gtype == 1:
        icons.book(s, 64, 64, 1.0, "#9b5de5")
    elif gtype == 9:
        icons.ticket(s, 64, 64, 1.0, "#4cc75a", "refresh")
    elif gtype == 10:
        icons.ticket(s, 64, 64, 1.0, "#ff9f1c", "star")
    elif gtype == 2:
        blueprint(s, 0)
        s.path("M54 52 Q54 40 64 40 Q76 40 76 52 Q76 60 66 64 L66 72", fill=None, stroke=WHITE, width=8)
        s.circle(66, 84, 5, fill=WHITE)
    elif gtype == 3:
        blueprint(s, 8)
        s.poly(star_points(100, 26, 14, 6), fill="#ffd23f", stroke=OUTLINE, width=2.5)
    elif gtype == 4:
        blueprint(s, BLUEPRINT_SHAPES.get(gid, 1))
    elif gtype in (6, 7):
        icons.chest(s, 64, 70, 0.95, dark(q, 0.15), "#ffd23f")
        s.poly(star_points(64, 26, 12, 5), fill=WHITE, stroke=OUTLINE, width=2.5)
    elif gtype in (13, 8):
        icons.chest(s, 64, 70, 0.95, dark(q, 0.15), "#ffd23f")
        s.circle(64, 62, 12, fill=WHITE, stroke=OUTLINE, width=2.5)
        s.path("M60 58 Q60 54 64 54 Q68 54 68 58 Q68 61 64 62 L64 65", fill=None, stroke=OUTLINE, width=2.5)
    elif gtype == 11:
        icons.heart(s, 64, 64, 0.9, "#f2545b")
        s.path("M50 60 L64 46 L78 60 M64 46 L64 80", fill=None, stroke=WHITE, width=7)
    elif gtype == 5:
        s.poly(star_points(64, 66, 50, 22), fill=s.shade("#ffd23f", 0.4, 0.2), stroke=OUTLINE, width=INK)
        s.poly(star_points(64, 66, 24, 11), fill=WHITE, opacity=0.6)
    else:
        _fallback(s, key or str(gid), q)
    return s


GIFT_COLOURS = {"RareWeapon": "#9b5de5", "FirstGift": "#f2545b", "SpeedGift": "#4fc3f7", "DaySuggest": "#ff9f1c",
                "DayFree": "#5bc85b", "DayGem": "#3a8dff", "WeekGem": "#2ec4b6", "WeekAd": "#9b5de5",
                "BagSmall": "#b7773f", "BagBig": "#c8653c", "LevelUpCard": "#ffbe2e"}


def gift_icon(key):
    s = Svg(128, 128)
    if key.startswith("MonthlyCard"):
        c = "#4cc75a" if key.endswith("1") else "#3a8dff"
        s.rect(12, 28, 104, 72, 12, fill=s.shade(c), stroke=OUTLINE, width=INK)
        s.rect(12, 44, 104, 14, 0, fill=OUTLINE, opacity=0.6)
        (icons.stamina if key.endswith("1") else icons.diamond)(s, 88, 82, 0.32)
        s.rect(24, 70, 40, 10, 4, fill=WHITE, opacity=0.8)
        return s
    if key.startswith("Bag"):
        icons.gift_box(s, 64, 66, 0.95, GIFT_COLOURS.get(key, "#b7773f"), "#ffd23f")
        s.rect(44, 46, 40, 24, 6, fill="#fff4dc", stroke=OUTLINE, width=2.5)
        return s
    icons.gift_box(s, 64, 68, 1.0, GIFT_COLOURS.get(key, "#f15bb5"), "#ffd23f")
    if key == "SpeedGift":
        s.poly([(80, 12), (64, 40), (76, 40), (68, 60), (92, 30), (80, 30)], fill="#fff36b", stroke=OUTLINE, width=2.5)
    if key in ("DayGem", "WeekGem", "FirstGift"):
        icons.diamond(s, 100, 28, 0.3)
    return s


def chest_icon(n):
    s = Svg(128, 128)
    if n == 0:
        icons.chest(s, 64, 70, 1.0)
    else:
        s.circle(64, 64, 58, fill=s.glow("#ffd23f", 0.5))
        icons.chest(s, 64, 70, 1.0, "#6b3ab0", "#ffd23f")
    return s


def pass_icon(level):
    s = Svg(128, 128)
    tier = (level - 1) // 6
    colours = ["#5bc85b", "#3a8dff", "#9b5de5", "#ffb300", "#f2545b"]
    c = colours[min(tier, 4)]
    s.path("M64 8 L112 28 L108 80 Q100 108 64 120 Q28 108 20 80 L16 28 Z", fill=s.shade(c, 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.path("M64 20 L100 36 L96 78 Q90 100 64 108 Q38 100 32 78 L28 36 Z", fill=None, stroke=WHITE, width=3, opacity=0.6)
    stars = 1 + (level - 1) % 6 // 2
    for i in range(stars):
        x = 64 + (i - (stars - 1) / 2) * 26
        s.poly(star_points(x, 64, 12, 5), fill="#ffd23f", stroke=OUTLINE, width=2.5)
    return s


# ---------------------------------------------------------------- maps and master-asset sprites
MAP_SCENES = {
    "Map_Base": ("#8fd46a", "#5a9a3a", "#bfe8ff", "tree"),
    "Map_01": ("#5aa04a", "#2f6a2f", "#9ad0a0", "pine"),
    "Map_02": ("#f0d090", "#c8a060", "#ffe0a0", "cactus"),
    "Map_03": ("#f0f6ff", "#a0b8d0", "#d8ecff", "peak"),
    "Map_04": ("#6a4a4a", "#2b1a1a", "#ff9f6a", "volcano"),
    "Map_05": ("#7a8a5a", "#4a5a3a", "#b8c8a0", "dead"),
}


def map_banner(level, map_name):
    ground, far, sky, feature = MAP_SCENES.get(map_name, MAP_SCENES["Map_Base"])
    # Harder levels darken the sky toward dusk.
    dusk = min(level / 24.0, 0.7)
    sky = mix(sky, "#5a2a6a", dusk)
    s = Svg(256, 128)
    s.rect(0, 0, 256, 128, 16, fill=s.linear([(0, light(sky, 0.2)), (100, sky)]), stroke=OUTLINE, width=INK)
    s.path("M4 84 Q50 50 100 76 Q150 40 200 70 Q230 56 252 66 L252 112 Q252 124 240 124 L16 124 Q4 124 4 112 Z", fill=far)
    s.path("M4 100 Q80 84 140 98 Q200 110 252 94 L252 112 Q252 124 240 124 L16 124 Q4 124 4 112 Z", fill=ground)
    for i, x in enumerate((40, 92, 170, 214)):
        y = 96 + (i % 2) * 6
        if feature == "tree":
            s.rect(x - 3, y - 18, 6, 18, 2, fill=WOOD)
            s.circle(x, y - 26, 13, fill="#46b04a", stroke=OUTLINE, width=2.5)
        elif feature == "pine":
            s.poly([(x - 12, y), (x, y - 34), (x + 12, y)], fill="#2f7a3a", stroke=OUTLINE, width=2.5)
        elif feature == "cactus":
            s.rect(x - 5, y - 30, 10, 30, 5, fill="#5a9a3a", stroke=OUTLINE, width=2.5)
            s.path("M%s %s L%s %s L%s %s" % (x + 5, y - 14, x + 12, y - 14, x + 12, y - 24), fill=None, stroke="#5a9a3a", width=5)
        elif feature == "peak":
            s.poly([(x - 18, y), (x, y - 36), (x + 18, y)], fill="#c8d8ea", stroke=OUTLINE, width=2.5)
            s.poly([(x - 6, y - 24), (x, y - 36), (x + 6, y - 24)], fill=WHITE)
        elif feature == "volcano":
            s.poly([(x - 20, y), (x - 6, y - 30), (x + 6, y - 30), (x + 20, y)], fill="#4a2a2a", stroke=OUTLINE, width=2.5)
            s.circle(x, y - 34, 6, fill="#ff6b1a", opacity=0.9)
        else:
            s.line([(x, y), (x, y - 30), (x - 8, y - 40)], "#5a4a3a", 4)
            s.line([(x, y - 20), (x + 9, y - 30)], "#5a4a3a", 3)
    # The level's mark: skulls grow with it.
    marks = 1 + level // 7
    for i in range(marks):
        with s.group("translate(%s 10) scale(0.45)" % (14 + i * 30)):
            icons.small_icon(s, "skull")
    return s


def map_icon(level, map_name):
    ground, far, sky, _ = MAP_SCENES.get(map_name, MAP_SCENES["Map_Base"])
    s = Svg(96, 96)
    s.circle(48, 48, 44, fill=s.linear([(0, light(sky, 0.2)), (55, sky), (56, far), (100, ground)]), stroke=OUTLINE, width=INK)
    s.circle(48, 48, 36, fill=None, stroke=WHITE, width=2, opacity=0.5)
    s.poly(star_points(48, 50, 14, 6), fill="#ffd23f" if level < 10 else "#f2545b", stroke=OUTLINE, width=2.5)
    return s


ROLE_GROUNDS = {"Ranger": "#5bc85b", "Brawler": "#f2545b", "Alchemist": "#9b5de5", "Engineer": "#3a8dff"}


def role_icon(draw_character, kind):
    """The character standing on a card of its colour."""
    s = Svg(128, 128)
    c = ROLE_GROUNDS.get(kind, "#ff9f1c")
    s.rect(4, 4, 120, 120, 20, fill=s.radial([(0, light(c, 0.6)), (100, c)], 50, 35, 75), stroke=OUTLINE, width=INK)
    s.ellipse(64, 116, 34, 6, fill=SHADOW, opacity=0.3)
    figure = draw_character(kind)
    s.defs += figure.defs
    with s.group("translate(24 0) scale(0.8)"):
        s.body += figure.body
    return s


def master_sprites():
    out = []
    s = Svg(64, 64)
    icons.heart(s, 32, 32, 0.5)
    out.append(("Image/UI/Icon/MaxHp", s))
    s = Svg(64, 64)
    icons.chest(s, 32, 34, 0.5)
    out.append(("Image/UI/Icon/Box", s))
    s = Svg(64, 64)
    icons.chest(s, 32, 34, 0.5, "#6b3ab0", "#ffd23f")
    out.append(("Image/UI/Icon/LegendaryBox", s))
    s = Svg(64, 64)
    icons.gold_coin(s, 24, 38, 0.3)
    icons.gold_coin(s, 40, 40, 0.3)
    icons.gold_coin(s, 32, 24, 0.32)
    out.append(("Image/UI/Icon/Golds", s))
    s = Svg(64, 64)
    icons.lock(s, 32, 36, 0.55)
    out.append(("Image/UI/Icon/Lock", s))
    s = Svg(64, 64)
    with s.group("translate(32 36) scale(0.55)"):
        s.path("M-22 -10 L-22 -24 Q-22 -46 0 -46 Q22 -46 22 -30", fill=None, stroke=OUTLINE, width=16)
        s.path("M-22 -10 L-22 -24 Q-22 -46 0 -46 Q22 -46 22 -30", fill=None, stroke="#c9d3de", width=9)
        s.rect(-34, -14, 68, 54, 12, fill=s.shade("#5bd45b", 0.35, 0.2), stroke=OUTLINE, width=5)
        s.circle(0, 8, 8, fill=OUTLINE)
    out.append(("Image/UI/Icon/Unlock", s))
    s = Svg(64, 64)
    s.line([(16, 16), (48, 48)], OUTLINE, 14)
    s.line([(48, 16), (16, 48)], OUTLINE, 14)
    s.line([(16, 16), (48, 48)], "#f2545b", 8)
    s.line([(48, 16), (16, 48)], "#f2545b", 8)
    out.append(("Image/UI/Icon/Fork", s))
    level_colours = [RARITY[1], "#5bc85b", RARITY[2], RARITY[3], RARITY[4]]
    for i, c in enumerate(level_colours):
        # Item cells are framed by these, at any aspect: a nine-sliced frame, never a circle.
        out.append(("Image/UI/Level/Head_%d" % i, gen_art_ui.framed_cell(c, stars=i >= 3)))
        s = Svg(100, 140, border=(30, 30, 30, 30))
        s.rect(3, 3, 94, 134, 16, fill=s.linear([(0, light(c, 0.55)), (100, dark(c, 0.15))]), stroke=OUTLINE, width=INK)
        s.rect(10, 10, 80, 40, 10, fill=WHITE, opacity=0.25)
        out.append(("Image/UI/Level/Mask_%d" % i, s))
        s = Svg(64, 64, border=(20, 20, 20, 20))
        s.rect(2, 2, 60, 60, 12, fill=s.linear([(0, light(c, 0.55)), (100, dark(c, 0.15))]), stroke=OUTLINE, width=3)
        out.append(("Image/UI/Level/SmallMask_%d" % i, s))
    for level in range(1, 5):
        c = RARITY[level]
        s = Svg(128, 48)
        s.ellipse(64, 28, 60, 18, fill=s.shade(dark(c, 0.2), 0.2, 0.3), stroke=OUTLINE, width=INK)
        s.ellipse(64, 22, 56, 14, fill=s.radial([(0, light(c, 0.7)), (100, c)]), stroke=OUTLINE, width=2.5)
        out.append(("Image/UI/Rarity/Platform_%d" % level, s))
        s = Svg(48, 48)
        s.circle(24, 24, 21, fill=s.shade(c, 0.35, 0.25), stroke=OUTLINE, width=3)
        for j in range(level):
            y = 33 - j * 6
            s.line([(14, y), (24, y - 6), (34, y)], WHITE, 3.5)
        out.append(("Image/UI/Rarity/Level_%d" % level, s))
    return out
