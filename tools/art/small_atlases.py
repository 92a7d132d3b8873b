"""Frame tables of the level map, the new-user guide, the fortune wheel and the old (never shown) store atlases."""
import math

import icons
import styles
from draw import (WHITE, Mask, button, centred, fit_label, glow, lighten, new, opacity, over, paint, rgrad,
    rounded_panel, sphere, star, vgrad)
from game_scene import BALL_COLOURS, beam, ring, separator
from common_objects import close_button


# --- level map ----------------------------------------------------------------

def stone():
    w, h = 128, 96
    out = new(w, h)
    over(out, paint(Mask(w, h).ellipse((4, 22, w - 4, h - 4)).img(), (90, 80, 70)))
    return over(out, paint(Mask(w, h).ellipse((6, 12, w - 6, h - 14)).img(),
                           rgrad(w, h, w * 0.4, h * 0.3, w * 0.55, (235, 225, 205), (160, 145, 125))))


def bush():
    w, h = 112, 88
    out = new(w, h)
    m = Mask(w, h).circle(30, 56, 28).circle(56, 40, 34).circle(84, 56, 26).rect((10, 56, 104, 84))
    over(out, paint(m.img(), (40, 120, 40)))
    hl = Mask(w, h).circle(48, 30, 14).circle(80, 46, 10).img()
    return over(out, paint(hl, (120, 200, 90, 160)))


def rock_flowers():
    w, h = 112, 88
    out = new(w, h)
    over(out, paint(Mask(w, h).ellipse((10, 34, 80, 84)).img(), rgrad(w, h, 40, 45, 50, (200, 195, 185), (120, 115, 110))))
    for x, y, c in ((86, 50, (255, 120, 160)), (98, 66, (255, 220, 80)), (78, 72, (255, 255, 255))):
        petals = Mask(w, h)
        for k in range(5):
            a = math.radians(k * 72)
            petals.circle(x + 6 * math.cos(a), y + 6 * math.sin(a), 5)
        over(out, paint(petals.img(), c))
        over(out, paint(Mask(w, h).circle(x, y, 3.5).img(), (240, 160, 20)))
    return out


def way_point(colour, shade):
    out = new(128, 128)
    return centred(out, sphere(112, colour, gloss=0.7, shade=shade))


def top_bar():
    w, h = 512, 96
    return paint(Mask(w, h).rrect((0, -30, w - 1, h - 1), 40).img(), WHITE)


def wheel_button():
    s = 128
    return centred(new(s, s), mini_wheel(120))


def mini_wheel(s):
    out = new(s, s)
    c = s / 2
    over(out, paint(Mask(s, s).circle(c, c, s / 2 - 1).img(), (110, 50, 20)))
    for i in range(8):
        m = Mask(s, s)
        m.d.pieslice([v * 4 for v in (6, 6, s - 6, s - 6)], i * 45, i * 45 + 45, fill=255)
        over(out, paint(m.img(), WHEEL_COLOURS[i]))
    return over(out, paint(Mask(s, s).circle(c, c, s * 0.16).img(), (255, 215, 60)))


def level_cell_ball(colour):
    return sphere(96, colour)


def level_map():
    t = styles
    return [
        ("LevelMapStepStone.png", stone, ()),
        ("LevelMapDecoration1.png", bush, ()),
        ("LevelMapDecoration2.png", rock_flowers, ()),
        ("LevelMapWayPointRed.png", way_point, ((235, 60, 50), (130, 10, 10))),
        ("LevelMapWayPointGreen.png", way_point, ((60, 210, 60), (0, 110, 30))),
        ("LevelMapWayPointLock.png", icons.lock, (44,)),
        ("LevelMapWayPointStarYellow.png", star, (48, (255, 215, 0))),
        ("LevelMapWayPointStarGray.png", star, (48, (150, 150, 160))),
        ("LevelMapSceneTopBar.png", top_bar, ()),
        ("WheelButton.png", wheel_button, ()),
        ("LevelWorldLock.png", t.tag, ("Locked", 300, 80, (120, 120, 140))),
        ("LevelSelectionTopCover.png", lambda: vgrad(64, 64, (0, 0, 0, 160), (0, 0, 0, 0)), ()),
        ("LevelSelectCellGlow.png", beam, (256, 32, 0.1)),
        ("LevelCellGreenBall.png", level_cell_ball, (BALL_COLOURS["GreenBall.png"][0],)),
        ("LevelCellRedBall.png", level_cell_ball, (BALL_COLOURS["RedBall.png"][0],)),
        ("LevelCellLastScoreTitle_eng.png", t.title, ("Last Score", 300, 60)),
        ("LevelCellBestScoreTitle_eng.png", t.title, ("Best Score", 300, 60)),
    ]


# --- new-user guide -----------------------------------------------------------

GUIDE = (600, 400)


def guide_panel():
    w, h = GUIDE
    out = rounded_panel(w, h, 40, (150, 120, 240), (90, 70, 190), (30, 20, 70), 5)
    over(out, rounded_panel(w - 28, h - 28, 30, (250, 248, 255), (225, 220, 245), (120, 100, 190), 2), (14, 14))
    return over(out, paint(Mask(w, h).rect((w / 2 - 2, 40, w / 2 + 2, h - 40)).img(), (170, 160, 210)))


def guide_picture(step, side):
    """Panel-sized canvas with one illustration in its half."""
    w, h = GUIDE
    out = new(w, h)
    cx = w * (0.25 if side == "L" else 0.75)
    cy = h * 0.5
    red, blue = BALL_COLOURS["RedBall.png"][0], BALL_COLOURS["BlueBall.png"][0]
    b = 56
    if step == 1:
        row_x = cx - 2 * b  # blue, red, red and a free slot the red shot fills
        over(out, sphere(b, blue), (row_x, cy - b - 10))
        if side == "L":
            for k in (1, 2):
                over(out, sphere(b, red), (row_x + k * b, cy - b - 10))
            over(out, sphere(b, red), (row_x + 3 * b, cy + 90))
            arrow = Mask(w, h).line([(row_x + 3.5 * b, cy + 84), (row_x + 3.5 * b, cy + 6)], 6)
            arrow.poly([(row_x + 3.5 * b - 16, cy + 10), (row_x + 3.5 * b + 16, cy + 10), (row_x + 3.5 * b, cy - 10)])
            over(out, paint(arrow.img(), (80, 80, 100)))
        else:
            for k in (1, 2, 3):
                pop = new(b + 30, b + 30)
                centred(pop, glow(b + 30, colour=(255, 230, 120), power=1.0))
                centred(pop, opacity(sphere(b - 16, red), 0.7))
                over(out, pop, (row_x + k * b - 15, cy - b - 25))
            over(out, fit_label("Pop!", 200, 70, fill=styles.GOLD, outline=styles.GOLD_EDGE), (cx - 70, cy + 40))
    else:
        if side == "L":
            laser = Mask(w, h)
            for k in range(8):
                y = cy + 110 - k * 26
                laser.line([(cx - 10 + k * 8, y), (cx - 4 + k * 8 + 10, y - 16)], 5)
            over(out, paint(laser.img(), (0, 200, 0)))
            over(out, icons.hand(110), (cx - 20, cy - 30))
            over(out, fit_label("Hold", 200, 60, fill=styles.GOLD, outline=styles.GOLD_EDGE), (cx - 110, cy - 150))
        else:
            for k, col in enumerate((blue, red, blue, red)):
                over(out, sphere(b, col), (cx - 2 * b + k * b, cy - 150))
            over(out, paint(Mask(w, h).line([(cx, cy + 150), (cx - 80, cy + 20), (cx - b / 2, cy - 94)], 6).img(),
                            (0, 220, 0)))
            over(out, ring(64, 24, 5), (cx - b / 2 - 32, cy - 94 - 32))
    return out


def new_user_guide():
    table = [("NewUserGuidePanel.png", guide_panel, ()),
             ("SmallGreenButton.png", button, (200, 80, styles.GREEN))]
    table += [("Guide0%d%s.png" % (step, side), guide_picture, (step, side)) for step in (1, 2) for side in "LR"]
    return table


# --- fortune wheel ------------------------------------------------------------

WHEEL = 512
WHEEL_COLOURS = [(255, 90, 90), (255, 190, 50), (120, 210, 80), (60, 180, 240),
                 (170, 110, 240), (255, 120, 200), (80, 220, 200), (250, 150, 60)]


def wheel_body():
    s = WHEEL
    c = s / 2
    out = new(s, s)
    over(out, paint(Mask(s, s).circle(c, c, c - 1).img(), (120, 50, 20)))
    over(out, paint(Mask(s, s).circle(c, c, c - 10).img(), (255, 210, 80)))
    for i in range(8):
        # cell i spans 90 + 45 i .. 135 + 45 i degrees counter-clockwise from +x (y up)
        start, end = -(135 + 45 * i), -(90 + 45 * i)
        m = Mask(s, s)
        m.d.pieslice([v * 4 for v in (24, 24, s - 24, s - 24)], start, end, fill=255)
        over(out, paint(m.img(), rgrad(s, s, c, c, c, lighten(WHEEL_COLOURS[i], 0.4), WHEEL_COLOURS[i])))
    spokes = Mask(s, s)
    for k in range(8):
        a = math.radians(90 + 45 * k)
        spokes.line([(c, c), (c + (c - 24) * math.cos(a), c - (c - 24) * math.sin(a))], 4)
    over(out, paint(spokes.img(), (255, 240, 200)))
    bulbs = Mask(s, s)
    for k in range(16):
        a = math.radians(90 + 22.5 * k)
        bulbs.circle(c + (c - 12) * math.cos(a), c - (c - 12) * math.sin(a), 5)
    return over(out, paint(bulbs.img(), (255, 255, 230)))


def wheel_pointer():
    s = WHEEL
    out = new(s, s)
    c = s / 2
    tip = [(c - 30, 0), (c + 30, 0), (c, 62)]
    over(out, paint(Mask(s, s).poly([(c - 36, 0), (c + 36, 0), (c, 70)]).img(), (110, 20, 20)))
    return over(out, paint(Mask(s, s).poly(tip).img(), vgrad(s, s, (255, 90, 80), (180, 20, 20))))


def wheel_button_centre(video):
    s = 160
    out = sphere(s, (240, 60, 60), gloss=0.7)
    if video:
        return centred(out, icons.film(int(s * 0.56)))
    return centred(out, fit_label("Spin", s * 0.8, s * 0.42, outline=(120, 0, 0)))


def fortune_wheel():
    return [("wheel_body.png", wheel_body, ()), ("wheel_pointer.png", wheel_pointer, ()),
            ("wheel_button.png", wheel_button_centre, (False,)), ("wheel_video_button.png", wheel_button_centre, (True,))]


# --- the old store's atlases (never shown) ----------------------------------

def coin_pile(n):
    s = 64
    out = new(s, s)
    for k in range(n * 3):
        over(out, icons.coin(24, squash=1.0), (7 + (k % 4) * 11, 35 - (k // 4) * 9 - (k % 2) * 3))
    return out


def coin_frame(k):
    return icons.coin(40, squash=(1.0, 0.6, 0.2, 0.6)[k])


def store_layer():
    table = [
        # The rows are 80 points high: their pictures stay within half of that.
        ("store_shop_cart.png", icons.cart, (48, (255, 200, 60))),
        # Tall enough for "Watch Video" on two lines.
        ("store_shop_rate_button.png", button, (130, 64, styles.GREEN)),
        ("store_shop_rate_button_disable.png", button, (130, 64, (150, 150, 150))),
        ("store_fireball_large.png", icons.fireball, (56,)),
        ("store_fireball_tail.png", icons.fireball, (44, True)),
        ("store_fireball.png", icons.fireball, (40,)),
        ("store_bumper_large.png", icons.bumper, (56,)),
        ("store_bumper.png", icons.bumper, (40,)),
        ("recovery_dialog_close_button.png", close_button, (64,)),
    ]
    table += [("store_coin_pile%d.png" % n, coin_pile, (n,)) for n in (1, 2, 3)]
    table += [("store_bumper_pulse%d.png" % n, icons.bumper, (56, (60, 160, 255), n)) for n in (1, 2, 3)]
    table += [("coin_drop0%d.png" % (k + 1), coin_frame, (k,)) for k in range(4)]
    return table


# The old store's row labels, sized for its 126-point columns and its buttons.
STORE_ROW_TEXTS = [
    ("store_label_coin_eng.png", "Coins", 100, 26), ("store_rate_label_eng.png", "Rate", 90, 30),
    ("store_free_label_eng.png", "Free", 66, 32),
]
# The two long titles take most of a column's width, so that their capitals stand 14 px tall (a
# scrolled row still reads them at 12), and hang from the top of a 30 px picture centred on the
# title line: grown upward, they keep their feet clear of the pictures under them.
STORE_LONG_TITLES = [
    ("store_label_fireball_eng.png", "Fire Balls", 116, 26), ("store_label_bumper_eng.png", "Bumpers", 110, 28),
]


def hung_title(text, w, h, picture_h):
    label = styles.title(text, w, h)
    out = new(label.width, picture_h)
    over(out, label)
    return out


def two_line_title(top, bottom, w, h):
    """Two words stacked in the title look, each line filling half of w x h."""
    lines = [styles.title(word, w, h // 2) for word in (top, bottom)]
    out = new(w, h)
    for k, line in enumerate(lines):
        centred(out, line, cy=h * (0.25 + 0.5 * k))
    return out

TEXT_LAYER = [
    ("store_title_eng.png", "Store"), ("pause_label_eng.png", "Paused"),
    ("level_failed_eng.png", "Level Failed"), ("level_progress_eng.png", "Level Progress"),
    ("level_completed_eng.png", "Level Completed"), ("final_score_eng.png", "Final Score"),
    ("best_score_eng.png", "Best Score"), ("main_emode_label_eng.png", "Endless Mode"),
    ("noads_title_eng.png", "No Ads"), ("rate_now_eng.png", "Rate Now"), ("rate_later_eng.png", "Later"),
    ("never_remindme_eng.png", "Never remind me"), ("request_rate_eng.png", "Rate this game"),
    ("combo_eng.png", "Combo"), ("nice_shoot_eng.png", "Nice Shot"), ("cheer1_eng.png", "Good"),
    ("cheer2_eng.png", "Great"), ("cheer3_eng.png", "Excellent"), ("cheer4_eng.png", "Amazing"),
    ("new_record_eng.png", "New Record"), ("mainscene_score_eng.png", "Score"), ("mainscene_best_eng.png", "Best"),
    ("mainscene_level_eng.png", "Level"), ("blocked_eng.png", "Blocked"),
    ("fortune_wheel_title_eng.png", "Fortune Wheel"), ("minigame_eng.png", "Mini Game"),
    ("minigame_tip_eng.png", "Pop them all!"),
]


def text_layer():
    table = [(name, styles.title, (text, 400, 64)) for name, text in TEXT_LAYER]
    table += [(name, styles.title, (text, w, h)) for name, text, w, h in STORE_ROW_TEXTS]
    table += [(name, hung_title, (text, w, h, 30)) for name, text, w, h in STORE_LONG_TITLES]
    # At the label's 0.72 on the store's video button, one line of "Watch Video" would be tiny.
    return table + [("store_watchvideo_label_eng.png", two_line_title, ("Watch", "Video", 110, 56))]


def upper_layer():
    return [
        ("button_bubble_pink.png", sphere, (128, (255, 120, 200))),
        ("button_bubble_red.png", sphere, (128, (240, 60, 60))),
        ("button_bubble_blue.png", sphere, (128, (60, 140, 240))),
        ("game_store.png", icons.cart, (64,)),
        ("progress_0.png", rounded_panel, (256, 32, 14, (60, 50, 90), (40, 30, 60), (20, 15, 30), 2)),
        ("progress_1.png", rounded_panel, (256, 32, 14, (140, 255, 120), (40, 190, 40), (20, 90, 20), 2, 0.5)),
    ]


def launch_up():
    return [("tip_seperator.png", separator, (300, 6, (255, 255, 255)))]


def usage_tip():
    return [("usage_tip_coins_level_eng.png", styles.message, ("Collect the coins to win this level", 560)),
            ("usage_tip_common_level_eng.png", styles.message, ("Break the hexagon to win the key", 560))]
