#!/usr/bin/env python3
"""Draws the game's icon, a zebra crossing on asphalt with a walker's yellow head, drawn from code
so the repository holds no image: python3 make_icon.py SIZE OUT.png [SIZE OUT.png ...]"""
import struct
import sys
import zlib

ASPHALT, STRIPE, HEAD, BODY = (35, 38, 43), (236, 236, 228), (244, 196, 48), (230, 92, 60)


def colour(x, y):
    """The icon at unit coordinates (0..1, y down)."""
    hx, hy = x - 0.5, y - 0.3
    if hx * hx + hy * hy < 0.095 ** 2:
        return HEAD
    if abs(x - 0.5) < 0.085 and 0.4 < y < 0.62:
        return BODY
    # Stripes across the lower half, as a crossing seen from the kerb.
    if 0.66 < y < 0.9 and 0.1 < x < 0.9 and int((x - 0.1) / 0.8 * 9) % 2 == 0:
        return STRIPE
    return ASPHALT


def pixel(px, py, size):
    """The pixel's colour; small sizes average a 4x4 grid of samples, so edges stay smooth."""
    grid = 4 if size < 128 else 1
    total = [0, 0, 0]
    for sy in range(grid):
        for sx in range(grid):
            sample = colour((px + (sx + 0.5) / grid) / size, (py + (sy + 0.5) / grid) / size)
            for i in range(3):
                total[i] += sample[i]
    return bytes(round(t / (grid * grid)) for t in total)


def png(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            rows.extend(pixel(px, py, size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9))
            + chunk(b'IEND', b''))


def main():
    pairs = sys.argv[1:]
    if not pairs or len(pairs) % 2:
        sys.exit('usage: make_icon.py SIZE OUT.png [SIZE OUT.png ...]')
    for size, out in zip(pairs[0::2], pairs[1::2]):
        with open(out, 'wb') as f:
            f.write(png(int(size)))


if __name__ == '__main__':
    main()
