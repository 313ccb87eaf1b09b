#!/usr/bin/env python3
"""Writes one face of a font collection (.ttc) as a font file of its own, every
table but the header's checksum copied unchanged: Qt 6.8's offscreen platform
on Windows reads from its folder files of one face only, no .ttc.

Usage: facefromcollection.py COLLECTION.ttc INDEX OUT.otf
"""
import sys

from fontTools.ttLib import TTCollection


def main():
    collection, index, out = sys.argv[1:]
    face = TTCollection(collection, lazy=True)[int(index)]
    face.recalcTimestamp = False
    face.save(out)


if __name__ == "__main__":
    main()
