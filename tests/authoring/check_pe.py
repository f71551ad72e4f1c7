"""Independent check of a PE file written by zorvi's resource writer.

Usage: check_pe.py FILE ORIGINAL. Verifies with pefile that the headers of FILE hold together
(alignments, SizeOfImage, the resource directory, the checksum) and that SizeOfInitializedData
changed from ORIGINAL's by the file data of initialised sections that changed, then prints one
line per resource: TYPE NAME LANGUAGE CODEPAGE HEXDATA, in tree order. Exit code 1 on a fault.
"""
import sys

import pefile


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def align(value, alignment):
    return (value + alignment - 1) // alignment * alignment


def initialised_data(pe):
    flag = pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_CNT_INITIALIZED_DATA"]
    return sum(section.SizeOfRawData for section in pe.sections if section.Characteristics & flag)


def check_headers(pe, original):
    optional = pe.OPTIONAL_HEADER
    if pe.get_warnings():
        fail("pefile warnings: %s" % pe.get_warnings())
    if optional.CheckSum != pe.generate_checksum():
        fail("checksum %#x, expected %#x" % (optional.CheckSum, pe.generate_checksum()))
    previous_end = 0
    for section in pe.sections:
        name = section.Name.rstrip(b"\0").decode("latin-1")
        if section.VirtualAddress % optional.SectionAlignment:
            fail("%s: address %#x not section-aligned" % (name, section.VirtualAddress))
        if section.PointerToRawData % optional.FileAlignment or section.SizeOfRawData % optional.FileAlignment:
            fail("%s: file data not file-aligned" % name)
        if section.VirtualAddress < previous_end:
            fail("%s: overlaps the section before it" % name)
        previous_end = section.VirtualAddress + max(section.Misc_VirtualSize, section.SizeOfRawData)
    if optional.SizeOfImage != align(previous_end, optional.SectionAlignment):
        fail("SizeOfImage %#x, sections end at %#x" % (optional.SizeOfImage, previous_end))
    # Linkers leave some sections (debug data) out of the count: check the change only.
    grown = initialised_data(pe) - initialised_data(original)
    if optional.SizeOfInitializedData - original.OPTIONAL_HEADER.SizeOfInitializedData != grown:
        fail("SizeOfInitializedData %#x does not follow the sections" % optional.SizeOfInitializedData)
    directory = optional.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]]
    holder = pe.get_section_by_rva(directory.VirtualAddress)
    if holder is None or directory.VirtualAddress + directory.Size > holder.VirtualAddress + holder.Misc_VirtualSize:
        fail("the resource directory lies outside its section")


def name_of(entry):
    return str(entry.name) if entry.name is not None else str(entry.id)


def list_resources(pe):
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name_entry in type_entry.directory.entries:
            for language in name_entry.directory.entries:
                data = language.data.struct
                body = pe.get_data(data.OffsetToData, data.Size)
                print(name_of(type_entry), name_of(name_entry), language.id, data.CodePage, body.hex())


def main():
    pe = pefile.PE(sys.argv[1])
    check_headers(pe, pefile.PE(sys.argv[2]))
    list_resources(pe)


main()
