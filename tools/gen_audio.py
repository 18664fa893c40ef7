#!/usr/bin/env python3
"""Generate Crispworks' sound clips: assets/Audio/<clip>.wav, synthesized from scratch.

Usage (from anywhere):
    python3 tools/gen_audio.py            write every clip
    python3 tools/gen_audio.py --check    write nothing; fail when a clip on disk differs from the generated one
    python3 tools/gen_audio.py --list     print the clip names, one per line

Standard library only. Every clip is 16-bit PCM, mono, 22050 Hz (the SDL backend converts on load). Noise comes
from a seeded generator, so the output is the same at every run on the same machine. The music ("YX_bgm") is a
calm loop of eight bars that joins end to start without a click: note tails that run past the end are folded
back onto the beginning.
"""

import argparse
import io
import math
import os
import random
import sys
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AUDIO = os.path.join(ROOT, "assets", "Audio")
RATE = 22050
TAU = 2 * math.pi


# ----------------------------------------------------------------------------------------------------------------------
# Building blocks: a clip is a list of floats in -1..1 at RATE
# ----------------------------------------------------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note(name):
    """Frequency of a note name such as "C5", "F#4", "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def mix_into(out, clip, start_seconds, gain=1.0, wrap=False):
    """Adds clip to out from start_seconds; with wrap, what runs past the end continues at the start."""
    start = int(round(start_seconds * RATE))
    n = len(out)
    for i, v in enumerate(clip):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        out[j] += v * gain


def envelope(n, attack, decay_rate, release=0.01):
    """Fast attack, exponential decay (per second), short release at the end so nothing clicks."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    env = []
    for i in range(n):
        t = i / RATE
        e = min(1.0, i / a) * math.exp(-decay_rate * t)
        if i > n - r:
            e *= (n - i) / r
        env.append(e)
    return env


def tone(freq, seconds, partials=((1, 1.0),), attack=0.004, decay=6.0, glide=0.0, vibrato=0.0):
    """Sum of sine partials (ratio, level) with an envelope; glide moves the pitch by that many octaves."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    # Partials at or above the Nyquist frequency would fold back as harsh noise.
    top = freq * max(1.0, 2 ** glide) * 1.01
    partials = [(ratio, level) for ratio, level in partials if top * ratio < 0.45 * RATE]
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * 2 ** (glide * t / seconds)
        if vibrato:
            f *= 1 + 0.006 * math.sin(TAU * vibrato * t)
        v = 0.0
        for k, (ratio, level) in enumerate(partials):
            phase[k] += TAU * f * ratio / RATE
            v += level * math.sin(phase[k])
        out.append(v * env[i])
    return out


BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.05))
MARIMBA = ((1, 1.0), (3.98, 0.12), (9.1, 0.02))
SOFT = ((1, 1.0), (2, 0.15))
ORGAN = ((1, 1.0), (2, 0.4), (3, 0.2), (4, 0.1))


def noise(seconds, seed, low=0.3, decay=10.0, attack=0.002):
    """Filtered white noise: `low` is a one-pole low-pass coefficient (small = darker)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    out, y = [], 0.0
    for i in range(n):
        y += low * (rng.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


def sweep_noise(seconds, seed, low_from, low_to, decay=3.0, attack=0.05):
    """Noise whose brightness moves from low_from to low_to: a swish."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, release=0.05)
    out, y = [], 0.0
    for i in range(n):
        k = low_from + (low_to - low_from) * i / n
        y += k * (rng.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


def sequence(notes, step, partials=BELL, length=0.5, decay=6.0, gain=1.0):
    """Notes one after the other, `step` seconds apart (None is a rest)."""
    out = silence(step * len(notes) + length)
    for k, name in enumerate(notes):
        if name:
            mix_into(out, tone(note(name), length, partials, decay=decay), k * step, gain)
    return out


def chord(names, seconds, partials=BELL, decay=3.0, strum=0.0):
    out = silence(seconds + strum * len(names))
    for k, name in enumerate(names):
        mix_into(out, tone(note(name), seconds, partials, decay=decay), k * strum, 1.0 / len(names) ** 0.5)
    return out


def layered(*parts):
    """Mixes (clip, start seconds, gain) triples into one clip as long as the longest."""
    length = max(int(round(start * RATE)) + len(clip) for clip, start, _ in parts)
    out = [0.0] * length
    for clip, start, gain in parts:
        mix_into(out, clip, start, gain)
    return out


def normalized(clip, peak):
    top = max(abs(v) for v in clip) or 1.0
    return [v * peak / top for v in clip]


# ----------------------------------------------------------------------------------------------------------------------
# The clips
# ----------------------------------------------------------------------------------------------------------------------

def sfx_button():
    # A short soft pop: a sine falling quickly in pitch.
    return layered((tone(1100, 0.07, SOFT, attack=0.001, decay=45, glide=-0.8), 0, 1.0),
                   (noise(0.02, 1, low=0.5, decay=200), 0, 0.15))


def sfx_tap():
    # A friendly two-note horn for a car that speeds up.
    horn = ((1, 1.0), (2, 0.5), (3, 0.25))
    return layered((tone(note("E5"), 0.09, horn, attack=0.005, decay=8), 0, 1.0),
                   (tone(note("A5"), 0.12, horn, attack=0.005, decay=10), 0.1, 1.0))


def sfx_level_up():
    # An upgrade bought: a quick rising arpeggio with a sparkle on top.
    arp = sequence(["C5", "E5", "G5", "C6"], 0.065, MARIMBA, length=0.35, decay=9)
    return layered((arp, 0, 1.0), (tone(note("G6"), 0.3, BELL, decay=12), 0.26, 0.35))


def sfx_level_up2():
    # A purchase on the map: a coin chime, two bright notes over a short low body.
    return layered((tone(note("B5"), 0.2, BELL, decay=14), 0, 0.8),
                   (tone(note("E6"), 0.55, BELL, decay=6), 0.08, 1.0),
                   (tone(note("E4"), 0.2, SOFT, decay=18), 0, 0.4),
                   (noise(0.12, 2, low=0.9, decay=40), 0.08, 0.08))


def sfx_tech_point():
    # A research pickup collected: a rising blip.
    return tone(note("A5"), 0.16, SOFT, attack=0.002, decay=14, glide=1.0)


def sfx_diamond():
    # Diamonds: glints falling from high to higher-middle.
    glints = sequence(["E7", "B6", "G#6", "E6", "B6"], 0.07, BELL, length=0.3, decay=14)
    return layered((glints, 0, 1.0), (noise(0.4, 3, low=0.95, decay=9), 0, 0.05))


def sfx_task_completed():
    # A task done: a small three-note fanfare ending on a chord.
    fan = sequence(["G5", "C6"], 0.11, ORGAN, length=0.18, decay=10)
    return layered((fan, 0, 0.8), (chord(["C5", "E5", "G5", "C6"], 0.6, BELL, decay=5), 0.22, 1.0))


def sfx_new_chips1():
    # A new flavour revealed: a soft swish rising into a wide chord.
    swish = sweep_noise(0.45, 4, 0.05, 0.6, decay=1.0, attack=0.3)
    return layered((swish, 0, 0.25), (chord(["F4", "A4", "C5", "E5", "A5"], 0.9, BELL, decay=3.5, strum=0.03), 0.35, 1.0))


def sfx_new_chips2():
    # The flavour flies into the album: a quick upward pop and a ding.
    return layered((tone(note("C5"), 0.12, SOFT, decay=20, glide=1.0), 0, 0.8),
                   (tone(note("G6"), 0.3, BELL, decay=10), 0.1, 0.6))


def sfx_chest():
    # A chest opens: a low wooden thump, then a sparkle.
    thump = layered((tone(110, 0.18, SOFT, attack=0.002, decay=25, glide=-0.5), 0, 1.0),
                    (noise(0.08, 5, low=0.15, decay=40), 0, 0.6))
    sparkle = sequence(["C6", "E6", "G6", "C7"], 0.05, BELL, length=0.3, decay=10)
    return layered((thump, 0, 1.0), (sparkle, 0.14, 0.7))


def sfx_piggy():
    # Coins drop into the piggy bank: three clinks.
    clink = lambda f: layered((tone(f, 0.15, ((1, 1.0), (2.76, 0.5), (5.4, 0.2)), decay=30), 0, 1.0))
    return layered((clink(2100), 0, 1.0), (clink(2500), 0.09, 0.8), (clink(1900), 0.2, 0.7))


def sfx_item():
    # A puzzle piece picked: a soft pluck.
    return tone(note("D5"), 0.1, MARIMBA, attack=0.001, decay=35)


def sfx_item_slot():
    # A piece lands in the bar: a short wooden knock.
    return layered((tone(note("G4"), 0.08, ((1, 1.0), (2.3, 0.3)), attack=0.001, decay=60), 0, 1.0),
                   (noise(0.03, 6, low=0.4, decay=120), 0, 0.3))


def sfx_eliminate():
    # Three alike merge: a bright chime with a quick upward pair.
    return layered((sequence(["E6", "A6"], 0.05, BELL, length=0.3, decay=12), 0, 1.0),
                   (noise(0.15, 7, low=0.9, decay=25), 0, 0.08))


def sfx_slot():
    # The bar gets an extra slot: a whoosh rising to a ding.
    return layered((sweep_noise(0.35, 8, 0.05, 0.5, decay=2.0, attack=0.2), 0, 0.35),
                   (tone(note("C6"), 0.35, BELL, decay=8), 0.28, 0.8))


def sfx_mini_game_start():
    # A puzzle level starts: a cheerful upward run.
    return layered((sequence(["C5", "D5", "E5", "G5", "C6"], 0.075, MARIMBA, length=0.3, decay=10), 0, 1.0),
                   (chord(["C5", "G5", "C6"], 0.5, BELL, decay=5), 0.38, 0.6))


def sfx_hint():
    # A hint: a gentle double ding.
    return sequence(["A5", "E6"], 0.12, BELL, length=0.35, decay=9)


def sfx_magnet():
    # The magnet: a warbling hum that rises.
    n = int(0.45 * RATE)
    env = envelope(n, 0.05, 4.0, release=0.05)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 220 * 2 ** (t / 0.45) * (1 + 0.04 * math.sin(TAU * 18 * t))
        phase += TAU * f / RATE
        out.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * env[i])
    return out


def sfx_undo():
    # Undo: a quick downward swoop.
    return tone(note("E6"), 0.2, SOFT, attack=0.004, decay=10, glide=-1.2)


def sfx_refresh():
    # Shuffle: two swishes.
    return layered((sweep_noise(0.2, 9, 0.1, 0.6, decay=6, attack=0.06), 0, 1.0),
                   (sweep_noise(0.22, 10, 0.6, 0.1, decay=6, attack=0.06), 0.17, 1.0))


def sfx_level_finish():
    # A puzzle level won: a fanfare with a closing chord.
    run = sequence(["C5", "E5", "G5", "E5", "G5"], 0.1, ORGAN, length=0.2, decay=8)
    return layered((run, 0, 0.7), (chord(["C5", "E5", "G5", "C6"], 1.0, BELL, decay=2.5, strum=0.02), 0.5, 1.0),
                   (tone(note("C7"), 0.6, BELL, decay=5), 0.55, 0.25))


def sfx_revive():
    # The revive offer: a questioning two-note figure.
    return sequence(["E5", "B4", None, "E5"], 0.14, ORGAN, length=0.25, decay=6)


def sfx_fail():
    # A level lost: three slowly falling notes, the last one drooping.
    out = sequence(["G4", "F#4", "F4"], 0.25, ORGAN, length=0.3, decay=4)
    return layered((out, 0, 1.0), (tone(note("E4"), 0.6, ORGAN, decay=3, glide=-0.15, vibrato=5), 0.75, 1.0))


# ----------------------------------------------------------------------------------------------------------------------
# The music: a calm loop in C, eight bars at 96 beats a minute: warm pads, a soft marimba pattern, a bass,
# and a few bell notes on top.
# ----------------------------------------------------------------------------------------------------------------------

BPM = 96
BEAT = 60.0 / BPM
BARS = [  # (pad and pattern notes, bass root)
    (["C4", "E4", "G4", "B4"], "C3"),
    (["A3", "C4", "E4", "G4"], "A2"),
    (["F3", "A3", "C4", "E4"], "F2"),
    (["G3", "B3", "D4", "A4"], "G2"),
    (["C4", "E4", "G4", "D5"], "C3"),
    (["E3", "G3", "B3", "E4"], "E2"),
    (["F3", "A3", "C4", "E4"], "F2"),
    (["G3", "B3", "D4", "F4"], "G2"),
]
MELODY = [  # (beat from the start, note)
    (2, "E5"), (3.5, "G5"), (6, "C5"), (7, "E5"), (10, "A4"), (11.5, "C5"), (14, "D5"), (15, "B4"),
    (18, "G5"), (19.5, "E5"), (22, "B4"), (23, "G4"), (26, "C5"), (27.5, "A4"), (30, "B4"), (31, "D5"),
]


def pad(freq, seconds):
    """A slow-swelling pad: two detuned soft tones."""
    n = int(seconds * RATE)
    out = []
    a, r = 0.35 * RATE, 0.6 * RATE
    p1 = p2 = 0.0
    for i in range(n):
        e = min(1.0, i / a, (n - i) / r)
        p1 += TAU * freq * 0.998 / RATE
        p2 += TAU * freq * 1.002 / RATE
        out.append(e * (math.sin(p1) + math.sin(p2) + 0.2 * math.sin(2 * p1)) * 0.5)
    return out


def music_bgm():
    bar = 4 * BEAT
    out = silence(bar * len(BARS))
    for k, (notes, root) in enumerate(BARS):
        start = k * bar
        for name in notes[:3]:
            mix_into(out, pad(note(name), bar + 0.5), start, 0.12, wrap=True)
        # The pattern: eighth notes up and down the chord, softly.
        pattern = [0, 1, 2, 3, 2, 1, 2, 1]
        for step, index in enumerate(pattern):
            mix_into(out, tone(note(notes[index]) * 2, 0.5, MARIMBA, attack=0.002, decay=7), start + step * BEAT / 2,
                     0.16 if step % 2 == 0 else 0.11, wrap=True)
        mix_into(out, tone(note(root), bar * 0.9, SOFT, attack=0.02, decay=1.2), start, 0.35, wrap=True)
        mix_into(out, tone(note(root), bar * 0.45, SOFT, attack=0.02, decay=2.0), start + 2.5 * BEAT, 0.2, wrap=True)
    for beat, name in MELODY:
        mix_into(out, tone(note(name), 1.6, BELL, attack=0.005, decay=2.2), beat * BEAT, 0.2, wrap=True)
    return out


# Music first; then the interface, the world, the album and rewards, and the puzzle's clips.
CLIPS = {
    "YX_bgm": (music_bgm, 0.5),
    "YX_button": (sfx_button, 0.5),
    "YX_Tap": (sfx_tap, 0.5),
    "YX_LevelUp": (sfx_level_up, 0.6),
    "YX_LevelUp2": (sfx_level_up2, 0.6),
    "YX_TechPoint": (sfx_tech_point, 0.5),
    "YX_Diamond": (sfx_diamond, 0.55),
    "YX_TaskCompleted": (sfx_task_completed, 0.6),
    "YX_NewChips1": (sfx_new_chips1, 0.6),
    "YX_NewChips2": (sfx_new_chips2, 0.55),
    "YX_Chest": (sfx_chest, 0.6),
    "YX_zhu1": (sfx_piggy, 0.5),
    "YX_Item": (sfx_item, 0.5),
    "YX_ItemSlot": (sfx_item_slot, 0.5),
    "YX_Eliminate": (sfx_eliminate, 0.55),
    "YX_Slot": (sfx_slot, 0.55),
    "YX_MiniGameStart": (sfx_mini_game_start, 0.6),
    "YX_Hint": (sfx_hint, 0.5),
    "YX_Magnet": (sfx_magnet, 0.5),
    "YX_Undo": (sfx_undo, 0.5),
    "YX_Refresh": (sfx_refresh, 0.5),
    "YX_LevelFinish": (sfx_level_finish, 0.65),
    "YX_Revice": (sfx_revive, 0.55),
    "YX_Fail": (sfx_fail, 0.6),
}


def encode(samples):
    frames = bytearray()
    for v in samples:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += s.to_bytes(2, "little", signed=True)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return buffer.getvalue()


def render(name):
    make, peak = CLIPS[name]
    return encode(normalized(make(), peak))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--list", action="store_true", help="print the clip names")
    args = parser.parse_args()
    if args.list:
        print("\n".join(CLIPS))
        return 0
    os.makedirs(AUDIO, exist_ok=True)
    stale = []
    for name in CLIPS:
        data = render(name)
        path = os.path.join(AUDIO, name + ".wav")
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if args.check and stale:
        print("out of date (run tools/gen_audio.py):\n  " + "\n  ".join(stale), file=sys.stderr)
        return 1
    if not args.check:
        total = sum(os.path.getsize(os.path.join(AUDIO, n + ".wav")) for n in CLIPS)
        print("wrote %d clips to %s (%d KB)" % (len(CLIPS), os.path.relpath(AUDIO, ROOT), total // 1024))
    return 0


if __name__ == "__main__":
    sys.exit(main())
