"""`zorvi picture` of a stored 4000 x 3000 PNG against tests/bench/libpng_picture.c doing the same
work (reading the file, decoding it, writing the pixels as a .bmp), run by scripts/bench. Each
command runs RUNS times, alternately; the fastest run of each counts.

Usage: /usr/bin/python3 tests/bench/picture_command_bench.py BUILD_DIR PICTURE.png
"""

from __future__ import annotations

import subprocess
import sys
import time
from pathlib import Path

RUNS = 9
GOAL = 1.2


def run_time(command: list[str]) -> float:
    started = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - started


def main() -> int:
    build, picture = Path(sys.argv[1]), Path(sys.argv[2])
    commands = {
        "zorvi": [str(build / "src" / "authoring" / "zorvi"), "picture", str(picture), "-o",
                  str(picture.with_suffix(".zorvi.bmp"))],
        "libpng": [str(build / "tests" / "bench" / "libpng_picture"), str(picture),
                   str(picture.with_suffix(".libpng.bmp"))],
    }
    times: dict[str, list[float]] = {name: [] for name in commands}
    for _ in range(RUNS):
        for name, command in commands.items():
            times[name].append(run_time(command))
    if picture.with_suffix(".zorvi.bmp").read_bytes() != picture.with_suffix(".libpng.bmp").read_bytes():
        print("zorvi picture and libpng wrote different files", file=sys.stderr)
        return 1
    ours, theirs = min(times["zorvi"]), min(times["libpng"])
    ratio = ours / theirs
    verdict = "met" if ratio <= GOAL else "MISSED"
    print(f"\n{'zorvi picture of ' + picture.name:44} {ours * 1000:9.0f} ms {theirs * 1000:9.0f} ms libpng "
          f"{ratio:7.2f}  <= {GOAL} {verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
