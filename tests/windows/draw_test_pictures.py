#!/usr/bin/env python3
"""Draws the card and reward pictures of the Windows tests as .bmp files, with the resource script
that carries them as "IMG" resources. Reward pictures (identifiers above 10000) are stored scrambled,
as the packer stores them."""
import struct
import sys
import zlib
from pathlib import Path

# identifier: (width, height, colour) before fitting into the 260 x 260 card box
PICTURES = {
    401: (200, 100, (200, 40, 40)),   # fits as 260 x 130
    402: (100, 200, (40, 160, 40)),   # fits as 130 x 260
    # 403 is missing: a flat box as wide as the card
    404: (260, 130, (40, 40, 200)),   # 260 x 130
    405: (52, 40, (220, 180, 30)),    # 260 x 200
    406: (52, 40, (30, 180, 220)),    # 260 x 200
    10401: (100, 100, (250, 250, 250)),  # the reward of question 1: 260 x 260
    10450: (100, 50, (250, 120, 250)),  # of question 50, a card below the first view: 260 x 130
}
# Far beyond the cards of the tests: the other storage forms, for the loader's own tests.
PNG_PICTURE = (480, 300, 200, (90, 60, 30))  # raw data for the program's decoder: 260 x 173
GIF_PICTURE = 481  # 1 x 1, through OLE
# Larger than any card can need, as a crafted program would hold them: a PNG that decodes to
# 5000 x 5000 and a BMP whose header alone says so.
HUGE_PNG = (482, 5000, 5000, (10, 20, 30))
HUGE_BMP_HEADER = 483
ONE_PIXEL_GIF = (b"GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00"
                 b"\x01\x00\x01\x00\x00\x02\x02D\x01\x00;")


def bmp(width, height, colour):
    red, green, blue = colour
    row = bytes([blue, green, red]) * width
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def png(width, height, colour):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = (b"\0" + bytes(colour) * width) * height
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def scramble(data):
    return bytes(((((b << 3) | (b >> 5)) & 0xFF) ^ 0x5A) for b in data)


def main(out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    lines = []
    for identifier, (width, height, colour) in PICTURES.items():
        data = bmp(width, height, colour)
        if identifier > 10000:
            data = scramble(data)
        name = f"picture{identifier}.bmp"
        (out / name).write_bytes(data)
        lines.append(f'{identifier} IMG "{name}"\n')
    identifier, width, height, colour = PNG_PICTURE
    (out / f"picture{identifier}.png").write_bytes(png(width, height, colour))
    lines.append(f'{identifier} RCDATA "picture{identifier}.png"\n')
    identifier, width, height, colour = HUGE_PNG
    (out / f"picture{identifier}.png").write_bytes(png(width, height, colour))
    lines.append(f'{identifier} RCDATA "picture{identifier}.png"\n')
    (out / f"picture{HUGE_BMP_HEADER}.bmp").write_bytes(bmp(5000, 5000, (1, 2, 3))[:4096])
    lines.append(f'{HUGE_BMP_HEADER} IMG "picture{HUGE_BMP_HEADER}.bmp"\n')
    (out / f"picture{GIF_PICTURE}.gif").write_bytes(ONE_PIXEL_GIF)
    lines.append(f'{GIF_PICTURE} IMG "picture{GIF_PICTURE}.gif"\n')
    (out / "test_pictures.rc").write_text("".join(lines))


if __name__ == "__main__":
    main(sys.argv[1])
