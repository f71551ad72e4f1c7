"""What the end-to-end tests pack into their quizzes: quiz.toml texts, and small pictures, sounds
and videos made on the spot (BMP, PNG, WAV, MIDI and AVI written here; JPEG and GIF by
ImageMagick's convert), so that no test depends on a file kept in the tree."""

from __future__ import annotations

import struct
import subprocess
import zlib
from pathlib import Path
from typing import Iterable, Mapping, Sequence

# Debian's ImageMagick; another convert on the PATH may be a different program.
CONVERT = "/usr/bin/convert"

Colour = tuple[int, int, int]
RED: Colour = (255, 0, 0)
GREEN: Colour = (0, 160, 0)
BLUE: Colour = (0, 0, 255)
YELLOW: Colour = (255, 255, 0)
MAGENTA: Colour = (255, 0, 255)
CYAN: Colour = (0, 255, 255)


# ---------------------------------------------------------------------------------------------
# The verdict cases every player's tests share

VERDICT_CASES_FILE = Path(__file__).resolve().parent.parent / "data" / "verdict_cases.tsv"


def verdict_cases(group: str) -> list[tuple[str, str, str]]:
    """(accepted, typed, verdict) of the table's lines that the players' tests type in `group`."""
    cases = []
    for line in VERDICT_CASES_FILE.read_text(encoding="utf-8").split("\n"):
        columns = line.split("\t")
        if line.startswith("#") or len(columns) < 4 or columns[3] != group:
            continue
        cases.append((columns[0], columns[1], columns[2]))
    return cases


# ---------------------------------------------------------------------------------------------
# quiz.toml


def toml_string(text: str) -> str:
    """A TOML basic string holding `text`."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    return '"' + escaped.replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t") + '"'


def toml_value(value: object) -> str:
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, (list, tuple)):
        return "[" + ", ".join(toml_value(item) for item in value) + "]"
    return toml_string(str(value))


def quiz_toml(questions: Iterable[Mapping[str, object]], title: str = "Quiz d'essai",
              **settings: object) -> str:
    """A quiz description: `settings` are the quiz's keys (layout, reward, answers, codes,
    captions...), each question a mapping of its keys (prompt, answer, answer2, reward, picture,
    reward_picture, media)."""
    lines = [f"title = {toml_string(title)}"]
    lines += [f"{key} = {toml_value(value)}" for key, value in settings.items()]
    for question in questions:
        lines.append("[[question]]")
        lines += [f"{key} = {toml_value(value)}" for key, value in question.items()]
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# Pictures: vertical stripes of equal width, one colour each, left to right


def stripe_colour(stripes: Sequence[Colour], width: int, x: int) -> Colour:
    return stripes[min(x * len(stripes) // width, len(stripes) - 1)]


def rgb_rows(width: int, height: int, stripes: Sequence[Colour]) -> list[bytes]:
    row = b"".join(bytes(stripe_colour(stripes, width, x)) for x in range(width))
    return [row] * height


def bmp_picture(width: int, height: int, stripes: Sequence[Colour]) -> bytes:
    """A 24-bit BMP file, rows bottom-up, each padded to 4 bytes."""
    padding = b"\0" * (-width * 3 % 4)
    pixels = b"".join(bytes(b for pixel in zip(row[2::3], row[1::3], row[0::3]) for b in pixel)
                      + padding for row in reversed(rgb_rows(width, height, stripes)))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def png_chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_picture(width: int, height: int, stripes: Sequence[Colour]) -> bytes:
    """An 8-bit RGB PNG file, every row with filter 0."""
    raw = b"".join(b"\0" + row for row in rgb_rows(width, height, stripes))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(raw)) + png_chunk(b"IEND", b""))


def magick_picture(width: int, height: int, stripes: Sequence[Colour], kind: str) -> bytes:
    """A picture of `kind` ("jpeg", "gif") made by ImageMagick."""
    command = [CONVERT]
    for index, colour in enumerate(stripes):
        stripe_width = (width * (index + 1)) // len(stripes) - (width * index) // len(stripes)
        command += ["-size", f"{stripe_width}x{height}", "xc:#%02x%02x%02x" % colour]
    command += ["+append", "-quality", "95", f"{kind}:-"]
    return subprocess.run(command, check=True, capture_output=True, timeout=60).stdout


def picture(kind: str, width: int, height: int, stripes: Sequence[Colour]) -> bytes:
    """A picture file of `kind`: "bmp", "png", "jpeg" or "gif"."""
    if kind == "bmp":
        return bmp_picture(width, height, stripes)
    if kind == "png":
        return png_picture(width, height, stripes)
    return magick_picture(width, height, stripes, kind)


# ---------------------------------------------------------------------------------------------
# Sounds and videos


def wav_sound(seconds: float = 2.0, rate: int = 8000) -> bytes:
    """A RIFF WAVE file of silence, 8-bit mono PCM."""
    samples = b"\x80" * int(seconds * rate)
    form = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(form)) + form
    body += b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


def midi_tune() -> bytes:
    """A standard MIDI file of one track: one note, held for a beat."""
    events = bytes([0x00, 0x90, 60, 64, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00])
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96)
    return header + b"MTrk" + struct.pack(">I", len(events)) + events


def riff_chunk(kind: bytes, data: bytes) -> bytes:
    return kind + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff_list(kind: bytes, *chunks: bytes) -> bytes:
    return riff_chunk(b"LIST", kind + b"".join(chunks))


def avi_video(width: int = 64, height: int = 48, frames: int = 10, fps: int = 5,
              stripes: Sequence[Colour] = (BLUE,)) -> bytes:
    """An uncompressed 24-bit AVI file with `frames` identical frames, no sound."""
    frame = bmp_picture(width, height, stripes)[54:]
    avih = struct.pack("<14I", 1_000_000 // fps, len(frame) * fps, 0, 0x10, frames, 0, 1,
                       len(frame), width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1, fps, 0, frames,
                       len(frame), 0xFFFFFFFF, 0, 0, 0, width, height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(frame), 0, 0, 0, 0)
    header = riff_list(b"hdrl", riff_chunk(b"avih", avih),
                       riff_list(b"strl", riff_chunk(b"strh", strh), riff_chunk(b"strf", strf)))
    movi = riff_list(b"movi", *(riff_chunk(b"00db", frame) for _ in range(frames)))
    index = b"".join(struct.pack("<4sIII", b"00db", 0x10, 4 + i * (8 + len(frame)), len(frame))
                     for i in range(frames))
    body = b"AVI " + header + movi + riff_chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body

