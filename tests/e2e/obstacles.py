"""What a user may have left under a name that the player uses for a file of its own: a file, a
directory, a link to a file elsewhere, or a link to nothing. The player must leave each as it was
(Wine follows links, so writing through one would write the file it names, or create it)."""

from __future__ import annotations

import os
from pathlib import Path

OBSTACLES = ["file", "directory", "link", "dangling link"]


def make_obstacle(directory: Path, name: str, kind: str) -> Path:
    """Puts an obstacle of `kind` at directory/name; links point at ../ailleurs-<name>."""
    path = directory / name
    elsewhere = directory.parent / f"ailleurs-{name}"
    if kind == "file":
        path.write_bytes(b"mon brouillon\r\n")
    elif kind == "directory":
        path.mkdir()
        (path / "dedans.txt").write_bytes(b"garde-moi\r\n")
    elif kind == "link":
        elsewhere.write_bytes(b"ailleurs\r\n")
        path.symlink_to(elsewhere)
    elif kind == "dangling link":
        path.symlink_to(elsewhere)
    else:
        raise ValueError(kind)
    return path


def snapshot(path: Path) -> object:
    """What a file, directory or link is and holds, to tell it untouched."""
    if path.is_symlink():
        return ("link", os.readlink(path), path.read_bytes() if path.exists() else None)
    if path.is_dir():
        return ("directory", {p.name: p.read_bytes() for p in path.iterdir()})
    return ("file", path.read_bytes(), path.stat().st_ino)
