"""Sound and video cards as a player uses them: each play button writes its card's media to a
temporary file in the working directory and hands it to the card's media player, the next play
or a stop deletes it, and closing the program removes the last one.

What the player control does with a file shows from outside in one way only: while it plays a
file it holds it open, and under Wine a file held open without delete sharing cannot be deleted.
So "the player opened it" is seen in the open files of the processes, and "the player let it go"
in its deletion."""

from __future__ import annotations

import os
import signal
from pathlib import Path

import pytest

from playing import (ANSWER_FIELD, NUMBER_LABEL, PICTURE_BOX, PLAY_BUTTON, STOP_BUTTON,
                     VERDICT_LABEL, start, wait_ready)
from quiz_files import avi_video, midi_tune, quiz_toml, wav_sound
from zorvi_e2e import wait_until

# An MPEG audio frame header (layer III, 128 kbit/s, 44.1 kHz) before silence: the MP3 tag.
MP3_FRAMES = bytes([0xFF, 0xFB, 0x90, 0x64]) + bytes(4000)
SOUND = wav_sound(seconds=3)
VIDEO = avi_video(frames=15)


def holders(path: Path) -> set[int]:
    """The processes that have the file open, deleted since or not."""
    names = {str(path), f"{path} (deleted)"}
    found = set()
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            links = [os.readlink(fd) for fd in (entry / "fd").iterdir()]
        except OSError:
            continue  # gone, or not ours to read
        if names.intersection(links):
            found.add(int(entry.name))
    return found


def wait_played(path: Path, data: bytes) -> None:
    """Waits until the file holds `data` and the media player has it open."""
    wait_until(lambda: path.exists() and path.read_bytes() == data and holders(path),
               timeout=20, what=f"{path.name} written and opened")


def wait_let_go(path: Path) -> None:
    wait_until(lambda: not path.exists() and not holders(path), timeout=20,
               what=f"{path.name} deleted and closed")


def media_files(directory: Path) -> list[str]:
    return sorted(name for name in os.listdir(directory) if name.startswith("zorvi"))


@pytest.fixture
def sound_cards(build_quiz):
    files = {"un.wav": SOUND, "deux.wav": SOUND, "trois.mid": midi_tune(), "quatre.mp3": MP3_FRAMES}
    questions = [dict(answer=name.split(".")[0], media=name) for name in files]
    return build_quiz(quiz_toml(questions, layout="audio"), files=files)


@pytest.fixture
def video_cards(build_quiz):
    files = {"un.avi": VIDEO, "deux.avi": VIDEO, "trois.avi": VIDEO}
    questions = [dict(answer=name.split(".")[0], media=name) for name in files]
    return build_quiz(quiz_toml(questions, layout="video"), files=files)


def place(control) -> tuple[int, int, int, int]:
    left, top, right, bottom = control.pos
    return left, top, right - left, bottom - top


def test_sound_cards_open_with_their_hidden_players_and_buttons(launch, sound_cards):
    player = start(launch, sound_cards)
    wait_ready(player, 4)
    assert player.message_boxes() == []
    lefts = [46, 336, 626, 46]
    tops = [5, 5, 5, 65]
    for j, (x, y) in enumerate(zip(lefts, tops), 1):
        assert place(player.control(PICTURE_BOX + j)) == (x, y, 0, 0)
        assert place(player.control(PLAY_BUTTON + j)) == (x, y, 20, 20)
        assert place(player.control(STOP_BUTTON + j)) == (x, y + 20, 20, 19)
        assert place(player.control(ANSWER_FIELD + j)) == (x + 20, y, 240, 20)
        assert place(player.control(VERDICT_LABEL + j)) == (x + 20, y + 19, 240, 20)
        assert player.text(NUMBER_LABEL + j) == f"{j}."


def test_play_writes_the_sound_and_the_next_play_or_stop_deletes_it(launch, sound_cards):
    player = start(launch, sound_cards)
    wait_ready(player, 4)
    first = player.path("zorvi401.WAV")
    player.mouse_click(PLAY_BUTTON + 1)
    wait_played(first, SOUND)
    assert media_files(player.workdir) == ["zorvi401.WAV"]

    # Played again: deleted and written anew (a second name for the old file keeps it apart).
    old = player.workdir.parent / "old-zorvi401.WAV"
    os.link(first, old)
    player.mouse_click(PLAY_BUTTON + 1)
    wait_until(lambda: first.exists() and first.stat().st_ino != old.stat().st_ino,
               what="zorvi401.WAV written anew")
    wait_played(first, SOUND)

    # Another card's play stops the first, whose file goes, and plays its own.
    second = player.path("zorvi402.WAV")
    player.mouse_click(PLAY_BUTTON + 2)
    wait_played(second, SOUND)
    wait_let_go(first)

    # Any card's stop button stops what plays and deletes its file.
    player.mouse_click(STOP_BUTTON + 3)
    wait_let_go(second)
    assert media_files(player.workdir) == []
    assert player.message_boxes() == []


def test_an_mp3_sound_is_played_under_its_tag_and_stop_deletes_it(launch, sound_cards):
    player = start(launch, sound_cards)
    wait_ready(player, 4)
    path = player.path("zorvi404.MP3")
    player.mouse_click(PLAY_BUTTON + 4)
    wait_played(path, MP3_FRAMES)
    player.mouse_click(STOP_BUTTON + 1)
    wait_let_go(path)
    assert player.message_boxes() == []


def end_crash_debugger(player) -> None:
    """Ends the debugger that Wine starts for a crashed program of this session (the program
    ends with it), whose dialog would otherwise stay over the next tests' windows."""
    prefix = f"WINEPREFIX={player.session.env['WINEPREFIX']}".encode()
    for entry in Path("/proc").iterdir():
        try:
            words = (entry / "cmdline").read_bytes().split(b"\0")
            environment = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if (b"winedbg" in words[0] and b"--auto" in words[:-1] and prefix in environment
                and words[words.index(b"--auto") + 1] == str(player.pid).encode()):
            os.kill(int(entry.name), signal.SIGTERM)


WINE_MIDI = ("Wine 8.0's player crashes the program: put_URL starts playing at once, cannot render "
             "MIDI without an ALSA sequencer and keeps a graph that has no IMediaControl, and the "
             "play() that follows calls IMediaControl_Run on a null pointer")


@pytest.mark.xfail(strict=True, reason=WINE_MIDI)
def test_a_tune_is_written_under_the_mid_tag_and_played(launch, sound_cards):
    player = start(launch, sound_cards)
    wait_ready(player, 4)
    path = player.path("zorvi403.MID")
    try:
        player.mouse_click(PLAY_BUTTON + 3)
        wait_until(lambda: path.exists() and path.read_bytes() == midi_tune(),
                   what="zorvi403.MID written")
        player.sync()
        player.mouse_click(STOP_BUTTON + 3)
        wait_let_go(path)
    finally:
        end_crash_debugger(player)


def test_closing_the_program_removes_the_sound_that_plays(launch, sound_cards):
    player = start(launch, sound_cards)
    wait_ready(player, 4)
    player.mouse_click(PLAY_BUTTON + 2)
    wait_played(player.path("zorvi402.WAV"), SOUND)
    player.close()
    assert player.wait_exit(timeout=30) == 0
    assert media_files(player.workdir) == []


def test_video_cards_play_their_videos_one_at_a_time(launch, video_cards, screenshot):
    player = start(launch, video_cards)
    wait_ready(player, 3)
    for j, x in enumerate([46, 336, 626], 1):
        host = player.control(PICTURE_BOX + j)
        assert (place(host), host.visible) == ((x, 5, 260, 200), True)
        assert place(player.control(PLAY_BUTTON + j)) == (x, 215, 20, 20)

    first, second = player.path("zorvi401.AVI"), player.path("zorvi402.AVI")
    player.mouse_click(PLAY_BUTTON + 1)
    wait_played(first, VIDEO)
    player.mouse_click(PLAY_BUTTON + 2)
    wait_played(second, VIDEO)
    wait_let_go(first)
    screenshot("playing")
    player.mouse_click(STOP_BUTTON + 1)
    wait_let_go(second)

    player.mouse_click(PLAY_BUTTON + 3)
    wait_played(player.path("zorvi403.AVI"), VIDEO)
    player.close()
    assert player.wait_exit(timeout=30) == 0
    assert media_files(player.workdir) == []
