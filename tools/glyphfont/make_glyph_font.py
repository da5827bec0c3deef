#!/usr/bin/env python3
"""Builds the suite's glyph font: a TrueType font whose private-use code
points carry the chart-point, aspect and sign glyphs.

    U+E000 + i   chart point i (0 Sun .. 23)
    U+E01E       the user point
    U+E01F ..    aspects 0, 60, 90, 120, 180, 30, 45, 150, 36, 52, 72, 135,
      U+E02D       144 degrees, parallel, contra-parallel
    U+E02F ..    the twelve signs, Aries to Pisces
      U+E03A

Every glyph is drawn here from strokes of one width (a pen of round caps
swept along lines and curves), on the 1000-unit em of the Japanese UI fonts,
full width, with their vertical metrics, so the font can stand first in a
family list without changing line heights.

Usage: make_glyph_font.py OUTPUT.tte
"""

import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
ADVANCE = 1000          # full width: two Shift-JIS bytes
W = 78                  # stroke width (font units)
CY = 380                # visual centre line of full-width characters
FAMILY = "TavoEUDC"

# --------------------------------------------------------------------------
# Geometry: every shape ends as closed polygons. Filled areas are clockwise
# (TrueType's outer direction); holes counter-clockwise. Overlapping filled
# areas of the same direction unite under the non-zero rule.


def signed_area(poly):
    a = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        a += x0 * y1 - x1 * y0
    return a / 2.0


def oriented(poly, clockwise=True):
    if (signed_area(poly) < 0) != clockwise:
        poly = list(reversed(poly))
    return poly


def arc_points(cx, cy, rx, ry, a0, a1, step=6.0):
    """Points of an elliptic arc from angle a0 to a1 (degrees, counter-clockwise)."""
    n = max(2, int(abs(a1 - a0) / step) + 1)
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / (n - 1)))) for k in range(n)]


def bezier(p0, p1, p2, p3, n=24):
    pts = []
    for k in range(n + 1):
        t = k / n
        u = 1 - t
        pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return pts


def disc(cx, cy, r, n=28):
    return oriented([(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n))
                     for k in range(n)])


def _dedupe(points):
    out = []
    for p in points:
        if not out or math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) > 0.5:
            out.append(p)
    return out


def _split_at_corners(points, limit_deg=40.0):
    """Splits a polyline where it turns sharply; each piece gets round caps."""
    pieces, cur = [], [points[0]]
    for i in range(1, len(points) - 1):
        cur.append(points[i])
        a = math.atan2(points[i][1] - points[i - 1][1], points[i][0] - points[i - 1][0])
        b = math.atan2(points[i + 1][1] - points[i][1], points[i + 1][0] - points[i][0])
        turn = abs((math.degrees(b - a) + 180) % 360 - 180)
        if turn > limit_deg:
            pieces.append(cur)
            cur = [points[i]]
    cur.append(points[-1])
    pieces.append(cur)
    return pieces


def _offset(points, d):
    """The polyline offset by d to its left, with averaged normals."""
    out = []
    n = len(points)
    for i in range(n):
        if i == 0:
            dx, dy = points[1][0] - points[0][0], points[1][1] - points[0][1]
        elif i == n - 1:
            dx, dy = points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]
        else:
            ax, ay = points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]
            bx, by = points[i + 1][0] - points[i][0], points[i + 1][1] - points[i][1]
            la, lb = math.hypot(ax, ay), math.hypot(bx, by)
            dx, dy = ax / la + bx / lb, ay / la + by / lb
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        scale = 1.0
        if 0 < i < n - 1:
            # keep the stroke's width through a bend (miter of a gentle join)
            ax, ay = points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]
            la = math.hypot(ax, ay)
            cosh = (nx * (-ay / la) + ny * (ax / la))
            scale = 1.0 / max(cosh, 0.5)
        out.append((points[i][0] + nx * d * scale, points[i][1] + ny * d * scale))
    return out


def stroke(points, width=W):
    """Polygons of a pen of the given width swept along an open polyline."""
    points = _dedupe(points)
    if len(points) < 2:
        return [disc(points[0][0], points[0][1], width / 2)]
    polys = []
    for piece in _split_at_corners(points):
        if len(piece) < 2:
            continue
        r = width / 2
        left = _offset(piece, r)
        right = _offset(piece, -r)
        (x0, y0), (x1, y1) = piece[-2], piece[-1]
        a_end = math.degrees(math.atan2(y1 - y0, x1 - x0))
        (x0, y0), (x1, y1) = piece[0], piece[1]
        a_start = math.degrees(math.atan2(y1 - y0, x1 - x0))
        cap_end = arc_points(piece[-1][0], piece[-1][1], r, r, a_end + 90, a_end - 90, 20)[1:-1]
        cap_start = arc_points(piece[0][0], piece[0][1], r, r, a_start - 90, a_start - 270, 20)[1:-1]
        poly = left + cap_end + list(reversed(right)) + cap_start
        polys.append(oriented(poly))
    return polys


def ring(cx, cy, rx, ry=None, width=W):
    """A closed elliptic stroke: outer contour filled, inner one a hole."""
    ry = rx if ry is None else ry
    outer = arc_points(cx, cy, rx + width / 2, ry + width / 2, 0, 360, 5)[:-1]
    inner = arc_points(cx, cy, rx - width / 2, ry - width / 2, 0, 360, 5)[:-1]
    return [oriented(outer, True), oriented(inner, False)]


def line(x0, y0, x1, y1, width=W):
    return stroke([(x0, y0), (x1, y1)], width)


def arc(cx, cy, rx, ry, a0, a1, width=W):
    return stroke(arc_points(cx, cy, rx, ry, a0, a1, 4), width)


def path(*segments, width=W):
    """One stroke through several joined point lists."""
    pts = []
    for seg in segments:
        pts.extend(seg if not pts else seg[1:] if seg and seg[0] == pts[-1] else seg)
    return stroke(pts, width)


def square_box(x0, y0, x1, y1, width=W):
    r = width / 2
    outer = [(x0 - r, y0 - r), (x0 - r, y1 + r), (x1 + r, y1 + r), (x1 + r, y0 - r)]
    inner = [(x0 + r, y0 + r), (x0 + r, y1 - r), (x1 - r, y1 - r), (x1 - r, y0 + r)]
    return [oriented(outer, True), oriented(inner, False)]


def triangle(cx, y0, side, width=W):
    """An equilateral triangle outline standing on y0."""
    h = side * math.sqrt(3) / 2
    r = width / 2
    # inner and outer triangles offset by r along their sides
    k = r / math.tan(math.radians(30))  # corner offset along a side
    outer = [(cx - side / 2 - k, y0 - r), (cx, y0 + h + 2 * r), (cx + side / 2 + k, y0 - r)]
    inner = [(cx - side / 2 + k, y0 + r), (cx, y0 + h - 2 * r), (cx + side / 2 - k, y0 + r)]
    return [oriented(outer, True), oriented(inner, False)]


def shift(polys, dx=0.0, dy=0.0, s=1.0, ox=500.0, oy=CY):
    """Scales polygons by s about (ox, oy), then moves them."""
    return [[(ox + (x - ox) * s + dx, oy + (y - oy) * s + dy) for x, y in p] for p in polys]


# --------------------------------------------------------------------------
# Letters for the angle points, drawn in a half-width cell [x, x + 400].

CAP = 700    # capital height
XH = 480     # x-height
BASE = 40    # baseline of the letters


def letter(ch, x):
    c = x + 200  # centre of the cell
    if ch == "A":
        return (line(c - 165, BASE, c, BASE + CAP) + line(c, BASE + CAP, c + 165, BASE)
                + line(c - 100, BASE + 230, c + 100, BASE + 230))
    if ch == "M":
        return (line(c - 170, BASE, c - 170, BASE + CAP) + line(c - 170, BASE + CAP, c, BASE + 230)
                + line(c, BASE + 230, c + 170, BASE + CAP) + line(c + 170, BASE + CAP, c + 170, BASE))
    if ch == "V":
        return line(c - 170, BASE + CAP, c, BASE) + line(c, BASE, c + 170, BASE + CAP)
    if ch == "E":
        return (line(c - 140, BASE, c - 140, BASE + CAP) + line(c - 140, BASE + CAP, c + 140, BASE + CAP)
                + line(c - 140, BASE + CAP / 2, c + 100, BASE + CAP / 2) + line(c - 140, BASE, c + 140, BASE))
    if ch == "s":
        top, bot = BASE + XH, BASE
        mid = (top + bot) / 2
        pts = (arc_points(c, mid + (top - mid) / 2, 120, (top - mid) / 2, 20, 270, 5)
               + arc_points(c, mid - (mid - bot) / 2, 120, (mid - bot) / 2, 90, -160, 5))
        return stroke(pts)
    if ch == "c":
        return arc(c + 10, BASE + XH / 2, 140, XH / 2, 45, 315)
    if ch == "x":
        return line(c - 140, BASE, c + 140, BASE + XH) + line(c - 140, BASE + XH, c + 140, BASE)
    if ch == "p":
        return line(c - 130, BASE + XH, c - 130, BASE - 200) + ring(c + 10, BASE + XH / 2, 140, XH / 2)
    raise ValueError(ch)


def letters(text):
    return letter(text[0], 80) + letter(text[1], 520)


# --------------------------------------------------------------------------
# Chart points.

def sun():
    return ring(500, CY, 330) + [disc(500, CY, 85)]


def crescent(cx, cy, r, inner_ratio=0.5):
    """A crescent with its back to the left and its horns to the right."""
    outer = arc_points(cx, cy, r, r, 90, 270, 4)
    inner = arc_points(cx, cy, r * inner_ratio, r, 270, 90, 4)[1:-1]
    return [oriented(outer + inner, True)]


def mirrored(polys, axis=500.0):
    """Polygons mirrored left to right about x = axis."""
    return [oriented([(2 * axis - x, y) for x, y in p], signed_area(p) < 0) for p in polys]


def moon():
    # the Moon as charts show it (U+263D): back to the right, opening to the left
    return mirrored(crescent(695, CY, 390))


def mercury():
    polys = ring(500, 470, 165)
    polys += arc(500, 800, 160, 130, 200, 340)
    polys += line(500, 305, 500, 0) + line(380, 150, 620, 150)
    return polys


def venus():
    polys = ring(500, 540, 220)
    polys += line(500, 320, 500, 0) + line(370, 160, 630, 160)
    return polys


def mars():
    polys = ring(420, 300, 200)
    d = 200 / math.sqrt(2)
    x0, y0 = 420 + d, 300 + d
    x1, y1 = 820, 700
    polys += line(x0, y0, x1, y1)
    polys += line(x1, y1, x1 - 230, y1) + line(x1, y1, x1, y1 - 230)
    return polys


def jupiter():
    polys = stroke(arc_points(330, 560, 150, 170, 150, -40, 5) + [(210, 230)])
    polys += line(180, 230, 800, 230)
    polys += line(640, 760, 640, 0)
    return polys


def saturn():
    polys = line(320, 800, 320, 120)
    polys += line(180, 650, 460, 650)
    pts = arc_points(470, 360, 150, 160, 175, -20, 5)
    pts += bezier(pts[-1], (640, 200), (540, 130), (620, 20), 12)[1:]
    polys += stroke(pts)
    return polys


def uranus():
    polys = line(250, 780, 250, 330) + line(750, 780, 750, 330)
    polys += line(250, 555, 750, 555)
    polys += line(500, 780, 500, 190)
    polys += ring(500, 100, 90)
    return polys


def neptune():
    polys = stroke([(220, 780)] + arc_points(500, 680, 280, 320, 180, 360, 5) + [(780, 780)])
    polys += line(500, 790, 500, 0)
    polys += line(360, 170, 640, 170)
    return polys


def pluto():
    polys = ring(500, 660, 120)
    polys += arc(500, 640, 250, 230, 190, 350)
    polys += line(500, 420, 500, 20)
    polys += line(360, 200, 640, 200)
    return polys


def fortune():
    r = 320
    d = r / math.sqrt(2) - 10
    return ring(500, CY, r) + line(500 - d, CY - d, 500 + d, CY + d) + line(500 - d, CY + d, 500 + d, CY - d)


def node():
    polys = arc(500, 480, 260, 280, -10, 190)
    polys += stroke([(244, 432), (244, 180)]) + stroke([(756, 432), (756, 180)])
    polys += ring(190, 110, 75) + ring(810, 110, 75)
    return polys


def lilith():
    polys = crescent(680, 530, 290, 0.45)
    polys += line(480, 320, 480, -30) + line(330, 130, 630, 130)
    return polys


def ceres():
    polys = stroke(arc_points(500, 580, 200, 200, 150, -90, 5))
    polys += line(500, 380, 500, 20) + line(360, 200, 640, 200)
    return polys


def pallas():
    polys = line(500, 800, 500, 20)
    polys += stroke([(500, 800), (300, 600), (500, 400), (700, 600), (500, 800)])
    polys += line(360, 200, 640, 200)
    return polys


def juno():
    polys = line(500, 800, 500, 20) + line(360, 180, 640, 180)
    polys += line(330, 620, 670, 620)
    polys += line(380, 740, 620, 500) + line(380, 500, 620, 740)
    return polys


def vesta():
    polys = line(260, 780, 500, 380) + line(500, 380, 740, 780)
    polys += line(180, 250, 820, 250)
    polys += line(500, 250, 500, 20)
    return polys


def chiron():
    polys = ring(500, 190, 160)
    polys += line(500, 350, 500, 800)
    polys += line(500, 560, 760, 780) + line(500, 560, 760, 360)
    return polys


def albion():
    # 1992 QB1 (15760 Albion) by its common abbreviation "QB1", three narrow
    # capitals side by side
    top, bot = BASE + CAP, BASE
    mid = BASE + CAP * 0.53
    # Q: an oval with a tail through its lower right
    polys = ring(175, (top + bot) / 2, 115, CAP / 2)
    polys += line(200, bot + 140, 320, bot - 60)
    # B: a stem and two bowls, the lower one wider
    x = 420
    polys += line(x, bot, x, top)
    up = (top - mid) / 2
    low = (mid - bot) / 2
    polys += path([(x, top), (x + 80, top)], arc_points(x + 80, mid + up, 95, up, 90, -90, 5),
                  [(x + 80, mid), (x, mid)])
    polys += path([(x, mid), (x + 95, mid)], arc_points(x + 95, bot + low, 110, low, 90, -90, 5),
                  [(x + 95, bot), (x, bot)])
    # 1: a stem with its flag
    polys += line(820, bot, 820, top) + line(820, top, 730, top - 110)
    return polys


def eris():
    # a ring on a stem that ends in a downward arrowhead
    polys = ring(500, 590, 190)
    polys += line(500, 400, 500, 20)
    polys += line(500, 20, 330, 190) + line(500, 20, 670, 190)
    return polys


def user_point():
    # a diamond with its centre marked
    polys = stroke([(500, 800), (140, CY), (500, -40), (860, CY), (500, 800)])
    return polys + [disc(500, CY, 80)]


# --------------------------------------------------------------------------
# Aspects.

def conjunction():
    return ring(400, 270, 200) + line(541, 411, 820, 720)


def sextile():
    polys = []
    for a in (90, 30, 150):
        dx, dy = 340 * math.cos(math.radians(a)), 340 * math.sin(math.radians(a))
        polys += line(500 - dx, CY - dy, 500 + dx, CY + dy)
    return polys


def square():
    return square_box(190, 70, 810, 690)


def trine():
    return triangle(500, 40, 680)


def opposition():
    return ring(230, 110, 130) + ring(770, 650, 130) + line(322, 202, 678, 558)


def semisextile():
    return line(160, 60, 840, 60) + line(500, 60, 230, 760) + line(500, 60, 770, 760)


def semisquare():
    return line(180, 60, 820, 60) + line(180, 60, 760, 700)


def quincunx():
    return line(160, 760, 840, 760) + line(500, 760, 230, 60) + line(500, 760, 770, 60)


def decile():
    # "10" in small figures with a bar over them
    polys = line(300, 40, 300, 560) + line(300, 560, 220, 480)
    polys += ring(630, 300, 130, 260)
    polys += line(160, 740, 840, 740)
    return polys


def septile():
    polys = line(230, 700, 770, 700) + line(770, 700, 420, 40)
    polys += line(380, 380, 660, 380)
    return polys


def quintile():
    polys = ring(500, 420, 300, 330)
    polys += line(560, 170, 800, -20)
    return polys


def sesquiquadrate():
    polys = square_box(180, 40, 560, 420)
    polys += line(370, 420, 370, 780) + line(370, 600, 820, 780)
    return polys


def biquintile():
    polys = line(150, 780, 150, 60)
    polys += ring(280, 220, 130, 160)
    polys += ring(640, 420, 200, 260) + line(690, 230, 860, 40)
    return polys


def parallel():
    return line(330, 800, 330, -40) + line(670, 800, 670, -40)


def contraparallel():
    return parallel() + line(160, 470, 840, 470) + line(160, 290, 840, 290)


# --------------------------------------------------------------------------
# Signs.

def aries():
    left = arc_points(320, 560, 180, 190, 0, 200, 5)
    right = arc_points(680, 560, 180, 190, 180, -20, 5)
    polys = stroke(left[::-1]) + stroke(right[::-1])
    polys += line(500, 560, 500, 40)
    return polys


def taurus():
    return ring(500, 260, 230) + arc(500, 720, 330, 230, 190, 350)


def gemini():
    polys = line(180, 760, 820, 760) + line(180, 0, 820, 0)
    polys += line(350, 760, 350, 0) + line(650, 760, 650, 0)
    return polys


def cancer():
    polys = ring(300, 540, 100) + arc(470, 540, 270, 230, 180, 20)
    polys += ring(700, 220, 100) + arc(530, 220, 270, 230, 0, -160)
    return polys


def leo():
    polys = ring(300, 250, 130)
    pts = arc_points(520, 540, 200, 220, 200, -40, 5)
    pts += bezier(pts[-1], (660, 200), (720, 60), (860, 80), 14)[1:]
    polys += stroke(pts)
    return polys


def m_body(x0, n_humps=3, width_each=170, top=700, bottom=40):
    polys = line(x0, top, x0, bottom)
    x = x0
    for k in range(n_humps - 1):
        polys += stroke(arc_points(x + width_each / 2, top - 90, width_each / 2, 90, 180, 0, 6))
        polys += line(x + width_each, top - 90, x + width_each, bottom)
        x += width_each
    return polys, x


def virgo():
    polys, x = m_body(130)
    polys += stroke(arc_points(x + 80, 610, 80, 90, 180, 0, 6))
    pts = [(x + 160, 610), (x + 160, 240)]
    pts += bezier(pts[-1], (x + 160, 60), (x + 20, 60), (x - 40, 200), 14)[1:]
    polys += stroke(pts)
    return polys


def libra():
    polys = line(160, 40, 840, 40)
    pts = [(160, 300), (340, 300)] + arc_points(500, 400, 190, 220, 220, -40, 5) + [(660, 300), (840, 300)]
    polys += stroke(pts)
    return polys


def scorpio():
    polys, x = m_body(110)
    pts = [(x + 170, 610), (x + 170, 180), (x + 280, 60)]
    polys += stroke(arc_points(x + 85, 610, 85, 90, 180, 0, 6))
    polys += stroke(pts[:2]) + stroke(pts[1:])
    polys += line(x + 280, 60, x + 160, 60) + line(x + 280, 60, x + 280, 180)
    return polys


def sagittarius():
    polys = line(170, 0, 820, 650)
    polys += line(820, 650, 530, 650) + line(820, 650, 820, 360)
    polys += line(280, 400, 560, 120)
    return polys


def capricorn():
    polys = line(150, 700, 300, 100)
    polys += stroke([(300, 100), (450, 700)])
    polys += stroke([(450, 700), (560, 300)])
    polys += ring(690, 270, 130, 150)
    polys += stroke(arc_points(520, 80, 220, 200, -60, -170, 6))
    return polys


def aquarius():
    def zig(y):
        return stroke([(130, y), (255, y + 130), (380, y), (505, y + 130), (630, y), (755, y + 130), (870, y + 10)])
    return zig(430) + zig(130)


def pisces():
    polys = arc(-40, CY, 330, 380, -60, 60)
    polys += arc(1040, CY, 330, 380, 120, 240)
    polys += line(200, CY, 800, CY)
    return polys


# --------------------------------------------------------------------------

POINTS = [sun, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune, pluto,
          lambda: letters("As"), lambda: letters("Mc"), lambda: letters("Vx"), lambda: letters("Ep"),
          fortune, node, lilith, ceres, pallas, juno, vesta, chiron, albion, eris]
ASPECTS = [conjunction, sextile, square, trine, opposition, semisextile, semisquare, quincunx,
           decile, septile, quintile, sesquiquadrate, biquintile, parallel, contraparallel]
SIGNS = [aries, taurus, gemini, cancer, leo, virgo, libra, scorpio, sagittarius, capricorn,
         aquarius, pisces]


def glyph_table():
    table = {}
    for i, f in enumerate(POINTS):
        table[0xE000 + i] = f
    table[0xE01E] = user_point
    for i, f in enumerate(ASPECTS):
        table[0xE01F + i] = f
    for i, f in enumerate(SIGNS):
        table[0xE02F + i] = f
    return table


def draw(polys):
    pen = TTGlyphPen(None)
    for poly in polys:
        pts = [(round(x), round(y)) for x, y in poly]
        clean = []
        for p in pts:
            if not clean or p != clean[-1]:
                clean.append(p)
        if len(clean) > 1 and clean[0] == clean[-1]:
            clean.pop()
        if len(clean) < 3:
            continue
        pen.moveTo(clean[0])
        for p in clean[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def build(output):
    table = glyph_table()
    order = [".notdef"] + ["uni%04X" % cp for cp in sorted(table)]
    cmap = {cp: "uni%04X" % cp for cp in table}
    glyphs = {".notdef": draw(square_box(150, 0, 850, 760, 50))}
    for cp, f in table.items():
        glyphs["uni%04X" % cp] = draw(f())
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    glyf = fb.font["glyf"]
    for name in order:
        g = glyf[name]
        g.recalcBounds(glyf)
        metrics[name] = (ADVANCE, getattr(g, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=1160, descent=-288, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + "-Regular",
        "fullName": FAMILY,
        "psName": FAMILY + "-Regular",
        "version": "Version 1.000",
    })
    fb.setupOS2(sTypoAscender=880, sTypoDescender=-120, sTypoLineGap=0,
                usWinAscent=1160, usWinDescent=288, fsType=0,
                achVendID="KEB ", ulUnicodeRange1=0, ulUnicodeRange2=1 << (60 - 32))
    fb.setupPost()
    fb.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_glyph_font.py OUTPUT.tte")
    build(sys.argv[1])
