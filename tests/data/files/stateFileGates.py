#!/usr/bin/env python3
"""Writes state files of every version gate of the save and state file
format, from the format's tables alone (not by the calculator's writer), and
a list of what loading each must give.

Usage: stateFileGates.py FOLDER

FOLDER receives one file per case, <name>.sqk, and cases.txt with one line
per check: "<name> | <probe> | <expected>". Probes:
  flag NAME        the system flag NAME (0 or 1) after LOAD of the file
  equation         the text of equation 0
  R05              register R05 as decimal text
  version          the version the reader took from the header
  calcModel        the layout code
  key0primary      the primary item of key 0 of the user layout
  normKeyFunc      the item of the NRM key
The calculator before each load: the reset, layout 61, NRM key item 0 and
the primary item of key 0 as the reset leaves it (the probe key0primary
compares with 'kept').
"""
import os
import sys

FYREL = "Fyrel_save_file_00"
PELMO = "Pelmo_save_file_00"


def header(identifier, version):
    return ["SAVE_FILE_REVISION", "0", identifier, str(version)]


def body(extra_pairs=(), equations=(), keys=None):
    lines = ["GLOBAL_REGISTERS", "1", "R005", "Real", "7.25"]
    lines += ["GLOBAL_FLAGS", " ".join(["0"] * 8)]
    lines += ["LOCAL_REGISTERS", "0"]
    lines += ["NAMED_VARIABLES", "0"]
    lines += ["STATISTICAL_SUMS", "0"]
    # All system flags clear: what a version's upgrade sets shows.
    lines += ["SYSTEM_FLAGS", "0x0", "SYSTEM_FLAGS1", "0x0"]
    if keys is not None:
        lines += ["KEYBOARD_ASSIGNMENTS", str(len(keys))]
        lines += [" ".join(str(v) for v in key) for key in keys]
    lines += ["EQUATIONS", str(len(equations))] + list(equations)
    lines += ["OTHER_CONFIGURATION_STUFF", "00", "OTHER_CONFIGURATION_STUFF", "00"]
    for key, value in extra_pairs:
        lines += [key, value]
    lines += ["END_OTHER_PARAM"]
    return lines


def write(folder, name, lines):
    with open(os.path.join(folder, name + ".sqk"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    cases = []
    # Upgrades by version: each applies to files of its version and older.
    # (version gate, key pair written, flag it sets)
    flag_gates = [
        (10000011, ("eRPN", "1"), "ERPN"),
        (10000018, ("topHex", "1"), "TOPHEX"),
        (10000019, ("bcdDisplay", "1"), "BCD"),
        (10000021, ("HOME3", "1"), "HOME_TRIPLE"),
    ]
    for gate, pair, flag in flag_gates:
        for version, expected in ((gate, 1), (gate + 1, 0)):
            name = "v%d_%s" % (version, flag)
            write(folder, name, header(FYREL, version) + body(extra_pairs=[pair]))
            cases.append((name, "flag " + flag, str(expected)))
            cases.append((name, "version", str(version)))
            cases.append((name, "R05", "7.25"))
    # The system-flag sections: the default status bar up to 10000005 (it
    # sets SBdate), MONIT up to 10000008.
    for version, sb, monit in ((10000005, 1, 1), (10000006, 0, 1), (10000008, 0, 1), (10000009, 0, 0)):
        name = "v%d_flags" % version
        write(folder, name, header(FYREL, version) + body())
        cases.append((name, "flag SBdate", str(sb)))
        cases.append((name, "flag MONIT", str(monit)))
    # Equations of 10000020 and older name constants without "#".
    for version, text in ((10000020, "E=m+#c"), (10000021, "E=m+c")):
        name = "v%d_equation" % version
        write(folder, name, header(FYREL, version) + body(equations=["E=m+c"]))
        cases.append((name, "equation", text))
    # The newest versions read as they are.
    for version in (10000022, 10000023):
        name = "v%d" % version
        write(folder, name, header(FYREL, version) + body(extra_pairs=[("HOME3", "1")]))
        cases.append((name, "version", str(version)))
        cases.append((name, "flag HOME_TRIPLE", "0"))
        cases.append((name, "R05", "7.25"))
    # Without the header the first line is lost and the version is 0: every
    # upgrade applies.
    name = "noHeader"
    write(folder, name, ["a first line that is lost"] + body(extra_pairs=[("eRPN", "1")], equations=["E=m+c"]))
    cases += [(name, "version", "0"), (name, "flag MONIT", "1"), (name, "flag SBdate", "1"),
              (name, "flag ERPN", "1"), (name, "equation", "E=m+#c"), (name, "R05", "7.25")]
    # Versions outside 10000000..20000000 read as 0.
    for version in (9999999, 20000001):
        name = "v%d_outside" % version
        write(folder, name, header(FYREL, version) + body())
        cases += [(name, "version", "0"), (name, "flag MONIT", "1")]
    # A file of the other layout model leaves the keys, the NRM key and the
    # layout; one of this model takes them.
    keys = [[21, 1, 2, 3, 4, 5, 6, 7, 8]]
    pairs = [("calcModel", "63"), ("Norm_Key_00.func", "5")]
    write(folder, "pelmoFile", header(PELMO, 10000023) + body(extra_pairs=pairs, keys=keys))
    cases += [("pelmoFile", "calcModel", "61"), ("pelmoFile", "key0primary", "kept"), ("pelmoFile", "normKeyFunc", "0"),
              ("pelmoFile", "R05", "7.25")]
    write(folder, "fyrelFile", header(FYREL, 10000023) + body(extra_pairs=pairs, keys=keys))
    cases += [("fyrelFile", "calcModel", "63"), ("fyrelFile", "key0primary", "1"), ("fyrelFile", "normKeyFunc", "5")]
    with open(os.path.join(folder, "cases.txt"), "w") as f:
        for case in cases:
            f.write(" | ".join(case) + "\n")


if __name__ == "__main__":
    main()
