#!/usr/bin/env python3
"""Draws the player's icons and cursor as .ico/.cur files for windres.

Pictures are square grids: '#' black, '.' white, ' ' transparent; in the
16-colour program icon, letters pick palette entries. The play and stop icons
also carry a 16 x 16 picture, for the 20 x 20 media buttons.
"""
import struct
import sys

SIZE = 32


def play_triangle(size=SIZE):
    """Points right; its left edge a quarter in, its height three quarters of the picture."""
    rows = []
    top, bottom = size // 8, size - size // 8 - 1
    for y in range(size):
        half = min(y - top, bottom - y)
        width = 0 if half < 0 else half + 1
        rows.append((" " * (size // 4) + "#" * width).ljust(size) if width else " " * size)
    return rows


def stop_square(size=SIZE):
    margin = size * 7 // 32
    inside = range(margin, size - margin)
    return [(" " * margin + "#" * len(inside)).ljust(size) if y in inside else " " * size
            for y in range(size)]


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
    """Bottom-up 1-bit rows, each padded to 4 bytes (16 or 32 pixels)."""
    out = b""
    for row in reversed(rows):
        bits = 0
        for x, ch in enumerate(row):
            if opaque(ch):
                bits |= 1 << (31 - x)
        out += struct.pack(">I", bits)
    return out


def monochrome_image(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    xor = mask_rows(rows, lambda ch: ch == ".")  # 1 = white, 0 = black or transparent
    and_mask = mask_rows(rows, lambda ch: ch == " ")  # 1 = transparent
    return header + palette + xor + and_mask


def sixteen_colour_image(rows):
    size = len(rows)
    # Black ('b' or '#'), yellow and white, as entries of the standard 16-colour palette.
    colours = {"b": 0, "#": 0, "y": 11, ".": 15}
    palette16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
                 (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
                 (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes([b, g, r, 0]) for r, g, b in palette16)
    pixels = b""
    for row in reversed(rows):
        for x in range(0, size, 2):
            hi, lo = (colours.get(ch, 0) for ch in row[x:x + 2])
            pixels += bytes([(hi << 4) | lo])
    and_mask = mask_rows(rows, lambda ch: ch == " ")
    return header + palette + pixels + and_mask


def directory(kind, images, colour_count, field4, field6):
    """An .ico or .cur file of (size, image) pairs; for a cursor, field4 and field6 are the hot spot."""
    head = struct.pack("<HHH", 0, kind, len(images))
    offset = len(head) + 16 * len(images)
    entries = b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size, size, colour_count, 0, field4, field6, len(image), offset)
        offset += len(image)
    return head + entries + b"".join(image for _, image in images)


# Black and transparent only, but stored with a colour bitmap: Wine's buttons size an icon by its
# colour bitmap, which a monochrome icon does not have, and then draw it misplaced.
def button_icon(draw):
    return directory(1, [(size, sixteen_colour_image(draw(size))) for size in (SIZE, 16)], 16, 1, 4)


def main(out_dir):
    files = {
        "play.ico": button_icon(play_triangle),
        "stop.ico": button_icon(stop_square),
        "hand.cur": directory(2, [(SIZE, monochrome_image(padded_left(HAND)))], 2, 6, 0),  # hot spot (6, 0)
        "question.ico": directory(1, [(SIZE, sixteen_colour_image(padded(QUESTION)))], 16, 1, 4),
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
