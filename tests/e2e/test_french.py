"""French answers as a pupil types them on a French keyboard: no œ key, a plain ' where the author
wrote ’, capitals typed for small letters. Typed with real keys and read back from the verdicts."""

from __future__ import annotations

from playing import SCORE_LABEL, judge_typed_answers

# (accepted, typed, verdict)
FRENCH_CASES = [
    ("cœur", "coeur", "BRAVO"),
    ("œuf", "oeuf", "BRAVO"),
    ("n’ai", "n'ai", "BRAVO"),
    ("cœur", "CŒUR", "BRAVO"),
    ("Lætitia", "laetitia", "BRAVO"),
    ("l’été", "L'ÉTÉ", "BRAVO"),
    ("ßßßß", "ÿÿÿÿ", "FAUX"),
    ("sœurs", "soeur", "Quasiment"),
]


def test_the_keyboard_s_oe_and_apostrophe_are_right(launch, build_quiz):
    player = judge_typed_answers(launch, build_quiz, FRENCH_CASES)
    assert player.text(SCORE_LABEL) == f" 6 / {len(FRENCH_CASES)}"
