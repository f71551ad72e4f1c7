"""Damages the resources of a packed quiz in place, as a broken download or a careless edit
would, for the tests of what the player does with them."""

from __future__ import annotations

from pathlib import Path

import pefile


def _resource_entry(pe: pefile.PE, type_name: str, resource_id: int):
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        name = str(type_entry.name) if type_entry.name is not None else None
        if name != type_name and type_entry.id != pefile.RESOURCE_TYPE.get(type_name):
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


def runs_past_image(program: Path, type_name: str, resource_id: int) -> bool:
    """Whether the resource's declared bytes run past the end of the program's loaded image."""
    pe = pefile.PE(str(program))
    entry = _resource_entry(pe, type_name, resource_id)
    past = entry.OffsetToData + entry.Size > pe.OPTIONAL_HEADER.SizeOfImage
    pe.close()
    return past


def resource_bytes(program: Path, type_name: str, resource_id: int) -> bytes:
    pe = pefile.PE(str(program))
    entry = _resource_entry(pe, type_name, resource_id)
    data = pe.get_data(entry.OffsetToData, entry.Size)
    pe.close()
    return data


def replace_resource_bytes(program: Path, type_name: str, resource_id: int, data: bytes) -> None:
    """Writes `data` over the resource's bytes; it must be as long as the resource."""
    pe = pefile.PE(str(program))
    entry = _resource_entry(pe, type_name, resource_id)
    offset = pe.get_offset_from_rva(entry.OffsetToData)
    length = entry.Size
    pe.close()
    if len(data) != length:
        raise ValueError("replacement bytes must keep the resource's length")
    image = bytearray(program.read_bytes())
    image[offset:offset + length] = data
    program.write_bytes(bytes(image))


def scrambled_with(stored: bytes, key: bytes) -> bytes:
    """The XOR layer of the quiz resources with another key: byte 0 stays, byte i takes
    key[(i - 1) % len(key)]."""
    return stored[:1] + bytes(b ^ key[i % len(key)] for i, b in enumerate(stored[1:]))


def flip_bits(data: bytes, every: int, start: int = 0) -> bytes:
    """Flips one bit in every `every` bytes from `start`, as a damaged transfer might."""
    flipped = bytearray(data)
    for i in range(start, len(flipped), every):
        flipped[i] ^= 1 << (i % 8)
    return bytes(flipped)
