#!/usr/bin/env python3
"""Draws the player's icons and cursor as .ico/.cur files for windres.

Pictures are 32 x 32 grids: '#' black, '.' white, ' ' transparent; in the
16-colour program icon, letters pick palette entries.
"""
import struct
import sys

SIZE = 32


def play_triangle():
    rows = []
    for y in range(SIZE):
        half = min(y - 4, 27 - y)
        width = 0 if half < 0 else half + 1
        rows.append(" " * 8 + "#" * width + " " * (24 - width) if width else " " * SIZE)
    return rows


def stop_square():
    return [(" " * 7 + "#" * 18 + " " * 7) if 7 <= y < 25 else " " * SIZE for y in range(SIZE)]


HAND = """
      ##
     #..#
     #..#
     #..#
     #..#
     #..###
     #..#..###
     #..#..#..##
  ## #..#..#..#.#
 #..##........#.#
 #...#..........#
  #..#..........#
   #............#
   #...........#
    #..........#
    #.........#
     #........#
     #........#
     ##########
""".strip("\n").split("\n")

QUESTION = """
          bbbbbbbbbb
        bbyyyyyyyyyybb
       byyyyyyyyyyyyyyb
      byyyyybbbbbbyyyyyb
     byyyyb      byyyyyb
     byyyyb       byyyyb
     bbbbb        byyyyb
                 byyyyyb
                byyyyyb
              bbyyyyyb
             byyyyybb
            byyyyb
            byyyyb
            byyyyb
            bbbbbb

            bbbbbb
            byyyyb
            byyyyb
            bbbbbb
""".strip("\n").split("\n")


def padded(rows):
    grid = [row.ljust(SIZE)[:SIZE] for row in rows]
    top = (SIZE - len(grid)) // 2
    return [" " * SIZE] * top + grid + [" " * SIZE] * (SIZE - top - len(grid))


def mask_rows(rows, opaque):
    """Bottom-up 1-bit rows, each 4 bytes wide (32 pixels)."""
    out = b""
    for row in reversed(rows):
        bits = 0
        for x, ch in enumerate(row):
            if opaque(ch):
                bits |= 1 << (31 - x)
        out += struct.pack(">I", bits)
    return out


def monochrome_image(rows):
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    xor = mask_rows(rows, lambda ch: ch == ".")  # 1 = white, 0 = black or transparent
    and_mask = mask_rows(rows, lambda ch: ch == " ")  # 1 = transparent
    return header + palette + xor + and_mask


def sixteen_colour_image(rows):
    colours = {"b": 0, "y": 11}  # black outline, yellow body (standard 16-colour palette)
    palette16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
                 (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
                 (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes([b, g, r, 0]) for r, g, b in palette16)
    pixels = b""
    for row in reversed(rows):
        for x in range(0, SIZE, 2):
            hi, lo = (colours.get(ch, 0) for ch in row[x:x + 2])
            pixels += bytes([(hi << 4) | lo])
    and_mask = mask_rows(rows, lambda ch: ch == " ")
    return header + palette + pixels + and_mask


def directory(kind, image, colour_count, field4, field6):
    head = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, colour_count, 0, field4, field6, len(image), 22)
    return head + entry + image


def main(out_dir):
    files = {
        "play.ico": directory(1, monochrome_image(play_triangle()), 2, 1, 1),
        "stop.ico": directory(1, monochrome_image(stop_square()), 2, 1, 1),
        "hand.cur": directory(2, monochrome_image(padded_left(HAND)), 2, 6, 0),  # hot spot (6, 0)
        "question.ico": directory(1, sixteen_colour_image(padded(QUESTION)), 16, 1, 4),
    }
    for name, data in files.items():
        with open(f"{out_dir}/{name}", "wb") as f:
            f.write(data)


def padded_left(rows):
    """Keeps the fingertip in the top row, where the hot spot is."""
    grid = [row.ljust(SIZE)[:SIZE] for row in rows]
    return grid + [" " * SIZE] * (SIZE - len(grid))


if __name__ == "__main__":
    main(sys.argv[1])
