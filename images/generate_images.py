#!/usr/bin/env python3
"""Draws the program's own images as PNG files beside this script.

Run it again after changing a drawing: python3 images/generate_images.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4  # per axis, for smooth edges


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4])
                    for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def render(width, height, shade):
    """shade(x, y) gives (r, g, b, a) at a point; edges are averaged over sub-samples."""
    pixels = []
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                colour = [round(c / acc[3]) for c in acc[:3]]
            else:
                colour = [0, 0, 0]
            pixels += colour + [round(alpha * 255)]
    return pixels


def inside_rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def about_icon(x, y):
    """The product mark: a white surveillance camera with its view cone on a purple tile."""
    purple = (100, 20, 106, 1.0)
    white = (255, 255, 255, 1.0)
    light = (214, 160, 220, 1.0)
    if not inside_rounded_rect(x, y, 1, 1, 47, 47, 8):
        return (0, 0, 0, 0.0)
    # view cone, opening to the lower left
    if 6 <= x <= 30 and y >= 24 and (y - 24) >= 0.55 * (30 - x) - 2 and y <= 42 and \
            (y - 24) <= 1.3 * (30 - x) + 2:
        colour = light
    else:
        colour = purple
    # camera body, tilted by drawing a parallelogram
    u = x - 0.35 * (y - 14)
    if 20 <= u <= 40 and 10 <= y <= 22:
        colour = white
    # lens
    if (x - 20) ** 2 + (y - 22) ** 2 <= 16:
        colour = white
    # wall mount
    if 36 <= x <= 40 and 6 <= y <= 12:
        colour = white
    return colour


if __name__ == "__main__":
    write_png(os.path.join(HERE, "about_icon_n.png"), 48, 48, render(48, 48, about_icon))
