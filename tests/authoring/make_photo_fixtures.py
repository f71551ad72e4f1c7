"""Makes the JPEG, GIF and BMP fixtures of the picture fitting tests with ImageMagick, and beside
each the reference of what it must become: ImageMagick's own reading of it, turned upright by its
EXIF orientation and shrunk by half with a box filter, as a binary PPM.

Every picture is the same scene upright: 520 x 390 pixels, a soft gradient with a coloured block
in each corner (red at the top left, green at the top right, blue at the bottom left, yellow at the
bottom right), so that a picture turned the wrong way shows it in its corners. The phone photos are
that scene at about five times the size, its edges as soft as a camera's, in the variants of JPEG that
cameras and editors write; their references are shrunk to a tenth, and to an eighth for the means
of their 8 x 8 blocks.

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
# Phone photos: the scene five times as large, stretched a little so that both sides are whole
# 8 x 8 blocks and ten times the card's.
PHONE_WIDTH, PHONE_HEIGHT = 2600, 1960
CORNERS = [("red", 0, 0), ("lime", WIDTH - 80, 0), ("blue", 0, HEIGHT - 60), ("yellow", WIDTH - 80, HEIGHT - 60)]

# How each EXIF orientation stores the upright picture: ImageMagick's operation that undoes it.
STORED = {1: [], 2: ["-flop"], 3: ["-rotate", "180"], 4: ["-flip"], 5: ["-transpose"],
          6: ["-rotate", "270"], 7: ["-transverse"], 8: ["-rotate", "90"]}


def scene(background: list[str], scale: int = 1) -> list[str]:
    draw = " ".join(f"fill {colour} " + BLOCK.format(x * scale, y * scale, (x + 80) * scale - 1, (y + 60) * scale - 1)
                    for colour, x, y in CORNERS)
    return [CONVERT, "-size", f"{WIDTH * scale}x{HEIGHT * scale}", *background, "-draw", draw]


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


def reference(picture: Path, scale: str = "50%") -> None:
    convert([CONVERT, str(picture), "-auto-orient", "-filter", "box", "-resize", scale, "-depth", "8"],
            picture.with_name(picture.name + ".ref.ppm"))


def means_reference(picture: Path) -> None:
    """The picture as stored, each 8 x 8 block shrunk to its mean."""
    convert([CONVERT, str(picture), "-filter", "box", "-resize", "12.5%", "-depth", "8"],
            picture.with_name(picture.name + ".means.ppm"))


def make_phone_photos(folder: Path) -> None:
    photo = folder / "phone-upright.ppm"
    convert(scene(PHOTO, 5) + ["-resize", f"{PHONE_WIDTH}x{PHONE_HEIGHT}!", "-blur", "0x12"], photo)
    jpegs = {
        "phone-420.jpg": ["-sampling-factor", "2x2", "-quality", "92"],
        "phone-422.jpg": ["-sampling-factor", "2x1", "-quality", "92"],
        "phone-444.jpg": ["-sampling-factor", "1x1", "-quality", "92"],
        "phone-grey.jpg": ["-colorspace", "Gray", "-quality", "92"],
        "phone-progressive.jpg": ["-sampling-factor", "2x2", "-quality", "92", "-interlace", "JPEG"],
    }
    for name, options in jpegs.items():
        convert([CONVERT, str(photo), *options], folder / name)
    # Restarts every 7 MCUs, so that some fall inside a row; and each component in a scan of its own.
    scans = folder / "separate-scans.txt"
    scans.write_text("0: 0 63 0 0;\n1: 0 63 0 0;\n2: 0 63 0 0;\n")
    for name, options in {"phone-restarts.jpg": ["-restart", "7B"], "phone-separate-scans.jpg": ["-scans", str(scans)]}.items():
        with open(photo, "rb") as source, open(folder / name, "wb") as target:
            subprocess.run([CJPEG, "-quality", "92", "-sample", "2x2", *options], stdin=source, stdout=target,
                           check=True, timeout=60)
    stored = folder / "phone-stored-6.jpg"
    convert([CONVERT, str(photo), "-rotate", "270", "-sampling-factor", "2x2", "-quality", "92"], stored)
    (folder / "phone-orientation-6.jpg").write_bytes(with_orientation(stored.read_bytes(), 6))
    # Neither side a whole number of blocks or MCUs.
    convert([CONVERT, str(photo), "-crop", f"{PHONE_WIDTH - 3}x{PHONE_HEIGHT - 15}+0+0", "+repage", "-quality", "92"],
            folder / "phone-uneven.jpg")
    stored.unlink()
    scans.unlink()
    photo.unlink()
    for name in [*jpegs, "phone-restarts.jpg", "phone-separate-scans.jpg", "phone-orientation-6.jpg"]:
        reference(folder / name, "10%")
        means_reference(folder / name)
    reference(folder / "phone-uneven.jpg", "260x194!")  # as zorvi fits it, rounding down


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
    make_phone_photos(folder)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
