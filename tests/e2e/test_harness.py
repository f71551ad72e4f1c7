"""Checks of the end-to-end machinery itself, on the stand-in player of fixtures/probe.cpp: what
the player tests take for granted about the driver, the session's keyboard and the screen. When
these fail, the player tests' failures say nothing about the player."""

from __future__ import annotations

import os
from pathlib import Path

import pytest

from playing import ANSWER_FIELD, HIDE_SOLVED_BOX, NUMBER_LABEL, SAVE_BUTTON, VERDICT_LABEL
from zorvi_e2e import TYPABLE_ACCENTS

CAPTION = "Quiz d'été"
# The probe takes the player's identifiers.
FIRST_FIELD = ANSWER_FIELD + 1
SECOND_FIELD = ANSWER_FIELD + 2
COLOUR_LABEL = VERDICT_LABEL + 1
CHECK_BOX = HIDE_SOLVED_BOX


@pytest.fixture(scope="session")
def probe_exe(artefacts) -> Path:
    path = Path(os.environ.get("ZORVI_PROBE", artefacts.driver.parent / "zorvi-e2e-probe.exe"))
    if not path.exists():
        pytest.fail(f"no probe at {path}: build zorvi-e2e-probe, or set ZORVI_PROBE")
    return path


def test_reads_the_window_and_every_control_of_a_repeated_identifier(launch, probe_exe):
    probe = launch(probe_exe)
    assert probe.window.caption == CAPTION

    labels = probe.controls(NUMBER_LABEL)
    assert [(c.cls, c.text, c.visible, c.enabled) for c in labels] == [
        ("Static", "1.", True, True), ("Static", "2.", True, True)]
    assert [c.pos for c in labels] == [(10, 10, 40, 30), (10, 40, 40, 60)]
    panel = probe.parent(NUMBER_LABEL)
    assert labels[0].rect[:2] == (panel.rect[0] + 10, panel.rect[1] + 10)
    assert probe.text(SECOND_FIELD) == "déjà"


def test_types_ascii_and_every_accented_letter_of_the_keyboard_map(launch, probe_exe):
    probe = launch(probe_exe)
    probe.mouse_click(FIRST_FIELD)
    typed = "Paris, " + TYPABLE_ACCENTS
    probe.type_text(typed)
    probe.wait_text(FIRST_FIELD, typed)
    with pytest.raises(ValueError):
        probe.type_text("ł")


def test_follows_the_focus_moved_by_tab_and_moves_it_itself(launch, probe_exe):
    probe = launch(probe_exe)
    probe.mouse_click(FIRST_FIELD)
    probe.press("Tab")
    assert probe.wait_focus(SECOND_FIELD).selection == (0, len("déjà"))

    probe.set_focus(FIRST_FIELD)
    assert probe.focused().id == FIRST_FIELD


def test_reads_and_dismisses_the_message_box_of_a_click(launch, probe_exe):
    probe = launch(probe_exe)
    answer = 'Zoé "dit" \\ oui'
    probe.set_text(FIRST_FIELD, answer)
    probe.click(SAVE_BUTTON, wait=False)

    box = probe.wait_message_box()
    assert (box.caption, box.text) == ("Zorvi", "Réponses sauvées")
    assert [b["text"] for b in box.buttons] == ["OK"]
    probe.dismiss(box)
    assert probe.message_boxes() == []
    assert probe.read_file("saved.txt") == answer


def test_waits_for_the_window_behind_a_message_box_at_start(launch, probe_exe):
    probe = launch(probe_exe, wait=False, arguments=("box",))
    box = probe.wait_message_box()
    assert box.text == "Contenu illisible"
    probe.dismiss(box)
    assert probe.wait_window().caption == CAPTION


def test_clicks_a_check_box_and_reads_colours_where_the_driver_says(launch, probe_exe, screenshot):
    probe = launch(probe_exe)
    probe.click(CHECK_BOX)
    assert probe.control(CHECK_BOX).check == 1

    label = probe.control(COLOUR_LABEL)
    right, bottom = label.rect[2:]
    assert probe.screen().pixel(right - 3, bottom - 3) == (0, 200, 0)
    assert screenshot().stat().st_size > 0


def test_reports_exit_codes_of_a_close_and_of_a_kill(launch, probe_exe):
    closed = launch(probe_exe)
    closed.close()
    assert closed.wait_exit() == 0

    killed = launch(probe_exe)
    assert killed.kill() == 1
