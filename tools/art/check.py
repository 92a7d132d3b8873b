#!/usr/bin/python3
"""Checks the art generator's output against manifest.txt and that regenerating gives the same bytes.

    /usr/bin/python3 tools/art/check.py [--dir DIR]

With --dir, DIR (an existing output) is checked and compared with a fresh run;
without it the generator runs twice into temporary directories.
"""
import argparse
import os
import plistlib
import re
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "generate.py")

# frames that must share one size, and the sizes some frames must have
SAME_SIZE = [
    ["RedBall.png", "GreenBall.png", "BlueBall.png", "YellowBall.png", "PurpleBall.png", "GrayBall.png", "BlackBall.png",
     "WhiteBall.png", "SkullBall.png", "VirusBall.png", "BatBall.png", "ColorSwitchRing.png", "ColorSwitchPlate.png",
     "ChocolateBall.png", "ChocolateSecondLayer.png", "ExpandChocolateBall.png"]
    + ["shutter%d.png" % i for i in range(10)] + ["ChocolateScrap%d.png" % i for i in range(8)]
    + ["ChocolateSecondLayerScrap%d.png" % i for i in range(3)] + ["ExpandChocolateScrap%d.png" % i for i in range(4)],
    ["key_%02d.png" % i for i in range(1, 61)],
    ["BallBurstFrame%d.png" % i for i in range(5)],
    ["avatar%02d.png" % i for i in range(32)],
    ["HexagonPart%d.png" % i for i in range(6)],
    ["MoonBottom.png", "Moon.png"], ["YellowStar.png", "YellowStarBottom.png"],
    ["LaserButton.png", "LaserButtonActivate.png"], ["wheel_button.png", "wheel_video_button.png"],
    ["wheel_body.png", "wheel_pointer.png"], ["MainMenuClassicModeButton.png", "MainMenuEndlessModeButton.png"],
]
SQUARE = ["RedBall.png", "avatar00.png", "wheel_body.png", "LeaderboardAvatarFrame.png"]
WIDTHS = dict([("LevelStartDigit%d.png" % d, 39 if d == 1 else 49) for d in range(10)]
              + [("RoundStartDigit%d.png" % d, 39 if d == 1 else 49) for d in range(10)])
# frames whose drawn pixels stand within a few pixels of one height: the digits of one number
SAME_INK_HEIGHT = [["LevelStartDigit%d.png" % d for d in range(10)], ["RoundStartDigit%d.png" % d for d in range(10)]]
SAME_HEIGHT_FILES = [["LeaderboardTitleBarCenter.png", "LeaderboardTitleBarLeft.png", "LeaderboardTitleBarRight.png"],
                     ["LeaderboardSelfCellLeft.png", "LeaderboardSelfCellCenter.png", "LeaderboardSelfCellRight.png"],
                     ["TableCellLeftPart.png", "TableCellRightPart.png", "TableCellCenterPart.png"]]
PRINTABLE = list(range(0x20, 0x7F)) + [0x25A1]


def read_manifest():
    atlases, files, fonts, section = [], [], [], None
    for raw in open(os.path.join(HERE, "manifest.txt"), encoding="utf-8"):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        m = re.match(r"\[atlas (\S+) (\S+)\]", line)
        if m:
            atlases.append((m.group(1), m.group(2), []))
            section = atlases[-1][2]
        elif line == "[files]":
            section = files
        elif line == "[fonts]":
            section = fonts
        else:
            section.append(line)
    return atlases, files, [(f.split()[0], [int(c, 16) for c in f.split()[1:]]) for f in fonts]


def rect(text):
    return [int(v) for v in re.findall(r"-?\d+", text)]


def check_atlas(d, base, ext, names, errors, sizes, inks):
    plist_path, tex_path = os.path.join(d, base + ".plist"), os.path.join(d, base + ext)
    if not (os.path.exists(plist_path) and os.path.exists(tex_path)):
        errors.append("atlas %s: missing %s.plist or %s%s" % (base, base, base, ext))
        return
    with open(tex_path, "rb") as f:
        head = f.read(12)
    if ext == ".webp" and not (head[:4] == b"RIFF" and head[8:12] == b"WEBP"):
        errors.append("%s%s is not WebP" % (base, ext))
    if ext == ".png" and head[:8] != b"\x89PNG\r\n\x1a\n":
        errors.append("%s%s is not PNG" % (base, ext))
    with open(plist_path, "rb") as f:
        plist = plistlib.load(f)
    meta = plist["metadata"]
    tex = Image.open(tex_path)
    w, h = tex.size
    if meta.get("format") != 2 or meta.get("textureFileName") != base + ext or rect(meta.get("size", "")) != [w, h]:
        errors.append("%s.plist: bad metadata %r" % (base, meta))
    if w > 2048 or h > 2048 or w & (w - 1) or h & (h - 1):
        errors.append("%s%s: %dx%d is not a power of two within 2048" % (base, ext, w, h))
    frames = plist["frames"]
    missing = sorted(set(names) - set(frames))
    extra = sorted(set(frames) - set(names))
    if missing:
        errors.append("%s: missing frames %s" % (base, missing))
    if extra:
        errors.append("%s: frames not in the manifest %s" % (base, extra))
    for name, fr in frames.items():
        x, y, fw, fh = rect(fr["frame"])
        if fw <= 0 or fh <= 0 or x < 0 or y < 0 or x + fw > w or y + fh > h:
            errors.append("%s/%s: frame %s outside the texture" % (base, name, fr["frame"]))
        # A frame keeps the box sourceColorRect of its own pixels, `scale` stored pixels a pixel.
        scale = fr.get("scale", 1.0)
        sw, sh = rect(fr["sourceSize"])
        bx, by, bw, bh = rect(fr["sourceColorRect"])
        ox, oy = (float(v) for v in re.findall(r"-?[\d.]+", fr["offset"]))
        if (fr.get("rotated") is not False or not 0 < scale <= 1 or [round(bw * scale), round(bh * scale)] != [fw, fh]
                or bx < 0 or by < 0 or bx + bw > sw + 8 or by + bh > sh + 8
                or (ox, oy) != (bx + bw / 2 - sw / 2, sh / 2 - by - bh / 2)):
            errors.append("%s/%s: bad frame entry" % (base, name))
        sizes[name] = (sw, sh)
        inks[name] = bh


def check_font(d, name, extra, errors):
    path = os.path.join(d, name)
    if not os.path.exists(path):
        errors.append("font %s missing" % name)
        return
    chars, common, pages = {}, {}, []
    for line in open(path, encoding="utf-8"):
        kv = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', line))
        if line.startswith("char "):
            chars[int(kv["id"])] = {k: int(v) for k, v in kv.items()}
        elif line.startswith("common "):
            common = {k: int(v) for k, v in kv.items()}
        elif line.startswith("page "):
            pages.append(kv["file"].strip('"'))
    if not pages or not all(os.path.exists(os.path.join(d, p)) for p in pages):
        errors.append("%s: page image missing %s" % (name, pages))
        return
    page = Image.open(os.path.join(d, pages[0]))
    if page.size != (common.get("scaleW"), common.get("scaleH")):
        errors.append("%s: scaleW/scaleH do not match the page" % name)
    if not 48 <= common.get("lineHeight", 0) <= 110:
        errors.append("%s: line height %s" % (name, common.get("lineHeight")))
    lacking = [hex(c) for c in PRINTABLE + extra if c not in chars]
    if lacking:
        errors.append("%s: lacks %s" % (name, lacking))
    for c, g in chars.items():
        if g["x"] + g["width"] > page.width or g["y"] + g["height"] > page.height:
            errors.append("%s: glyph %d outside the page" % (name, c))
        if chr(c).isprintable() and not chr(c).isspace() and (g["width"] == 0 or g["xadvance"] <= 0):
            errors.append("%s: glyph %d is empty" % (name, c))


def check_dir(d):
    atlases, files, fonts = read_manifest()
    errors, sizes, inks = [], {}, {}
    for base, ext, names in atlases:
        check_atlas(d, base, ext, names, errors, sizes, inks)
    for group in SAME_SIZE:
        found = {sizes.get(n) for n in group}
        if len(found) != 1:
            errors.append("frames should share one size: %s -> %s" % (group[0], sorted(found, key=str)))
    for group in SAME_INK_HEIGHT:
        heights = [inks[n] for n in group if n in inks]
        if heights and max(heights) - min(heights) > 3:
            errors.append("frames should draw at one height: %s -> %s" % (group[0], heights))
    for n in SQUARE:
        if n in sizes and sizes[n][0] != sizes[n][1]:
            errors.append("%s should be square" % n)
    for n, w in WIDTHS.items():
        if n in sizes and sizes[n][0] != w:
            errors.append("%s should be %d px wide" % (n, w))
    for f in files:
        if not os.path.exists(os.path.join(d, f)):
            errors.append("file %s missing" % f)
    jpg = os.path.join(d, "facebook_default_picture.jpg")
    if os.path.exists(jpg):
        with open(jpg, "rb") as f:
            if f.read(10) != b"\xff\xd8\xff\xe0\x00\x10JFIF":
                errors.append("facebook_default_picture.jpg is not a JFIF JPEG")
    for group in SAME_HEIGHT_FILES:
        heights = {Image.open(os.path.join(d, n)).height for n in group if os.path.exists(os.path.join(d, n))}
        if len(heights) != 1:
            errors.append("pieces should share one height: %s" % group)
    for name, extra in fonts:
        check_font(d, name, extra, errors)
    return errors


def generate(d):
    subprocess.run([sys.executable, GENERATOR, "--out", d], check=True)


def compare(a, b):
    names_a, names_b = sorted(os.listdir(a)), sorted(os.listdir(b))
    if names_a != names_b:
        return ["regeneration wrote different files: %s" % sorted(set(names_a) ^ set(names_b))]
    diff = []
    for n in names_a:
        with open(os.path.join(a, n), "rb") as fa, open(os.path.join(b, n), "rb") as fb:
            if fa.read() != fb.read():
                diff.append(n)
    return ["regeneration changed %s" % diff] if diff else []


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--dir", help="an existing output directory to check")
    a = p.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        first = a.dir or os.path.join(tmp, "first")
        if not a.dir:
            generate(first)
        errors = check_dir(first)
        second = os.path.join(tmp, "second")
        generate(second)
        errors += compare(first, second)
    for e in errors:
        print("FAIL:", e)
    print("art check: %d problem(s)" % len(errors))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
