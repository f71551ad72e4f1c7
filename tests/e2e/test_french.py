"""French answers as a pupil types them on a French keyboard: no œ key, a plain ' where the author
wrote ’, capitals typed for small letters. Typed with real keys and read back from the verdicts."""

from __future__ import annotations

from playing import SCORE_LABEL, answer, start, wait_verdicts
from quiz_files import quiz_toml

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
    questions = [dict(prompt=f"Question {n}", answer=accepted)
                 for n, (accepted, _, _) in enumerate(FRENCH_CASES, 1)]
    player = start(launch, build_quiz(quiz_toml(questions, layout="list")))
    for f, (_, typed, _) in enumerate(FRENCH_CASES, 1):
        answer(player, f, typed, "Tab")
    wait_verdicts(player, [verdict for _, _, verdict in FRENCH_CASES])
    assert player.text(SCORE_LABEL) == f" 6 / {len(FRENCH_CASES)}"
