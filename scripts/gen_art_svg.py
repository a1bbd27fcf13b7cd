"""A small SVG writer for the game's art, and the palette every picture shares.

Only what SDL_image's SVG reader draws is used: paths, rects with rounded
corners, circles, ellipses, polygons, groups with transforms, flat fills and
strokes, linear and radial gradients given in percent (bare numbers would be
taken as pixels), and opacity. No text, filters or clip paths.

The root element may carry two attributes of our own that the game reads:
  data-border="left bottom right top"  nine-slice borders in picture pixels
  data-pivot="x y"                      the pivot, 0..1 from the bottom-left
Numbers are written with at most two decimals, so the output is the same on
every machine.
"""

OUTLINE = "#2b2340"      # the dark ink every shape is outlined with
SHADOW = "#1a1030"       # drop shadows (drawn at low opacity)
WHITE = "#ffffff"

# Rarity / quality colours, 1 common .. 5 mythic (level text colours agree).
RARITY = {0: "#8a8f9c", 1: "#b8c0cc", 2: "#4fc3f7", 3: "#ba68c8", 4: "#ffb300", 5: "#ff5252"}

PALETTE = {
    "red": "#f2545b", "orange": "#ff9f1c", "yellow": "#ffd23f", "green": "#5bc85b", "teal": "#2ec4b6",
    "blue": "#3a86ff", "sky": "#4fc3f7", "purple": "#9b5de5", "pink": "#f15bb5", "brown": "#a86b3c",
    "grey": "#9aa1ad", "dark": "#3d3556", "cream": "#fff4dc", "gold": "#ffc53d", "silver": "#c9d3de",
    "wood": "#b7773f", "leaf": "#46b04a", "ice": "#9be7ff", "fire": "#ff6b1a", "steel": "#aab4c3",
}


def num(v):
    """A number as fixed text: up to two decimals, no trailing zeros, no "-0"."""
    text = "%.2f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _hex(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _to_hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Colour a moved toward b by t (0..1)."""
    x, y = _hex(a), _hex(b)
    return _to_hex([x[i] + (y[i] - x[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.35):
    return mix(c, "#000000", t)


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


class Svg:
    """One picture: shapes are appended in drawing order (first is at the back)."""

    def __init__(self, width, height, border=None, pivot=None):
        self.width, self.height = width, height
        self.border, self.pivot = border, pivot
        self.defs, self.body = [], []
        self._ids = 0
        self._indent = 1

    # ------------------------------------------------------------ paint servers
    def _id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """A linear gradient across the shape's box; stops are (percent, colour[, opacity])."""
        gid = self._id("g")
        parts = ['<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">' % (gid, num(x1), num(y1), num(x2), num(y2))]
        parts += [self._stop(s) for s in stops]
        parts.append("</linearGradient>")
        self.defs.append("".join(parts))
        return "url(#%s)" % gid

    def radial(self, stops, cx=50, cy=50, r=50):
        gid = self._id("r")
        parts = ['<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%">' % (gid, num(cx), num(cy), num(r))]
        parts += [self._stop(s) for s in stops]
        parts.append("</radialGradient>")
        self.defs.append("".join(parts))
        return "url(#%s)" % gid

    @staticmethod
    def _stop(s):
        offset, colour = s[0], s[1]
        opacity = ' stop-opacity="%s"' % num(s[2]) if len(s) > 2 else ""
        return '<stop offset="%s%%" stop-color="%s"%s/>' % (num(offset), colour, opacity)

    def shade(self, colour, top=0.35, bottom=0.2, vertical=True):
        """The house look of a filled shape: lighter on top, deeper below."""
        if vertical:
            return self.linear([(0, light(colour, top)), (55, colour), (100, dark(colour, bottom))])
        return self.linear([(0, light(colour, top)), (55, colour), (100, dark(colour, bottom))], 0, 0, 100, 0)

    def glow(self, colour, inner=1.0):
        return self.radial([(0, colour, inner), (100, colour, 0)])

    # ------------------------------------------------------------ shapes
    @staticmethod
    def _paint(fill, stroke, width, opacity, extra):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, num(width))
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % num(opacity)
        return a + extra

    def _add(self, text):
        self.body.append(" " * self._indent + text)

    def rect(self, x, y, w, h, r=0, fill=None, stroke=None, width=0, opacity=None):
        rr = ' rx="%s" ry="%s"' % (num(r), num(r)) if r else ""
        self._add('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            num(x), num(y), num(w), num(h), rr, self._paint(fill, stroke, width, opacity, "")))

    def circle(self, cx, cy, r, fill=None, stroke=None, width=0, opacity=None):
        self._add('<circle cx="%s" cy="%s" r="%s"%s/>' % (num(cx), num(cy), num(r), self._paint(fill, stroke, width, opacity, "")))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, width=0, opacity=None):
        self._add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            num(cx), num(cy), num(rx), num(ry), self._paint(fill, stroke, width, opacity, "")))

    def poly(self, points, fill=None, stroke=None, width=0, opacity=None):
        self._add('<polygon points="%s"%s/>' % (pts(points), self._paint(fill, stroke, width, opacity, "")))

    def line(self, points, stroke, width, opacity=None):
        self._add('<polyline points="%s"%s/>' % (pts(points), self._paint(None, stroke, width, opacity, "")))

    def path(self, d, fill=None, stroke=None, width=0, opacity=None):
        self._add('<path d="%s"%s/>' % (d, self._paint(fill, stroke, width, opacity, "")))

    def group(self, transform):
        """with svg.group("translate(10 4) rotate(30)"): ... shapes inside."""
        svg = self

        class _Group:
            def __enter__(self):
                svg._add('<g transform="%s">' % transform)
                svg._indent += 1

            def __exit__(self, *exc):
                svg._indent -= 1
                svg._add("</g>")

        return _Group()

    # ------------------------------------------------------------ composed looks
    def outlined(self, kind, *args, fill, width=3, stroke=OUTLINE, **kw):
        """A shape with the house ink outline."""
        getattr(self, kind)(*args, fill=fill, stroke=stroke, width=width, **kw)

    def gloss(self, x, y, w, h, r, strength=0.55):
        """A soft white highlight over the upper part of a rounded box."""
        self.rect(x, y, w, h, r, fill=self.linear([(0, WHITE, strength), (100, WHITE, 0)]))

    def drop(self, kind, *args, dy=3, opacity=0.3, **kw):
        """A shadow copy of a shape, moved down."""
        with self.group("translate(0 %s)" % num(dy)):
            getattr(self, kind)(*args, fill=SHADOW, opacity=opacity, **kw)

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"' % (
            num(self.width), num(self.height), num(self.width), num(self.height))
        if self.border:
            head += ' data-border="%s"' % " ".join(num(b) for b in self.border)
        if self.pivot:
            head += ' data-pivot="%s"' % " ".join(num(p) for p in self.pivot)
        lines = [head + ">"]
        if self.defs:
            lines.append(" <defs>")
            lines += ["  " + d for d in self.defs]
            lines.append(" </defs>")
        lines += self.body
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    import math
    out = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180.0 / n)
        r = outer if i % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular(cx, cy, r, n, turn=-90):
    import math
    return [(cx + r * math.cos(math.radians(turn + i * 360.0 / n)), cy + r * math.sin(math.radians(turn + i * 360.0 / n)))
            for i in range(n)]
