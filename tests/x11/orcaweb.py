"""Plays a whole game of the web edition with Orca reading Debian's chromium,
as a blind child would, by keyboard alone: the title's menu, the how-to-play
screen and back, Start, steering the balloon by what Orca says of its row,
every question to the results, and back to the title. Asserts on what
Orca's debug log says it spoke by itself, and prints a shortened transcript.
Usage: orcaweb.py PAGE_DIR SCRATCH, inside a D-Bus session on an X server."""

import json
import os
import re
import subprocess
import sys
import time

import orcagame as game
from orcagame import fail, hears, hold, steer

page_dir, scratch = sys.argv[1:3]
# What Orca says in its own words, untranslated: the keys pressed, its own
# state, the browser's window before the page names it, the page loading and
# its progress bar's percentage, and Orca 48's word for a button's role, which
# Debian 13 has in English. The rest is the page's and must be Japanese.
ORCA_OWN = re.compile(r"^(left alt|return|escape|right|up|down|tab|Screen reader (on|off)\.|"
                      r"Chromium フレーム\.|Loading\.  Please wait\.|Finished loading .*|"
                      r"\d+ percent\.|Focus mode|Browse mode)\s*$")
ORCA_ROLE = re.compile(r" button\.?$")


def serve():
    server = subprocess.Popen([sys.executable, os.path.join(game.here, "serve.py"), page_dir, "0"],
                              stdout=subprocess.PIPE, text=True)
    address = re.search(r"http://127\.0\.0\.1:\d+/", server.stdout.readline())
    if not address:
        fail("the page server gave no address")
    return server, address.group(0)


def browser(address):
    """Chromium, headful, its accessibility tree on and its offer to
    translate the Japanese page off, showing the page alone."""
    profile = os.path.join(game.home, "chromium")
    os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
    with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
        json.dump({"translate": {"enabled": False}, "intl": {"accept_languages": "ja"}},
                  preferences)
    arguments = ["chromium", "--user-data-dir=" + profile, "--no-first-run",
                 "--no-default-browser-check", "--force-renderer-accessibility",
                 "--disable-features=Translate,TranslateUI", "--lang=ja",
                 "--password-store=basic", "--disable-background-networking",
                 "--disable-component-update", "--enable-unsafe-swiftshader",
                 "--window-position=0,0", "--window-size=1000,700", "--app=" + address]
    if os.environ.get("PONORIKA_CHROMIUM_NO_SANDBOX"):
        arguments.append("--no-sandbox")
    quiet = subprocess.DEVNULL
    return subprocess.Popen(arguments, env=game.session_env(), stdout=quiet, stderr=quiet)


def start():
    sound = game.start_sound()
    # Orca first: chromium tells its tree to a screen reader already there.
    orca = game.start_orca()
    server, address = serve()
    return browser(address), orca, server, sound


TITLE = r"^タイトル。メニューは、オルトキーか タブキーで えらべます。"


def play(speech):
    hears(speech, TITLE, timeout=90)
    time.sleep(1)
    # How to play, by the menu, and Escape back: its text and its keys are
    # read as it opens, and its button has the focus.
    hold("alt")
    speech.expect(r"^あそびかた")
    hold("Return")
    hears(speech, r"^あそびかた。（１）「スタート」をクリックすると.*おしまいです。"
          r"キーボードでは、エンターキーで スタート、うえと したの やじるしキーで ふうせんを "
          r"うごかします。エスケープキーで もどります。$", r"^わかりました")
    hold("Escape")
    hears(speech, TITLE)
    # The game, by the menu's はじめる.
    hold("alt")
    speech.expect(r"^あそびかた")
    hold("Right")
    speech.expect(r"^はじめる")
    hold("Return")
    hears(speech, r"^ゲーム$", r"^スタート")

    questions = 0
    while True:
        questions += 1
        hold("Return")
        asked, = hears(speech, r"^(\d+) わる (\d) は？$")
        quotient = int(asked.group(1)) // int(asked.group(2))
        # The first question is steered up past the answers and so answered
        # wrong.
        right = questions > 1
        if right:
            steer(speech, quotient)
        else:
            for _ in range(5):
                hold("Up")
            speech.expect(r"^1 より うえ$", timeout=4)
        mark = speech.expect(r"^(まる|ばつ)、(マイナス )?(\d) てん", timeout=15)
        if (mark.group(1) == "まる") != right or int(mark.group(3)) != quotient:
            fail(f"{asked.group(0)} answered {'right' if right else 'wrong'}, "
                 f"heard {mark.group(0)!r}")
        speech.expect(r"^(いちばい|にばい|さんばい)、ごうけい (マイナス )?\d+ てん", timeout=10)
        if "おしまい" in speech.heard[speech.read - 1]:
            break
        if questions == 20:
            fail("no end was told after 20 questions")
    ending = speech.heard[speech.read - 1]
    for words in ("もんだいすう", "あわせたかず", "せいかくさ", "はじめに　もどる"):
        if words not in ending:
            fail(f"the end tells no {words}: {ending!r}")
    # Tab goes to the way back to the title.
    hold("Tab")
    speech.expect(r"^はじめに　もどる")
    hold("Return")
    hears(speech, TITLE)
    # No English voice: no button of Qt's own, no offer to translate.
    speech.poll()
    english = [said for said in speech.heard
               if re.search(r"[A-Za-z]", ORCA_ROLE.sub("", said)) and not ORCA_OWN.match(said)]
    if english:
        fail(f"Orca said words in English: {english[:6]}")
    return questions


if __name__ == "__main__":
    game.run(start, play)
