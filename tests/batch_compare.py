#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one generated batch through two snapshot tools and compares their output byte for byte.

Usage: batch_compare.py TOOL OTHER_TOOL CASES

The cases are the kinds the tests use: random magnitudes and angles, small and over the whole
int32 range, round angles, knife edges where a truncation sits next to a whole number, and a few
texts that are not numbers. Prints how many cases differ and the first few; status 1 if any.
"""
import os
import random
import subprocess
import sys

KNIFE_EDGES = [
    ("400", "90", "400", "210"), ("80", "60", "120", "20"), ("120", "20", "80", "60"),
    ("100", "45", "100", "135"), ("1", "60", "1", "300"), ("2147483647", "180", "-2147483648", "0"),
    ("10", "30", "10", "150"), ("1000", "60", "1000", "240"), ("5", "90", "5", "270"),
]


def cases(count):
    rng = random.Random(16)
    lines = []
    while len(lines) < count:
        kind = rng.randrange(10)
        if kind == 0:
            a, b, c, d = rng.choice(KNIFE_EDGES)
            scale = rng.choice([1, 2, 3, 5, 10, 100])
            lines.append((str(int(a) * scale) if abs(int(a)) < 10**8 else a, b,
                          str(int(c) * scale) if abs(int(c)) < 10**8 else c, d))
            continue

        def magnitude():
            k = rng.randrange(6)
            if k == 0:
                return str(rng.randint(-2**31, 2**31 - 1))
            if k == 1:
                return str(rng.choice([0, 1, -1, 2**31 - 1, -2**31, 2**30, 46341, 65536]))
            return str(rng.randint(-1000, 1000) if k < 4 else rng.randint(1, 100000))

        def angle():
            k = rng.randrange(6)
            if k == 0:
                return str(rng.randint(-2**31, 2**31 - 1))
            if k == 1:
                return str(rng.choice([15, 30, 45, 60, 90, 120, 135, 150, 180, 210, 225, 240, 270,
                                       300, 315, 330, 360, 390, 400, 720, -30, -90, -180]))
            return str(rng.randint(-720, 720))

        fields = [magnitude(), angle(), magnitude(), angle()]
        if kind == 9:
            fields[rng.randrange(4)] = rng.choice(["$1E", "0x7FFFFFFF", "abc", "12.5", "", " 7"])
        lines.append(tuple(fields))
    return "".join("\t".join(line) + "\n" for line in lines)


def run(tool, batch):
    result = subprocess.run([tool, "--batch"], input=batch.encode(), capture_output=True,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                            check=False)
    if result.returncode != 0:
        sys.exit("%s --batch: status %d: %s" % (tool, result.returncode, result.stderr.decode()))
    return result.stdout


def main():
    tool, other, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    for path in (tool, other):
        if not os.access(path, os.X_OK):
            sys.exit("no snapshot tool at %s (the default preset's is built by scripts/test)" % path)
    batch = cases(count)
    first, second = run(tool, batch), run(other, batch)
    if first == second:
        print("%d cases, identical output (%d bytes)" % (count, len(first)))
        return 0
    inputs = batch.splitlines()
    a, b = first.splitlines(), second.splitlines()
    differing = [i for i in range(max(len(a), len(b)))
                 if i >= len(a) or i >= len(b) or a[i] != b[i]]
    print("%d of %d cases differ" % (len(differing), count))
    for i in differing[:5]:
        print("case %d: %s" % (i + 1, inputs[i].replace("\t", " ") if i < len(inputs) else "?"))
        print("  %s: %s" % (tool, a[i].decode() if i < len(a) else "(missing)"))
        print("  %s: %s" % (other, b[i].decode() if i < len(b) else "(missing)"))
    return 1


if __name__ == "__main__":
    sys.exit(main())
