#!/usr/bin/python3
"""Backup files of the older versions the reader accepts (1011 to 1014), of
the first old one it refuses (1010) and of the first newer one (1015), written from the backup format alone
(line syntax, type words, dump lines of 138 characters, the memory image and
its pointers, the legacy lines older versions hold), not by the calculator's
writer.

Usage: oldBackups.py FOLDER [--compact]
Writes FOLDER/version<N>.cfg for every version and FOLDER/cases.txt with
one line per file:
  version | taken | reason | name=value ...
where taken is 1 or 0, reason is the words of the refusal ("-" for a file
taken, blanks written as "_") and each name=value is what the file must leave:
  x=<n>           register X holds the short integer n (base 10)
  flag:<NAME>=0|1 the system flag is clear or set
  flag:<NAME>=reset  the flag keeps the value the reset gives it
  catalog22=0|kept   the 23rd last catalog position is cleared or kept
  bcdDisplaySign=<n>, LongPressM=<n>, LongPressF=<n>  the settings' values
With --compact the memory dump is left out and each stretch of memory that
is not zero is a line "fuzzRam:OFFSET:BYTES" instead (the fuzz target's form).
"""
import os
import sys

RAM_BLOCKS = 65534
RESERVED_BLOCKS = 68          # the reserved variables' blocks at the start
GLOBAL_REGISTERS = 137
REAL34_BLOCKS = 4
DT_REAL34, DT_SHORT_INTEGER = 1, 8
AM_NONE = 5
REGISTER_X = 100
POINTERS = ["allNamedVariables", "allFormulae", "userMenus", "statisticalSumsPointer", "savedStatisticalSumsPointer",
            "labelList", "programList", "currentSubroutineLevelData", "currentLocalFlags",
            "currentLocalRegisters", "beginOfProgramMemory", "firstFreeProgramByte",
            "firstDisplayedStep", "currentStep"]
BYTE_POINTERS = {"beginOfProgramMemory", "firstFreeProgramByte", "firstDisplayedStep", "currentStep"}
PROGRAM_BLOCK = RAM_BLOCKS - 1  # one block of program memory at the end


def dumpLine(offset, chunk):
    hexes = "".join("%02x " % b for b in chunk) + "   " * (32 - len(chunk))
    chars = "".join(chr(b) if 0x20 <= b <= 0x7E else " " for b in chunk) + " " * (32 - len(chunk))
    # columns: 0-4 offset, 5-6 spaces, 7-102 the 32 fields, 103 space, 104 apostrophe,
    # 105-136 characters, 137 apostrophe
    line = "%05x  " % (offset & 0xFFFFF) + hexes[:-1] + "  '" + chars + "'"
    assert len(line) == 138, len(line)
    return line


def hexDump(name, data, size_text=None):
    """The dump lines of data, headed by its size or by size_text (a damaged
    file's)."""
    lines = ["%s:hexDump:%s" % (name, size_text if size_text is not None else len(data))]
    for offset in range(0, len(data), 32):
        lines.append(dumpLine(offset, data[offset:offset + 32]))
    return lines


def le(value, width):
    return bytes((value >> (8 * i)) & 0xFF for i in range(width))


def header(block, data_type, tag):
    # 16 bits block, 4 bits type, 5 bits tag, 1 bit read-only
    return le(block | (data_type << 16) | (tag << 20), 4)


def machine(x_value):
    """The memory image, its allocator lists and the register headers: every
    global register a real 0 in its own 4 blocks from block 68 on, X a short
    integer; one free region up to the block of program memory, which holds
    only the end marker."""
    ram = bytearray(RAM_BLOCKS * 4)
    headers = bytearray()
    used = bytearray()
    for r in range(GLOBAL_REGISTERS):
        block = RESERVED_BLOCKS + REAL34_BLOCKS * r
        if r == REGISTER_X:
            headers += header(block, DT_SHORT_INTEGER, 10)   # the tag of a short integer is its base
            ram[4 * block:4 * block + 8] = le(x_value, 8)
        else:
            headers += header(block, DT_REAL34, AM_NONE)     # 16 zero bytes: a real 0
        used += le(block, 2) + le(REAL34_BLOCKS, 2)
    first_free = RESERVED_BLOCKS + REAL34_BLOCKS * GLOBAL_REGISTERS
    free = le(first_free, 2) + le(PROGRAM_BLOCK - first_free, 2)
    ram[4 * PROGRAM_BLOCK:4 * PROGRAM_BLOCK + 2] = b"\xff\xff"
    return ram, bytes(headers), bytes(used), free


def backupLines(version, x_value, extra, compact):
    ram, headers, used, free = machine(x_value)
    lines = ["backupVersion:uint32:%d" % version, "ramSizeInBlocks:uint32:%d" % RAM_BLOCKS,
             "numberOfFreeMemoryRegions:int32:1"]
    lines += hexDump("freeMemoryRegions", free)
    lines.append("numberOfAllocatedMemoryRegions:int32:%d" % GLOBAL_REGISTERS)
    lines += hexDump("allocatedMemoryRegions", used)
    lines += hexDump("globalRegister", headers)
    # no named variable, equation or user menu: their pointers are null
    lines += ["freeProgramBytes:uint32:2", "numberOfNamedVariables:int16:0", "numberOfFormulae:uint16:0",
              "currentFormula:uint16:0", "numberOfUserMenus:uint16:0"]
    lines += extra
    for name in POINTERS:
        block = PROGRAM_BLOCK if name in BYTE_POINTERS else 65535
        lines.append("%s:pelmoPtr:%d (0x%05x)" % (name, block, (4 * block) & 0xFFFFF))
        if name in BYTE_POINTERS:
            lines.append("%sOffset:uint32:0" % name)
    if compact:
        offset = 0
        while offset < len(ram):
            if ram[offset] == 0:
                offset += 1
                continue
            end = offset
            while end < len(ram) and end - offset < 32 and ram[end] != 0:
                end += 1
            lines.append("fuzzRam:%x:%s" % (offset, ram[offset:end].hex()))
            offset = end
    else:
        lines += hexDump("ram", bytes(ram))
    return lines


# The legacy lines of files up to 1012 (each carried into a system flag; a
# later line of the same flag wins) and the option numbers 0..2 of the
# settings that later files hold as item numbers.
LEGACY_FLAG_LINES = ["zorb_G_DOUBLETAP:bool:1", "HOME3:bool:1", "MYM3:bool:0", "ShiftTimoutMode:bool:1",
                     "BASE_HOME:bool:1", "SH_BASE_HOME:bool:0", "BASE_MYM:bool:0", "zorb_BASE_SCREEN:bool:1"]
LEGACY_FLAGS = {"FLAG_G_DOUBLETAP": 1, "FLAG_HOME_TRIPLE": 1, "FLAG_MYM_TRIPLE": 0, "FLAG_SHFT_4s": 1,
                "FLAG_BASE_HOME": 0, "FLAG_BASE_MYM": 1}
OPTION_LINES = ["bcdDisplaySign:uint8:1", "LongPressM:uint8:2", "LongPressF:uint8:0"]
# the softkey underline of older files: option 2 (or item 229) is "limited",
# 1 (228) "full", 0 (227) "off"; each version gets another of them
UNDERLINE = {1011: ("fgLN:uint8:2", 1, 0), 1012: ("fgLN:uint8:228", 0, 1), 1013: ("fgLN:uint8:0", 0, 0),
             1014: ("fgLN:uint8:1", 0, 1), 1010: ("fgLN:uint8:1", 0, 1), 1015: ("fgLN:uint8:1", 0, 1)}
# option n becomes item offset + n: BCD9c = 218 + 1, RBX_M1234 = 224 + 2, RBX_F14 = 221 + 0
OPTION_VALUES = {"bcdDisplaySign": 219, "LongPressM": 226, "LongPressF": 221}


def cases():
    out = []
    for version in (1010, 1011, 1012, 1013, 1014, 1015):
        x = 1000 + version
        underline, limited, full = UNDERLINE[version]
        extra = LEGACY_FLAG_LINES + OPTION_LINES + [underline]
        expect = []
        taken = 1010 < version <= 1014
        reason = "-" if taken else "too_old" if version <= 1010 else "newer_than_this_program's_version_1014"
        if taken:
            expect.append("x=%d" % x)
            for flag, value in LEGACY_FLAGS.items():
                expect.append("flag:%s=%s" % (flag, value if version <= 1012 else "reset"))
            expect.append("catalog22=%s" % ("0" if version == 1011 else "kept"))
            for name, value in OPTION_VALUES.items():
                expect.append("%s=%d" % (name, value))
            # a present file has no BCD switch: FLAG_BCD starts clear
            expect.append("flag:FLAG_BCD=0")
            expect.append("flag:FLAG_FGLNLIM=%d" % limited)
            expect.append("flag:FLAG_FGLNFUL=%d" % full)
        out.append((version, x, extra, taken, reason, expect))
    return out


def main():
    folder = sys.argv[1]
    compact = "--compact" in sys.argv[2:]
    with open(os.path.join(folder, "cases.txt"), "w") as listing:
        for version, x, extra, taken, reason, expect in cases():
            with open(os.path.join(folder, "version%d.cfg" % version), "w", newline="") as out:
                out.write("\n".join(backupLines(version, x, extra, compact)) + "\n")
            listing.write("%d | %d | %s | %s\n" % (version, 1 if taken else 0, reason, " ".join(expect)))


if __name__ == "__main__":
    main()
