#include "controls/commandbutton.h"
#include "controls/label.h"
#include "controls/palette.h"
#include "manualticks.h"
#include "pictures/artwork.h"
#include "pictures/picture.h"
#include "pictures/rendering.h"
#include "random/randomsource.h"
#include "text/text.h"
#include "time/timer.h"
#include "window/applicationstyle.h"
#include "window/focuschain.h"
#include "window/scaledview.h"
#include "window/window.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest/QTest>
#include <array>

using namespace Qt::StringLiterals;

// The toolkit's own rules, on a small window of its own.
class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void focusRingGoesInsideOnlyBesideAShownControl_data();
    void focusRingGoesInsideOnlyBesideAShownControl();
    void integersShownAsText_data();
    void integersShownAsText();
    void ringColoursAreTheClassicPalette_data();
    void ringColoursAreTheClassicPalette();
    void clockRandomDiffersFromStartToStart();
    void timerTicksOnlyWhileEnabled();
    void timerAsksForTicksOnlyWhileEnabled();
    void bindingWhatTheWindowLacksStopsTheProgram_data();
    void bindingWhatTheWindowLacksStopsTheProgram();
    void layoutNamingTwiceOrNothingStopsTheProgram_data();
    void layoutNamingTwiceOrNothingStopsTheProgram();
    void enterPressesTheDefaultButtonOnlyWhileVisibleAndEnabled_data();
    void enterPressesTheDefaultButtonOnlyWhileVisibleAndEnabled();
    void builtInRenderingsMatchTheirOriginals_data();
    void builtInRenderingsMatchTheirOriginals();
    void picturesPaintAsTheirOriginalsAtEveryScale_data();
    void picturesPaintAsTheirOriginalsAtEveryScale();
    void menuOverflowPictureIsThePlatformsOwn_data();
    void menuOverflowPictureIsThePlatformsOwn();

private:
    // One object serves all the test functions, so a timer left running by one test would show in
    // the count another test reads.
    ManualTicks m_ticks;
};

void ToolkitTest::integersShownAsText_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");
    QTest::newRow("zero") << 0 << u"0"_s;
    QTest::newRow("negative, hyphen-minus and no space") << -27 << u"-27"_s;
    QTest::newRow("lowest total") << -540 << u"-540"_s;
    QTest::newRow("positive has no sign") << 140 << u"140"_s;
}

void ToolkitTest::integersShownAsText() {
    QFETCH(int, value);
    QFETCH(QString, caption);
    QCOMPARE(text::fromInt(value), caption);
}

// In these rows the number less 8 can be read as three bits: 1 adds blue, 2 green and 4 red. For
// 13 that is 5 = 4 + 1, red and blue, hence FF 00 FF.
void ToolkitTest::ringColoursAreTheClassicPalette_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("9") << 9 << QColor(0x00, 0x00, 0xFF);
    QTest::newRow("10") << 10 << QColor(0x00, 0xFF, 0x00);
    QTest::newRow("11") << 11 << QColor(0x00, 0xFF, 0xFF);
    QTest::newRow("12") << 12 << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("13") << 13 << QColor(0xFF, 0x00, 0xFF);
    QTest::newRow("14") << 14 << QColor(0xFF, 0xFF, 0x00);
}

void ToolkitTest::ringColoursAreTheClassicPalette() {
    QFETCH(int, number);
    QFETCH(QColor, colour);
    QCOMPARE(palette::colour(number), colour);
}

namespace {

// Moves the source on by n values, so a second call continues the sequence and does not repeat it.
std::vector<double> draws(RandomSource &random, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i)
        values.push_back(random.next());
    return values;
}

} // namespace

// The program's own source is seeded from the clock: two starts of the
// program, or two games of one start, ask different questions in a
// different order. Every value lies in [0, 1).
void ToolkitTest::clockRandomDiffersFromStartToStart() {
    constexpr int n = 72; // as many as a deck's shuffle takes
    ClockRandom first;
    ClockRandom second;
    const std::vector<double> firstStart = draws(first, n);
    const std::vector<double> secondStart = draws(second, n);
    QVERIFY(firstStart != secondStart);
    // Reseeding must not bring back the sequence that this source or the other one began with.
    first.reseed();
    const std::vector<double> nextGame = draws(first, n);
    QVERIFY(nextGame != firstStart);
    QVERIFY(nextGame != secondStart);
    for (const std::vector<double> *values : {&firstStart, &secondStart, &nextGame}) {
        for (double value : *values)
            QVERIFY2(value >= 0.0 && value < 1.0, qPrintable(QString::number(value)));
        // Not one value over and over.
        QVERIFY(std::adjacent_find(values->begin(), values->end(), std::not_equal_to<>()) !=
                values->end());
    }
}

namespace {

// The tests rely on these names and positions: "ok" is control 0 and the default button, "clock"
// is timer 0 with an interval of 50. Each call returns a fresh definition, so a test may spoil its
// own copy.
WindowDef smallWindow() {
    return WindowDef{.name = "test",
                     .caption = u"test",
                     .at = {0, 0, 3000, 2000},
                     .controls = {{.kind = ControlKind::Button,
                                   .name = "ok",
                                   .at = {100, 100, 1000, 400},
                                   .caption = u"OK",
                                   .isDefault = true}},
                     .timers = {{"clock", 50}}};
}

// Runs the current test row again in a child process of this test, which must
// die of it saying `message`.
void childDiesSaying(const QString &message) {
    // The variable sends the child into the fatal branch of the test. Without it the child would
    // come back here and start a child of its own.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PONORIKA_BIND"_s, u"1"_s);
    child.setProcessEnvironment(environment);
    // Qt Test reports the fatal message on the standard output.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The argument has the form function:row, which limits the child to the row now running. The
    // crash handler is switched off so that the child simply dies.
    child.start(QCoreApplication::applicationFilePath(),
                {u"-nocrashhandler"_s, QString::fromLatin1(QTest::currentTestFunction()) + u':' +
                                           QString::fromLatin1(QTest::currentDataTag())});
    // Waits up to 30 seconds. A failed check in this helper leaves only the helper, not the test
    // that called it, so callers should do nothing after it that depends on success.
    QVERIFY(child.waitForFinished(30000));
    // A fatal end may be seen as a crash or as a nonzero exit code, so either will do. That alone
    // would also accept an ordinary test failure in the child; the message check below tells the
    // two apart.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QString said = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(said.contains(message), qPrintable(said));
}

} // namespace

// Calls tick() directly, with no event loop and no waiting. A timer starts disabled and swallows
// ticks in that state, so the count goes 0, then 2 after two enabled ticks, and stays 2 once
// disabled.
void ToolkitTest::timerTicksOnlyWhileEnabled() {
    Window window(smallWindow(), m_ticks);
    Timer *timer = nullptr;
    window.bind(timer, "clock");
    QSignalSpy ticks(timer, &Timer::ticked);
    QCOMPARE(timer->interval(), 50);
    QVERIFY(!timer->isEnabled());
    timer->tick();
    QCOMPARE(ticks.count(), 0);
    timer->setEnabled(true);
    timer->tick();
    timer->tick();
    QCOMPARE(ticks.count(), 2);
    timer->setEnabled(false);
    timer->tick();
    QCOMPARE(ticks.count(), 2);
}

// The timer's source ticks it from enabling to disabling, and not after the
// timer is gone.
void ToolkitTest::timerAsksForTicksOnlyWhileEnabled() {
    // Held by pointer so that the window can be destroyed in the middle of the test.
    auto window = std::make_unique<Window>(smallWindow(), m_ticks);
    Timer *timer = nullptr;
    window->bind(timer, "clock");
    QVERIFY(!m_ticks.isRunning(timer));
    timer->setEnabled(true);
    QVERIFY(m_ticks.isRunning(timer));
    timer->setEnabled(false);
    QVERIFY(!m_ticks.isRunning(timer));
    // Enabled once more so that the timer is still running when its window goes; destruction
    // itself then has to end the ticks. Afterwards only the count is read, as the timer pointer no
    // longer leads anywhere.
    timer->setEnabled(true);
    QCOMPARE(m_ticks.running(), 1);
    window.reset();
    QCOMPARE(m_ticks.running(), 0);
}

void ToolkitTest::focusRingGoesInsideOnlyBesideAShownControl_data() {
    QTest::addColumn<bool>("neighbourShown");
    QTest::newRow("neighbour shown: inside") << true;
    QTest::newRow("neighbour hidden: outside") << false;
}

// The ring round a control lies outside it, but on a side where another
// control stands too close, where it is drawn just inside instead; a hidden
// control there leaves the ring outside.
void ToolkitTest::focusRingGoesInsideOnlyBesideAShownControl() {
    QFETCH(bool, neighbourShown);
    // A button 100 pixels wide at (10, 10), and a pixel to its right a label.
    WindowDef def = smallWindow();
    def.controls.front().at = {150, 150, 1500, 450};
    def.controls.push_back({.kind = ControlKind::Label,
                            .name = "beside",
                            .at = {1665, 150, 1500, 450},
                            .look = {.back = 0xFFFFFF},
                            .visible = neighbourShown});
    def.tabOrder = {"ok"};
    Window window(def, m_ticks);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.focus()->setCurrent(window.node("ok"));
    QCoreApplication::processEvents();
    const QImage shown = window.view()->viewport()->grab().toImage();
    const auto black = [&shown](int x) { return qGray(shown.pixel(x, 13)) < 100; };
    // Outside on the left, always: a pixel apart, two black.
    QVERIFY(black(7) && black(8));
    // On the right the same outside, or a black line on the button's last
    // column of pixels within.
    QCOMPARE(black(111) && black(112), !neighbourShown);
    QCOMPARE(black(109), neighbourShown);
}

void ToolkitTest::bindingWhatTheWindowLacksStopsTheProgram_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << u"test: no CommandButton named cancel"_s;
    QTest::newRow("of another class") << u"test: no Label named ok"_s;
    QTest::newRow("no such timer") << u"test: no Timer named alarm"_s;
    QTest::newRow("not an array") << u"test: no array of 2 members named ok"_s;
    QTest::newRow("an array with more members") << u"test: no array of 2 members named cells"_s;
    QTest::newRow("an array with fewer members") << u"test: no array of 4 members named cells"_s;
}

// A screen binds its controls as it is built, so a name missing from the
// layout or spelt otherwise ends the program at its start, saying which. The
// binding runs in a child process of this test, which must die of it.
void ToolkitTest::bindingWhatTheWindowLacksStopsTheProgram() {
    QFETCH(QString, message);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (qEnvironmentVariableIsSet("PONORIKA_BIND")) {
        WindowDef def = smallWindow();
        def.controls.push_back({.kind = ControlKind::Label, .name = "cells", .count = 3});
        Window window(def, m_ticks);
        CommandButton *button = nullptr;
        Label *label = nullptr;
        Timer *timer = nullptr;
        std::array<CommandButton *, 2> buttons{};
        std::array<Label *, 2> twoCells{};
        std::array<Label *, 4> fourCells{};
        if (tag == u"an array with more members")
            window.bind(twoCells, "cells");
        else if (tag == u"an array with fewer members")
            window.bind(fourCells, "cells");
        else if (tag == u"missing")
            window.bind(button, "cancel");
        else if (tag == u"of another class")
            window.bind(label, "ok");
        else if (tag == u"no such timer")
            window.bind(timer, "alarm");
        else
            window.bind(buttons, "ok");
        return;
    }
    childDiesSaying(message);
}

// The positions in the messages count from 0 within each kind. The added timer is timer 1 because
// "clock" is already timer 0, and the doubled button is control 1.
void ToolkitTest::layoutNamingTwiceOrNothingStopsTheProgram_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("two controls") << u"test: ok names both control 0 and control 1"_s;
    QTest::newRow("a control and a timer") << u"test: ok names both control 0 and timer 1"_s;
    QTest::newRow("a menu command and a control")
        << u"test: ok names both menu command 0 and control 0"_s;
    QTest::newRow("reading an unknown name")
        << u"test: its reading order names cancel, which is no control of it"_s;
    QTest::newRow("reading a timer")
        << u"test: its reading order names clock, which is no control of it"_s;
}

// A second row of a name would hide the first from binding, and a name in the
// reading order that is no control would be read last, unnoticed: either
// ends the program as the window is built, naming the window and the name.
void ToolkitTest::layoutNamingTwiceOrNothingStopsTheProgram() {
    QFETCH(QString, message);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (qEnvironmentVariableIsSet("PONORIKA_BIND")) {
        // Each branch spoils one thing in an otherwise good layout, chosen by the row's name.
        WindowDef def = smallWindow();
        if (tag == u"two controls")
            def.controls.push_back(def.controls.front());
        else if (tag == u"a control and a timer")
            def.timers.push_back({"ok", 500});
        else if (tag == u"a menu command and a control")
            def.menu.push_back({"ok", u"OK"});
        else if (tag == u"reading an unknown name")
            def.reading = {"ok", "cancel"};
        else
            def.reading = {"clock"};
        // No binding follows, so building the window must be enough to end the program.
        Window window(def, m_ticks);
        return;
    }
    childDiesSaying(message);
}

// The key is kept as an int and turned back into Qt::Key when it is sent. Space is the control
// case: the button is visible and enabled, yet the key must not press it.
void ToolkitTest::enterPressesTheDefaultButtonOnlyWhileVisibleAndEnabled_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("visible and enabled, Return") << true << true << int(Qt::Key_Return) << 1;
    QTest::newRow("visible and enabled, keypad Enter") << true << true << int(Qt::Key_Enter) << 1;
    QTest::newRow("hidden") << false << true << int(Qt::Key_Return) << 0;
    QTest::newRow("disabled") << true << false << int(Qt::Key_Return) << 0;
    QTest::newRow("another key") << true << true << int(Qt::Key_Space) << 0;
}

void ToolkitTest::enterPressesTheDefaultButtonOnlyWhileVisibleAndEnabled() {
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(int, key);
    QFETCH(int, clicks);
    Window window(smallWindow(), m_ticks);
    window.show();
    // Keys are commands of the window, which take keys while it is active.
    window.activateWindow();
    // Must come before the key is sent. In a window that is not active the rows expecting 0 clicks
    // would pass without testing anything.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CommandButton *ok = nullptr;
    window.bind(ok, "ok");
    ok->setVisible(visible);
    ok->setEnabled(enabled);
    // The spy is attached after the button's state is set and before the key, so it counts the
    // key's clicks alone.
    QSignalSpy clicked(ok, &Control::clicked);
    QTest::keyClick(&window, Qt::Key(key));
    QCOMPARE(clicked.count(), clicks);
}

void ToolkitTest::builtInRenderingsMatchTheirOriginals_data() {
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"title", "division", "equals", "question", "sun", "disc", "up", "down", "balloon"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A rendering left over from an older picture, or drawn otherwise than the
// game draws, would show here.
void ToolkitTest::builtInRenderingsMatchTheirOriginals() {
    QFETCH(QString, name);
    // Compares the stored rendering with one drawn now from the artwork at its natural size. The
    // sizes are checked first, so a wrong size is reported as such and not as differing pixels.
    const QImage builtIn = Rendering::builtIn(name);
    QVERIFY(!builtIn.isNull());
    const Artwork artwork(name);
    QVERIFY(artwork.isValid());
    QCOMPARE(builtIn.size(), artwork.size());
    QCOMPARE(Picture::named(name).size(), artwork.size());
    QCOMPARE(builtIn, Rendering::draw(artwork, artwork.size()));
}

// The order of the rows matters: natural size comes back after the doubled one, so painting at one
// scale must not spoil the next.
void ToolkitTest::picturesPaintAsTheirOriginalsAtEveryScale_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("natural size, from the built-in rendering") << 1.0;
    QTest::newRow("twice, from the original") << 2.0;
    QTest::newRow("natural size again") << 1.0;
    QTest::newRow("a fraction") << 1.5;
}

void ToolkitTest::picturesPaintAsTheirOriginalsAtEveryScale() {
    QFETCH(qreal, ratio);
    const Picture picture = Picture::named(u"title"_s);
    // The pixel size is rounded to whole numbers. A picture 101 wide at 1.5 would need 151.5
    // pixels and gets 152.
    const QSize pixels = (QSizeF(picture.size()) * ratio).toSize();
    QImage shown(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before anything is painted on it.
    shown.fill(Qt::transparent);
    shown.setDevicePixelRatio(ratio);
    QPainter painter(&shown);
    // With the ratio set, the painter works in logical units. Dividing the rounded pixel size by
    // the ratio makes the target cover the image exactly, where the picture's own size could miss
    // by part of a pixel.
    picture.paint(&painter, QRectF(QPointF(), QSizeF(pixels) / ratio));
    // The painter must let go of the image before the image is changed and compared.
    painter.end();
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown, Rendering::draw(Artwork(u"title"_s), pixels));
}

void ToolkitTest::menuOverflowPictureIsThePlatformsOwn_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("rightToLeft");
    for (const int size : {16, 20, 32})
        for (const qreal ratio : {1.0, 1.5, 2.0})
            for (const bool rightToLeft : {false, true})
                QTest::addRow("%d px at %g%s", size, ratio, rightToLeft ? ", right to left" : "")
                    << size << ratio << rightToLeft;
}

// The picture of a menu bar's overflow button, read only once it is drawn,
// is the platform style's own, at every size and pixel ratio and either way.
void ToolkitTest::menuOverflowPictureIsThePlatformsOwn() {
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    QFETCH(bool, rightToLeft);
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(QApplication::style()->name()));
    ApplicationStyle ours;
    QStyleOption option;
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const auto which = QStyle::SP_ToolBarHorizontalExtensionButton;
    const QIcon own = platform->standardIcon(which, &option);
    const QIcon later = ours.standardIcon(which, &option);
    const QSize asked(size, size);
    QCOMPARE(later.actualSize(asked), own.actualSize(asked));
    QCOMPARE(later.availableSizes(), own.availableSizes());
    const QPixmap drawn = later.pixmap(asked, ratio);
    const QPixmap owns = own.pixmap(asked, ratio);
    QCOMPARE(drawn.devicePixelRatio(), owns.devicePixelRatio());
    QCOMPARE(drawn.toImage(), owns.toImage());
    // Painted where a button puts it, off its own size.
    const auto painted = [&](const QIcon &icon) {
        QImage canvas(QSize(48, 48) * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        icon.paint(&painter, QRect(3, 5, size + 7, size + 3));
        return canvas;
    };
    QCOMPARE(painted(later), painted(own));
}

// Gives the tests the application object that windows need and that tells the child process its
// program path.
QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
