"""Contact sheet: every PNG of a folder as a captioned thumbnail, in name order, on one page."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

THUMB_W, THUMB_H, CAPTION, COLUMNS = 270, 480, 28, 6


def main(folder, target):
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png") and os.path.join(folder, n) != target)
    rows = max(1, (len(names) + COLUMNS - 1) // COLUMNS)
    sheet = Image.new("RGB", (COLUMNS * THUMB_W, rows * (THUMB_H + CAPTION)), (24, 24, 28))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 15)
    for i, name in enumerate(names):
        picture = Image.open(os.path.join(folder, name)).convert("RGB")
        picture.thumbnail((THUMB_W, THUMB_H))
        x, y = (i % COLUMNS) * THUMB_W, (i // COLUMNS) * (THUMB_H + CAPTION)
        sheet.paste(picture, (x + (THUMB_W - picture.width) // 2, y))
        draw.text((x + 4, y + THUMB_H + 5), name[:-4][:32], fill=(230, 230, 230), font=font)
    sheet.save(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
