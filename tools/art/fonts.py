"""Bitmap fonts: AngelCode text .fnt files with one PNG page each."""
import os

from PIL import Image

import atlas
from draw import BOLD, REGULAR, SERIF_BOLD, WHITE, font, text_image

ASCII = [chr(c) for c in range(0x20, 0x7F)]
BOX = "\u25a1"  # drawn for characters a font lacks
CURRENCY = "\u20ac\u00a3\u00a5"

# name: (face, pixel size, fill (colour or top/bottom), outline colour, outline width, shadow, extra chars,
#        space advance override)
FONTS = {
    "GreenDigitFont": (BOLD, 50, ((200, 255, 120), (40, 200, 40)), (10, 70, 10), 4, True, CURRENCY, None),
    "YellowFont": (BOLD, 48, ((255, 250, 150), (255, 195, 0)), (110, 55, 0), 4, True, "", None),
    "WhiteFont": (BOLD, 50, WHITE, (40, 40, 70), 3, True, "\u2019" + CURRENCY, 10),
    "PureWhiteFont": (BOLD, 52, WHITE, None, 0, False, "", None),
    "MainFont": (BOLD, 52, WHITE, (30, 30, 90), 4, True, "", None),
    "SpecialOfferPrice": (BOLD, 50, ((255, 255, 235), (255, 225, 80)), (0, 80, 10), 4, True, CURRENCY, 12),
    "SpecialOfferDiscount": (BOLD, 50, WHITE, (140, 0, 0), 4, False, "", None),
    "LevelNumberFont": (SERIF_BOLD, 64, ((255, 250, 170), (255, 150, 0)), (100, 35, 0), 5, True, "", None),
    "font": (REGULAR, 48, WHITE, None, 0, False, "", None),
}

# Fonts drawn narrower than their face: the win dialog fans its level digits half an advance
# apart, so each digit must be about half as wide as it is tall; the dialogs' messages and titles
# must fit their panels' width. SpecialOfferPrice's narrow space lets the endless quit message's
# trailing spaces line its last two lines up on the left, as they are written to. In YellowFont the
# lock message "Get 10 more" and its six spaces centre on the star drawn 160 units right of them.
WIDTH_FACTORS = {"LevelNumberFont": 0.5, "SpecialOfferPrice": 0.85, "GreenDigitFont": 0.85, "WhiteFont": 0.9,
                 "MainFont": 0.72, "YellowFont": 0.92}


def glyph(ch, f, fill, outline, ow, shadow):
    """One glyph image and its placement relative to the pen at the ascender line."""
    l, t, r, b = f.getbbox(ch, stroke_width=ow)
    if r <= l or b <= t:
        return None, 0, 0
    return text_image(ch, f, fill, outline, ow, max(2, f.size // 18) if shadow else 0)


def build(name, spec):
    face, size, fill, outline, ow, shadow, extra, space = spec
    f = font(size, face)
    asc, desc = f.getmetrics()
    pad = ow  # line top sits above the ascender by the outline width
    chars = ASCII + [BOX] + list(extra)
    images, metrics = {}, {}
    narrow = WIDTH_FACTORS.get(name, 1.0)
    for ch in chars:
        im, l, t = glyph(ch, f, fill, outline, ow, shadow)
        advance = int(round((f.getlength(ch) + ow // 2) * narrow))
        if im is not None and narrow != 1.0:
            im = im.resize((max(1, int(round(im.width * narrow))), im.height), Image.LANCZOS)
            l = int(round(l * narrow))
        if ch == " " and space is not None:
            advance = space
        key = "%05d" % ord(ch)
        if im is not None and not ch.isspace():
            images[key] = im
        metrics[ord(ch)] = (l, t + pad, advance, key)
    tex, rects = atlas.pack(images)
    pos = {n: (x, y, w, h) for n, x, y, w, h in rects}
    page = name + "_0.png"
    line_height = asc + desc + 2 * pad
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=%d,%d outline=%d' % (name, size, atlas.PAD, atlas.PAD, ow),
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, asc + pad, tex.width, tex.height),
             'page id=0 file="%s"' % page,
             "chars count=%d" % len(metrics)]
    for code in sorted(metrics):
        l, top, advance, key = metrics[code]
        x, y, w, h = pos.get(key, (0, 0, 0, 0))
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (code, x, y, w, h, l, top, advance))
    lines.append("kernings count=0")
    return "\n".join(lines) + "\n", page, tex


def write_all(out_dir):
    pages = []
    for name in sorted(FONTS):
        text, page, tex = build(name, FONTS[name])
        atlas.write_bytes(os.path.join(out_dir, name + ".fnt"), text.encode("utf-8"))
        atlas.save_image(tex, os.path.join(out_dir, page))
        pages.append((page, tex))
    return pages
