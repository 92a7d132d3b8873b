#!/usr/bin/python3
"""Turns level design files into a level pack.

A design file holds levels one after another (see levels/README.md):

    level 12: colours 4, hexagon 5, candidates 8, penalty 4, chocolate 10

or, for a hand-made layout, the level line without "hexagon" followed by 19 lines of hex art,
plate row 9 at the top and row -9 at the bottom, one character per cell.

The pack: little-endian magic 0x20181017, u16 record count, then per record a u32 offset from
the file start and a u16 length, then the records, each a JSON object whose bytes have their
two nibbles swapped.

Usage: packwriter.py --out PACK --count N DESIGN_FILE...
"""

import argparse
import json
import os
import re
import struct
import sys

MAGIC = 0x20181017
HEADER_LENGTH = 6
ENTRY_LENGTH = 6
MAX_RECORD_LENGTH = 65534

GRID = 20
PLATE_ROWS = range(9, -10, -1)
CENTRE_CELLS = {(0, -1), (0, 0), (0, 1), (1, 0), (1, 1), (-1, 0), (-1, 1)}

# Level-line words and the record keys they fill; the order is the order keys are written.
NUMBER_KEYS = [
    ("colours", "t"), ("hexagon", "l"), ("candidates", "cc"), ("penalty", "pc"),
    ("chocolate", "cp"), ("black", "rp"), ("skull", "sp"), ("virus", "vp"),
    ("expand", "ep"), ("twolayer", "tp"), ("bat", "bp"), ("shutter", "up"),
]
PERCENT_WORDS = {"chocolate", "black", "skull", "virus", "expand", "twolayer", "bat", "shutter"}
# The values the game plays (levels/README.md); it refuses a record outside them.
RANGES = {"colours": (1, 6), "hexagon": (3, 9), "candidates": (1, 12), "penalty": (0, 12)}
RANGES.update({word: (0, 100) for word in PERCENT_WORDS})

# Hex-art characters and their cell codes.
CELL_CODES = {".": 0, "*": 0, "?": 254, "C": 253, "K": 252, "S": 251, "V": 250,
              "E": 249, "D": 248, "B": 247}
for colour in range(6):
    CELL_CODES[str(colour + 1)] = colour + 1          # plain colour
    CELL_CODES["abcdef"[colour]] = 21 + colour        # colour-switch ring
    CELL_CODES["ghijkl"[colour]] = 27 + colour        # open shutter
    CELL_CODES["mnopqr"[colour]] = 33 + colour        # closed shutter


class DesignError(Exception):
    pass


def grid_index(row, column):
    """Index into the 20 x 20 layout of plate cell (row, column), or None outside the grid."""
    j = column + 10 - (row + 1) // 2
    i = GRID - row - j
    if 0 <= i < GRID and 0 <= j < GRID:
        return GRID * i + j
    return None


def art_column(row, column):
    """Character position of a plate cell on its art line: odd rows sit half a ball left."""
    return 2 * column - (row & 1) + 19


def row_cells(row):
    """The plate columns of a row that a layout can fill, left to right."""
    return [c for c in range(-9, 10) if grid_index(row, c) is not None]


def parse_art(lines, where):
    cells = [0] * (GRID * GRID)
    for row, line in zip(PLATE_ROWS, lines):
        allowed = {art_column(row, c): c for c in row_cells(row)}
        for pos, char in enumerate(line):
            if char == " ":
                continue
            column = allowed.get(pos)
            if column is None:
                raise DesignError(f"{where}: row {row}: '{char}' at position {pos} is off the grid")
            if char not in CELL_CODES:
                raise DesignError(f"{where}: row {row}: unknown cell '{char}'")
            centre = (row, column) in CENTRE_CELLS
            if centre != (char == "*"):
                raise DesignError(f"{where}: row {row}: the centre hexagon is drawn as '*'")
            cells[grid_index(row, column)] = CELL_CODES[char]
    return cells


def parse_level_line(text, where):
    match = re.fullmatch(r"level (\d+):(.*)", text)
    if not match:
        raise DesignError(f"{where}: expected 'level N: ...'")
    number = int(match.group(1))
    words = dict(NUMBER_KEYS)
    record = {}
    for item in filter(None, (s.strip() for s in match.group(2).split(","))):
        name, _, value = item.partition(" ")
        if name == "strongspin" and not value:
            record["lf"] = 1
        elif name == "shots":
            unknown = [c for c in value.split() if c not in CELL_CODES]
            if unknown or not value:
                raise DesignError(f"{where}: cannot read shots '{value}'")
            record["s"] = [CELL_CODES[c] for c in value.split()]
        elif name in words and value.lstrip("-").isdigit():
            number_value = int(value)
            low, high = RANGES[name]
            if not low <= number_value <= high:
                raise DesignError(f"{where}: {name} must be {low} to {high}")
            record[words[name]] = number_value
        else:
            raise DesignError(f"{where}: cannot read '{item}'")
    if "t" not in record:
        raise DesignError(f"{where}: every level needs 'colours'")
    return number, record


def read_design(path):
    """Yields (level number, record) for every level of a design file, in file order."""
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    n = 0
    while n < len(lines):
        text = lines[n].strip()
        where = f"{path}:{n + 1}"
        n += 1
        if not text or text.startswith("#"):
            continue
        number, record = parse_level_line(text, where)
        if "l" not in record:
            art = lines[n:n + len(PLATE_ROWS)]
            if len(art) < len(PLATE_ROWS):
                raise DesignError(f"{where}: a layout needs {len(PLATE_ROWS)} art lines")
            record["b"] = parse_art(art, where)
            n += len(PLATE_ROWS)
        yield number, ordered(record)


def ordered(record):
    order = ["t", "l", "b", "s"] + [key for _, key in NUMBER_KEYS[2:]] + ["lf"]
    return {key: record[key] for key in order if key in record}


def encode(record):
    text = json.dumps(record, separators=(",", ":")).encode("utf-8")
    if len(text) > MAX_RECORD_LENGTH:
        raise DesignError(f"record of {len(text)} bytes is too long")
    return swap_nibbles(text)


def swap_nibbles(data):
    return bytes(((b << 4) | (b >> 4)) & 0xFF for b in data)


def build_pack(records):
    blobs = [encode(r) for r in records]
    offset = HEADER_LENGTH + ENTRY_LENGTH * len(blobs)
    out = bytearray(struct.pack("<IH", MAGIC, len(blobs)))
    for blob in blobs:
        out += struct.pack("<IH", offset, len(blob))
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def read_records(paths, count):
    """The records of the design files, checked to be levels 1 to count in order."""
    records = []
    for path in paths:
        for number, record in read_design(path):
            if number != len(records) + 1:
                raise DesignError(f"{path}: level {number} follows level {len(records)}")
            records.append(record)
    if len(records) != count:
        raise DesignError(f"{len(records)} levels found, {count} expected")
    return records


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--count", type=int, required=True)
    parser.add_argument("designs", nargs="+")
    args = parser.parse_args()
    try:
        pack = build_pack(read_records(args.designs, args.count))
    except DesignError as e:
        print(f"packwriter: {e}", file=sys.stderr)
        return 1
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(pack)
    os.replace(tmp, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
