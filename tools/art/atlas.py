"""Skyline packing into the smallest power-of-two textures, and the frame-list (.plist) writer."""
import io
import os
from fractions import Fraction

from PIL import Image, ImageDraw

MAX_SIDE = 2048
PAD = 2  # transparent gutter; the outermost pixel row is extruded into it


def _widths(items):
    widest = max(im.width for _, im in items) + 2 * PAD
    return [2 ** k for k in range(2, 12) if 2 ** k >= widest]


def _skyline(items, width, height):
    """Bottom-left skyline packing: each frame goes where its top edge ends lowest."""
    sky = [(0, 0, width)]  # segments (x, y, w) covering the full width
    placed = []
    for name, im in items:
        w, h = im.width + 2 * PAD, im.height + 2 * PAD
        best = None
        for i in range(len(sky)):
            x = sky[i][0]
            if x + w > width:
                break
            y, span, j = 0, 0, i
            while span < w:
                y = max(y, sky[j][1])
                span += sky[j][2]
                j += 1
            if y + h <= height and (best is None or (y + h, x) < (best[1] + h, best[0])):
                best = (x, y)
        if best is None:
            return None
        x, y = best
        placed.append((name, im, x + PAD, y + PAD))
        rest = []
        for sx, sy, sw in sky:
            if sx + sw <= x or sx >= x + w:
                rest.append((sx, sy, sw))
                continue
            if sx < x:
                rest.append((sx, sy, x - sx))
            if sx + sw > x + w:
                rest.append((x + w, sy, sx + sw - x - w))
        rest.append((x, y + h, w))
        rest.sort()
        sky = []
        for seg in rest:
            if sky and sky[-1][1] == seg[1]:
                sky[-1] = (sky[-1][0], seg[1], sky[-1][2] + seg[2])
            else:
                sky.append(seg)
    return placed


def pack(frames):
    """frames: {name: image}. Returns (texture, [(name, x, y, w, h)]).

    Each power-of-two width is tried with the power-of-two height its frames need, of any
    aspect; the smallest area wins, then the squarest, then the least tall. Sides stay powers of two: the software
    GL driver compiles other sampling code for other sides, which costs more than it saves."""
    items = sorted(frames.items(), key=lambda kv: (-kv[1].height, -kv[1].width, kv[0]))
    best = None
    for w in _widths(items):
        placed = _skyline(items, w, MAX_SIDE)
        if placed is None:
            continue
        used = max(y + im.height + PAD for _, im, _, y in placed)
        h = 4
        while h < used:
            h *= 2
        key = (w * h, max(w, h) // min(w, h), h)
        if best is None or key < best[0]:
            best = (key, w, h, placed)
    if best is None:
        raise SystemExit("atlas does not fit in %dx%d" % (MAX_SIDE, MAX_SIDE))
    _, w, h, placed = best
    tex = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    rects = []
    for name, im, x, y in placed:
        fw, fh = im.size
        # extrude the border so stretched or filtered frames never sample the gutter
        tex.paste(im.crop((0, 0, fw, 1)), (x, y - 1))
        tex.paste(im.crop((0, fh - 1, fw, fh)), (x, y + fh))
        tex.paste(im.crop((0, 0, 1, fh)), (x - 1, y))
        tex.paste(im.crop((fw - 1, 0, fw, fh)), (x + fw, y))
        tex.paste(im, (x, y))
        rects.append((name, x, y, fw, fh))
    return tex, sorted(rects)


class Stored:
    """What an atlas keeps of a frame: `image`, the pixels of `box` (x, y, w, h in the frame's own
    pixels, y down) at `scale` pixels a pixel; the frame's own `size`."""

    def __init__(self, image, box, size, scale):
        self.image, self.box, self.size, self.scale = image, box, size, scale

    def offset(self):
        """The kept box's centre from the frame's centre, y up."""
        x, y, w, h = self.box
        return x + w / 2 - self.size[0] / 2, self.size[1] / 2 - (y + h / 2)


def stored(im, scale=1.0, trim=True):
    """The frame's transparent margin cut to a one-pixel ring (so its edges sample as before)
    and, for a frame drawn smaller than it is made, the rest scaled down. The box's sides fall
    on whole stored pixels."""
    w, h = im.size
    box = (0, 0, w, h)
    if trim:
        x0, y0, x1, y1 = im.getchannel("A").getbbox() or (0, 0, 1, 1)
        box = (max(0, x0 - 1), max(0, y0 - 1), min(w, x1 + 1), min(h, y1 + 1))
    step = Fraction(scale).limit_denominator(8).denominator
    x0, y0 = box[0] // step * step, box[1] // step * step
    x1, y1 = -(-box[2] // step) * step, -(-box[3] // step) * step
    kept = im.crop((x0, y0, x1, y1))  # past the frame's edge: transparent
    if scale != 1.0:
        size = (round((x1 - x0) * scale), round((y1 - y0) * scale))
        kept = kept.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")
    return Stored(kept, (x0, y0, x1 - x0, y1 - y0), (w, h), scale)


def _number(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def plist_text(rects, texture_name, size, kept=None):
    """kept: {name: Stored} for frames not stored whole at their own size."""
    kept = kept or {}
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "    <key>frames</key>"]
    if not rects:
        out.append("    <dict/>")
    else:
        out.append("    <dict>")
        for name, x, y, w, h in rects:
            frame = kept.get(name) or Stored(None, (0, 0, w, h), (w, h), 1.0)
            bx, by, bw, bh = frame.box
            out += ["        <key>%s</key>" % name, "        <dict>",
                    "            <key>frame</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                    "            <key>offset</key>", "            <string>{%s,%s}</string>" % tuple(map(_number, frame.offset())),
                    "            <key>rotated</key>", "            <false/>"]
            if frame.scale != 1.0:
                out += ["            <key>scale</key>", "            <real>%s</real>" % _number(frame.scale)]
            out += ["            <key>sourceColorRect</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (bx, by, bw, bh),
                    "            <key>sourceSize</key>", "            <string>{%d,%d}</string>" % frame.size,
                    "        </dict>"]
        out.append("    </dict>")
    out += ["    <key>metadata</key>", "    <dict>",
            "        <key>format</key>", "        <integer>2</integer>",
            "        <key>size</key>", "        <string>{%d,%d}</string>" % size,
            "        <key>textureFileName</key>", "        <string>%s</string>" % texture_name,
            "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def save_image(im, path):
    """PNG or lossless WebP by extension, with no metadata that could vary."""
    buf = io.BytesIO()
    if path.endswith(".webp"):
        im.save(buf, "WEBP", lossless=True, quality=50, method=0, exact=False)
    elif path.endswith(".jpg"):
        im.convert("RGB").save(buf, "JPEG", quality=90)
    else:
        im.save(buf, "PNG", compress_level=6)
    write_bytes(path, buf.getvalue())


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


def write_atlas(out_dir, base, ext, frames, kept=None):
    """kept: {name: Stored} for frames stored trimmed or smaller; the others go whole."""
    kept = kept or {}
    images = {name: kept[name].image if name in kept else im for name, im in frames.items()}
    if images:
        tex, rects = pack(images)
    else:
        tex, rects = Image.new("RGBA", (4, 4), (0, 0, 0, 0)), []
    save_image(tex, os.path.join(out_dir, base + ext))
    write_bytes(os.path.join(out_dir, base + ".plist"),
                plist_text(rects, base + ext, tex.size, kept).encode("utf-8"))
    return tex, rects


def contact_sheet(frames, title, cell=160):
    """Every frame on a checkerboard tile with its name, for checking by eye."""
    names = sorted(frames)
    cols = 8
    rows = max(1, (len(names) + cols - 1) // cols)
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + 14) + 20), (60, 60, 70, 255))
    d = ImageDraw.Draw(sheet)
    d.text((4, 4), title, fill=(255, 255, 255, 255))
    tile = Image.new("RGBA", (cell - 8, cell - 8), (150, 150, 150, 255))
    td = ImageDraw.Draw(tile)
    for i in range(0, cell, 16):
        for j in range(0, cell, 16):
            if (i // 16 + j // 16) % 2:
                td.rectangle((i, j, i + 15, j + 15), fill=(110, 110, 110, 255))
    for k, name in enumerate(names):
        im = frames[name]
        x, y = (k % cols) * cell, 20 + (k // cols) * (cell + 14)
        t = tile.copy()
        kf = min((cell - 8) / im.width, (cell - 8) / im.height, 1.0)
        sm = im.resize((max(1, int(im.width * kf)), max(1, int(im.height * kf))), Image.LANCZOS)
        t.alpha_composite(sm, ((t.width - sm.width) // 2, (t.height - sm.height) // 2))
        sheet.paste(t, (x + 4, y))
        d.text((x + 4, y + cell - 8), "%s %dx%d" % (name[:-4][:17], im.width, im.height), fill=(255, 255, 255, 255))
    return sheet
