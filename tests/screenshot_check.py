#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The committed screenshot shows, pixel for pixel, what the snapshot tool draws now. Pixels are
compared, not the files' bytes: the same picture can be encoded in many ways (palette or not,
another compression), and only what it shows matters.

Usage: screenshot_check.py SNAPSHOT_TOOL SCREENSHOT.png
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def read_png(path):
    """(width, height, list of 0xAARRGGBB) of a non-interlaced PNG: grey, RGB, palette, grey with
    alpha or RGBA, 8 bits a channel (palettes also 1, 2 or 4 bits an index)."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    chunks, pos = {}, 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks[kind] = chunks.get(kind, b"") + data[pos + 8:pos + 8 + length]
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if interlace or (depth != 8 and not (colour == 3 and depth in (1, 2, 4))):
        raise ValueError("%s: %d bits, colour type %d, interlace %d not read here" % (path, depth, colour, interlace))
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)  # bytes to the same byte of the pixel to the left
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    palette = chunks.get(b"PLTE", b"")
    alphas = chunks.get(b"tRNS", b"")
    pixels = []
    for line in rows:
        for x in range(width):
            if colour == 3:
                per_byte = 8 // depth
                index = (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                r, g, b = palette[3 * index:3 * index + 3]
                a = alphas[index] if index < len(alphas) else 255
            else:
                p = line[x * channels:(x + 1) * channels]
                r, g, b = (p[0], p[0], p[0]) if colour in (0, 4) else (p[0], p[1], p[2])
                a = p[-1] if colour in (4, 6) else 255
            pixels.append(a << 24 | r << 16 | g << 8 | b)
    return width, height, pixels


def main():
    tool, committed = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as directory:
        fresh = os.path.join(directory, "window.png")
        subprocess.run([tool, "--window", fresh, "120", "20", "80", "60"], check=True, stdout=subprocess.DEVNULL,
                       timeout=60)
        want, got = read_png(committed), read_png(fresh)
        if want[:2] != got[:2]:
            problem = "is %dx%d, the tool's picture %dx%d" % (want[0], want[1], got[0], got[1])
        else:
            differing = [i for i, (p, q) in enumerate(zip(want[2], got[2])) if p != q]
            problem = differing and "differs from the tool's picture in %d pixels, the first at (%d,%d)" % (
                len(differing), differing[0] % want[0], differing[0] // want[0])
        if problem:
            print("%s %s; remake it with:" % (committed, problem))
            print("  zarvento-snapshot --window %s 120 20 80 60" % committed)
            sys.exit(1)
    print("screenshot is current")


main()
