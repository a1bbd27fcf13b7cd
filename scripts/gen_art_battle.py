"""The battle's art: characters, monsters, elites and bosses, in-battle NPCs,
projectiles, explosions and hit effects, loot, structures and trees, and the
arena floors with their edges.

Figures face right (units mirror them to face left) and stand on their foot
point: data-pivot puts it at the bottom centre. Every figure is drawn in a
100-unit-wide frame scaled to its canvas, so parts line up between kinds.
"""
import math

from gen_art_svg import OUTLINE, SHADOW, WHITE, Svg, dark, light, mix, regular, star_points

INK = 4  # outline width of figures at 100 units


# ---------------------------------------------------------------- face parts
def eye(s, x, y, r, look=1.0, angry=False, colour=WHITE, pupil=OUTLINE):
    s.ellipse(x, y, r, r * 1.1, fill=colour, stroke=OUTLINE, width=INK * 0.6)
    s.circle(x + r * 0.35 * look, y + r * 0.1, r * 0.55, fill=pupil)
    s.circle(x + r * 0.15 * look, y - r * 0.3, r * 0.2, fill=WHITE)
    if angry:
        s.line([(x - r * 1.1, y - r * 1.3), (x + r * 1.1, y - r * 0.7)], OUTLINE, INK * 0.9)


def mouth_smile(s, x, y, w):
    s.path("M%s %s Q%s %s %s %s" % (x - w, y, x, y + w * 0.8, x + w, y), fill=None, stroke=OUTLINE, width=INK * 0.7)


def mouth_teeth(s, x, y, w, h):
    s.path("M%s %s Q%s %s %s %s Z" % (x - w, y, x, y + h * 2, x + w, y), fill="#6b1d2a", stroke=OUTLINE, width=INK * 0.7)
    n = 3
    for i in range(n):
        tx = x - w + (i + 0.5) * 2 * w / n
        s.poly([(tx - w / n * 0.6, y + 0.5), (tx + w / n * 0.6, y + 0.5), (tx, y + h * 0.7)], fill=WHITE)


def blush(s, x, y, r):
    s.ellipse(x, y, r, r * 0.6, fill="#ff7a9a", opacity=0.5)


def shade_fill(s, c):
    return s.shade(c, 0.3, 0.25)


def ground_shadow(s, cx, cy, rx):
    s.ellipse(cx, cy, rx, rx * 0.22, fill=SHADOW, opacity=0.0)  # the game draws a shared shadow; keep the box honest


# ---------------------------------------------------------------- characters
# Clothes, their trim and the hair of each hero, NPC and miner.
HERO_COLOURS = {
    "Ranger": ("#3fae5a", "#1f6e36", "#8a5a2b"), "Brawler": ("#e8453c", "#8a1f1a", "#2b2340"),
    "Alchemist": ("#8a5ae0", "#4b2a8a", "#ff9bd2"), "Engineer": ("#3a8dff", "#1f4f9a", "#b7773f"),
    "Merchant": ("#e0a030", "#8a5a10", "#6b4a2b"), "Sage": ("#e8e8f0", "#7a7aa0", "#dcdce6"),
    "Miner": ("#8c6a4a", "#4a3420", "#3d2a1a"), "Miner2": ("#5a7a8c", "#2b3f4a", "#c9a772"),
}


def character(kind):
    """Chibi heroes, 100 x 150 units, foot at the bottom."""
    s = Svg(100, 150, pivot=(0.5, 0.02))
    skin = "#ffd9b3"
    cloth, trim, hair = HERO_COLOURS.get(kind, HERO_COLOURS["Miner2"])
    # Legs and feet.
    for x in (38, 58):
        s.rect(x - 7, 118, 14, 24, 5, fill=dark(trim, 0.15), stroke=OUTLINE, width=INK)
        s.ellipse(x + 2, 144, 11, 6, fill="#3d3556", stroke=OUTLINE, width=INK * 0.8)
    # Body.
    if kind == "Brawler":
        s.path("M26 84 Q50 74 74 84 L72 124 Q50 130 28 124 Z", fill=shade_fill(s, skin), stroke=OUTLINE, width=INK)
        s.path("M30 96 L70 96 L70 124 Q50 130 30 124 Z", fill=shade_fill(s, cloth), stroke=OUTLINE, width=INK)
        s.rect(28, 110, 44, 8, 3, fill="#ffd23f", stroke=OUTLINE, width=INK * 0.7)
    elif kind in ("Alchemist", "Sage"):
        s.path("M30 82 L70 82 L80 130 Q50 138 20 130 Z", fill=shade_fill(s, cloth), stroke=OUTLINE, width=INK)
        s.path("M46 82 L54 82 L56 130 L44 130 Z", fill=trim, opacity=0.8)
    else:
        s.path("M28 84 Q50 76 72 84 L72 122 Q50 128 28 122 Z", fill=shade_fill(s, cloth), stroke=OUTLINE, width=INK)
        s.rect(28, 108, 44, 7, 3, fill=trim, stroke=OUTLINE, width=INK * 0.7)
    # Arms (the front one holds the weapon slot's place).
    if kind == "Brawler":
        for x, y in ((20, 100), (80, 100)):
            s.circle(x, y, 12, fill=shade_fill(s, "#f2545b"), stroke=OUTLINE, width=INK)
            s.line([(x - 6, y - 2), (x + 6, y - 2)], dark("#f2545b", 0.3), 2.5)
    else:
        s.path("M26 88 Q14 100 20 114", fill=None, stroke=OUTLINE, width=13)
        s.path("M26 88 Q14 100 20 114", fill=None, stroke=cloth, width=7)
        s.circle(20, 116, 6, fill=skin, stroke=OUTLINE, width=INK * 0.7)
        s.path("M74 88 Q86 100 80 114", fill=None, stroke=OUTLINE, width=13)
        s.path("M74 88 Q86 100 80 114", fill=None, stroke=cloth, width=7)
        s.circle(80, 116, 6, fill=skin, stroke=OUTLINE, width=INK * 0.7)
    # Head: big, round.
    s.circle(50, 50, 34, fill=shade_fill(s, skin), stroke=OUTLINE, width=INK)
    # Hair and headgear.
    if kind == "Ranger":
        s.path("M14 54 Q12 10 50 10 Q88 10 86 54 Q80 30 50 30 Q22 30 14 54 Z", fill=shade_fill(s, cloth), stroke=OUTLINE, width=INK)
        s.path("M50 10 Q60 2 74 6 Q66 12 62 18 Z", fill=trim, stroke=OUTLINE, width=INK * 0.7)
        s.path("M22 40 Q36 30 50 36 Q40 26 28 30 Z", fill=hair)
    elif kind == "Brawler":
        s.path("M18 44 Q20 16 50 16 Q80 16 82 44 Q70 28 50 28 Q30 28 18 44 Z", fill=hair, stroke=OUTLINE, width=INK)
        s.rect(16, 32, 68, 9, 4, fill="#f2545b", stroke=OUTLINE, width=INK * 0.8)
        s.path("M16 36 L4 30 L6 44 Z", fill="#f2545b", stroke=OUTLINE, width=INK * 0.7)
    elif kind == "Alchemist":
        s.path("M18 40 Q30 22 50 22 Q70 22 82 40 L84 48 Q50 30 16 48 Z", fill=hair, stroke=OUTLINE, width=INK)
        s.poly([(12, 34), (88, 34), (58, -2), (46, 6)], fill=shade_fill(s, cloth), stroke=OUTLINE, width=INK)
        s.rect(10, 28, 80, 10, 5, fill=trim, stroke=OUTLINE, width=INK * 0.8)
        s.poly(star_points(58, 14, 6, 2.5), fill="#ffd23f")
    elif kind == "Engineer":
        s.path("M18 44 Q22 22 50 22 Q78 22 82 44", fill=hair, stroke=OUTLINE, width=INK)
        s.path("M16 36 Q16 8 50 8 Q84 8 84 36 Z", fill=s.shade("#ffd23f", 0.35, 0.2), stroke=OUTLINE, width=INK)
        s.rect(10, 32, 80, 8, 4, fill="#ffbe2e", stroke=OUTLINE, width=INK * 0.8)
        s.rect(44, 12, 12, 20, 3, fill="#ff9f1c", stroke=OUTLINE, width=INK * 0.6)
    elif kind == "Merchant":
        s.path("M18 44 Q20 20 50 20 Q80 20 82 44 Q70 30 50 30 Q30 30 18 44 Z", fill=hair, stroke=OUTLINE, width=INK)
        s.ellipse(50, 24, 40, 8, fill=s.shade("#a86b3c"), stroke=OUTLINE, width=INK)
        s.path("M28 24 Q28 0 50 0 Q72 0 72 24 Z", fill=s.shade("#a86b3c"), stroke=OUTLINE, width=INK)
        s.path("M30 68 Q50 84 70 68 Q62 76 50 76 Q38 76 30 68 Z", fill="#6b4a2b", stroke=OUTLINE, width=INK * 0.6)
    elif kind == "Sage":
        s.path("M16 50 Q14 14 50 14 Q86 14 84 50 Q78 26 50 26 Q22 26 16 50 Z", fill=hair, stroke=OUTLINE, width=INK)
        s.path("M30 66 Q50 100 70 66 Q62 80 50 90 Q38 80 30 66 Z", fill=WHITE, stroke=OUTLINE, width=INK * 0.7)
    else:  # miners
        s.path("M16 40 Q16 10 50 10 Q84 10 84 40 Z", fill=s.shade("#ff9f1c" if kind == "Miner" else "#9aa1ad"), stroke=OUTLINE, width=INK)
        s.rect(12, 36, 76, 7, 3, fill=dark("#ff9f1c", 0.2), stroke=OUTLINE, width=INK * 0.7)
        s.circle(50, 20, 7, fill="#fff6b0", stroke=OUTLINE, width=INK * 0.6)
    # Face (looking right).
    eye(s, 44, 54, 6.5)
    eye(s, 64, 54, 6.5)
    if kind == "Brawler":
        s.line([(36, 44), (50, 48)], OUTLINE, INK * 0.9)
        s.line([(58, 48), (72, 44)], OUTLINE, INK * 0.9)
    if kind == "Engineer":
        s.rect(34, 46, 40, 16, 7, fill=None, stroke=OUTLINE, width=INK * 0.6)
    blush(s, 36, 66, 5)
    blush(s, 72, 66, 5)
    if kind not in ("Sage", "Merchant"):
        mouth_smile(s, 56, 68, 5)
    # Cape of the ranger, a flask of the alchemist, a wrench of the engineer.
    if kind == "Ranger":
        s.path("M28 86 Q12 110 22 128 L32 118 Z", fill=trim, stroke=OUTLINE, width=INK * 0.8)
    if kind == "Alchemist":
        s.path("M84 106 L84 98 L90 98 L90 106 Q98 112 94 122 Q87 128 80 122 Q76 112 84 106 Z", fill="#7cf06a", stroke=OUTLINE,
               width=INK * 0.7)
    if kind == "Engineer":
        with s.group("translate(86 112) rotate(30)"):
            s.rect(-3, -16, 6, 26, 2, fill="#aab4c3", stroke=OUTLINE, width=INK * 0.6)
            s.path("M-8 -16 L-8 -24 L-3 -20 L3 -20 L8 -24 L8 -16 Z", fill="#aab4c3", stroke=OUTLINE, width=INK * 0.6)
    return s


# ---------------------------------------------------------------- monsters
# kind: (body shape, colour, canvas w, h, extra)
MONSTER_LOOKS = {
    "Slime": ("blob", "#5bd45b", 100, 90, {}),
    "Bat": ("bat", "#8a5ae0", 120, 90, {}),
    "Charger": ("beast", "#e8863c", 120, 100, {"horns": True}),
    "Spitter": ("blob", "#b5d43c", 100, 100, {"snout": True, "spots": "#7a9a1c"}),
    "Bullet": ("missile", "#f2545b", 100, 60, {}),
    "IceBullet": ("missile", "#7fd8ff", 100, 60, {"ice": True}),
    "CorruptedTree": ("tree", "#6b4a8a", 110, 140, {"corrupt": True}),
    "Divider": ("blob", "#f15bb5", 100, 90, {"split": True}),
    "Grass": ("grass", "#46b04a", 110, 80, {}),
    "Healer": ("ghost", "#7cf0c8", 100, 110, {"cross": True}),
    "Lurker": ("lurker", "#3f8a3f", 110, 80, {}),
    "Lamprey": ("worm", "#c85a7a", 130, 90, {}),
    "Pursuer": ("beast", "#5a6a8c", 110, 100, {"ears": True}),
    "SlasherEgg": ("egg", "#e8d8b0", 80, 90, {}),
    "Slasher": ("mantis", "#c8c83c", 120, 110, {}),
    "Spawner": ("brood", "#a84a6a", 130, 110, {}),
    "Tentacle": ("tentacle", "#9b5de5", 90, 130, {}),
    "Buffer": ("ghost", "#ffbe2e", 100, 110, {"horn": True}),
    "Tree": ("fruit_tree", "#46b04a", 120, 150, {}),
    "EliteBrute": ("brute", "#c8453c", 140, 150, {"elite": True}),
    "EliteWitch": ("witch", "#6b3ab0", 130, 160, {"elite": True}),
    "EliteHound": ("beast", "#3d3556", 150, 120, {"elite": True, "ears": True}),
    "EliteGolem": ("golem", "#8a8fa0", 150, 160, {"elite": True}),
    "FrostWyrm": ("wyrm", "#7fd8ff", 220, 180, {"boss": True}),
    "Invoker": ("witch", "#2ec4b6", 170, 200, {"boss": True}),
    "JadeQueen": ("queen", "#3fbf7f", 170, 210, {"boss": True}),
    "Monk": ("monk", "#ff9f1c", 170, 190, {"boss": True}),
    "MortarTitan": ("golem", "#6b7a5a", 210, 210, {"boss": True, "cannon": True}),
    "Predator": ("beast", "#b02a4a", 220, 170, {"boss": True, "ears": True, "horns": True}),
    "Rhino": ("rhino", "#7a8aa0", 220, 170, {"boss": True}),
    "WildBoar": ("boar", "#8a5a3c", 210, 160, {"boss": True}),
    "Monster_10": ("brute", "#5a1a3a", 220, 230, {"boss": True, "crown": True}),
}


def crown(s, cx, top, w, colour="#ffd23f"):
    pts_ = [(cx - w, top + w * 0.8), (cx - w, top), (cx - w * 0.5, top + w * 0.45), (cx, top - w * 0.2),
            (cx + w * 0.5, top + w * 0.45), (cx + w, top), (cx + w, top + w * 0.8)]
    s.poly(pts_, fill=s.shade(colour, 0.4, 0.2), stroke=OUTLINE, width=INK)
    s.circle(cx, top + w * 0.45, w * 0.15, fill="#f2545b", stroke=OUTLINE, width=INK * 0.5)


# Units of height each body shape needs above its foot, and where a crown sits on it.
FRAME = {"blob": (86, 84, 50), "bat": (76, 0, 50), "beast": (104, 70, 80), "missile": (60, 0, 50), "tree": (142, 0, 50),
         "fruit_tree": (150, 0, 50), "grass": (66, 0, 50), "ghost": (108, 0, 50), "lurker": (66, 0, 50),
         "worm": (70, 0, 50), "egg": (108, 0, 50), "mantis": (126, 0, 50), "brood": (92, 0, 50),
         "tentacle": (134, 0, 50), "brute": (126, 124, 50), "witch": (184, 0, 50), "golem": (158, 154, 50),
         "wyrm": (112, 0, 50), "queen": (170, 0, 50), "monk": (152, 0, 50), "rhino": (96, 76, 70), "boar": (96, 66, 84)}


def monster(kind):
    shape, c, w, _, extra = MONSTER_LOOKS[kind]
    need, crown_at, crown_x = FRAME[shape]
    if extra.get("cannon"):
        need = max(need, 184)
    crowned = extra.get("crown") or (extra.get("boss") and crown_at)
    top = 18 if crowned else 0
    vh = need + top + 4
    k = w / 100.0
    s = Svg(w, round(vh * k), pivot=(0.5, round(4 / vh, 3)))
    # Drawn in a frame 100 units across, scaled to the canvas.
    with s.group("scale(%s)" % round(k, 4)):
        DRAW[shape](s, c, vh, extra)
        if crowned:
            crown(s, crown_x, vh - 4 - crown_at - 10, 12)
    return s


def _blob(s, c, vh, extra):
    base = vh - 4
    s.path("M8 %s Q4 %s 20 %s Q50 %s 80 %s Q96 %s 92 %s Z" % (base, base - 40, base - 62, base - 80, base - 62, base - 40, base),
           fill=s.shade(c, 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.ellipse(34, base - 56, 12, 7, fill=WHITE, opacity=0.5)
    if extra.get("spots"):
        for x, y, r in ((26, base - 22, 6), (70, base - 30, 5), (56, base - 14, 4)):
            s.circle(x, y, r, fill=extra["spots"], opacity=0.8)
    eye(s, 46, base - 40, 8, angry=True)
    eye(s, 68, base - 40, 8, angry=True)
    if extra.get("snout"):
        s.ellipse(84, base - 24, 12, 9, fill=s.shade(dark(c, 0.1)), stroke=OUTLINE, width=INK)
        s.ellipse(90, base - 24, 4, 5, fill=OUTLINE)
    else:
        mouth_teeth(s, 58, base - 22, 10, 6)
    if extra.get("split"):
        s.line([(50, base - 78), (46, base - 60), (54, base - 52), (50, base - 40)], dark(c, 0.35), 3)


def _bat(s, c, vh, extra):
    cy = vh * 0.45
    for side in (-1, 1):
        x0 = 50 + side * 14
        s.path("M%s %s Q%s %s %s %s L%s %s L%s %s L%s %s Z" % (
            x0, cy - 10, 50 + side * 40, cy - 34, 50 + side * 48, cy - 6, 50 + side * 38, cy + 4, 50 + side * 30, cy - 2,
            50 + side * 22, cy + 10), fill=s.shade(dark(c, 0.2)), stroke=OUTLINE, width=INK)
    s.circle(50, cy, 20, fill=s.shade(c), stroke=OUTLINE, width=INK)
    s.poly([(36, cy - 14), (40, cy - 32), (46, cy - 18)], fill=c, stroke=OUTLINE, width=INK * 0.8)
    s.poly([(54, cy - 18), (60, cy - 32), (64, cy - 14)], fill=c, stroke=OUTLINE, width=INK * 0.8)
    eye(s, 44, cy - 3, 5.5, angry=True, colour="#fff36b")
    eye(s, 58, cy - 3, 5.5, angry=True, colour="#fff36b")
    s.poly([(46, cy + 9), (49, cy + 15), (52, cy + 9)], fill=WHITE, stroke=OUTLINE, width=1.5)
    s.poly([(53, cy + 9), (56, cy + 15), (59, cy + 9)], fill=WHITE, stroke=OUTLINE, width=1.5)


def _beast(s, c, vh, extra):
    base = vh - 4
    big = extra.get("boss")
    for x in (22, 36, 64, 78):
        s.rect(x - 6, base - 26, 12, 26, 5, fill=dark(c, 0.25), stroke=OUTLINE, width=INK)
    s.path("M10 %s Q8 %s 40 %s Q76 %s 90 %s Q96 %s 84 %s Z" % (base - 18, base - 60, base - 66, base - 66, base - 52, base - 24, base - 16),
           fill=s.shade(c, 0.3, 0.25), stroke=OUTLINE, width=INK)
    # Back spikes.
    for i in range(4):
        x = 22 + i * 14
        s.poly([(x - 6, base - 60 + i), (x, base - 76 + i * 2), (x + 6, base - 60 + i)], fill=dark(c, 0.3), stroke=OUTLINE,
               width=INK * 0.7)
    # Head on the right.
    hx, hy = 80, base - 48
    s.circle(hx, hy, 20, fill=s.shade(c, 0.35, 0.2), stroke=OUTLINE, width=INK)
    if extra.get("ears"):
        s.poly([(hx - 14, hy - 12), (hx - 10, hy - 34), (hx - 2, hy - 18)], fill=dark(c, 0.2), stroke=OUTLINE, width=INK * 0.8)
        s.poly([(hx + 2, hy - 18), (hx + 10, hy - 34), (hx + 14, hy - 12)], fill=dark(c, 0.2), stroke=OUTLINE, width=INK * 0.8)
    if extra.get("horns"):
        s.path("M%s %s Q%s %s %s %s" % (hx + 6, hy - 14, hx + 18, hy - 26, hx + 14, hy - 40), fill=None, stroke=OUTLINE, width=9)
        s.path("M%s %s Q%s %s %s %s" % (hx + 6, hy - 14, hx + 18, hy - 26, hx + 14, hy - 40), fill=None, stroke="#fff4dc", width=5)
    s.ellipse(hx + 14, hy + 8, 10, 7, fill=light(c, 0.2), stroke=OUTLINE, width=INK * 0.8)
    s.circle(hx + 20, hy + 6, 2.5, fill=OUTLINE)
    eye(s, hx + 4, hy - 6, 5.5, angry=True, colour="#fff36b" if big else WHITE)
    mouth_teeth(s, hx + 10, hy + 14, 7, 4)


def _missile(s, c, vh, extra):
    cy = vh * 0.5
    s.path("M6 %s L24 %s L24 %s Z" % (cy, cy - 14, cy + 14), fill=dark(c, 0.2), stroke=OUTLINE, width=INK * 0.8)
    s.path("M20 %s Q60 %s 92 %s Q60 %s 20 %s Z" % (cy - 16, cy - 22, cy, cy + 22, cy + 16), fill=s.shade(c, 0.4, 0.25),
           stroke=OUTLINE, width=INK)
    if extra.get("ice"):
        for x in (40, 58):
            s.poly([(x, cy - 18), (x + 6, cy - 30), (x + 10, cy - 14)], fill="#dff6ff", stroke=OUTLINE, width=INK * 0.6)
    eye(s, 64, cy - 4, 6, angry=True)
    eye(s, 78, cy - 4, 5, angry=True)
    s.path("M12 %s L2 %s M12 %s L2 %s" % (cy - 6, cy - 12, cy + 6, cy + 12), fill=None, stroke=light(c, 0.4), width=4)


def _tree(s, c, vh, extra):
    base = vh - 4
    trunk = "#6b4a3c" if extra.get("corrupt") else "#8a5a3c"
    s.path("M36 %s L40 %s Q30 %s 26 %s L40 %s L44 %s L56 %s L60 %s L74 %s Q70 %s 60 %s L64 %s Z" % (
        base, base - 50, base - 56, base - 70, base - 64, base - 76, base - 76, base - 64, base - 70, base - 56, base - 50, base),
        fill=s.shade(trunk, 0.25, 0.3), stroke=OUTLINE, width=INK)
    for x, y, r in ((30, base - 96, 24), (70, base - 96, 24), (50, base - 112, 28)):
        s.circle(x, y, r, fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    for x, y, r in ((30, base - 96, 24), (70, base - 96, 24), (50, base - 112, 28)):
        s.circle(x, y, r - INK / 2, fill=s.shade(c, 0.3, 0.3))
    if extra.get("corrupt"):
        for x, y in ((36, base - 104), (62, base - 108), (50, base - 90)):
            s.circle(x, y, 4, fill="#c8f03c", opacity=0.9)
    eye(s, 42, base - 40, 6, angry=True, colour="#fff36b")
    eye(s, 58, base - 40, 6, angry=True, colour="#fff36b")
    mouth_teeth(s, 50, base - 24, 8, 5)
    for x in (20, 80):
        s.path("M%s %s Q%s %s %s %s" % (50 + (x - 50) * 0.3, base - 6, x, base - 2, x + (8 if x > 50 else -8), base - 10),
               fill=None, stroke=OUTLINE, width=8)
        s.path("M%s %s Q%s %s %s %s" % (50 + (x - 50) * 0.3, base - 6, x, base - 2, x + (8 if x > 50 else -8), base - 10),
               fill=None, stroke=trunk, width=4)


def _fruit_tree(s, c, vh, extra):
    base = vh - 4
    s.path("M42 %s Q44 %s 38 %s L62 %s Q56 %s 58 %s Z" % (base, base - 40, base - 70, base - 70, base - 40, base),
           fill=s.shade("#a86b3c", 0.3, 0.25), stroke=OUTLINE, width=INK)
    for x, y, r in ((26, base - 84, 26), (74, base - 84, 26), (50, base - 108, 32), (50, base - 76, 24)):
        s.circle(x, y, r, fill=s.shade(c, 0.35, 0.25), stroke=OUTLINE, width=INK)
    for x, y, r in ((26, base - 84, 26), (74, base - 84, 26), (50, base - 108, 32), (50, base - 76, 24)):
        s.circle(x, y, r - INK / 2, fill=s.shade(c, 0.35, 0.25))
    for x, y in ((28, base - 82), (70, base - 90), (50, base - 116), (58, base - 74), (40, base - 100)):
        s.circle(x, y, 6, fill=s.shade("#f2545b", 0.4, 0.2), stroke=OUTLINE, width=INK * 0.6)
        s.circle(x - 2, y - 2, 1.8, fill=WHITE)


def _grass(s, c, vh, extra):
    base = vh - 4
    for i, (x, hgt) in enumerate(((18, 30), (32, 46), (48, 54), (64, 44), (80, 32))):
        col = c if i % 2 == 0 else dark(c, 0.15)
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (x - 9, base, x - 6, base - hgt * 0.6, x + 3, base - hgt, x + 2,
                                                     base - hgt * 0.5, x + 9, base), fill=s.shade(col, 0.35, 0.2),
               stroke=OUTLINE, width=INK * 0.8)
    s.circle(38, base - 24, 4.5, fill="#fff36b", stroke=OUTLINE, width=1.5)
    s.circle(60, base - 26, 4.5, fill="#fff36b", stroke=OUTLINE, width=1.5)
    s.circle(39, base - 24, 2, fill=OUTLINE)
    s.circle(61, base - 26, 2, fill=OUTLINE)


def _ghost(s, c, vh, extra):
    base = vh - 8
    s.path("M18 %s Q16 %s 50 %s Q84 %s 82 %s L82 %s L72 %s L62 %s L50 %s L38 %s L28 %s L18 %s Z" % (
        base - 50, base - 96, base - 96, base - 96, base - 50, base - 6, base, base - 8, base, base - 8, base, base - 6),
        fill=s.shade(c, 0.4, 0.2), stroke=OUTLINE, width=INK)
    s.ellipse(36, base - 76, 9, 6, fill=WHITE, opacity=0.55)
    eye(s, 44, base - 56, 7)
    eye(s, 64, base - 56, 7)
    mouth_smile(s, 56, base - 38, 6)
    if extra.get("cross"):
        s.rect(12, base - 44, 10, 28, 2, fill="#f2545b", stroke=OUTLINE, width=INK * 0.6)
        s.rect(3, base - 35, 28, 10, 2, fill="#f2545b", stroke=OUTLINE, width=INK * 0.6)
    if extra.get("horn"):
        s.path("M82 %s L98 %s L96 %s Z" % (base - 60, base - 74, base - 46), fill="#ffd23f", stroke=OUTLINE, width=INK * 0.8)
        s.path("M70 %s Q84 %s 84 %s" % (base - 60, base - 56, base - 60), fill=None, stroke=OUTLINE, width=INK * 0.6)


def _lurker(s, c, vh, extra):
    base = vh - 4
    _grass(s, "#46b04a", vh, {})
    s.path("M20 %s Q24 %s 50 %s Q76 %s 80 %s Z" % (base, base - 36, base - 40, base - 36, base), fill=s.shade(c, 0.3, 0.3),
           stroke=OUTLINE, width=INK)
    eye(s, 42, base - 24, 6, angry=True, colour="#ff6b6b")
    eye(s, 60, base - 24, 6, angry=True, colour="#ff6b6b")


def _worm(s, c, vh, extra):
    base = vh - 6
    for i in range(5):
        x = 14 + i * 16
        y = base - 16 - 8 * math.sin(i * 1.2)
        s.circle(x, y, 14 - i * 0.5, fill=s.shade(c if i % 2 else light(c, 0.1), 0.3, 0.25), stroke=OUTLINE, width=INK)
    hx, hy = 88, base - 30
    s.circle(hx, hy, 18, fill=s.shade(c, 0.3, 0.25), stroke=OUTLINE, width=INK)
    s.circle(hx + 6, hy + 2, 11, fill="#6b1d2a", stroke=OUTLINE, width=INK * 0.8)
    for a in range(0, 360, 45):
        x = hx + 6 + 9 * math.cos(math.radians(a))
        y = hy + 2 + 9 * math.sin(math.radians(a))
        s.poly([(x, y), (hx + 6 + 4 * math.cos(math.radians(a + 15)), hy + 2 + 4 * math.sin(math.radians(a + 15))),
                (hx + 6 + 4 * math.cos(math.radians(a - 15)), hy + 2 + 4 * math.sin(math.radians(a - 15)))], fill=WHITE)
    eye(s, hx - 4, hy - 12, 5, angry=True)


def _egg(s, c, vh, extra):
    base = vh - 4
    s.path("M50 %s Q90 %s 86 %s Q84 %s 50 %s Q16 %s 14 %s Q10 %s 50 %s Z" % (
        base - 100, base - 100, base - 40, base, base, base, base - 40, base - 100, base - 100),
        fill=s.shade(c, 0.3, 0.25), stroke=OUTLINE, width=INK)
    for x, y, r in ((34, base - 60, 7), (62, base - 40, 9), (46, base - 22, 5), (66, base - 72, 5)):
        s.circle(x, y, r, fill="#c8c83c", opacity=0.8)
    s.line([(30, base - 46), (42, base - 52), (48, base - 44), (60, base - 54)], OUTLINE, 3)
    s.ellipse(38, base - 80, 8, 5, fill=WHITE, opacity=0.6)


def _mantis(s, c, vh, extra):
    base = vh - 4
    for x in (34, 48, 62):
        s.line([(x, base - 30), (x - 8, base - 12), (x - 4, base)], OUTLINE, 4)
    s.ellipse(46, base - 38, 30, 16, fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    s.ellipse(70, base - 62, 12, 22, fill=s.shade(c, 0.35, 0.2), stroke=OUTLINE, width=INK)
    s.circle(76, base - 86, 13, fill=s.shade(c, 0.35, 0.2), stroke=OUTLINE, width=INK)
    eye(s, 82, base - 90, 5.5, angry=True, colour="#ff6b6b")
    for dy, ang in ((-66, -30), (-56, 10)):
        with s.group("translate(78 %s) rotate(%s)" % (base + dy, ang)):
            s.path("M0 0 L30 -6 L34 4 L4 8 Z", fill=s.shade("#dfe6ee", 0.3, 0.2), stroke=OUTLINE, width=INK * 0.8)
    s.path("M72 %s Q64 %s 58 %s" % (base - 98, base - 114, base - 116), fill=None, stroke=OUTLINE, width=3)


def _brood(s, c, vh, extra):
    base = vh - 4
    s.path("M8 %s Q4 %s 50 %s Q96 %s 92 %s Z" % (base, base - 70, base - 84, base - 70, base), fill=s.shade(c, 0.3, 0.3),
           stroke=OUTLINE, width=INK)
    for x, y, r in ((24, base - 30, 9), (40, base - 52, 10), (66, base - 46, 11), (78, base - 24, 8), (52, base - 22, 7)):
        s.circle(x, y, r, fill=s.shade("#ffd9a0", 0.3, 0.2), stroke=OUTLINE, width=INK * 0.6)
        s.circle(x + r * 0.2, y - r * 0.1, r * 0.35, fill="#6b1d2a")
    eye(s, 50, base - 70, 8, angry=True, colour="#fff36b")


def _tentacle(s, c, vh, extra):
    base = vh - 4
    s.ellipse(50, base - 6, 34, 8, fill=dark("#3d3556", 0.2), stroke=OUTLINE, width=INK)
    s.path("M36 %s Q20 %s 44 %s Q70 %s 50 %s Q44 %s 60 %s Q76 %s 64 %s Z" % (
        base - 4, base - 50, base - 80, base - 100, base - 122, base - 100, base - 80, base - 50, base - 4),
        fill=s.shade(c, 0.35, 0.25), stroke=OUTLINE, width=INK)
    for i in range(5):
        y = base - 20 - i * 18
        s.circle(52 + 6 * math.sin(i), y, 4.5, fill=light(c, 0.5), stroke=OUTLINE, width=1.5)
    eye(s, 52, base - 104, 7, angry=True, colour="#fff36b")


def _brute(s, c, vh, extra):
    base = vh - 4
    for x in (34, 66):
        s.rect(x - 10, base - 36, 20, 36, 6, fill=dark(c, 0.3), stroke=OUTLINE, width=INK)
    s.path("M14 %s Q10 %s 50 %s Q90 %s 86 %s Q82 %s 50 %s Q18 %s 14 %s Z" % (
        base - 60, base - 118, base - 120, base - 118, base - 60, base - 28, base - 26, base - 28, base - 60),
        fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    s.path("M24 %s Q50 %s 76 %s" % (base - 70, base - 56, base - 70), fill=None, stroke=dark(c, 0.3), width=3)
    for x in (8, 92):
        s.circle(x, base - 58, 14, fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    # Shoulder plates and a belt.
    for x in (22, 78):
        s.path("M%s %s Q%s %s %s %s Z" % (x - 16, base - 96, x, base - 120, x + 16, base - 96),
               fill=s.shade("#aab4c3", 0.35, 0.25), stroke=OUTLINE, width=INK)
    s.rect(20, base - 46, 60, 10, 4, fill="#6b4a2b", stroke=OUTLINE, width=INK * 0.8)
    s.rect(44, base - 48, 12, 14, 2, fill="#ffd23f", stroke=OUTLINE, width=INK * 0.6)
    eye(s, 42, base - 96, 7, angry=True, colour="#fff36b")
    eye(s, 62, base - 96, 7, angry=True, colour="#fff36b")
    mouth_teeth(s, 54, base - 80, 12, 6)
    s.poly([(36, base - 82), (40, base - 92), (44, base - 82)], fill=WHITE, stroke=OUTLINE, width=1.5)
    s.poly([(62, base - 82), (66, base - 92), (70, base - 82)], fill=WHITE, stroke=OUTLINE, width=1.5)


def _witch(s, c, vh, extra):
    base = vh - 4
    s.path("M26 %s L74 %s L90 %s Q50 %s 10 %s Z" % (base - 90, base - 90, base, base + 6, base), fill=s.shade(c, 0.3, 0.3),
           stroke=OUTLINE, width=INK)
    s.path("M44 %s L56 %s L58 %s L42 %s Z" % (base - 90, base - 90, base, base), fill=light(c, 0.2), opacity=0.6)
    s.circle(50, base - 106, 20, fill=s.shade("#c8e6c9" if not extra.get("boss") else "#b2ebf2", 0.3, 0.2), stroke=OUTLINE,
             width=INK)
    s.poly([(16, base - 116), (84, base - 116), (60, base - 176), (48, base - 150)], fill=s.shade(dark(c, 0.15), 0.3, 0.2),
           stroke=OUTLINE, width=INK)
    s.rect(14, base - 122, 72, 10, 5, fill=dark(c, 0.4), stroke=OUTLINE, width=INK * 0.8)
    eye(s, 46, base - 104, 5.5, angry=True, colour="#fff36b")
    eye(s, 60, base - 104, 5.5, angry=True, colour="#fff36b")
    s.path("M54 %s L62 %s L56 %s" % (base - 100, base - 92, base - 90), fill=None, stroke=OUTLINE, width=2.5)
    # Staff with an orb.
    s.line([(86, base - 4), (92, base - 104)], OUTLINE, 9)
    s.line([(86, base - 4), (92, base - 104)], "#a86b3c", 5)
    orb = "#7cf0c8" if extra.get("boss") else "#ff6bd2"
    s.circle(92, base - 112, 18, fill=s.glow(orb, 0.7))
    s.circle(92, base - 112, 9, fill=s.shade(orb, 0.5, 0.1), stroke=OUTLINE, width=INK * 0.7)


def _golem(s, c, vh, extra):
    base = vh - 4
    for x in (32, 68):
        s.rect(x - 13, base - 40, 26, 40, 4, fill=s.shade(dark(c, 0.2), 0.2, 0.3), stroke=OUTLINE, width=INK)
    s.path("M12 %s L20 %s L80 %s L88 %s L84 %s L16 %s Z" % (base - 64, base - 118, base - 118, base - 64, base - 34, base - 34),
           fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    for x, y in ((30, base - 100), (64, base - 56), (44, base - 72)):
        s.line([(x, y), (x + 8, y + 6), (x + 4, y + 14)], dark(c, 0.35), 3)
    s.rect(30, base - 150, 40, 34, 6, fill=s.shade(c, 0.35, 0.2), stroke=OUTLINE, width=INK)
    s.rect(34, base - 138, 32, 10, 3, fill="#2b2340")
    s.rect(38, base - 136, 8, 6, 2, fill="#4fc3f7")
    s.rect(54, base - 136, 8, 6, 2, fill="#4fc3f7")
    for x in (4, 96):
        s.rect(x - 10, base - 110, 20, 60, 6, fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    if extra.get("cannon"):
        s.rect(58, base - 176, 16, 34, 4, fill=s.shade("#3d3556", 0.3, 0.2), stroke=OUTLINE, width=INK)
        s.ellipse(66, base - 176, 10, 4, fill=OUTLINE)
        s.circle(50, base - 92, 10, fill=s.glow("#ff9f1c", 0.9))


def _wyrm(s, c, vh, extra):
    base = vh - 4
    # Tail and body coils.
    s.path("M4 %s Q20 %s 36 %s" % (base - 30, base - 10, base - 26), fill=None, stroke=OUTLINE, width=18)
    s.path("M4 %s Q20 %s 36 %s" % (base - 30, base - 10, base - 26), fill=None, stroke=c, width=11)
    s.ellipse(46, base - 34, 30, 26, fill=s.shade(c, 0.35, 0.3), stroke=OUTLINE, width=INK)
    # Wings.
    s.path("M40 %s L14 %s L24 %s L8 %s L36 %s Z" % (base - 52, base - 96, base - 84, base - 74, base - 46),
           fill=s.shade("#dff6ff", 0.2, 0.2), stroke=OUTLINE, width=INK)
    s.path("M52 %s L70 %s L66 %s L86 %s L60 %s Z" % (base - 54, base - 100, base - 86, base - 80, base - 48),
           fill=s.shade("#dff6ff", 0.2, 0.2), stroke=OUTLINE, width=INK)
    # Neck and head.
    s.path("M60 %s Q70 %s 76 %s" % (base - 44, base - 64, base - 70), fill=None, stroke=OUTLINE, width=20)
    s.path("M60 %s Q70 %s 76 %s" % (base - 44, base - 64, base - 70), fill=None, stroke=c, width=13)
    s.path("M70 %s Q78 %s 98 %s L92 %s Q80 %s 70 %s Z" % (base - 80, base - 90, base - 76, base - 64, base - 62, base - 66),
           fill=s.shade(c, 0.4, 0.2), stroke=OUTLINE, width=INK)
    for x in (72, 80):
        s.poly([(x, base - 84), (x - 4, base - 100), (x + 6, base - 86)], fill="#dff6ff", stroke=OUTLINE, width=INK * 0.6)
    eye(s, 82, base - 76, 4.5, angry=True, colour="#fff36b")
    for i in range(3):
        s.poly([(88 + i * 3, base - 66), (89.5 + i * 3, base - 61), (91 + i * 3, base - 66)], fill=WHITE)
    for x in (32, 56):
        s.rect(x - 6, base - 14, 12, 14, 4, fill=dark(c, 0.2), stroke=OUTLINE, width=INK * 0.8)


def _queen(s, c, vh, extra):
    base = vh - 4
    s.path("M30 %s L70 %s L92 %s Q50 %s 8 %s Z" % (base - 96, base - 96, base, base + 6, base), fill=s.shade(c, 0.35, 0.3),
           stroke=OUTLINE, width=INK)
    for i in range(4):
        y = base - 20 - i * 18
        s.path("M%s %s Q50 %s %s %s" % (18 + i * 5, y, y + 10, 82 - i * 5, y), fill=None, stroke="#ffd23f", width=2.5,
               opacity=0.8)
    s.circle(50, base - 112, 20, fill=s.shade("#e8f5e9", 0.3, 0.15), stroke=OUTLINE, width=INK)
    s.path("M28 %s Q30 %s 50 %s Q70 %s 72 %s Q76 %s 70 %s Q50 %s 30 %s Q24 %s 28 %s Z" % (
        base - 108, base - 140, base - 138, base - 140, base - 108, base - 80, base - 70, base - 126, base - 70, base - 80,
        base - 108), fill=s.shade("#2b2340", 0.2, 0.1), stroke=OUTLINE, width=INK)
    crown(s, 50, base - 150, 16, "#7cf0c8")
    eye(s, 45, base - 110, 5, colour="#fff36b")
    eye(s, 59, base - 110, 5, colour="#fff36b")
    s.path("M48 %s Q53 %s 58 %s" % (base - 100, base - 97, base - 100), fill=None, stroke="#c8245a", width=3)
    # Jade fan.
    with s.group("translate(86 %s) rotate(-20)" % (base - 70)):
        for a in range(-50, 60, 20):
            s.poly([(0, 0), (34 * math.sin(math.radians(a - 10)), -34 * math.cos(math.radians(a - 10))),
                    (34 * math.sin(math.radians(a + 10)), -34 * math.cos(math.radians(a + 10)))],
                   fill=s.shade("#7cf0c8", 0.3, 0.2), stroke=OUTLINE, width=INK * 0.6)


def _monk(s, c, vh, extra):
    base = vh - 4
    s.path("M16 %s Q10 %s 50 %s Q90 %s 84 %s Z" % (base, base - 96, base - 100, base - 96, base), fill=s.shade(c, 0.3, 0.3),
           stroke=OUTLINE, width=INK)
    s.path("M22 %s L78 %s L70 %s L30 %s Z" % (base - 86, base - 30, base - 22, base - 78), fill="#c8453c", stroke=OUTLINE,
           width=INK * 0.8)
    for i in range(9):
        a = math.radians(200 + i * 18)
        s.circle(50 + 30 * math.cos(a) * 0.9, base - 88 + 26 * math.sin(a) * -0.3, 5, fill="#8a5a3c", stroke=OUTLINE,
                 width=1.5)
    s.circle(50, base - 120, 26, fill=s.shade("#ffd9b3", 0.3, 0.2), stroke=OUTLINE, width=INK)
    for x, y in ((40, base - 140), (50, base - 144), (60, base - 140)):
        s.circle(x, y, 2.5, fill="#c8453c")
    eye(s, 44, base - 120, 5.5, angry=True)
    eye(s, 60, base - 120, 5.5, angry=True)
    s.path("M46 %s Q52 %s 58 %s" % (base - 104, base - 108, base - 104), fill=None, stroke=OUTLINE, width=3)
    for x in (8, 92):
        s.circle(x, base - 70, 15, fill=s.shade("#ffd9b3", 0.3, 0.2), stroke=OUTLINE, width=INK)
    s.circle(50, base - 60, 60, fill=None, stroke="#ffd23f", width=3, opacity=0.5)


def _rhino(s, c, vh, extra):
    base = vh - 4
    for x in (20, 36, 62, 76):
        s.rect(x - 8, base - 28, 16, 28, 5, fill=dark(c, 0.25), stroke=OUTLINE, width=INK)
    s.path("M6 %s Q4 %s 40 %s Q70 %s 84 %s Q88 %s 80 %s Z" % (base - 20, base - 70, base - 76, base - 74, base - 54, base - 24, base - 18),
           fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    for x in (24, 44, 64):
        s.path("M%s %s Q%s %s %s %s" % (x - 10, base - 60, x, base - 80, x + 10, base - 60), fill=s.shade("#aab4c3", 0.4, 0.2),
               stroke=OUTLINE, width=INK * 0.8)
    s.path("M70 %s Q96 %s 98 %s Q90 %s 74 %s Z" % (base - 62, base - 60, base - 36, base - 22, base - 26),
           fill=s.shade(c, 0.35, 0.2), stroke=OUTLINE, width=INK)
    s.path("M88 %s Q98 %s 94 %s L86 %s Z" % (base - 50, base - 74, base - 86, base - 48), fill="#fff4dc", stroke=OUTLINE, width=INK * 0.8)
    eye(s, 78, base - 52, 5, angry=True, colour="#ff6b6b")
    s.poly([(72, base - 72), (76, base - 86), (82, base - 70)], fill=dark(c, 0.2), stroke=OUTLINE, width=INK * 0.7)


def _boar(s, c, vh, extra):
    base = vh - 4
    for x in (22, 38, 62, 76):
        s.rect(x - 7, base - 26, 14, 26, 5, fill=dark(c, 0.3), stroke=OUTLINE, width=INK)
    s.path("M6 %s Q6 %s 44 %s Q74 %s 86 %s Q90 %s 80 %s Z" % (base - 20, base - 72, base - 78, base - 74, base - 50, base - 22, base - 16),
           fill=s.shade(c, 0.3, 0.3), stroke=OUTLINE, width=INK)
    for i in range(7):
        x = 16 + i * 9
        s.poly([(x - 4, base - 70 + abs(i - 3)), (x, base - 86 + abs(i - 3) * 2), (x + 4, base - 70 + abs(i - 3))],
               fill="#3d2a1a", stroke=OUTLINE, width=INK * 0.5)
    s.circle(84, base - 46, 18, fill=s.shade(c, 0.35, 0.2), stroke=OUTLINE, width=INK)
    s.ellipse(98, base - 40, 8, 9, fill="#e8a0a0", stroke=OUTLINE, width=INK * 0.8)
    s.circle(98, base - 42, 2, fill=OUTLINE)
    s.circle(98, base - 37, 2, fill=OUTLINE)
    s.path("M88 %s Q96 %s 90 %s" % (base - 30, base - 30, base - 46), fill="#fff4dc", stroke=OUTLINE, width=INK * 0.7)
    eye(s, 84, base - 54, 4.5, angry=True, colour="#ff6b6b")
    s.poly([(72, base - 60), (74, base - 76), (82, base - 62)], fill=dark(c, 0.2), stroke=OUTLINE, width=INK * 0.7)


DRAW = {"blob": _blob, "bat": _bat, "beast": _beast, "missile": _missile, "tree": _tree, "fruit_tree": _fruit_tree,
        "grass": _grass, "ghost": _ghost, "lurker": _lurker, "worm": _worm, "egg": _egg, "mantis": _mantis,
        "brood": _brood, "tentacle": _tentacle, "brute": _brute, "witch": _witch, "golem": _golem, "wyrm": _wyrm,
        "queen": _queen, "monk": _monk, "rhino": _rhino, "boar": _boar}


def grass_variant(i):
    s = Svg(110, 80, pivot=(0.5, 0.03))
    with s.group("scale(1.1)"):
        _grass(s, ["#46b04a", "#6bbf3c", "#3f9a6a"][i], 80 / 1.1, {})
    return s


def exclamation():
    s = Svg(40, 90, pivot=(0.5, 0.0))
    s.rect(10, 4, 20, 56, 10, fill=s.shade("#ffd23f", 0.4, 0.2), stroke=OUTLINE, width=4)
    s.circle(20, 76, 10, fill=s.shade("#ffd23f", 0.4, 0.2), stroke=OUTLINE, width=4)
    s.rect(14, 10, 6, 30, 3, fill=WHITE, opacity=0.6)
    return s


def portal():
    s = Svg(120, 160, pivot=(0.5, 0.03))
    s.ellipse(60, 150, 50, 10, fill=dark("#6b3ab0", 0.3), stroke=OUTLINE, width=4)
    s.ellipse(60, 80, 46, 72, fill=s.radial([(0, "#ffffff"), (35, "#d8b0ff"), (75, "#7a3ae0"), (100, "#3a1a7a")]),
              stroke=OUTLINE, width=5)
    for i in range(3):
        s.ellipse(60, 80, 34 - i * 10, 56 - i * 16, fill=None, stroke=WHITE, width=2.5, opacity=0.5 - i * 0.1)
    for x, y in ((28, 30), (94, 50), (20, 110), (100, 120)):
        s.poly(star_points(x, y, 7, 2.5, 4), fill="#fff6b0")
    return s


def figures():
    """(name, Svg) of every figure picture."""
    out = []
    for kind in ("Ranger", "Brawler", "Alchemist", "Engineer", "Merchant", "Sage", "Miner", "Miner2"):
        out.append(("figures/" + kind, character(kind)))
    for kind in MONSTER_LOOKS:
        out.append(("figures/" + kind, monster(kind)))
    for i in range(1, 3):
        out.append(("figures/Grass_%d" % i, grass_variant(i)))
    out.append(("figures/GanTanHao", exclamation()))
    out.append(("figures/Portal", portal()))
    return out


# ---------------------------------------------------------------- projectiles
# Drawn pointing right (+x), centred; the game turns them along their flight.
PROJECTILES = {
    "Pistol": ("bullet", "#ffd23f"), "MachineGun": ("bullet", "#ffbe2e"), "BuddhaMinigun": ("bullet", "#fff36b"),
    "Darts": ("dart", "#aab4c3"), "Boomerang": ("boomerang", "#b7773f"), "FrostGun": ("shard", "#9be7ff"),
    "Crossbow": ("bolt", "#8a5a3c"), "Longbow": ("arrow", "#a86b3c"), "RocketLauncher": ("rocket", "#f2545b"),
    "FlameThrower": ("flame", "#ff6b1a"), "NailRake": ("nail", "#c9d3de"), "BlastCannon": ("ball", "#3d3556"),
    "Grenade": ("grenade", "#5a7a3c"), "HealingStaff": ("orb", "#7cf06a"), "PureVase": ("drop", "#7fd8ff"),
    "YinFan": ("wind", "#6b3ab0"), "YangFan": ("wind", "#ffbe2e"), "GoldenHoop": ("hoop", "#ffd23f"),
    "DemonMirror": ("orb", "#fff6b0"), "AlchemyFurnace": ("fireball", "#ff9f1c"), "Orb": ("orb", "#b57cf2"),
    "Eye": ("eye", "#f2545b"), "Turret": ("bullet", "#4fc3f7"),
    "Enemy_Spit": ("orb", "#b5d43c"), "Enemy_Ice": ("shard", "#7fd8ff"), "Enemy_Dark": ("orb", "#9b5de5"),
    "Enemy_Fire": ("fireball", "#ff3b4a"), "Enemy_Shell": ("ball", "#6b7a5a"), "Enemy_Feather": ("dart", "#8a5ae0"),
    "Enemy_Jade": ("shard", "#3fbf7f"), "Enemy_Blade": ("boomerang", "#c9d3de"),
}


def projectile(style, c):
    if style in ("bullet", "dart", "bolt", "arrow", "nail", "rocket", "shard"):
        s = Svg(64, 24, pivot=(0.5, 0.5))
    elif style in ("wind", "flame", "fireball"):
        s = Svg(64, 48, pivot=(0.5, 0.5))
    else:
        s = Svg(40, 40, pivot=(0.5, 0.5))
    cy = s.height / 2
    if style == "bullet":
        s.rect(4, cy - 4, 30, 8, 4, fill=s.linear([(0, c, 0), (100, c, 0.8)], 0, 0, 100, 0))
        s.path("M30 %s L50 %s Q60 %s 50 %s L30 %s Z" % (cy - 6, cy - 6, cy, cy + 6, cy + 6), fill=s.shade(c, 0.5, 0.2),
               stroke=OUTLINE, width=2.5)
    elif style == "dart":
        s.poly([(8, cy - 8), (20, cy), (8, cy + 8), (14, cy)], fill="#f2545b", stroke=OUTLINE, width=2)
        s.rect(14, cy - 2.5, 30, 5, 2, fill=s.shade(c), stroke=OUTLINE, width=2)
        s.poly([(44, cy - 5), (60, cy), (44, cy + 5)], fill=s.shade("#dfe6ee"), stroke=OUTLINE, width=2)
    elif style in ("bolt", "arrow"):
        long = style == "arrow"
        s.line([(4, cy), (50, cy)], OUTLINE, 6)
        s.line([(4, cy), (50, cy)], c, 3)
        s.poly([(46, cy - 7), (62, cy), (46, cy + 7)], fill=s.shade("#aab4c3"), stroke=OUTLINE, width=2)
        s.poly([(4, cy - 8), (16 if long else 12, cy), (4, cy + 8), (10, cy)], fill="#f2f2f2" if long else "#f2545b",
               stroke=OUTLINE, width=2)
    elif style == "nail":
        s.rect(10, cy - 3, 40, 6, 2, fill=s.shade(c), stroke=OUTLINE, width=2)
        s.rect(6, cy - 8, 6, 16, 2, fill=s.shade(c), stroke=OUTLINE, width=2)
        s.poly([(50, cy - 3), (60, cy), (50, cy + 3)], fill=c, stroke=OUTLINE, width=2)
    elif style == "rocket":
        s.poly([(2, cy), (14, cy - 8), (14, cy + 8)], fill="#ffd23f", opacity=0.9)
        s.rect(14, cy - 6, 34, 12, 5, fill=s.shade("#dfe6ee"), stroke=OUTLINE, width=2.5)
        s.path("M46 %s Q62 %s 46 %s Z" % (cy - 6, cy, cy + 6), fill=s.shade(c), stroke=OUTLINE, width=2.5)
        s.poly([(16, cy - 6), (12, cy - 11), (24, cy - 6)], fill=c, stroke=OUTLINE, width=2)
        s.poly([(16, cy + 6), (12, cy + 11), (24, cy + 6)], fill=c, stroke=OUTLINE, width=2)
    elif style == "shard":
        s.poly([(4, cy), (30, cy - 8), (60, cy), (30, cy + 8)], fill=s.shade(c, 0.5, 0.2), stroke=OUTLINE, width=2.5)
        s.poly([(30, cy - 8), (60, cy), (30, cy)], fill=WHITE, opacity=0.5)
    elif style == "flame":
        s.path("M4 %s Q20 %s 44 %s Q62 %s 44 %s Q20 %s 4 %s Z" % (cy, cy - 20, cy - 14, cy, cy + 14, cy + 20, cy),
               fill=s.radial([(0, "#fff6b0"), (45, "#ffbe2e"), (100, c, 0.2)], 62, 50, 60))
    elif style == "fireball":
        s.path("M4 %s Q24 %s 40 %s L40 %s Q24 %s 4 %s Z" % (cy, cy - 10, cy - 14, cy + 14, cy + 10, cy),
               fill=s.linear([(0, c, 0), (100, c, 0.9)], 0, 0, 100, 0))
        s.circle(44, cy, 14, fill=s.radial([(0, "#fff6b0"), (50, "#ffbe2e"), (100, c)]), stroke=OUTLINE, width=2.5)
    elif style == "wind":
        s.path("M10 %s Q50 %s 58 %s Q46 %s 24 %s Q40 %s 10 %s Z" % (cy - 20, cy - 14, cy, cy + 18, cy + 20, cy, cy - 20),
               fill=s.shade(c, 0.45, 0.2), stroke=OUTLINE, width=2.5, opacity=0.9)
        s.path("M20 %s Q40 %s 46 %s" % (cy - 10, cy - 6, cy + 2), fill=None, stroke=WHITE, width=2.5, opacity=0.8)
    elif style == "boomerang":
        s.path("M6 30 L20 6 Q24 2 28 6 L34 18 L30 22 L22 12 L14 30 Z", fill=s.shade(c), stroke=OUTLINE, width=2.5)
    elif style == "ball":
        s.circle(20, 20, 15, fill=s.shade(c, 0.45, 0.2), stroke=OUTLINE, width=2.5)
        s.circle(14, 14, 4, fill=WHITE, opacity=0.5)
    elif style == "grenade":
        s.ellipse(20, 22, 13, 15, fill=s.shade(c, 0.35, 0.2), stroke=OUTLINE, width=2.5)
        s.rect(15, 4, 10, 6, 2, fill="#aab4c3", stroke=OUTLINE, width=2)
        s.line([(10, 22), (30, 22)], dark(c, 0.3), 2)
    elif style == "hoop":
        s.circle(20, 20, 15, fill=None, stroke=OUTLINE, width=8)
        s.circle(20, 20, 15, fill=None, stroke=c, width=4.5)
        s.circle(20, 20, 18, fill=s.glow(c, 0.4))
    elif style == "drop":
        s.path("M20 4 Q34 22 32 28 Q28 38 20 38 Q12 38 8 28 Q6 22 20 4 Z", fill=s.shade(c, 0.4, 0.2), stroke=OUTLINE, width=2.5)
        s.ellipse(15, 26, 3, 5, fill=WHITE, opacity=0.7)
    elif style == "eye":
        s.circle(20, 20, 16, fill=s.shade(WHITE, 0, 0.15), stroke=OUTLINE, width=2.5)
        s.circle(23, 20, 8, fill=c)
        s.circle(24, 20, 4, fill=OUTLINE)
        s.circle(21, 17, 2, fill=WHITE)
    else:  # orb
        s.circle(20, 20, 19, fill=s.glow(c, 0.6))
        s.circle(20, 20, 10, fill=s.radial([(0, WHITE), (60, c), (100, dark(c, 0.2))], 40, 35, 60), stroke=OUTLINE, width=2)
    return s


def projectiles():
    return [("Image/Game/Projectile/" + k, projectile(*v)) for k, v in PROJECTILES.items()]


# ---------------------------------------------------------------- effects
def burst(c, core, points=10, inner=0.55):
    s = Svg(128, 128, pivot=(0.5, 0.5))
    s.circle(64, 64, 62, fill=s.glow(c, 0.6))
    s.poly(star_points(64, 64, 56, 56 * inner, points), fill=s.radial([(0, WHITE), (40, core), (100, c)]),
           stroke=dark(c, 0.3), width=3)
    s.circle(64, 64, 18, fill=WHITE, opacity=0.85)
    return s


def effects():
    out = [("Image/Game/Fx/Explosion", burst("#ff6b1a", "#ffd23f")),
           ("Image/Game/Fx/Explosion_Ice", burst("#4fc3f7", "#dff6ff", 8, 0.45)),
           ("Image/Game/Fx/Explosion_Poison", burst("#5bd45b", "#e6ff8a", 12, 0.6)),
           ("Image/Game/Fx/Explosion_Dark", burst("#9b5de5", "#f0d8ff", 9, 0.5)),
           ("Image/Game/Fx/Crit", burst("#ffbe2e", "#fff6b0", 6, 0.35))]
    s = Svg(64, 64, pivot=(0.5, 0.5))
    s.poly(star_points(32, 32, 30, 8, 4), fill=WHITE, stroke="#ffd23f", width=2)
    s.poly(star_points(32, 32, 18, 6, 4, -45), fill=WHITE, opacity=0.8)
    out.append(("Image/Game/Fx/Hit", s))
    s = Svg(96, 96, pivot=(0.5, 0.5))
    for x, y, r in ((36, 56, 22), (58, 50, 24), (48, 34, 20), (66, 66, 16)):
        s.circle(x, y, r, fill=s.shade("#d8d2e6", 0.3, 0.2), opacity=0.85)
    out.append(("Image/Game/Fx/Smoke", s))
    s = Svg(48, 48, pivot=(0.5, 0.5))
    for x, y, r in ((18, 28, 12), (30, 24, 13), (24, 16, 9)):
        s.circle(x, y, r, fill="#e8dcc8", opacity=0.7)
    out.append(("Image/Game/Fx/Dust", s))
    s = Svg(48, 64, pivot=(0.5, 0.1))
    s.path("M24 4 Q40 24 38 40 Q36 60 24 60 Q12 60 10 40 Q8 24 24 4 Z", fill=s.radial([(0, "#fff6b0"), (50, "#ffbe2e"), (100, "#ff3b1a")], 50, 70, 70))
    s.path("M24 26 Q32 36 30 46 Q28 54 24 54 Q20 54 18 46 Q16 36 24 26 Z", fill="#fff6b0", opacity=0.9)
    out.append(("Image/Game/Fx/Fire", s))
    s = Svg(32, 32, pivot=(0.5, 0.5))
    s.circle(16, 16, 15, fill=s.glow("#fff6b0", 1.0))
    out.append(("Image/Game/Fx/Spark", s))
    s = Svg(48, 48, pivot=(0.5, 0.5))
    s.rect(18, 6, 12, 36, 4, fill="#5bd45b", stroke=OUTLINE, width=2.5)
    s.rect(6, 18, 36, 12, 4, fill="#5bd45b", stroke=OUTLINE, width=2.5)
    s.rect(20, 8, 8, 32, 3, fill="#8af08a")
    out.append(("Image/Game/Fx/Heal", s))
    s = Svg(160, 80, pivot=(0.5, 0.5))
    s.path("M10 70 Q80 -20 150 70 Q80 20 10 70 Z", fill=s.linear([(0, WHITE, 0), (50, WHITE, 0.95), (100, WHITE, 0)], 0, 0, 100, 0))
    s.path("M24 66 Q80 6 136 66", fill=None, stroke="#bfe8ff", width=3, opacity=0.8)
    out.append(("Image/Game/Fx/Slash", s))
    s = Svg(128, 32, pivot=(0.0, 0.5))
    s.poly([(0, 12), (110, 4), (128, 16), (110, 28), (0, 20)], fill=s.linear([(0, WHITE, 0), (100, WHITE, 0.95)], 0, 0, 100, 0))
    out.append(("Image/Game/Fx/Thrust", s))
    s = Svg(128, 64, pivot=(0.5, 0.5))
    s.ellipse(64, 32, 60, 28, fill=s.radial([(0, "#ff3b4a", 0.1), (70, "#ff3b4a", 0.35), (100, "#ff3b4a", 0.9)]),
              stroke="#ff3b4a", width=3)
    s.line([(44, 20), (84, 44)], "#ff3b4a", 6)
    s.line([(84, 20), (44, 44)], "#ff3b4a", 6)
    out.append(("Image/Game/Fx/SpawnMark", s))
    s = Svg(128, 128, pivot=(0.5, 0.5))
    s.circle(64, 64, 60, fill=s.radial([(0, "#7fd8ff", 0.05), (80, "#7fd8ff", 0.25), (100, "#bff3ff", 0.8)]), stroke="#bff3ff",
             width=3)
    s.ellipse(44, 40, 16, 9, fill=WHITE, opacity=0.5)
    out.append(("Image/Game/Fx/Shield", s))
    s = Svg(64, 64, pivot=(0.5, 0.5))
    for a in range(0, 180, 60):
        with s.group("translate(32 32) rotate(%d)" % a):
            s.rect(-3, -28, 6, 56, 3, fill="#dff6ff", stroke="#4fc3f7", width=2)
    s.circle(32, 32, 7, fill=WHITE, stroke="#4fc3f7", width=2)
    out.append(("Image/Game/Fx/Freeze", s))
    s = Svg(128, 48, pivot=(0.5, 0.5))
    s.ellipse(64, 24, 62, 22, fill=s.radial([(0, SHADOW, 0.8), (65, SHADOW, 0.55), (100, SHADOW, 0)]))
    out.append(("Image/Game/Fx/Shadow", s))
    s = Svg(160, 160, pivot=(0.5, 0.5))
    s.circle(80, 80, 76, fill=None, stroke="#ffd23f", width=6, opacity=0.9)
    s.circle(80, 80, 64, fill=s.radial([(0, "#fff6b0", 0), (80, "#fff6b0", 0.15), (100, "#ffd23f", 0.5)]))
    for a in range(0, 360, 45):
        x, y = 80 + 70 * math.cos(math.radians(a)), 80 + 70 * math.sin(math.radians(a))
        s.poly(star_points(x, y, 8, 3, 4), fill=WHITE)
    out.append(("Image/Game/Fx/LevelUp", s))
    s = Svg(96, 96, pivot=(0.5, 0.5))
    s.circle(48, 48, 44, fill=s.glow("#ffd23f", 0.7))
    s.poly(star_points(48, 48, 40, 12, 8), fill="#fff6b0", opacity=0.9)
    out.append(("Image/Game/Fx/Merge", s))
    s = Svg(96, 32, pivot=(0.5, 0.5))
    s.rect(0, 4, 96, 24, 12, fill=s.linear([(0, "#4fc3f7", 0), (50, "#dff6ff", 1), (100, "#4fc3f7", 0)], 0, 0, 0, 100))
    out.append(("Image/Game/Fx/Laser", s))
    return out


# ---------------------------------------------------------------- loot and structures
def loot():
    import gen_art_icons as icons
    out = []
    s = Svg(40, 40, pivot=(0.5, 0.3))
    icons.gold_coin(s, 20, 20, 0.4)
    out.append(("Image/Game/Loot/Coin", s))
    s = Svg(40, 40, pivot=(0.5, 0.3))
    icons.silver_coin(s, 20, 20, 0.4)
    out.append(("Image/Game/Loot/Silver", s))
    s = Svg(56, 44, pivot=(0.5, 0.2))
    icons.wood(s, 28, 22, 0.45)
    out.append(("Image/Game/Loot/Wood", s))
    s = Svg(56, 48, pivot=(0.5, 0.2))
    s.path("M10 30 Q4 14 20 10 Q36 6 42 20 L48 26 Q54 30 48 36 Q40 44 24 42 Q12 40 10 30 Z", fill=s.shade("#c8653c", 0.3, 0.2),
           stroke=OUTLINE, width=3)
    s.rect(40, 26, 14, 6, 3, fill="#fff4dc", stroke=OUTLINE, width=2.5)
    s.circle(52, 25, 4, fill="#fff4dc", stroke=OUTLINE, width=2)
    s.circle(52, 33, 4, fill="#fff4dc", stroke=OUTLINE, width=2)
    s.ellipse(20, 20, 6, 3.5, fill=WHITE, opacity=0.5)
    out.append(("Image/Game/Loot/Food", s))
    s = Svg(44, 48, pivot=(0.5, 0.2))
    s.path("M22 14 Q36 6 40 22 Q42 40 22 44 Q2 40 4 22 Q8 6 22 14 Z", fill=s.shade("#f2545b", 0.35, 0.2), stroke=OUTLINE, width=3)
    s.path("M22 14 Q22 6 26 2", fill=None, stroke="#8a5a3c", width=3)
    s.path("M24 8 Q32 2 36 8 Q30 12 24 8 Z", fill="#46b04a", stroke=OUTLINE, width=2)
    s.ellipse(14, 22, 4, 6, fill=WHITE, opacity=0.5)
    out.append(("Image/Game/Loot/Fruit", s))
    for name, colour, trim in (("Crate", "#b7773f", "#8a5a3c"), ("LegendaryCrate", "#6b3ab0", "#ffd23f")):
        s = Svg(64, 64, pivot=(0.5, 0.15))
        s.rect(6, 10, 52, 48, 6, fill=s.shade(colour, 0.3, 0.25), stroke=OUTLINE, width=3.5)
        s.rect(6, 10, 52, 12, 5, fill=light(colour, 0.15), stroke=OUTLINE, width=3)
        s.line([(10, 26), (54, 54)], trim, 5)
        s.line([(54, 26), (10, 54)], trim, 5)
        s.rect(6, 10, 52, 48, 6, fill=None, stroke=OUTLINE, width=3.5)
        if name == "LegendaryCrate":
            s.poly(star_points(32, 40, 10, 4.5), fill="#ffd23f", stroke=OUTLINE, width=2)
        out.append(("Image/Game/Loot/" + name, s))
    s = Svg(40, 40, pivot=(0.5, 0.3))
    icons.heart(s, 20, 20, 0.4)
    out.append(("Image/Game/Loot/Heart", s))
    s = Svg(32, 40, pivot=(0.5, 0.2))
    s.poly([(16, 2), (30, 16), (16, 38), (2, 16)], fill=s.shade("#5bd45b", 0.45, 0.2), stroke=OUTLINE, width=2.5)
    s.poly([(16, 2), (30, 16), (16, 16)], fill=WHITE, opacity=0.4)
    out.append(("Image/Game/Loot/Exp", s))
    return out


def structures():
    out = []
    s = Svg(96, 110, pivot=(0.5, 0.05))
    s.path("M14 104 L22 70 L74 70 L82 104 Z", fill=s.shade("#8a8fa0", 0.3, 0.3), stroke=OUTLINE, width=4)
    s.rect(28, 40, 40, 34, 8, fill=s.shade("#3a8dff", 0.3, 0.25), stroke=OUTLINE, width=4)
    s.rect(60, 48, 34, 12, 4, fill=s.shade("#3d3556", 0.3, 0.2), stroke=OUTLINE, width=3.5)
    s.circle(48, 38, 16, fill=s.shade("#4fc3f7", 0.4, 0.2), stroke=OUTLINE, width=4)
    s.circle(52, 36, 6, fill="#fff36b", stroke=OUTLINE, width=2)
    out.append(("Image/Game/Structure/Turret", s))
    for pressed in (False, True):
        s = Svg(64, 40, pivot=(0.5, 0.3))
        s.ellipse(32, 26, 28, 11, fill=s.shade("#5a5a6a", 0.2, 0.3), stroke=OUTLINE, width=3)
        s.ellipse(32, 22 if not pressed else 25, 16, 7, fill=s.shade("#f2545b" if not pressed else "#7a2a30", 0.4, 0.2),
                  stroke=OUTLINE, width=2.5)
        if not pressed:
            s.circle(32, 20, 3, fill="#fff36b")
        out.append(("Image/Game/Structure/Landmine" + ("_Pressed" if pressed else ""), s))
    s = Svg(120, 170, pivot=(0.5, 0.03))
    s.path("M24 164 L32 60 L88 60 L96 164 Z", fill=s.shade("#b7a07a", 0.3, 0.3), stroke=OUTLINE, width=4)
    for y in (84, 110, 136):
        s.line([(30, y), (90, y)], dark("#b7a07a", 0.3), 2.5)
    s.rect(22, 44, 76, 20, 4, fill=s.shade("#8a7a5a", 0.3, 0.2), stroke=OUTLINE, width=4)
    for x in (22, 44, 66, 88):
        s.rect(x, 30, 12, 16, 2, fill=s.shade("#8a7a5a", 0.3, 0.2), stroke=OUTLINE, width=3)
    s.path("M48 164 L48 140 Q60 128 72 140 L72 164 Z", fill="#5a3a2a", stroke=OUTLINE, width=3)
    s.poly([(60, 4), (60, 30), (80, 16)], fill="#f2545b", stroke=OUTLINE, width=3)
    s.line([(60, 4), (60, 32)], OUTLINE, 3)
    out.append(("Image/Game/Structure/Tower", s))
    s = Svg(140, 110, pivot=(0.5, 0.05))
    s.poly([(10, 104), (70, 10), (130, 104)], fill=s.shade("#c8653c", 0.3, 0.25), stroke=OUTLINE, width=4)
    s.poly([(50, 104), (70, 60), (90, 104)], fill="#3d2a1a", stroke=OUTLINE, width=3)
    s.line([(70, 10), (60, 0)], "#8a5a3c", 4)
    s.line([(70, 10), (80, 0)], "#8a5a3c", 4)
    out.append(("Image/Game/Structure/Camp", s))
    return out


# ---------------------------------------------------------------- arena
MAP_THEMES = {
    # floor, darker patches, detail, edge stone, edge top
    "Map_Base": ("#7cc35a", "#6bb34a", "#a8dc7a", "#8a7a6a", "#5a9a3a"),
    "Map_01": ("#4f9a4a", "#3f8a3f", "#7fc36a", "#6b5a4a", "#2f6a2f"),
    "Map_02": ("#e8c88a", "#dcb878", "#f4dcaa", "#b08a5a", "#c8a060"),
    "Map_03": ("#e6f0fa", "#d4e2f0", "#ffffff", "#8aa0b8", "#bcd4ea"),
    "Map_04": ("#5a4a4a", "#4a3a3a", "#ff6b1a", "#3d2a2a", "#2b1a1a"),
    "Map_05": ("#6a7a5a", "#5a6a4a", "#9ab07a", "#4a4a3a", "#3a4a2a"),
}


def _wrapped(s, draw, x, y, size=256, margin=64):
    """Draws a feature and its copies across the tile's edges, so tiles meet seamlessly."""
    for dx in (-size, 0, size):
        for dy in (-size, 0, size):
            if -margin <= x + dx <= size + margin and -margin <= y + dy <= size + margin:
                draw(x + dx, y + dy)


def floor(theme):
    ground, patch, detail, _, _ = MAP_THEMES[theme]
    s = Svg(256, 256)
    s.rect(0, 0, 256, 256, fill=ground)
    # Fixed scatter (no randomness): patches, tufts and pebbles.
    for i in range(7):
        x, y = (i * 97 + 31) % 256, (i * 61 + 77) % 256
        _wrapped(s, lambda px, py, r=28 + (i * 13) % 24: s.ellipse(px, py, r, r * 0.6, fill=patch, opacity=0.8), x, y)
    for i in range(14):
        x, y = (i * 73 + 11) % 256, (i * 151 + 43) % 256
        if theme == "Map_04":
            _wrapped(s, lambda px, py: s.line([(px - 8, py), (px, py - 4), (px + 9, py + 2)], detail, 2.5, opacity=0.8), x, y)
        elif theme == "Map_03":
            _wrapped(s, lambda px, py: s.circle(px, py, 3, fill=detail, opacity=0.9), x, y)
        elif theme == "Map_02":
            _wrapped(s, lambda px, py: s.ellipse(px, py, 5, 3, fill=dark(ground, 0.15), opacity=0.7), x, y)
        else:
            _wrapped(s, lambda px, py: s.path("M%s %s L%s %s L%s %s L%s %s L%s %s" % (
                px - 6, py, px - 3, py - 8, px, py - 1, px + 3, py - 9, px + 6, py), fill=None, stroke=detail, width=2.5), x, y)
    for i in range(5):
        x, y = (i * 113 + 59) % 256, (i * 89 + 19) % 256
        _wrapped(s, lambda px, py: s.ellipse(px, py, 6, 4, fill=dark(ground, 0.25), opacity=0.6), x, y)
    return s


def edge(theme):
    """A piece of the arena's boundary wall, 128 x 64, repeated along the edge."""
    _, _, _, stone, top = MAP_THEMES[theme]
    s = Svg(128, 64)
    s.rect(0, 16, 128, 48, fill=s.shade(stone, 0.2, 0.3))
    for row in range(2):
        for i in range(5):
            x = i * 32 - (16 if row else 0)
            s.rect(x + 2, 20 + row * 22, 28, 18, 4, fill=s.shade(light(stone, 0.1), 0.25, 0.25), stroke=dark(stone, 0.35), width=2)
    s.rect(0, 4, 128, 18, 8, fill=s.shade(top, 0.3, 0.2), stroke=dark(top, 0.3), width=2)
    s.rect(0, 60, 128, 4, fill=SHADOW, opacity=0.4)
    return s


def decorations():
    out = []
    for i, c in enumerate(("#46b04a", "#3f9a6a", "#6bbf3c")):
        s = Svg(100, 130, pivot=(0.5, 0.04))
        with s.group("scale(0.85)"):
            _fruit_tree(s, c, 150, {}) if i == 0 else _plain_tree(s, c, i)
        out.append(("Image/Game/Map/Tree_%d" % (i + 1), s))
    for i, c in enumerate(("#9aa1ad", "#8a7a6a")):
        s = Svg(80, 56, pivot=(0.5, 0.1))
        s.path("M6 50 Q4 24 26 14 Q44 4 60 16 Q78 28 74 50 Z", fill=s.shade(c, 0.35, 0.3), stroke=OUTLINE, width=3.5)
        s.path("M26 20 Q40 14 50 20", fill=None, stroke=WHITE, width=3, opacity=0.5)
        out.append(("Image/Game/Map/Rock_%d" % (i + 1), s))
    s = Svg(80, 56, pivot=(0.5, 0.08))
    for x, y, r in ((24, 36, 18), (48, 30, 22), (62, 40, 14)):
        s.circle(x, y, r, fill=s.shade("#46b04a", 0.3, 0.3), stroke=OUTLINE, width=3)
    for x, y, r in ((24, 36, 18), (48, 30, 22), (62, 40, 14)):
        s.circle(x, y, r - 1.5, fill=s.shade("#46b04a", 0.3, 0.3))
    s.circle(40, 28, 3.5, fill="#f15bb5")
    s.circle(58, 36, 3.5, fill="#ffd23f")
    out.append(("Image/Game/Map/Bush", s))
    return out


def _plain_tree(s, c, i):
    base = 146
    s.path("M42 %s Q44 %s 40 %s L60 %s Q56 %s 58 %s Z" % (base, base - 40, base - 66, base - 66, base - 40, base),
           fill=s.shade("#8a5a3c", 0.3, 0.25), stroke=OUTLINE, width=INK)
    if i == 1:  # a pine
        for j, (w, y) in enumerate(((46, base - 52), (38, base - 82), (28, base - 110))):
            s.poly([(50 - w, y), (50, y - 44), (50 + w, y)], fill=s.shade(c, 0.3, 0.25), stroke=OUTLINE, width=INK)
    else:
        for x, y, r in ((30, base - 80, 26), (70, base - 80, 26), (50, base - 104, 32)):
            s.circle(x, y, r, fill=s.shade(c, 0.35, 0.25), stroke=OUTLINE, width=INK)
        for x, y, r in ((30, base - 80, 26), (70, base - 80, 26), (50, base - 104, 32)):
            s.circle(x, y, r - INK / 2, fill=s.shade(c, 0.35, 0.25))


def arena():
    out = []
    for theme in MAP_THEMES:
        out.append(("Image/Game/Map/%s_Floor" % theme, floor(theme)))
        out.append(("Image/Game/Map/%s_Edge" % theme, edge(theme)))
    return out + decorations()


def battle():
    return figures() + projectiles() + effects() + loot() + structures() + arena()
