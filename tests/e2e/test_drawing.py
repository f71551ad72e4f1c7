"""What the player draws, read back from the screen: the author's texts with their "&" as written,
every control painted where it stands after the window is maximised, restored and dragged larger
by its frame, and the verdicts and numbers that Zorvi writes whole in their labels."""

from __future__ import annotations

from typing import Callable, Optional

from playing import (CAPTION_LABEL, HIDE_SOLVED_BOX, NUMBER_LABEL, PICTURE_BOX, QUESTION_LABEL,
                     VERDICT_LABEL, start)
from quiz_files import BLUE, GREEN, RED, YELLOW, Colour, picture, quiz_toml
from zorvi_e2e import SC_MAXIMIZE, SC_RESTORE, Control, Player, Screen, wait_until

FOOTER_LABEL = 8000
LINK_LABEL = 24
AUTHOR_NAME = 26
EXPLANATION_LABEL = 28
CODE_DISPLAY = 30  # read-only, borderless and empty: drawn in the header's own colour
HEADER_COLOUR = (128, 128, 255)
LINK_COLOUR = (50, 50, 255)
FOOTER_COLOUR = (212, 208, 200)
PROMPT_COLOUR = (255, 255, 192)
BACKGROUND = "#5A5F96"
BACKGROUND_COLOUR = (0x5A, 0x5F, 0x96)
WS_BORDER = 0x00800000
SCROLL_BAR = 17  # the panel's bars, inside its border
PAINT_TIMEOUT = 10.0

Rect = tuple[int, int, int, int]


def ink_columns(screen: Screen, rect: Rect, is_ink: Callable[[Colour], bool]) -> list[int]:
    """The columns of `rect` (screen coordinates) that hold an ink pixel."""
    left, top, right, bottom = rect
    return [x for x in range(left, right) if any(is_ink(screen.pixel(x, y)) for y in range(top, bottom))]


def ink_rows(screen: Screen, rect: Rect, is_ink: Callable[[Colour], bool]) -> list[int]:
    left, top, right, bottom = rect
    return [y for y in range(top, bottom) if any(is_ink(screen.pixel(x, y)) for x in range(left, right))]


def span(places: list[int]) -> int:
    return places[-1] - places[0] + 1 if places else 0


def ink_span(screen: Screen, rect: Rect, is_ink: Callable[[Colour], bool]) -> int:
    """From the first ink column to the last: how wide a text is drawn."""
    return span(ink_columns(screen, rect, is_ink))


def not_paper(paper: Colour) -> Callable[[Colour], bool]:
    return lambda pixel: max(abs(a - b) for a, b in zip(pixel, paper)) > 60


def is_dark(pixel: Colour) -> bool:
    return max(pixel) < 60


def inset(rect: Rect, by: int) -> Rect:
    left, top, right, bottom = rect
    return left + by, top + by, right - by, bottom - by


def wait_none(find: Callable[[], list[str]], what: str) -> None:
    """Waits until `find` finds nothing; fails with what it found last."""
    last: list[str] = []

    def nothing() -> bool:
        last[:] = find()
        return not last
    try:
        wait_until(nothing, PAINT_TIMEOUT, what)
    except TimeoutError:
        raise AssertionError(f"{what} did not happen: {last}") from None


def shown_widths(launch, build_quiz, link: str, prompt: str, name: str) -> tuple[int, int]:
    """How wide the link and the prompt are drawn, once the texts read as written."""
    player = start(launch, build_quiz(quiz_toml([dict(prompt=prompt, answer="x")], link=link),
                                      name=name))
    assert player.text(LINK_LABEL) == link
    assert player.text(QUESTION_LABEL) == prompt
    screen = player.screen()
    link_width = ink_span(screen, player.control(LINK_LABEL).rect, not_paper(HEADER_COLOUR))
    prompt_width = ink_span(screen, inset(player.control(QUESTION_LABEL).rect, 2), not_paper(PROMPT_COLOUR))
    player.close()
    assert player.wait_exit() == 0
    return link_width, prompt_width


def test_an_ampersand_in_the_link_and_a_prompt_is_drawn(launch, build_quiz):
    # A label that took "&" for a shortcut marker would draw these as the second pair reads.
    with_ampersand = shown_widths(launch, build_quiz, "http://a.fr/?x&y=1", "Tom & Jerry", "et")
    without = shown_widths(launch, build_quiz, "http://a.fr/?xy=1", "Tom  Jerry", "sans")
    assert all(width > 0 for width in without)
    assert with_ampersand[0] >= without[0] + 4, "the link's & is not drawn"
    assert with_ampersand[1] >= without[1] + 4, "the prompt's & is not drawn"


def covered_explanation(player: Player) -> list[str]:
    """The explanation drawn less high than the same word as the author's name, in the same font
    with nothing over it."""
    screen = player.screen()
    explanation = span(ink_rows(screen, player.control(EXPLANATION_LABEL).rect, not_paper(HEADER_COLOUR)))
    author = span(ink_rows(screen, player.control(AUTHOR_NAME).rect, not_paper(HEADER_COLOUR)))
    return [f"the explanation, {explanation} rows high for {author}"] if explanation < author else []


def test_header_texts_are_not_covered_by_their_neighbours(launch, build_quiz):
    # The title once hid the explanation's first rows, where an accent on a capital stands; and
    # "Cacher" reached over the link, whose first letters it hid whenever it painted last.
    player = start(launch, build_quiz(quiz_toml([dict(answer="x")], layout="pictures",
                                                explanation="Écrivez", author="Écrivez")))
    wait_none(lambda: covered_explanation(player), "the explanation whole")
    assert player.control(HIDE_SOLVED_BOX).rect[2] <= player.control(LINK_LABEL).rect[0]
    player.close()
    assert player.wait_exit() == 0


# ---------------------------------------------------------------------------------------------
# Painting after a change of size


def shows_something(control: Control) -> bool:
    """Whether a control draws anything of its own over its parent's background."""
    left, top, right, bottom = control.rect
    if not control.visible or right <= left or bottom <= top or control.id == CODE_DISPLAY:
        return False
    return bool(control.text) or control.cls.lower() != "static" or bool(control.style & WS_BORDER)


def inside(rect: Rect, frame: Rect) -> bool:
    return (frame[0] <= rect[0] and frame[1] <= rect[1] and rect[2] <= frame[2]
            and rect[3] <= frame[3])


def only_paper(screen: Screen, rect: Rect, paper: Colour) -> bool:
    """Whether every pixel of `rect` is exactly the paper's colour."""
    left, top, right, bottom = rect
    row = bytes(paper) * (right - left)
    return all(screen.rgb[(y * screen.width + left) * 3:(y * screen.width + right) * 3] == row
               for y in range(top, bottom))


def holds_colour(screen: Screen, rect: Rect, colour: Colour) -> bool:
    left, top, right, bottom = rect
    return any(screen.pixel(x, y) == colour for y in range(top, bottom) for x in range(left, right))


def unpainted(player: Player) -> list[str]:
    """The controls in view that show nothing but their parent's background; empty when every
    control is drawn. The footer must show its own colour, the link its text's."""
    controls = player.controls()
    screen = player.screen()
    window = player.window.hwnd
    footer = next(c for c in controls if c.id == FOOTER_LABEL and c.parent == window)
    header = player.parent(LINK_LABEL)
    panel = player.parent(PICTURE_BOX + 1)
    left, top, right, bottom = panel.rect
    papers = {header.hwnd: (header.rect, HEADER_COLOUR),
              panel.hwnd: ((left + 1, top + 1, right - 1 - SCROLL_BAR, bottom - 1 - SCROLL_BAR),
                           BACKGROUND_COLOUR)}
    missing = []
    for control in controls:
        frame, paper = papers.get(control.parent, (None, None))
        if frame and shows_something(control) and inside(control.rect, frame) and \
                only_paper(screen, control.rect, paper):
            missing.append(f"{control.id} {control.text!r} at {control.rect}")
    if not holds_colour(screen, footer.rect, FOOTER_COLOUR):
        missing.append(f"the footer at {footer.rect}")
    if not holds_colour(screen, player.control(LINK_LABEL).rect, LINK_COLOUR):
        missing.append("the link's text")
    return missing


def wait_painted(player: Player, when: str) -> None:
    wait_none(lambda: unpainted(player), f"every control painted {when}")


def wait_rect(player: Player, expected: Optional[Rect] = None, unlike: Optional[Rect] = None) -> Rect:
    def moved() -> Optional[Rect]:
        rect = player.wait_window().rect
        return rect if (expected is None or rect == expected) and rect != unlike else None
    return wait_until(moved, what=f"the window's rectangle {expected or 'changing'}")


def drag_corner(player: Player, dx: int, dy: int) -> None:
    """Drags the window's lower right corner with the mouse, in steps, as a hand would."""
    left, top, right, bottom = player.window.rect
    x, y = right - 2, bottom - 2
    steps = 5
    player.session.xdotool("mousemove", str(x), str(y), "mousedown", "1")
    for step in range(1, steps + 1):
        player.session.xdotool("mousemove", str(x + dx * step // steps), str(y + dy * step // steps))
    player.session.xdotool("mouseup", "1")


def test_every_control_is_painted_after_maximise_restore_and_a_frame_drag(launch, build_quiz,
                                                                         screenshot):
    stripes = [[RED, BLUE], [GREEN, YELLOW], [BLUE, GREEN, RED]]
    files = {f"carte{j}.png": picture("png", 200, 150, stripes[j % 3]) for j in range(1, 13)}
    questions = [dict(answer=f"carte {j}", picture=f"carte{j}.png") for j in range(1, 13)]
    player = start(launch, build_quiz(quiz_toml(questions, layout="pictures", author="Camille",
                                                background=BACKGROUND), files=files))
    normal = player.window.rect
    wait_painted(player, "at start")

    for round in (1, 2):
        player.sys_command(SC_MAXIMIZE)
        wait_rect(player, unlike=normal)
        wait_painted(player, f"after maximise {round}")
        if round == 1:
            screenshot("maximised")
        player.sys_command(SC_RESTORE)
        wait_rect(player, normal)
        wait_painted(player, f"after restore {round}")

    drag_corner(player, 120, 140)
    wait_rect(player, unlike=normal)
    wait_painted(player, "after a frame drag")
    screenshot("dragged")
    player.close()
    assert player.wait_exit() == 0


# ---------------------------------------------------------------------------------------------
# Zorvi's own texts in their labels

ANSWER = "Constantinoplexyz"
# Typed answers and what they earn, the longest verdicts first.
TYPED = [("Konstxntinoplexyq", "y a de l'idée"), ("Constantinoplezyx", "Anagramme"),
         ("Constantinoplexyy", "Quasiment"), ("Constantinople", "Trop court"),
         ("Constantinoplexyz abc", "Trop long"), ("Constantin", "Pas loin")]


def cut_verdicts(player: Player, count: int) -> list[str]:
    """The two-answer cards' verdicts drawn narrower than the same texts in the row's captions,
    which are drawn whole in the same font: a text too wide for its label is clipped."""
    screen = player.screen()
    first_number = player.control(NUMBER_LABEL + 1).rect[0]  # over the captions' right end
    whole = {caption.text: ink_span(screen, (*caption.rect[:2], first_number, caption.rect[3]), is_dark)
             for caption in player.controls(CAPTION_LABEL)}
    cut = []
    for f in range(1, 2 * count + 1):
        verdict = player.control(VERDICT_LABEL + f)
        if verdict.text in whole and ink_span(screen, inset(verdict.rect, 1), is_dark) < whole[verdict.text]:
            cut.append(f"{f} {verdict.text}")
    return cut


def cut_numbers(player: Player) -> list[str]:
    """Right-aligned numbers whose text reaches the left edge of their label, where a number too
    wide for it is clipped."""
    screen = player.screen()
    return [number.text for number in player.controls(NUMBER_LABEL)
            if ink_columns(screen, number.rect, is_dark)[:1] == [number.rect[0]]]


def open_with_answers(launch, build_quiz, count: int, answers: int, **settings) -> Player:
    questions = [dict(answer=ANSWER, prompt=f"Question {j}") for j in range(1, count + 1)]
    if answers == 2:
        settings["answers"] = 2
        for question in questions:
            question["answer2"] = ANSWER
    program = build_quiz(quiz_toml(questions, **settings))
    typed = [TYPED[i % len(TYPED)][0] for i in range(count * answers)]
    program.with_suffix(".txt").write_bytes(("\r\n".join(typed) + "\r\n").encode("cp1252"))
    player = start(launch, program)
    expected = [TYPED[i % len(TYPED)][1] for i in range(count * answers)]
    wait_until(lambda: [player.text(VERDICT_LABEL + f) for f in range(1, len(expected) + 1)] == expected,
               what=f"verdicts {expected}")
    return player


def test_verdicts_and_two_digit_numbers_fit_their_labels(launch, build_quiz, screenshot):
    # The captions show the two widest verdicts in the verdicts' own font.
    cards = open_with_answers(launch, build_quiz, 12, 2, layout="pictures",
                              captions=[TYPED[0][1], TYPED[1][1]])
    cards.sys_command(SC_MAXIMIZE)
    wait_none(lambda: cut_verdicts(cards, 12), "every verdict whole")
    wait_none(lambda: cut_numbers(cards), "every card number whole")
    screenshot("cards")
    cards.close()
    assert cards.wait_exit() == 0

    rows = open_with_answers(launch, build_quiz, 12, 1)
    wait_none(lambda: cut_numbers(rows), "every row number whole")
    screenshot("list")
