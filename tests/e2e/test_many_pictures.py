"""A picture quiz of more rows than the window shows: the rows below the first view are laid out
from their pictures' headers and get their pictures once the window is up, exactly where and as
large as if they had been decoded at once; a reward already earned keeps its place, and a picture
that turns out broken is reported and leaves its box empty."""

from __future__ import annotations

from damage import replace_resource_bytes, resource_bytes
from playing import ANSWER_FIELD, PICTURE_BOX, VERDICT_LABEL, close_to, panel_of, start
from quiz_files import BLUE, CYAN, GREEN, MAGENTA, RED, YELLOW, picture, quiz_toml
from zorvi_e2e import wait_until

# (kind, width, height, stripes, the box it fits), repeated over the cards; None: no picture.
PICTURES = [
    ("png", 1024, 768, [CYAN, GREEN], (260, 195)),
    ("jpeg", 520, 130, [RED, BLUE], (260, 65)),
    ("bmp", 130, 520, [GREEN, MAGENTA], (65, 260)),
    ("gif", 100, 50, [BLUE, YELLOW], (260, 130)),
    ("png", 300, 200, [MAGENTA, CYAN], (260, 173)),
    ("bmp", 45, 50, [YELLOW, RED], (233, 260)),
]
CARD_COUNT = 16  # six rows, the last one partial; rows 3 to 6 start below the window's height
NO_PICTURE = 14
BROKEN_PNG = 13  # a 1024 x 768 PNG in the fifth row
EXTENSIONS = {"jpeg": "jpg", "bmp": "bmp", "gif": "gif", "png": "png"}
MISSING_BOX = (260, 0)
ROW_GAP = 10 + 60  # below the pictures: the fields' offset and the text block, no reward texts
TOLERANCE = 40


def card_picture(j: int):
    return None if j == NO_PICTURE or j > CARD_COUNT else PICTURES[(j - 1) % len(PICTURES)]


def many_pictures_quiz(build_quiz, reward: str = "none"):
    files, questions = {}, []
    for j in range(1, CARD_COUNT + 1):
        question = dict(answer=f"carte {j}")
        spec = card_picture(j)
        if spec:
            kind, width, height, stripes, _ = spec
            name = f"carte{j}.{EXTENSIONS[kind]}"
            files[name] = picture(kind, width, height, stripes)
            question["picture"] = name
        if reward == "picture":
            files[f"bravo{j}.png"] = picture("png", 80, 80, [RED])
            question["reward_picture"] = f"bravo{j}.png"
        questions.append(question)
    return build_quiz(quiz_toml(questions, layout="pictures", reward=reward), files=files)


def expected_boxes() -> dict[int, tuple[int, int, int, int]]:
    """Each card's box (left, top, width, height) in the panel before any scrolling: centred in
    its 260-wide column and in its row, a row as high as its highest picture."""
    boxes, row_top = {}, 5
    for first in range(1, CARD_COUNT + 1, 3):
        row = range(first, first + 3)
        sizes = {j: card_picture(j)[4] if card_picture(j) else MISSING_BOX for j in row}
        row_height = max(height for _, height in sizes.values())
        for j in row:
            if j <= CARD_COUNT:
                width, height = sizes[j]
                left = 290 * ((j - 1) % 3) + 46 + (260 - width) // 2
                boxes[j] = (left, row_top + (row_height - height) // 2, width, height)
        row_top += row_height + ROW_GAP
    return boxes


def box_of(player, j: int) -> tuple[int, int, int, int]:
    control = player.control(PICTURE_BOX + j)
    return (control.pos[0], control.pos[1], *control.size)


def wait_all_pictures(player, without: set[int]) -> None:
    wanted = [j for j in range(1, CARD_COUNT + 1) if j not in without]
    wait_until(lambda: all(player.control(PICTURE_BOX + j).image for j in wanted),
               what=f"pictures in boxes {wanted}")


def shows_stripes(screen, box, stripes) -> bool:
    left, top, right, bottom = box.rect
    y = (top + bottom) // 2
    quarter = (right - left) // 4
    return (close_to(screen.pixel(left + quarter, y), stripes[0], TOLERANCE)
            and close_to(screen.pixel(right - quarter, y), stripes[-1], TOLERANCE))


def test_rows_below_the_first_view_get_their_pictures_in_place(launch, build_quiz, screenshot):
    player = start(launch, many_pictures_quiz(build_quiz))
    wait_all_pictures(player, without={NO_PICTURE})
    assert player.message_boxes() == []
    assert not player.control(PICTURE_BOX + NO_PICTURE).image
    expected = expected_boxes()
    assert {j: box_of(player, j) for j in expected} == expected

    # The last rows, scrolled into view, show their own pictures.
    player.wheel(ANSWER_FIELD + 1, 40)
    panel = panel_of(player)
    wait_until(lambda: player.control(PICTURE_BOX + CARD_COUNT).rect[3] < panel.rect[3],
               what="the last row in view")
    last_rows = [j for j in range(CARD_COUNT - 3, CARD_COUNT + 1) if card_picture(j)]
    wait_until(lambda: all(shows_stripes(player.screen(), player.control(PICTURE_BOX + j),
                                         card_picture(j)[3]) for j in last_rows),
               what=f"cards {last_rows} drawn")
    screenshot("last-rows")


def test_a_reward_earned_before_its_row_s_picture_came_stays(launch, build_quiz, workdir):
    program = many_pictures_quiz(build_quiz, reward="picture")
    solved = CARD_COUNT - 1  # in the last row
    (workdir / f"{program.stem}.txt").write_bytes(
        b"".join(b"carte 15\r\n" if j == solved else b"\r\n" for j in range(1, CARD_COUNT + 1)))
    player = start(launch, program)
    assert player.wait_text(VERDICT_LABEL + solved, "BRAVO")
    wait_all_pictures(player, without={NO_PICTURE})
    assert box_of(player, solved) == expected_boxes()[solved]

    player.wheel(ANSWER_FIELD + 1, 40)
    wait_until(lambda: shows_stripes(player.screen(), player.control(PICTURE_BOX + solved), [RED]),
               what="the reward picture drawn")


def test_a_broken_picture_of_a_later_row_is_reported_and_leaves_its_box_empty(launch, build_quiz):
    card = BROKEN_PNG
    program = many_pictures_quiz(build_quiz)
    png = resource_bytes(program, "RT_RCDATA", 400 + card)
    replace_resource_bytes(program, "RT_RCDATA", 400 + card, png[:60] + b"\xff" * (len(png) - 60))
    player = start(launch, program)

    box = wait_until(lambda: next(iter(player.message_boxes()), None), what="the message box")
    assert (box.caption, box.text) == ("Information", "Error: couldn't decode PNG resource")
    player.dismiss(box)
    wait_all_pictures(player, without={NO_PICTURE, card})
    assert not player.control(PICTURE_BOX + card).image
    assert box_of(player, card) == expected_boxes()[card]
    assert player.message_boxes() == []
    player.close()
    assert player.wait_exit() == 0
