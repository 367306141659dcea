#!/usr/bin/env python3
"""Draws the print-progress window's printer animation as an animated GIF.

A sheet goes into the printer at the back and comes out at the front, line by
line. Plain Python, no imaging library: the frames are palette images encoded
with a fixed 9-bit LZW code (a clear code every 254 pixels), which every GIF
reader accepts. Usage: make_printer_animation.py OUTPUT.gif
"""
import struct
import sys

W, H = 72, 64
PALETTE = [
    (255, 255, 255),  # 0 background
    (90, 90, 100),    # 1 dark body
    (150, 150, 160),  # 2 light body
    (250, 250, 250),  # 3 paper
    (102, 153, 204),  # 4 printed line (#6699cc)
    (60, 180, 90),    # 5 power light
    (200, 200, 205),  # 6 paper edge
    (0, 0, 0),        # 7 unused
]


def rect(img, x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(H, y1)):
        row = img[y]
        for x in range(max(0, x0), min(W, x1)):
            row[x] = c


def frame(step, steps):
    img = [[0] * W for _ in range(H)]
    # The sheet at the back, shorter as it is drawn in.
    back = 18 - (step * 14) // steps
    rect(img, 20, 4 + (18 - back), 52, 22, 3)
    rect(img, 20, 4 + (18 - back), 21, 22, 6)
    rect(img, 51, 4 + (18 - back), 52, 22, 6)
    # The printer.
    rect(img, 8, 20, 64, 44, 2)
    rect(img, 8, 20, 64, 23, 1)
    rect(img, 12, 34, 60, 38, 1)
    rect(img, 54, 26, 58, 29, 5 if step % 2 == 0 else 2)
    # The sheet coming out at the front, with the lines printed so far.
    out = 4 + (step * 18) // steps
    rect(img, 18, 38, 54, 38 + out, 3)
    rect(img, 18, 38, 19, 38 + out, 6)
    rect(img, 53, 38, 54, 38 + out, 6)
    for y in range(40, 38 + out - 1, 3):
        rect(img, 22, y, 48 if (y // 3) % 3 else 38, y + 1, 4)
    rect(img, 8, 44, 64, 48, 1)
    return img


def lzw_fixed(pixels):
    """Codes of 9 bits: clear, then literal pixels, a clear before the table grows."""
    clear, end = 256, 257
    codes = [clear]
    run = 0
    for p in pixels:
        if run == 254:
            codes.append(clear)
            run = 0
        codes.append(p)
        run += 1
    codes.append(end)
    out = bytearray()
    acc = bits = 0
    for c in codes:
        acc |= c << bits
        bits += 9
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def main(path):
    steps = 8
    palette = bytearray()
    for rgb in PALETTE:
        palette += bytes(rgb)
    # 256 colours, so that an 8-bit code size matches the 9-bit codes above.
    palette += bytes(3 * (256 - len(PALETTE)))
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", W, H, 0xF7, 0, 0)
    gif += palette
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for step in range(steps):
        img = frame(step, steps - 1)
        delay = 40 if step == steps - 1 else 18
        gif += b"\x21\xF9\x04\x00" + struct.pack("<H", delay) + b"\x00\x00"
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        gif += b"\x08" + sub_blocks(lzw_fixed([p for row in img for p in row]))
    gif += b"\x3B"
    with open(path, "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    main(sys.argv[1])
