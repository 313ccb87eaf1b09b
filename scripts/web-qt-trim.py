#!/usr/bin/env python3
"""Leaves out of Qt for WebAssembly what the page never shows, to lighten it:
the DejaVu faces the browser's platform bundles (the game draws with its own
face) and the style's images (icons for dialogs, docks and title bars, which
the game has none of).

Usage: web-qt-trim.py QTBASE_SOURCE_DIR
Fails where the source no longer has what it takes out, so that a new Qt is
looked at rather than left heavy.
"""
import pathlib
import re
import sys

# Each file and the resources taken out of it.
RESOURCES = {
    "src/plugins/platforms/wasm/CMakeLists.txt": ["wasmfonts"],
    "src/widgets/CMakeLists.txt": ["qstyle", "qstyle1", "qstyle_fusion"],
}
# Each file and the lines that load one of those resources by name.
LOADS = {
    "src/widgets/kernel/qapplication.cpp": ["    Q_INIT_RESOURCE(qstyle);\n"],
}


def main():
    source = pathlib.Path(sys.argv[1])
    for name, resources in RESOURCES.items():
        path = source / name
        text = path.read_text()
        for resource in resources:
            call = re.compile(r'qt_internal_add_resource\(\w+ "%s"[^)]*\)\n' % re.escape(resource))
            text, found = call.subn("", text)
            if found != 1:
                sys.exit(f"web-qt-trim: no resource {resource} in {path}")
        path.write_text(text)
    for name, lines in LOADS.items():
        path = source / name
        text = path.read_text()
        for line in lines:
            if text.count(line) != 1:
                sys.exit(f"web-qt-trim: no line {line.strip()} in {path}")
            text = text.replace(line, "")
        path.write_text(text)


if __name__ == "__main__":
    main()
