"""Start-up as the screen sees it: a program is spawned and watched from the
X server's side, as a window manager would watch it. The watcher listens to
the root window's substructure events, so it hears every top-level window
created and mapped; it asks the Damage extension to report what is drawn in
each, so it hears the first frame too. Each moment is read from the steady
clock as the event arrives, against the reading just before the spawn.

Used by runner.py; run alone it prints one start of each program given:
    outside.py PROGRAM...
"""
import os
import select
import signal
import sys
import time

from Xlib import X, display
from Xlib.error import BadDrawable, BadWindow
from Xlib.ext import damage, xtest


class Watcher:
    """One connection to the X server, hearing the top-level windows of
    whatever runs on it."""

    def __init__(self, name=None):
        self.d = display.Display(name)
        if not self.d.has_extension("DAMAGE"):
            raise SystemExit("bench: the X server has no Damage extension")
        self.d.damage_query_version()
        # A window may be gone before its damage is asked for: that is no
        # fault of the program's or the watcher's.
        self.d.set_error_handler(self._ignore_gone)
        self.damage_event = self.d.extension_event.DamageNotify
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.reset()

    @staticmethod
    def _ignore_gone(error, request):
        if not isinstance(error, (BadDrawable, BadWindow)):
            print(f"bench: X error {error}", file=sys.stderr)

    def reset(self):
        self.windows = {}  # id -> {"created", "mapped", "size", "drawn", "covered"}
        self.damages = []

    def close(self):
        self.d.close()

    def _handle(self, event, now):
        if event.type == X.CreateNotify:
            if event.parent.id != self.root.id:
                return
            window = event.window
            self.windows[window.id] = {"created": now, "size": (event.width, event.height),
                                       "mapped": None, "drawn": None, "covered": None,
                                       "area": 0}
            # Asked for at once: the program draws only once it has been
            # told its window is exposed, which comes after this request.
            self.damages.append(window.damage_create(damage.DamageReportRawRectangles))
            self.d.flush()
        elif event.type == X.ConfigureNotify:
            w = self.windows.get(event.window.id)
            if w is not None:
                w["size"] = (event.width, event.height)
        elif event.type == X.MapNotify:
            w = self.windows.get(event.window.id)
            if w is not None and w["mapped"] is None and not event.override:
                w["mapped"] = now
        elif event.type == self.damage_event:
            w = self.windows.get(event.drawable.id)
            if w is None or w["mapped"] is None:
                return
            if w["drawn"] is None:
                w["drawn"] = now
            w["area"] += event.area.width * event.area.height
            width, height = w["size"]
            if w["covered"] is None and w["area"] >= width * height:
                w["covered"] = now

    def pump(self, timeout):
        """Handles every event that arrives within the timeout (s)."""
        fd = self.d.fileno()
        deadline = time.monotonic() + timeout
        while True:
            while self.d.pending_events():
                self._handle(self.d.next_event(), time.monotonic_ns())
            left = deadline - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                now = time.monotonic_ns()
                # Reading blocks only until what select saw is read.
                self.d.pending_events()
                while self.d.pending_events():
                    self._handle(self.d.next_event(), now)

    def wait_for(self, condition, timeout):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            self.pump(0.005)
        return True

    def mapped(self, since=0):
        """The windows mapped after `since`, earliest first."""
        found = [w for w in self.windows.values() if w["mapped"] and w["mapped"] > since]
        return sorted(found, key=lambda w: w["mapped"])

    def first_framed(self, since=0):
        """The first window mapped after `since`, once its whole inside has
        been drawn; None until then."""
        found = self.mapped(since)
        return found[0] if found and found[0]["covered"] else None

    def click(self, x, y):
        """A press and release of the first button at (x, y), as the pointer
        would give them; the moment the release is sent."""
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        self.d.sync()
        time.sleep(0.05)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        sent = time.monotonic_ns()
        self.d.flush()
        return sent


def spawn(args, env, err):
    environment = dict(os.environ, **(env or {}))
    actions = [
        (os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_OPEN, 2, err, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
    ]
    started = time.monotonic_ns()
    pid = os.posix_spawn(args[0], args, environment, file_actions=actions, setsigmask=())
    return pid, started


def end(pid):
    """Ends the program and returns its peak memory (max RSS, KiB)."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_maxrss


def start_once(watcher, args, env, err, settle=0.3, timeout=30):
    """Spawn to the first top-level window mapped, and to its first whole
    frame (ms); and the peak memory once it has been left alone for `settle`
    seconds more (KiB)."""
    watcher.reset()
    pid, started = spawn(args, env, err)
    if not watcher.wait_for(lambda: watcher.first_framed(started), timeout):
        end(pid)
        raise SystemExit(f"bench: {args[0]} drew no window within {timeout} s (see {err})")
    w = watcher.first_framed(started)
    watcher.pump(settle)
    rss = end(pid)
    return (w["mapped"] - started) / 1e6, (w["covered"] - started) / 1e6, rss


def open_game_once(watcher, program, env, err, timeout=30):
    """The real program: its title's menu command "はじめる" clicked, to the
    game screen mapped and to its first whole frame (ms)."""
    watcher.reset()
    pid, started = spawn([program], env, err)
    try:
        if not watcher.wait_for(lambda: watcher.first_framed(started), timeout):
            raise SystemExit(f"bench: {program} showed no title (see {err})")
        # Left alone a while, as a child reads the title before choosing.
        watcher.pump(1.0)
        title = watcher.d.create_resource_object(
            "window", next(k for k, w in watcher.windows.items() if w["mapped"]))
        place = title.get_geometry()
        # "はじめる" is the menu bar's second command.
        sent = watcher.click(place.x + 125, place.y + 11)
        if not watcher.wait_for(lambda: watcher.first_framed(sent), timeout):
            raise SystemExit(f"bench: {program} showed no game screen (see {err})")
        w = watcher.first_framed(sent)
        return (w["mapped"] - sent) / 1e6, (w["covered"] - sent) / 1e6
    finally:
        end(pid)


if __name__ == "__main__":
    watcher = Watcher()
    for program in sys.argv[1:]:
        mapped, framed, rss = start_once(watcher, program.split(), {"QT_QPA_PLATFORM": "xcb"},
                                         "/tmp/outside.err")
        print(f"{program}: mapped {mapped:.1f} ms, first frame {framed:.1f} ms, "
              f"max RSS {rss / 1024:.1f} MiB")
