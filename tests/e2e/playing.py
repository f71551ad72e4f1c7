"""What a player does in the end-to-end tests: put the caret in an answer field with a real click,
type over what it holds, and leave it with a key; and the identifiers of the controls read."""

from __future__ import annotations

import time
from typing import Optional

from control_ids import IDS
from quiz_files import quiz_toml
from zorvi_e2e import Control, DriverError, Player, wait_until

# Question panel, per question j or answer field f (from 1).
NUMBER_LABEL = IDS["kNumberLabelBase"]
QUESTION_LABEL = IDS["kQuestionLabel"]
ANSWER_FIELD = IDS["kAnswerFieldBase"]
VERDICT_LABEL = IDS["kVerdictLabelBase"]
PLAY_BUTTON = IDS["kPlayButtonBase"]
STOP_BUTTON = IDS["kStopButtonBase"]
REWARD_LABEL = IDS["kRewardLabelBase"]
PICTURE_BOX = IDS["kPictureBoxBase"]
CAPTION_LABEL = IDS["kCaptionLabel"]

# Header panel and main window.
TITLE_LABEL = IDS["kTitleLabel"]
SAVE_BUTTON = IDS["kSaveButton"]
CODE_DISPLAY = IDS["kCodeDisplay"]
SCORE_LABEL = IDS["kScoreLabel"]
HIDE_SOLVED_BOX = IDS["kHideSolvedBox"]
FOOTER_LABEL = IDS["kFooterLabel"]

NO_CODE = "      "
DOUBLE_CLICK_TIME = 0.5  # seconds, the system's default


def start(launch, program, **options) -> Player:
    """Starts a program and waits for its window and for the program to answer. The first
    program after a pause waits some 10 s for Wine to start its desktop again, longer than the
    launch fixture waits, and may still be busy when its window shows."""
    player = launch(program, wait=False, **options)
    player.wait_window(timeout=60)

    def answers() -> bool:
        try:
            player.sync()
            return True
        except DriverError:
            return False
    wait_until(answers, timeout=60, what="the program answering")
    return player


def click_field(player: Player, field: int) -> None:
    """Puts the focus in a field with a real click. A click where the last one was, less than
    the double-click time later, is a double click, which selects a word and leaves the focus
    where it was: then the field is clicked again, once that time is over."""
    player.mouse_click(field)
    try:
        player.wait_focus(field, timeout=DOUBLE_CLICK_TIME)
    except TimeoutError:
        player.mouse_click(field)
        player.wait_focus(field)


def answer(player: Player, f: int, text: str, key: Optional[str] = "Tab") -> None:
    """Clicks answer field f, replaces its text by typing `text` and presses `key` (none: the
    field keeps the focus and is not judged yet)."""
    field = ANSWER_FIELD + f
    click_field(player, field)
    # Classic edit controls have no Ctrl+A: select from the end back to the start instead.
    player.press("End", "shift+Home", "BackSpace")
    player.wait_text(field, "")
    if text:
        player.type_text(text)
        player.wait_text(field, text)
    if key:
        player.press(key)


def close_to(colour: tuple[int, int, int], expected: tuple[int, int, int], tolerance: int) -> bool:
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def wait_colours(player: Player, points: list[tuple[int, int]], colour: tuple[int, int, int],
                 tolerance: int = 8) -> None:
    """Waits until the screen shows `colour` at every point (screen coordinates): painting
    follows the change that asks for it."""
    def painted() -> bool:
        screen = player.screen()
        return all(close_to(screen.pixel(x, y), colour, tolerance) for x, y in points)
    wait_until(painted, what=f"{colour} at {points}")


def verdicts(player: Player, count: int) -> list[str]:
    return [player.text(VERDICT_LABEL + f) for f in range(1, count + 1)]


def wait_verdicts(player: Player, expected: list[str]) -> None:
    wait_until(lambda: verdicts(player, len(expected)) == expected, what=f"verdicts {expected}")


def visible_code_labels(player: Player, count: int) -> list[bool]:
    return [player.control(REWARD_LABEL + j).visible for j in range(1, count + 1)]


def panel_of(player: Player) -> Control:
    """The question panel: the window holding the first answer field."""
    return player.parent(ANSWER_FIELD + 1)


def wait_ready(player: Player, last_field: int) -> None:
    """Waits until the question panel is shown and answers with its last field's verdict: the
    media layouts keep the program busy for a while after their window appears."""
    label = VERDICT_LABEL + last_field

    def shown() -> bool:
        control = player.control(label)
        return control.visible and control.text != ""
    wait_until(shown, timeout=30, what=f"verdict label {label} shown")


def judge_typed_answers(launch, build_quiz, cases: list[tuple[str, str, str]]) -> Player:
    """Starts a list quiz with one question per (accepted, typed, verdict) case, types each text
    into its field with real keys, leaves it with Tab, and waits for every verdict."""
    questions = [dict(prompt=f"Question {n}", answer=accepted)
                 for n, (accepted, _, _) in enumerate(cases, 1)]
    player = start(launch, build_quiz(quiz_toml(questions, layout="list")))
    player.mouse_click(ANSWER_FIELD + 1)
    for f, (_, typed, _) in enumerate(cases, 1):
        player.wait_focus(ANSWER_FIELD + f)
        player.type_text(typed)
        player.wait_text(ANSWER_FIELD + f, typed)
        player.press("Tab")
    wait_verdicts(player, [verdict for _, _, verdict in cases])
    return player


def play_through(player, timeout: float = 30) -> list[tuple[str, str]]:
    """Dismisses every message box until the window is up; returns what they said."""
    said = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        boxes = player.message_boxes()
        if boxes:
            said.append((boxes[0].caption, boxes[0].text))
            player.dismiss(boxes[0])
            continue
        try:
            player.wait_window(timeout=0.5)
            return said
        except DriverError:  # neither a box nor the window yet
            continue
    raise TimeoutError(f"the window did not come up; the player said {said}")
