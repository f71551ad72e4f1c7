"""The temporary sound file is the player's own: a file that already has its name (a user's, one
left by a crashed run, a link) is neither written nor deleted; the player takes the next free name
and deletes only what it wrote itself."""

from __future__ import annotations

import pytest

from obstacles import OBSTACLES, make_obstacle, snapshot
from playing import PLAY_BUTTON, STOP_BUTTON, start, wait_ready
from quiz_files import quiz_toml
from test_media import SOUND, media_files, wait_let_go, wait_played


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
