#!/usr/bin/python3
"""Backup files whose every line is well formed but whose memory image does
not hold together, written from the backup format (oldBackups.py builds the
sound machine they start from): the faults the fuzz target of the backup
reader found. Each must be refused whole.

Usage: unsoundBackups.py FOLDER [--compact]
Writes FOLDER/<case>.cfg and FOLDER/cases.txt with one line
"case | text the refusal names" each; --compact as in oldBackups.py.
"""
import os
import sys

import oldBackups as ob


def withGlobalRegisterHeader(lines, register, header):
    at = lines.index("globalRegister:hexDump:%d" % (4 * ob.GLOBAL_REGISTERS))
    count = (4 * ob.GLOBAL_REGISTERS + 31) // 32
    headers = bytearray()
    for line in lines[at + 1:at + 1 + count]:
        headers += bytes.fromhex(line[7:103].replace(" ", ""))
    headers = headers[:4 * ob.GLOBAL_REGISTERS]
    headers[4 * register:4 * register + 4] = header
    return lines[:at] + ob.hexDump("globalRegister", bytes(headers)) + lines[at + 1 + count:]


def withProgramMemory(lines, steps, compact):
    """Program memory (its one block) holding steps; the end pointer and the
    free bytes follow them."""
    out = []
    end = len(steps)
    image = steps + bytes(4 - len(steps))
    for line in lines:
        if line.startswith("firstFreeProgramByteOffset:"):
            line = "firstFreeProgramByteOffset:uint32:%d" % (end - 2)
        elif line.startswith("freeProgramBytes:"):
            line = "freeProgramBytes:uint32:%d" % (4 - end)
        out.append(line)
    return replaceMemory(out, 4 * ob.PROGRAM_BLOCK, image, compact)


def replaceMemory(lines, offset, data, compact):
    if compact:
        lines = [l for l in lines if not l.startswith("fuzzRam:%x:" % offset)]
        lines.append("fuzzRam:%x:%s" % (offset, data.hex()))
        return lines
    at = lines.index("ram:hexDump:%d" % (4 * ob.RAM_BLOCKS))
    ram = bytearray()
    for line in lines[at + 1:]:
        ram += bytes.fromhex(line[7:103].replace(" ", ""))
    ram = ram[:4 * ob.RAM_BLOCKS]
    ram[offset:offset + len(data)] = data
    return lines[:at] + ob.hexDump("ram", bytes(ram))


def main():
    folder = sys.argv[1]
    compact = "--compact" in sys.argv[2:]
    base = ob.backupLines(1014, 5, [], compact)
    first_free = ob.RESERVED_BLOCKS + ob.REAL34_BLOCKS * ob.GLOBAL_REGISTERS
    cases = [
        # X's data in the free region: the next allocation would hand it out again
        ("registerInFreeMemory", withGlobalRegisterHeader(base, ob.REGISTER_X, ob.header(first_free + 1000, ob.DT_SHORT_INTEGER, 10)),
         "register 100 lies in free memory"),
        # no end marker: the walk of the steps runs past the calculator memory
        ("noEndMarker", replaceMemory(base, 4 * ob.PROGRAM_BLOCK, b"\x00\x00", compact), "end marker"),
        # READP as a step: not a step a program can hold
        ("stepThatCannotBeRun", withProgramMemory(base, bytes([134, 189, 0xFF, 0xFF]), compact), "cannot be run"),
        # free program bytes beyond the end of the calculator memory
        ("freeProgramBytesBeyondMemory", [l if not l.startswith("freeProgramBytes:") else "freeProgramBytes:uint32:40" for l in base],
         "free program bytes"),
    ]
    with open(os.path.join(folder, "cases.txt"), "w") as listing:
        for name, lines, reason in cases:
            with open(os.path.join(folder, name + ".cfg"), "w", newline="") as out:
                out.write("\n".join(lines) + "\n")
            listing.write("%s | %s\n" % (name, reason))


if __name__ == "__main__":
    main()
