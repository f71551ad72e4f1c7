"""What the player draws, read back from the screen: the author's texts with their "&" as written."""

from __future__ import annotations

from playing import QUESTION_LABEL, start
from quiz_files import quiz_toml
from zorvi_e2e import Control, Player, Screen

LINK_LABEL = 24
HEADER_COLOUR = (128, 128, 255)
PROMPT_COLOUR = (255, 255, 192)

Rect = tuple[int, int, int, int]


def ink_columns(screen: Screen, rect: Rect, paper: tuple[int, int, int]) -> list[int]:
    """The columns of `rect` (screen coordinates) that hold a pixel far from the paper's colour."""
    left, top, right, bottom = rect
    return [x for x in range(left, right)
            if any(max(abs(a - b) for a, b in zip(screen.pixel(x, y), paper)) > 60
                   for y in range(top, bottom))]


def ink_width(player: Player, control: Control, paper: tuple[int, int, int], inset: int) -> int:
    left, top, right, bottom = control.rect
    columns = ink_columns(player.screen(), (left + inset, top + inset, right - inset, bottom - inset),
                          paper)
    return columns[-1] - columns[0] + 1 if columns else 0


def shown_widths(launch, build_quiz, link: str, prompt: str, name: str) -> tuple[int, int]:
    """How wide the link and the prompt are drawn, once the texts read as written."""
    player = start(launch, build_quiz(quiz_toml([dict(prompt=prompt, answer="x")], link=link),
                                      name=name))
    assert player.text(LINK_LABEL) == link
    assert player.text(QUESTION_LABEL) == prompt
    link_width = ink_width(player, player.control(LINK_LABEL), HEADER_COLOUR, 0)
    prompt_width = ink_width(player, player.control(QUESTION_LABEL), PROMPT_COLOUR, 2)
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

