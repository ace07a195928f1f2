#!/usr/bin/env python3
"""Synthesizes the game's sound effects and background music into WAV files.

    python3 tools/synth_sounds.py            # writes assets/audio/se/*.wav and assets/audio/bgm/bgm.wav
    python3 tools/synth_sounds.py --out DIR  # somewhere else (DIR/se, DIR/bgm)
    python3 tools/synth_sounds.py --only ballremove bgm

Standard library only. Everything is mono 16-bit at 22050 Hz to keep the repository small, and fully
deterministic: every noise source is seeded from the clip's name, so a run rewrites identical files.
The game looks clips up by name: the effect names of the game, the red-packet screens, the buttons and
the combo steps. "Click" (the game's dialog click) and "click" (toggles and red-packet buttons) are one
sound; the resource loader finds click.wav for both, and a single file keeps the folder usable on
case-insensitive file systems.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(dst, src, at=0.0, gain=1.0, wrap=False):
    """Mixes src into dst from `at` seconds on (wrapping round the end for loops)."""
    start = int(round(at * RATE))
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        dst[j] += v * gain


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def exp_env(t, tau):
    return math.exp(-t / tau)


def attack_decay(t, attack, tau):
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / tau)


def sweep(f0, f1, t, length, curve="exp"):
    """Frequency at t of a glide from f0 to f1 over `length` seconds, then held."""
    x = min(1.0, t / length) if length > 0 else 1.0
    if curve == "exp":
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


def tone(seconds, freq, env, harmonics=((1, 1.0),), vibrato=(0.0, 0.0)):
    """A tone whose frequency may change over time: freq(t) or a number; env(t) shapes it."""
    out = buffer(seconds)
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(len(out)):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TWO_PI * vib_rate * t)
        phase += TWO_PI * f / RATE
        s = 0.0
        for mult, amp in harmonics:
            s += amp * math.sin(phase * mult)
        out[i] = s * env(t)
    return out


def bell(seconds, freq, tau=0.35, gain=1.0, detune=0.0):
    """A struck metal tone: inharmonic partials, the high ones dying first."""
    partials = ((1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (2.76, 0.3, 0.45), (5.4, 0.14, 0.25), (8.93, 0.06, 0.15))
    out = buffer(seconds)
    for i in range(len(out)):
        t = i / RATE
        a = min(1.0, t / 0.002)
        s = 0.0
        for ratio, amp, tscale in partials:
            s += amp * math.sin(TWO_PI * freq * ratio * (1.0 + detune) * t) * math.exp(-t / (tau * tscale))
        out[i] = s * a * gain
    return out


def brass(seconds, freq, attack=0.03, release=0.08, gain=1.0, vibrato=0.0):
    """A soft brass-like note: harmonics that brighten as the note swells in."""
    out = buffer(seconds)
    phase = 0.0
    for i in range(len(out)):
        t = i / RATE
        if t < attack:
            env = t / attack
        else:
            env = 1.0 - 0.15 * min(1.0, (t - attack) / 0.4)
            if t > seconds - release:
                env *= max(0.0, (seconds - t) / release)
        f = freq * (1.0 + vibrato * math.sin(TWO_PI * 5.0 * t) * min(1.0, t / 0.3))
        phase += TWO_PI * f / RATE
        bright = 0.35 + 0.4 * env
        s = 0.0
        amp = 1.0
        for n in range(1, 8):
            s += amp / n * math.sin(phase * n)
            amp *= bright
        out[i] = s * env * gain
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(src, cutoff):
    """One-pole low-pass; cutoff may be a function of time."""
    out = [0.0] * len(src)
    y = 0.0
    for i, x in enumerate(src):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TWO_PI * c / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(src, cutoff):
    low = lowpass(src, cutoff)
    return [x - l for x, l in zip(src, low)]


def bandpass(src, center, q=1.5):
    """Band-pass biquad; center may be a function of time (coefficients follow it every 16 samples)."""
    out = [0.0] * len(src)
    x1 = x2 = y1 = y2 = 0.0
    b0 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(src):
        if i % 16 == 0:
            f = center(i / RATE) if callable(center) else center
            f = min(f, RATE * 0.45)
            w = TWO_PI * f / RATE
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            b0 = alpha / a0
            b2 = -alpha / a0
            a1 = -2.0 * math.cos(w) / a0
            a2 = (1.0 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def shape(src, env):
    return [v * env(i / RATE) for i, v in enumerate(src)]


def soft_clip(src, drive=1.0):
    return [math.tanh(v * drive) for v in src]


def finish(src, peak, fade_in=0.001, fade_out=0.01):
    """Scales to the peak wanted and smooths both ends so no clip starts or ends with a click."""
    top = max((abs(v) for v in src), default=0.0)
    k = peak / top if top > 0 else 0.0
    n = len(src)
    fi = max(1, int(fade_in * RATE))
    fo = max(1, int(fade_out * RATE))
    out = []
    for i, v in enumerate(src):
        g = k
        if i < fi:
            g *= i / fi
        if i >= n - fo:
            g *= (n - 1 - i) / fo
        out.append(v * g)
    return out


def rng_for(name):
    return random.Random(zlib.crc32(name.encode("utf-8")))


# ---------------------------------------------------------------- the effects

def s_click(rng):
    out = buffer(0.05)
    add(out, tone(0.05, 1900, lambda t: exp_env(t, 0.006)))
    add(out, shape(highpass(noise(0.006, rng), 3000), lambda t: exp_env(t, 0.0015)), gain=0.6)
    return finish(out, 0.5, fade_in=0.0003)


def s_btn_click(rng):
    out = buffer(0.1)
    add(out, tone(0.1, lambda t: sweep(1400, 650, t, 0.04), lambda t: exp_env(t, 0.016)))
    add(out, tone(0.1, 480, lambda t: attack_decay(t, 0.002, 0.025)), gain=0.5)
    add(out, shape(highpass(noise(0.004, rng), 2500), lambda t: 1.0), gain=0.25)
    return finish(out, 0.55, fade_in=0.0003)


def s_ballremove(rng):
    # A bubble popping: a quick upward chirp with a tiny click in front.
    out = buffer(0.17)
    add(out, tone(0.17, lambda t: sweep(480, 1500, t, 0.06), lambda t: attack_decay(t, 0.002, 0.03),
                  harmonics=((1, 1.0), (2, 0.15))))
    add(out, shape(bandpass(noise(0.008, rng), 3200, 2.0), lambda t: exp_env(t, 0.002)), gain=1.6)
    return finish(out, 0.7)


def s_ballfall(rng):
    # A fallen ball dropping out: a soft wooden plop, kept light because many fall at once.
    out = buffer(0.24)
    add(out, tone(0.24, lambda t: sweep(340, 170, t, 0.08), lambda t: attack_decay(t, 0.003, 0.05),
                  harmonics=((1, 1.0), (3, 0.12))))
    add(out, shape(lowpass(noise(0.03, rng), 1200), lambda t: exp_env(t, 0.008)), gain=0.8)
    return finish(out, 0.55)


def s_strikeball(rng):
    # The shot ball landing in the board: a short thud with a wooden tok on top.
    out = buffer(0.22)
    add(out, tone(0.22, lambda t: sweep(150, 58, t, 0.1), lambda t: attack_decay(t, 0.002, 0.05)))
    add(out, shape(lowpass(noise(0.06, rng), 700), lambda t: exp_env(t, 0.015)), gain=1.4)
    add(out, tone(0.05, 950, lambda t: exp_env(t, 0.007)), gain=0.35)
    return finish(out, 0.75, fade_in=0.0005)


def s_shootball(rng):
    # A whoosh: band-passed air rising and falling, with a faint swoop under it.
    length = 0.34
    out = buffer(length)

    def center(t):
        x = t / length
        return 500 + 2400 * math.sin(math.pi * min(1.0, x * 1.2)) ** 1.5

    def env(t):
        x = t / length
        return (x / 0.35) ** 2 if x < 0.35 else math.exp(-(x - 0.35) * 6.0)

    add(out, shape(bandpass(noise(length, rng), center, 1.2), env), gain=2.0)
    add(out, tone(length, lambda t: sweep(260, 620, t, length), env), gain=0.12)
    return finish(out, 0.6)


def s_exchange(rng):
    out = buffer(0.24)
    blip = ((1, 1.0), (3, 0.25), (5, 0.08))
    add(out, tone(0.1, 660, lambda t: attack_decay(t, 0.004, 0.04), blip))
    add(out, tone(0.13, 990, lambda t: attack_decay(t, 0.004, 0.05), blip), at=0.1)
    return finish(out, 0.45)


def s_bomb(rng):
    length = 0.95
    out = buffer(length)
    add(out, tone(length, lambda t: sweep(85, 32, t, 0.5), lambda t: attack_decay(t, 0.004, 0.26)), gain=1.0)
    rumble = lowpass(noise(length, rng), lambda t: sweep(3200, 250, t, 0.6))
    add(out, shape(rumble, lambda t: attack_decay(t, 0.003, 0.22)), gain=1.8)
    add(out, shape(noise(0.015, rng), lambda t: exp_env(t, 0.004)), gain=0.8)
    return finish(soft_clip(out, 1.8), 0.9, fade_in=0.0005, fade_out=0.05)


def s_laser(rng):
    # A beam firing: a falling buzz with a fast wobble.
    length = 0.55
    out = buffer(length)
    zap = ((1, 1.0), (2, 0.5), (3, 0.33), (4, 0.2))
    add(out, tone(length, lambda t: sweep(1800, 230, t, 0.35), lambda t: attack_decay(t, 0.004, 0.16), zap,
                  vibrato=(32.0, 0.06)))
    add(out, tone(length, lambda t: sweep(3600, 900, t, 0.2), lambda t: exp_env(t, 0.05)), gain=0.25)
    return finish(lowpass(out, 5000), 0.6)


def s_flash(rng):
    # A lightning crack: bright noise bursts over a rising shimmer.
    length = 0.5
    out = buffer(length)
    for at, gain in ((0.0, 1.0), (0.045, 0.6), (0.11, 0.45), (0.2, 0.25)):
        burst = shape(highpass(noise(0.12, rng), 1800), lambda t: exp_env(t, 0.025))
        add(out, burst, at=at, gain=gain)
    for f, g in ((2000, 0.3), (3000, 0.2)):
        add(out, tone(length, lambda t, f=f: sweep(f, f * 2, t, length), lambda t: attack_decay(t, 0.02, 0.15)),
            gain=g)
    return finish(out, 0.65, fade_in=0.0005)


def s_colouring(rng):
    # Magic paint: a quick rising sparkle of bell tones.
    out = buffer(0.7)
    for k, note in enumerate((84, 86, 88, 91, 93, 96)):
        add(out, bell(0.4, midi(note), tau=0.12, detune=rng.uniform(-0.003, 0.003)), at=k * 0.05,
            gain=0.7 + 0.06 * k)
    return finish(out, 0.6)


def s_arrows(rng):
    # Arrows flying off: three quick high whips.
    out = buffer(0.42)
    for k, at in enumerate((0.0, 0.1, 0.2)):
        n = 0.12
        whip = bandpass(noise(n, rng), lambda t: sweep(1500, 5200, t, n), 2.0)
        add(out, shape(whip, lambda t: math.sin(math.pi * min(1.0, t / n)) ** 2), at=at, gain=1.0 - 0.15 * k)
    return finish(out, 0.6)


def s_flyitem(rng):
    # A reward flying to its counter: a rising glide with a sparkle at the end.
    out = buffer(0.5)
    add(out, tone(0.3, lambda t: sweep(600, 1800, t, 0.3), lambda t: math.sin(math.pi * min(1.0, t / 0.3)),
                  ((1, 1.0), (2, 0.2)), vibrato=(14.0, 0.02)), gain=0.6)
    add(out, bell(0.25, midi(96), tau=0.08), at=0.24, gain=0.5)
    add(out, bell(0.22, midi(100), tau=0.07), at=0.29, gain=0.4)
    return finish(out, 0.5)


def s_gamewin(rng):
    # A fanfare: a rising call and a held major chord with a shimmer.
    out = buffer(2.3)
    call = ((67, 0.0, 0.14), (72, 0.15, 0.14), (76, 0.3, 0.14), (79, 0.45, 0.28), (76, 0.75, 0.13))
    for note, at, dur in call:
        add(out, brass(dur + 0.06, midi(note), attack=0.02, release=0.05), at=at, gain=0.8)
    for note, g in ((79, 0.8), (72, 0.45), (64, 0.4), (60, 0.4), (48, 0.35)):
        add(out, brass(1.35, midi(note), attack=0.04, release=0.45, vibrato=0.004), at=0.9, gain=g)
    shimmer = shape(highpass(noise(1.3, rng), 6000), lambda t: attack_decay(t, 0.01, 0.35))
    add(out, shimmer, at=0.9, gain=0.12)
    for k, note in enumerate((91, 96, 100)):
        add(out, bell(0.6, midi(note), tau=0.2), at=0.95 + 0.06 * k, gain=0.18)
    return finish(out, 0.85, fade_out=0.08)


def s_gamefail(rng):
    # A sad falling tune: wah, wah, wah, waaah.
    out = buffer(2.3)
    steps = ((67, 0.0, 0.38), (66, 0.42, 0.38), (65, 0.84, 0.38), (64, 1.26, 0.95))
    for k, (note, at, dur) in enumerate(steps):
        last = k == len(steps) - 1
        add(out, brass(dur, midi(note), attack=0.05, release=0.25 if last else 0.1,
                       vibrato=0.012 if last else 0.0), at=at, gain=0.8)
        add(out, brass(dur, midi(note - 12), attack=0.05, release=0.25 if last else 0.1), at=at, gain=0.3)
    return finish(lowpass(out, 2200), 0.6, fade_out=0.08)


def chime(notes, spacing, tail, rng, sparkle=False):
    length = spacing * (len(notes) - 1) + tail
    out = buffer(length)
    for k, note in enumerate(notes):
        add(out, bell(tail, midi(note), tau=0.3, detune=rng.uniform(-0.002, 0.002)), at=k * spacing,
            gain=0.75 + 0.08 * k)
    if sparkle:
        add(out, shape(highpass(noise(0.4, rng), 7000), lambda t: attack_decay(t, 0.01, 0.12)),
            at=spacing * (len(notes) - 1), gain=0.1)
    return out


def s_combo_0(rng):
    return finish(chime((88, 95), 0.09, 0.6, rng), 0.6)


def s_combo_1(rng):
    return finish(chime((88, 92, 95), 0.08, 0.65, rng), 0.62)


def s_combo_2(rng):
    return finish(chime((88, 92, 95, 100), 0.07, 0.75, rng, sparkle=True), 0.65)


def s_gainRBSucc(rng):
    # A cash-register "ka-ching": a metal rattle and two bright strikes.
    out = buffer(0.75)
    add(out, shape(bandpass(noise(0.06, rng), 4500, 3.0), lambda t: exp_env(t, 0.015)), gain=1.5)
    add(out, bell(0.7, midi(83), tau=0.22), at=0.03, gain=0.7)
    add(out, bell(0.65, midi(88), tau=0.28), at=0.1, gain=0.9)
    return finish(out, 0.65)


def popup(rng, f0, f1, notes):
    out = buffer(0.55)
    add(out, tone(0.12, lambda t: sweep(f0, f1, t, 0.08), lambda t: attack_decay(t, 0.004, 0.04),
                  ((1, 1.0), (2, 0.2))), gain=0.8)
    for k, note in enumerate(notes):
        add(out, bell(0.4, midi(note), tau=0.14), at=0.07 + 0.05 * k, gain=0.35)
    return out


def s_gameRBPopUp(rng):
    return finish(popup(rng, 300, 900, (91, 95)), 0.6)


def s_constRBPopUp(rng):
    return finish(popup(rng, 400, 1200, (91, 98)), 0.6)


def s_passLvRBPopUp(rng):
    out = buffer(1.0)
    for k, note in enumerate((72, 76, 79, 84)):
        add(out, brass(0.16 if k < 3 else 0.5, midi(note), attack=0.015, release=0.06 if k < 3 else 0.3),
            at=k * 0.1, gain=0.7)
    add(out, bell(0.6, midi(96), tau=0.2), at=0.32, gain=0.3)
    return finish(out, 0.7, fade_out=0.05)


def s_realWithdrawTip(rng):
    # A notice: ding-dong.
    out = buffer(0.85)
    add(out, bell(0.6, midi(81), tau=0.3), gain=0.8)
    add(out, bell(0.6, midi(78), tau=0.35), at=0.22, gain=0.8)
    return finish(out, 0.6)


def s_withdrawSucc(rng):
    out = buffer(1.25)
    for k, note in enumerate((72, 76, 79, 84)):
        add(out, bell(0.5, midi(note), tau=0.2), at=k * 0.09, gain=0.7)
    for note in (84, 88, 91):
        add(out, bell(0.85, midi(note), tau=0.35), at=0.38, gain=0.45)
    return finish(out, 0.65, fade_out=0.05)


def s_money_rain(rng):
    # Coins showering down: many small clinks, thinning out.
    length = 1.6
    out = buffer(length)
    t = 0.0
    while t < length - 0.15:
        freq = rng.uniform(2400, 4600)
        add(out, bell(0.15, freq, tau=0.05, gain=rng.uniform(0.35, 1.0)), at=t)
        t += rng.uniform(0.03, 0.06) * (1.0 + 1.5 * t / length)
    return finish(out, 0.6, fade_out=0.05)


def s_reward_point(rng):
    out = buffer(0.45)
    add(out, bell(0.4, midi(96), tau=0.12), gain=0.8)
    add(out, bell(0.35, midi(100), tau=0.1), at=0.05, gain=0.6)
    return finish(out, 0.55)


def s_spinning_01(rng):
    # A prize wheel: ticks that speed up, then slow down to a stop.
    length = 1.3
    out = buffer(length)
    t = 0.0
    while t < length - 0.08:
        x = t / length
        interval = 0.035 + 0.11 * (1.0 - 4.0 * x * (1.0 - x)) ** 2
        add(out, tone(0.03, 2300, lambda s: exp_env(s, 0.003)), at=t, gain=0.5)
        add(out, tone(0.04, 720, lambda s: attack_decay(s, 0.001, 0.008)), at=t, gain=0.45)
        t += interval
    return finish(out, 0.55, fade_out=0.03)


EFFECTS = {
    # The game's effects. "Click" resolves to click.wav (see the note at the top).
    "click": s_click,
    "flash": s_flash,
    "exchange": s_exchange,
    "ballfall": s_ballfall,
    "ballremove": s_ballremove,
    "shootball": s_shootball,
    "bomb": s_bomb,
    "colouring": s_colouring,
    "laser": s_laser,
    "arrows": s_arrows,
    "strikeball": s_strikeball,
    "gamewin": s_gamewin,
    "gamefail": s_gamefail,
    "flyitem": s_flyitem,
    # Buttons and combo steps.
    "btn_click": s_btn_click,
    "combo_0": s_combo_0,
    "combo_1": s_combo_1,
    "combo_2": s_combo_2,
    # Red-packet screens.
    "gainRBSucc": s_gainRBSucc,
    "gameRBPopUp": s_gameRBPopUp,
    "constRBPopUp": s_constRBPopUp,
    "passLvRBPopUp": s_passLvRBPopUp,
    "realWithdrawTip": s_realWithdrawTip,
    "withdrawSucc": s_withdrawSucc,
    "money_rain": s_money_rain,
    "reward_point": s_reward_point,
    "spinning_01": s_spinning_01,
}


# ---------------------------------------------------------------- the music

BPM = 120
EIGHTH = 60.0 / BPM / 2
BAR = EIGHTH * 8
BARS = 12
CHORDS = ("C", "Am", "F", "G") * 3
CHORD_NOTES = {"C": (60, 64, 67), "Am": (57, 60, 64), "F": (53, 57, 60), "G": (55, 59, 62)}
BASS_ROOT = {"C": 48, "Am": 45, "F": 41, "G": 43}

# The tune, bar by bar: (start, length) in eighths and the note. Three four-bar phrases; the last leads
# back into the first, so the loop has no seam.
MELODY = (
    ((0, 2, 76), (2, 2, 79), (4, 1, 81), (5, 1, 79), (6, 2, 76)),
    ((0, 2, 72), (2, 2, 76), (4, 3, 81), (7, 1, 79)),
    ((0, 2, 81), (2, 2, 84), (4, 1, 81), (5, 1, 79), (6, 2, 77)),
    ((0, 2, 74), (2, 2, 79), (4, 2, 71), (6, 2, 74)),
    ((0, 1, 76), (1, 1, 79), (2, 2, 84), (4, 2, 79), (6, 2, 76)),
    ((0, 2, 81), (2, 1, 84), (3, 1, 81), (4, 4, 76)),
    ((0, 2, 77), (2, 2, 81), (4, 2, 84), (6, 2, 81)),
    ((0, 3, 79), (3, 1, 77), (4, 2, 74), (6, 2, 71)),
    ((0, 2, 79), (2, 1, 76), (3, 1, 79), (4, 4, 84)),
    ((0, 1, 84), (1, 1, 83), (2, 2, 81), (4, 2, 76), (6, 2, 72)),
    ((0, 2, 74), (2, 2, 77), (4, 2, 81), (6, 2, 84)),
    ((0, 2, 83), (2, 1, 81), (3, 1, 79), (4, 2, 74)),
)


def pluck(seconds, freq):
    """The lead: a soft mallet tone."""
    out = buffer(seconds)
    for i in range(len(out)):
        t = i / RATE
        a = min(1.0, t / 0.006)
        w = TWO_PI * freq * t
        s = math.sin(w) + 0.35 * math.sin(2 * w) * math.exp(-t / 0.08) + 0.12 * math.sin(3 * w) * math.exp(-t / 0.05)
        out[i] = s * a * math.exp(-t / 0.32)
    return out


def pad(seconds, notes):
    """Warm held chord with a slow swell and a gentle wobble."""
    out = buffer(seconds)
    for i in range(len(out)):
        t = i / RATE
        env = min(1.0, t / 0.25) * (1.0 - 0.35 * t / seconds)
        if t > seconds - 0.15:
            env *= max(0.0, (seconds - t) / 0.15)
        trem = 1.0 + 0.08 * math.sin(TWO_PI * 4.5 * t)
        s = 0.0
        for k, n in enumerate(notes):
            f = midi(n) * (1.0 + 0.0015 * (k - 1))
            s += math.sin(TWO_PI * f * t) + 0.2 * math.sin(TWO_PI * 2 * f * t)
        out[i] = s * env * trem
    return out


def bass(seconds, freq):
    out = buffer(seconds)
    for i in range(len(out)):
        t = i / RATE
        env = min(1.0, t / 0.008) * (0.55 + 0.45 * math.exp(-t / 0.12))
        if t > seconds - 0.04:
            env *= max(0.0, (seconds - t) / 0.04)
        w = TWO_PI * freq * t
        out[i] = (math.sin(w) + 0.25 * math.sin(2 * w) + 0.08 * math.sin(3 * w)) * env
    return out


def kick():
    return tone(0.3, lambda t: sweep(115, 45, t, 0.09), lambda t: attack_decay(t, 0.002, 0.085))


def snare(rng):
    body = tone(0.15, 190, lambda t: exp_env(t, 0.03))
    rattle = shape(bandpass(noise(0.15, rng), 2500, 0.8), lambda t: exp_env(t, 0.05))
    return [b * 0.5 + r for b, r in zip(body, rattle)]


def hat(rng):
    return shape(highpass(noise(0.05, rng), 7000), lambda t: exp_env(t, 0.012))


def bgm(rng):
    out = buffer(BAR * BARS)
    k, sn, hh = kick(), snare(rng), hat(rng)
    for b, chord in enumerate(CHORDS):
        t0 = b * BAR
        add(out, pad(BAR + 0.1, CHORD_NOTES[chord]), at=t0, gain=0.045, wrap=True)
        root = BASS_ROOT[chord]
        for start, length, note in ((0, 3, root), (3, 1, root), (4, 2, root + 7), (6, 2, root + 12)):
            add(out, bass(length * EIGHTH * 0.95, midi(note)), at=t0 + start * EIGHTH, gain=0.26, wrap=True)
        for start, length, note in MELODY[b]:
            add(out, pluck(length * EIGHTH + 0.45, midi(note)), at=t0 + start * EIGHTH, gain=0.3, wrap=True)
        kicks = (0, 4, 7) if b % 4 == 3 else (0, 4)
        for e in kicks:
            add(out, k, at=t0 + e * EIGHTH, gain=0.45, wrap=True)
        for e in (2, 6):
            add(out, sn, at=t0 + e * EIGHTH, gain=0.09, wrap=True)
        for e in range(8):
            add(out, hh, at=t0 + e * EIGHTH, gain=0.06 if e % 2 else 0.025, wrap=True)
    # The loop wraps round, so no fades: only level and a gentle limit.
    top = max(abs(v) for v in out)
    return [math.tanh(v / top * 1.1) * 0.78 for v in out]


MUSIC = {"bgm": bgm}


# ---------------------------------------------------------------- output

def write_wav(path, samples):
    ints = [max(-32767, min(32767, int(round(v * 32767)))) for v in samples]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(ints), *ints))


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "audio"),
                        help="folder that gets se/ and bgm/ (default: assets/audio)")
    parser.add_argument("--only", nargs="*", help="names to make (default: all)")
    args = parser.parse_args(argv)
    jobs = [(name, fn, "se") for name, fn in EFFECTS.items()] + [(n, fn, "bgm") for n, fn in MUSIC.items()]
    if args.only:
        unknown = set(args.only) - {name for name, _, _ in jobs}
        if unknown:
            parser.error("unknown sound names: " + ", ".join(sorted(unknown)))
        jobs = [j for j in jobs if j[0] in args.only]
    total = 0
    for name, fn, folder in jobs:
        samples = fn(rng_for(name))
        path = os.path.join(args.out, folder, name + ".wav")
        write_wav(path, samples)
        size = os.path.getsize(path)
        total += size
        print("%-28s %6.2f s %8d bytes" % (folder + "/" + name + ".wav", len(samples) / RATE, size))
    print("%d files, %.2f MB" % (len(jobs), total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
