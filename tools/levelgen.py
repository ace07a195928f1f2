#!/usr/bin/env python3
"""Makes the level table "CSVLevel" (assets/CSVRoot/CSVLevel.csv) and its list "CSVRoot/CSVRoot".

Every level is drawn from its own seeded generator, so the same command always writes the same table.
Difficulty rises steadily with the level index: more colours, more lines (deeper boards scroll), more
special balls, obstacles, double balls and clouds, and tighter ball counts. Each special kind is first
shown in a level of its own (with plain colours only) before it is mixed with the others. A level is
kept only when the solver bot of bubblebay-sim wins it; its ball count is what the bot needed (over a
few seeds) plus a margin that shrinks as the levels go on, and the level is checked again with exactly
that count.

    tools/levelgen.py --sim build/default/src/app/bubblebay-sim [--levels 300] [--out assets/CSVRoot]

Levels the game may cycle to (index 169 and above) hold only map characters, never the placeholder
characters of the colour rotation.
"""
import argparse
import json
import os
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

LINE_LEN = lambda h: 11 if h % 2 == 1 else 10
PLAIN = "abcde"

# The level in which each kind is introduced, alone with plain colours.
INTRODUCE = {
    5: "f",   # bomb
    8: "g",   # laser
    11: "h",  # colouring
    14: "i",  # flash
    17: "j",  # figure
    20: "k",  # colourful
    23: "l",  # arrows
    26: "m",  # stone
    29: "n",  # ice
    32: "z",  # double
    35: "C",  # clouds (upper-case letters)
}
MIX_FROM = 38
SPECIALS = "fghijkl"
PLACEHOLDERS = set(chr(c) for c in (33, 64, 35, 36, 37, 94, 38, 42, 40, 41))


def neighbours(h, l):
    offs = ((-1, -1), (1, -1), (0, -1), (0, 1), (-1, 0), (1, 0)) if h % 2 else \
           ((-1, 1), (1, 1), (0, -1), (0, 1), (-1, 0), (1, 0))
    for dh, dl in offs:
        hh, ll = h + dh, l + dl
        if 1 <= hh <= 80 and 1 <= ll <= LINE_LEN(hh):
            yield hh, ll


class Plan:
    """What a level index asks for."""

    def __init__(self, index, total):
        d = index / max(1, total - 1)
        self.index = index
        self.difficulty = d
        self.colours = 2 if index < 3 else 3 if index < 16 else 4 if index < 70 else 5
        self.lines = 3 if index < 3 else min(18, int(4 + d * 14 + (index % 3)))
        self.density = 0.78 + 0.18 * d
        self.cluster = 0.65 - 0.35 * d  # chance that a ball takes a neighbour's colour
        self.kinds = ""
        self.count = 0
        if index in INTRODUCE:
            self.kinds = INTRODUCE[index]
            self.count = 3
        elif index >= MIX_FROM:
            introduced = [k for i, k in INTRODUCE.items() if i <= index]
            span = min(len(introduced), 2 + int(d * 6))
            self.kinds = "".join(introduced[-span:] if index % 2 else introduced[:span])
            self.count = 1 + int(d * 9)
        self.margin = 0.6 - 0.45 * d  # extra balls over what the bot needed, as a share
        self.shape = ["full", "pyramid", "columns", "holes", "diamond", "stripes"][index % 6]


def layout(plan, rng):
    """Cells of the level's shape, all connected to line 1."""
    cells = set()
    for h in range(1, plan.lines + 1):
        n = LINE_LEN(h)
        for l in range(1, n + 1):
            keep = True
            if plan.shape == "pyramid":
                keep = abs(l - (n + 1) / 2) <= n / 2 - (h - 1) * 0.35
            elif plan.shape == "columns":
                keep = (l + (h // 2)) % 4 != 0
            elif plan.shape == "holes":
                keep = rng.random() < plan.density
            elif plan.shape == "diamond":
                mid = plan.lines / 2
                keep = abs(l - (n + 1) / 2) <= 1.5 + (mid - abs(h - mid)) * 0.9
            elif plan.shape == "stripes":
                keep = h % 4 != 3 or l % 3 == 0
            if keep and rng.random() < plan.density + 0.15:
                cells.add((h, l))
    for l in range(1, 12):  # line 1 anchors the board
        if rng.random() < 0.9:
            cells.add((1, l))
    return connected(cells)


def connected(cells):
    seen, stack = set(), [c for c in cells if c[0] == 1]
    seen.update(stack)
    while stack:
        c = stack.pop()
        for n in neighbours(*c):
            if n in cells and n not in seen:
                seen.add(n)
                stack.append(n)
    return seen


def colour(plan, rng, cells):
    palette = PLAIN[: plan.colours]
    chars = {}
    for c in sorted(cells):
        near = [chars[n] for n in neighbours(*c) if n in chars]
        chars[c] = rng.choice(near) if near and rng.random() < plan.cluster else rng.choice(palette)
    return chars


def add_kinds(plan, rng, chars):
    if not plan.kinds:
        return
    inner = sorted(c for c in chars if c[0] > 1) or sorted(chars)
    for _ in range(plan.count):
        kind = rng.choice(plan.kinds)
        c = rng.choice(inner)
        if kind == "C":  # a cloud over a plain ball
            if chars[c] in PLAIN:
                chars[c] = chars[c].upper()
        elif kind == "m" and c[0] == plan.lines:
            continue  # a stone at the very bottom would hang on nothing but itself
        else:
            chars[c] = kind


def to_map(chars):
    last = max(h for h, _ in chars)
    out = []
    for h in range(1, last + 1):
        for l in range(1, 12):
            out.append(chars.get((h, l), "0") if l <= LINE_LEN(h) else "0")
    return "".join(out)


def tutorial(index):
    """The first three levels teach aiming, the bank shot and the props."""
    if index == 0:
        return "aabbaabbaab" + "bbaabbaabb0" + "aabbaabbaab"
    if index == 1:
        return "aa0000000bb" + "a00000000b0" + "ab0000000ba"
    return "aabbaabbaab" + "bbaabbaabb0" + "aabbaabbaab" + "bbaabbaabb0"


class Sim:
    def __init__(self, path):
        self.path = path

    def play(self, level_map, balls, seed, level):
        cmd = [self.path, "--map", level_map, "--balls", str(balls), "--seed", str(seed), "--bot"]
        # The level index matters to the tutorial levels (props are free in the third).
        if level < 3:
            cmd = [self.path, "--level", str(level)] + cmd[1:]
        out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
        return json.loads(out)


def make_level(index, total, sim):
    plan = Plan(index, total)
    for attempt in range(40):
        rng = random.Random(index * 1000003 + attempt)
        if index < 3:
            level_map = tutorial(index)
        else:
            chars = colour(plan, rng, layout(plan, rng))
            add_kinds(plan, rng, chars)
            level_map = to_map(chars)
        assert not PLACEHOLDERS.intersection(level_map) and len(level_map) <= 880
        needed = 0
        for seed in (0, 1, 2):
            r = sim.play(level_map, 300, seed, index)
            if r["state"] != "win":
                break
            needed = max(needed, r["shots"])
        else:
            balls = max(needed + 1, int(needed * (1 + plan.margin) + 0.999))
            if sim.play(level_map, balls, 0, index)["state"] == "win":
                return index, balls, level_map
        # A board the bot cannot finish gets a gentler next attempt.
        plan.count = max(0, plan.count - 1)
        plan.lines = max(3, plan.lines - (attempt % 2))
    raise RuntimeError(f"level {index}: no winnable layout found")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", required=True, help="path of bubblebay-sim")
    ap.add_argument("--levels", type=int, default=300)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "CSVRoot"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = ap.parse_args()
    if args.levels <= 170:
        sys.exit("the table needs more than 170 levels (levels beyond it are drawn from 170 on)")
    sim = Sim(args.sim)
    with ThreadPoolExecutor(args.jobs) as pool:
        rows = list(pool.map(lambda i: make_level(i, args.levels, sim), range(args.levels)))
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "CSVLevel.csv"), "w", newline="") as f:
        f.write("level,ballNum,map\r\nint,int,string\r\n")
        for index, balls, level_map in rows:
            f.write(f"{index},{balls},{level_map}\r\n")  # every row, the last too, ends with a line break
    with open(os.path.join(args.out, "CSVRoot.json"), "w") as f:
        f.write(json.dumps({"textAssets": ["CSVRoot/CSVLevel"]}) + "\n")
    print(f"wrote {len(rows)} levels to {os.path.join(args.out, 'CSVLevel.csv')}")


if __name__ == "__main__":
    main()
