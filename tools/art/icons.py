"""Icons: each draws one symbol on a transparent s x s canvas."""
import math

from draw import (WHITE, Mask, darken, lighten, new, over, paint, rgrad, star_points, vgrad, blur,
    opacity)


def gear(s, colour=WHITE):
    m = Mask(s, s)
    c = s / 2
    for i in range(8):
        a = math.radians(i * 45)
        pts = []
        for da, r in ((-0.17, 0.3), (-0.12, 0.46), (0.12, 0.46), (0.17, 0.3)):
            pts.append((c + r * s * math.cos(a + da), c + r * s * math.sin(a + da)))
        m.poly(pts)
    m.circle(c, c, s * 0.33).circle(c, c, s * 0.13, 0)
    return paint(m.img(), colour)


def speaker(s, colour=WHITE):
    m = Mask(s, s)
    m.poly([(s * 0.12, s * 0.38), (s * 0.3, s * 0.38), (s * 0.52, s * 0.18), (s * 0.52, s * 0.82),
            (s * 0.3, s * 0.62), (s * 0.12, s * 0.62)])
    for r in (0.2, 0.34):
        m.arc((s * (0.5 - r), s * (0.5 - r), s * (0.5 + r), s * (0.5 + r)), -50, 50, s * 0.07)
    return paint(m.img(), colour)


def slash(s, colour=WHITE):
    return paint(Mask(s, s).line([(s * 0.18, s * 0.18), (s * 0.82, s * 0.82)], s * 0.11).img(), colour)


def cart(s, colour=WHITE):
    m = Mask(s, s)
    m.line([(s * 0.08, s * 0.2), (s * 0.22, s * 0.2), (s * 0.32, s * 0.64), (s * 0.78, s * 0.64)], s * 0.07)
    m.poly([(s * 0.25, s * 0.3), (s * 0.9, s * 0.3), (s * 0.8, s * 0.56), (s * 0.31, s * 0.56)])
    m.circle(s * 0.38, s * 0.8, s * 0.08).circle(s * 0.72, s * 0.8, s * 0.08)
    return paint(m.img(), colour)


def replay(s, colour=WHITE):
    m = Mask(s, s)
    m.arc((s * 0.18, s * 0.18, s * 0.82, s * 0.82), -60, 220, s * 0.12)
    m.poly([(s * 0.62, s * 0.06), (s * 0.86, s * 0.3), (s * 0.56, s * 0.38)])
    return paint(m.img(), colour)


def arrow_left(s, colour=WHITE):
    m = Mask(s, s)
    m.poly([(s * 0.1, s * 0.5), (s * 0.48, s * 0.14), (s * 0.48, s * 0.36), (s * 0.88, s * 0.36),
            (s * 0.88, s * 0.64), (s * 0.48, s * 0.64), (s * 0.48, s * 0.86)])
    return paint(m.img(), colour)


def play(s, colour=WHITE):
    return paint(Mask(s, s).poly([(s * 0.28, s * 0.15), (s * 0.86, s * 0.5), (s * 0.28, s * 0.85)]).img(), colour)


def lock(s, body=(255, 200, 40)):
    out = new(s, s)
    shackle = Mask(s, s).arc((s * 0.26, s * 0.08, s * 0.74, s * 0.6), 180, 360, s * 0.11)
    shackle.rect((s * 0.26, s * 0.33, s * 0.37, s * 0.5)).rect((s * 0.63, s * 0.33, s * 0.74, s * 0.5))
    over(out, paint(shackle.img(), (150, 150, 165)))
    over(out, paint(Mask(s, s).rrect((s * 0.14, s * 0.42, s * 0.86, s * 0.94), s * 0.1).img(), darken(body, 0.45)))
    over(out, paint(Mask(s, s).rrect((s * 0.18, s * 0.46, s * 0.82, s * 0.9), s * 0.08).img(),
                    vgrad(s, s, lighten(body, 0.4), darken(body, 0.2))))
    hole = Mask(s, s).circle(s * 0.5, s * 0.62, s * 0.07).rect((s * 0.47, s * 0.64, s * 0.53, s * 0.8))
    return over(out, paint(hole.img(), darken(body, 0.6)))


def skull(s, bone=(245, 240, 225), dark=(40, 20, 50)):
    out = new(s, s)
    head = lambda g: (Mask(s, s).circle(s * 0.5, s * 0.42, s * 0.36 + g)
                      .rrect((s * 0.3 - g, s * 0.55 - g, s * 0.7 + g, s * 0.88 + g), s * 0.08 + g))
    over(out, paint(head(s * 0.04).img(), dark))
    over(out, paint(head(0).img(), bone))
    holes = Mask(s, s).ellipse((s * 0.27, s * 0.36, s * 0.45, s * 0.56)).ellipse((s * 0.55, s * 0.36, s * 0.73, s * 0.56))
    holes.poly([(s * 0.5, s * 0.58), (s * 0.44, s * 0.69), (s * 0.56, s * 0.69)])
    for x in (0.4, 0.5, 0.6):
        holes.rect((s * (x - 0.012), s * 0.76, s * (x + 0.012), s * 0.88))
    return over(out, paint(holes.img(), dark))


def crosshair(s, colour=WHITE, ring=(230, 40, 40)):
    out = new(s, s)
    c = s / 2
    m = Mask(s, s).ring(c, c, s * 0.42, s * 0.09).ring(c, c, s * 0.22, s * 0.07)
    over(out, paint(m.img(), ring))
    cross = Mask(s, s)
    for a, b in (((c, s * 0.02), (c, s * 0.3)), ((c, s * 0.7), (c, s * 0.98)),
                 ((s * 0.02, c), (s * 0.3, c)), ((s * 0.7, c), (s * 0.98, c))):
        cross.line([a, b], s * 0.07, round_caps=False)
    cross.circle(c, c, s * 0.06)
    return over(out, paint(cross.img(), colour))


def lollipop(s):
    out = new(s, s)
    over(out, paint(Mask(s, s).line([(s * 0.56, s * 0.56), (s * 0.86, s * 0.94)], s * 0.08).img(), (250, 240, 220)))
    over(out, paint(Mask(s, s).circle(s * 0.42, s * 0.4, s * 0.34).img(), (160, 20, 90)))
    swirl = new(s, s)
    cols = [(255, 70, 150), (255, 255, 255), (255, 200, 40), (255, 255, 255), (80, 200, 255), (255, 255, 255)]
    for i, col in enumerate(cols):
        m = Mask(s, s)
        m.d.pieslice([v * 4 for v in (s * 0.1, s * 0.08, s * 0.74, s * 0.72)], i * 60, i * 60 + 60, fill=255)
        over(swirl, paint(m.img(), col))
    inner = Mask(s, s).circle(s * 0.42, s * 0.4, s * 0.3).img()
    over(out, paint(inner, swirl))
    return over(out, opacity(paint(Mask(s, s).ellipse((s * 0.22, s * 0.16, s * 0.46, s * 0.32)).img(), WHITE), 0.6))


def gift_box(s, box=(170, 70, 220), ribbon=(255, 215, 60)):
    out = new(s, s)
    over(out, paint(Mask(s, s).rrect((s * 0.12, s * 0.42, s * 0.88, s * 0.92), s * 0.06).img(),
                    vgrad(s, s, lighten(box, 0.15), darken(box, 0.35))))
    over(out, paint(Mask(s, s).rrect((s * 0.06, s * 0.28, s * 0.94, s * 0.46), s * 0.05).img(),
                    vgrad(s, s, lighten(box, 0.35), box)))
    r = Mask(s, s).rect((s * 0.44, s * 0.28, s * 0.56, s * 0.92))
    r.ellipse((s * 0.2, s * 0.08, s * 0.5, s * 0.32)).ellipse((s * 0.5, s * 0.08, s * 0.8, s * 0.32))
    r.ellipse((s * 0.3, s * 0.15, s * 0.45, s * 0.27), 0).ellipse((s * 0.55, s * 0.15, s * 0.7, s * 0.27), 0)
    return over(out, paint(r.img(), vgrad(s, s, lighten(ribbon, 0.3), darken(ribbon, 0.15))))


def film(s, colour=WHITE):
    m = Mask(s, s).rrect((s * 0.08, s * 0.26, s * 0.66, s * 0.74), s * 0.08)
    m.poly([(s * 0.68, s * 0.5), (s * 0.94, s * 0.3), (s * 0.94, s * 0.7)])
    m.poly([(s * 0.28, s * 0.36), (s * 0.5, s * 0.5), (s * 0.28, s * 0.64)], 0)
    return paint(m.img(), colour)


def letter_f(s, colour=WHITE):
    m = Mask(s, s)
    m.rrect((s * 0.42, s * 0.2, s * 0.58, s * 0.95), s * 0.04)
    m.arc((s * 0.42, s * 0.06, s * 0.82, s * 0.46), 180, 290, s * 0.16)
    m.rect((s * 0.3, s * 0.42, s * 0.72, s * 0.55))
    return paint(m.img(), colour)


def friends(s, colour=WHITE):
    m = Mask(s, s)
    for cx, k in ((0.36, 1.0), (0.66, 0.85)):
        m.circle(s * cx, s * (0.32 + (1 - k) * 0.1), s * 0.14 * k)
        m.ellipse((s * (cx - 0.24 * k), s * 0.52, s * (cx + 0.24 * k), s * (0.52 + 0.5 * k)))
    m.rect((0, s * 0.82, s, s), 0)
    return paint(m.img(), colour)


def key(s, gold=(255, 205, 50)):
    """A key lying across the frame, bow at the left."""
    out = new(s, s)

    def shape(g):
        m = Mask(s, s)
        m.circle(s * 0.27, s * 0.5, s * 0.2 + g)
        m.rrect((s * 0.4 - g, s * 0.44 - g, s * 0.93 + g, s * 0.56 + g), s * 0.03)
        m.rect((s * 0.72 - g, s * 0.54, s * 0.79 + g, s * 0.7 + g)).rect((s * 0.83 - g, s * 0.54, s * 0.9 + g, s * 0.66 + g))
        m.circle(s * 0.27, s * 0.5, max(1, s * 0.08 - g), 0)
        return m.img()
    over(out, paint(shape(s * 0.03), darken(gold, 0.55)))
    over(out, paint(shape(0), rgrad(s, s, s * 0.35, s * 0.35, s * 0.6, lighten(gold, 0.5), darken(gold, 0.15))))
    return out


def hand(s, skin=(255, 214, 170), line=(120, 70, 40)):
    """Pointing hand with the fingertip at the top-left corner."""
    out = new(s, s)

    def shape(g):
        m = Mask(s, s)
        m.line([(s * 0.1, s * 0.1), (s * 0.5, s * 0.5)], s * 0.16 + 2 * g)
        m.circle(s * 0.64, s * 0.66, s * 0.27 + g)
        m.line([(s * 0.44, s * 0.7), (s * 0.3, s * 0.56)], s * 0.14 + 2 * g)
        return m.img()
    over(out, paint(shape(s * 0.035), line))
    over(out, paint(shape(0), vgrad(s, s, lighten(skin, 0.3), darken(skin, 0.08))))
    return out


def coin(s, gold=(255, 200, 40), squash=1.0):
    out = new(s, s)
    w = s * 0.45 * squash
    over(out, paint(Mask(s, s).ellipse((s / 2 - w, s * 0.05, s / 2 + w, s * 0.95)).img(), darken(gold, 0.4)))
    w2 = max(1, w - s * 0.06)
    over(out, paint(Mask(s, s).ellipse((s / 2 - w2, s * 0.11, s / 2 + w2, s * 0.89)).img(),
                    rgrad(s, s, s * 0.4, s * 0.35, s * 0.55, lighten(gold, 0.5), gold)))
    return out


def fireball(s, tail=False):
    out = new(s, s)
    if tail:
        m = Mask(s, s).poly([(s * 0.05, s * 0.2), (s * 0.65, s * 0.35), (s * 0.65, s * 0.65), (s * 0.05, s * 0.8)])
        over(out, blur(paint(m.img(), (255, 140, 20, 200)), s / 20))
    over(out, blur(paint(Mask(s, s).circle(s * 0.62, s * 0.5, s * 0.34).img(), (255, 90, 0)), s / 30))
    over(out, paint(Mask(s, s).circle(s * 0.62, s * 0.5, s * 0.26).img(),
                    rgrad(s, s, s * 0.58, s * 0.45, s * 0.28, (255, 255, 200), (255, 120, 0))))
    return out


def bumper(s, colour=(60, 160, 255), pulse=0):
    out = new(s, s)
    c = s / 2
    if pulse:
        r = s * (0.3 + 0.06 * pulse)
        over(out, paint(Mask(s, s).ring(c, c, r, s * 0.04).img(), lighten(colour, 0.4) + (255 - 50 * pulse,)))
        return out
    over(out, paint(Mask(s, s).circle(c, c, s * 0.44).img(), darken(colour, 0.5)))
    over(out, paint(Mask(s, s).circle(c, c, s * 0.38).img(), rgrad(s, s, c * 0.8, c * 0.7, s * 0.4, lighten(colour, 0.5), colour)))
    return over(out, paint(Mask(s, s).circle(c, c, s * 0.14).img(), WHITE))


def bat(s, colour=(25, 15, 35)):
    c = s / 2
    pts = [(c, s * 0.36), (c + s * 0.06, s * 0.3), (c + s * 0.09, s * 0.38), (c + s * 0.42, s * 0.3),
           (c + s * 0.34, s * 0.5), (c + s * 0.24, s * 0.46), (c + s * 0.18, s * 0.6), (c + s * 0.08, s * 0.54),
           (c, s * 0.68)]
    mirrored = [(2 * c - x, y) for x, y in reversed(pts[1:-1])]
    m = Mask(s, s).poly(pts + mirrored)
    out = paint(m.img(), colour)
    eyes = Mask(s, s).circle(c - s * 0.03, s * 0.42, s * 0.018).circle(c + s * 0.03, s * 0.42, s * 0.018)
    return over(out, paint(eyes.img(), (255, 220, 60)))


def person(s, colour):
    out = new(s, s)
    over(out, paint(Mask(s, s).circle(s * 0.5, s * 0.38, s * 0.2).img(), colour))
    over(out, paint(Mask(s, s).ellipse((s * 0.16, s * 0.62, s * 0.84, s * 1.2)).img(), colour))
    return out




def star_shape(s, colour):
    return paint(Mask(s, s).poly(star_points(s / 2, s * 0.53, s * 0.48, s * 0.21)).img(), colour)
