"""Two players of one quiz in one folder would share one answers file, and the last to close would
write its own fields over the other's answers: the second player brings the first one's window to
the front and ends before it reads or writes anything, and no order of closing loses an answer."""

from __future__ import annotations

from pathlib import Path

import pytest

from playing import VERDICT_LABEL, answer, start
from quiz_files import quiz_toml
from zorvi_e2e import SC_MINIMIZE, wait_until

CAPITALS = [dict(prompt="France", answer="Paris"), dict(prompt="Italie", answer="Rome"),
            dict(prompt="Espagne", answer="Madrid")]


def lines(*texts: str) -> bytes:
    return b"".join(text.encode("cp1252") + b"\r\n" for text in texts)


@pytest.fixture
def capitals(build_quiz) -> Path:
    return build_quiz(quiz_toml(CAPITALS, layout="list"))


def judged_to(player, f: int, text: str, verdict: str) -> None:
    answer(player, f, text, "Tab")
    player.wait_text(VERDICT_LABEL + f, verdict)


def test_a_second_player_brings_the_first_forward_and_ends_without_touching_the_answers(launch, capitals):
    answers_file = capitals.with_suffix(".txt")
    first = start(launch, capitals)
    judged_to(first, 1, "Paris", "BRAVO")
    wait_until(lambda: answers_file.exists() and answers_file.read_bytes() == lines("Paris", "", ""),
               what="the first answer on disk")
    shown = first.window
    first.sys_command(SC_MINIMIZE)

    second = launch(capitals, wait=False)
    assert second.wait_exit() == 0
    assert answers_file.read_bytes() == lines("Paris", "", "")
    wait_until(lambda: first.foreground() == shown.hwnd, what="the first window in front")
    assert first.wait_window().rect == shown.rect, "restored where it was"
    assert first.message_boxes() == []

    # The first plays on, and closing it keeps every answer it judged.
    judged_to(first, 2, "Rome", "BRAVO")
    first.close()
    assert first.wait_exit() == 0
    assert answers_file.read_bytes() == lines("Paris", "Rome", "")


def test_the_quiz_opens_again_once_the_first_player_has_closed_or_was_killed(launch, capitals):
    answers_file = capitals.with_suffix(".txt")
    first = start(launch, capitals)
    judged_to(first, 3, "Madrid", "BRAVO")
    first.kill()

    again = start(launch, capitals)
    assert again.text(VERDICT_LABEL + 3) == "BRAVO", "restored, and judged again"
    judged_to(again, 1, "Paris", "BRAVO")
    again.close()
    assert again.wait_exit() == 0

    last = start(launch, capitals)
    assert [last.text(VERDICT_LABEL + f) for f in (1, 2, 3)] == ["BRAVO", "?", "BRAVO"]
    last.close()
    assert last.wait_exit() == 0
    assert answers_file.read_bytes() == lines("Paris", "", "Madrid")
