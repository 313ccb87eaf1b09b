#!/usr/bin/python3
"""Looks at the program's windows on the X server, as the window tests need.

  xprobe.py screens PID         the program's viewable windows: ID NAME WxH+X+Y
  xprobe.py state ID            what the game screen shows: Ready, Flying, Bonus,
                                Finished, or Between while it changes
  xprobe.py wait ID STATES SECS waits until the game screen shows one of
                                STATES (comma-separated), and prints it
  xprobe.py play ID SECS        clicks Start each time the game screen shows
                                Ready, until it shows Finished, and prints how
                                many questions it started
  xprobe.py menu ID [SCALE]     where the items of the window's menu bar are:
                                one line "X Y" for each, from the left
  xprobe.py frame ID            the window manager's frame round the window:
                                "LEFT RIGHT TOP BOTTOM", 0 0 0 0 for none
  xprobe.py top ID RRGGBB       the first row, down the window's left edge,
                                in that colour: where the inside below the
                                menu bar begins
  xprobe.py pixel ID X Y        the colour at a point of the window: RRGGBB
  (menu and top look once the window's picture has settled, for up to 5 s)
  xprobe.py close ID            sends WM_DELETE_WINDOW, as a window manager's
                                close button does, with no window manager
  xprobe.py png ID FILE         saves what the window shows, to look at
"""
import struct
import sys
import time
import zlib

from Xlib import X, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

# Names go out in UTF-8 whatever the locale, as the scripts compare them.
sys.stdout.reconfigure(encoding="utf-8")
d = display.Display()
root = d.screen().root
NET_WM_PID = d.intern_atom("_NET_WM_PID")
NET_WM_NAME = d.intern_atom("_NET_WM_NAME")
NET_FRAME_EXTENTS = d.intern_atom("_NET_FRAME_EXTENTS")
UTF8 = d.intern_atom("UTF8_STRING")
WM_PROTOCOLS = d.intern_atom("WM_PROTOCOLS")
WM_DELETE_WINDOW = d.intern_atom("WM_DELETE_WINDOW")

# The game screen's background, and where its controls are, in pixels of
# its inside (twips / 15).
BACKGROUND = (0xFF, 0xFF, 0xC0)
START = (241, 388)  # inside the bevel of cmdstart
START_MIDDLE = (277, 399)
ARROW = (322, 399)  # the left border of imgup
BOARD = (105, 245)  # the left border of im(0)
RESULTS = (549, 164)  # inside Label2
RESULTS_BACK = (0xC0, 0xC0, 0xFF)


def name(w):
    prop = w.get_full_property(NET_WM_NAME, UTF8)
    if prop:
        return prop.value.decode("utf-8")
    prop = w.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
    return prop.value.decode("latin-1") if prop else None


def screens(pid):
    found = []

    def walk(w):
        # Windows come and go meanwhile, the window manager's among them: one
        # gone before it is asked about is passed over.
        try:
            if w.get_attributes().map_state != X.IsViewable:
                return
            children = w.query_tree().children
            prop = w.get_full_property(NET_WM_PID, Xatom.CARDINAL)
            if prop and prop.value[0] == pid and name(w):
                g = w.get_geometry()
                if g.width > 1 and g.height > 1:
                    at = w.translate_coords(root, 0, 0)
                    found.append((w.id, name(w), g.width, g.height, -at.x, -at.y))
                    return
        except error.XError:
            return
        for c in children:
            walk(c)

    walk(root)
    return found


def pixel(w, x, y):
    image = w.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    b, g, r = image.data[0], image.data[1], image.data[2]
    return (r, g, b)


def state(w):
    try:
        shown = {k: pixel(w, *p) for k, p in
                 {"start": START, "arrow": ARROW, "board": BOARD, "results": RESULTS}.items()}
    except Exception:
        return "Gone"
    start = shown["start"] != BACKGROUND
    arrows = shown["arrow"] != BACKGROUND
    board = shown["board"] != BACKGROUND
    if shown["results"] == RESULTS_BACK:
        return "Finished"
    if start and not arrows:
        return "Ready"
    if not start and arrows and not board:
        return "Flying"
    if not start and board:
        return "Bonus"
    return "Between"


def play(w, seconds):
    """Plays whole questions by Start alone, as fast as the game lets it: a
    question is counted when, after a click, the screen leaves Ready. A click
    the screen has not taken within two seconds is sent again."""
    at = root.translate_coords(w, *START_MIDDLE)
    deadline = time.monotonic() + seconds
    questions = 0
    clicked = None
    while time.monotonic() < deadline:
        shown = state(w)
        if shown == "Finished":
            return questions
        if shown == "Ready":
            if clicked is None or time.monotonic() - clicked > 2:
                xtest.fake_input(d, X.MotionNotify, x=at.x, y=at.y)
                xtest.fake_input(d, X.ButtonPress, 1)
                xtest.fake_input(d, X.ButtonRelease, 1)
                d.sync()
                clicked = time.monotonic()
        elif clicked is not None:
            questions += 1
            clicked = None
        time.sleep(0.001)
    return None


def menu(w, scale=1):
    """Finds the captions on the menu bar's row by their ink: runs of columns
    that differ from the bar's colour, parted by wide gaps. The bar runs down
    the window's left edge as far as its colour does, and its own bottom edge
    is left out."""
    g = w.get_geometry()
    colour = pixel(w, 1, 1)
    bottom = next((y for y in range(g.height) if pixel(w, 1, y) != colour), g.height)
    top, height = 2 * scale, bottom - 4 * scale
    image = w.get_image(0, top, g.width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    bar = data[0:3]
    inked = [any(data[(y * g.width + x) * 4:(y * g.width + x) * 4 + 3] != bar
                 for y in range(height)) for x in range(g.width)]
    items, first, last = [], None, None
    for x, ink in enumerate(inked + [False] * (12 * scale)):
        if ink:
            first = x if first is None else first
            last = x
        elif first is not None and x - last > 10 * scale:
            items.append(((first + last) // 2, top + height // 2))
            first = None
    return items


def frame(w):
    prop = w.get_full_property(NET_FRAME_EXTENTS, Xatom.CARDINAL)
    return list(prop.value) if prop else [0, 0, 0, 0]


def inside_top(w, colour):
    g = w.get_geometry()
    for y in range(g.height):
        if pixel(w, 1, y) == colour:
            return y
    return g.height


def settled(w, timeout=5):
    """Returns once the window shows a picture that stays the same for a
    tenth of a second: a window just mapped is drawn a moment later, and a
    large picture reaches the X server in strips."""
    def picture():
        g = w.get_geometry()
        return w.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data

    deadline = time.monotonic() + timeout
    seen = picture()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        again = picture()
        if again == seen and again != again[:4] * (len(again) // 4):
            return
        seen = again


def png(w, path):
    g = w.get_geometry()
    image = w.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
    rows = b""
    for y in range(g.height):
        line = image.data[y * g.width * 4:(y + 1) * g.width * 4]
        rows += b"\0" + b"".join(bytes((line[i + 2], line[i + 1], line[i]))
                                 for i in range(0, len(line), 4))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", g.width, g.height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    command = argv[1]
    if command == "screens":
        for s in screens(int(argv[2])):
            print("0x%x %s %dx%d+%d+%d" % s)
        return 0
    w = d.create_resource_object("window", int(argv[2], 0))
    if command == "state":
        print(state(w))
        return 0
    if command == "wait":
        wanted = argv[3].split(",")
        deadline = time.monotonic() + float(argv[4])
        while time.monotonic() < deadline:
            shown = state(w)
            if shown in wanted:
                print(shown)
                return 0
            time.sleep(0.01)
        print("the game screen shows %s, not %s" % (state(w), argv[3]), file=sys.stderr)
        return 1
    if command == "play":
        questions = play(w, float(argv[3]))
        if questions is None:
            print("the game screen shows %s, not Finished" % state(w), file=sys.stderr)
            return 1
        print(questions)
        return 0
    if command == "menu":
        settled(w)
        for x, y in menu(w, int(argv[3]) if len(argv) > 3 else 1):
            print(x, y)
        return 0
    if command == "frame":
        print(*frame(w))
        return 0
    if command == "top":
        settled(w)
        print(inside_top(w, tuple(bytes.fromhex(argv[3]))))
        return 0
    if command == "pixel":
        print("%02X%02X%02X" % pixel(w, int(argv[3]), int(argv[4])))
        return 0
    if command == "close":
        message = event.ClientMessage(window=w, client_type=WM_PROTOCOLS,
                                      data=(32, [WM_DELETE_WINDOW, X.CurrentTime, 0, 0, 0]))
        w.send_event(message, event_mask=X.NoEventMask)
        d.sync()
        return 0
    if command == "png":
        png(w, argv[3])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
