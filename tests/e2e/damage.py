"""Damages the resources of a packed quiz in place, as a broken download or a careless edit
would, for the tests of what the player does with them."""

from __future__ import annotations

from pathlib import Path

import pefile


def _resource_entry(pe: pefile.PE, type_name: str, resource_id: int):
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        name = str(type_entry.name) if type_entry.name is not None else None
        if name != type_name and type_entry.id != getattr(pefile.RESOURCE_TYPE, type_name, None):
            continue
        for id_entry in type_entry.directory.entries:
            if id_entry.id == resource_id:
                return id_entry.directory.entries[0].data.struct
    raise KeyError(f"no resource {type_name} {resource_id}")


def set_resource_size(program: Path, type_name: str, resource_id: int, size: int) -> None:
    """Makes the resource look `size` bytes long (0: present but empty; 1: cut short)."""
    pe = pefile.PE(str(program))
    _resource_entry(pe, type_name, resource_id).Size = size
    data = pe.write()
    pe.close()
    program.write_bytes(data)


def overwrite_resource(program: Path, type_name: str, resource_id: int, fill: bytes) -> None:
    """Replaces the resource's bytes with `fill`, repeated to its length."""
    pe = pefile.PE(str(program))
    entry = _resource_entry(pe, type_name, resource_id)
    offset = pe.get_offset_from_rva(entry.OffsetToData)
    length = entry.Size
    pe.close()
    data = bytearray(program.read_bytes())
    data[offset:offset + length] = (fill * (length // len(fill) + 1))[:length]
    program.write_bytes(bytes(data))
