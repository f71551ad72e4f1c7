"""The size of a quiz of 40 phone photos as zorvi build packs it, against the photos themselves;
run by scripts/bench on the 4000 x 3000 cards that startup_bench.py made.

Usage: /usr/bin/python3 tests/bench/photo_quiz_size.py BUILD_DIR CARD_FOLDER
"""

from __future__ import annotations

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
from quiz_files import quiz_toml  # noqa: E402

PHOTOS = 40
GOAL = 3 * 1024 * 1024


def main() -> int:
    build, cards = Path(sys.argv[1]), Path(sys.argv[2])
    photos = [cards / f"card{j:02d}.jpg" for j in range(1, PHOTOS + 1)]
    folder = cards.parent / "forty-photos"
    folder.mkdir(parents=True, exist_ok=True)
    questions = [{"answer": f"Photo {j}", "picture": str(photo)} for j, photo in enumerate(photos, start=1)]
    (folder / "quiz.toml").write_text(quiz_toml(questions, layout="pictures"), encoding="utf-8")
    program = folder / "quiz.exe"
    subprocess.run([str(build / "src" / "authoring" / "zorvi"), "build", str(folder / "quiz.toml"), "-o",
                    str(program)], check=True, stdout=subprocess.DEVNULL)
    size = program.stat().st_size
    given = sum(photo.stat().st_size for photo in photos)
    verdict = "met" if size < GOAL else "MISSED"
    print(f"\nquiz of {PHOTOS} photos of 4000 x 3000: {size / 1e6:.2f} MB "
          f"(the photos: {given / 1e6:.1f} MB)  < 3 MB {verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
