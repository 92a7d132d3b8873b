#!/usr/bin/python3
"""Synthesises the game's sound effects with sox into mono 22,050 Hz Ogg Vorbis files.

Every effect is a few parts mixed together; a part is one sox synth call (tones, noise or
plucked strings) with its own envelope and filters, starting at a given time. Parts render at
44.1 kHz (sox's plucked string needs it) and the mix is resampled once when it is encoded.
sox runs with -R so noise and the Ogg stream serial number are the same on every run, which
keeps the output byte-identical.

Usage: generate.py --out DIR
"""

import argparse
import os
import subprocess
import sys
import tempfile

SOX = "sox"
PART_RATE = 44100
OUT_RATE = 22050

# Equal-tempered note frequencies used by the melodic effects.
C5, D5, E5, F5, G5, A5, B5 = 523.25, 587.33, 659.26, 698.46, 783.99, 880.0, 987.77
C6, D6, E6, G6, A6, C7 = 1046.5, 1174.66, 1318.51, 1567.98, 1760.0, 2093.0
G4, FS4, F4, E4, C4 = 392.0, 369.99, 349.23, 329.63, 261.63


def part(length, synth, effects="", start=0.0, volume=1.0):
    """One layer of an effect: `synth` is the argument list of sox's synth after the length."""
    return {"length": length, "synth": synth, "effects": effects, "start": start, "volume": volume}


def bell(freq, length, start=0.0, volume=1.0):
    """A struck bell: the fundamental with two inharmonic partials and a log decay."""
    return part(length, f"sine {freq:.2f} sine mix {freq * 2.76:.2f} sine mix {freq * 5.4:.2f}",
                f"fade l 0.003 {length} {length - 0.01:.3f}", start, volume)


def tone(wave, freq, length, start=0.0, volume=1.0, effects=""):
    """A held note with a short attack and release."""
    release = min(0.05, length / 3)
    return part(length, f"{wave} {freq:.2f}", f"{effects} fade h 0.005 {length} {release:.3f}",
                start, volume)


def pluck(freq, length, start=0.0, volume=1.0):
    return part(length, f"pluck {freq:.2f}", f"fade l 0 {length} {length * 0.8:.3f}", start, volume)


def cheer(level):
    """Cheer stings grow with the praise: more notes of a rising major arpeggio, then a shimmer."""
    notes = [C5, E5, G5, C6, E6, G6][: level + 1]
    step = 0.07
    parts = [pluck(f, 0.35, i * step) for i, f in enumerate(notes)]
    last = len(notes) * step
    parts.append(bell(notes[-1], 0.5 + 0.1 * level, last, 0.8))
    if level >= 3:
        parts.append(part(0.6, "whitenoise", "highpass 6000 tremolo 18 80 fade q 0.05 0.6 0.4",
                          last, 0.15 * (level - 2)))
    return parts


SOUNDS = {
    # Short soft click.
    "MenuClick": [part(0.045, "sine 1400-700", "fade h 0.001 0.045 0.04"),
                  part(0.01, "whitenoise", "highpass 3000 fade h 0 0.01 0.008", volume=0.3)],
    # Whoosh of air with a pop as the ball leaves the shooter.
    "BallShoot": [part(0.2, "pinknoise", "bandpass 1800 1.5q fade q 0.01 0.2 0.15"),
                  part(0.08, "sine 250-900", "fade h 0.002 0.08 0.06", volume=0.7)],
    # Light tick against the wall.
    "BallHitWall": [part(0.07, "sine 320-110", "fade h 0.001 0.07 0.06"),
                    part(0.015, "whitenoise", "bandpass 2500 2q fade h 0 0.015 0.012", volume=0.4)],
    # Bubbly pop: a fast rising blip.
    "BallBurst": [part(0.08, "sine 500-1500", "fade h 0.002 0.08 0.06"),
                  part(0.03, "pinknoise", "highpass 1500 fade h 0 0.03 0.025", volume=0.25)],
    # Descending 'uh-oh' over an incoming swoosh.
    "AddPenaltyBalls": [tone("triangle", 520, 0.16), tone("triangle", 390, 0.28, 0.17),
                        part(0.45, "pinknoise", "lowpass 1200 fade q 0.2 0.45 0.2", volume=0.35)],
    # Glass shatter: a bright noise crash and scattered high pings.
    "HexagonBroken": [part(0.5, "whitenoise", "highpass 2500 fade l 0.002 0.5 0.48"),
                      pluck(2637, 0.4, 0.01, 0.6), pluck(3520, 0.4, 0.04, 0.5),
                      pluck(4186, 0.35, 0.07, 0.5), pluck(3136, 0.35, 0.11, 0.4),
                      pluck(3951, 0.3, 0.15, 0.4)],
    # Bright jingle of the key flying out.
    "GetKey": [bell(C6, 0.5), bell(E6, 0.5, 0.06), bell(G6, 0.5, 0.12), bell(C7, 0.7, 0.18),
               part(0.8, "whitenoise", "highpass 7000 tremolo 22 90 fade q 0.05 0.8 0.5",
                    volume=0.12)],
    # Short descending fail jingle.
    "GameFail": [tone("sawtooth", G4, 0.18, 0.0, 1, "lowpass 1500"),
                 tone("sawtooth", FS4, 0.18, 0.2, 1, "lowpass 1500"),
                 tone("sawtooth", F4, 0.18, 0.4, 1, "lowpass 1500"),
                 tone("sawtooth", E4, 0.55, 0.6, 1, "lowpass 1200 tremolo 6 40")],
    # Heavy crash: a low thud under rumbling noise.
    "HitWallOrShooter": [part(0.45, "sine 110-35", "overdrive 10 fade l 0.002 0.45 0.4"),
                         part(0.5, "brownnoise", "lowpass 900 fade l 0.002 0.5 0.45", volume=0.8),
                         part(0.05, "whitenoise", "bandpass 1500 1q fade h 0 0.05 0.04",
                              volume=0.5)],
    # Whirlwind: swirling filtered noise for the whole spin.
    "VortelWind": [part(2.6, "pinknoise", "bandpass 700 0.8q tremolo 3 60 flanger 0 5 0 80 2 "
                    "fade q 0.4 2.6 0.9"),
                   part(2.6, "sine 200-900", "tremolo 6 80 fade q 0.6 2.6 1.0", volume=0.15)],
    # 'Ready - go': two short beeps and a higher, longer one.
    "GameStart": [tone("triangle", C5, 0.1), tone("triangle", C5, 0.1, 0.18),
                  tone("triangle", G5, 0.3, 0.36),
                  tone("sine", G5 * 2, 0.3, 0.36, 0.3)],
    # Sci-fi power-up zap.
    "LaserActivated": [part(0.35, "sawtooth 180-2200", "lowpass 4000 tremolo 35 70 "
                        "fade h 0.005 0.35 0.1"),
                       part(0.35, "square 90-1100", "lowpass 2500 fade h 0.005 0.35 0.1",
                            volume=0.4)],
    # Sparkle ding of a lit progress star.
    "ActivateProgressStar": [bell(C7, 0.45), pluck(3136, 0.3, 0.04, 0.5),
                             part(0.3, "whitenoise", "highpass 7000 tremolo 25 90 "
                                  "fade q 0.01 0.3 0.2", volume=0.15)],
    # Stars of the win dialog: the same chime, one step higher each.
    "GetStar1": [bell(C5, 0.6), bell(G5, 0.5, 0.02, 0.4)],
    "GetStar2": [bell(E5, 0.6), bell(B5, 0.5, 0.02, 0.4)],
    "GetStar3": [bell(G5, 0.7), bell(D6, 0.6, 0.02, 0.4)],
    # Short fanfare.
    "NewRecord": [tone("sawtooth", C5, 0.12, 0.0, 1, "lowpass 2500"),
                  tone("sawtooth", E5, 0.12, 0.13, 1, "lowpass 2500"),
                  tone("sawtooth", G5, 0.12, 0.26, 1, "lowpass 2500"),
                  tone("sawtooth", C6, 0.5, 0.39, 1, "lowpass 3000 tremolo 7 30"),
                  tone("sawtooth", G5, 0.5, 0.39, 0.6, "lowpass 2500")],
    # 'Ka-ching': a metallic rattle and two register bells.
    "PurchaseSuccess": [part(0.08, "whitenoise", "bandpass 4000 3q fade h 0 0.08 0.07"),
                        bell(2093, 0.6, 0.06), bell(2637, 0.7, 0.14),
                        part(0.6, "whitenoise", "highpass 8000 tremolo 20 90 fade q 0.01 0.6 0.4",
                             0.14, 0.12)],
    "CheerUp1": cheer(1),
    "CheerUp2": cheer(2),
    "CheerUp3": cheer(3),
    "CheerUp4": cheer(4),
    "CheerUp5": cheer(5),
    # Notification 'pling': two quick bell notes, up a fourth.
    "InGameNotification": [bell(E6, 0.3), bell(A6, 0.5, 0.09)],
    # Crunch of a chocolate layer: grainy band-passed noise in short bursts.
    "ChocolateCrack": [part(0.13, "brownnoise", "bandpass 1800 1.5q tremolo 60 100 "
                        "fade h 0.001 0.13 0.1"),
                       part(0.02, "whitenoise", "bandpass 3500 2q fade h 0 0.02 0.015",
                            volume=0.6)],
    # Spooky negative buzz over a dull thud.
    "HitSkull": [part(0.55, "square 110-80", "lowpass 700 tremolo 9 70 fade h 0.005 0.55 0.3"),
                 part(0.3, "sine 90-40", "fade l 0.002 0.3 0.25", volume=0.9)],
}


def run(args):
    subprocess.run(args, check=True)


def render(name, parts, out_dir, work_dir):
    files = []
    for i, p in enumerate(parts):
        path = os.path.join(work_dir, f"{name}-{i}.wav")
        # Float parts keep filter overshoot until the final normalisation.
        args = [SOX, "-R", "-V1", "-r", str(PART_RATE), "-c", "1", "-n",
                "-e", "floating-point", "-b", "32", path,
                "synth", str(p["length"])] + p["synth"].split()
        args += p["effects"].split()
        args += ["vol", str(p["volume"]), "pad", f"{p['start']:.3f}"]
        run(args)
        files.append(path)
    out = os.path.join(out_dir, f"{name}.ogg")
    mix = ["-m"] if len(files) > 1 else []
    run([SOX, "-R", "-V1"] + mix + files +
        ["-r", str(OUT_RATE), "-c", "1", "-C", "4", "--comment", "", out, "gain", "-n", "-3"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="directory that receives the .ogg files")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work_dir:
        for name, parts in SOUNDS.items():
            render(name, parts, args.out, work_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
