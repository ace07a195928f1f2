#!/usr/bin/env python3
"""Independent reference for the seeded generator: prints the draws that random_test.cpp pins.

Written from the algorithm's description (table of 56, MBIG 2147483647, MSEED 161803398), with 32-bit
wrap-around done explicitly, so the C++ test does not merely restate the C++ code. Run:
    python3 tests/foundation/subtractive_reference.py
"""
import math
import struct

MBIG = 2147483647
MSEED = 161803398


def wrap32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


class Gen:
    def __init__(self, seed):
        t = MBIG if seed == -(2 ** 31) else abs(seed)
        mj = wrap32(MSEED - t)
        self.t = [0] * 56
        self.t[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            self.t[ii] = mk
            mk = wrap32(mj - mk)
            if mk < 0:
                mk = wrap32(mk + MBIG)
            mj = self.t[ii]
        for _ in range(4):
            for i in range(1, 56):
                self.t[i] = wrap32(self.t[i] - self.t[1 + (i + 30) % 55])
                if self.t[i] < 0:
                    self.t[i] = wrap32(self.t[i] + MBIG)
        self.inext, self.inextp = 0, 21

    def draw(self):
        self.inext = 1 if self.inext + 1 >= 56 else self.inext + 1
        self.inextp = 1 if self.inextp + 1 >= 56 else self.inextp + 1
        r = wrap32(self.t[self.inext] - self.t[self.inextp])
        if r == MBIG:
            r -= 1
        if r < 0:
            r = wrap32(r + MBIG)
        self.t[self.inext] = r
        return r

    def range_int(self, lo, hi):
        return lo + math.floor(self.draw() / MBIG * (hi - lo))


for seed in (0, 7, 161803398 + 1000, 2147483647, -(2 ** 31)):
    g = Gen(seed)
    print(f"seed {seed}: draws {[g.draw() for _ in range(5)]}")
    g = Gen(seed)
    print(f"seed {seed}: Range(0,100) x8 {[g.range_int(0, 100) for _ in range(8)]}")
    g = Gen(seed)
    print(f"seed {seed}: Range(-5,5) x8 {[g.range_int(-5, 5) for _ in range(8)]}")

# Range(float 1.5, float 4.0) for seed 7: min + u * (max - min), rounded to single precision.
g = Gen(7)
f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
print("seed 7: Range(1.5f,4.0f) x3", [repr(f32(1.5 + g.draw() / MBIG * 2.5)) for _ in range(3)])
