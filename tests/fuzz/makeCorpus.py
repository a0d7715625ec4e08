#!/usr/bin/python3
"""Writes the seed inputs of the fuzz targets into tests/fuzz/<target>/ and
the dictionaries of the backup and state-file targets (tests/fuzz/backup.dict,
tests/fuzz/stateFile.dict).

Usage: makeCorpus.py   (from anywhere; the folders are beside this script)
The seeds are small files of each reader's format, written from the format:
the backup in the fuzz target's compact form (no memory dump, "fuzzRam"
lines for the memory that is not zero), save and state files behind the
four bytes of load mode and s, n, d, program files, test-program files and
style sheets.
"""
import os
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "data", "files"))
import oldBackups  # noqa: E402
import stateFileGates  # noqa: E402
import unsoundBackups  # noqa: E402


def folder(name):
    path = os.path.join(HERE, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def write(path, name, data):
    with open(os.path.join(path, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("latin-1"))


# Names of the values the backup holds, for the dictionary.
VALUE_NAMES = """globalFlags aimBuffer tamBuffer softmenuStack globalRegister kbd_usr lastTemp lastStateFileOpened
lastI lastJ lastFunc lastParam tam.mode tam.function tam.alpha tam.currentOperation tam.dot tam.indirect
tam.digitsSoFar tam.value tam.min tam.max numberOfNamedVariables xCursor yCursor firstGregorianDay denMax
displayFormat displayFormatDigits timeDisplayFormatDigits shortIntegerWordSize significantDigits fractionDigits
shortIntegerMode currentAngularMode scrLock roundingMode calcMode nextChar alphaCase programRunStop entryStatus
cursorEnabled shiftF shiftG previousCalcMode lastErrorCode nimNumberPart displayStack shortIntegerMask
shortIntegerSignBit temporaryInformation catalog lastCatalogPosition pcg32_global systemFlags systemFlags1
freeProgramBytes firstDisplayedLocalStepNumber numberOfLabels numberOfPrograms currentLocalStepNumber
currentProgramNumber allSubroutineLevels numberOfFormulae currentFormula SAVED_SIGMA_LASTX SAVED_SIGMA_lastAddRem
plotStatMx statMx loBinR nBins hiBinR screenUpdatingMode Norm_Key_00.func Norm_Key_00.funcParam
bcdDisplaySign LongPressM LongPressF calcModel bcdDisplay HOME3 backupVersion ramSizeInBlocks
numberOfFreeMemoryRegions freeMemoryRegions numberOfAllocatedMemoryRegions allocatedMemoryRegions ram fuzzRam
""".split() + oldBackups.POINTERS + [p + "Offset" for p in sorted(oldBackups.BYTE_POINTERS)]
TYPE_WORDS = "int64 uint64 int32 uint32 int16 uint16 int8 uint8 bool float double real real34 pelmoPtr hexDump".split()


def backup():
    path = folder("backup")
    for version, x, extra, taken, reason, expect in oldBackups.cases():
        write(path, "version%d" % version, "\n".join(oldBackups.backupLines(version, x, extra, True)) + "\n")
    # the faults found so far, mended: inputs of every run from now on
    saved = sys.argv
    sys.argv = ["unsoundBackups.py", path, "--compact"]
    unsoundBackups.main()
    sys.argv = saved
    os.remove(os.path.join(path, "cases.txt"))
    lines = oldBackups.backupLines(1014, 7, [], True)
    write(path, "cut", "\n".join(lines[:len(lines) // 3]) + "\n")
    write(path, "crlf", "\r\n".join(lines) + "\r\n")
    with open(os.path.join(HERE, "backup.dict"), "w") as out:
        out.write("# Names, type words and other words of the backup's lines\n")
        for word in VALUE_NAMES + TYPE_WORDS:
            out.write('"%s:"\n' % word)
        for word in ["65535 (0x3fffc)", ":hexDump:", "  '", "9.9e9999", "-9.9e9999999", "NaN", "sNaN", "\\x0a"]:
            out.write('"%s"\n' % word)


# ---- save and state files ----

LOAD_MODES = ["all", "programs", "registers", "namedVariables", "sums", "systemState", "registersPartial"]
LM_REGISTERS_PARTIAL = 6


def stateInput(mode, text, s=0, n=0, d=0):
    return bytes([mode, s, n, d]) + text.encode("utf-8")


def programBlocks(steps):
    """The PROGRAMS section of these steps, the end marker behind them: the
    count, the five pointer lines (current step at the first byte) and one
    line per 4-byte block, first byte least significant. Program memory ends
    at the end of the 65534 blocks of calculator memory."""
    data = bytes(steps) + b"\xff\xff"
    data += bytes(-len(data) % 4)
    blocks = len(data) // 4
    begin = 65534 - blocks
    free = len(steps)
    lines = ["PROGRAMS", str(blocks), str(begin), "0", str(begin + free // 4), str(free % 4), str(len(data) - free - 2)]
    lines += [str(struct.unpack_from("<I", data, 4 * i)[0]) for i in range(blocks)]
    return lines


def registerEntry(name, type_line, value, elements=()):
    return [name, type_line, value] + list(elements)


# Settings of the seeds: values within their ranges and a few beyond, keys of
# older files (printerOn, groupingGap, fgLN, one with a leading space).
OTHER_PAIRS = [("firstGregorianDay", "2361222"), ("denMax", "9999"), ("displayFormat", "1"), ("displayFormatDigits", "5"),
               ("shortIntegerWordSize", "24"), ("shortIntegerMode", "2"), ("significantDigits", "20"),
               ("currentAngularMode", "0"), ("roundingMode", "6"), ("displayStack", "3"),
               ("rngState", "0x853c49e6748fea9b 0xda3e39cb94b95bdb"), ("exponentLimit", "65535"),
               ("exponentHideLimit", "12"), ("calcModel", "62"), ("Norm_Key_00.func", "5"),
               ("Norm_Key_00.funcParam", "NoNormKeyParamDef"), ("Norm_Key_00.used", "1"), ("bcdDisplaySign", "3"),
               ("LongPressM", "5"), ("graph_dx", "0.500000"), ("graph_dy", "-1.250000"), ("PLOT_ZMY", "-3"),
               ("PLOT_AXIS", "1"), ("printerOn", "0"), ("printerModel", "1"), ("groupingGap", "4"), ("fgLN", "2"),
               (" gapItemLeft", "0")]


def fullStateLines():
    """A file of every section with a register of every type."""
    lines = stateFileGates.header(stateFileGates.FYREL, 10000023)
    entries = [
        registerEntry("R000", "Real", "-0"),
        registerEntry("R001", "Real:DEG", "1.234567890123456789012345678901234E+6144"),
        registerEntry("R002", "Cplx:RADp", "1 0.5"),
        registerEntry("R003", "Cplxp", "2 -3E-6176"),
        registerEntry("R004", "LonI", "-" + "9" * 60),
        registerEntry("R005", "Stri", "Grüße ∑"),
        registerEntry("R006", "Stri", ""),
        registerEntry("R007", "ShoI", "-0x1f 16"),
        registerEntry("R008", "Time", "3600"),
        registerEntry("R009", "Date", "63840000000"),
        registerEntry("R010", "Rema", "2 2", ["1", "2", "3", "4"]),
        registerEntry("R011", "Rema:DEGp", "2 1", ["1", "90"]),
        registerEntry("R012", "Cxma:GRADp", "1 2", ["1 2", "3 4"]),
        registerEntry("R013", "Conf", "0" * 1680),
        registerEntry("R014", "????", "???"),
        registerEntry("R099", "Real", "NaN"),
        registerEntry("R100", "Real", "Infinity"),
        registerEntry("R136", "Real", "7"),
    ]
    lines += ["GLOBAL_REGISTERS", str(len(entries))] + sum(entries, [])
    lines += ["GLOBAL_FLAGS", "65535 0 1 2 3 4 5 32768"]
    lines += ["LOCAL_REGISTERS", "3"] + registerEntry("R.00", "Real", "1") + registerEntry("R.01", "Date", "1")
    lines += registerEntry("R.02", "Stri", "loc")
    lines += ["LOCAL_FLAGS", "4294967295"]
    named = registerEntry("Vx", "Real", "2.5") + registerEntry("STATS", "Rema", "2 2", ["1", "2", "3", "4"])
    named += registerEntry("HISTO", "Rema", "1 2", ["5", "6"])
    lines += ["NAMED_VARIABLES", "3"] + named
    lines += ["STATISTICAL_SUMS", "28"] + ["2", "4", "6", "20", "12", "26"] + ["1.5E-3"] * 22
    lines += ["SYSTEM_FLAGS", "0x12345678", "SYSTEM_FLAGS1", "0xffffffff00000001"]
    lines += ["KEYBOARD_ASSIGNMENTS", "3", "21 1 2 3 4 5 6 7 8", "22 -1 0 0 0 0 0 0 0", "23 32767 -32768 0 0 0 0 0 0"]
    lines += ["KEYBOARD_ARGUMENTS", "2", "0 Vx", "221 Abcdefg"]
    lines += ["MYMENU", "18"] + ["0"] * 17 + ["12 Vx"]
    lines += ["MYALPHA", "18"] + ["0"] * 18
    lines += ["USER_MENUS", "1", "Mine", "18"] + ["-5"] + ["0"] * 17
    # LBL 'SM' with a sum loop, then LBL 'M' with XEQ 'S'
    lines += programBlocks([1, 253, 2, 83, 77, 114, 8, 1, 48, 44, 1, 1, 10, 51, 0, 45, 1, 10, 0, 2, 10, 51, 1, 133, 178,
                            1, 253, 1, 77, 114, 8, 1, 48, 3, 253, 1, 83, 133, 178])
    lines += ["EQUATIONS", "3", "E=m+c", "A+B=C", "y=sin(x)"]
    lines += ["OTHER_CONFIGURATION_STUFF", "00", "OTHER_CONFIGURATION_STUFF", "00"]
    for key, value in OTHER_PAIRS:
        lines += [key, value]
    lines += ["END_OTHER_PARAM"]
    return lines


def stateFile():
    path = folder("stateFile")
    full = fullStateLines()
    text = "\n".join(full) + "\n"
    for mode, name in enumerate(LOAD_MODES):
        write(path, "full_" + name, stateInput(mode, text, 2, 10, 50))
    # R-COPY's blocks: to lower, higher and the same registers, and a block
    # running past the end of the register table.
    for s, n, d in ((0, 15, 20), (10, 5, 0), (5, 10, 5), (99, 100, 200)):
        write(path, "partial_%d_%d_%d" % (s, n, d), stateInput(LM_REGISTERS_PARTIAL, text, s, n, d))
    # Every version gate, in a whole and a partial mode.
    gates = os.path.join(path, "gates")
    saved = sys.argv
    sys.argv = ["stateFileGates.py", gates]
    stateFileGates.main()
    sys.argv = saved
    for name in sorted(os.listdir(gates)):
        if name.endswith(".sqk"):
            with open(os.path.join(gates, name), encoding="utf-8") as f:
                gate = f.read()
            write(path, name[:-4], stateInput(0, gate))
            write(path, name[:-4] + "_system", stateInput(5, gate))
    shutil.rmtree(gates)
    # the faults found so far, mended: inputs of every run from now on, in
    # the load modes they broke
    findings = os.path.join(HERE, "..", "data", "files", "stateFileFindings")
    for name, modes in (("repeatedLocalRegisters", (0, 2)), ("repeatedKeyAssignments", (0, 5))):
        with open(os.path.join(findings, name + ".sqk"), "rb") as f:
            found = f.read()
        for mode in modes:
            write(path, "%s_%s" % (name, LOAD_MODES[mode]), bytes([mode, 0, 10, 0]) + found)
    write(path, "crlf", stateInput(0, text.replace("\n", "\r\n")))
    write(path, "lfcr", stateInput(2, text.replace("\n", "\n\r")))
    write(path, "cut", stateInput(0, "\n".join(full[:len(full) // 2]) + "\n"))
    write(path, "noPrograms", stateInput(1, "\n".join(stateFileGates.header(stateFileGates.FYREL, 10000023)
                                                       + ["PROGRAMS", "65535", "65535", "0", "65535", "0", "0"]
                                                       + ["OTHER_CONFIGURATION_STUFF", "00", "END_OTHER_PARAM"]) + "\n"))
    with open(os.path.join(HERE, "stateFile.dict"), "w") as out:
        out.write("# Section names, type words and keys of the save and state files\n")
        words = ["SAVE_FILE_REVISION", "Fyrel_save_file_00", "Pelmo_save_file_00", "GLOBAL_REGISTERS", "GLOBAL_FLAGS",
                 "LOCAL_REGISTERS", "LOCAL_FLAGS", "NAMED_VARIABLES", "STATISTICAL_SUMS", "SYSTEM_FLAGS", "SYSTEM_FLAGS1",
                 "KEYBOARD_ASSIGNMENTS", "KEYBOARD_ARGUMENTS", "MYMENU", "MYALPHA", "USER_MENUS", "PROGRAMS",
                 "EQUATIONS", "OTHER_CONFIGURATION_STUFF", "END_OTHER_PARAM", "STATS", "HISTO"]
        words += ["Real", "Cplx", "LonI", "Stri", "ShoI", "Time", "Date", "Rema", "Cxma", "Conf", "????",
                  ":RAD", ":GRAD", ":DEG", ":DMS", ":MULTPI", ":???"]
        words += [key.strip() for key, value in OTHER_PAIRS] + ["HOME3", "eRPN", "topHex", "bcdDisplay", "Norm_Key_00_VAR"]
        words += ["65535", "65534", "0x", "4095", "10000020", "10000023", "NaN", "-Infinity", "E+6144", "R.", "R1"]
        # Whole lines but for the angle suffixes, which follow a type word.
        for word in words:
            out.write('"%s"\n' % word if word.startswith(":") else '"%s\\x0a"\n' % word)


PROGRAM_HEADER = "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n"


def programFile(steps, trailer=""):
    return PROGRAM_HEADER + "%d\n" % len(steps) + "".join("%d\n" % b for b in steps) + trailer


def readp():
    path = folder("readp")
    # LBL 'SM' ... END, a sum loop; LBL 'M' with XEQ 'S'; local labels.
    write(path, "sumLoop", programFile([1, 253, 2, 83, 77, 114, 8, 1, 48, 44, 1, 1, 10, 51, 0, 45, 1, 10, 0, 2, 10, 51, 1, 133, 178]))
    write(path, "calls", programFile([1, 253, 1, 77, 114, 8, 1, 48, 3, 253, 1, 83, 3, 253, 1, 83, 133, 178]))
    write(path, "localLabels", programFile([1, 253, 1, 80, 2, 10, 114, 8, 1, 49, 1, 10, 114, 8, 1, 50, 133, 178]))
    write(path, "endMarker", programFile([1, 253, 1, 81, 133, 178], "255\n255\n"))
    write(path, "ombri", programFile([1, 253, 1, 79, 133, 178]).replace("Pelmo_program", "Ombri_program"))
    write(path, "hexCount", PROGRAM_HEADER + "0x6\n1\n0375\n1\n82\n133\n178\n")
    write(path, "crlf", programFile([1, 253, 1, 84, 133, 178]).replace("\n", "\r\n"))
    write(path, "noEnd", programFile([1, 253, 1, 85, 114, 8, 1, 51]))
    # the fault found so far, mended: a parameter cut after its first byte
    write(path, "cutParameter", programFile([1, 253, 1, 81, 55, 255]))


def testPrograms():
    path = folder("testPrograms")
    for name, steps in [("oneProgram", [1, 253, 1, 80, 114, 8, 1, 49, 133, 178]),
                        ("twoPrograms", [1, 253, 1, 65, 133, 178, 1, 253, 1, 66, 3, 253, 1, 65, 133, 178]),
                        ("empty", [])]:
        data = bytes(steps) + b"\xff\xff"
        write(path, name, struct.pack("<I", len(data)) + data)
    write(path, "short", struct.pack("<I", 40) + b"\x01\xfd")


def styleSheet():
    path = folder("styleSheet")
    write(path, "macros", "/* Replace $FACE with #3a4049 */\n/* Replace $FACEHOVER with #4a515c */\n"
                          "button { background-color: $FACE; }\nbutton:hover { color: $FACEHOVER; }\n")
    write(path, "longerValue", "/* Replace $A with 1234567890px */\n$A $A $A { margin: $A; }\n")
    write(path, "comments", "/* a comment */ a { content: \"/* not one\"; } /* Replace $X with 1 */ b { x: $X; }\n")
    write(path, "escapes", "a { content: '\\'' } b { content: \"\\\"\" } c\\{ }\n")
    write(path, "openComment", "a { } /* never closed")
    with open(os.path.join(HERE, "..", "..", "res", "pelmo_pre.css"), "rb") as sheet:
        write(path, "projectSheet", sheet.read())


if __name__ == "__main__":
    backup()
    readp()
    testPrograms()
    styleSheet()
    stateFile()
