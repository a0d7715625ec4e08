#!/usr/bin/python3
# Checks every .bmp file of a menu-dump folder against the one-bit BMP
# layout of a softkey-band picture, read field by field with struct:
# 400 x 69 pixels, bottom-up rows of 52 bytes, a two-entry palette (the
# light LCD background, black). Prints the number of files checked and
# exits 1 at the first file that differs.
import os
import struct
import sys

WIDTH, HEIGHT, ROW = 400, 69, 52
PIXELS = HEIGHT * ROW
SIZE = 130 + PIXELS

def check(path):
    data = open(path, 'rb').read()
    if len(data) != SIZE:
        return 'size %d, not %d' % (len(data), SIZE)
    if data[0:2] != b'BM':
        return 'no BM mark'
    fields = struct.unpack_from('<IIIIiiHHIIiiII', data, 2)
    expected = (SIZE, 0, 130, 108, WIDTH, HEIGHT, 1, 1, 0, PIXELS, 6780, 6780, 2, 2)
    if fields != expected:
        return 'header %r, not %r' % (fields, expected)
    if data[54:58] != b'BGRs' or any(data[58:106]) or struct.unpack_from('<I', data, 106)[0] != 2 or any(data[110:122]):
        return 'colour-space block'
    if data[122:126] != bytes([0xCC, 0xF5, 0xDF, 0x00]) or data[126:130] != bytes(4):
        return 'palette'
    for r in range(HEIGHT):
        if data[130 + r * ROW + 50:130 + (r + 1) * ROW] != b'\0\0':
            return 'padding of stored row %d' % r
    return None

def main():
    folder = sys.argv[1]
    names = sorted(n for n in os.listdir(folder) if n.endswith('.bmp'))
    for name in names:
        fault = check(os.path.join(folder, name))
        if fault is not None:
            print('%s: %s' % (name, fault))
            return 1
    print('%d files checked' % len(names))
    return 0 if names else 1

if __name__ == '__main__':
    sys.exit(main())
