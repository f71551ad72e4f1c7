"""The temporary sound file is the player's own: a file that already has its name (a user's, one
left by a crashed run, a link) is neither written nor deleted; the player takes the next free name,
past the nine it tries first a name no run repeats, and deletes only what it wrote itself."""

from __future__ import annotations

import re
from pathlib import Path

import pytest

from obstacles import OBSTACLES, make_obstacle, snapshot
from playing import PLAY_BUTTON, STOP_BUTTON, start, wait_ready
from quiz_files import quiz_toml
from test_media import SOUND, media_files, wait_let_go, wait_played
from zorvi_e2e import wait_until


@pytest.fixture
def two_sounds(build_quiz):
    files = {"un.wav": SOUND, "deux.wav": SOUND}
    questions = [dict(answer="un", media="un.wav"), dict(answer="deux", media="deux.wav")]
    return build_quiz(quiz_toml(questions, layout="audio"), files=files)


@pytest.mark.parametrize("kind", OBSTACLES)
def test_a_file_named_like_the_temporary_sound_is_left_alone(launch, two_sounds, kind):
    obstacle = make_obstacle(two_sounds.parent, "zorvi401.WAV", kind)
    before = snapshot(obstacle)
    player = start(launch, two_sounds)
    wait_ready(player, 2)
    own = player.path("zorvi401-2.WAV")

    player.mouse_click(PLAY_BUTTON + 1)
    wait_played(own, SOUND)
    player.mouse_click(STOP_BUTTON + 1)
    wait_let_go(own)
    assert snapshot(obstacle) == before

    # Played again and left by another card's play, then by closing.
    player.mouse_click(PLAY_BUTTON + 1)
    wait_played(own, SOUND)
    player.mouse_click(PLAY_BUTTON + 2)
    wait_played(player.path("zorvi402.WAV"), SOUND)
    wait_let_go(own)
    assert player.message_boxes() == []
    player.close()
    assert player.wait_exit() == 0
    assert media_files(player.workdir) == ["zorvi401.WAV"]
    assert snapshot(obstacle) == before


def test_nine_sounds_left_by_killed_runs_never_stop_the_card_from_playing(launch, two_sounds):
    taken = ["zorvi401.WAV"] + [f"zorvi401-{n}.WAV" for n in range(2, 10)]
    for name in taken:
        (two_sounds.parent / name).write_bytes(SOUND)
    player = start(launch, two_sounds)
    wait_ready(player, 2)

    player.mouse_click(PLAY_BUTTON + 1)
    own = wait_until(lambda: next((name for name in media_files(player.workdir) if name not in taken), None),
                     what="a sound file of a name no run repeats")
    assert re.fullmatch(r"zorvi401-[0-9a-f]{8}\.WAV", own)
    wait_played(player.path(own), SOUND)
    player.mouse_click(STOP_BUTTON + 1)
    wait_let_go(player.path(own))
    assert player.message_boxes() == []
    player.close()
    assert player.wait_exit() == 0
    assert media_files(player.workdir) == sorted(taken)
    assert all((two_sounds.parent / name).read_bytes() == SOUND for name in taken)


def test_a_compressed_wav_is_refused_in_french_before_anything_is_written(launch, build_quiz):
    adpcm = (Path(__file__).resolve().parents[1] / "data" / "la.wav").read_bytes()
    questions = [dict(answer="la", media="la.wav"), dict(answer="un", media="un.wav")]
    # With no converter within its reach zorvi stores the sound as it is, as an older zorvi did.
    program = build_quiz(quiz_toml(questions, layout="audio"), files={"la.wav": adpcm, "un.wav": SOUND},
                         converters=False)
    player = start(launch, program)
    wait_ready(player, 2)

    player.mouse_click(PLAY_BUTTON + 1)
    box = player.wait_message_box()
    assert (box.caption, box.text) == ("Zorvi", "Impossible de jouer ce son : il est enregistré dans un format "
                                                "compressé que Zorvi ne sait pas lire.\n\nL'auteur du quiz peut "
                                                "le convertir en WAV PCM.")
    assert media_files(player.workdir) == []
    player.dismiss(box)

    # The other card still plays, and the program ends as it should.
    player.mouse_click(PLAY_BUTTON + 2)
    wait_played(player.path("zorvi402.WAV"), SOUND)
    player.close()
    assert player.wait_exit() == 0
    assert media_files(player.workdir) == []


def test_zorvi_build_converts_a_compressed_wav_to_pcm_which_the_card_plays(launch, build_quiz):
    adpcm = (Path(__file__).resolve().parents[1] / "data" / "la.wav").read_bytes()
    program = build_quiz(quiz_toml([dict(answer="la", media="la.wav")], layout="audio"), files={"la.wav": adpcm})
    player = start(launch, program)
    wait_ready(player, 1)
    own = player.path("zorvi401.WAV")
    player.mouse_click(PLAY_BUTTON + 1)
    wait_until(lambda: own.exists() and own.stat().st_size > 0, what="the sound written")
    sound = own.read_bytes()
    assert sound[:4] == b"RIFF" and sound[8:12] == b"WAVE"
    fmt = sound.index(b"fmt ")
    assert int.from_bytes(sound[fmt + 8:fmt + 10], "little") == 1, "PCM"
    wait_played(own, sound)
    assert player.message_boxes() == []
    player.close()
    assert player.wait_exit() == 0
