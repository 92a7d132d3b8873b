#!/usr/bin/python3
"""Checks of the generated assets, one subcommand per CTest test.

    check_assets.py packs|sounds|shaders|manifest|determinism --assets DIR --source DIR

Exit code 0 passes, 1 fails, 77 skips (a tool the check needs is not installed).
"""

import argparse
import filecmp
import glob
import json
import os
import plistlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))

MAGIC = 0x20181017
PACKS = {"vortelclassic.pack": ("classic", 396), "vortelendless.pack": ("endless", 25)}
PERCENT_KEYS = ["cp", "rp", "sp", "vp", "ep", "tp", "bp", "up"]
CENTRE_CELLS = {(0, -1), (0, 0), (0, 1), (1, 0), (1, 1), (-1, 0), (-1, 1)}
SPECIAL_CODES = {247, 248, 249, 250, 251, 252, 253, 254}
# Room units: a plate ball whose centre is this far from the plate centre can hit a wall.
BALL_RADIUS = (10000 - 2) / 17
SAFE_RADIUS = 10000 - BALL_RADIUS


class Failures:
    def __init__(self):
        self.messages = []

    def __call__(self, message):
        self.messages.append(message)

    def report(self):
        for m in self.messages[:50]:
            print("FAIL:", m)
        if len(self.messages) > 50:
            print(f"... and {len(self.messages) - 50} more")
        return 1 if self.messages else 0


# --- level packs ---------------------------------------------------------------------------

def read_pack(data):
    """The decoded text of every record, as the game's reader sees it (None for a refused one)."""
    if len(data) < 6 or struct.unpack_from("<I", data)[0] != MAGIC:
        raise ValueError("not a level pack")
    count = struct.unpack_from("<H", data, 4)[0]
    texts = []
    for i in range(count):
        entry = 6 + 6 * i
        if entry + 6 > len(data):
            raise ValueError(f"index entry {i} is outside the file")
        offset, length = struct.unpack_from("<IH", data, entry)
        if length == 0xFFFF or offset + length > len(data):
            texts.append(None)
            continue
        raw = data[offset:offset + length]
        texts.append(bytes(((b >> 4) | (b << 4)) & 0xFF for b in raw).decode("utf-8"))
    return texts


def plate_position(index):
    """Plate (row, column) of layout byte `index`."""
    i, j = divmod(index, 20)
    row = 20 - i - j
    return row, j - 10 + (row + 1) // 2


def distance_from_centre(row, column):
    x = (column - 0.5 * (row & 1)) * 2 * BALL_RADIUS
    y = row * 3 ** 0.5 * BALL_RADIUS
    return (x * x + y * y) ** 0.5


def neighbours(row, column):
    # Odd rows sit half a ball to the left of even rows.
    shift = 0 if row & 1 else 1
    yield row, column - 1
    yield row, column + 1
    for r in (row - 1, row + 1):
        yield r, column - 1 + shift
        yield r, column + shift


def colour_of(code):
    for base in (1, 21, 27, 33):
        if base <= code < base + 6:
            return code - base + 1
    return None


def layout_problems(record):
    cells = record.get("b", [])
    if len(cells) != 400:
        return [f"layout has {len(cells)} cells"]
    problems = []
    balls = set()
    for index, code in enumerate(cells):
        if code == 0:
            continue
        if colour_of(code) is None and code not in SPECIAL_CODES:
            problems.append(f"cell {index} holds unknown code {code}")
        colour = colour_of(code)
        if colour is not None and colour > record["t"]:
            problems.append(f"cell {index} uses colour {colour} of {record['t']}")
        row, column = plate_position(index)
        if abs(row) > 9 or abs(column) > 9 or (row, column) in CENTRE_CELLS:
            problems.append(f"cell {index} ({row}, {column}) is never placed")
        elif distance_from_centre(row, column) >= SAFE_RADIUS:
            problems.append(f"cell ({row}, {column}) starts in reach of a wall")
        else:
            balls.add((row, column))
    # Balls that do not hang on the ring around the centre drop with the first burst.
    reached = {c for c in balls if any(n in CENTRE_CELLS for n in neighbours(*c))}
    todo = list(reached)
    while todo:
        for n in neighbours(*todo.pop()):
            if n in balls and n not in reached:
                reached.add(n)
                todo.append(n)
    if not balls:
        problems.append("layout holds no ball")
    elif reached != balls:
        problems.append(f"{len(balls - reached)} balls are not connected to the centre")
    return problems


def record_problems(record):
    problems = []
    if not 1 <= record.get("t", 0) <= 6:
        problems.append(f"colour count {record.get('t')}")
    size = record.get("l", 0)
    if size > 0:
        if not 3 <= size <= 9:
            problems.append(f"hexagon size {size}")
    else:
        problems += layout_problems(record)
    for key in PERCENT_KEYS:
        if not 0 <= record.get(key, 0) <= 100:
            problems.append(f"{key} {record[key]} is not a percentage")
    if record.get("cc", 6) < 1 or record.get("pc", 6) < 0:
        problems.append("candidate or penalty count out of range")
    for code in record.get("s", []):
        if colour_of(code) is None and code not in SPECIAL_CODES:
            problems.append(f"shot code {code}")
    return problems


def features(record):
    """The special balls a record can put on the plate."""
    cells = set(record.get("b", []))
    found = {key for key in PERCENT_KEYS if record.get(key, 0) > 0}
    for key, codes in (("cp", {253}), ("tp", {248}), ("ep", {249}), ("rp", {252}),
                       ("sp", {251}), ("vp", {250}), ("bp", {247}),
                       ("up", set(range(27, 39)))):
        if cells & codes:
            found.add(key)
    if cells & set(range(21, 27)):
        found.add("ring")
    return found


def check_ramp(records, fail):
    first_world = records[:11]
    for n, record in enumerate(first_world):
        if record["t"] != 3 or features(record) or record.get("lf") == 1:
            fail(f"classic level {n + 1}: the first world teaches with 3 plain colours")
    introduced = set()
    for world in range(36):
        new = set().union(*(features(r) for r in records[11 * world:11 * world + 11])) - introduced
        if len(new) > 1:
            fail(f"world {world + 1} introduces {sorted(new)} together")
        introduced |= new
    if len(introduced) != len(PERCENT_KEYS) + 1:
        fail(f"only {sorted(introduced)} special balls appear")


def check_packs(args):
    sys.path.insert(0, os.path.join(args.source, "tools", "levels"))
    import packwriter

    fail = Failures()
    for name, (folder, count) in PACKS.items():
        with open(os.path.join(args.assets, name), "rb") as f:
            texts = read_pack(f.read())
        designs = sorted(glob.glob(os.path.join(args.source, "levels", folder, "*.txt")))
        expected = packwriter.read_records(designs, count)
        if len(texts) != count:
            fail(f"{name}: {len(texts)} records, {count} expected")
        for n, (text, want) in enumerate(zip(texts, expected)):
            where = f"{name} record {n}"
            if text is None:
                fail(f"{where}: refused")
                continue
            record = json.loads(text)
            if record != want or "t" not in record:
                fail(f"{where}: does not match its design")
            for problem in record_problems(record):
                fail(f"{where}: {problem}")
        if name == "vortelclassic.pack" and len(texts) == count:
            check_ramp([json.loads(t) for t in texts], fail)
    check_design_ranges(packwriter, fail)
    return fail.report()


def check_design_ranges(packwriter, fail):
    """The writer takes the ends of every range and refuses a value beyond them."""
    for setting, (low, high) in packwriter.RANGES.items():
        for value, takes in ((low, True), (high, True), (low - 1, False), (high + 1, False)):
            base = "colours 3" if setting != "colours" else "hexagon 5"
            line = f"level 1: {base}, {setting} {value}"
            try:
                packwriter.parse_level_line(line, "check")
                taken = True
            except packwriter.DesignError:
                taken = False
            if taken != takes:
                fail(f"packwriter {'refuses' if takes else 'takes'} '{line}'")


# --- sounds and shaders --------------------------------------------------------------------

def manifest(section):
    names, current = [], None
    with open(os.path.join(HERE, "manifest.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                current = line.strip("[]")
            elif line and not line.startswith("#") and current == section:
                names.append(line.split())
    return names


def soxi(option, path):
    return subprocess.run(["soxi", option, path], check=True, capture_output=True,
                          text=True).stdout.strip()


def check_sounds(args):
    fail = Failures()
    for _, name in manifest("sounds"):
        path = os.path.join(args.assets, name)
        if not os.path.exists(path):
            fail(f"{name} is missing")
            continue
        kind, rate, channels = soxi("-t", path), soxi("-r", path), soxi("-c", path)
        seconds = float(soxi("-D", path))
        if (kind, rate, channels) != ("vorbis", "22050", "1"):
            fail(f"{name}: {kind} {rate} Hz {channels} channels, not mono 22050 Hz Vorbis")
        if not 0.03 <= seconds <= 3.0:
            fail(f"{name}: {seconds} s long")
        stat = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True).stderr
        rms = float(re.search(r"RMS\s+amplitude:\s+([\d.]+)", stat).group(1))
        if rms < 0.01:
            fail(f"{name}: silent (RMS {rms})")
    return fail.report()


SHADER_NAMES = {
    "grayscale.fsh": ["varying vec4 v_fragmentColor", "varying vec2 v_texCoord",
                      "uniform sampler2D u_texture"],
    "grayscale2gradient.fsh": ["varying vec4 v_fragmentColor", "varying vec2 v_texCoord",
                               "uniform sampler2D u_texture", "uniform vec3 u_color"],
}


def check_shaders(args):
    validator = shutil.which("glslangValidator")
    if not validator:
        print("glslangValidator is not installed")
        return SKIP
    fail = Failures()
    with tempfile.TemporaryDirectory() as tmp:
        for name, declarations in SHADER_NAMES.items():
            with open(os.path.join(args.assets, name), encoding="utf-8") as f:
                source = f.read()
            for declaration in declarations:
                if declaration + ";" not in source:
                    fail(f"{name}: no '{declaration}'")
            # The engine compiles it as GLSL ES 1.00.
            es_source = os.path.join(tmp, name + ".frag")
            with open(es_source, "w", encoding="utf-8") as f:
                f.write("#version 100\n" + source)
            result = subprocess.run([validator, es_source], capture_output=True, text=True)
            if result.returncode != 0:
                fail(f"{name} does not compile:\n{result.stdout}")
    return fail.report()


# --- names -----------------------------------------------------------------------------------

ASSET_LITERAL = re.compile(r'"([A-Za-z0-9_@./-]+\.(?:png|plist|webp|fnt|ogg|fsh|pack|jpg))"')
ART_EXTENSIONS = (".png", ".plist", ".webp", ".fnt", ".jpg")


def atlas_frames(assets):
    """Every frame name of every atlas in the directory."""
    frames = set()
    for path in glob.glob(os.path.join(assets, "*.plist")):
        with open(path, "rb") as f:
            try:
                frames |= set(plistlib.load(f).get("frames", {}))
            except Exception:  # a particle plist or a broken file has no frames to offer
                pass
    return frames


def check_manifest(args):
    """Every listed name exists, and so does every asset name written in the game's code."""
    fail = Failures()
    for section in ("sounds", "shaders", "levels"):
        for _, name in manifest(section):
            if not os.path.exists(os.path.join(args.assets, name)):
                fail(f"{name} is missing")
    art = os.path.exists(os.path.join(args.source, "tools", "art", "generate.py"))
    if not art:
        print("art generator not present yet: atlas, font and image names in the code not checked")
    frames = atlas_frames(args.assets)
    # Names built from patterns ("key_%02d.png") are in the manifests, not checked here.
    for path in glob.glob(os.path.join(args.source, "src", "**", "*.*"), recursive=True):
        if not path.endswith((".cpp", ".h")):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for name in ASSET_LITERAL.findall(f.read()):
                if name.endswith(ART_EXTENSIONS) and not art:
                    continue
                if not os.path.exists(os.path.join(args.assets, name)) and name not in frames:
                    fail(f"{os.path.relpath(path, args.source)} uses {name}, which is not generated")
    return fail.report()


def generators(source, out):
    """The sound and pack generators' commands, writing into `out` (the art checks its own)."""
    python = sys.executable
    tools = os.path.join(source, "tools")
    commands = [[python, os.path.join(tools, "sounds", "generate.py"), "--out", out]]
    for name, (folder, count) in PACKS.items():
        designs = sorted(glob.glob(os.path.join(source, "levels", folder, "*.txt")))
        commands.append([python, os.path.join(tools, "levels", "packwriter.py"),
                         "--out", os.path.join(out, name), "--count", str(count)] + designs)
    return commands


def check_determinism(args):
    fail = Failures()
    with tempfile.TemporaryDirectory() as tmp:
        for command in generators(args.source, tmp):
            subprocess.run(command, check=True)
        for name in sorted(os.listdir(tmp)):
            built = os.path.join(args.assets, name)
            if not os.path.exists(built):
                fail(f"{name} is generated but not in the build's assets")
            elif not filecmp.cmp(os.path.join(tmp, name), built, shallow=False):
                fail(f"{name} differs between two runs of its generator")
    return fail.report()


CHECKS = {"packs": check_packs, "sounds": check_sounds, "shaders": check_shaders,
          "manifest": check_manifest, "determinism": check_determinism}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("check", choices=CHECKS)
    parser.add_argument("--assets", required=True, help="the build's asset directory")
    parser.add_argument("--source", required=True, help="the repository's root")
    args = parser.parse_args()
    return CHECKS[args.check](args)


if __name__ == "__main__":
    sys.exit(main())
