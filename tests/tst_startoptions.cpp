/*
 * Checks the decisions made from the command line and the environment, and the line told when no
 * platform starts. Test rows spell their input as plain text: words split at spaces for the
 * arguments, name=value pairs for the environment, and category|text for Qt's messages. Small
 * helpers turn that text into an argument list, a lookup function or a list of notes, which go to
 * StartOptions or PlatformStart. The process environment is not touched, so rows cannot disturb
 * one another.
 */
#include "platformstart.h"
#include "startoptions.h"

#include <QtTest/QTest>
#include <map>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

// Makes the type known to Qt's meta-type system, so that it can be a column of test data.
Q_DECLARE_METATYPE(StartOptions::Request)

namespace {

// argv as main receives it, the program name first; the strings stay owned by
// the caller's list.
std::vector<char *> argvOf(std::vector<std::string> &words) {
    // The pointers lead into the strings themselves, so the list must neither grow nor go away
    // while they are in use. No null pointer closes the result, unlike main's argv, so readers
    // must go by its size.
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    return argv;
}

// An empty command line gives just the program name, and "-platform offscreen" gives three words.
// Quotes mean nothing here, so an argument containing a space cannot be written in a row.
std::vector<std::string> wordsOf(const QString &commandLine) {
    std::vector<std::string> words{"ponorika"};
    for (const QString &word : commandLine.split(u' ', Qt::SkipEmptyParts)) {
        words.push_back(word.toStdString());
    }
    return words;
}

} // namespace

// What a start decides before Qt is touched: the informational options, and
// whether there is anything to show a window on.
class StartOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersionAreFoundAnywhere_data();
    void helpAndVersionAreFoundAnywhere();
    void displayIsMissingOnlyWhenThePlatformNeedsOne_data();
    void displayIsMissingOnlyWhenThePlatformNeedsOne();
    void scaleFactorIsUsableOnlyAboveZero_data();
    void scaleFactorIsUsableOnlyAboveZero();
    void failedPlatformsAreToldInOneLine_data();
    void failedPlatformsAreToldInOneLine();
};

void StartOptionsTest::helpAndVersionAreFoundAnywhere_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<StartOptions::Request>("request");
    using R = StartOptions::Request;
    QTest::newRow("nothing plays") << QString() << R::Play;
    QTest::newRow("help") << u"--help"_s << R::Help;
    QTest::newRow("version") << u"--version"_s << R::Version;
    QTest::newRow("after other arguments") << u"-style fusion --version"_s << R::Version;
    QTest::newRow("the first one wins") << u"--version --help"_s << R::Version;
    // Options must match as whole words: a longer word that starts with one does not count, and
    // there are no short forms.
    QTest::newRow("unknown arguments are ignored") << u"--helpme -h -v foo"_s << R::Play;
    // The word after -platform is taken as its value, so it is skipped in the search even when it
    // looks like an option.
    QTest::newRow("a platform name is not an option") << u"-platform --help"_s << R::Play;
}

void StartOptionsTest::helpAndVersionAreFoundAnywhere() {
    QFETCH(QString, commandLine);
    QFETCH(StartOptions::Request, request);
    // Kept in a named variable because argv points into it until the check is done.
    std::vector<std::string> words = wordsOf(commandLine);
    const std::vector<char *> argv = argvOf(words);
    QCOMPARE(StartOptions(argv, "xcb;wayland").request(), request);
}

void StartOptionsTest::displayIsMissingOnlyWhenThePlatformNeedsOne_data() {
    QTest::addColumn<QString>("commandLine");
    // Assignments are separated by spaces, so a value cannot contain one, while the semicolons of
    // a platform list pass through untouched.
    QTest::addColumn<QString>("environment");
    QTest::addColumn<bool>("available");
    // The platforms Qt tries when none is chosen: Linux's need a display
    // server, Windows' own needs none.
    QTest::addColumn<QString>("defaults");
    const QString onLinux = u"xcb;wayland"_s;
    const QString onWindows = u"windows"_s;
    QTest::newRow("nothing set") << QString() << QString() << false << onLinux;
    QTest::newRow("X display") << QString() << u"DISPLAY=:0"_s << true << onLinux;
    QTest::newRow("Wayland display")
        << QString() << u"WAYLAND_DISPLAY=wayland-0"_s << true << onLinux;
    QTest::newRow("Wayland socket handed down")
        << QString() << u"WAYLAND_SOCKET=3"_s << true << onLinux;
    QTest::newRow("empty DISPLAY is none") << QString() << u"DISPLAY="_s << false << onLinux;
    QTest::newRow("offscreen needs none")
        << QString() << u"QT_QPA_PLATFORM=offscreen"_s << true << onLinux;
    QTest::newRow("offscreen with options")
        << QString() << u"QT_QPA_PLATFORM=offscreen:fontconfig"_s << true << onLinux;
    // A true answer does not promise that the platform works; it means there is no known reason to
    // stop before Qt tries.
    QTest::newRow("other platforms are left to Qt")
        << QString() << u"QT_QPA_PLATFORM=vnc"_s << true << onLinux;
    // The display has to suit the platform chosen: a Wayland compositor is no help to xcb, and in
    // the next row an X display is none to wayland-egl.
    QTest::newRow("xcb without DISPLAY")
        << QString() << u"QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0"_s << false << onLinux;
    QTest::newRow("wayland without a compositor")
        << QString() << u"QT_QPA_PLATFORM=wayland-egl DISPLAY=:0"_s << false << onLinux;
    // One platform in the list with its display present is enough, even if it is not the first.
    QTest::newRow("a list falls back to xcb")
        << QString() << u"QT_QPA_PLATFORM=wayland;xcb DISPLAY=:0"_s << true << onLinux;
    QTest::newRow("a list of platforms all needing displays")
        << QString() << u"QT_QPA_PLATFORM=wayland;xcb"_s << false << onLinux;
    // A lone semicolon names no platform, so the defaults decide: false here with xcb and wayland
    // lacking displays, true further down with the windows default.
    QTest::newRow("an empty list is the default")
        << QString() << u"QT_QPA_PLATFORM=;"_s << false << onLinux;
    QTest::newRow("-platform wins over the environment")
        << u"-platform offscreen"_s << u"QT_QPA_PLATFORM=xcb"_s << true << onLinux;
    QTest::newRow("--platform too")
        << u"--platform xcb"_s << u"QT_QPA_PLATFORM=offscreen"_s << false << onLinux;
    // The option stands in for DISPLAY, and so counts for xcb but not for wayland in the row
    // below.
    QTest::newRow("-display names an X display")
        << u"-display :1"_s << QString() << true << onLinux;
    QTest::newRow("-display is not a compositor")
        << u"-platform wayland -display :1"_s << QString() << false << onLinux;
    QTest::newRow("Windows needs none") << QString() << QString() << true << onWindows;
    QTest::newRow("an empty list on Windows")
        << QString() << u"QT_QPA_PLATFORM=;"_s << true << onWindows;
    QTest::newRow("xcb chosen on Windows")
        << QString() << u"QT_QPA_PLATFORM=xcb"_s << false << onWindows;
}

void StartOptionsTest::displayIsMissingOnlyWhenThePlatformNeedsOne() {
    QFETCH(QString, commandLine);
    QFETCH(QString, environment);
    QFETCH(bool, available);
    QFETCH(QString, defaults);
    std::map<std::string, std::string> variables;
    for (const QString &assignment : environment.split(u' ', Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so "DISPLAY=" becomes a variable with an empty value.
        const qsizetype equals = assignment.indexOf(u'=');
        variables[assignment.left(equals).toStdString()] = assignment.mid(equals + 1).toStdString();
    }
    // Unset and empty variables both come back as an empty string, so the code under test cannot
    // tell them apart through this lookup.
    const StartOptions::Environment lookup = [&variables](const char *name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::string() : found->second;
    };
    std::vector<std::string> words = wordsOf(commandLine);
    const std::vector<char *> argv = argvOf(words);
    QCOMPARE(StartOptions(argv, defaults.toStdString()).displayAvailable(lookup), available);
}

void StartOptionsTest::scaleFactorIsUsableOnlyAboveZero_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("usable");
    QTest::newRow("one") << u"1"_s << true;
    QTest::newRow("a fraction") << u"1.5"_s << true;
    QTest::newRow("a small fraction") << u"0.25"_s << true;
    QTest::newRow("zero") << u"0"_s << false;
    QTest::newRow("negative") << u"-2"_s << false;
    QTest::newRow("not a number") << u"two"_s << false;
    // The whole text has to be a number; a valid beginning such as the 2 here is not enough.
    QTest::newRow("a number and more") << u"2x"_s << false;
    // The C library's number parsing accepts "inf" and "nan", so a successful parse alone does not
    // make a factor usable.
    QTest::newRow("infinite") << u"inf"_s << false;
    QTest::newRow("nan") << u"nan"_s << false;
}

void StartOptionsTest::scaleFactorIsUsableOnlyAboveZero() {
    QFETCH(QString, value);
    QFETCH(bool, usable);
    QCOMPARE(StartOptions::usableScaleFactor(value.toStdString()), usable);
}

void StartOptionsTest::failedPlatformsAreToldInOneLine_data() {
    // A message is written as its logging category, a bar and its text, and the order in the list
    // is the order in which the notes are passed on.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("line");
    const QString start = u"ponorika: cannot open the game's window: "_s;
    const QString forX =
        u" (set DISPLAY to a running X server, or start the game from the desktop)"_s;
    const QString forWayland = u" (install qt6-wayland, or set DISPLAY to a running X server)"_s;
    const QString noPlugin =
        u"qt.qpa.plugin|Could not find the Qt platform plugin \"wayland\" in \"\""_s;
    const QString notLoaded =
        u"qt.qpa.plugin|Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."_s;
    // The failed connection explains more than the load failure that follows it, so the line tells
    // the former and leaves the latter out.
    QTest::newRow("X display that does not answer")
        << QStringList{u"qt.qpa.xcb|could not connect to display :99"_s, notLoaded}
        << start + u"the X display :99 does not answer"_s + forX;
    // The message ends right after "display " with no name, which is what separates a display that
    // is not set from one that does not answer.
    QTest::newRow("no X display") << QStringList{u"qt.qpa.xcb|could not connect to display "_s,
                                                 notLoaded}
                                  << start + u"no X display is set"_s + forX;
    // Two causes are joined in one sentence, but a single piece of advice follows, the one for
    // Wayland.
    QTest::newRow("Wayland without its plugin, X without a display")
        << QStringList{noPlugin, u"qt.qpa.xcb|could not connect to display "_s, notLoaded}
        << start + u"Qt's Wayland plugin is not installed and no X display is set"_s + forWayland;
    QTest::newRow("Wayland alone, without its plugin")
        << QStringList{noPlugin} << start + u"Qt's Wayland plugin is not installed"_s + forWayland;
    // A missing plugin is told as something to install for wayland; for another name the line says
    // that Qt has no such platform.
    QTest::newRow("a platform Qt does not have")
        << QStringList{u"qt.qpa.plugin|Could not find the Qt platform plugin \"tv\" in \"\""_s}
        << start + u"Qt has no \"tv\" platform"_s +
               u" (unset QT_QPA_PLATFORM, or start the game from the desktop)"_s;
    // The display answers, but the plugin itself cannot start on it, as when
    // a library it needs is missing.
    QTest::newRow("xcb that did not start, the X display answering")
        << QStringList{notLoaded}
        << start + u"Qt's \"xcb\" platform did not start"_s +
               u" (unset QT_QPA_PLATFORM, or start the game from the desktop)"_s;
    QTest::newRow("a platform that did not start")
        << QStringList{u"qt.qpa.plugin|Could not load the Qt platform plugin \"eglfs\" in \"\" "
                       u"even "
                       u"though it was found."_s}
        << start + u"Qt's \"eglfs\" platform did not start"_s +
               u" (unset QT_QPA_PLATFORM, or start the game from the desktop)"_s;
    // With no notes at all there is still a full sentence with advice, not an empty line.
    QTest::newRow("nothing said")
        << QStringList()
        << start + u"no platform of Qt's started"_s +
               u" (unset QT_QPA_PLATFORM, or start the game from the desktop)"_s;
}

void StartOptionsTest::failedPlatformsAreToldInOneLine() {
    QFETCH(QStringList, messages);
    QFETCH(QString, line);
    std::vector<PlatformStart::Note> notes;
    // The category is the part before the first bar and the text is all that follows, so further
    // bars would stay in the text.
    for (const QString &message : messages)
        notes.push_back(
            {message.section(u'|', 0, 0).toStdString(), message.section(u'|', 1).toStdString()});
    QCOMPARE(QString::fromStdString(PlatformStart::failure(notes)), line);
}

// Runs the tests under QCoreApplication, which loads no platform plugin, so the suite itself needs
// no display.
QTEST_GUILESS_MAIN(StartOptionsTest)
#include "tst_startoptions.moc"
