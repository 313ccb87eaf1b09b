"""Plays one question of the game as a screen reader user would, through
AT-SPI alone: opens the game from the title's menu, presses Start, reads the
question, steers the balloon to the quotient with the arrow buttons, and
listens for the mark, the points and the total. What shows and hides is told
as both showing and visible, so that a client keeping the states it was told,
as Orca does, finds on the screen what is there. Exits non-zero on a fault."""

import os
import sys
import traceback

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 60
heard = []
# (state, name, 1 or 0) for each object that showed or hid.
states_told = []


def fail(message):
    # Raised from inside the main loop, an exception would only be printed.
    print("FAIL:", message, file=sys.stderr, flush=True)
    os._exit(1)


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def press(node):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        fail(f"{node.name!r} has no press action: {names}")
    actions.doAction(names.index("Press"))


def row_words(balloon):
    # What a screen reader speaks of the balloon's value: its valuetext
    # attribute where the toolkit tells attributes, its text where it does not.
    attributes = dict(a.split(":", 1) for a in balloon.getAttributes())
    return attributes.get("valuetext") or balloon.queryText().getText(0, -1)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "ponorika":
            return app
    return None


def shown_frame_with(app, name):
    """The frame being shown that holds a node of this name, and that node."""
    for frame in app:
        if frame is None or not showing(frame):
            continue
        for node in nodes(frame):
            if node.name == name:
                return frame, node
    return None, None


def screen_of(frame):
    """The nodes the game screen reads, in order."""
    filler = next(n for n in nodes(frame) if n.getRole() == pyatspi.ROLE_FILLER and n.childCount)
    return list(filler)


def told_both(names, shown):
    """Each of these objects was told to be showing and visible, or neither."""
    for name in names:
        for state in ("showing", "visible"):
            if (state, name, shown) not in states_told:
                fail(f"{name!r} was never told {state} {shown}; told {states_told}")


def play():
    """One step at a time, each yield a wait of a tick of the main loop."""
    app = None
    while app is None:
        app = application()
        yield
    _, start_menu = shown_frame_with(app, "はじめる")
    while start_menu is None:
        yield
        _, start_menu = shown_frame_with(app, "はじめる")
    press(start_menu)

    frame, start = shown_frame_with(app, "スタート")
    while start is None:
        yield
        frame, start = shown_frame_with(app, "スタート")
    press(start)

    screen = screen_of(frame)
    names = [n.name for n in screen]
    question = screen[0]
    if question.getRole() != pyatspi.ROLE_PANEL or question.childCount != 7:
        fail(f"the screen does not begin with the question: {names}")
    while not (question[0].name and question[2].name):
        yield
    dividend, divisor = int(question[0].name), int(question[2].name)
    print(f"question: {question.name}")
    quotient = dividend // divisor

    # The balloon leaves from between rows 4 and 5.
    up, down = (next(n for n in screen if n.name == word) for word in ("うえ", "した"))
    if not (showing(up) and showing(down)) or showing(start):
        fail("the arrows are not shown in flight, or Start still is")
    told_both(["うえ", "した"], 1)
    told_both(["スタート"], 0)
    for arrow in (up, down):
        if not arrow.getState().contains(pyatspi.STATE_VISIBLE):
            fail(f"{arrow.name!r} is showing but not visible")
    balloon = next(n for n in screen if n.name == "ふうせん")
    said = row_words(balloon)
    if balloon.getRole() != pyatspi.ROLE_SPIN_BUTTON or said != "かご" or balloon.description:
        fail(f"the balloon is a {balloon.getRoleName()} saying {said!r} ({balloon.description!r})")
    for _ in range(5 - quotient if quotient <= 4 else quotient - 4):
        press(up if quotient <= 4 else down)
    while row_words(balloon) != str(quotient):
        yield
    print(f"the balloon flies in the row of {row_words(balloon)}")

    # The mark with the points, and the multiplier with the total, are each
    # told as a group too.
    mark, _, points = list(screen[1])
    multiplier, _, total = list(screen[2])
    # The total is told after the multiplier, and may reach this client a
    # moment later.
    while not multiplier.name or not total.name:
        yield
    print(f"mark {mark.name}, points {points.name}, multiplier {multiplier.name}, "
          f"total {total.name}")
    if mark.name != "◎" or points.name != str(quotient):
        fail(f"steered to {quotient}, judged {mark.name} {points.name}")
    if total.name != str(quotient * int(multiplier.name[-1])):
        fail(f"total {total.name} for {points.name} {multiplier.name}")
    for word in (mark.name, points.name, total.name):
        if word not in heard:
            fail(f"{word!r} was never announced; heard {heard}")
    board = next(n for n in screen if n.name == "ボーナス")
    if not (showing(board) and board.getState().contains(pyatspi.STATE_VISIBLE)):
        fail("the board is not visible once it is shown")
    told_both(["ボーナス"], 1)
    ring = screen[-1]
    print(f"{ring.name}: {ring.description}")
    if ring.description != f"114 のうち {total.name}":
        fail(f"the ring tells {ring.description!r}")
    print(f"told as: {screen[1].name}; {screen[2].name}")
    print("heard:", " ".join(heard))


def main():
    steps = play()

    def step():
        try:
            next(steps)
            return True
        except StopIteration:
            pyatspi.Registry.stop()
            return False
        except Exception:
            fail(traceback.format_exc())

    def give_up():
        fail("timed out")

    pyatspi.Registry.registerEventListener(
        lambda event: heard.append(event.source.name),
        "object:property-change:accessible-name")
    for state in ("showing", "visible"):
        pyatspi.Registry.registerEventListener(
            lambda event: states_told.append(
                (event.type.split(":")[-1], event.source.name, event.detail1)),
            f"object:state-changed:{state}")
    GLib.timeout_add(50, step)
    GLib.timeout_add_seconds(TIMEOUT_S, give_up)
    pyatspi.Registry.start()
    print("ok")


main()
