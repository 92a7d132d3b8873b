#!/usr/bin/python3
"""Writes every atlas, bitmap font, picture and particle file of the game into one flat directory.

    /usr/bin/python3 tools/art/generate.py --out DIR [--sheets DIR] [--only NAME ...]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atlas  # noqa: E402
import common_objects  # noqa: E402
import fonts  # noqa: E402
import game_scene  # noqa: E402
import images  # noqa: E402
import main_menu  # noqa: E402
import small_atlases  # noqa: E402

# (base name, texture extension, frame table[, frames stored smaller: name -> pixels a point,
# frames kept whole]); the atlases with the last two keep only what each frame shows.
ATLASES = [
    ("GameScene", ".webp", game_scene.frames, game_scene.SCALES, game_scene.WHOLE),
    ("CommonObjects", ".webp", common_objects.frames, common_objects.SCALES, set()),
    ("MainMenuScene", ".webp", main_menu.frames, main_menu.SCALES, set()),
    ("LevelSelectionScene", ".webp", small_atlases.level_map, {}, set()),
    ("NewUserGuide", ".webp", small_atlases.new_user_guide),
    ("FortuneWheel", ".webp", small_atlases.fortune_wheel),
    ("store_layer-hd", ".png", small_atlases.store_layer),
    ("text_layer-hd", ".png", small_atlases.text_layer),
    ("lower_layer-hd", ".png", lambda: []),
    ("top_layer-hd", ".png", lambda: []),
    ("upper_layer-hd", ".png", small_atlases.upper_layer),
    ("launch_up-hd", ".png", small_atlases.launch_up),
    ("usage_tip-hd", ".png", small_atlases.usage_tip),
]


def render(table):
    frames = {}
    for name, fn, args in table:
        if name in frames:
            raise SystemExit("frame %s listed twice" % name)
        im = fn(*args)
        if im.mode != "RGBA":
            im = im.convert("RGBA")
        if im.width == 0 or im.height == 0:
            raise SystemExit("frame %s is empty" % name)
        frames[name] = im
    return frames


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", required=True)
    p.add_argument("--sheets", help="also write a contact sheet per atlas here")
    p.add_argument("--only", nargs="*", help="generate only these atlases / 'fonts' / 'images'")
    a = p.parse_args(argv)
    os.makedirs(a.out, exist_ok=True)
    if a.sheets:
        os.makedirs(a.sheets, exist_ok=True)
    want = lambda name: not a.only or name in a.only
    for base, ext, table, *storage in ATLASES:
        if not want(base):
            continue
        frames = render(table())
        kept = {}
        if storage:
            scales, whole = storage
            unknown = sorted((set(scales) | whole) - set(frames))
            if unknown:
                raise SystemExit("%s has no frames %s" % (base, unknown))
            kept = {name: atlas.stored(im, scales.get(name, 1.0), trim=name not in whole)
                    for name, im in frames.items() if name not in whole or name in scales}
        atlas.write_atlas(a.out, base, ext, frames, kept)
        if a.sheets and frames:
            atlas.contact_sheet(frames, base).save(os.path.join(a.sheets, base + ".png"))
    if want("fonts"):
        pages = fonts.write_all(a.out)
        if a.sheets:
            for name, page in pages:
                page.save(os.path.join(a.sheets, name))
    if want("images"):
        images.write_all(a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
