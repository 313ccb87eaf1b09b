// Runs every benchmark of the game from outside, several times, and prints
// one table of medians with their spread (min–max over the runs) and the
// goals they are held to.
//
// Usage: ponorika-bench BUILD_DIR [--quick] [--only startup|frames|idle|soak] [--out FILE]
//        ponorika-bench BUILD_DIR --from RESULTS.raw   (the table of an earlier run)
// It needs an X server on $DISPLAY (scripts/bench.sh starts a private Xvfb),
// valgrind and xdotool.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

// Runs the benchmark programs as child processes, gathers their figures as named lists of samples
// and condenses these into a Markdown table. Each part that measures appends to one Samples map
// under dotted names such as "flight.s1.instr"; report looks the same names up again, so writer
// and reader must agree on the spelling. Children are started by spawn and reaped by wait, which
// is woken promptly only because main has blocked SIGCHLD first. The parts run one after another,
// and the first failure ends the whole program. A saved .raw file can stand in for the measuring
// and goes through the same report.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using Args = std::vector<std::string>;
using Env = std::vector<std::pair<std::string, std::string>>;

// Ends the runner on the spot. Since report writes its files as its very last step, a failure in
// any part leaves no new table and no new .raw file.
[[noreturn]] void fail(const std::string &why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    std::exit(1);
}

// Filled in completely by wait before it returns, so callers do not get to see the initial -1.
struct Exit {
    int status = -1;
    double wallMs = 0;
    long maxRssKiB = 0;
    double cpuMs = 0;
};

// A child process with its own environment additions and output file.
struct Child {
    // The arguments joined by spaces, kept for the message when wait times out.
    std::string program;
    pid_t pid = -1;
    // Taken just before the process is created, so times measured from it include the cost of
    // starting the program.
    Clock::time_point started;
};

// The child gets the runner's environment with env laid over it. An entry with an empty value
// removes the variable: the inherited one is left out below and no new one is added.
Child spawn(const Args &args, const Env &env, const std::string &out = "/dev/null",
            const std::string &err = "/dev/null") {
    std::vector<std::string> envStrings;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto &[k, v] : env)
            replaced = replaced || k == key;
        if (!replaced)
            envStrings.push_back(entry);
    }
    for (const auto &[k, v] : env) {
        if (!v.empty())
            envStrings.push_back(k + "=" + v);
    }
    // envp holds pointers into the strings of envStrings, which must therefore stay unchanged and
    // alive until the child is spawned. The same goes for argv and argStrings.
    std::vector<char *> envp;
    for (std::string &s : envStrings)
        envp.push_back(s.data());
    // Both arrays are passed without a length; the null pointer is what ends them.
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = args;
    std::vector<char *> argv;
    for (std::string &s : argStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_TRUNC empties what an earlier child left in the file. startUp uses the same file for every
    // start and would otherwise risk reading leftovers.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The runner blocks SIGCHLD for itself only.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without this flag the empty mask set above is ignored and the child inherits the blocked
    // SIGCHLD.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    Child child;
    for (const std::string &a : args)
        child.program += (child.program.empty() ? "" : " ") + a;
    child.started = Clock::now();
    // Searches PATH, which is how plain names such as "valgrind" and "xdotool" are found. The
    // error comes back as the return value, not in errno.
    const int rc =
        posix_spawnp(&child.pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        fail("cannot start " + args[0] + ": " + std::strerror(rc));
    return child;
}

// Waits for the child; one still running after the timeout from now is killed
// and fails.
Exit wait(const Child &child, double timeoutSeconds) {
    // Counted from this call and not from the start of the child, which matters to callgrind: it
    // starts several children and then waits for them in turn.
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    Exit result;
    for (;;) {
        int status = 0;
        rusage usage{};
        // WNOHANG makes this return 0 while the child still runs, so the deadline can be checked.
        // wait4 also hands over the resource usage of this child alone, where getrusage would add
        // up all children reaped so far.
        const pid_t done = wait4(child.pid, &status, WNOHANG, &usage);
        if (done == child.pid) {
            result.wallMs =
                std::chrono::duration<double, std::milli>(Clock::now() - child.started).count();
            // Death by a signal is reported as a shell does it: SIGTERM, number 15, gives 128 + 15
            // = 143, so it cannot be mistaken for a successful 0.
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            result.maxRssKiB = usage.ru_maxrss;
            // Seconds times 1000 plus microseconds divided by 1000: 1 s and 250,000 µs make 1250
            // ms, user and system time together.
            result.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            return result;
        }
        if (Clock::now() > deadline) {
            kill(child.pid, SIGKILL);
            // Reaps the killed child, so that no zombie is left while the runner reports the
            // failure.
            waitpid(child.pid, nullptr, 0);
            fail("timed out: " + child.program);
        }
        // Woken at once by the child's end (see main), else every 50 ms.
        timespec pause{0, 50'000'000};
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGCHLD);
        // Only a hint to look again. Several ended children may be merged into one pending
        // SIGCHLD, and one may be left over from another child, so the loop asks wait4 each time
        // instead of relying on the signal.
        sigtimedwait(&set, nullptr, &pause);
    }
}

// For children that have to succeed: any status but 0 ends the runner. Use capture where a failing
// command is an ordinary answer, and spawn with wait where the child is to be killed.
Exit run(const Args &args, const Env &env, double timeoutSeconds,
         const std::string &out = "/dev/null", const std::string &err = "/dev/null") {
    const Exit e = wait(spawn(args, env, out, err), timeoutSeconds);
    if (e.status != 0)
        fail(args[0] + " exited with " + std::to_string(e.status) + " (see " + err + ")");
    return e;
}

// A file that cannot be opened gives an empty string, not an error. usageOf depends on this when a
// thread ends between being listed and being read.
std::string slurp(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// "name value" lines, each value a sample of that name.
using Samples = std::map<std::string, std::vector<double>>;

void parseInto(Samples &samples, const std::string &text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        double value;
        // Lines that do not start with a name and a number are skipped, so a program may print
        // other text as well. A name that comes again adds a further sample: "x 1" and "x 3" leave
        // x with {1, 3}.
        if (fields >> name >> value)
            samples[name].push_back(value);
    }
}

struct Stat {
    // NaN stands for "no samples". Comparisons such as <= and == with it are false, so it could
    // not pass for a goal that was met.
    double median = NAN, min = NAN, max = NAN;
    std::size_t n = 0;
};

// Takes its own copy, because sorting the caller's list would lose the order in which the samples
// were taken.
Stat stat(std::vector<double> v) {
    Stat s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.n = v.size();
    s.min = v.front();
    s.max = v.back();
    // Five sorted values give the one at index 2; four give the mean of those at indices 1 and 2.
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    return s;
}

// A missing name ends the program. report therefore tests one name per section with has before it
// asks for the others, which must then all be there.
Stat statOf(const Samples &samples, const std::string &name) {
    auto it = samples.find(name);
    if (it == samples.end())
        fail("no figure " + name);
    return stat(it->second);
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// --- Start-up -------------------------------------------------------------

void startUp(const std::string &bin, int runs, Samples &out) {
    const Env x11 = {{"QT_QPA_PLATFORM", "xcb"}};
    const std::pair<std::string, std::string> programs[] = {
        {"reference", bin + "/bench/ponorika-bench-reference"},
        {"title", bin + "/bench/ponorika-bench-title"}};
    // Two rounds first to bring every library into the page cache.
    for (int round = -2; round < runs; ++round) {
        // The order alternates so that neither always runs first.
        for (int k = 0; k < 2; ++k) {
            // The 2 keeps the sum from going negative, as round starts at -2. Round -2 gives index
            // 0 and then 1, reference first; round -1 gives 1 and then 0, title first; and so on
            // in turn.
            const auto &[name, path] = programs[(round + k + 2) % 2];
            const std::string stamp = "/tmp/ponorika-bench-startup.out";
            const Child child = spawn({path}, x11, stamp, "/tmp/ponorika-bench-startup.err");
            const Exit e = wait(child, 30);
            if (e.status != 0)
                fail(path + " exited with " + std::to_string(e.status));
            // The warm-up rounds run in full, checks included, and only their figures are dropped.
            if (round < 0)
                continue;
            // The program prints the steady clock when its first frame is out.
            const Clock::time_point frame{std::chrono::nanoseconds(std::stoll(slurp(stamp)))};
            out["start." + name + ".frame_ms"].push_back(
                std::chrono::duration<double, std::milli>(frame - child.started).count());
            out["start." + name + ".wall_ms"].push_back(e.wallMs);
            out["start." + name + ".rss_kib"].push_back(double(e.maxRssKiB));
            out["start." + name + ".cpu_ms"].push_back(e.cpuMs);
        }
    }
}

// --- Frames and callgrind ---------------------------------------------------

void frames(const std::string &bin, const std::string &work, int runs, Samples &out) {
    const Env x11 = {{"QT_QPA_PLATFORM", "xcb"}};
    for (int r = 0; r < runs; ++r) {
        const std::string file = work + "/frames." + std::to_string(r) + ".txt";
        run({bin + "/bench/ponorika-bench-frames"}, x11, 300, file, work + "/frames.err");
        // The figures of all runs are pooled under their names, so a median is taken over every
        // sample and not over one median per run.
        parseInto(out, slurp(file));
    }
}

// Lists the entries that begin with prefix, with dir in front, in whatever order the directory
// returns them. An empty prefix matches everything, "." and ".." included. A directory that cannot
// be opened gives an empty list.
std::vector<std::string> filesIn(const std::string &dir, const std::string &prefix) {
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.rfind(prefix, 0) == 0)
                names.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    return names;
}

// The dumps of one run: per section, the instructions and the calls of the
// SVG renderer's parsing and rendering inside the measured operations.
struct Dump {
    double instructions = 0;
    double svgRenders = 0;
    double svgParses = 0;
};

// A run leaves several dump files. A dump that the program asked for carries its section's name in
// the "desc: Trigger" line; dumps of the same section are added together.
std::map<std::string, Dump> readDumps(const std::string &dir) {
    std::map<std::string, Dump> sections;
    for (const std::string &path : filesIn(dir, "cg.")) {
        std::ifstream in(path);
        std::string line, section, callee;
        Dump d;
        while (std::getline(in, line)) {
            if (line.rfind("desc: Trigger: Client Request: ", 0) == 0) {
                section = line.substr(std::strlen("desc: Trigger: Client Request: "));
            } else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) {
                // Assigned and not added, because a file may hold both a summary and a totals line
                // for the same cost, which would then count twice.
                d.instructions = std::atof(line.c_str() + line.find(' ') + 1);
            } else if (line.rfind("cfn=", 0) == 0) {
                // The name of the called function comes on the line before its "calls=" line, so
                // it is remembered until then. Matching by name needs full names in the file,
                // which is why callgrind passes --compress-strings=no.
                callee = line.substr(4);
            } else if (line.rfind("calls=", 0) == 0) {
                // std::atof stops at the first space, so from "calls=3 120" it reads the 3, the
                // number of calls, and leaves the position alone.
                const double calls = std::atof(line.c_str() + 6);
                if (callee.rfind("QSvgRenderer::render(QPainter*)", 0) == 0)
                    d.svgRenders += calls;
                else if (callee.rfind("QSvgRenderer::load(", 0) == 0 ||
                         callee.rfind("QSvgRenderer::QSvgRenderer(QString const&", 0) == 0)
                    d.svgParses += calls;
            }
        }
        // A dump that no client request triggered, such as the one written when the program ends,
        // belongs to no section.
        if (section.empty())
            continue;
        Dump &sum = sections[section];
        sum.instructions += d.instructions;
        sum.svgRenders += d.svgRenders;
        sum.svgParses += d.svgParses;
    }
    return sections;
}

void callgrind(const std::string &bin, const std::string &work, int runs, Samples &out) {
    const Env x11 = {{"QT_QPA_PLATFORM", "xcb"}};
    // Instruction counts do not depend on the load, so the runs go side by side.
    std::vector<Child> children;
    std::vector<std::string> dirs;
    for (int r = 0; r < runs; ++r) {
        const std::string dir = work + "/callgrind." + std::to_string(r);
        // Dumps left from an earlier run would match "cg." too, and readDumps would add them to
        // the new ones.
        run({"rm", "-rf", dir}, {}, 30);
        mkdir(dir.c_str(), 0755);
        dirs.push_back(dir);
        // With --collect-atstart=no nothing is counted until the program itself switches
        // collection on. Valgrind replaces %p by the process id.
        children.push_back(
            spawn({"valgrind", "--tool=callgrind", "--collect-atstart=no", "--compress-strings=no",
                   "--compress-pos=no", "--callgrind-out-file=" + dir + "/cg.%p",
                   bin + "/bench/ponorika-bench-frames", "--callgrind"},
                  x11, dir + "/out.txt", dir + "/err.txt"));
    }
    // The waits go in starting order. A child that ends before its turn simply stays unreaped
    // until the loop gets to it.
    for (std::size_t r = 0; r < children.size(); ++r) {
        const Exit e = wait(children[r], 1800);
        if (e.status != 0)
            fail("callgrind run failed, see " + dirs[r] + "/err.txt");
        // Kept apart from out: only the ".ops" counts are used, and any other figure printed under
        // valgrind must not mix with the samples that frames took at full speed.
        Samples ops;
        parseInto(ops, slurp(dirs[r] + "/out.txt"));
        for (const auto &[section, dump] : readDumps(dirs[r])) {
            auto it = ops.find(section + ".ops");
            if (it == ops.end())
                continue;
            const double n = it->second.front();
            // Instructions are turned into a cost per operation: 1,500,000 over 10 operations is
            // stored as 150,000. Renders and parses stay totals for the section, since the table
            // compares them with zero.
            out[section + ".instr"].push_back(dump.instructions / n);
            out[section + ".svg_renders"].push_back(dump.svgRenders);
            out[section + ".svg_parses"].push_back(dump.svgParses);
        }
    }
}

// --- Idling -----------------------------------------------------------------

struct Usage {
    // Nanoseconds from schedstat, while statTicks counts the much coarser clock ticks of
    // /proc/PID/stat.
    double cpuNs = 0;
    double switches = 0;
    double statTicks = 0;
};

// CPU time and context switches of every thread of the process. Each wake-up
// of a sleeping thread is one voluntary switch.
Usage usageOf(pid_t pid) {
    Usage u;
    const std::string base = "/proc/" + std::to_string(pid);
    std::vector<std::string> tasks = filesIn(base + "/task", "");
    for (const std::string &task : tasks) {
        // Drops "." and "..", which the empty prefix lets through; the real entries are thread ids
        // and end in a digit.
        if (task.back() == '.')
            continue;
        std::istringstream schedstat(slurp(task + "/schedstat"));
        double onCpu = 0;
        schedstat >> onCpu;
        u.cpuNs += onCpu;
        std::istringstream status(slurp(task + "/status"));
        std::string key;
        // Goes through the file word by word, so the values of other lines pass by as keys that
        // match nothing. The colon is part of the word and has to be in the comparison.
        while (status >> key) {
            if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
                double n = 0;
                status >> n;
                u.switches += n;
            }
        }
    }
    // utime and stime, fields 14 and 15, after the parenthesised name.
    const std::string stat = slurp(base + "/stat");
    // The process name may itself contain spaces and parentheses, so the search is for the last
    // ')'. Two characters further on begins field 3, the state.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // i is the number of the field about to be read, hence the start at 3. Fields 14 and 15 are
    // added up.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i >= 14)
            u.statTicks += std::atof(field.c_str());
    }
    return u;
}

// Both readings are running totals, so the difference is what the process did in between. The stat
// figure covers the whole process but moves in steps: at 100 ticks per second, one tick adds 10
// ms.
void sample(pid_t pid, double seconds, const std::string &name, Samples &out) {
    const Usage before = usageOf(pid);
    sleepFor(seconds);
    const Usage after = usageOf(pid);
    out["idle." + name + ".cpu_ms"].push_back((after.cpuNs - before.cpuNs) / 1e6);
    out["idle." + name + ".stat_ms"].push_back((after.statTicks - before.statTicks) * 1000.0 /
                                               double(sysconf(_SC_CLK_TCK)));
    out["idle." + name + ".wakeups"].push_back(after.switches - before.switches);
}

// Unlike run, a non-zero status gives an empty string. xdotool search ends that way when no window
// matches, which awaitWindow has to survive while it polls. A timeout is still fatal.
std::string capture(const Args &args, double timeoutSeconds, const std::string &work) {
    const std::string file = work + "/capture.txt";
    const Exit e = wait(spawn(args, {}, file, work + "/capture.err"), timeoutSeconds);
    return e.status == 0 ? slurp(file) : std::string();
}

struct Geometry {
    long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// Asks xdotool twice over: first for the ids of the visible windows that match, then for the
// position and size of each. No match gives an empty list.
std::vector<Geometry> windowsNamed(const std::string &name, const std::string &work) {
    std::vector<Geometry> found;
    std::istringstream ids(
        capture({"xdotool", "search", "--onlyvisible", "--name", name}, 10, work));
    long id;
    while (ids >> id) {
        Geometry g;
        g.id = id;
        std::istringstream shell(
            capture({"xdotool", "getwindowgeometry", "--shell", std::to_string(id)}, 10, work));
        std::string line;
        while (std::getline(shell, line)) {
            // In a line without '=' eq is npos, and eq + 1 wraps round to 0. The key is then the
            // whole line, which matches none of the names below.
            const auto eq = line.find('=');
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X")
                g.x = value;
            else if (key == "Y")
                g.y = value;
            else if (key == "WIDTH")
                g.width = value;
            else if (key == "HEIGHT")
                g.height = value;
        }
        found.push_back(g);
    }
    return found;
}

// The visible window of that name and inside width, waited for.
Geometry awaitWindow(const std::string &name, int width, const std::string &work) {
    // A hundred tries with 0.1 s between them, so at least 10 s, plus the time xdotool takes.
    for (int i = 0; i < 100; ++i) {
        for (const Geometry &g : windowsNamed(name, work)) {
            // The title screen and the game screen are looked up by the same name; the width, 301
            // or 788, is what tells them apart.
            if (g.width == width)
                return g;
        }
        sleepFor(0.1);
    }
    fail("no window \"" + name + "\" " + std::to_string(width) + " pixels wide appeared");
}

// The real program, driven as a player would: its title screen, the game
// screen in Ready, and a flight, each left alone for ten seconds.
void idle(const std::string &bin, const std::string &work, int runs, double seconds, Samples &out) {
    const std::string name = "\xE3\x81\xBD\xE3\x81\xAE\xE3\x82\x8A\xE3\x81\x8B"; // ぽのりか
    for (int r = 0; r < runs; ++r) {
        Child app = spawn({bin + "/app/ponorika"}, {{"QT_QPA_PLATFORM", "xcb"}}, "/dev/null",
                          work + "/idle.err");
        const Geometry title = awaitWindow(name, 301, work);
        // The window may be visible before its first painting is done; the pause keeps that work
        // out of the sample. The later pauses of 1.5 s do the same after a change of screen or
        // size.
        sleepFor(1.5);
        sample(app.pid, seconds, "title", out);

        // "はじめる" is the menu bar's second command.
        run({"xdotool", "mousemove", std::to_string(title.x + 125), std::to_string(title.y + 11),
             "click", "1"},
            {}, 10);
        const Geometry game = awaitWindow(name, 788, work);
        // Takes the pointer off the command just clicked, so that it does not rest there while the
        // game screen is sampled.
        run({"xdotool", "mousemove", "3000", "2000"}, {}, 10);
        sleepFor(1.5);
        sample(app.pid, seconds, "ready", out);

        // Return presses the default button, Start; a flight lasts 12 s.
        run({"xdotool", "key", "--window", std::to_string(game.id), "Return"}, {}, 10);
        sleepFor(0.2);
        // Capped at 10 s so that the sample, which begins 0.2 s after the key press, ends at about
        // 10.2 s, inside the 12 s flight.
        sample(app.pid, std::min(seconds, 10.0), "flight", out);

        // The rest of the flight and the ball's fall, then the same maximised
        // on the 4K screen.
        sleepFor(12.2 - std::min(seconds, 10.0) + 2.5 + 1.0);
        run({"xdotool", "windowmove", std::to_string(game.id), "0", "0", "windowsize",
             std::to_string(game.id), "3840", "2160"},
            {}, 10);
        // Called only for the wait: the resize takes effect some time after xdotool returns, and
        // if it does not happen the run ends here.
        awaitWindow(name, 3840, work);
        sleepFor(1.5);
        sample(app.pid, seconds, "ready4k", out);
        run({"xdotool", "key", "--window", std::to_string(game.id), "Return"}, {}, 10);
        sleepFor(0.2);
        sample(app.pid, std::min(seconds, 10.0), "flight4k", out);

        kill(app.pid, SIGTERM);
        // Reaps the program before the next round starts another under the same window name. The
        // status is not checked, because ending by SIGTERM gives 143 and not 0.
        wait(app, 10);
    }
}

// --- Soak -------------------------------------------------------------------

void soak(const std::string &bin, const std::string &work, Samples &out) {
    const std::string file = work + "/soak.txt";
    // One process plays all the games, so that growth shows between its first and last figures.
    // The generous limit is 900 s.
    run({bin + "/bench/ponorika-bench-soak"},
        {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", "1"}}, 900, file,
        work + "/soak.err");
    parseInto(out, slurp(file));
}

// --- The table ----------------------------------------------------------------

std::string fmt(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    const std::string s = buf;
    // Thousands separated, for the instruction counts.
    const std::size_t sign = s[0] == '-' ? 1 : 0;
    // Without decimals there is no '.', find returns npos and min turns that into the length of
    // the string.
    const std::size_t end = std::min(s.find('.'), s.size());
    std::string grouped = s.substr(0, sign);
    for (std::size_t i = sign; i < end; ++i) {
        // A comma goes in wherever a multiple of three digits remains before the point: 1234567.5
        // has end 7, so commas come before indices 1 and 4, giving 1,234,567.5. The test against
        // sign keeps a comma from following the minus directly.
        if (i > sign && (end - i) % 3 == 0)
            grouped += ',';
        grouped += s[i];
    }
    return grouped + s.substr(end);
}

// The range is left out when there is one sample or all are equal. scale converts units for
// display only: 51,200 KiB with scale 1/1024 prints as 50.0.
std::string spread(const Stat &s, int decimals, double scale = 1.0) {
    if (s.n <= 1 || s.min == s.max)
        return fmt(s.median * scale, decimals);
    return fmt(s.median * scale, decimals) + " (" + fmt(s.min * scale, decimals) + "–" +
           fmt(s.max * scale, decimals) + ")";
}

// Builds up the Markdown text row by row. allMet starts true, and a single missed goal turns it
// false for good.
struct Table {
    std::string text;
    bool allMet = true;
    void heading(const std::string &title) {
        text += "\n| " + title + " | median (min–max) | runs | goal | |\n|---|---|---|---|---|\n";
    }
    void row(const std::string &what, const std::string &value, std::size_t runs,
             const std::string &goal = "", std::optional<bool> met = std::nullopt) {
        // met has three states: empty means the row has no goal and leaves the last column blank,
        // while true and false mark it as met or missed.
        if (met && !*met)
            allMet = false;
        text += "| " + what + " | " + value + " | " + std::to_string(runs) + " | " + goal + " | " +
                (met ? (*met ? "met" : "**missed**") : "") + " |\n";
    }
};

void report(const Samples &s, const std::string &outFile) {
    Table t;
    const double balloonTwips = 540;
    // A part that was not run has left no samples, so its section is skipped. This is what lets
    // --only print a shorter table.
    const auto has = [&](const std::string &name) { return s.count(name) > 0; };

    if (has("start.title.frame_ms")) {
        t.heading("Start-up (Xvfb, X11 platform)");
        const Stat gf = statOf(s, "start.title.frame_ms"),
                   rf = statOf(s, "start.reference.frame_ms");
        const Stat gw = statOf(s, "start.title.wall_ms"), rw = statOf(s, "start.reference.wall_ms");
        const Stat gm = statOf(s, "start.title.rss_kib"), rm = statOf(s, "start.reference.rss_kib");
        const Stat gc = statOf(s, "start.title.cpu_ms"), rc = statOf(s, "start.reference.cpu_ms");
        t.row("start to first title frame, game (ms)", spread(gf, 1), gf.n);
        t.row("start to first frame, reference label (ms)", spread(rf, 1), rf.n);
        // The ratio of the two medians, not the median of ratios per round, so one slow start on
        // either side hardly moves it.
        t.row("ratio game / reference", fmt(gf.median / rf.median, 2), gf.n, "≤ 1.20",
              gf.median / rf.median <= 1.2);
        t.row("whole process, start to exit, game / reference (ms)",
              spread(gw, 1) + " / " + spread(rw, 1), gw.n);
        t.row("CPU time of that start, game / reference (ms)",
              spread(gc, 1) + " / " + spread(rc, 1), gc.n);
        t.row("peak memory (max RSS), game (MiB)", spread(gm, 1, 1 / 1024.0), gm.n);
        t.row("peak memory (max RSS), reference (MiB)", spread(rm, 1, 1 / 1024.0), rm.n);
        t.row("ratio game / reference", fmt(gm.median / rm.median, 2), gm.n, "≤ 1.30",
              gm.median / rm.median <= 1.3);
    }

    // The first of each pair is the tag inside the sample names, the second the text shown in the
    // table.
    const std::pair<std::string, std::string> sizes[] = {
        {"s1", "scale 1 (788 × 474)"}, {"s3", "2364 × 1422"}, {"4k", "3840 × 2160"}};
    if (has("flight.s1.instr")) {
        t.heading("Flight tick with its repaint (every tick of ten whole flights, one per row)");
        for (const auto &[tag, label] : sizes) {
            const double scale = statOf(s, tag + ".scale").median;
            const Stat wall = statOf(s, "flight." + tag + ".wall_us");
            const Stat instr = statOf(s, "flight." + tag + ".instr");
            const Stat bare = statOf(s, "bare." + tag + ".instr");
            const Stat bareWall = statOf(s, "bare." + tag + ".wall_us");
            const Stat px = statOf(s, "flight." + tag + ".pixels");
            const Stat whole = statOf(s, "flight." + tag + ".whole");
            // At scale 1 this is 540 / 15 + 4 = 40 device pixels, and the limit 2 × 40² = 3,200.
            // At scale 3 it is 36 × 3 + 4 = 112, and the limit 25,088.
            const double side = balloonTwips / 15 * scale + 4;
            const double limit = 2 * side * side;
            std::string scaleText = fmt(scale, 2);
            // Only the largest size has a goal for wall time; the other two pass std::nullopt and
            // are shown for information.
            t.row(label + ", scale " + scaleText + ": wall time (µs)", spread(wall, 1), wall.n,
                  tag == "4k" ? "< 500 (1% of 50 ms)" : "",
                  tag == "4k" ? std::optional<bool>(wall.median < 500) : std::nullopt);
            if (tag == "s1")
                t.row(label + ": instructions (callgrind)", spread(instr, 0), instr.n, "≤ 150,000",
                      instr.median <= 150000);
            else if (tag == "s3")
                t.row(label + ": instructions (callgrind)", spread(instr, 0), instr.n, "≤ 280,000",
                      instr.median <= 280000);
            else
                t.row(label + ": instructions (callgrind)", spread(instr, 0), instr.n);
            t.row(label + ": bare Qt scene, same items: instructions / wall (µs)",
                  spread(bare, 0) + " / " + spread(bareWall, 1), bare.n);
            t.row(label + ": ratio to the bare scene (instructions)",
                  fmt(instr.median / bare.median, 2), instr.n, "≤ 1.5",
                  instr.median / bare.median <= 1.5);
            // Judged by the maximum, not the median: one sample above the limit, or one repaint of
            // the whole view, is enough to miss the goal.
            t.row(label + ": device pixels repainted per tick", spread(px, 0), px.n,
                  "≤ " + fmt(limit, 0) + ", never the whole view",
                  px.max <= limit && whole.max == 0);
        }

        t.heading("Other events with their repaint");
        for (const auto &[tag, label] : sizes) {
            if (tag == "s3")
                continue;
            // Makes one row from two names, for example "bonus.4k.wall_us" and "bonus.4k.instr".
            // The runs column counts the wall samples, which outnumber or differ from the
            // callgrind runs.
            const auto both = [&](const std::string &what, const std::string &section) {
                const Stat wall = statOf(s, section + "." + tag + ".wall_us");
                const Stat instr = statOf(s, section + "." + tag + ".instr");
                t.row(what + ", " + label + ": wall (µs) / instructions",
                      spread(wall, 1) + " / " + spread(instr, 0), wall.n);
            };
            both("bonus step", "bonus");
            both("last bonus step, gurahuka painting 27 cells", "ring27");
            both("new game (deck built and shuffled)", "newgame");
            both("game screen reopened: new game and whole first frame", "reopen");
        }

        t.heading("Pictures (callgrind call counts)");
        for (const auto &[tag, label] : sizes) {
            const Stat first = statOf(s, "open." + tag + ".svg_renders");
            const Stat flights = statOf(s, "flight." + tag + ".svg_renders");
            const Stat again = statOf(s, "repeat." + tag + ".svg_renders");
            // Adds up the highest parse count of any run for each section of this size, leaving
            // out those that start with "open." or "again.". Taking the maximum means that a parse
            // in a single run already shows.
            double parses = 0;
            for (const auto &[name, values] : s) {
                if (name.find("." + tag + ".svg_parses") != std::string::npos &&
                    name.rfind("open.", 0) != 0 && name.rfind("again.", 0) != 0)
                    parses += *std::max_element(values.begin(), values.end());
            }
            t.row(label + ": SVG renders for the first frame at this size / in ten flights",
                  spread(first, 0) + " / " + spread(flights, 0), first.n);
            t.row(label + ": SVG renders / parses in two more flights with their bonus",
                  spread(again, 0) + " / " + fmt(parses, 0), again.n, "0 / 0",
                  again.max == 0 && parses == 0);
        }
    }

    if (has("idle.title.cpu_ms")) {
        t.heading("The real program left alone (Xvfb, 10 s each)");
        // The flag marks the states in which the game's timer runs. They get no goal; the resting
        // states must show zero in every run, hence the tests on max.
        for (const auto &[state, label, timerRuns] :
             {std::tuple{"title", "title screen", false},
              std::tuple{"ready", "game screen in Ready", false},
              std::tuple{"flight", "during a flight (Timer1 at 50 ms)", true},
              std::tuple{"ready4k", "game screen in Ready at 3840 × 2160", false},
              std::tuple{"flight4k", "during a flight at 3840 × 2160", true}}) {
            const Stat cpu = statOf(s, std::string("idle.") + state + ".cpu_ms");
            const Stat ticks = statOf(s, std::string("idle.") + state + ".stat_ms");
            const Stat wakeups = statOf(s, std::string("idle.") + state + ".wakeups");
            t.row(std::string(label) + ": CPU (ms, schedstat / stat)",
                  spread(cpu, 2) + " / " + spread(ticks, 0), cpu.n, timerRuns ? "" : "0",
                  timerRuns ? std::nullopt : std::optional<bool>(cpu.max == 0 && ticks.max == 0));
            t.row(std::string(label) + ": wake-ups (context switches, all threads)",
                  spread(wakeups, 0), wakeups.n, timerRuns ? "" : "0",
                  timerRuns ? std::nullopt : std::optional<bool>(wakeups.max == 0));
        }
    }

    if (has("soak.held_bytes.10")) {
        t.heading("Soak: 1,000 whole games, offscreen platform, seeded");
        // The soak is run once, so the median here is normally just the one figure taken after
        // that game.
        const auto at = [&](const char *what, int game) {
            return statOf(s, std::string("soak.") + what + "." + std::to_string(game)).median;
        };
        const auto series = [&](const char *what) {
            std::string text;
            for (int game : {10, 100, 500, 1000})
                text += (text.empty() ? "" : " / ") + fmt(at(what, game), 0);
            return text;
        };
        t.row("RSS after game 10 / 100 / 500 / 1000 (KiB)", series("rss_kib"), 1);
        t.row("threads after game 10 / 100 / 500 / 1000 (Qt's pool started in full first)",
              series("threads"), 1);
        t.row("heap in live blocks, Qt's font cache as it is, after game 10 / 100 / 500 / 1000 "
              "(bytes)",
              series("live_bytes"), 1);
        t.row("heap held once Qt's font cache is emptied, after game 10 / 100 / 500 / 1000 (bytes)",
              series("held_bytes"), 1);
        t.row("blocks held once the font cache is emptied, after game 10 / 100 / 500 / 1000",
              series("held_blocks"), 1);
        // Compared with <= 0 because ending with fewer blocks than after game 10 is fine; only
        // growth misses the goal.
        const double blocks = at("held_blocks", 1000) - at("held_blocks", 10);
        t.row("held blocks, game 1000 less game 10", fmt(blocks, 0), 1, "0", blocks <= 0);
        // A leak of one 16-byte block every 16 games would miss this.
        const double perGame = (at("held_bytes", 1000) - at("held_bytes", 10)) / 990;
        // 990 is the number of games between the two readings: 495 more bytes would be 0.50 per
        // game and meet the goal, 990 more would be 1.00 and miss it.
        t.row("held heap growth, games 10 to 1000 (bytes per game)", fmt(perGame, 2), 1, "< 1",
              perGame < 1);
        t.row("RSS growth, games 10 to 1000 / 500 to 1000 (KiB)",
              fmt(at("rss_kib", 1000) - at("rss_kib", 10), 0) + " / " +
                  fmt(at("rss_kib", 1000) - at("rss_kib", 500), 0),
              1);
        t.row("time for the 1,000 games (s)", fmt(statOf(s, "soak.seconds").median, 1), 1);
    }

    std::printf("%s\n", t.text.c_str());
    // Missed goals show only here and in the table; main returns 0 either way.
    std::printf("bench: %s\n", t.allMet ? "every goal met" : "some goals missed");
    if (!outFile.empty()) {
        std::ofstream(outFile) << t.text;
        // One line per name followed by all its samples, the form that main reads back for --from.
        // Ten significant digits are kept.
        std::ofstream(outFile + ".raw") << [&] {
            std::string raw;
            for (const auto &[name, values] : s) {
                raw += name;
                for (double v : values) {
                    char number[32];
                    std::snprintf(number, sizeof number, " %.10g", v);
                    raw += number;
                }
                raw += "\n";
            }
            return raw;
        }();
    }
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 2)
        fail("usage: ponorika-bench BUILD_DIR [--quick] [--only startup|frames|idle|soak] [--out "
             "FILE]");
    const std::string bin = argv[1];
    bool quick = false;
    std::string outFile;
    std::string only;
    std::string from;
    // Options that take a value also need an argument after them, which ++i consumes. Whatever
    // matches none of the tests is passed over.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc)
            from = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            outFile = argv[++i];
    }
    // Comes before the check for DISPLAY, as printing an earlier run again starts no child and
    // needs no X server.
    if (!from.empty()) {
        // Every sample of an earlier run, as its .raw file keeps them.
        Samples earlier;
        std::istringstream in(slurp(from));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string name;
            double value;
            fields >> name;
            while (fields >> value)
                earlier[name].push_back(value);
        }
        report(earlier, outFile);
        return 0;
    }
    if (!std::getenv("DISPLAY"))
        fail("no X server: DISPLAY is not set");
    // SIGCHLD stays pending for sigtimedwait, which wakes the waits at once.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGCHLD);
    // Has to happen before the first spawn. While it is not blocked, SIGCHLD is discarded by
    // default, and wait would sleep out its full 50 ms before noticing that a child has ended.
    sigprocmask(SIG_BLOCK, &set, nullptr);

    const std::string work = bin + "/bench-work";
    // The result is ignored because the directory usually exists from an earlier run.
    mkdir(work.c_str(), 0755);
    Samples s;
    // Decides whether a part runs and announces it on stderr, which keeps progress messages out of
    // the table on stdout.
    const auto part = [&](const char *name, const char *what) {
        const bool wanted = only.empty() || only == name;
        if (wanted)
            std::fprintf(stderr, "bench: %s\n", what);
        return wanted;
    };
    // Both counts are odd, so each median is a start that was really measured and not the mean of
    // two.
    if (part("startup", "start-up, game and reference side by side"))
        startUp(bin, quick ? 5 : 21, s);
    if (part("frames", "events and repaints, wall time")) {
        frames(bin, work, quick ? 2 : 5, s);
        std::fprintf(stderr, "bench: events and repaints under callgrind\n");
        // Runs after frames has finished: the valgrind processes go side by side and would disturb
        // wall times measured at the same moment.
        callgrind(bin, work, quick ? 1 : 3, s);
    }
    if (part("idle", "the real program left alone"))
        idle(bin, work, quick ? 1 : 3, quick ? 3 : 10, s);
    // quick is tested first, so --quick leaves the soak out, and its message too, even with --only
    // soak.
    if (!quick && part("soak", "soak of 1,000 games"))
        soak(bin, work, s);
    report(s, outFile);
    return 0;
}
