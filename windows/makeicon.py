#!/usr/bin/env python3
"""Packs square PNG images into one Windows icon file, each kept as PNG, as
Windows Vista and later read them.

Usage: makeicon.py OUT.ico IN.png...
"""
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("makeicon: not a PNG image")
    return struct.unpack(">II", png[16:24])


def main():
    out, sources = sys.argv[1], sys.argv[2:]
    images = [open(path, "rb").read() for path in sources]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for png in images:
        width, height = size_of(png)
        # 256 is written as 0, the largest size an entry's byte can hold.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                               len(png), offset)
        offset += len(png)
    with open(out, "wb") as ico:
        ico.write(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
