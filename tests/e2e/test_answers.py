"""Answers as a player gives them: typed with real keys and judged on Tab, Enter and F1, the
score and code in the header, the rewards of each reward mode, and the answers file written by F2,
"Sauver" and closing, and read again at the next start, whatever state it is in."""

from __future__ import annotations

import os

import pytest

from playing import (ANSWER_FIELD, CAPTION_LABEL, CODE_DISPLAY, REWARD_LABEL, NO_CODE, SAVE_BUTTON,
                     SCORE_LABEL, VERDICT_LABEL, answer, judge_typed_answers, start, verdicts,
                     visible_code_labels, wait_verdicts)
from quiz_files import quiz_toml, verdict_cases
from zorvi_e2e import wait_until

CAPITALS = [dict(prompt="France", answer="Paris"), dict(prompt="Italie", answer="Rome"),
            dict(prompt="Espagne", answer="Madrid")]
CODES = ["Un", "Deux", "Trois"]


@pytest.fixture
def capitals(build_quiz):
    return build_quiz(quiz_toml(CAPITALS, layout="list", codes=CODES))


def closed(player) -> None:
    player.close()
    assert player.wait_exit() == 0


def wait_bytes(player, name: str, expected: bytes) -> None:
    path = player.path(name)
    wait_until(lambda: path.exists() and path.read_bytes() == expected,
               what=f"{name} holding {expected!r}")


# ---------------------------------------------------------------------------------------------
# Judging and the score


def test_tab_and_enter_judge_the_field_and_the_header_follows_the_score(launch, capitals):
    player = start(launch, capitals)
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 0 / 3", "")

    answer(player, 1, " paris ", "Tab")
    player.wait_text(VERDICT_LABEL + 1, "BRAVO")
    assert player.wait_focus(ANSWER_FIELD + 2)
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 1 / 3", "Un")

    # Enter judges the field where it stands: no character goes in and the focus stays.
    player.type_text("Rmoe")
    player.press("Return")
    player.wait_text(VERDICT_LABEL + 2, "Anagramme")
    assert player.focused().id == ANSWER_FIELD + 2
    assert player.text(ANSWER_FIELD + 2) == "Rmoe"

    # A field that loses its right answer takes the score and the code back with it.
    answer(player, 1, "Pari", "Return")
    player.wait_text(VERDICT_LABEL + 1, "Quasiment")
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 0 / 3", NO_CODE)

    # Text typed and not yet left keeps its old verdict.
    answer(player, 3, "Madrid", None)
    assert player.text(VERDICT_LABEL + 3) == "?"
    player.press("Return")
    player.wait_text(VERDICT_LABEL + 3, "BRAVO")
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 1 / 3", "Un")

    # A field reached with the keyboard has its whole text selected, ready to be typed over.
    player.press("shift+Tab")
    assert player.wait_focus(ANSWER_FIELD + 2).selection == (0, len("Rmoe"))


# (accepted, typed, verdict): every hint, typed on the keyboard, accented letters included.
VERDICT_CASES = verdict_cases("answers")


def test_every_verdict_of_typed_answers(launch, build_quiz):
    player = judge_typed_answers(launch, build_quiz, VERDICT_CASES)
    right = sum(verdict == "BRAVO" for _, _, verdict in VERDICT_CASES)
    assert player.text(SCORE_LABEL) == f" {right} / {len(VERDICT_CASES)}"


def test_f1_puts_the_field_s_text_only_where_it_is_right_and_keeps_every_other_text(launch, build_quiz,
                                                                                   screenshot):
    questions = CAPITALS[:2] + [dict(prompt="Capitale de la France", answer="Paris"),
                                dict(prompt="Ville des Papes", answer="Avignon"),
                                dict(prompt="Ville Lumière", answer=["la Ville Lumière", "Paris"]),
                                dict(prompt="Cité des Papes", answer="Avignon")]
    player = start(launch, build_quiz(quiz_toml(questions, layout="list", codes=CODES)))
    answer(player, 2, "Rome", "Return")
    answer(player, 3, "Pari", "Return")
    answer(player, 4, "Avignn", "Return")
    answer(player, 6, "Marseille", "Return")
    wait_verdicts(player, ["?", "BRAVO", "Quasiment", "Quasiment", "?", "FAUX"])

    answer(player, 1, "paris", "F1")
    wait_verdicts(player, ["BRAVO", "BRAVO", "BRAVO", "Quasiment", "BRAVO", "FAUX"])
    # Only the fields where "paris" is right took it; every other field keeps what was typed.
    assert [player.text(ANSWER_FIELD + f) for f in range(1, 7)] == ["paris", "Rome", "paris", "Avignn", "paris",
                                                                    "Marseille"]
    assert player.wait_focus(ANSWER_FIELD + 1)
    assert player.text(SCORE_LABEL) == " 4 / 6"
    screenshot("after-f1")
    wait_bytes(player, "quiz.txt", b"paris\r\nRome\r\nparis\r\nAvignn\r\nparis\r\nMarseille\r\n")


def test_any_accepted_answer_is_right_and_the_closest_gives_the_hint(launch, build_quiz, screenshot):
    countries = [dict(answer=["le Portugal", "Portugal"], answer2=["Lisbonne", "Lisboa"], reward="Bravo !"),
                 dict(answer="Espagne", answer2="Madrid", reward="Olé !")]
    program = build_quiz(quiz_toml(countries, layout="pictures", answers=2, captions=["Pays", "Capitale"],
                                   reward="text", codes=["A", "B"]))
    player = start(launch, program)
    answer(player, 1, "portugl", "Return")
    player.wait_text(VERDICT_LABEL + 1, "Quasiment")  # one letter from "Portugal", four from "le Portugal"
    answer(player, 1, "portugal", "Return")
    player.wait_text(VERDICT_LABEL + 1, "BRAVO")
    answer(player, 2, "lisboa", "Return")
    player.wait_text(VERDICT_LABEL + 2, "BRAVO")
    assert visible_code_labels(player, 2) == [True, False]
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 1 / 2", "A")
    screenshot("solved-by-other-answers")
    closed(player)

    # Restored answers are judged against every accepted answer too.
    again = start(launch, program)
    assert verdicts(again, 4) == ["BRAVO", "BRAVO", "?", "?"]
    assert again.text(SCORE_LABEL) == " 1 / 2"


# ---------------------------------------------------------------------------------------------
# Rewards, on cards (the list layout has no reward labels)


def card_quiz(build_quiz, reward: str, questions=CAPITALS):
    # Picture cards without pictures: the packer only warns, and the cards keep their labels.
    rewarded = [dict(question, reward=f"Bravo pour {question['prompt']}") for question in questions]
    return build_quiz(quiz_toml(rewarded, layout="pictures", reward=reward, codes=CODES))


def test_text_rewards_show_with_a_right_answer_and_hide_with_a_wrong_one(launch, build_quiz):
    player = start(launch, card_quiz(build_quiz, "text"))
    assert visible_code_labels(player, 3) == [False, False, False]
    assert player.text(REWARD_LABEL + 2) == "Bravo pour Italie"

    answer(player, 2, "rome", "Return")
    player.wait_text(VERDICT_LABEL + 2, "BRAVO")
    assert visible_code_labels(player, 3) == [False, True, False]
    assert player.text(SCORE_LABEL) == " 1 / 3"

    answer(player, 2, "romes", "Return")
    player.wait_text(VERDICT_LABEL + 2, "Quasiment")
    assert visible_code_labels(player, 3) == [False, False, False]
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 0 / 3", NO_CODE)


def test_the_all_solved_reward_shows_every_text_once_all_are_right(launch, build_quiz):
    player = start(launch, card_quiz(build_quiz, "all-solved"))
    answer(player, 1, "Paris", "Tab")
    player.wait_text(VERDICT_LABEL + 1, "BRAVO")
    answer(player, 2, "Rome", "Tab")
    player.wait_text(VERDICT_LABEL + 2, "BRAVO")
    assert visible_code_labels(player, 3) == [False, False, False]

    answer(player, 3, "Madrid", "Return")
    player.wait_text(VERDICT_LABEL + 3, "BRAVO")
    assert visible_code_labels(player, 3) == [True, True, True]
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 3 / 3", "Trois")

    # A later wrong answer takes back its own text only.
    answer(player, 1, "Lyon", "Return")
    player.wait_text(VERDICT_LABEL + 1, "FAUX")
    assert visible_code_labels(player, 3) == [False, True, True]


def test_word_count_hints_are_shown_from_the_start_and_stay(launch, build_quiz):
    questions = [dict(prompt="Un légume", answer="pomme de terre"),
                 dict(prompt="Un animal", answer="chat"),
                 dict(prompt="Ce jour", answer="aujourd'hui")]
    player = start(launch, card_quiz(build_quiz, "word-count", questions))
    assert [player.text(REWARD_LABEL + j) for j in (1, 2, 3)] == ["en 3 mots", "en 1 mot", "en 2 mots"]
    assert visible_code_labels(player, 3) == [True, True, True]

    answer(player, 2, "chien", "Return")
    player.wait_text(VERDICT_LABEL + 2, "FAUX")
    answer(player, 3, "aujourd'hui", "Return")
    player.wait_text(VERDICT_LABEL + 3, "BRAVO")
    assert visible_code_labels(player, 3) == [True, True, True]


# ---------------------------------------------------------------------------------------------
# The answers file


def test_f2_sauver_and_closing_write_every_field_as_typed(launch, capitals):
    player = start(launch, capitals)
    answer(player, 1, " Paris ", "F2")
    wait_bytes(player, "quiz.txt", b" Paris \r\n\r\n\r\n")

    answer(player, 2, "Rôme", "Tab")
    player.mouse_click(SAVE_BUTTON)
    wait_bytes(player, "quiz.txt", b" Paris \r\nR\xf4me\r\n\r\n")

    answer(player, 3, "madrid", None)
    closed(player)
    assert player.path("quiz.txt").read_bytes() == b" Paris \r\nR\xf4me\r\nmadrid\r\n"
    # Written beside the old file and renamed over it: nothing else is left behind.
    assert sorted(os.listdir(player.workdir)) == ["quiz.exe", "quiz.toml", "quiz.txt"]


def test_restored_answers_are_judged_and_rewarded_before_anything_is_typed(launch, build_quiz):
    program = card_quiz(build_quiz, "text")
    program.with_suffix(".txt").write_bytes(b"Paris\r\nRoma\r\n  madrid\r\n")
    player = start(launch, program)
    assert verdicts(player, 3) == ["BRAVO", "Quasiment", "BRAVO"]
    assert [player.text(ANSWER_FIELD + f) for f in (1, 2, 3)] == ["Paris", "Roma", "  madrid"]
    assert visible_code_labels(player, 3) == [True, False, True]
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 2 / 3", "Deux")


def test_two_answers_per_card_with_one_question_of_a_single_answer(launch, build_quiz):
    questions = [dict(prompt="Q1", answer="Paris", answer2="France", reward="Bien vu"),
                 dict(prompt="Q2", answer="Rome", answer2="-", reward="Et de deux")]
    program = build_quiz(quiz_toml(questions, layout="pictures", answers=2, reward="text",
                                   captions=["Ville", "Pays"], codes=["Un", "Deux"]))
    player = start(launch, program)
    assert [c.text for c in player.controls(CAPTION_LABEL)] == ["Ville", "Pays"]
    hidden = player.control(ANSWER_FIELD + 4)
    assert (hidden.text, hidden.visible) == ("-", False)
    assert (player.text(VERDICT_LABEL + 4), player.control(VERDICT_LABEL + 4).visible) == ("BRAVO", False)

    answer(player, 1, "paris", "Tab")
    player.wait_text(VERDICT_LABEL + 1, "BRAVO")
    assert player.text(SCORE_LABEL) == " 0 / 2"
    assert visible_code_labels(player, 2) == [False, False]

    # Tab went to the second answer of the card.
    player.wait_focus(ANSWER_FIELD + 2)
    player.type_text("France")
    player.wait_text(ANSWER_FIELD + 2, "France")
    player.press("Tab")
    player.wait_text(VERDICT_LABEL + 2, "BRAVO")
    assert player.text(SCORE_LABEL) == " 1 / 2"
    assert visible_code_labels(player, 2) == [True, False]

    player.wait_focus(ANSWER_FIELD + 3)
    player.type_text("Rome")
    player.wait_text(ANSWER_FIELD + 3, "Rome")
    player.press("Return", "F2")
    player.wait_text(VERDICT_LABEL + 3, "BRAVO")
    assert visible_code_labels(player, 2) == [True, True]
    assert (player.text(SCORE_LABEL), player.text(CODE_DISPLAY)) == (" 2 / 2", "Deux")
    wait_bytes(player, "quiz.txt", b"paris\r\nFrance\r\nRome\r\n-\r\n")


def test_two_answers_in_the_list_keep_one_field_and_two_lines_per_question(launch, build_quiz):
    questions = [dict(prompt="France", answer="Paris", answer2="Marseille"),
                 dict(prompt="Italie", answer="Rome", answer2="Milan")]
    program = build_quiz(quiz_toml(questions, layout="list", answers=2))
    player = start(launch, program)
    assert player.controls(ANSWER_FIELD + 3) == []
    answer(player, 1, "Paris", "Tab")
    answer(player, 2, "Milan", "F2")
    player.wait_text(VERDICT_LABEL + 1, "BRAVO")
    wait_bytes(player, "quiz.txt", b"Paris\r\nMilan\r\n\r\n\r\n")
    closed(player)

    again = start(launch, program)
    assert [again.text(ANSWER_FIELD + f) for f in (1, 2)] == ["Paris", "Milan"]
    assert verdicts(again, 2) == ["BRAVO", "FAUX"]
    assert again.text(SCORE_LABEL) == " 1 / 2"


# (what the file holds, the three fields' texts at the next start). An LF with no CR before it
# ends a line as CR LF does (a file saved by another editor); after a CR, the rest up to the LF
# is dropped; CRs alone end the first line only.
DAMAGED_FILES = {
    "lf-only": (b"Paris\nRome\nMadrid\n", ["Paris", "Rome", "Madrid"]),
    "lf-and-crlf": (b"Paris\r\nRome\n\nMadrid\r\n", ["Paris", "Rome", ""]),
    "cr-only": (b"Paris\rRome\rMadrid\r", ["Paris", "", ""]),
    "junk-between-cr-and-lf": (b"Paris\rRome\nMadrid\r\n", ["Paris", "Madrid", ""]),
    "long-line": (b"Paris" + b"x" * 60 + b"\r\nRome\r\n", ["Paris" + "x" * 50, "Rome", ""]),
    "no-last-line-end": (b"Paris\r\nRome", ["Paris", "Rome", ""]),
    "empty": (b"", ["", "", ""]),
    "missing": (None, ["", "", ""]),
}


@pytest.mark.parametrize("case", DAMAGED_FILES)
def test_an_answers_file_in_any_state_restores_what_its_lines_say(launch, capitals, case):
    contents, expected = DAMAGED_FILES[case]
    answers_file = capitals.with_suffix(".txt")
    if contents is not None:
        answers_file.write_bytes(contents)
    player = start(launch, capitals)
    assert player.message_boxes() == []
    texts = [player.text(ANSWER_FIELD + f) for f in (1, 2, 3)]
    assert texts == expected
    closed(player)
    written = answers_file.read_bytes()
    assert written == b"".join(text.encode("cp1252") + b"\r\n" for text in texts)
