"""A packed quiz opens as its player would see it, and the content problems the player reports."""

from __future__ import annotations

import subprocess
from pathlib import Path

import pytest

from damage import set_resource_size
from playing import FOOTER_LABEL, QUESTION_LABEL, TITLE_LABEL

REPOSITORY = Path(__file__).resolve().parents[2]


def footer_of(player):
    window = player.window.hwnd
    return next(c for c in player.controls(FOOTER_LABEL) if c.parent == window)


def test_the_example_opens_with_its_title_and_footer_and_closes_with_exit_code_0(
        launch, artefacts, workdir, screenshot):
    program = workdir / "capitales.exe"
    subprocess.run([str(artefacts.tool), "build", str(REPOSITORY / "examples/capitales/capitales.toml"),
                    "-o", str(program)], check=True, capture_output=True)
    player = launch(program)

    assert player.window.caption == "Capitales d'Europe"
    left, top, right, bottom = player.window.rect
    assert (right - left, bottom - top) == (930, 600)
    assert footer_of(player).text == "Fait avec Zorvi"
    assert player.text(TITLE_LABEL) == "Capitales d'Europe"
    assert [c.text for c in player.controls(QUESTION_LABEL)][:2] == ["France", "Italie"]
    assert player.message_boxes() == []
    screenshot("capitales")

    player.close()
    assert player.wait_exit() == 0


@pytest.fixture
def packed(build_quiz):
    return build_quiz('title = "Deux questions"\n'
                      '[[question]]\nprompt = "France"\nanswer = "Paris"\n'
                      '[[question]]\nprompt = "Italie"\nanswer = "Rome"\n')


def expect_message(player, text: str) -> None:
    box = player.wait_message_box()
    assert (box.caption, box.text) == ("Zorvi", text)
    player.dismiss(box)


def test_a_player_without_its_quiz_shows_the_test_content(launch, artefacts):
    player = launch(artefacts.player, wait=False)
    expect_message(player, "Reponses non trouvées")
    window = player.wait_window()
    assert window.caption == "Nom du zorvi"
    assert len(player.controls(4000 + 7)) == 1
    player.close()
    assert player.wait_exit() == 0


def test_a_quiz_that_does_not_decode_says_so_and_shows_no_question(launch, packed):
    set_resource_size(packed, "PATCH", 104, 1)
    player = launch(packed, wait=False)
    expect_message(player, "Erreur dans le décryptage des reponses")
    player.wait_window()
    assert player.controls(4001) == []
    player.close()
    assert player.wait_exit() == 0


def test_a_quiz_without_its_codes_says_so_and_keeps_its_questions(launch, packed):
    set_resource_size(packed, "PATCH", 105, 0)
    player = launch(packed, wait=False)
    expect_message(player, "Erreur dans le décryptage des codes")
    window = player.wait_window()
    assert window.caption == "Deux questions"
    assert [c.text for c in player.controls(QUESTION_LABEL)] == ["France", "Italie"]
    player.close()
    assert player.wait_exit() == 0
