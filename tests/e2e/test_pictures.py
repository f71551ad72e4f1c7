"""Picture cards as a player sees them: JPEG, BMP, GIF and PNG pictures drawn scaled into their
260 x 260 boxes, and reward pictures of every kind taking their place when a question is solved,
or at once when the answers file already holds the right answer."""

from __future__ import annotations

import struct
import subprocess
import zlib

import pytest

from playing import (ANSWER_FIELD, REWARD_LABEL, PICTURE_BOX, VERDICT_LABEL, click_field,
                     close_to, panel_of, start)
from quiz_files import (BLUE, CONVERT, CYAN, GREEN, MAGENTA, RED, YELLOW, Colour, picture, png_chunk,
                        quiz_toml)
from zorvi_e2e import wait_until

# (kind, width, height, colours left to right, the box it fits) per question, then its reward
# picture (kind, width, height, colour).
CARDS = [
    (("jpeg", 520, 130, [RED, BLUE], (260, 65)), ("png", 100, 100, YELLOW)),
    (("bmp", 130, 520, [GREEN, MAGENTA], (65, 260)), ("jpeg", 260, 260, CYAN)),
    (("gif", 100, 50, [BLUE, YELLOW], (260, 130)), ("gif", 50, 50, MAGENTA)),
    (("png", 300, 200, [MAGENTA, CYAN], (260, 173)), ("bmp", 260, 260, GREEN)),
    (("bmp", 45, 50, [YELLOW, RED], (233, 260)), ("png", 30, 60, RED)),
    (("png", 1024, 768, [CYAN, GREEN], (260, 195)), ("jpeg", 80, 80, BLUE)),
]
ANSWERS = ["un", "deux", "trois", "quatre", "cinq", "six"]
EXTENSIONS = {"jpeg": "jpg", "bmp": "bmp", "gif": "gif", "png": "png"}
SCROLL_BAR = 20
LOOK_DOWN_NOTCHES = 6  # 300 pixels: the second row's middle comes into view
# JPEG blurs colours a little; scaling with HALFTONE blends them at the stripes' edges only.
TOLERANCE = 40


def picture_quiz(build_quiz, reward: str):
    files, questions = {}, []
    for j, ((kind, width, height, colours, _), (reward_kind, rw, rh, colour)) in enumerate(CARDS, 1):
        name = f"carte{j}.{EXTENSIONS[kind]}"
        reward_name = f"bravo{j}.{EXTENSIONS[reward_kind]}"
        files[name] = picture(kind, width, height, colours)
        files[reward_name] = picture(reward_kind, rw, rh, [colour])
        questions.append(dict(answer=ANSWERS[j - 1], picture=name, reward_picture=reward_name,
                              reward=f"Bravo {j}"))
    return build_quiz(quiz_toml(questions, layout="pictures", reward=reward), files=files)


def box_points(box) -> tuple[tuple[int, int], tuple[int, int], tuple[int, int]]:
    """The middle of the box's left quarter, of its centre, and of its right quarter."""
    left, top, right, bottom = box.rect
    y = (top + bottom) // 2
    return (left + (right - left) // 4, y), ((left + right) // 2, y), (right - (right - left) // 4, y)


def shows_stripes(screen, box, colours) -> bool:
    left_point, _, right_point = box_points(box)
    return (close_to(screen.pixel(*left_point), colours[0], TOLERANCE)
            and close_to(screen.pixel(*right_point), colours[-1], TOLERANCE))


def shows_reward(screen, box, colour) -> bool:
    return close_to(screen.pixel(*box_points(box)[1]), colour, TOLERANCE)


def stripes_of(j: int):
    return lambda screen, box: shows_stripes(screen, box, CARDS[j - 1][0][3])


def reward_of(j: int):
    return lambda screen, box: shows_reward(screen, box, CARDS[j - 1][1][3])


def wait_drawn(player, check, what: str) -> None:
    wait_until(lambda: check(player.screen()), what=what)


def middle_in_view(player, box) -> bool:
    panel = panel_of(player)
    middle = (box.rect[1] + box.rect[3]) // 2
    return panel.rect[1] < middle < panel.rect[3] - SCROLL_BAR


def wait_cards_drawn(player, looks) -> None:
    """Waits until each card j of `looks` passes looks[j](screen, its picture box): first the
    cards whose middle is in view, then, the wheel turned down, the others."""
    unseen = dict(looks)
    for notches in (0, LOOK_DOWN_NOTCHES):
        if not unseen:
            return
        if notches:
            player.wheel(ANSWER_FIELD + 1, notches)
            wait_until(lambda: all(middle_in_view(player, player.control(PICTURE_BOX + j))
                                   for j in unseen), what=f"cards {sorted(unseen)} in view")
        boxes = {j: player.control(PICTURE_BOX + j) for j in unseen}
        shown = {j: box for j, box in boxes.items() if middle_in_view(player, box)}
        wait_drawn(player, lambda screen: all(unseen[j](screen, box) for j, box in shown.items()),
                   f"cards {sorted(shown)} drawn")
        for j in shown:
            del unseen[j]
    assert not unseen


@pytest.fixture(params=["picture", "text+picture"])
def reward(request):
    return request.param


def test_pictures_of_every_kind_are_drawn_scaled_into_their_boxes(launch, build_quiz, screenshot):
    player = start(launch, picture_quiz(build_quiz, "picture"))
    assert player.message_boxes() == []
    boxes = [player.control(PICTURE_BOX + j) for j in range(1, len(CARDS) + 1)]
    assert [box.size for box in boxes] == [card[0][4] for card in CARDS]
    assert all(box.image for box in boxes)
    screenshot("pictures")
    wait_cards_drawn(player, {j: stripes_of(j) for j in range(1, len(CARDS) + 1)})


def answer_in_turn(player, texts: list[str]) -> None:
    """Types each field's text and goes on with Tab, which brings the next field into view; then
    turns the wheel back to the top."""
    first_top = player.control(ANSWER_FIELD + 1).pos[1]
    click_field(player, ANSWER_FIELD + 1)
    for f, text in enumerate(texts, 1):
        player.wait_focus(ANSWER_FIELD + f)
        if text:
            player.type_text(text)
            player.wait_text(ANSWER_FIELD + f, text)
        player.press("Tab")
    player.wait_focus(ANSWER_FIELD + 1)
    player.wheel(ANSWER_FIELD + 1, -20)
    wait_until(lambda: player.control(ANSWER_FIELD + 1).pos[1] == first_top, what="the top in view")


SOLVED = (1, 2, 4, 5)  # rewards of every kind: PNG, JPEG, BMP and PNG again


def test_a_solved_question_s_reward_picture_replaces_its_picture(launch, build_quiz, screenshot,
                                                                 reward):
    player = start(launch, picture_quiz(build_quiz, reward))
    count = len(CARDS)
    before = [player.control(PICTURE_BOX + j).image for j in range(1, count + 1)]
    answer_in_turn(player, [ANSWERS[j - 1] if j in SOLVED else "" for j in range(1, count + 1)])
    assert [player.text(VERDICT_LABEL + j) == "BRAVO" for j in range(1, count + 1)] == [
        j in SOLVED for j in range(1, count + 1)]

    boxes = [player.control(PICTURE_BOX + j) for j in range(1, count + 1)]
    solved = [j in SOLVED for j in range(1, count + 1)]
    assert [box.image != old for box, old in zip(boxes, before)] == solved
    assert [box.size for box in boxes] == [card[0][4] for card in CARDS]

    if reward == "text+picture":
        assert [player.control(REWARD_LABEL + j).visible for j in range(1, count + 1)] == solved
    else:
        assert player.controls(REWARD_LABEL + 1) == []
    screenshot("rewards")
    wait_cards_drawn(player, {j: reward_of(j) if j in SOLVED else stripes_of(j)
                              for j in range(1, count + 1)})

    # The reward picture stays when the answer turns wrong again (the focus is still in the
    # first field, which the wheel may have turned out of view).
    player.press("End", "shift+Home")
    player.type_text("une")
    player.press("Return")
    player.wait_text(VERDICT_LABEL + 1, "FAUX")
    assert player.control(PICTURE_BOX + 1).image == boxes[0].image


def test_restored_right_answers_show_their_reward_pictures_at_start(launch, build_quiz):
    program = picture_quiz(build_quiz, "picture")
    program.with_suffix(".txt").write_bytes(b"\r\n\r\ntrois\r\n")
    player = start(launch, program)
    wait_cards_drawn(player, {1: stripes_of(1), 2: stripes_of(2), 3: reward_of(3)})


# ---------------------------------------------------------------------------------------------
# Pictures as the author drew them

WHITE = (255, 255, 255)


def rgba_png(width: int, height: int, left: tuple[int, int, int, int], right: tuple[int, int, int, int]) -> bytes:
    """An 8-bit RGBA PNG, its left half one pixel, its right half another."""
    row = b"\0" + bytes(left) * (width // 2) + bytes(right) * (width - width // 2)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(row * height)) + png_chunk(b"IEND", b""))


def transparent_gif(width: int, height: int, right: Colour) -> bytes:
    """A GIF whose left half is transparent, made by ImageMagick."""
    half = width // 2
    command = [CONVERT, "-size", f"{half}x{height}", "xc:none", "-size", f"{width - half}x{height}",
               "xc:#%02x%02x%02x" % right, "+append", "gif:-"]
    return subprocess.run(command, check=True, capture_output=True, timeout=60).stdout


def test_transparent_pictures_are_drawn_on_white(launch, build_quiz, screenshot):
    # Clip-art: a transparent left half, whose pixels the file keeps black.
    files = {"clip.png": rgba_png(400, 200, (0, 0, 0, 0), (*RED, 255)),
             "clip.gif": transparent_gif(120, 60, BLUE)}
    questions = [dict(answer="un", picture="clip.png"), dict(answer="deux", picture="clip.gif")]
    player = start(launch, build_quiz(quiz_toml(questions, layout="pictures"), files=files))
    looks = {1: lambda screen, box: shows_stripes(screen, box, [WHITE, RED]),
             2: lambda screen, box: shows_stripes(screen, box, [WHITE, BLUE])}
    wait_cards_drawn(player, looks)
    screenshot("transparent-on-white")


def test_a_square_reward_picture_on_a_portrait_card_is_drawn_whole(launch, build_quiz, screenshot):
    files = {"portrait.png": picture("png", 130, 260, [CYAN]), "bravo.png": picture("png", 200, 200, [RED, GREEN])}
    questions = [dict(answer="un", picture="portrait.png", reward_picture="bravo.png")]
    player = start(launch, build_quiz(quiz_toml(questions, layout="pictures", reward="picture"), files=files))
    box = player.control(PICTURE_BOX + 1)
    assert box.size == (130, 260)
    wait_drawn(player, lambda screen: shows_reward(screen, box, CYAN), "the card's picture")
    click_field(player, ANSWER_FIELD + 1)
    player.type_text("un")
    player.press("Return")
    player.wait_text(VERDICT_LABEL + 1, "BRAVO")

    # The whole square, both its halves, in the middle of the box, with white above and below.
    left, top, right, bottom = box.rect
    middle = (top + bottom) // 2
    points = {(left + 8, middle): RED, (right - 9, middle): GREEN, ((left + right) // 2, top + 20): WHITE,
              ((left + right) // 2, bottom - 21): WHITE}
    wait_drawn(player, lambda screen: all(close_to(screen.pixel(*point), colour, TOLERANCE)
                                          for point, colour in points.items()), "the whole reward picture")
    screenshot("square-reward-on-portrait")
