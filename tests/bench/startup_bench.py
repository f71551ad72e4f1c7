"""Start-up under Wine, run by scripts/bench: for a 96-question list quiz and 96 picture cards with
1024 x 768 PNG and JPEG pictures, against a trivial window program started the same way (the
floor), the time from starting a program to
- its main window shown with the program waiting for input (the rows of the question panel that
  can be in the first view are made by then),
- every control of the question panel made (the other rows come just after, from the message loop),
- the last card's picture in its box (the rows below the first view get theirs last),
- the paint done: the last drawing on the display before it stays quiet for 250 ms, as the X
  server reports it (the DAMAGE extension).
Every start goes through the same driver, which keeps Wine's desktop open between them. Each
program starts RUNS times; the fastest start counts, for each figure on its own.

Usage: /usr/bin/python3 tests/bench/startup_bench.py BUILD_DIR WORK_DIR PHOTO [LARGE_PHOTO]
    BUILD_DIR    a native build with the zorvi tool, the Windows player and driver, and the floor
    PHOTO        a 1024 x 768 picture that ImageMagick reads, varied for each card
    LARGE_PHOTO  a 4000 x 3000 one, for a JPEG quiz of phone photos beside the others
"""

from __future__ import annotations

import subprocess
import sys
import time
from pathlib import Path

from Xlib import X, display
from Xlib.ext import damage

REPOSITORY = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPOSITORY / "tests" / "e2e"))

from quiz_files import CONVERT, quiz_toml  # noqa: E402
from zorvi_e2e import Driver, WineSession, wine_path  # noqa: E402

RUNS = 5
QUESTIONS = 96
START_TIMEOUT = 120.0
LAST_PICTURE_BOX = 9900 + QUESTIONS
POLL_INTERVAL = 0.005
FLOOR = "trivial window program (floor)"
# The list and the cards open within this many times the floor (scripts/bench pins the session to
# one CPU, where the figures repeat).
GOAL = 1.5
# How long the display stays unchanged before the last drawing counts as the paint done.
QUIET = 0.250
# Every control was made before the window showed in the build before the later rows came from
# the message loop: its window shown, as a ratio to the floor, measured by this bench's method
# with the two builds' starts alternating in one session (docs/performance.md).
MADE_BEFORE = {"96-question list": 2.5, "96 picture cards, PNG 1024x768": 2.45,
               "96 picture cards, JPEG 1024x768": 2.6}


class Drawings:
    """What the X server reports drawn anywhere on the display, with its own times, which it
    keeps on the monotonic clock in milliseconds (32 bits). The reports wait in the connection
    until they are read, so that reading them takes nothing from a start being timed."""

    def __init__(self, name: str):
        self._display = display.Display(name)
        self._display.damage_query_version()
        self._root = self._display.screen().root
        self._root.damage_create(damage.DamageReportRawRectangles)
        self._display.sync()
        self._last = 0

    def read(self) -> None:
        """Takes in what has been reported so far."""
        while self._display.pending_events():
            event = self._display.next_event()
            if event.type == self._display.extension_event.DamageNotify:
                self._last = event.timestamp

    def wait_quiet(self, started: float) -> float:
        """Seconds from `started` (time.monotonic) to the last drawing before the display stays
        unchanged for QUIET."""
        while True:
            self.read()
            now = time.monotonic()
            last = self._last_as_monotonic(now)
            if now - last >= QUIET:
                return last - started
            time.sleep(QUIET / 5)

    def _last_as_monotonic(self, now: float) -> float:
        behind = ((int(now * 1000) - self._last) & 0xFFFFFFFF) / 1000
        return now - behind

    def close(self) -> None:
        self._display.close()


def make_pictures(photo: Path, folder: Path, extension: str) -> list[str]:
    """One picture per card, each the photo rolled a little further, so that no two are alike."""
    names = []
    for j in range(1, QUESTIONS + 1):
        name = f"card{j:02d}.{extension}"
        if not (folder / name).exists():
            subprocess.run([CONVERT, str(photo), "-roll", f"+{j * 10}+{j * 7}", str(folder / name)],
                           check=True)
        names.append(name)
    return names


def pack(tool: Path, folder: Path, description: str) -> Path:
    (folder / "quiz.toml").write_text(description, encoding="utf-8")
    program = folder / "quiz.exe"
    subprocess.run([str(tool), "build", str(folder / "quiz.toml"), "-o", str(program)], check=True,
                   stdout=subprocess.DEVNULL)
    return program


def make_quizzes(tool: Path, work: Path, photo: Path, large_photo: Path | None) -> dict[str, Path]:
    quizzes = {}
    folder = work / "list"
    folder.mkdir(parents=True, exist_ok=True)
    questions = [{"prompt": f"Question {j}", "answer": f"Réponse {j}"} for j in range(1, QUESTIONS + 1)]
    quizzes["96-question list"] = pack(tool, folder, quiz_toml(questions, layout="list"))
    kinds = [("PNG", "png", photo, "1024x768", ""), ("JPEG", "jpg", photo, "1024x768", "")]
    if large_photo:
        kinds.append(("JPEG", "jpg", large_photo, "4000x3000", "-4000x3000"))
    for kind, extension, source, size, suffix in kinds:
        folder = work / (extension + suffix)
        folder.mkdir(parents=True, exist_ok=True)
        pictures = make_pictures(source, folder, extension)
        cards = [{"prompt": f"Image {j}", "answer": f"Réponse {j}", "picture": name}
                 for j, name in enumerate(pictures, start=1)]
        quizzes[f"96 picture cards, {kind} {size}"] = pack(tool, folder, quiz_toml(cards, layout="pictures"))
    return quizzes


def wait_last_picture(driver: Driver) -> None:
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        if any(control.get("image") for control in driver.request("controls", LAST_PICTURE_BOX)["controls"]):
            return
        time.sleep(POLL_INTERVAL)
    raise TimeoutError("the last card's picture did not come")


def time_start(driver: Driver, drawings: Drawings, program: Path, quiz: bool, pictures: bool) -> dict[str, float]:
    """Seconds from the start request to the window shown and the program idle ("shown"), every
    control made ("made"), the last card's picture in place ("last", with `pictures`) and the
    paint done ("painted"). The program is closed after the last of them."""
    workdir = program.parent
    (workdir / (program.stem + ".txt")).unlink(missing_ok=True)
    drawings.read()
    started = time.monotonic()
    driver.request("start", wine_path(workdir), wine_path(program))
    driver.request("wait-window", int(START_TIMEOUT * 1000), timeout=START_TIMEOUT + 30)
    times = {"shown": time.monotonic() - started}
    if quiz:
        driver.request("wait-panel", int(START_TIMEOUT * 1000), timeout=START_TIMEOUT + 30)
    times["made"] = time.monotonic() - started
    if pictures:
        wait_last_picture(driver)
        times["last"] = time.monotonic() - started
    times["painted"] = drawings.wait_quiet(started)
    driver.request("close")
    driver.request("wait-exit", 30000, timeout=60)
    return times


def main() -> int:
    build, work, photo = (Path(argument) for argument in sys.argv[1:4])
    large_photo = Path(sys.argv[4]) if len(sys.argv) > 4 else None
    tool = build / "src" / "authoring" / "zorvi"
    driver_exe = build / "windows" / "bin" / "zorvi-driver.exe"
    floor = build / "tests" / "bench" / "floor_window.exe"
    programs = {FLOOR: floor, **make_quizzes(tool, work, photo, large_photo)}

    session = WineSession.start(REPOSITORY / "scripts" / "wine-session")
    try:
        driver = Driver(session, driver_exe, work / "driver.log")
        drawings = Drawings(session.display)
        try:
            time_start(driver, drawings, floor, False, False)  # Wine's own first start, not counted
            runs = {name: [time_start(driver, drawings, program, name != FLOOR, "picture" in name)
                           for _ in range(RUNS)]
                    for name, program in programs.items()}
        finally:
            drawings.close()
            driver.close()
    finally:
        session.stop()
    report({name: {figure: min(times[figure] for times in starts) for figure in starts[0]}
            for name, starts in runs.items()})
    return 0


def goals(name: str, fastest: dict[str, float], floor: dict[str, float], png_last: float) -> str:
    """The goals of one program's start, each met or missed."""
    def verdict(met: bool) -> str:
        return "met" if met else "MISSED"
    if name == FLOOR:
        return ""
    limit = 3.0 if "4000" in name else GOAL
    said = [f"shown <= {limit} {verdict(fastest['shown'] / floor['shown'] <= limit)}"]
    if name in MADE_BEFORE:
        said.append(f"made <= {MADE_BEFORE[name]} {verdict(fastest['made'] / floor['shown'] <= MADE_BEFORE[name])}")
    if "JPEG" in name:  # photos, stored fitted: the last in place within 2 x PNG's
        said.append(f"last <= 2 x PNG {verdict(fastest['last'] <= 2 * png_last)} ({fastest['last'] / png_last:.2f})")
    return "  " + ", ".join(said)


def report(fastest: dict[str, dict[str, float]]) -> None:
    floor = fastest[FLOOR]
    png_last = fastest["96 picture cards, PNG 1024x768"]["last"]
    print(f"\n{'start-up under Wine (ms, and x the floor)':44} {'shown':>13} {'every control':>14} "
          f"{'paint done':>14} {'last picture':>13}")
    for name, times in fastest.items():
        def cell(figure: str, width: int) -> str:
            if figure not in times:
                return " " * width
            if figure == "last":
                return f"{times[figure] * 1000:{width - 3}.0f} ms"
            # Each against the floor's window shown, the paint done against the floor's own.
            reference = floor["painted"] if figure == "painted" else floor["shown"]
            return f"{times[figure] * 1000:{width - 6}.0f} {times[figure] / reference:5.2f}"
        print(f"{name:44} {cell('shown', 13)} {cell('made', 14)} {cell('painted', 14)} {cell('last', 13)}"
              f"{goals(name, times, floor, png_last)}")


if __name__ == "__main__":
    sys.exit(main())
