"""House style: the palette and the few text-picture looks every atlas shares."""
from draw import darken, fit_label, rounded_panel, centred

BALL = 128  # every ball-sized frame is BALL x BALL

RED = (235, 60, 55)
GREEN = (70, 200, 60)
YELLOW = (255, 190, 30)
BLUE = (40, 140, 235)
PURPLE = (160, 80, 220)
FB_BLUE = (59, 89, 152)

GOLD = ((255, 250, 160), (255, 170, 0))
GOLD_EDGE = (110, 50, 0)
CYAN = ((210, 255, 255), (40, 190, 255))
CYAN_EDGE = (0, 50, 110)
CHEER = [((200, 255, 150), (40, 190, 40)), ((200, 240, 255), (30, 140, 255)), ((255, 240, 150), (255, 130, 0)),
         ((255, 200, 245), (230, 50, 190)), ((255, 255, 170), (240, 40, 40))]

BUTTON_LABEL = (230, 84)  # fits a 280 x 110 button at scale 0.8


def button_label(text, colour):
    """White word with an outline in the button's own dark shade. Buttons stand in pairs, so no
    word is drawn larger than the longest pair word ("Play On") fits: Retry and Play On read alike."""
    tallest = fit_label("Play On", BUTTON_LABEL[0], BUTTON_LABEL[1], ow=5).height
    return fit_label(text, BUTTON_LABEL[0], min(BUTTON_LABEL[1], tallest), outline=darken(colour, 0.6), ow=5)


def title(text, w, h):
    return fit_label(text, w, h, fill=GOLD, outline=GOLD_EDGE, ow=max(4, int(h / 14)))


def banner_title(text):
    """Title drawn over a ribbon banner at the banner's scale."""
    return fit_label(text, 380, 76, outline=(90, 20, 60), ow=5)


def message(text, w, h=56):
    return fit_label(text, w, h, fill=((255, 255, 200), (255, 215, 60)), outline=(90, 50, 0), ow=4)


def tag(text, w, h, colour):
    out = rounded_panel(w, h, h * 0.35, colour, darken(colour, 0.2), darken(colour, 0.55), 3, gloss=0.5)
    return centred(out, fit_label(text, w * 0.86, h * 0.8, outline=darken(colour, 0.6), ow=3))
