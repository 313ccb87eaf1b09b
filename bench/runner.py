#!/usr/bin/env python3
"""Runs every benchmark of the game from outside, several times, and prints
one table of medians with their spread (min–max over the runs) and the goals
they are held to.

Usage: runner.py BUILD_DIR [--quick] [--only startup|frames|idle|soak] [--out FILE]
                 [--startup-display DISPLAY]
       runner.py BUILD_DIR --from RESULTS.raw   (the table of an earlier run)
It needs an X server on $DISPLAY (scripts/bench.sh starts a private Xvfb, and
one of 2560 x 1600 for the start-up watched from outside), valgrind, xdotool
and python-xlib.
"""
import argparse
import glob
import os
import shutil
import signal
import statistics
import sys
import time
from collections import defaultdict

X11 = {"QT_QPA_PLATFORM": "xcb"}


def fail(why):
    sys.exit(f"bench: {why}")


class Child:
    """A program started with its own additions to the environment, its output
    to a file. `started` is read just before the spawn."""

    def __init__(self, args, env=None, out=os.devnull, err=os.devnull):
        environment = dict(os.environ, **(env or {}))
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, out, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
            (os.POSIX_SPAWN_OPEN, 2, err, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
        ]
        self.program = " ".join(args)
        path = shutil.which(args[0]) or args[0]
        self.started = time.monotonic_ns()
        # The runner blocks SIGCHLD for itself only.
        self.pid = os.posix_spawn(path, args, environment, file_actions=actions, setsigmask=())

    def wait(self, timeout):
        """Status, wall time (ms), max RSS (KiB) and CPU time (ms); a child still
        running after the timeout is killed and fails."""
        deadline = time.monotonic() + timeout
        while True:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid == self.pid:
                wall = (time.monotonic_ns() - self.started) / 1e6
                cpu = (usage.ru_utime + usage.ru_stime) * 1e3
                return os.waitstatus_to_exitcode(status), wall, usage.ru_maxrss, cpu
            if time.monotonic() > deadline:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
                fail("timed out: " + self.program)
            # Woken at once by the child's end (see main), else every 50 ms.
            signal.sigtimedwait({signal.SIGCHLD}, 0.05)


def run(args, env=None, timeout=30, out=os.devnull, err=os.devnull):
    result = Child(args, env, out, err).wait(timeout)
    if result[0] != 0:
        fail(f"{args[0]} exited with {result[0]} (see {err})")
    return result


def slurp(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def parse_into(samples, text):
    """"name value" lines, each value a sample of that name."""
    for line in text.splitlines():
        fields = line.split()
        if len(fields) >= 2:
            try:
                samples[fields[0]].append(float(fields[1]))
            except ValueError:
                pass


# --- Start-up ----------------------------------------------------------------


def start_up(bin_dir, runs, out):
    programs = [("reference", f"{bin_dir}/bench/ponorika-bench-reference"),
                ("title", f"{bin_dir}/bench/ponorika-bench-title")]
    stamp = "/tmp/ponorika-bench-startup.out"
    err = "/tmp/ponorika-bench-startup.err"
    # Two rounds first to bring every library into the page cache.
    for round_ in range(-2, runs):
        # The order alternates so that neither always runs first.
        for k in range(2):
            name, path = programs[(round_ + k + 2) % 2]
            child = Child([path], X11, stamp, err)
            status, wall, rss, cpu = child.wait(30)
            if status != 0:
                fail(f"{path} exited with {status}")
            if round_ < 0:
                continue
            # The program prints the steady clock when its first frame is out.
            out[f"start.{name}.frame_ms"].append((int(slurp(stamp)) - child.started) / 1e6)
            out[f"start.{name}.wall_ms"].append(wall)
            out[f"start.{name}.rss_kib"].append(float(rss))
            out[f"start.{name}.cpu_ms"].append(cpu)


def start_up_outside(bin_dir, runs, startup_display, out):
    """The real binary against the reference, as the X server sees them: spawn
    to the first top-level window mapped, and to its first whole frame, under
    an Xvfb of its own; interleaved, each left a moment on the screen before
    it is ended, for its peak memory."""
    # Only this part speaks to the X server itself, with python-xlib.
    import outside
    programs = [("reference", [f"{bin_dir}/bench/ponorika-bench-reference", "--stay"]),
                ("game", [f"{bin_dir}/app/ponorika"])]
    env = dict(X11, DISPLAY=startup_display)
    watcher = outside.Watcher(startup_display)
    err = "/tmp/ponorika-bench-outside.err"
    try:
        for round_ in range(-2, runs):
            for k in range(2):
                name, args = programs[(round_ + k + 2) % 2]
                mapped, framed, rss = outside.start_once(watcher, args, env, err)
                if round_ < 0:
                    continue
                out[f"outside.{name}.mapped_ms"].append(mapped)
                out[f"outside.{name}.frame_ms"].append(framed)
                out[f"outside.{name}.rss_kib"].append(float(rss))
        # "はじめる" to the game screen, which the title must not make slower.
        for _ in range(max(3, runs // 3)):
            mapped, framed = outside.open_game_once(watcher, f"{bin_dir}/app/ponorika", env, err)
            out["outside.open_game.mapped_ms"].append(mapped)
            out["outside.open_game.frame_ms"].append(framed)
    finally:
        watcher.close()


def map_instructions(bin_dir, work, startup_display, out):
    """Instructions of each start up to its first request to map a window,
    which callgrind dumps as the program enters xcb_map_window: what the
    program does before the window manager can see its window, whatever the
    load of the machine."""
    children = []
    for name, program in (("reference", "ponorika-bench-reference"), ("game", "ponorika-bench-title")):
        directory = f"{work}/map-callgrind.{name}"
        shutil.rmtree(directory, ignore_errors=True)
        os.makedirs(directory)
        children.append((name, directory, Child(
            ["valgrind", "--tool=callgrind", "--dump-before=xcb_map_window",
             f"--callgrind-out-file={directory}/cg.%p", f"{bin_dir}/bench/{program}"],
            dict(X11, DISPLAY=startup_display), os.devnull, f"{directory}/err.txt")))
    for name, directory, child in children:
        if child.wait(600)[0] != 0:
            fail(f"callgrind run failed, see {directory}/err.txt")
        with open(f"{directory}/cg.{child.pid}.1", encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith(("summary: ", "totals: ")):
                    out[f"outside.{name}.map_instr"].append(float(line.split()[1]))
                    break


def start_up_instructions(bin_dir, work, out):
    """Instructions of each start to its first frame, the program's own process
    only, under callgrind; run after the timed starts, as the tenth start of a
    program is."""
    children = []
    for name in ("reference", "title"):
        directory = f"{work}/startup-callgrind.{name}"
        shutil.rmtree(directory, ignore_errors=True)
        os.makedirs(directory)
        children.append((name, directory, Child(
            ["valgrind", "--tool=callgrind", "--compress-strings=no", "--compress-pos=no",
             f"--callgrind-out-file={directory}/cg.%p", f"{bin_dir}/bench/ponorika-bench-{name}"],
            X11, os.devnull, f"{directory}/err.txt")))
    for name, directory, child in children:
        if child.wait(600)[0] != 0:
            fail(f"callgrind run failed, see {directory}/err.txt")
        with open(f"{directory}/cg.{child.pid}", encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith("summary: "):
                    out[f"start.{name}.instr"].append(float(line.split()[1]))


# --- Frames and callgrind --------------------------------------------------------


def frames(bin_dir, work, runs, out):
    for r in range(runs):
        file = f"{work}/frames.{r}.txt"
        run([f"{bin_dir}/bench/ponorika-bench-frames"], X11, 300, file, f"{work}/frames.err")
        parse_into(out, slurp(file))


def read_dumps(directory):
    """Per section: the instructions, and the calls of the SVG renderer's
    rendering and parsing inside the measured operations."""
    sections = defaultdict(lambda: [0.0, 0.0, 0.0])
    for path in glob.glob(f"{directory}/cg.*"):
        section, callee, dump = "", "", [0.0, 0.0, 0.0]
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith("desc: Trigger: Client Request: "):
                    section = line[len("desc: Trigger: Client Request: "):]
                elif line.startswith(("summary: ", "totals: ")):
                    dump[0] = float(line.split()[1])
                elif line.startswith("cfn="):
                    callee = line[4:]
                elif line.startswith("calls="):
                    calls = float(line[6:].split()[0])
                    if callee.startswith("QSvgRenderer::render(QPainter*)"):
                        dump[1] += calls
                    elif callee.startswith(("QSvgRenderer::load(",
                                            "QSvgRenderer::QSvgRenderer(QString const&")):
                        dump[2] += calls
        if section:
            sections[section] = [a + b for a, b in zip(sections[section], dump)]
    return sections


def callgrind(bin_dir, work, runs, out):
    # Instruction counts do not depend on the load, so the runs go side by side.
    children = []
    for r in range(runs):
        directory = f"{work}/callgrind.{r}"
        shutil.rmtree(directory, ignore_errors=True)
        os.makedirs(directory)
        children.append((directory, Child(
            ["valgrind", "--tool=callgrind", "--collect-atstart=no", "--compress-strings=no",
             "--compress-pos=no", f"--callgrind-out-file={directory}/cg.%p",
             f"{bin_dir}/bench/ponorika-bench-frames", "--callgrind"],
            X11, f"{directory}/out.txt", f"{directory}/err.txt")))
    for directory, child in children:
        if child.wait(1800)[0] != 0:
            fail(f"callgrind run failed, see {directory}/err.txt")
        ops = defaultdict(list)
        parse_into(ops, slurp(f"{directory}/out.txt"))
        for section, (instructions, renders, parses) in read_dumps(directory).items():
            if section + ".ops" not in ops:
                continue
            out[section + ".instr"].append(instructions / ops[section + ".ops"][0])
            out[section + ".svg_renders"].append(renders)
            out[section + ".svg_parses"].append(parses)


# --- Idling ----------------------------------------------------------------------


def usage_of(pid):
    """CPU time (ns, schedstat), utime + stime (clock ticks) and context switches
    of every thread of the process. Each wake-up of a sleeping thread is one
    voluntary switch."""
    cpu_ns = switches = 0.0
    for task in glob.glob(f"/proc/{pid}/task/*"):
        cpu_ns += float(slurp(f"{task}/schedstat").split()[0])
        for line in slurp(f"{task}/status").splitlines():
            key, _, value = line.partition(":")
            if key in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                switches += float(value)
    # utime and stime, fields 14 and 15, after the parenthesised name.
    stat = slurp(f"/proc/{pid}/stat")
    fields = stat[stat.rfind(")") + 2:].split()
    return cpu_ns, float(fields[11]) + float(fields[12]), switches


def sample(pid, seconds, name, out):
    before = usage_of(pid)
    time.sleep(seconds)
    after = usage_of(pid)
    out[f"idle.{name}.cpu_ms"].append((after[0] - before[0]) / 1e6)
    out[f"idle.{name}.stat_ms"].append((after[1] - before[1]) * 1000 / os.sysconf("SC_CLK_TCK"))
    out[f"idle.{name}.wakeups"].append(after[2] - before[2])


def capture(args, timeout, work):
    file = f"{work}/capture.txt"
    status = Child(args, None, file, f"{work}/capture.err").wait(timeout)[0]
    return slurp(file) if status == 0 else ""


def windows_named(name, work):
    found = []
    for wid in capture(["xdotool", "search", "--onlyvisible", "--name", name], 10, work).split():
        shell = capture(["xdotool", "getwindowgeometry", "--shell", wid], 10, work)
        geometry = dict(line.split("=", 1) for line in shell.splitlines() if "=" in line)
        found.append({"id": wid, **{k: int(geometry.get(k, 0)) for k in ("X", "Y", "WIDTH")}})
    return found


def await_window(name, width, work):
    """The visible window of that name and inside width, waited for."""
    for _ in range(100):
        for g in windows_named(name, work):
            if g["WIDTH"] == width:
                return g
        time.sleep(0.1)
    fail(f'no window "{name}" {width} pixels wide appeared')


def idle(bin_dir, work, runs, seconds, out):
    """The real program, driven as a player would: its title screen, the game
    screen in Ready, and a flight, each left alone for ten seconds."""
    name = "ぽのりか"
    flight = min(seconds, 10.0)
    for _ in range(runs):
        app = Child([f"{bin_dir}/app/ponorika"], X11, os.devnull, f"{work}/idle.err")
        title = await_window(name, 301, work)
        time.sleep(1.5)
        sample(app.pid, seconds, "title", out)

        # "はじめる" is the menu bar's second command.
        run(["xdotool", "mousemove", str(title["X"] + 125), str(title["Y"] + 11), "click", "1"])
        game = await_window(name, 788, work)["id"]
        run(["xdotool", "mousemove", "3000", "2000"])
        time.sleep(1.5)
        sample(app.pid, seconds, "ready", out)

        # Return presses the default button, Start; a flight lasts 12 s.
        run(["xdotool", "key", "--window", game, "Return"])
        time.sleep(0.2)
        sample(app.pid, flight, "flight", out)

        # The rest of the flight and the ball's fall, then the same maximised
        # on the 4K screen.
        time.sleep(12.2 - flight + 2.5 + 1.0)
        run(["xdotool", "windowmove", game, "0", "0", "windowsize", game, "3840", "2160"])
        await_window(name, 3840, work)
        time.sleep(1.5)
        sample(app.pid, seconds, "ready4k", out)
        run(["xdotool", "key", "--window", game, "Return"])
        time.sleep(0.2)
        sample(app.pid, flight, "flight4k", out)

        os.kill(app.pid, signal.SIGTERM)
        app.wait(10)


# --- Soak ------------------------------------------------------------------------


def soak(bin_dir, work, out):
    file = f"{work}/soak.txt"
    run([f"{bin_dir}/bench/ponorika-bench-soak"],
        {"QT_QPA_PLATFORM": "offscreen", "QT_SCALE_FACTOR": "1"}, 900, file, f"{work}/soak.err")
    parse_into(out, slurp(file))


# --- The table ---------------------------------------------------------------------


class Stat:
    def __init__(self, values):
        self.n = len(values)
        self.median = statistics.median(values)
        self.min = min(values)
        self.max = max(values)


def fmt(value, decimals):
    # Thousands separated, for the instruction counts.
    return f"{value:,.{decimals}f}"


def spread(s, decimals, scale=1.0):
    if s.n <= 1 or s.min == s.max:
        return fmt(s.median * scale, decimals)
    return (f"{fmt(s.median * scale, decimals)} "
            f"({fmt(s.min * scale, decimals)}–{fmt(s.max * scale, decimals)})")


class Table:
    def __init__(self):
        self.text = ""
        self.all_met = True

    def heading(self, title):
        self.text += f"\n| {title} | median (min–max) | runs | goal | |\n|---|---|---|---|---|\n"

    def row(self, what, value, runs, goal="", met=None):
        if met is False:
            self.all_met = False
        verdict = "" if met is None else "met" if met else "**missed**"
        self.text += f"| {what} | {value} | {runs} | {goal} | {verdict} |\n"


def report(s, out_file):
    t = Table()

    def stat(name):
        if name not in s:
            fail("no figure " + name)
        return Stat(s[name])

    if "start.title.frame_ms" in s:
        t.heading("Start-up (Xvfb, X11 platform)")
        gf, rf = stat("start.title.frame_ms"), stat("start.reference.frame_ms")
        gw, rw = stat("start.title.wall_ms"), stat("start.reference.wall_ms")
        gm, rm = stat("start.title.rss_kib"), stat("start.reference.rss_kib")
        gc, rc = stat("start.title.cpu_ms"), stat("start.reference.cpu_ms")
        t.row("start to first title frame, game (ms)", spread(gf, 1), gf.n)
        t.row("start to first frame, reference label (ms)", spread(rf, 1), rf.n)
        t.row("ratio game / reference", fmt(gf.median / rf.median, 2), gf.n, "≤ 1.20",
              gf.median / rf.median <= 1.2)
        if "start.title.instr" in s:
            gi, ri = stat("start.title.instr"), stat("start.reference.instr")
            t.row("instructions to the first frame (callgrind), game / reference",
                  f"{spread(gi, 0)} / {spread(ri, 0)}", gi.n)
            t.row("ratio game / reference (instructions)", fmt(gi.median / ri.median, 2), gi.n,
                  "≤ 1.10", gi.median / ri.median <= 1.1)
        t.row("whole process, start to exit, game / reference (ms)",
              f"{spread(gw, 1)} / {spread(rw, 1)}", gw.n)
        t.row("CPU time of that start, game / reference (ms)",
              f"{spread(gc, 1)} / {spread(rc, 1)}", gc.n)
        t.row("peak memory (max RSS), game (MiB)", spread(gm, 1, 1 / 1024), gm.n)
        t.row("peak memory (max RSS), reference (MiB)", spread(rm, 1, 1 / 1024), rm.n)
        t.row("ratio game / reference", fmt(gm.median / rm.median, 2), gm.n, "≤ 1.30",
              gm.median / rm.median <= 1.3)

    if "outside.game.mapped_ms" in s:
        t.heading("Start-up as the screen sees it: the real binary, watched from the X server "
                  "(Xvfb 2560 × 1600, X11 platform)")
        gm, rm = stat("outside.game.mapped_ms"), stat("outside.reference.mapped_ms")
        gf, rf = stat("outside.game.frame_ms"), stat("outside.reference.frame_ms")
        gr, rr = stat("outside.game.rss_kib"), stat("outside.reference.rss_kib")
        t.row("spawn to the title's MapNotify, game (ms)", spread(gm, 1), gm.n)
        t.row("spawn to the label's MapNotify, reference (ms)", spread(rm, 1), rm.n)
        t.row("ratio game / reference (MapNotify)", fmt(gm.median / rm.median, 2), gm.n, "≤ 1.10",
              gm.median / rm.median <= 1.1)
        t.row("spawn to the first whole frame drawn (Damage), game (ms)", spread(gf, 1), gf.n)
        t.row("spawn to the first whole frame drawn (Damage), reference (ms)", spread(rf, 1),
              rf.n)
        t.row("ratio game / reference (first frame)", fmt(gf.median / rf.median, 2), gf.n,
              "≤ 1.10", gf.median / rf.median <= 1.1)
        if "outside.game.map_instr" in s:
            gi, ri = stat("outside.game.map_instr"), stat("outside.reference.map_instr")
            t.row("instructions before the first map request (callgrind), game / reference",
                  f"{spread(gi, 0)} / {spread(ri, 0)}", gi.n)
        t.row("peak memory (max RSS) 0.3 s after the first frame, game / reference (MiB)",
              f"{spread(gr, 1, 1 / 1024)} / {spread(rr, 1, 1 / 1024)}", gr.n)
        t.row("ratio game / reference (peak memory)", fmt(gr.median / rr.median, 2), gr.n,
              "≤ 1.20", gr.median / rr.median <= 1.2)
        om, of = stat("outside.open_game.mapped_ms"), stat("outside.open_game.frame_ms")
        t.row("\"はじめる\" clicked to the game screen's MapNotify / first whole frame (ms)",
              f"{spread(om, 1)} / {spread(of, 1)}", om.n)

    sizes = [("s1", "scale 1 (788 × 474)"), ("s3", "2364 × 1422"), ("4k", "3840 × 2160")]
    if "flight.s1.instr" in s:
        t.heading("Flight tick with its repaint (every tick of ten whole flights, one per row)")
        instruction_goals = {"s1": 150000, "s3": 280000}
        for tag, label in sizes:
            scale = stat(tag + ".scale").median
            wall, instr = stat(f"flight.{tag}.wall_us"), stat(f"flight.{tag}.instr")
            bare, bare_wall = stat(f"bare.{tag}.instr"), stat(f"bare.{tag}.wall_us")
            px, whole = stat(f"flight.{tag}.pixels"), stat(f"flight.{tag}.whole")
            balloon = 540 / 15 * scale + 4
            limit = 2 * balloon * balloon
            four_k = tag == "4k"
            t.row(f"{label}, scale {fmt(scale, 2)}: wall time (µs)", spread(wall, 1), wall.n,
                  "< 500 (1% of 50 ms)" if four_k else "", wall.median < 500 if four_k else None)
            goal = instruction_goals.get(tag)
            t.row(f"{label}: instructions (callgrind)", spread(instr, 0), instr.n,
                  f"≤ {fmt(goal, 0)}" if goal else "", instr.median <= goal if goal else None)
            t.row(f"{label}: bare Qt scene, same items: instructions / wall (µs)",
                  f"{spread(bare, 0)} / {spread(bare_wall, 1)}", bare.n)
            t.row(f"{label}: ratio to the bare scene (instructions)",
                  fmt(instr.median / bare.median, 2), instr.n, "≤ 1.5",
                  instr.median / bare.median <= 1.5)
            t.row(f"{label}: device pixels repainted per tick", spread(px, 0), px.n,
                  f"≤ {fmt(limit, 0)}, never the whole view", px.max <= limit and whole.max == 0)

        t.heading("Other events with their repaint")
        for tag, label in sizes:
            if tag == "s3":
                continue
            for what, section in [("bonus step", "bonus"),
                                  ("last bonus step, gurahuka painting 27 cells", "ring27"),
                                  ("new game (deck built and shuffled)", "newgame"),
                                  ("game screen reopened: new game and whole first frame",
                                   "reopen")]:
                wall, instr = stat(f"{section}.{tag}.wall_us"), stat(f"{section}.{tag}.instr")
                t.row(f"{what}, {label}: wall (µs) / instructions",
                      f"{spread(wall, 1)} / {spread(instr, 0)}", wall.n)

        t.heading("Pictures (callgrind call counts)")
        for tag, label in sizes:
            first = stat(f"open.{tag}.svg_renders")
            flights = stat(f"flight.{tag}.svg_renders")
            again = stat(f"repeat.{tag}.svg_renders")
            parses = sum(max(values) for name, values in s.items()
                         if f".{tag}.svg_parses" in name
                         and not name.startswith(("open.", "again.")))
            t.row(f"{label}: SVG renders for the first frame at this size / in ten flights",
                  f"{spread(first, 0)} / {spread(flights, 0)}", first.n)
            t.row(f"{label}: SVG renders / parses in two more flights with their bonus",
                  f"{spread(again, 0)} / {fmt(parses, 0)}", again.n, "0 / 0",
                  again.max == 0 and parses == 0)

    if "idle.title.cpu_ms" in s:
        t.heading("The real program left alone (Xvfb, 10 s each)")
        for state, label, timer_runs in [
                ("title", "title screen", False),
                ("ready", "game screen in Ready", False),
                ("flight", "during a flight (Timer1 at 50 ms)", True),
                ("ready4k", "game screen in Ready at 3840 × 2160", False),
                ("flight4k", "during a flight at 3840 × 2160", True)]:
            cpu, ticks = stat(f"idle.{state}.cpu_ms"), stat(f"idle.{state}.stat_ms")
            wakeups = stat(f"idle.{state}.wakeups")
            t.row(f"{label}: CPU (ms, schedstat / stat)", f"{spread(cpu, 2)} / {spread(ticks, 0)}",
                  cpu.n, "" if timer_runs else "0",
                  None if timer_runs else cpu.max == 0 and ticks.max == 0)
            t.row(f"{label}: wake-ups (context switches, all threads)", spread(wakeups, 0),
                  wakeups.n, "" if timer_runs else "0", None if timer_runs else wakeups.max == 0)

    if "soak.held_bytes.10" in s:
        t.heading("Soak: 1,000 whole games, offscreen platform, seeded")

        def at(what, game):
            return stat(f"soak.{what}.{game}").median

        def series(what):
            return " / ".join(fmt(at(what, game), 0) for game in (10, 100, 500, 1000))

        t.row("RSS after game 10 / 100 / 500 / 1000 (KiB)", series("rss_kib"), 1)
        t.row("threads after game 10 / 100 / 500 / 1000 (Qt's pool started in full first)",
              series("threads"), 1)
        t.row("heap in live blocks, Qt's font cache as it is, after game 10 / 100 / 500 / 1000 "
              "(bytes)", series("live_bytes"), 1)
        t.row("heap held once Qt's font cache is emptied, after game 10 / 100 / 500 / 1000 (bytes)",
              series("held_bytes"), 1)
        t.row("blocks held once the font cache is emptied, after game 10 / 100 / 500 / 1000",
              series("held_blocks"), 1)
        blocks = at("held_blocks", 1000) - at("held_blocks", 10)
        t.row("held blocks, game 1000 less game 10", fmt(blocks, 0), 1, "0", blocks <= 0)
        # A leak of one 16-byte block every 16 games would miss this.
        per_game = (at("held_bytes", 1000) - at("held_bytes", 10)) / 990
        t.row("held heap growth, games 10 to 1000 (bytes per game)", fmt(per_game, 2), 1, "< 1",
              per_game < 1)
        t.row("RSS growth, games 10 to 1000 / 500 to 1000 (KiB)",
              f"{fmt(at('rss_kib', 1000) - at('rss_kib', 10), 0)} / "
              f"{fmt(at('rss_kib', 1000) - at('rss_kib', 500), 0)}", 1)
        t.row("time for the 1,000 games (s)", fmt(stat("soak.seconds").median, 1), 1)

    print(t.text)
    print("bench: " + ("every goal met" if t.all_met else "some goals missed"))
    if out_file:
        with open(out_file, "w", encoding="utf-8") as f:
            f.write(t.text)
        with open(out_file + ".raw", "w", encoding="utf-8") as f:
            for name in sorted(s):
                f.write(name + "".join(f" {v:.10g}" for v in s[name]) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Runs the game's benchmarks.")
    parser.add_argument("bin")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--only", choices=["startup", "frames", "idle", "soak"])
    parser.add_argument("--from", dest="earlier")
    parser.add_argument("--out")
    parser.add_argument("--startup-display",
                        help="the X display of its own for the start-up watched from outside")
    a = parser.parse_args()
    samples = defaultdict(list)
    if a.earlier:
        # Every sample of an earlier run, as its .raw file keeps them.
        for line in slurp(a.earlier).splitlines():
            name, *values = line.split()
            samples[name] = [float(v) for v in values]
        report(samples, a.out)
        return
    if "DISPLAY" not in os.environ:
        fail("no X server: DISPLAY is not set")
    # SIGCHLD stays pending for sigtimedwait, which wakes the waits at once.
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGCHLD})

    work = a.bin + "/bench-work"
    os.makedirs(work, exist_ok=True)

    def part(name, what):
        wanted = a.only in (None, name)
        if wanted:
            print("bench: " + what, file=sys.stderr)
        return wanted

    if part("startup", "start-up, game and reference side by side"):
        start_up(a.bin, 5 if a.quick else 21, samples)
        print("bench: start-up under callgrind", file=sys.stderr)
        start_up_instructions(a.bin, work, samples)
        display = a.startup_display or os.environ["DISPLAY"]
        print("bench: start-up watched from the X server, game and reference side by side",
              file=sys.stderr)
        start_up_outside(a.bin, 5 if a.quick else 21, display, samples)
        map_instructions(a.bin, work, display, samples)
    if part("frames", "events and repaints, wall time"):
        frames(a.bin, work, 2 if a.quick else 5, samples)
        print("bench: events and repaints under callgrind", file=sys.stderr)
        callgrind(a.bin, work, 1 if a.quick else 3, samples)
    if part("idle", "the real program left alone"):
        idle(a.bin, work, 1 if a.quick else 3, 3 if a.quick else 10, samples)
    if not a.quick and part("soak", "soak of 1,000 games"):
        soak(a.bin, work, samples)
    report(samples, a.out)


if __name__ == "__main__":
    main()
