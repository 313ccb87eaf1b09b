"""Runs Orca with its debug log written line by line, so that no line is
lost when Orca is stopped. Usage: orcalog.py LOG [ORCA-ARG...]"""

import builtins
import sys

log = sys.argv[1]
sys.argv = ["orca", "--debug-file=" + log] + sys.argv[2:]
_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log:
        return _open(file, mode, 1, *args[1:], **kwargs)
    return _open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
with _open("/usr/bin/orca") as launcher:
    code = compile(launcher.read(), "/usr/bin/orca", "exec")
exec(code, {"__name__": "__main__"})
