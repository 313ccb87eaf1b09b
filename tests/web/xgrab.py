#!/usr/bin/env python3
"""Writes the X screen's own pixels, the whole root window, as a PNG to stdout."""

import struct
import sys
import zlib

from Xlib import X, display


def main():
    root = display.Display().screen().root
    g = root.get_geometry()
    data = root.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data
    # The server's pixels are blue, green, red and a spare byte each.
    rgb = bytearray(g.width * g.height * 3)
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    stride = g.width * 3
    rows = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(g.height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))

    sys.stdout.buffer.write(
        b"\x89PNG\r\n\x1a\n" +
        chunk(b"IHDR", struct.pack(">IIBBBBB", g.width, g.height, 8, 2, 0, 0, 0)) +
        chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
