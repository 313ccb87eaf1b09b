#!/usr/bin/env python3
"""Writes IPAPGothic without its katakana, under its own name: a face that a
desktop could list first and yet cannot write every word of the game.

Usage: withoutkatakana.py ORIGINAL.ttf OUT.ttf
"""
import sys

from fontTools import subset


def main():
    original, out = sys.argv[1:]
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    font = subset.load_font(original, options)
    kept = [c for c in font.getBestCmap() if not 0x30A1 <= c <= 0x30F6]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=kept)
    subsetter.subset(font)
    font.save(out)


if __name__ == "__main__":
    main()
