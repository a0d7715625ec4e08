#!/usr/bin/python3
"""Writes the seed inputs of the fuzz targets into tests/fuzz/<target>/ and
the dictionary of the backup target (tests/fuzz/backup.dict).

Usage: makeCorpus.py   (from anywhere; the folders are beside this script)
The seeds are small files of each reader's format, written from the format:
the backup in the fuzz target's compact form (no memory dump, "fuzzRam"
lines for the memory that is not zero), program files, test-program files
and style sheets.
"""
import os
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "data", "files"))
import oldBackups  # noqa: E402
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
""".split() + oldBackups.POINTERS + [p + "Offset" for p in oldBackups.BYTE_POINTERS]
TYPE_WORDS = "int64 uint64 int32 uint32 int16 uint16 int8 uint8 bool float double real real34 pelmoPtr hexDump".split()


def backup():
    path = folder("backup")
    for version, x, extra, taken, expect in oldBackups.cases():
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
