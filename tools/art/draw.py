"""Drawing vocabulary shared by every atlas: masks, gradients, spheres, panels,
buttons, text pictures, glows and stars. Everything is drawn at a fixed
supersampling and reduced with a box filter, so output is deterministic."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
BOLD = "DejaVuSans-Bold.ttf"
REGULAR = "DejaVuSans.ttf"
SERIF_BOLD = "DejaVuSerif-Bold.ttf"

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

_fonts = {}
_RADIAL = Image.radial_gradient("L")


def font(size, face=BOLD):
    key = (face, int(size))
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_DIR + face, int(size))
    return _fonts[key]


def new(w, h, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", (int(w), int(h)), colour)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def lighten(c, t):
    return mix(c[:3], WHITE, t)


def darken(c, t):
    return mix(c[:3], BLACK, t)


class Mask:
    """An antialiased greyscale mask drawn in target pixels."""

    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.im = Image.new("L", (self.w * SS, self.h * SS), 0)
        self.d = ImageDraw.Draw(self.im)

    @staticmethod
    def _box(box):
        return [v * SS for v in box]

    def ellipse(self, box, fill=255):
        self.d.ellipse(self._box(box), fill=fill)
        return self

    def circle(self, cx, cy, r, fill=255):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r), fill)

    def rrect(self, box, r, fill=255):
        self.d.rounded_rectangle(self._box(box), radius=r * SS, fill=fill)
        return self

    def rect(self, box, fill=255):
        self.d.rectangle(self._box(box), fill=fill)
        return self

    def poly(self, pts, fill=255):
        self.d.polygon([(x * SS, y * SS) for x, y in pts], fill=fill)
        return self

    def line(self, pts, width, fill=255, round_caps=True):
        sp = [(x * SS, y * SS) for x, y in pts]
        self.d.line(sp, fill=fill, width=int(width * SS), joint="curve")
        if round_caps:
            r = width * SS / 2
            for x, y in (sp[0], sp[-1]):
                self.d.ellipse((x - r, y - r, x + r, y + r), fill=fill)
        return self

    def ring(self, cx, cy, r, width, fill=255):
        self.circle(cx, cy, r, fill)
        return self.circle(cx, cy, r - width, 0 if fill else 255)

    def arc(self, box, start, end, width, fill=255):
        self.d.arc(self._box(box), start, end, fill=fill, width=int(width * SS))
        return self

    def img(self):
        return self.im.reduce(SS)


def solid(w, h, colour):
    c = tuple(colour) + (255,) * (4 - len(colour))
    return Image.new("RGBA", (int(w), int(h)), c)


def paint(mask, colour):
    """Colour (or an RGBA image) shown through a mask."""
    if isinstance(colour, Image.Image):
        layer = colour.copy()
    else:
        layer = solid(mask.width, mask.height, colour)
    layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
    return layer


def vgrad(w, h, top, bottom):
    g = Image.linear_gradient("L").resize((max(1, int(w)), max(1, int(h))), Image.BILINEAR)
    return Image.composite(solid(w, h, bottom), solid(w, h, top), g)


def radial_t(w, h, cx, cy, r, curve=lambda t: t):
    """Mask whose value is curve(distance / r) * 255, clamped at distance r."""
    side = max(2, int(round(2 * r)))
    g = _RADIAL.resize((side, side), Image.BILINEAR)
    t = Image.new("L", (int(w), int(h)), 255)
    t.paste(g, (int(round(cx - side / 2)), int(round(cy - side / 2))))
    lut = [int(round(255 * max(0.0, min(1.0, curve(min(v / 181.0, 1.0)))))) for v in range(256)]
    return t.point(lut)


def rgrad(w, h, cx, cy, r, inner, outer, curve=lambda t: t):
    m = radial_t(w, h, cx, cy, r, curve)
    return Image.composite(solid(w, h, outer), solid(w, h, inner), m)


def over(base, top, xy=(0, 0)):
    """Composites top onto base in place; parts outside base are cut off."""
    x, y = int(xy[0]), int(xy[1])
    if x < 0 or y < 0:
        top = top.crop((max(0, -x), max(0, -y), top.width, top.height))
        x, y = max(0, x), max(0, y)
    if top.width > 0 and top.height > 0 and x < base.width and y < base.height:
        top = top.crop((0, 0, min(top.width, base.width - x), min(top.height, base.height - y)))
        base.alpha_composite(top, (x, y))
    return base


def centred(base, top, cx=None, cy=None):
    cx = base.width / 2 if cx is None else cx
    cy = base.height / 2 if cy is None else cy
    return over(base, top, (round(cx - top.width / 2), round(cy - top.height / 2)))


def opacity(im, a):
    out = im.copy()
    out.putalpha(out.getchannel("A").point(lambda v: int(v * a)))
    return out


def blur(im, radius):
    return im.filter(ImageFilter.GaussianBlur(radius))


def shadow_of(im, radius, alpha=0.5, colour=BLACK):
    sh = paint(im.getchannel("A"), colour)
    return opacity(blur(sh, radius), alpha)


def with_shadow(im, dy, radius, alpha=0.45):
    pad = int(radius * 2 + abs(dy))
    out = new(im.width + 2 * pad, im.height + 2 * pad)
    over(out, shadow_of(im, radius, alpha), (pad, pad + dy))
    over(out, im, (pad, pad))
    return out


def fit(im, w, h):
    """Scale an image down (never up) to fit w x h."""
    k = min(w / im.width, h / im.height, 1.0)
    if k >= 1.0:
        return im
    return im.resize((max(1, round(im.width * k)), max(1, round(im.height * k))), Image.LANCZOS)




def canvas_of(im, w, h):
    """im centred on a transparent w x h canvas."""
    return centred(new(w, h), im)


# --- glossy shapes ---------------------------------------------------------

def sphere(size, colour, gloss=1.0, outline=True, shade=None):
    """Glossy ball lit from the upper left; shade is the colour of its dark side."""
    s = size
    disc = Mask(s, s).circle(s / 2, s / 2, s / 2 - 1).img()
    base = colour[:3]
    shade = darken(base, 0.55) if shade is None else shade
    light = (s * 0.4, s * 0.36, s * 0.8)
    body = rgrad(s, s, *light, lighten(base, 0.45), base, curve=lambda t: min(1.0, t / 0.45))
    dark = radial_t(s, s, *light, curve=lambda t: max(0.0, (t - 0.45) / 0.55) ** 1.3)
    body = Image.composite(solid(s, s, shade), body, dark)
    # a little reflected light along the lower rim gives the ball its volume
    rim = paint(Mask(s, s).circle(s / 2, s * 0.56, s * 0.42).circle(s / 2, s * 0.5, s * 0.44, 0).img(),
                lighten(base, 0.25) + (110,))
    over(body, blur(rim, s / 40))
    if gloss:
        hl = Mask(s, s).ellipse((s * 0.2, s * 0.1, s * 0.62, s * 0.4)).img()
        over(body, opacity(blur(paint(hl, WHITE), s / 28), 0.8 * gloss))
        dot = Mask(s, s).circle(s * 0.34, s * 0.22, s * 0.06).img()
        over(body, opacity(blur(paint(dot, WHITE), s / 64), gloss))
    if outline:
        ring = Mask(s, s).ring(s / 2, s / 2, s / 2 - 1, max(1.5, s / 40)).img()
        over(body, paint(ring, darken(shade, 0.35) + (200,)))
    return paint(disc, body)


def glow(w, h=None, colour=WHITE, power=2.0):
    """Soft radial light: full alpha at the centre fading to nothing at the rim."""
    h = w if h is None else h
    side = max(w, h)
    t = radial_t(side, side, side / 2, side / 2, side / 2, curve=lambda x: 1 - (1 - x) ** power)
    a = ImageChops.invert(t)
    if (w, h) != (side, side):
        a = a.resize((w, h), Image.BILINEAR)
    layer = solid(w, h, colour)
    layer.putalpha(a)
    return layer


def rounded_panel(w, h, r, top, bottom, border=None, bw=0, gloss=0.0):
    out = new(w, h)
    if border is not None and bw > 0:
        over(out, paint(Mask(w, h).rrect((0, 0, w - 1, h - 1), r).img(), border))
    inner = Mask(w, h).rrect((bw, bw, w - 1 - bw, h - 1 - bw), max(1, r - bw)).img()
    over(out, paint(inner, vgrad(w, h, top, bottom)))
    if gloss > 0:
        g = Mask(w, h).rrect((bw + h * 0.06, bw + h * 0.05, w - 1 - bw - h * 0.06, h * 0.5), max(1, r - bw - 2)).img()
        over(out, paint(g, vgrad(w, h, (255, 255, 255, int(160 * gloss)), (255, 255, 255, 0))))
    return out


def button(w, h, colour, text=None, text_colour=WHITE, radius=None):
    r = h * 0.42 if radius is None else radius
    c = colour[:3]
    out = rounded_panel(w, h, r, lighten(c, 0.25), darken(c, 0.2), darken(c, 0.55), max(3, h // 20), gloss=0.9)
    if text:
        lab = fit_label(text, w * 0.82, h * 0.62, fill=text_colour, outline=darken(c, 0.6))
        centred(out, lab, cy=h * 0.47)
    return out




# --- text pictures -----------------------------------------------------------

def text_image(text, f, fill, outline, ow, sh):
    """Text with an outline of width ow and a drop shadow sh px down; fill may be a colour or a
    (top, bottom) gradient spanning the cap height, so every glyph of a line shades alike.
    Returns the image and its offset from the pen at the ascender line."""
    l, t, r, b = f.getbbox(text, stroke_width=ow)
    w, h = r - l, b - t + sh
    outer = Image.new("L", (w, h), 0)
    ImageDraw.Draw(outer).text((-l, -t), text, font=f, fill=255, stroke_width=ow, stroke_fill=255)
    inner = Image.new("L", (w, h), 0)
    ImageDraw.Draw(inner).text((-l, -t), text, font=f, fill=255)
    out = new(w, h)
    if sh:
        over(out, opacity(paint(outer, BLACK), 0.45), (0, sh))
    if outline is not None and ow > 0:
        over(out, paint(outer, outline))
    if isinstance(fill[0], tuple):
        cap_t, cap_b = f.getbbox("H")[1] - t, f.getbbox("H")[3] - t
        column = Image.new("RGBA", (1, h))
        for y in range(h):
            column.putpixel((0, y), mix(fill[0] + (255,), fill[1] + (255,),
                                        min(1.0, max(0.0, (y - cap_t) / max(1, cap_b - cap_t)))))
        over(out, paint(inner, column.resize((w, h))))
    else:
        over(out, paint(inner, fill))
    return out, l, t


def label(text, size, fill=WHITE, outline=(40, 30, 60), ow=None, shadow=True, face=BOLD):
    """Text picture; fill may be a colour or a (top, bottom) gradient."""
    ow = max(2, int(size / 12)) if ow is None else ow
    return text_image(text, font(size, face), fill, outline, ow, int(size / 16) if shadow else 0)[0]


def fit_label(text, max_w, max_h, **kw):
    size = int(max_h)
    while size > 8:
        im = label(text, size, **kw)
        if im.width <= max_w and im.height <= max_h:
            return im
        size = int(size * 0.93)
    return label(text, 8, **kw)




# --- simple figures ---------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(size, colour, border=None):
    s = size
    c = colour[:3]
    out = new(s, s)
    pts = star_points(s / 2, s * 0.53, s * 0.48, s * 0.22)
    if border is None:
        border = darken(c, 0.45)
    over(out, paint(Mask(s, s).poly(pts).img(), border))
    inner = star_points(s / 2, s * 0.53, s * 0.41, s * 0.185)
    body = rgrad(s, s, s * 0.45, s * 0.38, s * 0.5, lighten(c, 0.45), darken(c, 0.1))
    over(out, paint(Mask(s, s).poly(inner).img(), body))
    return out


def moon(size, colour):
    s = size
    c = colour[:3]
    m = Mask(s, s).circle(s / 2, s / 2, s * 0.44).circle(s * 0.68, s * 0.38, s * 0.36, 0).img()
    edge = Mask(s, s).circle(s / 2, s / 2, s * 0.47).circle(s * 0.68, s * 0.38, s * 0.33, 0).img()
    out = paint(edge, darken(c, 0.45))
    return over(out, paint(m, rgrad(s, s, s * 0.3, s * 0.5, s * 0.5, lighten(c, 0.4), c)))


def hexagon_points(cx, cy, r, rot=0.0):
    return [(cx + r * math.cos(math.radians(rot + 60 * i)), cy - r * math.sin(math.radians(rot + 60 * i)))
            for i in range(6)]
