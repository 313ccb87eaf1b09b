#include "gamedriver.h"
#include "window/scaledview.h"

#include <QPointingDevice>
#include <QSignalSpy>

#include <memory>

using namespace Qt::StringLiterals;

// Touches on the game screen's controls, as a child's fingers make them: each
// finger takes its own tap, and a control drawn smaller than a fingertip
// takes the touches around it.
class FingersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void eachFingerPressesItsArrow_data();
    void eachFingerPressesItsArrow();
    void fingertipAroundSmallControls_data();
    void fingertipAroundSmallControls();
    void fingerSlidOffPressesNothing();
    void startSinksUnderAFinger();

private:
    // Registered with Qt for as long as the suite runs; Qt leaves its
    // deletion to the test.
    std::unique_ptr<QPointingDevice> m_touchScreen;
};

namespace {

// A touch step: each finger pressed or lifted at the same moment.
struct Step {
    QList<int> press;
    QList<int> lift;
};

QRectF drawn(const Window &window, const Control *control) {
    return window.view()->viewportTransform().mapRect(control->sceneBoundingRect());
}

// The point so far beyond the drawn edge of a control in each direction, from
// its middle: (0, -10) is 10 pixels above its top edge, (0, 0) its middle.
QPoint beyond(const QRectF &rect, QPointF past) {
    const auto along = [](qreal middle, qreal half, qreal d) {
        return d == 0 ? middle : middle + (d > 0 ? 1 : -1) * (half + std::abs(d));
    };
    return QPointF(along(rect.center().x(), rect.width() / 2, past.x()),
                   along(rect.center().y(), rect.height() / 2, past.y()))
        .toPoint();
}

} // namespace

void FingersTest::initTestCase() {
    m_touchScreen.reset(QTest::createTouchDevice());
}

void FingersTest::eachFingerPressesItsArrow_data() {
    QTest::addColumn<QList<Step>>("steps");
    // Finger 0 on the up arrow, finger 1 on the down arrow.
    QTest::newRow("both at once") << QList<Step>{{{0, 1}, {}}, {{}, {0, 1}}};
    QTest::newRow("second lands while the first is down, lifted first")
        << QList<Step>{{{0}, {}}, {{1}, {}}, {{}, {1}}, {{}, {0}}};
    QTest::newRow("second lands while the first is down, lifted last")
        << QList<Step>{{{0}, {}}, {{1}, {}}, {{}, {0}}, {{}, {1}}};
    QTest::newRow("one after the other") << QList<Step>{{{1}, {}}, {{}, {1}}, {{0}, {}}, {{}, {0}}};
}

void FingersTest::eachFingerPressesItsArrow() {
    QFETCH(QList<Step>, steps);
    GameDriver d;
    d.reach(GameScreen::State::Flying);
    const int top = d.c.main->top();
    QSignalSpy up(d.c.imgup, &Control::clicked);
    QSignalSpy downs(d.c.imgdown, &Control::clicked);
    const QPoint at[] = {beyond(drawn(d.w, d.c.imgup), {}), beyond(drawn(d.w, d.c.imgdown), {})};
    QWidget *viewport = d.w.view()->viewport();
    // As a touch screen tells them, each event names every finger down.
    QList<int> down;
    for (const Step &step : steps) {
        auto touch = QTest::touchEvent(viewport, m_touchScreen.get());
        for (int finger : std::as_const(down)) {
            if (!step.lift.contains(finger))
                touch.stationary(finger);
        }
        for (int finger : step.press) {
            touch.press(finger, at[finger]);
            down.append(finger);
        }
        for (int finger : step.lift) {
            touch.release(finger, at[finger]);
            down.removeOne(finger);
        }
    }
    QCOMPARE(up.count(), 1);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(d.c.main->top(), top);
}

void FingersTest::fingertipAroundSmallControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPointF>("past");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("pressed");
    // At its own size はじめに　もどる is drawn 22 pixels high and スタート 29,
    // a fingertip's square 44.
    QTest::newRow("return label, within a fingertip above")
        << u"lblowari"_s << QPointF(0, -10) << 1.0 << u"lblowari"_s;
    QTest::newRow("return label, beyond a fingertip below")
        << u"lblowari"_s << QPointF(0, 12) << 1.0 << QString();
    QTest::newRow("Start, within a fingertip below")
        << u"cmdstart"_s << QPointF(0, 6) << 1.0 << u"cmdstart"_s;
    QTest::newRow("Start, wider than a fingertip, just left of it")
        << u"cmdstart"_s << QPointF(-2, 0) << 1.0 << QString();
    // Drawn at 0.8 of their size the arrows are 34 pixels wide with a gap of
    // 5 between them, and their fingertip squares overlap across it.
    QTest::newRow("small, in the gap, nearer the up arrow")
        << u"imgup"_s << QPointF(1, 0) << 0.8 << u"imgup"_s;
    QTest::newRow("small, in the gap, nearer the down arrow")
        << u"imgdown"_s << QPointF(-1, 0) << 0.8 << u"imgdown"_s;
    QTest::newRow("small, within a fingertip below the down arrow")
        << u"imgdown"_s << QPointF(0, 4) << 0.8 << u"imgdown"_s;
}

void FingersTest::fingertipAroundSmallControls() {
    QFETCH(QString, control);
    QFETCH(QPointF, past);
    QFETCH(qreal, scale);
    QFETCH(QString, pressed);
    GameDriver d;
    d.reach(control == u"cmdstart"_s ? GameScreen::State::Ready : GameScreen::State::Flying);
    d.w.resize((d.w.size().toSizeF() * scale).toSize());
    QTRY_VERIFY(std::abs(d.w.view()->scale() * 15 - scale) < 0.01);
    const QList<Control *> controls{d.c.cmdstart, d.c.lblowari, d.c.imgup, d.c.imgdown};
    QList<std::pair<Control *, QSignalSpy *>> spies;
    for (Control *c : controls)
        spies.append({c, new QSignalSpy(c, &Control::clicked)});
    const auto target = std::find_if(controls.begin(), controls.end(),
                                     [&](Control *c) { return c->name() == control; });
    QVERIFY(target != controls.end());
    const QPoint at = beyond(drawn(d.w, *target), past);
    QWidget *viewport = d.w.view()->viewport();
    QTest::touchEvent(viewport, m_touchScreen.get()).press(0, at);
    QTest::touchEvent(viewport, m_touchScreen.get()).release(0, at);
    for (const auto &[c, spy] : spies) {
        QCOMPARE(spy->count(), c->name() == pressed ? 1 : 0);
        delete spy;
    }
}

void FingersTest::fingerSlidOffPressesNothing() {
    GameDriver d;
    d.reach(GameScreen::State::Flying);
    QSignalSpy up(d.c.imgup, &Control::clicked);
    const QRectF arrow = drawn(d.w, d.c.imgup);
    QWidget *viewport = d.w.view()->viewport();
    QTest::touchEvent(viewport, m_touchScreen.get()).press(0, arrow.center().toPoint());
    QTest::touchEvent(viewport, m_touchScreen.get()).move(0, beyond(arrow, {0, -40}));
    QTest::touchEvent(viewport, m_touchScreen.get()).release(0, beyond(arrow, {0, -40}));
    QCOMPARE(up.count(), 0);
}

void FingersTest::startSinksUnderAFinger() {
    GameDriver d;
    d.reach(GameScreen::State::Ready);
    QSignalSpy start(d.c.cmdstart, &Control::clicked);
    const QPoint at = drawn(d.w, d.c.cmdstart).center().toPoint();
    QWidget *viewport = d.w.view()->viewport();
    QTest::touchEvent(viewport, m_touchScreen.get()).press(0, at);
    QVERIFY(d.c.cmdstart->isDown());
    QCOMPARE(start.count(), 0);
    QTest::touchEvent(viewport, m_touchScreen.get()).release(0, at);
    QVERIFY(!d.c.cmdstart->isDown());
    QCOMPARE(start.count(), 1);
}

QTEST_MAIN(FingersTest)
#include "tst_fingers.moc"
