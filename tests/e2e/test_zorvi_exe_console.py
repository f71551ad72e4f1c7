"""zorvi.exe without a terminal: double-clicked, it opens its console with a French explanation
and waits for a key; given a quiz.toml (or its folder) as Explorer gives a dropped file, it checks
it, writes QUIZ.exe and QUIZ.html next to it, and keeps its messages until a key is pressed.

Each case runs twice: in a console window of its own on the session's display, as Explorer opens
it (`wine start`), where a key pressed in the window closes it; and in a console on a pseudo-
terminal, whose text the test reads."""
import os
import pty
import re
import select
import subprocess
from pathlib import Path

import pytest

from zorvi_e2e import wait_until, wine_path

# The French of the session: LANGUAGE chooses zorvi's language, LANG keeps Wine's terminal UTF-8.
FRENCH = {"LANGUAGE": "fr", "LANG": "C.UTF-8", "LC_ALL": "", "LC_MESSAGES": ""}
PRESS_A_KEY = "Appuyez sur une touche pour fermer cette fenêtre."


@pytest.fixture
def zorvi_exe(artefacts) -> Path:
    program = artefacts.screenshots.parent / "windows" / "bin" / "zorvi.exe"
    if not program.exists():
        pytest.fail(f"no zorvi.exe at {program}: build it")
    return program


@pytest.fixture
def started_quiz(artefacts, workdir: Path) -> Path:
    """A starter quiz of the pictures layout, as zorvi new writes it, in a folder of its own."""
    folder = workdir / "Mon quiz"
    subprocess.run([str(artefacts.tool), "new", str(folder), "--layout", "pictures"], check=True,
                   stdout=subprocess.DEVNULL, timeout=60)
    return folder


class Terminal:
    """zorvi.exe under Wine on a pseudo-terminal: Wine gives it a console of its own there."""

    def __init__(self, session, program: Path, *arguments: str, cwd: Path):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.execvpe("wine", ["wine", str(program), *arguments], {**session.environ(), **FRENCH})
        self.output = b""

    def read(self) -> bool:
        """Takes what the program wrote since; False once the terminal is closed."""
        ready, _, _ = select.select([self.fd], [], [], 0.2)
        if not ready:
            return True
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:
            return False
        self.output += chunk
        return bool(chunk)

    def text(self) -> str:
        """The output as the console shows it: Wine moves the cursor over spaces and redraws."""
        text = re.sub(rb"\x1b\[(\d*)C", lambda m: b" " * int(m.group(1) or 1), self.output)
        text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\r", b"", text).decode("utf-8", "replace")
        # Wine breaks lines at the console's width: joined again, the messages read whole.
        return re.sub(r"(?<=[^\n]{80})\n", "", text)

    def wait_for(self, words: str, timeout: float = 120) -> str:
        wait_until(lambda: (self.read() or True) and words in self.text(), timeout, f"'{words}' on the console")
        return self.text()

    def running(self) -> bool:
        return os.waitpid(self.pid, os.WNOHANG) == (0, 0)

    def press_key(self) -> int:
        """Presses a key; zorvi.exe's exit code once it has ended."""
        os.write(self.fd, b"x")
        ended = wait_until(self.ended, 60, "zorvi.exe ending after the key")
        os.close(self.fd)
        return ended[1]

    def ended(self):
        self.read()
        pid, status = os.waitpid(self.pid, os.WNOHANG)
        return (True, os.waitstatus_to_exitcode(status)) if pid else None


def run_on_terminal(wine_session, program: Path, *arguments: str, cwd: Path):
    terminal = Terminal(wine_session, program, *arguments, cwd=cwd)
    text = terminal.wait_for(PRESS_A_KEY)
    # Everything is said and the program waits: it is still there after its last words.
    assert terminal.running()
    return terminal, text


def console_windows(wine_session) -> list[str]:
    try:
        return wine_session.run("xdotool", "search", "--name", r"zorvi\.exe").decode().split()
    except RuntimeError:  # xdotool fails when nothing matches
        return []


def close_with_a_key(wine_session, window: str) -> None:
    # A click gives the window the keyboard (the session has no window manager to activate it).
    wine_session.xdotool("mousemove", "--window", window, "200", "200", "click", "1")
    wine_session.xdotool("key", "x")
    wait_until(lambda: window not in console_windows(wine_session), 60, "the console window closing")


def console_text_drawn(wine_session) -> bool:
    """Whether the console window, at the top left of the display, shows its first line: Wine
    paints a new console's text a moment after the window appears."""
    screen = wine_session.screen()
    lit = sum(1 for y in range(24, 40) for x in range(4, 400) if screen.pixel(x, y)[0] > 160)
    return lit > 100


def start_as_explorer(wine_session, program: Path, *arguments: str, cwd: Path) -> str:
    """zorvi.exe in a console window of its own, as a double-click or a drop starts it."""
    assert console_windows(wine_session) == []
    subprocess.run(["wine", "start", "/unix", str(program), *arguments], cwd=cwd,
                   env={**wine_session.environ(), **FRENCH}, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=60)
    window = wait_until(lambda: console_windows(wine_session), 60, "zorvi.exe's console window")[0]
    wait_until(lambda: console_text_drawn(wine_session), 60, "the console's text drawn")
    return window


def test_a_double_click_explains_in_french_and_waits_for_a_key(wine_session, zorvi_exe, workdir,
                                                              screenshot):
    terminal, text = run_on_terminal(wine_session, zorvi_exe, cwd=workdir)
    assert "zorvi fait d'un quiz un programme Windows et une page web pour vos élèves." in text
    assert "faites glisser son fichier quiz.toml (ou le dossier" in text
    assert "zorvi new MonQuiz --layout pictures" in text
    assert terminal.press_key() == 2  # no command was given

    window = start_as_explorer(wine_session, zorvi_exe, cwd=workdir)
    wait_until(lambda: window in console_windows(wine_session), 10, "the window staying")
    screenshot("double-click")
    close_with_a_key(wine_session, window)


@pytest.mark.parametrize("dropped", ["the description", "its folder"])
def test_a_dropped_quiz_is_checked_and_written_next_to_it(wine_session, zorvi_exe, started_quiz,
                                                         screenshot, dropped):
    target = started_quiz / "quiz.toml" if dropped == "the description" else started_quiz
    terminal, text = run_on_terminal(wine_session, zorvi_exe, wine_path(target), cwd=started_quiz.parent)
    # A starter checks clean: the player's own link, which it shows, is not the author's to mend.
    assert f"{wine_path(started_quiz / 'quiz.toml')} : aucun problème trouvé (3 questions, disposition pictures)" in text
    assert "avertissement" not in text
    assert "C'est fait : quiz.exe et quiz.html sont à côté de" in text
    for written in ("quiz.exe", "quiz.html"):
        assert (started_quiz / written).stat().st_size > 10000
    assert terminal.press_key() == 0

    for written in ("quiz.exe", "quiz.html"):
        (started_quiz / written).unlink()
    window = start_as_explorer(wine_session, zorvi_exe, wine_path(target), cwd=started_quiz.parent)
    wait_until(lambda: (started_quiz / "quiz.html").exists(), 120, "quiz.html written")
    wait_until(lambda: window in console_windows(wine_session), 10, "the window staying")
    screenshot("dropped-" + dropped.replace(" ", "-"))
    close_with_a_key(wine_session, window)


def test_a_dropped_quiz_with_mistakes_writes_nothing(wine_session, zorvi_exe, started_quiz):
    description = started_quiz / "quiz.toml"
    description.write_text('title = "Mon quiz\n[[question]]\nanswer = Paris\n', encoding="utf-8")
    terminal, text = run_on_terminal(wine_session, zorvi_exe, wine_path(description), cwd=started_quiz)
    assert f"{wine_path(description)}:1:18: erreur : le texte n'est pas fermé : ajoutez \" à la fin de la ligne" in text
    assert "Rien n'est écrit tant que la description a des erreurs" in text
    assert not (started_quiz / "quiz.exe").exists()
    assert terminal.press_key() == 1
