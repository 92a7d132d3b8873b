"""Frames shared by every scene: dialog base, buttons, stars, power-up icons, offer parts."""
import math

from PIL import ImageChops

import icons
import styles
from draw import (WHITE, Mask, blur, button, centred, fit, glow, label, new, opacity, over, paint, rgrad,
    rounded_panel, solid, sphere, star, star_points, canvas_of)
from game_scene import ribbon

PANEL = (640, 800)
PANEL_TOP = (70, 60, 150)
PANEL_BOTTOM = (35, 30, 90)


def dialog_panel(size=PANEL):
    w, h = size
    out = rounded_panel(w, h, 56, (150, 120, 240), (90, 70, 190), (30, 20, 70), 6)
    over(out, rounded_panel(w - 36, h - 36, 42, PANEL_TOP, PANEL_BOTTOM, (20, 15, 55), 3), (18, 18))
    gloss = Mask(w, h).rrect((30, 26, w - 30, min(120, h * 0.3)), 36).img()
    return over(out, paint(gloss, (255, 255, 255, 22)))


def close_button(size=80, colour=styles.RED):
    out = sphere(size, colour, gloss=0.6)
    x = Mask(size, size).line([(size * 0.32, size * 0.32), (size * 0.68, size * 0.68)], size * 0.12)
    x.line([(size * 0.68, size * 0.32), (size * 0.32, size * 0.68)], size * 0.12)
    return over(out, paint(x.img(), WHITE))


def back_button(colour=styles.BLUE):
    out = button(140, 110, colour)
    return centred(out, icons.arrow_left(76), cy=52)


def notification_bar():
    # Slim: the unlock text is scaled with the bar's height, and its longest line must fit beside
    # the icon across the bar's width.
    w, h = 640, 72
    out = new(w, h)
    over(out, paint(Mask(w, h).rrect((0, -40, w - 1, h - 1), 28).img(), (250, 200, 60)))
    return over(out, paint(Mask(w, h).rrect((5, -40, w - 6, h - 6), 24).img(),
                           rgrad(w, h, w / 2, 0, w * 0.6, (80, 70, 170, 240), (30, 25, 80, 240))))


def bottom_slot():
    return rounded_panel(340, 110, 30, (25, 20, 60, 220), (45, 40, 100, 220), (130, 110, 220), 3)


def discount_badge(size=120):
    out = new(size, size)
    c = size / 2
    burst = star_points(c, c, size * 0.49, size * 0.41, n=16, rot=0)
    over(out, paint(Mask(size, size).poly(burst).img(), (150, 20, 20)))
    burst_in = star_points(c, c, size * 0.45, size * 0.37, n=16, rot=0)
    return over(out, paint(Mask(size, size).poly(burst_in).img(), rgrad(size, size, c * 0.8, c * 0.7, size * 0.5,
                                                                         (255, 120, 90), (220, 30, 30))))


def slash_line():
    w, h = 110, 12
    return paint(Mask(w, h).line([(4, h * 0.6), (w - 4, h * 0.4)], 7).img(), (235, 30, 30))


def starter_pack_icon():
    """Gift above, a plain plate below for the two text lines drawn on it: the plate is wide, so
    "STARTER PACK" and the countdown read at 12 px at the size the hosts give it."""
    w, h = 256, 170
    out = new(w, h)
    over(out, rounded_panel(w, int(h * 0.52), 20, (255, 120, 60), (200, 40, 40), (110, 20, 20), 4, 0.5), (0, int(h * 0.48)))
    return centred(out, icons.gift_box(100, box=(60, 170, 255)), cy=h * 0.3)


def rays(size=128, n=12):
    """A soft halo, drawn at twice its button's size over the top bar and added twice (two copies
    turn against each other): dim enough that the bar keeps its colour and its texts read."""
    out = opacity(glow(size, colour=(255, 240, 170), power=1.4), 0.2)
    m = Mask(size, size)
    c = size / 2
    for i in range(n):
        a = 2 * math.pi * i / n
        d = math.pi / n * 0.45
        m.poly([(c, c), (c + c * math.cos(a - d), c + c * math.sin(a - d)), (c + c * math.cos(a + d), c + c * math.sin(a + d))])
    fade = glow(size, power=0.8).getchannel("A")
    beams = opacity(paint(ImageChops.multiply(m.img(), fade), (255, 245, 190)), 0.22)
    return over(out, blur(beams, 1))


def bubble_shadow():
    w, h = 128, 48
    return opacity(blur(paint(Mask(w, h).ellipse((10, 10, w - 10, h - 10)).img(), (0, 0, 0)), 6), 0.8)


PRICE_CHARS = [("powerup_price_digit_%d.png" % d, str(d)) for d in range(10)] + [
    ("powerup_price_digit_dot.png", "."), ("powerup_price_digit_dollar.png", "$"),
    ("powerup_price_digit_euro.png", "\u20ac"), ("powerup_price_digit_pound.png", "\u00a3"),
    ("powerup_price_digit_yuan.png", "\u00a5")]


def price_char(ch):
    im = label(ch, 60, fill=((255, 255, 220), (255, 220, 60)), outline=(20, 90, 20), ow=5)
    width = label("0", 60, ow=5).width
    if ch.isdigit():
        w = int(width * (0.8 if ch == "1" else 1.0))
        return canvas_of(fit(im, w, im.height), w, im.height)
    return im


# Stored smaller than made (pixels a point): dialogs draw their panel at under 0.75 of its size.
SCALES = {"DialogPanel.png": 0.75}


def frames():
    t = styles
    table = [
        ("DialogPanel.png", dialog_panel, ()),
        ("CloseButton.png", close_button, ()),
        ("GreenButton.png", button, (280, 110, t.GREEN)),
        ("YellowButton.png", button, (280, 110, t.YELLOW)),
        ("OkButtonLabel.png", t.button_label, ("OK", t.GREEN)),
        ("YellowButtonNoLabel.png", t.button_label, ("No", t.YELLOW)),
        ("GreenButtonSureLabel.png", t.button_label, ("Sure", t.GREEN)),
        ("YellowStar.png", star, (100, (255, 215, 0))),
        ("YellowStarBottom.png", star, (100, (70, 70, 95), (30, 30, 45))),
        ("VortelWindIcon.png", icons.lollipop, (120,)),
        ("TargetIcon.png", icons.crosshair, (120,)),
        ("OrangeBall.png", sphere, (64, (255, 150, 20))),
        ("BlackMask.png", solid, (16, 16, (0, 0, 0))),
        ("BlueBackButton.png", back_button, ()),
        ("NotificationBar.png", notification_bar, ()),
        ("SpecialOfferTopBanner.png", ribbon, (520, 140, (255, 110, 30))),
        ("SpecialOfferDialogBotButtonSlot.png", bottom_slot, ()),
        ("MiddleGreenButton.png", button, (180, 80, t.GREEN)),
        ("SpecialOfferDiscountBadge.png", discount_badge, ()),
        ("RedHorizonSlash.png", slash_line, ()),
        ("SpecialOfferCrazyOfferTitle.png", t.banner_title, ("Crazy Offer",)),
        ("SpecialOfferBonusDealTitle.png", t.banner_title, ("Bonus Deal",)),
        ("SpecialOfferStarterPackTitle.png", t.banner_title, ("Starter Pack",)),
        ("StarterPackIcon.png", starter_pack_icon, ()),
        ("HighlightGlow.png", rays, ()),
        ("PurpleGiftBox.png", icons.gift_box, (120,)),
        ("BubbleShadow.png", bubble_shadow, ()),
        ("interstitial_close_button.png", close_button, (64, (60, 60, 70))),
    ]
    table += [(name, price_char, (ch,)) for name, ch in PRICE_CHARS]
    return table
