"""The identifiers of the player's controls, read from the header the player is built with, so
that the tests and the player cannot disagree."""

from __future__ import annotations

import re
from pathlib import Path

HEADER = Path(__file__).resolve().parents[2] / "src" / "player" / "control_ids.h"


def read_ids(header: Path = HEADER) -> dict[str, int]:
    """Every `constexpr int kName = N;` of the header, by name."""
    found = re.findall(r"constexpr\s+int\s+(k\w+)\s*=\s*(\d+)\s*;", header.read_text(encoding="utf-8"))
    if not found:
        raise RuntimeError(f"no identifiers in {header}")
    return {name: int(value) for name, value in found}


IDS = read_ids()
