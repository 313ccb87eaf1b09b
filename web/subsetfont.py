#!/usr/bin/env python3
"""Makes the web edition's Japanese face: the glyphs the game's texts use,
taken from IPAPGothic, under a name of its own.

The IPA Font License lets a derived font be shipped under the same licence
but not under a name that is or contains the original's, so the subset is
called Ponorika Gothic. Every other name record (copyright, licence, maker)
is kept as it was.

Usage: subsetfont.py ORIGINAL.ttf OUT.ttf SOURCE...
The characters are those of the SOURCE files, every printable ASCII and
full-width digit besides (the game writes numbers in both).
"""
import sys

from fontTools import subset

FAMILY = "Ponorika Gothic"
POSTSCRIPT = "PonorikaGothic"
# Family, unique id, full name, PostScript name, typographic family.
RENAMED = {1: FAMILY, 3: POSTSCRIPT + "-Regular", 4: FAMILY, 6: POSTSCRIPT, 16: FAMILY}


def characters(paths):
    text = {chr(c) for c in range(0x20, 0x7F)}
    text |= {chr(c) for c in range(0xFF10, 0xFF1A)}
    text |= {"\u3000", "\u30fb", "\u3001", "\u3002"}
    # Every kana: the game takes a face only if it can write all of them.
    text |= {chr(c) for c in range(0x3041, 0x3097)}
    text |= {chr(c) for c in range(0x30A1, 0x30F7)}
    for path in paths:
        with open(path, encoding="utf-8") as source:
            text |= {c for c in source.read() if c.isprintable()}
    return "".join(sorted(text))


def main():
    original, out, *sources = sys.argv[1:]
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    font = subset.load_font(original, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(sources))
    subsetter.subset(font)
    names = font["name"]
    names.names = [n for n in names.names if n.nameID not in RENAMED and n.nameID != 17]
    for name_id, value in RENAMED.items():
        names.setName(value, name_id, 3, 1, 0x409)
    font.save(out)


if __name__ == "__main__":
    main()
