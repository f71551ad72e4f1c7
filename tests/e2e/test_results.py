"""The class report from what the Windows quiz writes: two pupils play the .exe, each in a folder
of their own as a school share keeps them, and `zorvi results` gives each pupil the score, code
and verdicts the player showed, from their answers files as they are on disk."""

from __future__ import annotations

import csv
import io
import subprocess

from playing import CODE_DISPLAY, SCORE_LABEL, answer, start, verdicts, wait_verdicts
from quiz_files import quiz_toml

CAPITALS = [dict(prompt="France", answer="Paris"), dict(prompt="Italie", answer="Rome"),
            dict(prompt="Espagne", answer="Madrid")]
CODES = ["Un", "Deux", "Trois"]


def play(launch, program, folder, typed: list[str], expected: list[str]) -> tuple[str, str, list[str]]:
    """Plays the quiz in `folder` with real keys and closes it: the score, code and verdicts it showed."""
    folder.mkdir()
    player = start(launch, program, directory=folder)
    for f, text in enumerate(typed, 1):
        answer(player, f, text, "Tab")
    wait_verdicts(player, expected)
    shown = (player.text(SCORE_LABEL).strip(), player.text(CODE_DISPLAY).strip(), verdicts(player, len(typed)))
    player.close()
    assert player.wait_exit() == 0
    return shown


def test_the_report_gives_what_the_player_showed_each_pupil(launch, build_quiz, artefacts, workdir):
    program = build_quiz(quiz_toml(CAPITALS, layout="list", codes=CODES))
    camille = play(launch, program, workdir / "Camille", [" paris ", "Rmoe", "Lyon"], ["BRAVO", "Anagramme", "FAUX"])
    leo = play(launch, program, workdir / "Léo", ["Paris", "Rome", "madrid"], ["BRAVO", "BRAVO", "BRAVO"])

    done = subprocess.run([str(artefacts.tool), "results", "quiz.toml", "Camille", "Léo", "--csv", "classe.csv"],
                          cwd=workdir, capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    rows = list(csv.reader(io.StringIO((workdir / "classe.csv").read_text(encoding="utf-8-sig")), delimiter=";"))
    table = {row[0]: (f"{row[1]} / {row[2]}", row[3], row[5::2]) for row in rows[1:]}
    assert table == {"Camille": camille, "Léo": leo}
    assert rows[1][6::2] == [" paris ", "Rmoe", "Lyon"]
    assert (workdir / "quiz-resultats.html").exists() and (workdir / "quiz-resultats.xlsx").exists()
