"""Resources that claim to be longer than the program that carries them, as a careless edit or a
broken download leaves them: the player must not read past its own loaded image. Each is treated
as damaged, like any other damage of its kind: the content's message, an empty picture box, or the
media message on play; the player goes on, closes with exit code 0 and keeps the answers file."""

from __future__ import annotations

import os

import pytest

from damage import runs_past_image, set_resource_size
from playing import (PICTURE_BOX, PLAY_BUTTON, QUESTION_LABEL, VERDICT_LABEL, play_through, start,
                     wait_ready)
from quiz_files import BLUE, RED, avi_video, picture, quiz_toml, wav_sound
from zorvi_e2e import wait_until

# The size of the player-content-size-crash finding: far past the end of a small quiz.
OVERLONG = 65536
ANSWERS = b"Paris\r\nRome\r\n"


def make_overlong(program, type_name: str, resource_id: int) -> None:
    set_resource_size(program, type_name, resource_id, OVERLONG)
    assert runs_past_image(program, type_name, resource_id)


def capitals(build_quiz, **settings):
    questions = [dict(prompt="France", answer="Paris"), dict(prompt="Italie", answer="Rome")]
    return build_quiz(quiz_toml(questions, title="Capitales", **settings))


def close_keeping_answers(player, answers_file) -> None:
    player.close()
    assert player.wait_exit() == 0
    assert answers_file.read_bytes() == ANSWERS


@pytest.fixture
def answers_file(workdir):
    path = workdir / "quiz.txt"
    path.write_bytes(ANSWERS)
    return path


def test_an_overlong_quiz_content_is_reported_and_no_question_shows(build_quiz, launch, answers_file):
    program = capitals(build_quiz)
    make_overlong(program, "PATCH", 104)
    player = launch(program, wait=False)
    assert play_through(player) == [("Zorvi", "Erreur dans le décryptage des reponses")]
    assert player.controls(QUESTION_LABEL) == []
    close_keeping_answers(player, answers_file)


def test_an_overlong_code_list_is_reported_and_the_questions_stay(build_quiz, launch, answers_file):
    program = capitals(build_quiz, codes=["un", "deux"])
    make_overlong(program, "PATCH", 105)
    player = launch(program, wait=False)
    assert play_through(player) == [("Zorvi", "Erreur dans le décryptage des codes")]
    assert [c.text for c in player.controls(QUESTION_LABEL)] == ["France", "Italie"]
    player.wait_text(VERDICT_LABEL + 1, "BRAVO")
    close_keeping_answers(player, answers_file)


@pytest.mark.parametrize("kind,type_name", [("jpeg", "IMG"), ("png", "RT_RCDATA")])
def test_an_overlong_card_picture_leaves_its_box_empty(build_quiz, launch, answers_file, kind, type_name):
    files = {"a.pic": picture(kind, 120, 90, [RED, BLUE]), "b.pic": picture(kind, 120, 90, [BLUE])}
    questions = [dict(answer="Paris", picture="a.pic"), dict(answer="Rome", picture="b.pic")]
    program = build_quiz(quiz_toml(questions, layout="pictures"), files=files)
    make_overlong(program, type_name, 401)
    player = launch(program, wait=False)
    assert play_through(player) == []
    # The second card's picture comes after the first's: once it shows, the first was tried.
    wait_until(lambda: player.control(PICTURE_BOX + 2).image, what="the second card's picture")
    assert not player.control(PICTURE_BOX + 1).image
    close_keeping_answers(player, answers_file)


@pytest.mark.parametrize("layout,media,message", [
    ("audio", wav_sound(seconds=1), "Impossible de charger le fichier audio."),
    ("video", avi_video(frames=2), "Impossible de charger le fichier vidéo."),
])
def test_overlong_media_say_they_cannot_be_loaded_and_write_nothing(build_quiz, launch, answers_file, layout,
                                                                   media, message):
    files = {"a.media": media, "b.media": media}
    questions = [dict(answer="Paris", media="a.media"), dict(answer="Rome", media="b.media")]
    program = build_quiz(quiz_toml(questions, layout=layout), files=files)
    make_overlong(program, "IMG", 401)
    player = start(launch, program)
    wait_ready(player, 2)
    player.click(PLAY_BUTTON + 1, wait=False)
    box = player.wait_message_box()
    assert (box.caption, box.text) == ("Zorvi", message)
    player.dismiss(box)
    assert not [name for name in os.listdir(player.workdir) if name.startswith("zorvi")]
    close_keeping_answers(player, answers_file)
