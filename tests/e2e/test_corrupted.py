"""Damaged quizzes: whatever happened to their resources, the player says what it can, shows what
it can, closes with exit code 0 and keeps the player's answers file."""

from __future__ import annotations

import struct
import subprocess
import zlib
from pathlib import Path

import pytest

from playing import play_through
from damage import (flip_bits, replace_resource_bytes, resource_bytes, scrambled_with,
                    set_resource_size)

ANSWERS = b"Paris\r\nRome\r\n"
QUIZ = """title = "Capitales"
scramble = {scramble}
layout = "{layout}"
{extra}
[[question]]
prompt = "France"
answer = "Paris"
{first}
[[question]]
prompt = "Italie"
answer = "Rome"
{second}
"""


def quiz_text(layout="list", scramble="true", extra="", first="", second="") -> str:
    return QUIZ.format(layout=layout, scramble=scramble, extra=extra, first=first, second=second)


def png_bytes(width: int, height: int) -> bytes:
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes((x * 7 + y * 3) % 256 for x in range(width * 3)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def jpeg_bytes(workdir: Path) -> bytes:
    target = workdir / "made.jpg"
    subprocess.run(["/usr/bin/convert", "-size", "120x90", "gradient:red-blue", str(target)], check=True)
    return target.read_bytes()


def close_keeping_answers(player, workdir: Path, program: Path) -> None:
    player.close()
    assert player.wait_exit() == 0
    assert (workdir / f"{program.stem}.txt").read_bytes() == ANSWERS


@pytest.fixture
def answers_file(workdir: Path) -> Path:
    path = workdir / "quiz.txt"
    path.write_bytes(ANSWERS)
    return path


@pytest.mark.parametrize("damage", ["truncated", "bit flips", "wrong key"])
def test_a_damaged_quiz_content_is_reported_and_the_answers_stay(
        damage, build_quiz, launch, workdir, answers_file):
    program = build_quiz(quiz_text(scramble="false" if damage == "wrong key" else "true"))
    stored = resource_bytes(program, "PATCH", 104)
    if damage == "truncated":
        set_resource_size(program, "PATCH", 104, len(stored) // 2)
    elif damage == "bit flips":
        replace_resource_bytes(program, "PATCH", 104, flip_bits(stored, every=3, start=1))
    else:
        replace_resource_bytes(program, "PATCH", 104, scrambled_with(stored, b"UneAutreCleDeVingtEtU"))

    player = launch(program, wait=False)
    said = play_through(player)
    assert ("Zorvi", "Erreur dans le décryptage des reponses") in said
    close_keeping_answers(player, workdir, program)


def test_damaged_codes_leave_the_questions_and_the_answers(build_quiz, launch, workdir, answers_file):
    program = build_quiz(quiz_text(extra='codes = ["un", "deux"]'))
    stored = resource_bytes(program, "PATCH", 105)
    replace_resource_bytes(program, "PATCH", 105, flip_bits(stored, every=1))
    player = launch(program, wait=False)
    said = play_through(player)
    assert said in ([], [("Zorvi", "Erreur dans le décryptage des codes")])
    assert player.wait_text(5001, "BRAVO") and player.text(5002) == "BRAVO"
    close_keeping_answers(player, workdir, program)


def test_damaged_pictures_leave_an_empty_box_or_say_so(build_quiz, launch, workdir, answers_file,
                                                       screenshot):
    files = {"a.png": png_bytes(64, 48), "b.jpg": jpeg_bytes(workdir)}
    program = build_quiz(quiz_text(layout="pictures", first='picture = "a.png"',
                                   second='picture = "b.jpg"'), files=files)
    png = resource_bytes(program, "RT_RCDATA", 401)
    replace_resource_bytes(program, "RT_RCDATA", 401, png[:60] + b"\xff" * (len(png) - 60))
    jpeg = resource_bytes(program, "IMG", 402)
    set_resource_size(program, "IMG", 402, len(jpeg) // 3)

    player = launch(program, wait=False)
    said = play_through(player)
    assert ("Information", "Error: couldn't decode PNG resource") in said
    assert set(said) <= {("Information", "Error: couldn't decode PNG resource")}
    screenshot("damaged-pictures")
    close_keeping_answers(player, workdir, program)


def test_a_damaged_sound_is_written_as_it_is_and_nothing_breaks(build_quiz, launch, workdir,
                                                                answers_file):
    wave = b"RIFF" + struct.pack("<I", 36 + 800) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8) + b"data" + struct.pack("<I", 800) + b"\x80" * 800
    program = build_quiz(quiz_text(layout="audio", first='media = "a.wav"', second='media = "a.wav"'),
                         files={"a.wav": wave})
    set_resource_size(program, "IMG", 401, 20)

    player = launch(program)
    player.click(6001)
    written = player.wait_file("zorvi401.WAV")
    assert written.read_bytes() == wave[:20]
    close_keeping_answers(player, workdir, program)
