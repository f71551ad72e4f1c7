"""The four layouts as a player sees them: every example quiz opens with its rows or cards where
they belong (and leaves a screenshot to look at), the panel scrolls with Tab, the wheel and the
page keys, and "Cacher" folds solved picture cards away and brings them back."""

from __future__ import annotations

import subprocess
import tomllib
from pathlib import Path

import pytest

from playing import (ANSWER_FIELD, REWARD_LABEL, HIDE_SOLVED_BOX, NUMBER_LABEL, PICTURE_BOX,
                     PLAY_BUTTON, QUESTION_LABEL, STOP_BUTTON, VERDICT_LABEL, answer,
                     click_field, panel_of, start, wait_colours, wait_ready)
from quiz_files import GREEN, picture, quiz_toml
from zorvi_e2e import wait_until

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"
REWARD_MODES = {"none": 0, "picture": 1, "text": 2, "text+picture": 3, "all-solved": 4,
                "word-count": 5}
FIRST_ROW_Y = 5
LIST_ROW_PITCH = 25
VIDEO_HEIGHT = 200


def place(control) -> tuple[int, int, int, int]:
    """x, y, width, height in the panel's client area."""
    left, top, right, bottom = control.pos
    return left, top, right - left, bottom - top


def card_left(j: int, answers: int) -> int:
    return 290 * ((j + 2) % 3) + (106 if answers == 2 else 46)


def text_block_height(reward: int) -> int:
    return 140 if reward > 1 else 60


def list_places(j: int) -> dict[tuple[int, int], tuple[int, int, int, int]]:
    """(identifier, index among controls of that identifier) -> place, for row j."""
    y = FIRST_ROW_Y + LIST_ROW_PITCH * (j - 1)
    return {(NUMBER_LABEL, j - 1): (22, y + 2, 23, 17), (QUESTION_LABEL, j - 1): (50, y, 550, 20),
            (ANSWER_FIELD + j, 0): (610, y, 170, 20), (VERDICT_LABEL + j, 0): (790, y, 100, 20)}


def media_card_places(j: int, video: bool, reward: int) -> dict[tuple[int, int], tuple]:
    pitch = text_block_height(reward) + (VIDEO_HEIGHT + 10 if video else 0)
    row_y = FIRST_ROW_Y + pitch * ((j - 1) // 3)
    x = card_left(j, 1)
    text_y = row_y + (VIDEO_HEIGHT + 10 if video else 0)
    places = {(PICTURE_BOX + j, 0): (x, row_y, 260, VIDEO_HEIGHT) if video else (x, row_y, 0, 0),
              (NUMBER_LABEL + j, 0): (x - 21, text_y + 2, 20, 17),
              (ANSWER_FIELD + j, 0): (x + 20, text_y, 240, 20),
              (VERDICT_LABEL + j, 0): (x + 20, text_y + 19, 240, 20),
              (PLAY_BUTTON + j, 0): (x, text_y, 20, 20),
              (STOP_BUTTON + j, 0): (x, text_y + 20, 20, 19)}
    if reward > 1:
        places[(REWARD_LABEL + j, 0)] = (x, text_y + 46, 260, 65)
    return places


def picture_card_places(player, count: int, answers: int, reward: int) -> dict:
    """Picture rows are as tall as their tallest picture: the places follow the boxes' sizes,
    which test_pictures checks against the pictures."""
    places = {}
    row_y = FIRST_ROW_Y
    for first in range(1, count + 1, 3):
        row = range(first, min(first + 3, count + 1))
        sizes = {j: place(player.control(PICTURE_BOX + j))[2:] for j in row}
        row_height = max(height for _, height in sizes.values())
        text_y = row_y + row_height + 10
        for j in row:
            x = card_left(j, answers)
            width, height = sizes[j]
            places[(PICTURE_BOX + j, 0)] = (x + (260 - width) // 2,
                                            row_y + (row_height - height) // 2, width, height)
            places[(NUMBER_LABEL + j, 0)] = (x - 21, text_y + 2, 20, 17)
            if answers == 2:
                for k in (1, 2):
                    f = 2 * j - 2 + k
                    places[(ANSWER_FIELD + f, 0)] = (x, text_y + 19 * (k - 1), 201, 20)
                    places[(VERDICT_LABEL + f, 0)] = (x + 200, text_y + 19 * (k - 1), 68, 20)
            else:
                places[(ANSWER_FIELD + j, 0)] = (x, text_y, 260, 20)
                places[(VERDICT_LABEL + j, 0)] = (x, text_y + 19, 260, 20)
            if reward > 1:
                places[(REWARD_LABEL + j, 0)] = (x, text_y + 46, 260, 65)
        row_y = text_y + text_block_height(reward)
    return places


def expected_places(player, description: dict) -> dict:
    layout = description.get("layout", "list")
    count = len(description["question"])
    reward = REWARD_MODES[description.get("reward", "none")]
    if layout == "pictures":
        return picture_card_places(player, count, description.get("answers", 1), reward)
    places = {}
    for j in range(1, count + 1):
        places.update(list_places(j) if layout == "list"
                      else media_card_places(j, layout == "video", reward))
    return places


def last_shown_field(description: dict) -> int:
    questions = description["question"]
    if description.get("layout", "list") == "list" or description.get("answers", 1) == 1:
        return len(questions)
    return 2 * len(questions) - (1 if questions[-1].get("answer2") == "-" else 0)


def examples() -> list[Path]:
    return sorted(EXAMPLES.glob("*/*.toml"))


@pytest.mark.parametrize("description_path", examples(), ids=lambda path: path.stem)
def test_every_example_opens_with_its_controls_where_they_belong(
        launch, artefacts, workdir, screenshot, description_path):
    description = tomllib.loads(description_path.read_text(encoding="utf-8"))
    program = workdir / f"{description_path.stem}.exe"
    subprocess.run([str(artefacts.tool), "build", str(description_path), "-o", str(program)],
                   check=True, capture_output=True, timeout=120)
    player = start(launch, program)
    wait_ready(player, last_shown_field(description))

    expected = expected_places(player, description)
    found = {key: place(player.control(*key)) for key in expected}
    assert found == expected
    assert player.message_boxes() == []
    screenshot(description.get("layout", "list"))


# ---------------------------------------------------------------------------------------------
# Scrolling


@pytest.fixture
def long_list(build_quiz):
    questions = [dict(prompt=f"Question {j}", answer=f"Réponse {j}") for j in range(1, 61)]
    return build_quiz(quiz_toml(questions, layout="list"))


def row_top(player, j: int) -> int:
    return player.control(ANSWER_FIELD + j).pos[1]


def wait_row_top(player, j: int, expected: int) -> None:
    wait_until(lambda: row_top(player, j) == expected, what=f"row {j} at y {expected}")


def visible_height(panel) -> int:
    # Less the horizontal scroll bar, which the panel always has.
    return panel.pos[3] - panel.pos[1] - 20


def test_tab_brings_a_field_below_the_view_into_view(launch, long_list):
    player = start(launch, long_list)
    height = visible_height(panel_of(player))
    below = next(j for j in range(1, 61) if row_top(player, j) + 20 > height)
    click_field(player, ANSWER_FIELD + below - 1)
    player.press("Tab")
    player.wait_focus(ANSWER_FIELD + below)
    wait_until(lambda: 0 <= row_top(player, below) <= height - 20,
               what=f"row {below} inside the view")
    # The content moved as a whole.
    shift = FIRST_ROW_Y + LIST_ROW_PITCH * (below - 1) - row_top(player, below)
    assert shift > 0 and row_top(player, 1) == FIRST_ROW_Y - shift


def test_the_wheel_scrolls_50_pixels_a_notch(launch, long_list):
    player = start(launch, long_list)
    click_field(player, ANSWER_FIELD + 2)
    player.wheel(ANSWER_FIELD + 2, 3)
    wait_row_top(player, 1, FIRST_ROW_Y - 150)
    player.wheel(ANSWER_FIELD + 8, -1)
    wait_row_top(player, 1, FIRST_ROW_Y - 100)


def test_page_down_and_page_up_in_a_field_scroll_the_panel_by_a_page(launch, long_list):
    player = start(launch, long_list)
    height = visible_height(panel_of(player))
    click_field(player, ANSWER_FIELD + 1)
    player.press("Page_Down")
    wait_until(lambda: row_top(player, 1) < FIRST_ROW_Y - height + 40,
               what="a page scrolled down")
    assert row_top(player, 1) > FIRST_ROW_Y - height - 20
    assert player.focused().id == ANSWER_FIELD + 1
    player.press("Page_Up")
    wait_row_top(player, 1, FIRST_ROW_Y)


# ---------------------------------------------------------------------------------------------
# Cacher


PICTURE_HEIGHT = 130
REWARD_LABEL_HEIGHT = 65


@pytest.fixture
def six_pictures(build_quiz):
    answers = ["un", "deux", "trois", "quatre", "cinq", "six"]
    files = {f"{name}.bmp": picture("bmp", 260, PICTURE_HEIGHT, [GREEN]) for name in answers}
    questions = [dict(answer=name, picture=f"{name}.bmp", reward=f"Bravo {name}") for name in answers]
    return build_quiz(quiz_toml(questions, layout="pictures", reward="text"), files=files)


def card_tops(player, j: int) -> tuple[int, int, int]:
    return tuple(player.control(id).pos[1]
                 for id in (ANSWER_FIELD + j, VERDICT_LABEL + j, NUMBER_LABEL + j))


def lifted(tops: tuple[int, ...], by: int) -> tuple[int, ...]:
    return tuple(top - by for top in tops)


RIGHT_GREEN = (0, 255, 0)  # the brush of "BRAVO"
FIELD_WHITE = (255, 255, 255)


def inner_points(control, rows: int = 3) -> list[tuple[int, int]]:
    """Points down the left part of a control, inside its border and clear of centred text."""
    left, top, right, bottom = control.rect
    return [(left + 4, top + 3 + (bottom - top - 7) * i // (rows - 1)) for i in range(rows)]


def expect_drawn_card(player, j: int) -> None:
    """Card j's field and verdict show on screen where they stand now (its verdict "BRAVO")."""
    wait_colours(player, inner_points(player.control(ANSWER_FIELD + j)), FIELD_WHITE)
    wait_colours(player, inner_points(player.control(VERDICT_LABEL + j)), RIGHT_GREEN)


def expect_drawn_picture(player, j: int) -> None:
    box = player.control(PICTURE_BOX + j)
    left, top, right, bottom = box.rect
    points = [((left + right) // 2, y) for y in range(top + 3, bottom - 3, 10)]
    wait_colours(player, points, GREEN)


def test_cacher_hides_solved_cards_collapses_a_full_row_and_restores_everything(
        launch, six_pictures, screenshot):
    player = start(launch, six_pictures)
    before = {j: card_tops(player, j) for j in range(1, 7)}
    second_row_top = player.control(PICTURE_BOX + 4).pos[1]
    answer(player, 2, "deux", "Return")
    player.wait_text(VERDICT_LABEL + 2, "BRAVO")

    player.mouse_click(HIDE_SOLVED_BOX)
    wait_until(lambda: not player.control(PICTURE_BOX + 2).visible, what="card 2 hidden")
    assert not player.control(REWARD_LABEL + 2).visible
    assert card_tops(player, 2) == lifted(before[2], PICTURE_HEIGHT)
    assert [card_tops(player, j) for j in (1, 3, 4)] == [before[j] for j in (1, 3, 4)]
    expect_drawn_card(player, 2)

    # Solving the rest of the first row while the box is checked folds the row away.
    answer(player, 1, "un", "Tab")
    player.wait_text(VERDICT_LABEL + 1, "BRAVO")
    answer(player, 3, "trois", "Return")
    player.wait_text(VERDICT_LABEL + 3, "BRAVO")
    collapse = PICTURE_HEIGHT + REWARD_LABEL_HEIGHT
    wait_until(lambda: card_tops(player, 4) == lifted(before[4], collapse), what="row 1 collapsed")
    assert [card_tops(player, j) for j in (1, 2, 3)] == [lifted(before[j], PICTURE_HEIGHT)
                                                          for j in (1, 2, 3)]
    assert player.control(PICTURE_BOX + 4).pos[1] == second_row_top - collapse
    screenshot("hidden")
    for j in (1, 2, 3):
        expect_drawn_card(player, j)
    for j in (4, 5, 6):
        expect_drawn_picture(player, j)

    player.mouse_click(HIDE_SOLVED_BOX)
    wait_until(lambda: player.control(PICTURE_BOX + 2).visible, what="card 2 back")
    assert {j: card_tops(player, j) for j in range(1, 7)} == before
    assert [player.control(REWARD_LABEL + j).visible for j in range(1, 7)] == [True] * 3 + [False] * 3
    screenshot("restored")
    for j in range(1, 7):
        expect_drawn_picture(player, j)
    for j in (1, 2, 3):
        expect_drawn_card(player, j)
