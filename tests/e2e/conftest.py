"""Fixtures of the end-to-end tests.

Run with Debian's Python, whose pytest scripts/setup installs:
    /usr/bin/python3 -m pytest tests/e2e

Environment:
    ZORVI_WINE_SESSION   the directory of a session the caller started with
        eval "$(scripts/wine-session start)": the tests join it (and the caller stops it);
        without it they start their own and stop it at the end.
    ZORVI_BUILD_DIR   the native build directory (default: build/ in the repository)
    ZORVI_TOOL        the zorvi packer (default: $ZORVI_BUILD_DIR/src/authoring/zorvi)
    ZORVI_PLAYER      the bare player (default: $ZORVI_BUILD_DIR/windows/bin/zorvi-player.exe)
    ZORVI_DRIVER      the driver (default: $ZORVI_BUILD_DIR/windows/bin/zorvi-driver.exe)
    ZORVI_SCREENSHOTS where screenshots go (default: $ZORVI_BUILD_DIR/screenshots)

The tests share one X display and type real keys: run them one at a time, and alone on that
display.
"""

from __future__ import annotations

import os
import re
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Iterator, Optional

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))

from zorvi_e2e import DriverError, Player, WineSession  # noqa: E402

REPOSITORY = Path(__file__).resolve().parents[2]


@dataclass(frozen=True)
class Artefacts:
    build_dir: Path
    tool: Path
    player: Path
    driver: Path
    screenshots: Path


def find_artefacts() -> Artefacts:
    build = Path(os.environ.get("ZORVI_BUILD_DIR", REPOSITORY / "build"))
    windows_bin = build / "windows" / "bin"

    def setting(name: str, default: Path) -> Path:
        return Path(os.environ.get(name, default))

    return Artefacts(
        build_dir=build,
        tool=setting("ZORVI_TOOL", build / "src" / "authoring" / "zorvi"),
        player=setting("ZORVI_PLAYER", windows_bin / "zorvi-player.exe"),
        driver=setting("ZORVI_DRIVER", windows_bin / "zorvi-driver.exe"),
        screenshots=setting("ZORVI_SCREENSHOTS", build / "screenshots"),
    )


@pytest.fixture(scope="session")
def artefacts() -> Artefacts:
    found = find_artefacts()
    if not found.driver.exists():
        pytest.fail(f"no driver at {found.driver}: build it, or set ZORVI_DRIVER")
    return found


@pytest.fixture(scope="session")
def wine_session() -> Iterator[WineSession]:
    # Starting the caller's session again only joins it (or revives it); its caller stops it.
    caller = os.environ.get("ZORVI_WINE_SESSION")
    session = WineSession.start(REPOSITORY / "scripts" / "wine-session",
                                Path(caller) if caller else None, owned=not caller)
    try:
        yield session
    finally:
        session.stop()


@pytest.fixture
def workdir(tmp_path: Path) -> Path:
    """The test's own working directory for the program under test."""
    directory = tmp_path / "work"
    directory.mkdir()
    return directory


def screenshot_name(test_name: str, label: str) -> str:
    return re.sub(r"[^A-Za-z0-9_.-]+", "_", f"{test_name}-{label}" if label else test_name) + ".png"


@pytest.fixture
def screenshot(wine_session: WineSession, artefacts: Artefacts,
               request: pytest.FixtureRequest) -> Callable[[str], Path]:
    """screenshot(label) saves the display as <screenshots>/<test>-<label>.png."""
    def take(label: str = "") -> Path:
        name = screenshot_name(request.node.name, label)
        return wine_session.screenshot(artefacts.screenshots / name)
    return take


@pytest.fixture
def build_quiz(artefacts: Artefacts, workdir: Path) -> Callable[..., Path]:
    """build_quiz(toml_text, name="quiz", files={}, converters=True) writes quiz.toml (and the
    named files, text or bytes) into the working directory and packs it with `zorvi build quiz.toml
    -o NAME.exe`, with no converter of media within its reach unless `converters`; returns the
    program's path. Fails the test with the packer's output if it refuses."""
    def build(toml_text: str, name: str = "quiz",
              files: Optional[dict[str, str | bytes]] = None, converters: bool = True) -> Path:
        for file_name, content in (files or {}).items():
            target = workdir / file_name
            target.parent.mkdir(parents=True, exist_ok=True)
            if isinstance(content, bytes):
                target.write_bytes(content)
            else:
                target.write_text(content, encoding="utf-8")
        (workdir / "quiz.toml").write_text(toml_text, encoding="utf-8")
        program = workdir / f"{name}.exe"
        environment = dict(os.environ) if converters else {**os.environ, "PATH": str(workdir / "no-programs")}
        done = subprocess.run([str(artefacts.tool), "build", "quiz.toml", "-o", program.name],
                              cwd=workdir, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=120, env=environment)
        if done.returncode != 0:
            pytest.fail(f"zorvi build failed ({done.returncode}):\n{done.stdout}{done.stderr}")
        return program
    return build


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item: pytest.Item, call: pytest.CallInfo) -> Iterator[None]:
    # Lets the launch fixture know, at teardown, that the test failed.
    outcome = yield
    report = outcome.get_result()
    setattr(item, f"report_{report.when}", report)


@pytest.fixture
def launch(wine_session: WineSession, artefacts: Artefacts, workdir: Path,
           request: pytest.FixtureRequest) -> Iterator[Callable[..., Player]]:
    """launch(program, workdir=<the test's>, wait=True) starts a program through its own driver
    and, with `wait`, waits for its main window. At the end of the test a failure leaves a
    screenshot (<test>-failure.png) and every program still running is killed."""
    players: list[Player] = []

    def start(program: Path, directory: Optional[Path] = None, wait: bool = True,
              arguments: tuple[str, ...] = ()) -> Player:
        player = Player(wine_session, artefacts.driver, program, directory or workdir,
                        arguments=arguments, log_dir=workdir.parent)
        players.append(player)
        if wait:
            player.wait_window()
        return player

    yield start

    report = getattr(request.node, "report_call", None)
    if players and report is not None and report.failed:
        name = screenshot_name(request.node.name, "failure")
        wine_session.screenshot(artefacts.screenshots / name)
    for player in players:
        try:
            player.quit()
        except (DriverError, OSError):
            pass
