"""Frames of the play scene's atlas."""
import functools
import math

from PIL import Image, ImageChops

import icons
from draw import (WHITE, Mask, blur, button, centred, darken, fit_label, glow, hexagon_points, label, lighten,
    new, opacity, over, paint, rgrad, rounded_panel, sphere, star, moon, vgrad, canvas_of, with_shadow)
import styles
from styles import BALL

# the game's six ball colours, each with the hue its shadow side takes
BALL_COLOURS = {
    "RedBall.png": ((255, 50, 50), (150, 0, 15)), "GreenBall.png": ((0, 255, 0), (0, 120, 25)),
    "BlueBall.png": ((0, 150, 255), (0, 45, 160)), "YellowBall.png": ((255, 255, 0), (225, 130, 0)),
    "PurpleBall.png": ((255, 100, 255), (140, 20, 170)), "GrayBall.png": ((200, 200, 200), (95, 95, 110)),
}
HEX_W = 360  # CenterHexagon: corner-to-corner width
HEX_H = 312


def ball(colour, shade=None):
    return sphere(BALL, colour, shade=shade)


def icon_ball(colour, icon, scale=0.74, gloss=0.35):
    out = sphere(BALL, colour, gloss)
    return centred(out, icon(int(BALL * scale)))


def virus_ball():
    s = BALL
    out = new(s, s)
    c = s / 2
    body = (70, 190, 150)
    spikes = Mask(s, s)
    for i in range(10):
        a = math.radians(i * 36 + 18)
        x, y = c + s * 0.43 * math.cos(a), c + s * 0.43 * math.sin(a)
        spikes.line([(c, c), (x, y)], s * 0.05).circle(x, y, s * 0.055)
    over(out, paint(spikes.img(), darken(body, 0.35)))
    over(out, centred(new(s, s), sphere(int(s * 0.76), body, 0.6)))
    spots = Mask(s, s)
    for i, (dx, dy, r) in enumerate(((-0.12, 0.08, 0.06), (0.1, 0.12, 0.05), (0.08, -0.1, 0.045), (-0.05, -0.16, 0.035))):
        spots.circle(c + dx * s, c + dy * s, r * s)
    return over(out, paint(spots.img(), darken(body, 0.4) + (200,)))


def switch_ring():
    s = BALL
    out = new(s, s)
    cols = [v[0] for v in BALL_COLOURS.values()]
    for i, col in enumerate(cols):
        m = Mask(s, s).arc((2, 2, s - 2, s - 2), i * 60 - 90, i * 60 - 30, s * 0.13)
        over(out, paint(m.img(), col))
    edge = Mask(s, s).ring(s / 2, s / 2, s / 2 - 2, 2).ring(s / 2, s / 2, s / 2 - 2 - s * 0.13, 2)
    return over(out, paint(edge.img(), (255, 255, 255, 200)))


def switch_plate():
    s = BALL
    out = glow(s, power=1.6)
    rays = Mask(s, s)
    for i in range(8):
        a = math.radians(i * 45)
        rays.poly([(s / 2, s / 2), (s / 2 + s * 0.5 * math.cos(a - 0.12), s / 2 + s * 0.5 * math.sin(a - 0.12)),
                   (s / 2 + s * 0.5 * math.cos(a + 0.12), s / 2 + s * 0.5 * math.sin(a + 0.12))])
    return over(out, opacity(blur(paint(rays.img(), (255, 255, 230)), 2), 0.8))


CHOC = {"one": ((150, 90, 50), (95, 52, 25)), "two": ((100, 55, 30), (55, 28, 12)), "expand": ((200, 130, 60), (130, 70, 25))}


@functools.lru_cache(None)
def chocolate(kind):
    s = BALL
    top, bottom = CHOC[kind]
    out = new(s, s)
    if kind == "expand":
        m = Mask(s, s).circle(s / 2, s / 2, s * 0.42)
        for i in range(8):
            a = math.radians(i * 45 + 22)
            m.circle(s / 2 + s * 0.38 * math.cos(a), s / 2 + s * 0.38 * math.sin(a), s * 0.11)
    else:
        m = Mask(s, s).circle(s / 2, s / 2, s / 2 - 1)
    shape = m.img()
    over(out, paint(shape, rgrad(s, s, s * 0.4, s * 0.35, s * 0.7, lighten(top, 0.2), bottom)))
    lines = Mask(s, s)
    if kind == "two":
        for y in (0.3, 0.5, 0.7):
            lines.arc((s * 0.15, s * (y - 0.3), s * 0.85, s * (y + 0.1)), 30, 150, s * 0.035)
        pattern = (240, 225, 200, 220)
    else:
        lines.line([(s * 0.3, s * 0.2), (s * 0.45, s * 0.45), (s * 0.38, s * 0.7)], s * 0.025)
        lines.line([(s * 0.45, s * 0.45), (s * 0.7, s * 0.55)], s * 0.025)
        pattern = darken(bottom, 0.4) + (200,)
    over(out, paint(ImageChops.multiply(lines.img(), shape), pattern))
    hl = Mask(s, s).ellipse((s * 0.22, s * 0.12, s * 0.55, s * 0.34)).img()
    return over(out, opacity(blur(paint(hl, WHITE), s / 30), 0.45))


def scrap(kind, index, count):
    """The index-th of count wedges of a chocolate cover, left in its place on a ball-sized canvas."""
    s = BALL
    cover = chocolate(kind)
    m = Mask(s, s)
    a0, a1 = 360 * index / count, 360 * (index + 1) / count
    pts = [(s / 2, s / 2)]
    steps = 6
    for k in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        r = s * (0.75 if 0 < k < steps else 0.75)
        pts.append((s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
    m.poly(pts)
    wedge = ImageChops.multiply(m.img(), cover.getchannel("A"))
    out = cover.copy()
    out.putalpha(wedge)
    edge = Mask(s, s).line(pts[:2], 2).line([pts[0], pts[-1]], 2).img()
    return over(out, paint(ImageChops.multiply(edge, wedge), darken(CHOC[kind][1], 0.4)))


def shutter(i):
    """Iris over a ball: 0 open (only the holder ring), 9 closed."""
    s = BALL
    c = s / 2
    closed = i / 9.0
    out = new(s, s)
    inner = (s * 0.44) * (1 - closed)
    metal = rgrad(s, s, c * 0.7, c * 0.6, s * 0.7, (230, 235, 240), (110, 115, 125))
    if closed > 0:
        m = Mask(s, s).circle(c, c, s * 0.47)
        if inner > 0.5:
            m.circle(c, c, inner, 0)
        over(out, paint(m.img(), metal))
        blades = Mask(s, s)
        for k in range(6):
            a = math.radians(k * 60 + 90 * closed)
            x0, y0 = c + inner * math.cos(a), c + inner * math.sin(a)
            b = a + math.radians(70)
            blades.line([(x0, y0), (c + s * 0.47 * math.cos(b), c + s * 0.47 * math.sin(b))], 1.6, round_caps=False)
        over(out, paint(blades.img(), (70, 75, 85)))
    ring = Mask(s, s).ring(c, c, s / 2 - 1, s * 0.07).img()
    over(out, paint(ring, (90, 95, 105)))
    return over(out, paint(Mask(s, s).ring(c, c, s / 2 - 3, 2).img(), (210, 215, 225)))


@functools.lru_cache(None)
def hexagon_frame():
    w, h = HEX_W, HEX_H
    out = new(w, h)
    r = w / 2 - 1
    edge = Mask(w, h).poly(hexagon_points(w / 2, h / 2, r)).poly(hexagon_points(w / 2, h / 2, r * 0.62), 0)
    over(out, paint(edge.img(), (40, 45, 70)))
    body = Mask(w, h).poly(hexagon_points(w / 2, h / 2, r - 6)).poly(hexagon_points(w / 2, h / 2, r * 0.62), 0)
    over(out, paint(body.img(), rgrad(w, h, w * 0.38, h * 0.3, w * 0.65, (225, 232, 245), (95, 105, 140))))
    inner = Mask(w, h).poly(hexagon_points(w / 2, h / 2, r * 0.62)).poly(hexagon_points(w / 2, h / 2, r * 0.62 - 5), 0)
    over(out, paint(inner.img(), (50, 55, 85)))
    # a faint glass in the middle keeps the key beneath visible
    over(out, paint(Mask(w, h).poly(hexagon_points(w / 2, h / 2, r * 0.62 - 5)).img(), (255, 255, 255, 40)))
    bolts = Mask(w, h)
    for x, y in hexagon_points(w / 2, h / 2, r * 0.81):
        bolts.circle(x, y, 7)
    return over(out, paint(bolts.img(), (70, 75, 105)))


def hexagon_part(i):
    full = hexagon_frame()
    w, h = full.size
    corners = hexagon_points(w / 2, h / 2, w / 2 - 1)
    tri = [(w / 2, h / 2), corners[i], corners[(i + 1) % 6]]
    m = Mask(w, h).poly(tri).img()
    piece = full.copy()
    piece.putalpha(ImageChops.multiply(full.getchannel("A"), m))
    # a shard shows even where the middle was see-through
    over(piece, paint(m, (220, 230, 255, 60)))
    cx = sum(p[0] for p in tri) / 3
    cy = sum(p[1] for p in tri) / 3
    half = int(w * 0.29)
    x0, y0 = int(round(cx)) - half, int(round(cy)) - half
    return piece.crop((x0, y0, x0 + 2 * half, y0 + 2 * half))


def ring(size, radius, width, soft=True):
    out = new(size, size)
    c = size / 2
    if soft:
        over(out, opacity(blur(paint(Mask(size, size).ring(c, c, radius + width / 2, width * 2).img(), WHITE), width), 0.7))
    return over(out, paint(Mask(size, size).ring(c, c, radius, width).img(), WHITE))


def wind_effect():
    s = 320
    m = Mask(s, s)
    c = s / 2
    for arm in range(4):
        pts = []
        for k in range(60):
            t = k / 59.0
            a = math.radians(arm * 90 + t * 300)
            r = s * (0.06 + 0.42 * t)
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        m.line(pts, 8)
    swirl = blur(paint(m.img(), (220, 245, 255)), 6)
    core = opacity(glow(s, power=3.0), 0.35)
    return over(core, swirl)


def key_frame(n):
    """Key animation: a slow rock with a glint sweeping across once per loop; key_01 rests."""
    s = 80
    base = icons.key(s)
    angle = 12 * math.sin(2 * math.pi * (n - 1) / 60.0)
    out = base.rotate(angle, resample=Image.BICUBIC, center=(s / 2, s / 2))
    phase = (n - 31) / 14.0
    if 0 <= phase <= 1:
        band = Mask(s, s)
        x = -s * 0.3 + phase * s * 1.6
        band.poly([(x, 0), (x + s * 0.18, 0), (x - s * 0.32, s), (x - s * 0.5, s)])
        shine = ImageChops.multiply(blur(band.img(), 3), out.getchannel("A"))
        over(out, paint(shine, (255, 255, 240, 220)))
    return out


def beam(w, h, core=0.35):
    """Horizontal white strip, uniform along x, soft across."""
    col = Image.new("L", (1, h))
    for y in range(h):
        d = abs((y + 0.5) / h - 0.5) * 2
        col.putpixel((0, y), int(255 * (1.0 if d < core else max(0.0, 1 - (d - core) / (1 - core)) ** 1.5)))
    return paint(col.resize((w, h)), WHITE)


def vertical_fade(w, h):
    return paint(Image.linear_gradient("L").transpose(Image.FLIP_TOP_BOTTOM).resize((w, h)).point(
        lambda v: int(255 * (v / 255.0) ** 1.8)), WHITE)


def burst(i):
    s = 128
    c = s / 2
    out = new(s, s)
    if i <= 1:
        centred(out, glow(int(s * (0.6 + 0.4 * i)), colour=(255, 255, 235), power=0.8))
        return centred(out, dot(int(s * (0.3 - 0.1 * i)), (255, 255, 255, 230)))
    r = s * (0.25 + 0.08 * i)
    alpha = (1.0, 0.9, 0.6)[i - 2]
    over(out, opacity(ring(s, r, 6 - i), alpha))
    sparks = Mask(s, s)
    for k in range(8):
        a = math.radians(k * 45 + 22 * i)
        sparks.circle(c + (r + 8) * math.cos(a), c + (r + 8) * math.sin(a), 5 - i)
    return over(out, opacity(paint(sparks.img(), (255, 255, 220)), alpha))


def hud_button(icon, colour, size=96, s=0.56, ball=None):
    """A ball of `ball` pixels (the whole picture when None) centred in a size x size picture."""
    ball = size if ball is None else ball
    out = centred(sphere(ball, colour, gloss=0.7), icon(int(ball * s)))
    return out if ball == size else canvas_of(out, size, size)


def laser_active():
    out = new(96, 96)
    over(out, opacity(glow(96, colour=(120, 255, 255), power=1.5), 0.9))
    return centred(out, hud_button(icons.crosshair, (0, 190, 230), 84))


def word(text, colours, w, h):
    top, bottom = colours
    return fit_label(text, w, h, fill=(top, bottom), outline=darken(bottom, 0.6), ow=max(4, int(h / 14)))


START_STYLES = {"classic": (styles.GOLD, styles.GOLD_EDGE), "endless": (styles.CYAN, styles.CYAN_EDGE)}


def start_label(text, style):
    """Big word in the left ~65%, leaving the right free for the digits."""
    fill, edge = START_STYLES[style]
    im = label(text, 72, fill=fill, outline=edge, ow=6)
    return over(new(int(im.width / 0.66), im.height), im, (0, 0))


def shooter_target():
    """The play scene sizes this frame to three ball diameters around the shooter, which reaches a
    little past the room's floor: the cross keeps a margin, so the bottom wall leaves it whole."""
    return canvas_of(icons.crosshair(144, WHITE, WHITE), 192, 192)


def start_digit_width(d):
    return 39 if d == 1 else 49


def start_digit_label(d, style):
    fill, edge = START_STYLES[style]
    return label(str(d), 72, fill=fill, outline=edge, ow=6)


@functools.lru_cache(maxsize=None)
def start_digit_scale(style):
    """One scale for all ten digits, the one that fits each glyph's ink into its slot: fitted one by
    one, the narrow slot of a 1 would draw it smaller than its neighbours."""
    inks = [start_digit_label(d, style).getbbox() for d in range(10)]
    return min(start_digit_width(d) / (box[2] - box[0]) for d, box in enumerate(inks))


def start_digit(d, style):
    full = start_digit_label(d, style)
    ink = full.crop(full.getbbox())
    k = start_digit_scale(style)
    ink = ink.resize((max(1, round(ink.width * k)), max(1, round(ink.height * k))), Image.LANCZOS)
    return canvas_of(ink, start_digit_width(d), full.height)


def ribbon(w, h, colour):
    out = new(w, h)
    c = colour[:3]
    tails = Mask(w, h)
    tails.poly([(0, h * 0.3), (w * 0.16, h * 0.3), (w * 0.16, h * 0.92), (0, h * 0.92), (w * 0.06, h * 0.61)])
    tails.poly([(w, h * 0.3), (w * 0.84, h * 0.3), (w * 0.84, h * 0.92), (w, h * 0.92), (w * 0.94, h * 0.61)])
    over(out, paint(tails.img(), darken(c, 0.35)))
    band = rounded_panel(int(w * 0.8), int(h * 0.78), h * 0.12, lighten(c, 0.25), darken(c, 0.15), darken(c, 0.55), 4, 0.6)
    return over(out, band, (int(w * 0.1), 0))




def titled_ribbon(w, h, colour, title):
    """A ribbon with its title left of centre: the win dialog writes the level number right of it."""
    out = ribbon(w, h, colour)
    word = fit_label(title, w * 0.4, h * 0.45, outline=darken(colour[:3], 0.55))
    return centred(out, word, cx=w * 0.36, cy=h * 0.32)


def slide_bar():
    """The play scene sizes this bar to 1.2 window widths and stands it right of the middle, so only
    its left three quarters are drawn: the rest lies past the window's right edge."""
    w, h = 720, 120
    out = new(w, h)
    return over(out, rounded_panel(int(w * 0.75), h, 30, (40, 40, 90, 230), (20, 20, 50, 230), (250, 210, 80), 4,
                                   gloss=0.3))


def badge_no_ads(w=120):
    out = new(w, w)
    over(out, paint(Mask(w, w).circle(w / 2, w / 2, w / 2 - 1).img(), (120, 0, 0)))
    over(out, paint(Mask(w, w).circle(w / 2, w / 2, w / 2 - 5).img(), vgrad(w, w, (255, 90, 80), (200, 20, 20))))
    return centred(out, fit_label("NO ADS", w * 0.8, w * 0.4, outline=(110, 0, 0)))


def shelter():
    w, h = 300, 90
    out = new(w, h)
    stripes = new(w, h)
    for i in range(10):
        col = (230, 50, 60) if i % 2 == 0 else (255, 245, 235)
        over(stripes, paint(Mask(w, h).rect((i * w / 10, 0, (i + 1) * w / 10, h)).img(), col))
    shape = Mask(w, h).rrect((0, 0, w - 1, h * 0.62), 10)
    for i in range(10):
        shape.circle((i + 0.5) * w / 10, h * 0.62, w / 20)
    over(out, paint(shape.img(), stripes))
    return with_shadow(out, 3, 3, 0.35)


def shop_button():
    """The store writes a pack's price 0.07 of this picture's height above its lower edge: the
    button is drawn above a clear strip, so the price stands whole under its foot."""
    w, h, strip = 200, 130, 26
    return over(new(w, h), rounded_panel(w, h - strip, 26, (170, 225, 255), (90, 170, 235), (30, 90, 160), 4, 0.7))


def shop_no_ads_tag():
    """"No Ads" on two lines: narrow enough to stand beside a pack, its letters 12 px tall at the
    store's scale on a 540-point window."""
    w, h = 104, 88
    red = styles.RED
    out = rounded_panel(w, h, 26, red, darken(red, 0.2), darken(red, 0.55), 3, gloss=0.5)
    for word, cy in (("No", 0.3 * h), ("Ads", 0.7 * h)):
        centred(out, label(word, 36, outline=darken(red, 0.6), ow=3), cy=cy)
    return out


def shop_background():
    return rounded_panel(256, 300, 24, (255, 248, 225), (240, 220, 180), (190, 150, 100), 4)


def video_button():
    out = button(280, 110, (255, 150, 20))
    centred(out, icons.film(64), cx=68)
    return centred(out, fit_label("Watch", 150, 60, outline=(140, 70, 0)), cx=180, cy=52)


def big_bubble(colour):
    return sphere(128, colour, gloss=0.9)


def popup_skull():
    return with_shadow(icons.skull(160), 3, 4)


def separator(w, h, colour):
    line = paint(Mask(w, h).ellipse((0, 0, w - 1, h - 1)).img(), colour)
    return over(line, opacity(glow(w, h), 0.5))


def progress_bar():
    # uniform along x so stretching keeps the ends clean; shading across
    return paint(Image.new("L", (32, 24), 255), vgrad(32, 24, (255, 255, 255), (200, 200, 200)))


def square(size, colour):
    return paint(Image.new("L", (size, size), 255), colour)


def dot(size, colour):
    return paint(Mask(size, size).circle(size / 2, size / 2, size / 2 - 1).img(), colour)


def white_star(size):
    return star(size, (255, 255, 255), border=(170, 170, 170))


def white_moon(size):
    return moon(size, (255, 255, 255))


# Stored smaller than made (pixels a point): on a 540-point-wide phone screen the plate draws
# balls, their layers, scraps and bursts, keys and the hexagon at a quarter to a half of their
# size, and these few others draw at half or less.
_PLATE = (["%sBall.png" % c for c in ("Red", "Green", "Blue", "Yellow", "Purple", "Gray", "Black", "White", "Skull",
                                       "Virus", "Bat", "Chocolate", "ExpandChocolate")]
          + ["ColorSwitchRing.png", "ColorSwitchPlate.png", "ChocolateSecondLayer.png", "CenterHexagon.png",
             "VortelWindEffect.png", "BallIndangerRing.png", "RoundCircle.png"]
          + ["shutter%d.png" % i for i in range(10)] + ["key_%02d.png" % n for n in range(1, 61)]
          + ["BallBurstFrame%d.png" % i for i in range(5)] + ["ChocolateScrap%d.png" % i for i in range(8)]
          + ["ChocolateSecondLayerScrap%d.png" % i for i in range(3)]
          + ["ExpandChocolateScrap%d.png" % i for i in range(4)] + ["HexagonPart%d.png" % i for i in range(6)])
SCALES = dict.fromkeys(_PLATE + ["ShooterTarget.png", "GuideHand.png", "LevelWinDialogBestScoreTitle.png"], 0.5)
# The progress bar reveals its frame's whole width, so it keeps its transparent margin.
WHOLE = {"ProgressBar.png"}


def frames():
    t = styles
    table = [(name, ball, c) for name, c in BALL_COLOURS.items()]
    table += [
        ("BlackBall.png", ball, ((45, 45, 55),)),
        ("WhiteBall.png", ball, ((250, 250, 250),)),
        ("SkullBall.png", icon_ball, ((90, 40, 120), icons.skull, 0.74)),
        ("VirusBall.png", virus_ball, ()),
        ("BatBall.png", icon_ball, ((150, 110, 210), icons.bat, 0.95)),
        ("ColorSwitchRing.png", switch_ring, ()),
        ("ColorSwitchPlate.png", switch_plate, ()),
        ("ChocolateBall.png", chocolate, ("one",)),
        ("ChocolateSecondLayer.png", chocolate, ("two",)),
        ("ExpandChocolateBall.png", chocolate, ("expand",)),
        ("CenterHexagon.png", hexagon_frame, ()),
        ("BallIndangerRing.png", ring, (150, 66, 6)),
        ("VortelWindEffect.png", wind_effect, ()),
        ("ScreenLaserGlow.png", vertical_fade, (32, 64)),
        ("ShooterTarget.png", shooter_target, ()),
        ("GuideHand.png", icons.hand, (128,)),
        ("AimingArrowBody.png", beam, (32, 24, 0.5)),
        ("AimingArrowHead.png", lambda: paint(Mask(48, 48).poly([(4, 4), (46, 24), (4, 44), (14, 24)]).img(), WHITE), ()),
        ("LaserBeamSegment.png", beam, (32, 16, 0.2)),
        ("LaserBeamHeadRing.png", ring, (64, 24, 5)),
        ("SparkParticle.png", lambda: over(glow(24, power=2.5), icons.star_shape(24, WHITE)), ()),
        ("LevelKey.png", icons.key, (96,)),
        ("LevelKeyGlow.png", glow, (96, None, (255, 250, 200), 1.0)),
        ("ProgressBar.png", progress_bar, ()),
        ("ProgressBarStar.png", white_star, (64,)),
        ("ProgressBarMoon.png", white_moon, (64,)),
        ("ProgressStarGlow.png", glow, (96, None, WHITE, 1.0)),
        ("ProgressMoonGlow.png", glow, (96, None, WHITE, 1.0)),
        ("DebugRedDot.png", dot, (16, (255, 0, 0))),
        ("DebugSquare.png", square, (16, WHITE)),
        ("RoundCircle.png", ring, (BALL, BALL / 2 - 2, 3, False)),
        ("PopUpSkull.png", popup_skull, ()),
        # The config menu stacks its 80-pixel buttons 50/0.6 pixels apart up from the gear: drawn a
        # little inside their pictures, the balls keep clear of each other.
        ("ConfigButton.png", hud_button, (icons.gear, (90, 110, 140), 96, 0.56, 82)),
        ("VortelWindButton.png", hud_button, (icons.lollipop, (255, 170, 220), 100, 0.7)),
        ("LaserButton.png", hud_button, (icons.crosshair, (80, 90, 110), 96, 0.66)),
        ("LaserButtonActivate.png", laser_active, ()),
        ("SoundButton.png", hud_button, (icons.speaker, (40, 170, 230), 80, 0.56, 76)),
        ("MuteSlash.png", icons.slash, (80,)),
        ("StoreButton.png", hud_button, (icons.cart, (250, 150, 30), 80, 0.56, 76)),
        ("ReplayButton.png", hud_button, (icons.replay, (60, 190, 80), 80, 0.56, 76)),
        ("InGameBackButton.png", hud_button, (icons.arrow_left, (230, 70, 70), 80, 0.56, 76)),
        ("CheerUpNice.png", word, ("Nice", t.CHEER[0], 380, 150)),
        ("CheerUpCool.png", word, ("Cool", t.CHEER[1], 380, 150)),
        ("CheerUpGreat.png", word, ("Great", t.CHEER[2], 380, 150)),
        ("CheerUpWonderful.png", word, ("Wonderful", t.CHEER[3], 500, 150)),
        ("CheerUpIncredible.png", word, ("Incredible", t.CHEER[4], 500, 150)),
        ("LevelStartLabel.png", start_label, ("Level", "classic")),
        ("RoundStartLabel.png", start_label, ("Round", "endless")),
        ("LevelStartGoLabel.png", lambda: label("Go!", 96, fill=t.GOLD, outline=t.GOLD_EDGE, ow=7), ()),
        ("SlideInMessageBar.png", slide_bar, ()),
        ("RedButton.png", button, (280, 110, t.RED)),
        ("DialogRetryButtonLabel.png", t.button_label, ("Retry", t.RED)),
        ("DialogPlayOnButtonLabel.png", t.button_label, ("Play On", t.GREEN)),
        ("NoAdsBadge.png", badge_no_ads, ()),
        ("LevelFailUseLollipopLabel.png", t.message, ("Use a lollipop to continue", 560)),
        ("ShopPanelBackground.png", shop_background, ()),
        ("ShopPanelShelter.png", shelter, ()),
        ("ShopLollipopLabel.png", t.title, ("Lollipop", 260, 70)),
        ("ShopTargetLabel.png", t.title, ("Target", 260, 70)),
        ("ShopPanelButton.png", shop_button, ()),
        ("ShopPanelNoAdsLabel.png", shop_no_ads_tag, ()),
        ("ShopPanelRemoveAdsTipLabel.png", t.message, ("Any purchase removes ads", 420)),
        ("PowerUpWithVideoAdsDialogTitle.png", t.banner_title, ("Free Power-up",)),
        ("VideoAdsButton.png", video_button, ()),
        ("BigGreenBubble.png", big_bubble, (t.GREEN,)),
        ("PlayArrow.png", icons.play, (64,)),
        ("BigBlueBubble.png", big_bubble, (t.BLUE,)),
        ("BackArrow.png", icons.arrow_left, (64,)),
        ("LevelDialogTopBanner.png", titled_ribbon, (520, 140, (220, 60, 120), "Level")),
        ("LevelWinDialogScoreTitle.png", t.title, ("Score", 300, 76)),
        ("LevelWinDialogBestScoreTitle.png", t.title, ("Best Score", 560, 120)),
        ("NewRecordLabel.png", t.title, ("New Record!", 420, 90)),
        ("NewRecordSeperator.png", separator, (440, 8, (255, 220, 90))),
        ("DialogReplayButtonLabel.png", t.button_label, ("Replay", t.YELLOW)),
        ("DialogNextButtonLabel.png", t.button_label, ("Next", t.GREEN)),
        ("EndlessLevelDialogTopBanner.png", ribbon, (520, 140, (40, 140, 220))),
        ("EndlessLevelWinDialogTitle.png", t.banner_title, ("Round Clear!",)),
        ("SmallLock.png", icons.lock, (64,)),
        ("MoonBottom.png", moon, (92, (90, 90, 110))),
        ("Moon.png", moon, (92, (255, 230, 90))),
        ("EndlessLevelEndScoreLabel.png", t.title, ("Score", 300, 64)),
        ("EndlessLevelEndTotalScoreLabel.png", t.title, ("Total Score", 400, 80)),
        ("EndlessLevelEndLoadingLabel.png", t.title, ("Loading...", 360, 70)),
        ("EndlessGameEndDialogTitle.png", t.banner_title, ("Game Over",)),
        ("EndlessGameEndBestScoreLabel.png", t.title, ("Best Score", 400, 80)),
        ("EndlessModeLeaderboardButtonLabel.png", t.button_label, ("Leaderboard", t.GREEN)),
        ("RedButtonYesLabel.png", t.button_label, ("Yes", t.RED)),
        ("GreenButtonNoLabel.png", t.button_label, ("No", t.GREEN)),
        ("SpecialOfferLuckyOfferTitle.png", t.banner_title, ("Lucky Offer",)),
        ("SpecialOfferSpecialOfferTitle.png", t.banner_title, ("Special Offer",)),
    ]
    table += [("shutter%d.png" % i, shutter, (i,)) for i in range(10)]
    table += [("key_%02d.png" % n, key_frame, (n,)) for n in range(1, 61)]
    table += [("BallBurstFrame%d.png" % i, burst, (i,)) for i in range(5)]
    table += [("ChocolateScrap%d.png" % i, scrap, ("one", i, 8)) for i in range(8)]
    table += [("ChocolateSecondLayerScrap%d.png" % i, scrap, ("two", i, 3)) for i in range(3)]
    table += [("ExpandChocolateScrap%d.png" % i, scrap, ("expand", i, 4)) for i in range(4)]
    table += [("HexagonPart%d.png" % i, hexagon_part, (i,)) for i in range(6)]
    table += [("LevelStartDigit%d.png" % d, start_digit, (d, "classic")) for d in range(10)]
    table += [("RoundStartDigit%d.png" % d, start_digit, (d, "endless")) for d in range(10)]
    return table
