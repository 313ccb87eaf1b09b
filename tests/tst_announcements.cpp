#include "controls/controlgroup.h"
#include "gamedriver.h"
#include "howtoplay.h"
#include "titlescreen.h"

#include <QAccessible>
#include <QMenuBar>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// What a screen reader hears while a game is played: each change of a
// caption, a value or a visibility reaches it as an accessible event of the
// control that changed. Run beside a real accessibility bus, which is what
// makes Qt's accessibility active.
class AnnouncementsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void theRingIsAnnouncedOnceAQuestion();
    void flightTellsNothingUntilArrival();
    void steeringTellsTheRowOnce();
    void theBalloonIsLabelledByTheQuestionShown();
    void keysStillCommandWhileAScreenReaderListens_data();
    void keysStillCommandWhileAScreenReaderListens();
    void tabToTheMenuBarTellsItsCommand();
    void screensTellWhatTheyAreForAsTheyBecomeActive_data();
    void screensTellWhatTheyAreForAsTheyBecomeActive();

private:
    static void heard(QAccessibleEvent *event);
    static QStringList s_heard;
};

QStringList AnnouncementsTest::s_heard;

// One line an event: who (a control, or a control array told as a group),
// what happened, and what is now said.
void AnnouncementsTest::heard(QAccessibleEvent *event) {
    QString who;
    if (auto *control = qobject_cast<Control *>(event->object()))
        who = control->name();
    else if (auto *group = qobject_cast<ControlGroup *>(event->object()))
        who = group->arrayName();
    else if (auto *bar = qobject_cast<QMenuBar *>(event->object()); bar && event->child() >= 0)
        who = bar->actions().value(event->child())->objectName();
    else if (auto *window = qobject_cast<Window *>(event->object()))
        who = window->name();
    else
        return;
    switch (event->type()) {
    case QAccessible::NameChanged:
        s_heard << who + u" name "_s + event->accessibleInterface()->text(QAccessible::Name);
        break;
    case QAccessible::ValueChanged:
        s_heard << who + u" value "_s +
                       static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
        break;
    case QAccessible::DescriptionChanged:
        s_heard << who + u" says "_s + event->accessibleInterface()->text(QAccessible::Description);
        break;
    case QAccessible::Focus:
        s_heard << who + u" focused"_s;
        break;
    case QAccessible::ObjectShow:
        s_heard << who + u" shown"_s;
        break;
    case QAccessible::ObjectHide:
        s_heard << who + u" hidden"_s;
        break;
    case QAccessible::StateChanged:
        s_heard << who + u" state"_s;
        break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    case QAccessible::Announcement:
        s_heard << who + u" announces "_s +
                       static_cast<QAccessibleAnnouncementEvent *>(event)->message();
        break;
#endif
    default:
        break;
    }
}

void AnnouncementsTest::initTestCase() {
    // The bridge to the bus comes up once the event loop has run a little.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QAccessible::installUpdateHandler(heard);
}

void AnnouncementsTest::cleanupTestCase() {
    QAccessible::installUpdateHandler(nullptr);
}

void AnnouncementsTest::changesAreAnnounced_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("question presented")
        << u"start"_s << QStringList{u"lblhijosuu name 31"_s, u"lblhijosuu value 31"_s,
                                     u"lbljosuu name 5"_s,    u"lbljosuu value 5"_s,
                                     u"imgup shown"_s,        u"imgdown shown"_s,
                                     u"cmdstart hidden"_s,    u"Picture1 name 31 わる 5 は？"_s,
                                     u"main focused"_s};
    QTest::newRow("balloon steered two rows down")
        << u"steer"_s << QStringList{u"main value 5"_s, u"main value 6"_s};
    QTest::newRow("mark judged") << u"fly"_s
                                 << QStringList{u"lblseihi name ◎"_s,
                                                u"lblten name 6"_s,
                                                u"lblten value 6"_s,
                                                u"im shown"_s,
                                                u"im says ボールは 1 だんめの 1 ばんめ"_s,
                                                u"tokuten focused"_s};
    QTest::newRow("multiplier, total and ring")
        << u"drop"_s
        << QStringList{u"lblbairitu name x2"_s,
                       u"lblgoukei name 12"_s,
                       u"lblgoukei value 12"_s,
                       u"cmdstart shown"_s,
                       u"imgup hidden"_s,
                       u"im says ボールは 6 だんめの 5 ばんめ"_s,
                       u"Shape6 says 114 のうち 12"_s,
                       u"goukei focused"_s};
    QTest::newRow("results") << u"end"_s
                             << QStringList{
                                    u"Label2 shown"_s,     u"Label2 name 1"_s,
                                    u"Label4 shown"_s,     u"Label4 name 20"_s,
                                    u"Label5 name 5"_s,    u"Label8 shown"_s,
                                    u"lblsouhyou shown"_s, u"lblsouhyou name つぎはがんばろうね"_s,
                                    u"cmdstart state"_s,   u"kekka focused"_s};
}

// Each expected line is heard, among whatever else is.
void AnnouncementsTest::changesAreAnnounced() {
    QFETCH(QString, moment);
    QFETCH(QStringList, expected);

    GameDriver d;
    d.newGame({{5, 6}});
    const auto heardNow = [&](auto &&step) {
        QCoreApplication::processEvents();
        s_heard.clear();
        step();
        // Groups are told once the event that changed them is done.
        QCoreApplication::processEvents();
        return s_heard;
    };
    QStringList heard;
    if (moment == u"start"_s) {
        heard = heardNow([&] { d.start(); });
    } else if (moment == u"steer"_s) {
        d.start();
        heard = heardNow([&] { d.steerTo(6); });
    } else {
        d.start();
        d.steerTo(6);
        d.scriptBonus(GameDriver::movesFor(2));
        if (moment == u"fly"_s) {
            heard = heardNow([&] { d.fly(); });
        } else if (moment == u"drop"_s) {
            d.fly();
            heard = heardNow([&] { d.dropBall(); });
        } else {
            d.fly();
            d.dropBall();
            for (int q = 2; q < 20; ++q)
                d.play(false);
            heard = heardNow([&] { d.play(false); });
        }
    }
    for (const QString &line : expected)
        QVERIFY2(heard.contains(line),
                 qPrintable(u"not heard: %1\nheard: %2"_s.arg(line, heard.join(u"; "_s))));
}

// Painting twelve cells of the ring is one change to a listener, not twelve.
void AnnouncementsTest::theRingIsAnnouncedOnceAQuestion() {
    GameDriver d;
    d.newGame({{5, 6}});
    d.start();
    d.steerTo(6);
    d.scriptBonus(GameDriver::movesFor(2));
    d.fly();
    QCoreApplication::processEvents();
    s_heard.clear();
    d.dropBall();
    QCoreApplication::processEvents();
    QCOMPARE(s_heard.filter(u"Shape6 "_s), QStringList{u"Shape6 says 114 のうち 12"_s});
}

// The balloon moves at every tick of its flight; a listener hears of its row
// only when an arrow changes it, and of nothing else until it arrives.
void AnnouncementsTest::flightTellsNothingUntilArrival() {
    GameDriver d;
    d.newGame({{5, 6}});
    d.start();
    QCoreApplication::processEvents();
    s_heard.clear();
    for (int i = 0; i < 100; ++i)
        d.c.Timer1->tick();
    QCoreApplication::processEvents();
    QCOMPARE(s_heard, QStringList{});
}

// Each step of the balloon is one new value of the spin box, and nothing
// else: a screen reader that also heard a new description would say the row
// twice.
void AnnouncementsTest::steeringTellsTheRowOnce() {
    GameDriver d;
    d.newGame({{5, 6}});
    d.start();
    QCoreApplication::processEvents();
    s_heard.clear();
    d.c.imgdown->click();
    QCoreApplication::processEvents();
    QCOMPARE(s_heard.filter(QRegularExpression(u"^main "_s)), QStringList{u"main value 5"_s});
}

// A screen reader keeps the words of a label for as long as it knows the
// object labelled: as each question is shown, the balloon it labels is a new
// object, whose label says the new question.
void AnnouncementsTest::theBalloonIsLabelledByTheQuestionShown() {
    GameDriver d;
    d.newGame({{5, 6}, {4, 7}});
    const auto label = [&d] {
        QAccessibleInterface *balloon = QAccessible::queryAccessibleInterface(d.c.main);
        const auto relations = balloon->relations(QAccessible::Label);
        return relations.isEmpty() ? QString() : relations.front().first->text(QAccessible::Name);
    };
    d.start();
    const QAccessible::Id first =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(d.c.main));
    QCOMPARE(label(), u"31 わる 5 は？"_s);
    d.steerTo(6);
    d.scriptBonus(GameDriver::movesFor(1));
    d.fly();
    d.dropBall();
    d.start();
    QVERIFY(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(d.c.main)) != first);
    QCOMPARE(label(), u"29 わる 4 は？"_s);
}

void AnnouncementsTest::keysStillCommandWhileAScreenReaderListens_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// While a screen reader listens, the command keys come as plain key presses,
// which it may take for itself; those it leaves still do what they do.
void AnnouncementsTest::keysStillCommandWhileAScreenReaderListens() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    GameDriver d;
    d.newGame({{5, 6}});
    d.random.push(0.0);
    QKeyEvent enter(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(&d.w, &enter);
    QVERIFY(enter.isAccepted());
    QTest::keyClick(&d.w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(d.game.state(), GameScreen::State::Flying);
    const int top = d.c.main->top();
    QTest::keyClick(&d.w, Qt::Key_Up);
    QCOMPARE(d.c.main->top(), top - 540);
    QTest::keyClick(&d.w, Qt::Key_Escape);
    QVERIFY(!d.w.isVisible());
}

// Tab on the title marks the first command of its menu bar, and a listener is
// told that the command has the focus, as it is after Alt.
void AnnouncementsTest::tabToTheMenuBarTellsItsCommand() {
    ManualTicks ticks;
    TitleScreen title(titleScreenDefinition(), ticks);
    title.show();
    title.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&title));
    QCoreApplication::processEvents();
    s_heard.clear();
    QTest::keyClick(&title, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY2(s_heard.contains(u"mnuasobikata focused"_s), qPrintable(s_heard.join(u"; "_s)));
    s_heard.clear();
    QTest::keyClick(title.menuBar(), Qt::Key_Right);
    QCOMPARE(s_heard, QStringList{u"mnustart focused"_s});
}

void AnnouncementsTest::screensTellWhatTheyAreForAsTheyBecomeActive_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("title") << u"title"_s;
    QTest::newRow("how to play") << u"how to play"_s;
    QTest::newRow("game, which tells nothing more") << u"game"_s;
}

// What a screen tells as it opens reaches a screen reader each time the
// screen becomes the active window: announced where Qt announces, and then
// never its description too, which Orca 48 would say a second time when the
// focus comes from another window; its description with older Qt.
void AnnouncementsTest::screensTellWhatTheyAreForAsTheyBecomeActive() {
    QFETCH(QString, screen);
    ManualTicks ticks;
    ScriptedRandom random;
    std::unique_ptr<Window> window;
    if (screen == u"title"_s)
        window = std::make_unique<TitleScreen>(titleScreenDefinition(), ticks);
    else if (screen == u"how to play"_s)
        window = std::make_unique<HowToPlayScreen>(howToPlayDefinition(), ticks);
    else
        window = std::make_unique<GameScreen>(random, ticks);
    const QString description =
        QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Description);
    for (int time = 0; time < 2; ++time) {
        QCoreApplication::processEvents();
        s_heard.clear();
        if (time == 0)
            window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCoreApplication::processEvents();
        const QStringList announced = s_heard.filter(window->name() + u" announces "_s);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QVERIFY2(description.isEmpty(), qPrintable(description));
        QCOMPARE(announced,
                 window->description().isEmpty()
                     ? QStringList{}
                     : QStringList{window->name() + u" announces "_s + window->description()});
#else
        QCOMPARE(description, window->description());
        QCOMPARE(announced, QStringList{});
#endif
        // Once more after another window was active.
        auto *other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        other->close();
    }
}

QTEST_MAIN(AnnouncementsTest)
#include "tst_announcements.moc"
