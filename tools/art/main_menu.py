"""Main menu, leaderboard and Facebook dialog frames, and the 32 built-in avatars."""
import math
import random

import icons
import styles
from draw import (Mask, button, centred, darken, fit_label, label, lighten, new, over, paint, rgrad, rounded_panel,
    sphere, vgrad, with_shadow)
from game_scene import BALL_COLOURS

SKY = ((110, 200, 255), (190, 235, 255))


def menu_background():
    w, h = 640, 1136
    out = vgrad(w, h, (60, 120, 220), (170, 225, 255))
    rnd = random.Random(5)
    bubbles = new(w, h)
    for _ in range(26):
        r = rnd.randint(14, 60)
        x, y = rnd.randint(0, w), rnd.randint(0, int(h * 0.8))
        s = 2 * r + 2
        b = paint(Mask(s, s).ring(s / 2, s / 2, r, max(2, r / 8)).img(), (255, 255, 255, rnd.randint(60, 130)))
        over(b, paint(Mask(s, s).circle(s / 2 - r * 0.35, s / 2 - r * 0.35, r * 0.18).img(), (255, 255, 255, 120)))
        over(bubbles, b, (x - s // 2, y - s // 2))
    over(out, bubbles)
    for base, col in ((0.8, (90, 190, 90)), (0.86, (60, 160, 70))):
        hill = Mask(w, h)
        hill.poly([(0, h)] + [(x, h * base + 40 * math.sin(x / w * math.pi * 2 + base * 10)) for x in range(0, w + 1, 16)]
                  + [(w, h)])
        over(out, paint(hill.img(), col))
    return out


def title_logo():
    w, h = 580, 240
    out = new(w, h)
    word = label("Quillora", 130, fill=((255, 255, 200), (255, 160, 0)), outline=(120, 30, 90), ow=10)
    word = with_shadow(word, 6, 6, 0.4)
    centred(out, word, cy=h * 0.42)
    cols = [c[0] for c in BALL_COLOURS.values()]
    for i, c in enumerate(cols):
        b = sphere(40, c)
        over(out, b, (w / 2 - 3 * 48 + i * 48 + 4, h - 56))
    return out


CLASSIC = (255, 140, 30)
ENDLESS = (50, 150, 240)


def mode_label(text, colour):
    """Drawn at twice the size it shows at (the menu scales it by 0.45)."""
    return fit_label(text, 700, 160, outline=darken(colour, 0.6), ow=12)


def mode_button(colour):
    return button(420, 140, colour, radius=60)


def blue_slot():
    s = 96
    return over(paint(Mask(s, s).circle(s / 2, s / 2, s / 2 - 1).img(), (20, 60, 140)),
                paint(Mask(s, s).circle(s / 2, s / 2, s / 2 - 6).img(), (60, 140, 230)))


def line(w, h, colour=(200, 190, 255)):
    return paint(Mask(w, h).rect((0, 0, w, h)).img(), colour)


def facebook_square(s=100):
    out = rounded_panel(s, s, s * 0.2, lighten(styles.FB_BLUE, 0.15), styles.FB_BLUE, darken(styles.FB_BLUE, 0.5), 3)
    return centred(out, icons.letter_f(int(s * 0.8)), cy=s * 0.52)


def avatar_frame(s=80):
    """Sized for the bottom bar's own row; the table scales it to its avatars."""
    out = paint(Mask(s, s).rrect((0, 0, s - 1, s - 1), 16).rrect((9, 9, s - 10, s - 10), 10, 0).img(), (250, 205, 70))
    return over(out, paint(Mask(s, s).rrect((3, 3, s - 4, s - 4), 14).rrect((7, 7, s - 8, s - 8), 11, 0).img(),
                           (255, 240, 170)))


AVATAR_BG = [(255, 120, 120), (120, 200, 255), (140, 220, 120), (255, 200, 90),
             (200, 140, 255), (255, 160, 210), (100, 220, 200), (250, 250, 140)]
FACES = [(255, 215, 175), (230, 180, 130), (180, 130, 90), (120, 85, 60)]
ANIMALS = [None, (200, 140, 80), (160, 160, 170), (255, 170, 60)]  # person, bear, cat-grey, fox


def avatar(i):
    """A face built from the avatar number: background, face colour, ears, eyes and mouth vary."""
    s = 128
    bg, kind = AVATAR_BG[i % 8], (i // 8) % 4
    out = rounded_panel(s, s, 18, lighten(bg, 0.3), darken(bg, 0.1), darken(bg, 0.4), 3)
    skin = FACES[(i * 3) % 4] if ANIMALS[kind] is None else ANIMALS[kind]
    c = s / 2
    face = Mask(s, s).circle(c, c + 8, 40)
    if kind == 1:
        face.circle(c - 32, c - 26, 15).circle(c + 32, c - 26, 15)
    elif kind in (2, 3):
        face.poly([(c - 40, c - 4), (c - 34, c - 48), (c - 10, c - 28)]).poly([(c + 40, c - 4), (c + 34, c - 48), (c + 10, c - 28)])
    over(out, paint(face.img(), darken(skin, 0.35)))
    inner = Mask(s, s).circle(c, c + 8, 37)
    if kind == 1:
        inner.circle(c - 32, c - 26, 12).circle(c + 32, c - 26, 12)
    elif kind in (2, 3):
        inner.poly([(c - 37, c - 6), (c - 32, c - 43), (c - 12, c - 27)]).poly([(c + 37, c - 6), (c + 32, c - 43), (c + 12, c - 27)])
    over(out, paint(inner.img(), rgrad(s, s, c - 10, c - 4, 50, lighten(skin, 0.25), skin)))
    if kind == 0:
        hair = [(60, 40, 30), (230, 190, 80), (150, 60, 30), (40, 40, 50)][(i // 2) % 4]
        over(out, paint(Mask(s, s).circle(c, c + 8, 38).rect((0, c - 2, s, s), 0).img(), hair))
    eye = (30, 30, 40)
    style = i % 3
    feats = Mask(s, s)
    if style == 0:
        feats.circle(c - 14, c + 6, 5).circle(c + 14, c + 6, 5)
    elif style == 1:
        feats.ellipse((c - 20, c - 1, c - 9, c + 13)).ellipse((c + 9, c - 1, c + 20, c + 13))
    else:
        feats.arc((c - 22, c, c - 6, c + 12), 200, 340, 3).arc((c + 6, c, c + 22, c + 12), 200, 340, 3)
    mouth = (i // 3) % 3
    if mouth == 0:
        feats.arc((c - 14, c + 10, c + 14, c + 32), 20, 160, 3.5)
    elif mouth == 1:
        feats.ellipse((c - 7, c + 20, c + 7, c + 32))
    else:
        feats.line([(c - 10, c + 26), (c + 10, c + 26)], 3.5)
    over(out, paint(feats.img(), eye))
    cheeks = Mask(s, s).circle(c - 24, c + 20, 6).circle(c + 24, c + 20, 6)
    return over(out, paint(cheeks.img(), (255, 110, 120, 110)))


MEDALS = {1: ((255, 215, 40), "1"), 2: ((205, 210, 225), "2"), 3: ((220, 140, 70), "3")}


def medal(n):
    """Square, with short ribbons: the leaderboard draws it over its row, and a taller medal would
    cross the lines between the rows."""
    colour, text = MEDALS[n]
    w, h = 88, 88
    out = new(w, h)
    over(out, paint(Mask(w, h).poly([(22, 0), (44, 34), (30, 40), (6, 4)]).img(), (220, 50, 60)))
    over(out, paint(Mask(w, h).poly([(66, 0), (44, 34), (58, 40), (82, 4)]).img(), (60, 110, 220)))
    disc = sphere(76, colour, gloss=0.6)
    over(out, disc, (6, 12))
    return centred(out, label(text, 44, outline=darken(colour, 0.55), ow=4), cy=50)


def overlay(icon, w=520, h=100):
    """Button-sized canvas with the icon near the left end."""
    out = new(w, h)
    return centred(out, icon(int(h * 0.72)), cx=h * 0.55)


# Stored smaller than made (pixels a point): the background fills a 540-point-wide screen at 0.84.
SCALES = {"MainMenuBackground.png": 0.875}


def frames():
    t = styles
    table = [
        ("MainMenuBackground.png", menu_background, ()),
        ("MainMenuTitle.png", title_logo, ()),
        ("MainMenuClassicModeButton.png", mode_button, (CLASSIC,)),
        ("MainmenuClassicButtonLabel.png", mode_label, ("Classic", CLASSIC)),
        ("MainMenuEndlessModeButton.png", mode_button, (ENDLESS,)),
        ("MainmenuEndlessButtonLabel.png", mode_label, ("Endless", ENDLESS)),
        ("CloseButtonBlueSlot.png", blue_slot, ()),
        ("LeaderboardListTitleVerticalBar.png", line, (6, 48)),
        ("LeaderboardListTitleRank.png", t.title, ("Rank", 96, 40)),
        ("LeaderboardListTitlePlayer.png", t.title, ("Player", 120, 40)),
        ("LeaderboardListTitleAward.png", t.title, ("Award", 120, 40)),
        ("DialogPlayButtonLabel.png", t.button_label, ("Play", t.GREEN)),
        ("facebook.png", facebook_square, ()),
        ("LeaderboardAvatarFrame.png", avatar_frame, ()),
        ("LeaderboardCellSeperatorLine.png", line, (400, 3)),
        ("LeaderboardCellVerticalLine.png", line, (3, 60)),
        ("LeaderboardCongratulationsLabel.png", t.title, ("Congratulations!", 520, 90)),
        ("LeaderboardCollectAwardButtonLabel.png", t.button_label, ("Collect", t.GREEN)),
        ("FacebookLargeButton.png", button, (520, 100, t.FB_BLUE)),  # room for "Disconnect with Facebook"
        ("FacebookCharacterF.png", overlay, (icons.letter_f,)),
        ("FacebookFriendsIcon.png", overlay, (icons.friends,)),
    ]
    table += [("avatar%02d.png" % i, avatar, (i,)) for i in range(32)]
    table += [("LeaderboardRankNumber%d.png" % n, medal, (n,)) for n in (1, 2, 3)]
    return table
