"""Whole pictures loaded by file name: backgrounds, launch images, leaderboard frame pieces,
the default profile picture, the old store's pictures and the coin spark particle file."""
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw

import atlas
import icons
import styles
from draw import WHITE, Mask, blur, centred, glow, new, over, paint, rounded_panel, solid, vgrad
from common_objects import dialog_panel
from game_scene import beam
from main_menu import title_logo

PORTRAIT = (640, 1136)
# The scenes stretch their backgrounds over the window, which a 540-point-wide phone screen
# draws at 0.96 of this size.
SCENE_BACKGROUND = (560, 994)

# play backgrounds: top and bottom colour per world; the middle stays calm under the plate
BACKGROUNDS = {
    "background00.png": ((70, 60, 160), (150, 110, 220)),
    "background01.png": ((40, 110, 190), (120, 200, 240)),
    "background02.png": ((30, 120, 90), (130, 210, 150)),
    "background03.png": ((150, 60, 110), (240, 150, 170)),
    "background04.png": ((180, 90, 30), (250, 190, 110)),
    "background05.png": ((60, 50, 130), (140, 130, 220)),
    "background06.png": ((20, 100, 120), (100, 200, 200)),
    "background07.png": ((120, 40, 60), (220, 120, 110)),
    "background08.png": ((70, 100, 40), (170, 200, 110)),
    "background09.png": ((40, 40, 90), (110, 100, 170)),
    "background10.png": ((110, 60, 150), (210, 150, 230)),
    "background11.png": ((20, 70, 140), (90, 170, 230)),
    "background100.png": ((25, 25, 45), (80, 60, 120)),
}


def backdrop(top, bottom, seed, size=PORTRAIT):
    w, h = size
    out = vgrad(w, h, top, bottom)
    rnd = random.Random(seed)
    dots = new(w, h)
    d = ImageDraw.Draw(dots)
    for _ in range(22):
        r = rnd.randint(int(w * 0.03), int(w * 0.12))
        # keep the soft lights near the edges, away from the plate in the middle
        x = rnd.choice((rnd.randint(0, int(w * 0.25)), rnd.randint(int(w * 0.75), w)))
        y = rnd.randint(0, h)
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 255, rnd.randint(18, 45)))
    over(out, blur(dots, 4))
    vignette = ImageChops.invert(glow(w, h, power=0.6).getchannel("A"))
    return over(out, paint(vignette, (0, 0, 0, 70)))


def game_wall():
    w, h = 640, 64
    return vgrad(w, h, (90, 80, 120), (40, 35, 60)).convert("RGBA")


MAP_W, MAP_H = 640, 1482
MAP_PONDS = ((120, 420, 70, 44), (520, 1120, 62, 40))


def _map_blur(im, radius):
    """A blur that wraps top to bottom, so the picture still tiles."""
    tall = Image.new(im.mode, (im.width, 3 * im.height))
    for k in range(3):
        tall.paste(im, (0, k * im.height))
    return blur(tall, radius).crop((0, im.height, im.width, 2 * im.height))


def _map_put(base, value, mask, strength=1.0):
    if strength < 1.0:
        mask = mask.point(lambda v: int(v * strength))
    return Image.composite(Image.new("L", base.size, value), base, mask)


def _map_path_x(y):
    return MAP_W / 2 + MAP_W * 0.28 * math.sin(2 * math.pi * y / MAP_H)


def _map_ground(rnd):
    """A soft mottle of meadow tones under fine grass strokes."""
    w, h = MAP_W, MAP_H
    ground = Image.new("L", (w, h), 104)
    d = ImageDraw.Draw(ground)
    for _ in range(60):
        x, y, r, v = rnd.randint(0, w), rnd.randint(0, h), rnd.randint(50, 150), rnd.randint(84, 128)
        for dy in (-h, 0, h):
            d.ellipse((x - r, y + dy - r * 0.7, x + r, y + dy + r * 0.7), fill=v)
    ground = _map_blur(ground, 40)
    for value in (150, 60):
        strokes = Image.new("L", (w, h), 0)
        ds = ImageDraw.Draw(strokes)
        for _ in range(2600):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            a = rnd.uniform(-0.5, 0.5) - math.pi / 2
            n = rnd.uniform(4, 9)
            for dy in (-h, 0, h):
                ds.line((x, y + dy, x + n * math.cos(a), y + dy + n * math.sin(a)), fill=255, width=1)
        ground = _map_put(ground, value, blur(strokes, 0.6), 0.3)
    return ground


def _map_path(out, rnd):
    """The winding path: a shadow down-right, a darker kerb, a sandy middle with pebbles."""
    w, h = MAP_W, MAP_H
    pts = [(_map_path_x(y), y) for y in range(-h - 20, 2 * h + 21, 12)]

    def band(width, dx=0, dy=0):
        return Mask(w, h).line([(x + dx, y + dy) for x, y in pts], width, round_caps=False).img()

    out = _map_put(out, 40, _map_blur(band(84, 7, 9), 7), 0.55)
    out = _map_put(out, 150, _map_blur(band(82), 1.2))
    out = _map_put(out, 200, _map_blur(band(66), 1.2))
    pebbles = Mask(w, h)
    for _ in range(90):
        y = rnd.uniform(0, h)
        x = _map_path_x(y) + rnd.uniform(-26, 26)
        r = rnd.uniform(1.5, 4)
        for dy in (-h, 0, h):
            pebbles.ellipse((x - r * 1.3, y + dy - r, x + r * 1.3, y + dy + r))
    return _map_put(out, 230, pebbles.img(), 0.8)


def _map_ponds(out):
    w, h = MAP_W, MAP_H
    for cx, cy, rx, ry in MAP_PONDS:
        out = _map_put(out, 175, blur(Mask(w, h).ellipse((cx - rx - 8, cy - ry - 6, cx + rx + 8, cy + ry + 8)).img(), 2))
        out = _map_put(out, 50, blur(Mask(w, h).ellipse((cx - rx, cy - ry, cx + rx, cy + ry)).img(), 1.5))
        out = _map_put(out, 80, blur(Mask(w, h).ellipse((cx - rx + 10, cy - ry + 12, cx + rx - 4, cy + ry - 2)).img(), 6))
        shine = Mask(w, h).arc((cx - rx * 0.7, cy - ry * 0.6, cx + rx * 0.5, cy + ry * 0.4), 190, 260, 5).img()
        out = _map_put(out, 215, blur(shine, 1.5), 0.9)
    return out


def _map_trees(out, rnd):
    """Canopies of four lit balls each, off the path and the ponds, shadows thrown down-right."""
    w, h = MAP_W, MAP_H
    trees = []
    for _ in range(2000):
        if len(trees) == 16:
            break
        x, y = rnd.uniform(30, w - 30), rnd.uniform(110, h - 110)
        if abs(x - _map_path_x(y)) < 95 or any(math.hypot(x - a, y - b) < 110 for a, b, _ in trees):
            continue
        if any(abs(x - cx) < rx + 60 and abs(y - cy) < ry + 60 for cx, cy, rx, ry in MAP_PONDS):
            continue
        trees.append((x, y, rnd.uniform(26, 40)))
    shade = Mask(w, h)
    for x, y, r in trees:
        for k in range(4):
            shade.circle(x + 14 + r * 0.5 * math.cos(k * 1.7), y + 18 + r * 0.5 * math.sin(k * 1.7), r * 0.8)
    out = _map_put(out, 30, blur(shade.img(), 9), 0.6)
    for x, y, r in trees:
        balls = sorted(((x + r * 0.5 * math.cos(k * 1.7), y + r * 0.5 * math.sin(k * 1.7), r * 0.8) for k in range(4)),
                       key=lambda b: b[1])
        for bx, by, br in balls:
            _map_disc(out, bx, by, br, 70, 0)
            _map_disc(out, bx - br * 0.12, by - br * 0.15, br * 0.78, 120, br * 0.12)
            _map_disc(out, bx - br * 0.3, by - br * 0.35, br * 0.4, 165, br * 0.2)
    return out


def _map_disc(out, cx, cy, r, value, soften):
    """A disc of one grey with a blurred rim, drawn in place on a tile around it (the trees
    stay clear of the edges)."""
    pad = int(r + 3 * soften + 2)
    x0, y0 = int(cx) - pad, int(cy) - pad
    size = 2 * pad + 1
    mask = Mask(size, size).circle(cx - x0, cy - y0, r).img()
    if soften > 0:
        mask = blur(mask, soften)
    box = (x0, y0, x0 + size, y0 + size)
    out.paste(Image.composite(Image.new("L", (size, size), value), out.crop(box), mask), box)


def _map_flowers(out, rnd):
    w, h = MAP_W, MAP_H
    flowers = Mask(w, h)
    for _ in range(26):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(80, h - 80)
        if abs(x - _map_path_x(y)) < 60:
            continue
        for _ in range(rnd.randint(4, 8)):
            fx, fy = x + rnd.uniform(-16, 16), y + rnd.uniform(-12, 12)
            for dy in (-h, 0, h):
                flowers.circle(fx, fy + dy, rnd.uniform(2, 3.2))
    return _map_put(out, 240, flowers.img())


def _map_clouds(out, rnd):
    """A belt of cloud where one world meets the next, white along the edge rows: the shader
    maps white to white whatever the tint, so neighbouring worlds meet on one colour."""
    w, h = MAP_W, MAP_H
    puffs = []
    for edge in (0, h):
        x = -30
        while x < w + 40:
            puffs.append((x, edge + rnd.uniform(-12, 12), rnd.uniform(34, 60)))
            x += rnd.uniform(30, 46)

    def clouds(lift, grow):
        m = Mask(w, h)
        for x, y, r in puffs:
            inward = 1 if y < h / 2 else -1
            m.circle(x, y + inward * lift, r + grow)
        return m.img()

    out = _map_put(out, 60, blur(clouds(12, 2), 9), 0.35)
    out = _map_put(out, 222, blur(clouds(0, 0), 2))
    out = _map_put(out, 255, blur(clouds(-7, -4), 5))
    d = ImageDraw.Draw(out)
    d.rectangle((0, 0, w, 5), fill=255)
    d.rectangle((0, h - 6, w, h), fill=255)
    return out


def level_map_background():
    """A meadow seen from above in grey, lit from the upper left: the shader's gradient paints it
    in each world's tint. Its top and bottom rows join, so stacked worlds tile."""
    rnd = random.Random(11)
    out = _map_ground(rnd)
    out = _map_path(out, rnd)
    out = _map_ponds(out)
    out = _map_trees(out, rnd)
    out = _map_flowers(out, rnd)
    return _map_clouds(out, rnd).convert("RGB")


def title_bar(part):
    h = 96
    # The bottom bar leaves 0.8 of its height to each end, the top bar 0.2: the ends cover both.
    w = {"Center": 64, "Left": 80, "Right": 80}[part]
    big = rounded_panel(200, h, 40, (120, 90, 230), (70, 50, 170), (30, 20, 80), 5, gloss=0.6)
    if part == "Left":
        return big.crop((0, 0, w, h))
    if part == "Right":
        return big.crop((200 - w, 0, 200, h))
    return big.crop((100 - w // 2, 0, 100 + w // 2, h))


FRAME_CELLS = {"TopLeft": (0, 0), "TopCenter": (1, 0), "TopRight": (2, 0), "LeftCenter": (0, 1),
               "RightCenter": (2, 1), "BottomLeft": (0, 2), "BottomCenter": (1, 2), "BottomRight": (2, 2)}


def frame_piece(part):
    """Pieces of a frame 3 x 3 cells of 96 px, cut from one drawn panel so they join."""
    cell = 96
    full = rounded_panel(cell * 3, cell * 3, 48, (200, 170, 255), (130, 100, 220), (40, 25, 100), 8)
    # the list's inner border: 0.66 of a top piece down, 0.46 of a bottom piece up, 0.22 of a side piece in
    inner = Mask(cell * 3, cell * 3).rrect((21, 63, cell * 3 - 21, cell * 3 - 44), 16).img()
    full.putalpha(ImageChops.subtract(full.getchannel("A"), inner))
    x, y = FRAME_CELLS[part]
    return full.crop((x * cell, y * cell, (x + 1) * cell, (y + 1) * cell))


def self_cell(part):
    """The ends are as wide as they are tall: the row leaves 0.9 of its height to each."""
    h = 80
    big = rounded_panel(240, h, 36, (255, 230, 120, 220), (250, 190, 60, 220), (170, 110, 20), 3)
    return {"Left": big.crop((0, 0, h, h)), "Center": big.crop((100, 0, 140, h)), "Right": big.crop((240 - h, 0, 240, h))}[part]


def default_picture():
    s = 128
    out = solid(s, s, (200, 205, 215))
    return over(out, icons.person(s, (130, 135, 150))).convert("RGB")


def table_cell(part):
    h = 80
    big = rounded_panel(200, h, 36, (110, 170, 255), (60, 110, 220), (20, 50, 120), 3, gloss=0.5)
    return {"Left": big.crop((0, 0, 50, h)), "Center": big.crop((75, 0, 125, h)), "Right": big.crop((150, 0, 200, h))}[part]


def launch(size):
    """Bottom-left is kept, right and top may be cut: on a screen as narrow as 9:16 only the left
    h * 9/16 of the picture shows, so the logo fits and is centred in that part."""
    w, h = size
    out = backdrop((60, 50, 150), (160, 120, 230), 3, size)
    logo = title_logo()
    shown = min(w, h * 9 / 16)
    k = shown * 0.8 / logo.width
    logo = logo.resize((max(1, int(logo.width * k)), max(1, int(logo.height * k))), Image.LANCZOS)
    return centred(out, logo, cx=shown * 0.5, cy=h * 0.6)


LAUNCH = {"Default.png": (320, 480), "Default@2x.png": (640, 960), "Default-1024h.png": (768, 1024),
          "Default-568h@2x.png": (640, 1136), "Default-1024h@2x.png": (1536, 2048)}

# The labels of the older layers' round buttons and their messages, sized for the layers.
LAYER_TEXT_PICTURES = {
    "ok_eng-hd.png": ("OK", 76, 44), "yes_eng-hd.png": ("Yes", 76, 44), "no_eng-hd.png": ("No", 76, 44),
    "no_coins_alert_eng-hd.png": ("Not enough coins", 370, 56),
    "erasing_warning_eng-hd.png": ("All records will be erased", 370, 56),
}

TEXT_PICTURES = {
    "level_cell_last_score_eng-hd.png": "Last Score", "level_cell_best_score_eng-hd.png": "Best Score",
    "level_select_title_eng-hd.png": "Select Level", "level_select_total_score_eng.png": "Total Score",
    "no_ads_eng.png": "No Ads", "buy_now_eng.png": "Buy Now", "erase_record_eng-hd.png": "Erase Record",
    "new_version_title_eng-hd.png": "New Version",
    "check_new_version_eng-hd.png": "Check Now", "check_later_eng-hd.png": "Later",
    "store_selection_title_eng-hd.png": "Store", "buy_with_money_eng-hd.png": "Buy",
    "buy_with_shell_eng-hd.png": "Buy with Shells", "get_shells_eng-hd.png": "Get Shells",
    "buy_with_money_tip_eng-hd.png": "Pay with money", "buy_with_shell_tip_eng-hd.png": "Pay with shells",
    "get_shells_tip_eng-hd.png": "Earn shells by playing", "adswall_title_eng.png": "Free Offers",
    "level_locked_alert_eng-hd.png": "This level is locked", "linkup_title_eng-hd.png": "Link Up",
}


def pictures():
    table = [(name, backdrop, (top, bottom, i, SCENE_BACKGROUND))
             for i, (name, (top, bottom)) in enumerate(sorted(BACKGROUNDS.items()))]
    table += [
        ("GameWall.png", game_wall, ()),
        ("LaserBeam.png", beam, (64, 16, 0.3)),
        ("LevelMapBackground.png", level_map_background, ()),
        ("facebook_default_picture.jpg", default_picture, ()),
        ("level_select_bk-hd.png", backdrop, ((40, 80, 160), (110, 170, 240), 21)),
        ("level_select_cover-hd.png", vgrad, (640, 160, (0, 0, 0, 170), (0, 0, 0, 0))),
        ("coin_dropping-hd.png", icons.coin, (64,)),
        ("level_cell_left-hd.png", table_cell, ("Left",)),
        ("level_cell_right-hd.png", table_cell, ("Right",)),
        ("level_cell_c-hd.png", table_cell, ("Center",)),
        ("level_cell_glow-hd.png", beam, (256, 32, 0.1)),
        # The older alert and confirm layers' panel, inside the narrowest window.
        ("dialog_frame-hd.png", dialog_panel, ((420, 300),)),
    ]
    table += [("LeaderboardTitleBar%s.png" % p, title_bar, (p,)) for p in ("Center", "Left", "Right")]
    table += [("LeaderboardCenterFrame%s.png" % p, frame_piece, (p,)) for p in sorted(FRAME_CELLS)]
    table += [("LeaderboardSelfCell%s.png" % p, self_cell, (p,)) for p in ("Left", "Center", "Right")]
    table += [("TableCell%sPart.png" % p, table_cell, (p,)) for p in ("Left", "Right", "Center")]
    table += [(name, launch, (size,)) for name, size in LAUNCH.items()]
    table += [(name, styles.title, (text, 480, 72)) for name, text in sorted(TEXT_PICTURES.items())]
    table += [(name, styles.title, spec) for name, spec in sorted(LAYER_TEXT_PICTURES.items())]
    return table


SPARK = "coin_drop_spark.png"


def spark_particles():
    """An emitter of short-lived gold sparks falling under gravity."""
    values = [
        ("angle", 90.0), ("angleVariance", 60.0), ("blendFuncDestination", 1), ("blendFuncSource", 770),
        ("duration", -1.0), ("emitterType", 0), ("finishColorAlpha", 0.0), ("finishColorBlue", 0.2),
        ("finishColorGreen", 0.8), ("finishColorRed", 1.0), ("finishColorVarianceAlpha", 0.0),
        ("finishColorVarianceBlue", 0.0), ("finishColorVarianceGreen", 0.0), ("finishColorVarianceRed", 0.0),
        ("finishParticleSize", 4.0), ("finishParticleSizeVariance", 0.0), ("gravityx", 0.0), ("gravityy", -300.0),
        ("maxParticles", 30), ("maxRadius", 0.0), ("maxRadiusVariance", 0.0), ("minRadius", 0.0),
        ("particleLifespan", 0.6), ("particleLifespanVariance", 0.2), ("radialAccelVariance", 0.0),
        ("radialAcceleration", 0.0), ("rotatePerSecond", 0.0), ("rotatePerSecondVariance", 0.0),
        ("rotationEnd", 0.0), ("rotationEndVariance", 0.0), ("rotationStart", 0.0), ("rotationStartVariance", 0.0),
        ("sourcePositionVariancex", 20.0), ("sourcePositionVariancey", 5.0), ("sourcePositionx", 0.0),
        ("sourcePositiony", 0.0), ("speed", 120.0), ("speedVariance", 40.0), ("startColorAlpha", 1.0),
        ("startColorBlue", 0.6), ("startColorGreen", 0.95), ("startColorRed", 1.0), ("startColorVarianceAlpha", 0.0),
        ("startColorVarianceBlue", 0.0), ("startColorVarianceGreen", 0.0), ("startColorVarianceRed", 0.0),
        ("startParticleSize", 20.0), ("startParticleSizeVariance", 6.0), ("tangentialAccelVariance", 0.0),
        ("tangentialAcceleration", 0.0), ("textureFileName", SPARK),
    ]
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>"]
    for key, v in values:
        out.append("    <key>%s</key>" % key)
        if isinstance(v, str):
            out.append("    <string>%s</string>" % v)
        elif isinstance(v, int):
            out.append("    <integer>%d</integer>" % v)
        else:
            out.append("    <real>%s</real>" % repr(v))
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


def write_all(out_dir):
    for name, fn, args in pictures():
        atlas.save_image(fn(*args), os.path.join(out_dir, name))
    atlas.save_image(over(glow(32, colour=(255, 240, 170), power=1.5), icons.star_shape(32, WHITE)),
                     os.path.join(out_dir, SPARK))
    atlas.write_bytes(os.path.join(out_dir, "coin_drop_spark.plist"), spark_particles().encode("utf-8"))
