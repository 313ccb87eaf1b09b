"""Plays a whole game with Orca as a blind child would, by keyboard alone:
the title's menu, Start, steering the balloon by what Orca says of its row,
every question to the results, and back to the title. Asserts on what Orca's
debug log says it spoke, and prints a shortened transcript.
Usage: orcagame.py PROGRAM SCRATCH, inside a D-Bus session on an X server."""

import os
import re
import subprocess
import sys
import time

program, scratch = sys.argv[1:3]
here = os.path.dirname(os.path.abspath(__file__))
home = os.path.join(scratch, "home")
log_path = os.path.join(home, "orca.log")
# The game's clock runs half as fast again: a flight takes eight seconds,
# time enough to steer by ear, and the drop of the ball well over a second.
# Orca drops a focus that a newer one overtakes in its queue, and a busy Orca
# lags: on a loaded machine, a drop of 1.25 s let the total overtake the
# mark.
CLOCK = "x1.5"


def fail(message):
    print("FAIL:", message, flush=True)
    sys.exit(1)


class Speech:
    """What Orca spoke, read from its log as it grows."""

    # An utterance, with its voice alone or, from flat review, in a list.
    line = re.compile(r"SPEECH OUTPUT: '(.*)' ?\[?\{'established")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.heard = []
        self.read = 0

    def poll(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        end = data.rfind(b"\n") + 1
        self.offset += end
        for raw in data[:end].decode("utf-8", "replace").splitlines():
            found = self.line.search(raw)
            if found:
                self.heard.append(found.group(1))

    def wait(self, pattern, timeout=10.0):
        """The first utterance since the last one waited for that matches."""
        deadline = time.monotonic() + timeout
        wanted = re.compile(pattern)
        while True:
            self.poll()
            while self.read < len(self.heard):
                said = self.heard[self.read]
                self.read += 1
                found = wanted.search(said)
                if found:
                    return found
            if time.monotonic() > deadline:
                return None
            time.sleep(0.05)

    def expect(self, pattern, timeout=10.0):
        found = self.wait(pattern, timeout)
        if not found:
            fail(f"Orca never said /{pattern}/; it said {self.heard[-12:]}")
        return found


def hears(speech, *patterns, timeout=15.0):
    """Each pattern in what Orca says next, in any order: what a screen
    announces and what its focus says may come either way round."""
    wanted = [re.compile(p) for p in patterns]
    found = {}
    deadline = time.monotonic() + timeout
    while len(found) < len(wanted):
        speech.poll()
        while speech.read < len(speech.heard):
            said = speech.heard[speech.read]
            speech.read += 1
            for n, pattern in enumerate(wanted):
                if n not in found and pattern.search(said):
                    found[n] = pattern.search(said)
                    break
        if len(found) == len(wanted):
            break
        if time.monotonic() > deadline:
            missing = [p.pattern for n, p in enumerate(wanted) if n not in found]
            fail(f"Orca never said {missing}; it said {speech.heard[-12:]}")
        time.sleep(0.05)
    return [found[n] for n in range(len(wanted))]


def hold(key):
    # A tap as short as xdotool's own is often missed while Orca listens.
    subprocess.run(["xdotool", "keydown", key], check=True)
    time.sleep(0.12)
    subprocess.run(["xdotool", "keyup", key], check=True)


def chord(modifier, key):
    """A key pressed while Orca's own modifier, say, is held."""
    subprocess.run(["xdotool", "keydown", modifier], check=True)
    time.sleep(0.15)
    hold(key)
    time.sleep(0.1)
    subprocess.run(["xdotool", "keyup", modifier], check=True)


def title(speech, name):
    """Orca+KP_Enter reads the title: the screen's own name. Asked the moment
    a window opens, Orca may not know the name yet: asked once more."""
    for _ in range(2):
        chord("Insert", "KP_Enter")
        if speech.wait("^" + name, timeout=4):
            return
    fail(f"Orca's title was never {name}; it said {speech.heard[-6:]}")


# Orca's echo of a key it takes for itself, such as its modifier.
KEY_ECHO = re.compile(r"^[a-z_ ]+$")


def review(speech):
    """The window's lines as flat review reads them, from the top: Orca's
    modifier with KP_Home goes to the top line and says it, KP_Page_Up each
    next one; past the last line it says nothing."""
    lines = []
    chord("Insert", "KP_Home")
    while len(lines) < 30:
        said = speech.wait(r".", timeout=1.5)
        while said and KEY_ECHO.match(said.string):
            said = speech.wait(r".", timeout=1.5)
        if not said:
            return lines
        lines.append(said.string.rstrip("."))
        hold("KP_Page_Up")
    fail(f"flat review never ended: {lines}")


def reviewed_apart(lines):
    """Flat review reads the screen's lines as they stand: the answers' column
    as a line of its own and each caption without a row's number."""
    column = "1 2 3 4 5 6 7 8 9"
    if column not in lines:
        fail(f"flat review reads no column of answers: {lines}")
    for line in lines:
        if line != column and re.search(r"(^| )[1-9]( |$)", line):
            fail(f"flat review reads a row's number in a line of its own words: {line!r}")
    for caption in ("あまりは かんけいありません", "とくてん", "ごうけい", "スタート"):
        if caption not in lines:
            fail(f"flat review reads no line {caption!r} alone: {lines}")


def session_env():
    """The session's environment, without the preload that names its user."""
    env = dict(os.environ)
    env.pop("LD_PRELOAD", None)
    return env


def start_sound():
    """A sound server whose only sink plays nowhere."""
    quiet = subprocess.DEVNULL
    return subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                             "-L", "module-null-sink sink_name=null",
                             "-L", "module-native-protocol-unix", "-L", "module-always-sink"],
                            stdout=quiet, stderr=quiet)


def start_orca():
    """Orca, started before the game as a child's runs from the login on,
    once it says it listens: a window shown before it started would be told
    only as Orca found it, not as it opens."""
    quiet = subprocess.DEVNULL
    orca = subprocess.Popen([sys.executable, os.path.join(here, "orcalog.py"), log_path],
                            env=session_env(), stdout=quiet, stderr=quiet)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if os.path.exists(log_path):
            with open(log_path, "rb") as log:
                if b"SPEECH OUTPUT: 'Screen reader on." in log.read():
                    return orca
        time.sleep(0.1)
    orca.terminate()
    fail("Orca never said it was on")


def start():
    env = session_env()
    quiet = subprocess.DEVNULL
    sound = start_sound()
    faketime = subprocess.run(["dpkg", "-L", "libfaketime"], capture_output=True,
                              text=True, check=True).stdout
    game_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", FAKETIME="+0 " + CLOCK,
                    LD_PRELOAD=next(p for p in faketime.split()
                                    if p.endswith("/libfaketimeMT.so.1")))
    game_env["ASAN_OPTIONS"] = ":".join(
        filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
    orca = start_orca()
    game = subprocess.Popen([program], env=game_env, stdout=quiet, stderr=quiet)
    return game, orca, sound


def steer(speech, target):
    """Up and Down until Orca says the balloon is in the target's row."""
    row = 0
    for _ in range(12):
        if row == target:
            return
        # The basket's row lies between 4 and 5.
        above = row > target if row else target <= 4
        hold("Up" if above else "Down")
        said = speech.wait(r"^(\d)$", timeout=1.5)
        if said:
            row = int(said.group(1))
    fail(f"could not steer to {target}; Orca said {speech.heard[-8:]}")


def opens(speech, name, *told):
    """A screen opens: Orca says its name, then what it tells of itself."""
    speech.expect("^" + name + " フレーム", timeout=30)
    for words in told:
        speech.expect(words)


def play(speech):
    # The title tells how its commands are reached.
    opens(speech, "タイトル", r"オルトキーか タブキーで えらべます")
    time.sleep(1)
    title(speech, "タイトル")
    # How to play, by the menu, and Escape back: its text is read as it
    # opens, and then the keys it never names.
    hold("alt")
    speech.expect(r"^あそびかた")
    hold("Return")
    # Its button may be told before its text or after.
    speech.expect("^あそびかた フレーム", timeout=30)
    hears(speech, r"^（１）「スタート」をクリックすると.*おしまいです。"
          r"キーボードでは、エンターキーで スタート、うえと したの やじるしキーで ふうせんを "
          r"うごかします。エスケープキーで もどります。$", r"^わかりました ")
    title(speech, "あそびかた")
    hold("Escape")
    opens(speech, "タイトル")
    # The game, by the menu's はじめる.
    hold("alt")
    speech.expect(r"^あそびかた")
    hold("Right")
    speech.expect(r"^はじめる")
    hold("Return")
    speech.expect(r"^ゲーム フレーム")
    speech.expect(r"^スタート ")
    title(speech, "ゲーム")
    reviewed_apart(review(speech))

    questions = 0
    while True:
        questions += 1
        hold("Return")
        asked = speech.expect(r"^(\d+) わる (\d) は？ ")
        dividend, divisor = int(asked.group(1)), int(asked.group(2))
        # The balloon starts in the basket's row, told by its name.
        if "かご" not in asked.string:
            fail(f"the basket's row is not told as かご: {asked.string!r}")
        quotient = dividend // divisor
        # The first question is left in the basket's row, to be answered
        # wrong.
        right = questions > 1
        if right:
            steer(speech, quotient)
        else:
            # Steered up past the top answer, it is told where it went.
            for _ in range(5):
                hold("Up")
            speech.expect(r"^1 より うえ$", timeout=4)
            # Flat review's line of the focus tells where the balloon is.
            hold("KP_Up")
            speech.expect(r"^1 より うえ\.?$", timeout=3)
        mark = speech.expect(r"^(まる|ばつ)、(マイナス )?(\d) てん", timeout=15)
        # Nothing here is a panel to the child: the role goes unsaid.
        if "パネル" in mark.string:
            fail(f"the mark is said with a role: {mark.string!r}")
        if (mark.group(1) == "まる") != right or int(mark.group(3)) != quotient or \
                bool(mark.group(2)) == right:
            fail(f"{dividend} わる {divisor} answered {'right' if right else 'wrong'}, "
                 f"heard {mark.group(0)!r}")
        total = speech.expect(r"^(いちばい|にばい|さんばい)、ごうけい (マイナス )?\d+ てん",
                              timeout=10)
        if "パネル" in total.string:
            fail(f"the total is said with a role: {total.string!r}")
        if "おしまい" in speech.heard[speech.read - 1]:
            break
        if questions == 20:
            fail("no end was told after 20 questions")
        if not total:
            fail("no total was told")
    ending = speech.heard[speech.read - 1]
    for words in ("もんだいすう", "あわせたかず", "せいかくさ", "はじめに　もどる"):
        if words not in ending:
            fail(f"the end tells no {words}: {ending!r}")
    # Where-am-I names the results, and Tab goes the way back to the title.
    hold("KP_Enter")
    speech.expect(r"けっかは")
    hold("Tab")
    speech.expect(r"^はじめに　もどる ")
    hold("Return")
    opens(speech, "タイトル", r"オルトキーか タブキーで えらべます")
    return questions


def run(start, play):
    """Starts the processes, plays, stops them all and prints what Orca
    said."""
    # The sound server lives on by itself once idle: it is stopped with the
    # rest.
    processes = start()
    speech = Speech(log_path)
    try:
        questions = play(speech)
    finally:
        for process in processes:
            process.terminate()
        for process in processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        speech.poll()
        print("Orca said:")
        for said in speech.heard:
            print("  " + said)
    print(f"ok: {questions} questions played by ear")


if __name__ == "__main__":
    run(start, play)
