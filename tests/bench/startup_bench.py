"""Start-up under Wine, run by scripts/bench: the time from starting a program to its main window
shown with the program waiting for input (the question panel is built by then), for a 96-question
list quiz and 96 picture cards with 1024 x 768 PNG and JPEG pictures, against a trivial window
program started the same way, the floor. Each program starts RUNS times; the fastest start counts.
For the picture quizzes it also gives the time until the last card's picture is in its box: the
rows below the first view get theirs after the window is shown.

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
# The list and the PNG cards open within this many times the floor (scripts/bench pins the session
# to one CPU, where the figures repeat).
GOAL = 1.5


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


def time_start(session: WineSession, driver_exe: Path, program: Path, pictures: bool) -> tuple[float, float]:
    """Seconds from the start request to the window shown and the program idle, and (with
    `pictures`) to the last card's picture in place, else 0; the driver runs before the clock
    starts, and the program is closed after it stops."""
    workdir = program.parent
    (workdir / (program.stem + ".txt")).unlink(missing_ok=True)
    driver = Driver(session, driver_exe, workdir / "driver.log")
    try:
        started = time.monotonic()
        driver.request("start", wine_path(workdir), wine_path(program))
        driver.request("wait-window", int(START_TIMEOUT * 1000), timeout=START_TIMEOUT + 30)
        shown = time.monotonic() - started
        if pictures:
            wait_last_picture(driver)
        complete = time.monotonic() - started if pictures else 0.0
        driver.request("close")
        driver.request("wait-exit", 30000, timeout=60)
    finally:
        driver.close()
    return shown, complete


def main() -> int:
    build, work, photo = (Path(argument) for argument in sys.argv[1:4])
    large_photo = Path(sys.argv[4]) if len(sys.argv) > 4 else None
    tool = build / "src" / "authoring" / "zorvi"
    driver_exe = build / "windows" / "bin" / "zorvi-driver.exe"
    floor = build / "tests" / "bench" / "floor_window.exe"
    programs = {FLOOR: floor, **make_quizzes(tool, work, photo, large_photo)}

    session = WineSession.start(REPOSITORY / "scripts" / "wine-session")
    try:
        time_start(session, driver_exe, floor, False)  # Wine's own first start, not counted
        runs = {name: [time_start(session, driver_exe, program, "picture" in name) for _ in range(RUNS)]
                for name, program in programs.items()}
    finally:
        session.stop()

    fastest = {name: (min(shown for shown, _ in times), min(complete for _, complete in times))
               for name, times in runs.items()}
    floor_time = fastest[FLOOR][0]
    png_last = fastest["96 picture cards, PNG 1024x768"][1]
    print(f"\n{'start-up under Wine':44} {'shown':>10} {'ratio to floor':>16} {'last picture in':>17}")
    for name, (shown, complete) in fastest.items():
        if "JPEG" in name:  # photos, stored fitted: within 3 x the floor, the last in place within 2 x PNG's
            goal = ("  <= 3.0 " + ("met" if shown / floor_time <= 3 else "MISSED") +
                    f", last <= 2 x PNG {'met' if complete <= 2 * png_last else 'MISSED'} ({complete / png_last:.2f})")
        elif name != FLOOR:
            goal = f"  <= {GOAL} " + ("met" if shown / floor_time <= GOAL else "MISSED")
        else:
            goal = ""
        last = f"{complete * 1000:14.0f} ms" if complete else " " * 17
        print(f"{name:44} {shown * 1000:7.0f} ms {shown / floor_time:16.2f} {last}{goal}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
