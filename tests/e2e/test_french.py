"""French answers as a pupil types them on a French keyboard: no œ key, a plain ' where the author
wrote ’, capitals typed for small letters. Typed with real keys and read back from the verdicts."""

from __future__ import annotations

from playing import SCORE_LABEL, judge_typed_answers
from quiz_files import verdict_cases

# (accepted, typed, verdict)
FRENCH_CASES = verdict_cases("french")


def test_the_keyboard_s_oe_and_apostrophe_are_right(launch, build_quiz):
    player = judge_typed_answers(launch, build_quiz, FRENCH_CASES)
    right = sum(verdict == "BRAVO" for _, _, verdict in FRENCH_CASES)
    assert player.text(SCORE_LABEL) == f" {right} / {len(FRENCH_CASES)}"
