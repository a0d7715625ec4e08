#!/usr/bin/python3
"""Damaged and refused backup files, written from the backup format alone
(line syntax, type words, dump lines of 138 characters, the order of the
memory image), not by the calculator's writer.

Usage: damagedBackups.py FOLDER
Writes FOLDER/<case>.cfg for every case and FOLDER/cases.txt with one line
"case | text the refusal names" each. Each file is a well-formed skeleton
(header, allocator lists, pointer lines, the 262136-byte memory dump) with one
fault, so the reader must get past everything before the fault to name it.
"""
import os
import sys

from oldBackups import BYTE_POINTERS, POINTERS, RAM_BLOCKS, hexDump


def skeleton(version="1014", blocks="65534", free_count=1, free=None, pointer_lines=None):
    lines = []
    if version is not None:
        lines.append("backupVersion:uint32:%s" % version)
    if blocks is not None:
        lines.append("ramSizeInBlocks:uint32:%s" % blocks)
    free = free if free is not None else bytes([0, 0, 0xFE, 0xFF])   # block 0, 65534 blocks
    lines.append("numberOfFreeMemoryRegions:int32:%s" % free_count)
    lines += hexDump("freeMemoryRegions", free)
    lines.append("numberOfAllocatedMemoryRegions:int32:0")
    lines += hexDump("allocatedMemoryRegions", b"")
    for name in POINTERS:
        value = (pointer_lines or {}).get(name, "65535 (0x3fffc)")
        lines.append("%s:pelmoPtr:%s" % (name, value))
        if name in BYTE_POINTERS:
            lines.append("%sOffset:uint32:%s" % (name, (pointer_lines or {}).get(name + "Offset", "0")))
    lines += hexDump("ram", bytes(RAM_BLOCKS * 4))
    return lines


def main():
    folder = sys.argv[1]
    cases = []

    def write(case, lines, reason, ending="\n"):
        with open(os.path.join(folder, case + ".cfg"), "w", newline="") as out:
            out.write(ending.join(lines) + ending)
        cases.append((case, reason))

    write("version1010", skeleton(version="1010"), "too old")
    write("noVersion", skeleton(version=None), "too old")
    write("ramSize16384", skeleton(blocks="16384"), "memory size")
    write("noRamSize", skeleton(blocks=None), "memory size")
    write("freeCountOver200", skeleton(free_count=201), "numberOfFreeMemoryRegions")
    write("freeCountNotANumber", skeleton(free_count="1x"), "numberOfFreeMemoryRegions")
    write("freeRegionOutside", skeleton(free=bytes([0, 0, 0xFF, 0xFF])), "outside the calculator memory")
    write("overlappingRegions", skeleton(free_count=2, free=bytes([0, 0, 4, 0, 2, 0, 4, 0])), "overlap")
    write("pointerOutside", skeleton(pointer_lines={"allFormulae": "65534 (0x3fff8)"}), "allFormulae")
    write("offsetOver3", skeleton(pointer_lines={"currentStep": "10 (0x00028)", "currentStepOffset": "4"}), "currentStepOffset")
    lines = skeleton()
    write("cut", lines[:len(lines) // 2], "ends early")
    upper = skeleton()
    index = upper.index("ram:hexDump:262136") + 1
    upper[index] = upper[index][:7] + "AB" + upper[index][9:]
    write("upperCaseDump", upper, "malformed")
    short = skeleton()
    short[index] = short[index][:137]
    write("dumpLine137", short, "malformed")
    size = skeleton()
    size[index - 1] = "ram:hexDump:262104"
    write("ramOfAnotherSize", size, "262104")
    longLine = skeleton()
    longLine.insert(2, "lastFunc:int16:" + "1" * 300)
    write("overLongLine", longLine, "longer than")
    # CR LF line ends are line ends too: the same fault is found.
    write("crlfPointerOutside", skeleton(pointer_lines={"labelList": "70000 (0x11170)"}), "labelList", ending="\r\n")

    with open(os.path.join(folder, "cases.txt"), "w") as out:
        for case, reason in cases:
            out.write("%s | %s\n" % (case, reason))


if __name__ == "__main__":
    main()
