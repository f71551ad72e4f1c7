"""Phone photos as teachers put them into a quiz: 4032 x 3024 JPEGs, each stored the way the
camera was held with its EXIF orientation (1 to 8). zorvi build turns them upright and fits them
to the card, so every card shows its photo upright in its box, and so does every reward picture
that a restored right answer shows at start."""

from __future__ import annotations

import subprocess
import sys
from pathlib import Path

from playing import ANSWER_FIELD, PICTURE_BOX, VERDICT_LABEL, close_to, panel_of, start
from quiz_files import BLUE, CONVERT, CYAN, GREEN, MAGENTA, RED, YELLOW, quiz_toml
from zorvi_e2e import wait_until

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "authoring"))
from make_photo_fixtures import STORED, with_orientation  # noqa: E402  (the EXIF writer of the unit tests)

PHONE = (4032, 3024)
ORIENTATIONS = range(1, 9)
# The colours of the corner blocks, top left, top right, bottom left, bottom right, of the photo
# upright: the card's, and the reward's.
CARD_CORNERS = (RED, GREEN, BLUE, YELLOW)
REWARD_CORNERS = (CYAN, MAGENTA, YELLOW, RED)
INSET = 10  # pixels from each corner of the box, well inside the blocks of a quarter of each side
TOLERANCE = 40


def upright_size(j: int) -> tuple[int, int]:
    """Landscape photos for odd questions, portrait for even ones."""
    return PHONE if j % 2 else PHONE[::-1]


def box_size(j: int) -> tuple[int, int]:
    return (260, 195) if j % 2 else (195, 260)


def phone_photo(width: int, height: int, corners, orientation: int) -> bytes:
    """The upright width x height photo, stored as the camera holding it that way stores it."""
    block_w, block_h = width // 4, height // 4
    spots = [(0, 0), (width - block_w, 0), (0, height - block_h), (width - block_w, height - block_h)]
    draw = " ".join(f"fill #{r:02x}{g:02x}{b:02x} rectangle {x},{y} {x + block_w - 1},{y + block_h - 1}"
                    for (r, g, b), (x, y) in zip(corners, spots))
    command = [CONVERT, "-size", f"{width}x{height}", "gradient:#b0a090-#405060", "-draw", draw,
               *STORED[orientation], "-quality", "92", "jpeg:-"]
    stored = subprocess.run(command, check=True, capture_output=True, timeout=120).stdout
    return with_orientation(stored, orientation)


def photo_quiz(build_quiz):
    files, questions = {}, []
    for j in ORIENTATIONS:
        width, height = upright_size(j)
        files[f"photo{j}.jpg"] = phone_photo(width, height, CARD_CORNERS, j)
        files[f"bravo{j}.jpg"] = phone_photo(width, height, REWARD_CORNERS, 9 - j)
        questions.append(dict(answer=f"photo {j}", picture=f"photo{j}.jpg", reward_picture=f"bravo{j}.jpg"))
    return build_quiz(quiz_toml(questions, layout="pictures", reward="picture"), files=files)


def upright_in_box(screen, box, corners) -> bool:
    left, top, right, bottom = box.rect
    points = [(left + INSET, top + INSET), (right - 1 - INSET, top + INSET),
              (left + INSET, bottom - 1 - INSET), (right - 1 - INSET, bottom - 1 - INSET)]
    return all(close_to(screen.pixel(x, y), colour, TOLERANCE) for (x, y), colour in zip(points, corners))


def in_view(player, box) -> bool:
    """The whole box, above the horizontal scroll bar."""
    panel = panel_of(player)
    return panel.rect[1] <= box.rect[1] and box.rect[3] <= panel.rect[3] - 20


def centre_in_view(player, j: int) -> bool:
    panel = panel_of(player)
    _, y = player.control(PICTURE_BOX + j).centre
    return panel.rect[1] < y < panel.rect[3] - 20


def wait_every_card_upright(player, corners_of) -> None:
    """Looks at the cards whose boxes are in view whole, upright, then turns the wheel down a
    notch over a card in view, until every card has been seen."""
    unseen = set(ORIENTATIONS)
    while True:
        boxes = {j: player.control(PICTURE_BOX + j) for j in unseen}
        shown = {j: box for j, box in boxes.items() if in_view(player, box)}
        if shown:
            wait_until(lambda: all(upright_in_box(player.screen(), box, corners_of(j))
                                   for j, box in shown.items()),
                       what=f"cards {sorted(shown)} upright")
            unseen -= set(shown)
        if not unseen:
            return
        first = min(unseen)
        before = boxes[first].rect[1]
        player.wheel(PICTURE_BOX + next(j for j in ORIENTATIONS if centre_in_view(player, j)), 1)
        wait_until(lambda: player.control(PICTURE_BOX + first).rect[1] < before,
                   what=f"the panel scrolled down towards card {first}")


def test_every_photo_shows_upright_in_a_box_of_its_upright_shape(launch, build_quiz, screenshot):
    player = start(launch, photo_quiz(build_quiz))
    assert player.message_boxes() == []
    assert [player.control(PICTURE_BOX + j).size for j in ORIENTATIONS] == [box_size(j) for j in ORIENTATIONS]
    screenshot("photos")
    wait_every_card_upright(player, lambda j: CARD_CORNERS)


def test_restored_right_answers_show_their_reward_photos_upright(launch, build_quiz, workdir):
    program = photo_quiz(build_quiz)
    (workdir / f"{program.stem}.txt").write_bytes(b"".join(f"photo {j}\r\n".encode() for j in ORIENTATIONS))
    player = start(launch, program)
    for j in ORIENTATIONS:
        player.wait_text(VERDICT_LABEL + j, "BRAVO")
    wait_until(lambda: all(player.control(PICTURE_BOX + j).image for j in ORIENTATIONS),
               what="every reward picture in its box")
    assert [player.control(PICTURE_BOX + j).size for j in ORIENTATIONS] == [box_size(j) for j in ORIENTATIONS]
    wait_every_card_upright(player, lambda j: REWARD_CORNERS)
