"""Makes the JPEG, GIF and BMP fixtures of the picture fitting tests with ImageMagick, and beside
each the reference of what it must become: ImageMagick's own reading of it, turned upright by its
EXIF orientation and shrunk by half with a box filter, as a binary PPM.

Every picture is the same scene upright: 520 x 390 pixels, a soft gradient with a coloured block
in each corner (red at the top left, green at the top right, blue at the bottom left, yellow at the
bottom right), so that a picture turned the wrong way shows it in its corners.

Usage: make_photo_fixtures.py OUTPUT_FOLDER"""

from __future__ import annotations

import struct
import subprocess
import sys
from pathlib import Path

CONVERT = "/usr/bin/convert"  # Debian's ImageMagick, whatever else is on the PATH
CJPEG = "/usr/bin/cjpeg"
WIDTH, HEIGHT = 520, 390
BLOCK = "rectangle {} {} {} {}"
CORNERS = [("red", 0, 0), ("lime", WIDTH - 80, 0), ("blue", 0, HEIGHT - 60), ("yellow", WIDTH - 80, HEIGHT - 60)]

# How each EXIF orientation stores the upright picture: ImageMagick's operation that undoes it.
STORED = {1: [], 2: ["-flop"], 3: ["-rotate", "180"], 4: ["-flip"], 5: ["-transpose"],
          6: ["-rotate", "270"], 7: ["-transverse"], 8: ["-rotate", "90"]}


def scene(background: list[str]) -> list[str]:
    draw = " ".join(f"fill {colour} " + BLOCK.format(x, y, x + 79, y + 59) for colour, x, y in CORNERS)
    return [CONVERT, "-size", f"{WIDTH}x{HEIGHT}", *background, "-draw", draw]


PHOTO = ["gradient:#d8c8b0-#506070"]
FLAT = ["xc:#808080"]


def convert(arguments: list[str], target: Path) -> None:
    subprocess.run(arguments + [str(target)], check=True, timeout=60)


def with_orientation(jpeg: bytes, orientation: int, big_endian: bool = False) -> bytes:
    """The JPEG with an Exif APP1 segment right after its start, holding only the orientation."""
    order = ">" if big_endian else "<"
    entry = struct.pack(order + "HHIHH", 0x0112, 3, 1, orientation, 0)
    tiff = (b"MM" if big_endian else b"II") + struct.pack(order + "HI", 42, 8)
    tiff += struct.pack(order + "H", 1) + entry + struct.pack(order + "I", 0)
    body = b"Exif\0\0" + tiff
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body + jpeg[2:]


def without_adobe_segment(jpeg: bytes) -> bytes:
    at = jpeg.index(b"\xff\xee")
    length = struct.unpack(">H", jpeg[at + 2:at + 4])[0]
    return jpeg[:at] + jpeg[at + 2 + length:]


def reference(picture: Path) -> None:
    convert([CONVERT, str(picture), "-auto-orient", "-filter", "box", "-resize", "50%", "-depth", "8"],
            picture.with_name(picture.name + ".ref.ppm"))


def main(folder: Path) -> None:
    folder.mkdir(parents=True, exist_ok=True)
    photo = folder / "upright.ppm"
    convert(scene(PHOTO), photo)
    flat = folder / "flat.ppm"
    convert(scene(FLAT), flat)

    pictures: list[Path] = []
    for orientation, operation in STORED.items():
        stored = folder / f"stored-{orientation}.jpg"
        convert([CONVERT, str(photo), *operation, "-quality", "95"], stored)
        for big_endian in (False, True):
            target = folder / f"orientation-{orientation}{'-mm' if big_endian else ''}.jpg"
            target.write_bytes(with_orientation(stored.read_bytes(), orientation, big_endian))
            pictures.append(target)
        stored.unlink()
    small = folder / "small-stored-6.jpg"
    convert([CONVERT, str(photo), "-resize", "25%", "-rotate", "270", "-quality", "95"], small)
    (folder / "small-orientation-6.jpg").write_bytes(with_orientation(small.read_bytes(), 6))
    small.unlink()

    jpegs = {
        "baseline.jpg": ["-quality", "90"],
        "progressive.jpg": ["-quality", "90", "-interlace", "JPEG"],
        "grey.jpg": ["-colorspace", "Gray", "-quality", "90"],
        "cmyk.jpg": ["-colorspace", "CMYK", "-quality", "90"],
    }
    for name, options in jpegs.items():
        convert([CONVERT, str(photo), *options], folder / name)
        pictures.append(folder / name)
    convert([CONVERT, str(photo), "-resize", "25%", "-quality", "90"], folder / "small.jpg")
    (folder / "cmyk-without-adobe.jpg").write_bytes(without_adobe_segment((folder / "cmyk.jpg").read_bytes()))
    with open(photo, "rb") as source, open(folder / "arithmetic.jpg", "wb") as target:
        subprocess.run([CJPEG, "-arithmetic"], stdin=source, stdout=target, check=True, timeout=60)

    # (source, options, fitted): ImageMagick writes the fewest bits a pixel that hold the colours.
    others = {
        "palette.gif": (photo, [], True),
        "two-colours.gif": (flat, ["-colors", "2"], True),
        "bmp-24.bmp": (photo, ["-type", "TrueColor"], True),
        "bmp-8.bmp": (photo, ["-colors", "200", "-type", "Palette", "-compress", "None"], True),
        "bmp-4.bmp": (flat, ["-type", "Palette", "-compress", "None"], True),
        "bmp-1.bmp": (flat, ["-colors", "2", "-type", "Palette"], True),
        "bmp-32.bmp": (photo, ["-alpha", "on"], True),
        "bmp-16.bmp": (photo, ["-define", "bmp:subtype=RGB565"], True),
        "bmp-rle.bmp": (flat, ["-type", "Palette", "-colors", "200", "-compress", "RLE"], False),
        "small.gif": (photo, ["-resize", "25%"], False),
        "small.bmp": (photo, ["-resize", "25%", "-type", "TrueColor"], False),
    }
    for name, (source, options, fitted) in others.items():
        # BMP3 (a BITMAPINFOHEADER) but where its bit fields need a later header.
        prefix = "BMP3:" if name.endswith(".bmp") and name not in ("bmp-16.bmp", "bmp-32.bmp") else ""
        convert([CONVERT, str(source), *options], Path(prefix + str(folder / name)))
        if fitted:
            pictures.append(folder / name)
    convert([CONVERT, "-delay", "20", str(flat), "(", str(flat), "-negate", ")", str(flat)], folder / "animated.gif")

    for picture in pictures:
        reference(picture)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
