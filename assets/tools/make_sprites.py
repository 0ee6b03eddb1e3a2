#!/usr/bin/env python3
"""Draws all of SprungZib's pixel art and writes it out as XPM files.

Run from anywhere:  python3 assets/tools/make_sprites.py

Writes assets/sprites/*.xpm, assets/frame/*.xpm, assets/icon/*.xpm,
assets/sprites.qrc, the contact sheet docs/sprites.png, and the desktop icons
packaging/icons/sprungzib-SIZE.png and packaging/icons/sprungzib.svg.  The
outputs are committed so the build never needs Python; this script must keep
producing them byte for byte, so nothing here may depend on time, locale or
hashing.

Only the standard library is used.  Every picture is drawn into a grid of
palette letters (see PALETTE) with the small helpers of Canvas.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
REPO = os.path.dirname(ASSETS)

# The classic 16-colour palette, one letter each.  ' ' is "no colour" and is
# only allowed in icons (outside the tile).
PALETTE = {
    'k': (0, 0, 0),          # black
    'm': (128, 0, 0),        # maroon
    'g': (0, 128, 0),        # green
    'o': (128, 128, 0),      # olive
    'n': (0, 0, 128),        # navy
    'p': (128, 0, 128),      # purple
    't': (0, 128, 128),      # teal
    's': (192, 192, 192),    # silver
    'd': (128, 128, 128),    # grey ("dark")
    'r': (255, 0, 0),        # red
    'l': (0, 255, 0),        # lime
    'y': (255, 255, 0),      # yellow
    'b': (0, 0, 255),        # blue
    'f': (255, 0, 255),      # fuchsia
    'c': (0, 255, 255),      # aqua
    'w': (255, 255, 255),    # white
}
CLEAR = ' '

TILE = 23


# ---------------------------------------------------------------------------
# Drawing helpers
# ---------------------------------------------------------------------------

class Canvas:
    """A palette-indexed picture.  Integer arguments name pixels (inclusive
    ranges); float shapes (discs, polygons) use edge coordinates, where pixel
    (x, y) covers [x, x+1) x [y, y+1) and is inside when its centre is."""

    def __init__(self, w, h, fill='s'):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def put(self, x, y, col):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = col

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, col):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, col)

    def outline(self, x0, y0, x1, y1, col):
        for x in range(x0, x1 + 1):
            self.put(x, y0, col)
            self.put(x, y1, col)
        for y in range(y0, y1 + 1):
            self.put(x0, y, col)
            self.put(x1, y, col)

    def line(self, x0, y0, x1, y1, col):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, col)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def where(self, test, col):
        """Paint every pixel whose centre passes test(x + .5, y + .5).
        col may be a function of (x, y) returning a colour or None."""
        for y in range(self.h):
            for x in range(self.w):
                if test(x + 0.5, y + 0.5):
                    c = col(x, y) if callable(col) else col
                    if c is not None:
                        self.px[y][x] = c

    def disc(self, cx, cy, r, col):
        self.where(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, col)

    def ring(self, cx, cy, r_out, r_in, col):
        def inside(x, y):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            return r_in * r_in < d2 <= r_out * r_out
        self.where(inside, col)

    def polygon(self, pts, col):
        self.where(lambda x, y: point_in_polygon(x, y, pts), col)

    def bevel(self, x0, y0, x1, y1, width, light, dark):
        """Raised edge: light on top/left, dark on bottom/right, the two
        meeting on the diagonal at the top-right and bottom-left corners
        (the corner pixel itself goes to the dark side)."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                a = min(x - x0, y - y0)
                b = min(x1 - x, y1 - y)
                if min(a, b) >= width:
                    continue
                self.px[y][x] = light if a < b else dark

    def pattern(self, x0, y0, rows, colours):
        """Stamp hand-drawn rows; characters not in colours are skipped."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in colours:
                    self.put(x0 + i, y0 + j, colours[ch])

    def paste(self, other, x0=0, y0=0, skip=CLEAR):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != skip:
                    self.put(x0 + x, y0 + y, c)

    def rotated(self):
        """Quarter turn clockwise."""
        c = Canvas(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                c.px[x][self.h - 1 - y] = self.px[y][x]
        return c

    def mirrored(self):
        c = self.copy()
        c.px = [row[::-1] for row in c.px]
        return c

    def flipped(self):
        c = self.copy()
        c.px = c.px[::-1]
        return c

    def scaled(self, k):
        c = Canvas(self.w * k, self.h * k)
        c.px = [[ch for ch in row for _ in range(k)] for row in self.px for _ in range(k)]
        return c


def point_in_polygon(x, y, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        if (ay > y) != (by > y):
            if x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
    return inside


def layer(w=TILE, h=TILE):
    return Canvas(w, h, CLEAR)


# ---------------------------------------------------------------------------
# Shared pieces
# ---------------------------------------------------------------------------

def face():
    """The plain floor: silver with a one-pixel raised edge."""
    c = Canvas(TILE, TILE, 's')
    c.bevel(0, 0, TILE - 1, TILE - 1, 1, 'w', 'd')
    return c


# The hero's initial: a serif capital Z.  Hand-drawn so the staircase of the
# diagonal stays even at this size.
Z_BIG = [
    "################",
    "################",
    "##.........####.",
    "#.........####..",
    "#........####...",
    "........####....",
    ".......####.....",
    "......####......",
    ".....####.......",
    "....####........",
    "...####.........",
    "..####.........#",
    ".####..........#",
    "####..........##",
    "################",
    "################",
]

Z_SMALL = [
    "#######",
    "#...##.",
    "...##..",
    "..##...",
    ".##...#",
    "##....#",
    "#######",
]


def draw_z(c, x, y, rows=Z_BIG, shadow=1):
    """The letter in red with its black drop shadow down and to the right."""
    for s in range(shadow, 0, -1):
        c.pattern(x + s, y + s, rows, {'#': 'k'})
    c.pattern(x, y, rows, {'#': 'r'})


def draw_zib(c):
    draw_z(c, 3, 3, shadow=2)


def draw_hole(c, cx=11.5, cy=11.5, r=8.6):
    """A round sunken pit: shadowed rim at top left, lit rim at bottom right."""
    c.disc(cx, cy, r, 'd')

    def rim(x, y):
        return 'k' if (x + 0.5 - cx) + (y + 0.5 - cy) < 0 else 'w'
    c.ring(cx, cy, r, r - 1.5, rim)
    # the pit's own shadow just inside the dark rim
    def shade(x, y):
        dx, dy = x + 0.5 - cx, y + 0.5 - cy
        return 'k' if dx + dy < -r * 0.9 else None
    c.ring(cx, cy, r - 1.5, r - 2.5, shade)


def draw_bomb(c, cx, cy, r):
    """Black ball with a glint, a grey cap and a burning fuse at top right."""
    c.disc(cx, cy, r, 'k')
    gx, gy = cx - r * 0.45, cy - r * 0.45
    c.disc(gx, gy, max(1.0, r * 0.28), 'd')
    c.put(int(cx - r * 0.6), int(cy - r * 0.6), 'w')
    # the cap sits on the ball at 45 degrees up-right: u along it, n across
    h = math.sqrt(0.5)
    ux, uy, nx, ny = h, -h, h, h
    px, py = cx + ux * (r - 0.5), cy + uy * (r - 0.5)
    w = max(1.2, r * 0.3)
    c.polygon([(px + nx * w - ux, py + ny * w - uy), (px - nx * w - ux, py - ny * w - uy),
               (px - nx * w + ux * 2.2, py - ny * w + uy * 2.2),
               (px + nx * w + ux * 2.2, py + ny * w + uy * 2.2)], 'd')
    fx, fy = int(px + ux * 2.2), int(py + uy * 2.2)
    big = r >= 6
    fuse = [(fx, fy), (fx + 1, fy - 1), (fx + 1, fy - 2)] if big else [(fx, fy)]
    for x, y in fuse:
        c.put(x, y, 'o')
    draw_spark(c, fuse[-1][0] + 1, fuse[-1][1] - 1, big)


def draw_spark(c, x, y, big=True):
    c.put(x, y, 'y')
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.put(x + dx, y + dy, 'y')
    if big:
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2), (2, -2), (-2, -2), (2, 2)):
            c.put(x + dx, y + dy, 'r')
    else:
        for dx, dy in ((1, -1), (-1, -1), (1, 1)):
            c.put(x + dx, y + dy, 'r')


def draw_cycle(c, cx, cy, r_out, r_in, col, gap_from=100.0, head_at=8.0, head=2.5, tip=5.0):
    """An open clockwise circular arrow.  Angles are degrees clockwise from
    north; the arc runs from gap_from round to head_at and the arrowhead
    there points along the circle (rightwards at the top)."""
    def on_arc(x, y):
        dx, dy = x - cx, y - cy
        d2 = dx * dx + dy * dy
        if not (r_in * r_in < d2 <= r_out * r_out):
            return False
        a = math.degrees(math.atan2(dx, -dy)) % 360.0
        return a >= gap_from or a < head_at
    c.where(on_arc, col)
    t = math.radians(head_at)
    rad = (math.sin(t), -math.cos(t))
    tan = (math.cos(t), math.sin(t))
    rm = (r_in + r_out) / 2
    pts = [(cx + rad[0] * (r_in - head), cy + rad[1] * (r_in - head)),
           (cx + rad[0] * (r_out + head), cy + rad[1] * (r_out + head)),
           (cx + rad[0] * rm + tan[0] * tip, cy + rad[1] * rm + tan[1] * tip)]
    c.polygon(pts, col)


def outline_layer(lay, col):
    """Give a shape on a clear layer a one-pixel outline of col."""
    out = lay.copy()
    for y in range(lay.h):
        for x in range(lay.w):
            if lay.px[y][x] != CLEAR:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if 0 <= xx < lay.w and 0 <= yy < lay.h and lay.px[yy][xx] not in (CLEAR, col):
                    out.px[y][x] = col
                    break
    return out


def switch_arrow(col):
    lay = layer()
    draw_cycle(lay, 11.5, 12.0, 8.0, 5.0, col)
    return lay


def draw_rings(c, cx=11.5, cy=11.5):
    for r, col in ((10.5, 'b'), (8.5, 'y'), (6.5, 'b'), (4.5, 'y')):
        c.disc(cx, cy, r, col)
    x, y = int(cx), int(cy)
    c.rect(x - 2, y, x + 2, y, 'b')
    c.rect(x, y - 2, x, y + 2, 'b')


def draw_plank(c, ns=True):
    """An olive plank with its shadow and a nail near the top/left end."""
    lay = layer()
    lay.rect(8, 1, 14, 20, 'k')
    lay.rect(7, 0, 13, 19, 'o')
    # the cross: a nail head near the end
    for d in (-1, 0, 1):
        lay.put(10 + d, 4 + d, 'k')
        lay.put(10 + d, 4 - d, 'k')
    if not ns:
        # lie it east-west: turn it a quarter anticlockwise so the nail is on
        # the left and the shadow still falls down and to the right
        lay = lay.rotated().rotated().rotated().flipped()
    c.paste(lay, 1, 1)


def draw_block_face(c, x0, y0, x1, y1, grooves):
    c.rect(x0, y0, x1, y1, 's')
    for gy in grooves:
        c.rect(x0 + 3, gy, x1 - 3, gy, 'd')
        c.rect(x0 + 3, gy + 1, x1 - 3, gy + 1, 'w')


# ---------------------------------------------------------------------------
# The sprites
# ---------------------------------------------------------------------------

def s_blank():
    return face()


def s_dark():
    c = Canvas(TILE, TILE)
    c.where(lambda x, y: True, lambda x, y: 'k' if (x + y) % 2 == 0 else 'd')
    c.bevel(0, 0, TILE - 1, TILE - 1, 1, 'w', 'd')
    return c


def s_wall():
    c = Canvas(TILE, TILE, 'd')
    c.bevel(0, 0, TILE - 1, TILE - 1, 3, 's', 'k')
    return c


def chevron_up():
    lay = layer()
    top, arm, thick = 4, 9, 5

    def inside(x, y):
        d = abs(int(x) - 11)
        v = int(y) - top
        return v >= 0 and d <= arm and v - thick < d <= v
    lay.where(inside, 'k')
    return lay


def s_arrow(turns):
    def make():
        lay = chevron_up()
        for _ in range(turns):
            lay = lay.rotated()
        c = face()
        c.paste(lay)
        return c
    return make


def s_hole():
    c = face()
    draw_hole(c)
    return c


def s_bomb():
    c = face()
    draw_bomb(c, 10.0, 13.0, 7.5)
    return c


def s_switch(col):
    def make():
        c = face()
        c.paste(switch_arrow(col))
        return c
    return make


def camera(hot):
    body = 'r' if hot else 'd'
    lay = layer()
    # one arm (bar, wedge) pointing up; the other three are turns of it
    lay.outline(5, 1, 17, 4, 'k')
    lay.rect(6, 2, 16, 3, 'w')
    lay.pattern(8, 5, [
        "BBBBBBB",
        ".BBBBB",
        "..BBB",
    ], {'B': body})
    arms = lay.copy()
    for _ in range(3):
        lay = lay.rotated()
        arms.paste(lay)
    c = face()
    c.paste(arms)
    c.outline(8, 8, 14, 14, 'k')
    c.rect(9, 9, 13, 13, body)
    # the lens looking at you
    c.rect(10, 10, 12, 12, 'k')
    c.put(10, 10, 'w')
    return c


def s_block():
    c = face()
    c.rect(3, 3, 20, 20, 'k')
    c.rect(2, 2, 19, 19, 's')
    c.bevel(2, 2, 19, 19, 2, 'w', 'd')
    draw_block_face(c, 4, 4, 17, 17, (6, 10, 14))
    return c


def s_exit():
    c = face()
    draw_rings(c)
    return c


def s_board(ns):
    def make():
        c = face()
        draw_plank(c, ns)
        return c
    return make


def s_bridge(ns):
    def make():
        c = face()
        draw_hole(c)
        draw_plank(c, ns)
        return c
    return make


def s_movewalls():
    c = face()
    c.outline(5, 5, 17, 17, 'k')
    c.bevel(6, 6, 16, 16, 2, 'w', 'd')
    c.rect(8, 8, 14, 14, 's')
    return c


def s_bombgone():
    c = face()
    lay = layer()
    # T-shaped plunger
    lay.rect(5, 3, 17, 5, 'k')
    lay.rect(10, 6, 12, 10, 'k')
    # box with a lit front and a shaded side
    lay.rect(4, 11, 18, 20, 'r')
    lay.rect(4, 11, 18, 11, 'y')
    lay.rect(16, 12, 18, 20, 'm')
    # terminal screws
    lay.put(6, 14, 'k')
    lay.put(13, 14, 'k')
    lay = outline_layer(lay, 'd')
    c.paste(lay)
    return c


def s_zibpic():
    c = face()
    draw_zib(c)
    return c


def s_zibbomb():
    c = face()
    draw_zib(c)
    bomb = layer()
    draw_bomb(bomb, 14.5, 15.5, 5.5)
    # a silver rim keeps the ball from melting into the letter's shadow
    c.paste(outline_layer(bomb, 's'))
    c.bevel(0, 0, TILE - 1, TILE - 1, 1, 'w', 'd')
    return c


# The carried switch tool is small, so it is drawn by hand.
SMALL_CYCLE = [
    "......#....",
    "...#####...",
    "..#######..",
    ".#########.",
    ".###..###..",
    "###...##...",
    "###...#....",
    "###.....###",
    "###.....###",
    ".###...###.",
    ".#########.",
    "..#######..",
    "....###....",
]


def s_zibsw(col):
    def make():
        c = face()
        draw_zib(c)
        tool = layer()
        tool.disc(16.5, 15.5, 5.5, 's')
        tool.pattern(11, 9, SMALL_CYCLE, {'#': col})
        c.paste(outline_layer(tool, 's'))
        return c
    return make


def s_holezib():
    c = face()
    draw_hole(c)
    draw_z(c, 8, 8, Z_SMALL)
    return c


def s_exitzib():
    c = face()
    draw_rings(c)
    draw_zib(c)
    return c


# Rubble stones (centre x, centre y, radius), back rows first; each frame the
# heap has settled by one row of stones.
RUBBLE = (
    [(8.0, 11.5, 2.6), (14.5, 11.0, 2.4), (5.0, 15.0, 3.0), (11.0, 14.5, 3.0), (17.0, 15.0, 2.8),
     (3.0, 19.0, 3.0), (8.5, 19.0, 3.2), (14.0, 19.5, 3.0), (19.5, 19.0, 3.0)],
    [(6.0, 15.5, 2.6), (12.0, 15.0, 2.8), (17.5, 16.0, 2.5),
     (3.0, 19.5, 3.0), (8.5, 19.5, 3.2), (14.0, 20.0, 3.0), (19.5, 19.5, 3.0)],
    [(4.0, 20.5, 2.6), (9.0, 20.0, 2.8), (14.5, 20.5, 2.8), (19.5, 20.5, 2.5)],
)
# the flames' base, just below the top of each heap
FLAME_BASE = (11, 15, 19)


def s_blast(frame):
    def make():
        c = face()
        base = FLAME_BASE[frame]
        # flames: tongue heights per column, shrinking frame by frame
        tongues = [2, 5, 8, 4, 7, 11, 13, 9, 6, 10, 12, 8, 5, 9, 11, 6, 3, 5, 2]
        scale = (1.0, 0.75, 0.5)[frame]
        fl = layer()
        for i, t in enumerate(tongues):
            x = 2 + i
            h = max(1, int(round(t * scale)) + 3)
            for y in range(max(1, base - h), base + 1):
                fl.put(x, y, 'r')
        core = fl.copy()
        for y in range(TILE):
            for x in range(TILE):
                if fl.px[y][x] == 'r':
                    ok = all(0 <= x + dx < TILE and 0 <= y + dy < TILE and fl.px[y + dy][x + dx] == 'r'
                             for dx, dy in ((0, -2), (-1, -1), (1, -1), (-1, 0), (1, 0)))
                    if ok:
                        core.px[y][x] = 'y'
        c.paste(core)
        # the heap: grey stones, each outlined in black and lit at its top left
        for cx, cy, r in RUBBLE[frame]:
            c.disc(cx, cy, r + 1.0, 'k')
            c.disc(cx, cy, r, 'd')
            c.put(int(cx - r * 0.45), int(cy - r * 0.45), 's')
            c.put(int(cx - r * 0.45) + 1, int(cy - r * 0.45), 's')
        c.bevel(0, 0, TILE - 1, TILE - 1, 1, 'w', 'd')
        return c
    return make


def s_bblast():
    c = face()
    x0 = y0 = 11
    # rays drawn as pixel lines: thin triangles would break up at this size
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        for t in range(11):
            c.put(x0 + t * dx, y0 + t * dy, 'r')
            if t < 6:
                c.put(x0 + t * dx + dy, y0 + t * dy + dx, 'r')
                c.put(x0 + t * dx - dy, y0 + t * dy - dx, 'r')
    for dx, dy in ((1, -1), (1, 1), (-1, 1), (-1, -1)):
        for t in range(9):
            c.put(x0 + t * dx, y0 + t * dy, 'r')
            if t < 5:
                c.put(x0 + t * dx + dx, y0 + t * dy, 'r')
                c.put(x0 + t * dx, y0 + t * dy + dy, 'r')
    for dx, dy in ((3, -7), (7, -3), (7, 3), (3, 7), (-3, 7), (-7, 3), (-7, -3), (-3, -7)):
        c.line(x0, y0, x0 + dx, y0 + dy, 'r')
    c.disc(11.5, 11.5, 3.6, 'y')
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        for t in range(7):
            c.put(x0 + t * dx, y0 + t * dy, 'y')
    for dx, dy in ((1, -1), (1, 1), (-1, 1), (-1, -1)):
        for t in range(5):
            c.put(x0 + t * dx, y0 + t * dy, 'y')
    c.put(x0, y0, 'w')
    return c


def s_zibbblast():
    c = face()
    cx = cy = 11.5
    # an irregular fireball: radius wobbles with the angle
    spikes = [10.5, 8.0, 9.5, 7.0, 10.5, 8.5, 9.0, 7.0, 10.0, 8.0, 9.5, 7.5]

    def radius(x, y, scale):
        a = (math.degrees(math.atan2(x - cx, -(y - cy))) % 360.0) / 30.0
        i = int(a)
        f = a - i
        r = spikes[i] * (1 - f) + spikes[(i + 1) % 12] * f
        return r * scale

    def inside(scale):
        return lambda x, y: math.hypot(x - cx, y - cy) <= radius(x, y, scale)
    c.where(inside(1.0), 'r')
    c.where(inside(0.62), 'y')
    c.where(inside(0.25), 'w')
    # black debris flung out
    bits = [(2, 3, 2, 1), (18, 2, 1, 2), (20, 12, 2, 1), (17, 19, 2, 2), (4, 18, 1, 2),
            (1, 11, 1, 1), (7, 7, 1, 1), (14, 6, 2, 1), (15, 14, 1, 1), (8, 15, 2, 1),
            (11, 1, 1, 1), (12, 20, 1, 1)]
    for x, y, w, h in bits:
        c.rect(x, y, x + w - 1, y + h - 1, 'k')
    c.bevel(0, 0, TILE - 1, TILE - 1, 1, 'w', 'd')
    return c


def s_holeblock():
    c = face()
    draw_hole(c)
    # the block's face, well inside the rim, shadowed along its top left
    c.rect(7, 7, 15, 15, 's')
    c.rect(7, 7, 15, 7, 'k')
    c.rect(7, 7, 7, 15, 'k')
    c.rect(8, 8, 15, 8, 'd')
    c.rect(8, 8, 8, 15, 'd')
    for gy in (10, 12, 14):
        c.rect(10, gy, 13, gy, 'd')
    return c


# --- switch-mode glyphs (70 x 30) ---------------------------------------

GLYPH_W, GLYPH_H = 70, 30


def big_text(c, x, y, text, col):
    """Bold 16-pixel capitals and 22-pixel parentheses for the switch glyphs."""
    def in_ellipse(px, py, cx, cy, rx, ry):
        return ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0

    for i, ch in enumerate(text):
        lay = Canvas(12, 22, CLEAR)
        if ch in '()':
            # the left half of a crescent, thin at its ends; ')' is its mirror
            lay.where(lambda px, py: px < 5 and in_ellipse(px, py, 5.0, 11.0, 5.0, 11.0)
                      and not in_ellipse(px, py, 6.5, 11.0, 4.5, 10.0), col)
            if ch == ')':
                # mirror, then slide the shape back to the left edge
                lay = lay.mirrored()
                lay.px = [row[7:] + row[:7] for row in lay.px]
            wdt = 5
        elif ch == 'O':
            lay.where(lambda px, py: in_ellipse(px, py, 5.5, 11.0, 5.5, 8.0)
                      and not in_ellipse(px, py, 5.5, 11.0, 2.6, 5.0), col)
            wdt = 11
        elif ch == 'N':
            lay.rect(0, 3, 2, 18, col)
            lay.rect(8, 3, 10, 18, col)
            lay.polygon([(0, 3), (3.4, 3), (11, 19), (7.6, 19)], col)
            wdt = 11
        elif ch == 'F':
            lay.rect(0, 3, 2, 18, col)
            lay.rect(0, 3, 8, 5, col)
            lay.rect(0, 10, 6, 12, col)
            wdt = 9
        else:
            raise KeyError(ch)
        c.paste(lay, x, y)
        # parentheses sit a little closer to the word
        x += wdt + (1 if ch in '()' or (i + 1 < len(text) and text[i + 1] in '()') else 2)
    return x


# The glyphs' arrow is big enough that a computed arc looks lumpy, so it is
# drawn by hand too.
BIG_CYCLE = [
    "..........#..........",
    "..........##.........",
    "..........###........",
    ".......#######.......",
    ".....##########......",
    "...#############.....",
    "..#############......",
    "..#####...####.......",
    ".#####....###........",
    ".####.....##.........",
    ".####.....#..........",
    ".####................",
    ".####................",
    ".####................",
    ".####.........####...",
    ".#####.......#####...",
    "..#####.....#####....",
    "..###############....",
    "...#############.....",
    ".....#########.......",
    ".......#####.........",
]


def s_swbutton(on):
    def make():
        col = 'b' if on else 'd'
        c = Canvas(GLYPH_W, GLYPH_H, 's')
        c.pattern(0, 4, BIG_CYCLE, {'#': col})
        end = big_text(c, 23, 4, "(ON)" if on else "(OFF)", col)
        assert end <= GLYPH_W + 1, end
        return c
    return make


SPRITES = [
    ("BLANK", s_blank),
    ("DARK", s_dark),
    ("WALL", s_wall),
    ("ARROWUP", s_arrow(0)),
    ("ARROWRIGHT", s_arrow(1)),
    ("ARROWDOWN", s_arrow(2)),
    ("ARROWLEFT", s_arrow(3)),
    ("HOLE", s_hole),
    ("BOMB", s_bomb),
    ("SWITCHON", s_switch('b')),
    ("SWITCHOFF", s_switch('d')),
    ("CAMERA", lambda: camera(False)),
    ("CAMERAALARM", lambda: camera(True)),
    ("BLOCK", s_block),
    ("EXIT", s_exit),
    ("BOARDNS", s_board(True)),
    ("BOARDEW", s_board(False)),
    ("BRIDGENS", s_bridge(True)),
    ("BRIDGEEW", s_bridge(False)),
    ("MOVEWALLS", s_movewalls),
    ("BOMBGONE", s_bombgone),
    ("ZIBPIC", s_zibpic),
    ("ZIBBOMB", s_zibbomb),
    ("ZIBSWON", s_zibsw('b')),
    ("ZIBSWOFF", s_zibsw('d')),
    ("HOLEZIB", s_holezib),
    ("EXITZIB", s_exitzib),
    ("BLAST1", s_blast(0)),
    ("BLAST2", s_blast(1)),
    ("BLAST3", s_blast(2)),
    ("BBLAST", s_bblast),
    ("ZIBBBLAST", s_zibbblast),
    ("HOLEBLOCK", s_holeblock),
    ("SWBUTTON", s_swbutton(True)),
    ("SWBUTTOFF", s_swbutton(False)),
]


# ---------------------------------------------------------------------------
# Frame around the playfield
# ---------------------------------------------------------------------------

FRAME = 12
LIGHT_SIDE = ['w'] * 3 + ['m'] * 7 + ['d'] * 2   # top/left, outside in
DARK_SIDE = ['w'] * 2 + ['m'] * 7 + ['d'] * 3    # bottom/right, inside out


def frame_pieces():
    F = FRAME - 1
    pieces = []

    def make(name, w, h, colour):
        c = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                c.px[y][x] = colour(x, y)
        pieces.append((name, c))

    make("TLCorn", FRAME, FRAME, lambda x, y: LIGHT_SIDE[min(x, y)])
    # TR and BL: light and dark sides meet on the diagonal x + y = 11; their
    # bands line up exactly there, and the diagonal itself goes dark.
    make("TRCorn", FRAME, FRAME, lambda x, y: LIGHT_SIDE[y] if x + y < F else DARK_SIDE[x])
    make("BLCorn", FRAME, FRAME, lambda x, y: LIGHT_SIDE[x] if x + y < F else DARK_SIDE[y])
    make("BRCorn", FRAME, FRAME, lambda x, y: DARK_SIDE[max(x, y)])
    make("THoriz", TILE, FRAME, lambda x, y: LIGHT_SIDE[y])
    make("BHoriz", TILE, FRAME, lambda x, y: DARK_SIDE[y])
    make("LVert", FRAME, TILE, lambda x, y: LIGHT_SIDE[x])
    make("RVert", FRAME, TILE, lambda x, y: DARK_SIDE[x])
    return pieces


# ---------------------------------------------------------------------------
# Program icon
# ---------------------------------------------------------------------------

ICON_Z16 = [
    "#########",
    "#....###.",
    ".....##..",
    "....##...",
    "...##....",
    "..##....#",
    ".###....#",
    "#########",
]

ICON_Z32 = [
    "####################",
    "####################",
    "###..........#####..",
    "##..........#####...",
    "#..........#####....",
    "#.........#####.....",
    "..........#####.....",
    ".........#####......",
    "........#####.......",
    ".......#####........",
    "......#####.........",
    ".....#####..........",
    "....#####...........",
    "....#####..........#",
    "...#####...........#",
    "..#####...........##",
    ".#####...........###",
    "####################",
    "####################",
]


def icon_tile(size, bevel):
    """Raised silver tile with a black outline; the outline's corner pixels
    are left clear so the tile reads slightly rounded on any desktop."""
    c = Canvas(size, size, CLEAR)
    c.rect(1, 1, size - 2, size - 2, 's')
    c.bevel(1, 1, size - 2, size - 2, bevel, 'w', 'd')
    c.outline(0, 0, size - 1, size - 1, 'k')
    for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        c.put(x, y, CLEAR)
    return c


def icon_polygon_z(c, x0, y0, w, h, bar, diag, serif, col):
    """Serif Z as a polygon, for the finer icon grids."""
    sw, sh = serif
    pts = [(x0, y0), (x0 + w, y0), (x0 + w, y0 + bar),
           (x0 + diag, y0 + h - bar), (x0 + w - sw, y0 + h - bar), (x0 + w, y0 + h - bar - sh),
           (x0 + w, y0 + h), (x0, y0 + h), (x0, y0 + h - bar),
           (x0 + w - diag, y0 + bar), (x0 + sw, y0 + bar), (x0, y0 + bar + sh)]
    c.polygon(pts, col)


def icons():
    out = []
    c16 = icon_tile(16, 1)
    draw_z(c16, 3, 3, ICON_Z16, 1)
    out.append(("sprungzib-16", c16))

    c32 = icon_tile(32, 2)
    draw_z(c32, 5, 5, ICON_Z32, 2)
    out.append(("sprungzib", c32))

    # the diagonals run at exactly 45 degrees so their steps stay even
    c48 = icon_tile(48, 3)
    for s in (3, 2, 1):
        icon_polygon_z(c48, 9 + s, 8 + s, 28, 29, 5, 9, (4, 4), 'k')
    icon_polygon_z(c48, 9, 8, 28, 29, 5, 9, (4, 4), 'r')
    out.append(("sprungzib-48", c48))

    c64 = icon_tile(64, 4)
    for s in (4, 3, 2, 1):
        icon_polygon_z(c64, 12 + s, 12 + s, 36, 36, 6, 12, (5, 6), 'k')
    icon_polygon_z(c64, 12, 12, 36, 36, 6, 12, (5, 6), 'r')
    out.append(("sprungzib-64", c64))
    out.append(("sprungzib-128", c64.scaled(2)))
    out.append(("sprungzib-256", c64.scaled(4)))
    return out


# ---------------------------------------------------------------------------
# Output: XPM, qrc, contact sheet
# ---------------------------------------------------------------------------

def xpm_text(name, c):
    used = [k for k in list(PALETTE) + [CLEAR] if any(k in row for row in c.px)]
    ident = name.replace('-', '_') + "_xpm"
    lines = ["/* XPM */", "static const char *const %s[] = {" % ident,
             '"%d %d %d 1",' % (c.w, c.h, len(used))]
    for k in used:
        if k == CLEAR:
            lines.append('"  c None",')
        else:
            lines.append('"%s c #%02X%02X%02X",' % ((k,) + PALETTE[k]))
    rows = ['"%s"' % ''.join(row) for row in c.px]
    lines += [r + ',' for r in rows[:-1]] + [rows[-1], "};"]
    return "\n".join(lines) + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = 'wb' if isinstance(data, bytes) else 'w'
    with open(path, mode, **({} if mode == 'wb' else {'newline': '\n', 'encoding': 'ascii'})) as f:
        f.write(data)


def check(name, c, w, h, allow_clear=False):
    """Catch drawing slips before they reach the repository."""
    assert (c.w, c.h) == (w, h) and len(c.px) == h and all(len(r) == w for r in c.px), name
    allowed = set(PALETTE) | ({CLEAR} if allow_clear else set())
    bad = {ch for row in c.px for ch in row} - allowed
    assert not bad, "%s uses %r" % (name, bad)


# Tiny 5x7 font for the contact sheet labels (rows 7-8 are descenders).
FONT = {
    'A': ".###.|#...#|#...#|#####|#...#|#...#|#...#", 'B': "####.|#...#|#...#|####.|#...#|#...#|####.",
    'C': ".###.|#...#|#....|#....|#....|#...#|.###.", 'D': "####.|#...#|#...#|#...#|#...#|#...#|####.",
    'E': "#####|#....|#....|####.|#....|#....|#####", 'F': "#####|#....|#....|####.|#....|#....|#....",
    'G': ".###.|#...#|#....|#.###|#...#|#...#|.####", 'H': "#...#|#...#|#...#|#####|#...#|#...#|#...#",
    'I': ".###.|..#..|..#..|..#..|..#..|..#..|.###.", 'J': "..###|...#.|...#.|...#.|...#.|#..#.|.##..",
    'K': "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#", 'L': "#....|#....|#....|#....|#....|#....|#####",
    'M': "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#", 'N': "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#",
    'O': ".###.|#...#|#...#|#...#|#...#|#...#|.###.", 'P': "####.|#...#|#...#|####.|#....|#....|#....",
    'Q': ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#", 'R': "####.|#...#|#...#|####.|#.#..|#..#.|#...#",
    'S': ".####|#....|#....|.###.|....#|....#|####.", 'T': "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    'U': "#...#|#...#|#...#|#...#|#...#|#...#|.###.", 'V': "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
    'W': "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.", 'X': "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    'Y': "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..", 'Z': "#####|....#|...#.|..#..|.#...|#....|#####",
    '0': ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.", '1': "..#..|.##..|..#..|..#..|..#..|..#..|.###.",
    '2': ".###.|#...#|....#|...#.|..#..|.#...|#####", '3': "####.|....#|....#|.###.|....#|....#|####.",
    '4': "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.", '5': "#####|#....|####.|....#|....#|#...#|.###.",
    '6': "..##.|.#...|#....|####.|#...#|#...#|.###.", '7': "#####|....#|...#.|..#..|.#...|.#...|.#...",
    '8': ".###.|#...#|#...#|.###.|#...#|#...#|.###.", '9': ".###.|#...#|#...#|.####|....#|...#.|.##..",
    'a': ".....|.....|.###.|....#|.####|#...#|.####", 'b': "#....|#....|####.|#...#|#...#|#...#|####.",
    'c': ".....|.....|.###.|#....|#....|#....|.###.", 'd': "....#|....#|.####|#...#|#...#|#...#|.####",
    'e': ".....|.....|.###.|#...#|#####|#....|.###.", 'f': "..##.|.#...|####.|.#...|.#...|.#...|.#...",
    'g': ".....|.....|.####|#...#|#...#|#...#|.####|....#|.###.",
    'h': "#....|#....|####.|#...#|#...#|#...#|#...#", 'i': "..#..|.....|.##..|..#..|..#..|..#..|.###.",
    'j': "...#.|.....|..##.|...#.|...#.|...#.|...#.|#..#.|.##..",
    'k': "#....|#....|#..#.|#.#..|##...|#.#..|#..#.", 'l': ".##..|..#..|..#..|..#..|..#..|..#..|.###.",
    'm': ".....|.....|##.#.|#.#.#|#.#.#|#.#.#|#...#", 'n': ".....|.....|####.|#...#|#...#|#...#|#...#",
    'o': ".....|.....|.###.|#...#|#...#|#...#|.###.",
    'p': ".....|.....|####.|#...#|#...#|#...#|####.|#....|#....",
    'q': ".....|.....|.####|#...#|#...#|#...#|.####|....#|....#",
    'r': ".....|.....|#.##.|##..#|#....|#....|#....", 's': ".....|.....|.####|#....|.###.|....#|####.",
    't': ".#...|.#...|####.|.#...|.#...|.#..#|..##.", 'u': ".....|.....|#...#|#...#|#...#|#...#|.####",
    'v': ".....|.....|#...#|#...#|#...#|.#.#.|..#..", 'w': ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#.",
    'x': ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#",
    'y': ".....|.....|#...#|#...#|#...#|#...#|.####|....#|.###.",
    'z': ".....|.....|#####|...#.|..#..|.#...|#####",
    '-': ".....|.....|.....|#####|.....|.....|.....", '.': ".....|.....|.....|.....|.....|.##..|.##..",
    '(': "...#.|..#..|.#...|.#...|.#...|..#..|...#.", ')': ".#...|..#..|...#.|...#.|...#.|..#..|.#...",
    ' ': ".....|.....|.....|.....|.....|.....|.....", ',': ".....|.....|.....|.....|.##..|..#..|.#...",
}


class RGB:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.data = bytearray(bytes(bg) * (w * h))

    def set(self, x, y, rgb):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 3 * (y * self.w + x)
            self.data[i:i + 3] = bytes(rgb)

    def fill(self, x0, y0, w, h, rgb):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.set(x, y, rgb)

    def canvas(self, c, x0, y0, k, clear_rgb):
        assert x0 >= 0 and y0 >= 0 and x0 + c.w * k <= self.w and y0 + c.h * k <= self.h
        for y in range(c.h):
            for x in range(c.w):
                ch = c.px[y][x]
                rgb = clear_rgb if ch == CLEAR else PALETTE[ch]
                for yy in range(k):
                    i = 3 * ((y0 + y * k + yy) * self.w + x0 + x * k)
                    self.data[i:i + 3 * k] = bytes(rgb) * k

    def text(self, x, y, s, rgb, k=1):
        for ch in s:
            for j, row in enumerate(FONT[ch].split('|')):
                for i, bit in enumerate(row):
                    if bit == '#':
                        self.fill(x + i * k, y + j * k, k, k, rgb)
            x += 6 * k

    def png(self):
        rows = [bytes(self.data[3 * y * self.w:3 * (y + 1) * self.w]) for y in range(self.h)]
        return png_file(self.w, self.h, 2, rows)


def png_file(w, h, colour_type, rows):
    """A PNG of 8-bit samples (colour type 2 RGB or 6 RGBA), unfiltered rows."""
    raw = b''.join(b'\x00' + row for row in rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, colour_type, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def icon_png(c):
    """Desktops want the clear corners truly transparent, so icons carry alpha."""
    def pixel(ch):
        return b'\x00\x00\x00\x00' if ch == CLEAR else bytes(PALETTE[ch] + (255,))
    return png_file(c.w, c.h, 6, [b''.join(pixel(ch) for ch in row) for row in c.px])


def icon_svg(c):
    """The pixel art as rectangles: each run of one colour in a row, stretched
    down over the rows below that repeat it exactly.  crispEdges keeps the
    pixels sharp at any size instead of blurring their borders."""
    runs = []  # (x, y, w, h, colour)
    open_runs = {}  # (x, w, colour) -> index in runs, for runs reaching the row above
    for y, row in enumerate(c.px):
        now = {}
        x = 0
        while x < c.w:
            end = x
            while end < c.w and row[end] == row[x]:
                end += 1
            if row[x] != CLEAR:
                key = (x, end - x, row[x])
                if key in open_runs:
                    i = open_runs[key]
                    rx, ry, rw, rh, col = runs[i]
                    runs[i] = (rx, ry, rw, rh + 1, col)
                    now[key] = i
                else:
                    now[key] = len(runs)
                    runs.append((x, y, end - x, 1, row[x]))
            x = end
        open_runs = now
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
             'shape-rendering="crispEdges">' % (c.w, c.h, c.w, c.h)]
    for x, y, w, h, col in runs:
        lines.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#%02x%02x%02x"/>'
                     % ((x, y, w, h) + PALETTE[col]))
    lines.append('</svg>')
    return "\n".join(lines) + "\n"


def text_width(s, k):
    return 6 * k * len(s) - k


def contact_sheet(sprites, frame, icon_list):
    BG, INK, HEAD = (72, 76, 80), (235, 235, 235), (255, 214, 120)
    CHECK = ((150, 150, 150), (110, 110, 110))
    K, LK = 4, 2
    label_h = 8 + 9 * LK + 10
    cols, cell_w, cell_h = 6, 140, TILE * K + label_h
    tiles = [(n, c) for n, c in sprites if (c.w, c.h) == (TILE, TILE)]
    glyphs = [(n, c) for n, c in sprites if (c.w, c.h) != (TILE, TILE)]
    rows = (len(tiles) + cols - 1) // cols
    margin, title_h = 16, 30
    W = margin * 2 + cols * cell_w
    field_side = 3 * TILE + 2 * FRAME
    sections = [rows * cell_h, GLYPH_H * K + label_h, TILE * K + label_h,
                field_side * 2 + 16, 256 + label_h]
    H = margin * 2 + len(sections) * title_h + sum(sections)
    img = RGB(W, H, BG)
    y = margin

    def title(s):
        img.text(margin, y + 6, s, HEAD, 2)

    def label(x, y, w, s):
        img.text(x + (w - text_width(s, LK)) // 2, y, s, INK, LK)

    title("SPRITES 23x23, SHOWN 4x")
    y += title_h
    for i, (name, c) in enumerate(tiles):
        cx = margin + (i % cols) * cell_w
        cy = y + (i // cols) * cell_h
        img.canvas(c, cx + (cell_w - TILE * K) // 2, cy, K, BG)
        label(cx, cy + TILE * K + 6, cell_w, name)
    y += sections[0]

    title("SWITCH GLYPHS 70x30, 4x")
    y += title_h
    x = margin
    for name, c in glyphs:
        img.canvas(c, x, y, K, BG)
        label(x, y + c.h * K + 6, c.w * K, name)
        x += c.w * K + 40
    y += sections[1]

    title("FRAME PIECES, 4x")
    y += title_h
    x = margin
    by_name = dict(frame)
    for name, c in frame:
        w = max(c.w * K, text_width(name, LK))
        img.canvas(c, x + (w - c.w * K) // 2, y, K, BG)
        label(x, y + c.h * K + 6, w, name)
        x += w + 14
    y += sections[2]

    title("FRAME ROUND A FEW TILES, 2x")
    y += title_h
    # edges stretched along their length, as the program does
    field = Canvas(field_side, field_side)
    n = 3 * TILE
    field.paste(by_name["TLCorn"], 0, 0)
    field.paste(by_name["TRCorn"], FRAME + n, 0)
    field.paste(by_name["BLCorn"], 0, FRAME + n)
    field.paste(by_name["BRCorn"], FRAME + n, FRAME + n)
    for t in range(3):
        field.paste(by_name["THoriz"], FRAME + t * TILE, 0)
        field.paste(by_name["BHoriz"], FRAME + t * TILE, FRAME + n)
        field.paste(by_name["LVert"], 0, FRAME + t * TILE)
        field.paste(by_name["RVert"], FRAME + n, FRAME + t * TILE)
    spr = dict(sprites)
    layouts = [(("WALL", "ZIBPIC", "BLANK"), ("BLOCK", "HOLE", "ARROWRIGHT"), ("BLANK", "BOMB", "EXIT")),
               (("DARK", "DARK", "WALL"), ("DARK", "ZIBSWON", "DARK"), ("CAMERA", "DARK", "BOARDEW"))]
    x = margin
    for layout in layouts:
        for j, row in enumerate(layout):
            for i, nm in enumerate(row):
                field.paste(spr[nm], FRAME + i * TILE, FRAME + j * TILE)
        img.canvas(field, x, y, 2, BG)
        x += field_side * 2 + 30
    y += sections[3]

    title("ICONS, 1x, CHECKERED WHERE CLEAR")
    y += title_h
    x = margin
    for name, c in icon_list:
        # show transparency as a checkerboard
        for yy in range(c.h):
            for xx in range(c.w):
                ch = c.px[yy][xx]
                img.set(x + xx, y + yy, CHECK[((xx // 4) + (yy // 4)) % 2] if ch == CLEAR else PALETTE[ch])
        w = max(c.w, text_width(name, 1))
        img.text(x, y + c.h + 6, name, INK, 1)
        x += w + 18
    return img.png()


def qrc_text(paths):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/">']
    for p in paths:
        lines.append('    <file alias="%s">%s</file>' % (p, p))
    lines += ['</qresource>', '</RCC>']
    return "\n".join(lines) + "\n"


def main():
    sprites = [(name, make()) for name, make in SPRITES]
    for name, c in sprites:
        if name.startswith("SWBUTT"):
            check(name, c, GLYPH_W, GLYPH_H)
        else:
            check(name, c, TILE, TILE)
    frame = frame_pieces()
    for name, c in frame:
        check(name, c, *((FRAME, FRAME) if "Corn" in name else
                         (TILE, FRAME) if "Horiz" in name else (FRAME, TILE)))
    icon_list = icons()
    for name, c in icon_list:
        size = int(name.split('-')[1]) if '-' in name else 32
        check(name, c, size, size, allow_clear=True)

    paths = []
    for folder, items in (("sprites", sprites), ("frame", frame), ("icon", icon_list)):
        for name, c in items:
            rel = "%s/%s.xpm" % (folder, name)
            write(os.path.join(ASSETS, rel), xpm_text(name, c))
            paths.append(rel)
    write(os.path.join(ASSETS, "sprites.qrc"), qrc_text(paths))
    write(os.path.join(REPO, "docs", "sprites.png"), contact_sheet(sprites, frame, icon_list))
    for name, c in icon_list:
        write(os.path.join(REPO, "packaging", "icons", "sprungzib-%d.png" % c.w), icon_png(c))
    # 128 and 256 are 64 scaled up, so the 64 grid is the whole drawing
    write(os.path.join(REPO, "packaging", "icons", "sprungzib.svg"), icon_svg(dict(icon_list)["sprungzib-64"]))
    print("wrote %d pictures, sprites.qrc, docs/sprites.png and %d desktop icons"
          % (len(paths), len(icon_list) + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
