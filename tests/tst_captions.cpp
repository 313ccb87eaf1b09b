#include "controls/commandbutton.h"
#include "controls/label.h"
#include "controls/twips.h"
#include "gamelayout.h"
#include "gamescreen.h"
#include "howtoplay.h"
#include "manualticks.h"
#include "scriptedrandom.h"
#include "text/fittedtext.h"
#include "text/fonts.h"
#include "time/timer.h"
#include "titlescreen.h"
#include "window/window.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cmath>

using namespace Qt::StringLiterals;

// What the child reads must be what the game means: every caption a label can
// show is looked at in its rendered pixels, at the scales a screen is seen at,
// and the screens must look the same in every locale.

namespace {

QStringList numbers(int from, int to, const QString &prefix = QString()) {
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << prefix + QString::number(n);
    return list;
}

const WindowDef &definitionNamed(const QString &screen) {
    static const WindowDef title = titleScreenDefinition();
    static const WindowDef howToPlay = howToPlayDefinition();
    return screen == u"mainfrm"_s ? title
           : screen == u"Form1"_s ? howToPlay
                                  : gameScreenDefinition();
}

// The glyphs of one caption, as a label draws them at one scale: the label is
// rendered with the caption and without it, and the pixels that differ are
// the caption's ink. Whatever lies around or behind the label cancels out.
struct Ink {
    QImage mask;   // how much ink a glyph put there, 255 where the most
    QRectF inside; // the label's inside, in the mask's pixels
    QRect bounds;  // the ink's bounding box, in the mask's pixels
};

// Set free of the label's clip, the caption is drawn again as the label sets
// it, over the label without a caption: ink that the label's edge or border
// would cut is seen outside.
enum class Clip { Label, None };

Ink inkOf(Label *label, const QString &caption, qreal scale, Clip clip = Clip::Label) {
    const qreal perPixel = twips::perPixel / scale;
    const QRectF frame = label->sceneBoundingRect();
    // The rendering starts on a whole pixel of the full screen's rendering, so
    // that the label falls on the pixel grid as the screen draws it.
    const QPointF origin(std::floor(frame.left() / perPixel - 4) * perPixel,
                         std::floor(frame.top() / perPixel - 4) * perPixel);
    const QRectF source(origin, QSizeF(std::ceil(frame.width() / perPixel + 8) * perPixel,
                                       std::ceil(frame.height() / perPixel + 8) * perPixel));
    const QSize size(qRound(source.width() / perPixel), qRound(source.height() / perPixel));
    auto render = [&](const QString &text) {
        label->setCaption(text);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        label->scene()->render(&painter, QRectF(QPointF(), size), source);
        return image;
    };
    const qreal inset = label->hasBorder() ? twips::perPixel : 0;
    const QRectF inside = frame.adjusted(inset, inset, -inset, -inset);
    const QImage without = render(QString());
    QImage with = without;
    if (clip == Clip::Label) {
        with = render(caption);
    } else {
        QPainter painter(&with);
        painter.scale(1 / perPixel, 1 / perPixel);
        painter.translate(-origin);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setFont(label->font());
        painter.setPen(label->foreColor());
        const int align = label->alignment() == Align::Right    ? Qt::AlignRight
                          : label->alignment() == Align::Center ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        FittedText(caption, label->font()).draw(&painter, inside, Qt::AlignTop | align);
    }

    Ink ink;
    ink.inside = QRectF((inside.topLeft() - origin) / perPixel, inside.size() / perPixel);
    // The ink in a pixel is how far the caption changed it, against the most
    // it changed any pixel: the inside of a stroke.
    const auto change = [&](int x, int y) {
        const QRgb a = with.pixel(x, y);
        const QRgb b = without.pixel(x, y);
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
    };
    int most = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            most = std::max(most, change(x, y));
    ink.mask = QImage(size, QImage::Format_Grayscale8);
    ink.mask.fill(0);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ink.mask.scanLine(y)[x] = uchar(std::max(1, change(x, y) * 255 / most));
                ink.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The columns of the ink's leftmost glyph: the run of inked columns that
// starts at the left of the ink.
QRect leftmostGlyph(const Ink &ink) {
    QRect glyph;
    for (int x = ink.bounds.left(); x <= ink.bounds.right(); ++x) {
        QRect column;
        for (int y = ink.bounds.top(); y <= ink.bounds.bottom(); ++y) {
            if (qGray(ink.mask.pixel(x, y)))
                column |= QRect(x, y, 1, 1);
        }
        if (column.isNull())
            break;
        glyph |= column;
    }
    return glyph;
}

// The screens' windows tick from nothing: no timer is ever enabled here.
ManualTicks ticks;

// Where a label of the game screen stands among the screen's controls, which
// a window built from the same definition has in the same order.
using Pick = Label *(*)(const GameControls &);
int positionOf(Pick pick) {
    ScriptedRandom random;
    GameScreen game(random, ticks);
    return int(game.Window::controls().indexOf(pick(game.controls())));
}

// Every caption that each label of the game screen can show, besides the
// fixed captions of all three screens.
struct CaptionSet {
    Pick label;
    QStringList captions;
};

QList<CaptionSet> captionSets() {
    QStringList signedPoints = numbers(-9, -1) + numbers(1, 9);
    return {
        {[](const GameControls &c) { return c.lblhijosuu; }, numbers(3, 89)},
        {[](const GameControls &c) { return c.lbljosuu; }, numbers(2, 9)},
        {[](const GameControls &c) { return c.lblten; }, signedPoints},
        {[](const GameControls &c) { return c.lblbairitu; }, numbers(1, 3, u"x"_s)},
        {[](const GameControls &c) { return c.lblritu[0]; }, numbers(1, 3, u"x"_s)},
        {[](const GameControls &c) { return c.lblgoukei; }, numbers(-540, 140)},
        {[](const GameControls &c) { return c.lblseihi; }, {u"◎"_s, u"×"_s}},
        {[](const GameControls &c) { return c.Label4; }, numbers(1, 20)},
        {[](const GameControls &c) { return c.Label2; }, numbers(0, 20)},
        {[](const GameControls &c) { return c.Label5; }, numbers(0, 100)},
        {[](const GameControls &c) { return c.lblsouhyou; },
         {u"たいへんよくできました"_s, u"よくできました"_s, u"つぎはがんばろうね"_s}},
    };
}

// Pictures the child compares screens by: each screen as the program builds
// it, every control shown and every empty label given a long number, hashed.
int describeScreens() {
    QTextStream out(stdout);
    out << "family " << fonts::family() << '\n';
    for (const char *screen : {"mainfrm", "Form1", "frmwarizan"}) {
        Window window(definitionNamed(QString::fromLatin1(screen)), ticks);
        for (Control *control : window.controls()) {
            control->setVisible(true);
            if (auto *label = qgraphicsitem_cast<Label *>(control);
                label && label->caption().isEmpty())
                label->setCaption(u"-150"_s);
        }
        const QImage picture = window.grab().toImage();
        out << screen << ' ' << window.width() << 'x' << window.height() << ' '
            << QCryptographicHash::hash(QByteArrayView(picture.constBits(), picture.sizeInBytes()),
                                        QCryptographicHash::Md5)
                   .toHex()
            << '\n';
    }
    return 0;
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void screensLookTheSameInEveryLocale();
    void faceIsChosenOnlyWithEveryCharacter_data();
    void faceIsChosenOnlyWithEveryCharacter();
    void captionsFitTheirLabels_data();
    void captionsFitTheirLabels();
    void inkKeepsClearOfTheBottomAtEveryHeight_data();
    void inkKeepsClearOfTheBottomAtEveryHeight();
    void buttonCaptionFits_data();
    void buttonCaptionFits();
    void captionThatFitsIsDrawnPlain_data();
    void captionThatFitsIsDrawnPlain();
    void boldCaptionsAreBolder_data();
    void boldCaptionsAreBolder();
};

void CaptionsTest::screensLookTheSameInEveryLocale() {
    QString first;
    for (const QString &lang : {u"C"_s, u"C.UTF-8"_s, u"en_US.UTF-8"_s, u"ja_JP.UTF-8"_s}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"LC_ALL"_s);
        env.remove(u"LC_CTYPE"_s);
        env.remove(u"LANGUAGE"_s);
        env.insert(u"LANG"_s, lang);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {u"--describe-screens"_s});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QString described = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(described.startsWith(u"family IPAPGothic"_s) ||
                     described.startsWith(u"family "_s + QString::fromUtf16(fonts::requested)),
                 qPrintable(lang + u": "_s + described));
        if (first.isEmpty())
            first = described;
        QVERIFY2(described == first, qPrintable(lang + u":\n"_s + described + u"C:\n"_s + first));
    }
}

// The tests are run again under each face that a desktop may have alone, with
// a fontconfig that lists that face only: it must be the face chosen.
void CaptionsTest::initTestCase() {
    const QString face = qEnvironmentVariable("PONORIKA_TEST_FACE");
    if (!face.isEmpty())
        QCOMPARE(fonts::family(), face);
}

void CaptionsTest::faceIsChosenOnlyWithEveryCharacter_data() {
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QString>("registered"); // a font file the program registers itself
    QTest::addColumn<bool>("said");
    QTest::addColumn<QString>("chosen"); // where none is said, the face's name begins so
    const QString dejavu = u"/usr/share/fonts/truetype/dejavu"_s;
    const QString droid = u"/usr/share/fonts/truetype/droid"_s;
    const QString gothic = u"IPAPGothic"_s;
    QTest::newRow("a Latin face only") << QStringList{dejavu} << QString() << true << QString();
    // It writes kana but no digits.
    QTest::newRow("Droid Sans Fallback alone")
        << QStringList{droid} << QString() << true << QString();
    QTest::newRow("Droid Sans Fallback beside a Latin face")
        << QStringList{droid, dejavu} << QString() << true << QString();
    QTest::newRow("IPAPGothic") << QStringList{u"/usr/share/fonts/opentype/ipafont-gothic"_s}
                                << QString() << false << gothic;
    // As the browser's edition carries its face.
    QTest::newRow("IPAPGothic registered by the program")
        << QStringList{dejavu} << u"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"_s << false
        << gothic;
    // The first gothic of the game's list, by its name, but with no katakana.
    QTest::newRow("IPAPGothic without its katakana")
        << QStringList{dejavu} << QStringLiteral(PONORIKA_FACE_WITHOUT_KATAKANA) << true
        << QString();
    // No gothic of the list: a proportional face before a fixed-pitch one,
    // whose digits would all be wide.
    QTest::newRow("a fixed-pitch and a proportional face, neither listed")
        << QStringList{u"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"_s,
                       QStringLiteral(PONORIKA_PROPORTIONAL_FACE)}
        << QString() << false << u"Noto Serif CJK"_s;
}

// A face is taken only with every character the screens draw; with none such,
// one line says which package to install.
void CaptionsTest::faceIsChosenOnlyWithEveryCharacter() {
    QFETCH(QStringList, directories);
    QFETCH(QString, registered);
    QFETCH(bool, said);
    QFETCH(QString, chosen);
    // One folder of only these faces, and a fontconfig that knows only it;
    // where Qt has no fontconfig (Windows) it reads the folder itself. An
    // entry is a folder of faces or a single face.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString faces = dir.filePath(u"faces"_s);
    QVERIFY(QDir().mkpath(faces));
    for (const QString &entry : directories) {
        const QFileInfoList files = QFileInfo(entry).isFile()
                                        ? QFileInfoList{QFileInfo(entry)}
                                        : QDir(entry).entryInfoList(QDir::Files);
        for (const QFileInfo &file : files)
            QVERIFY(QFile::copy(file.filePath(), faces + u'/' + file.fileName()));
    }
    QFile config(dir.filePath(u"fonts.conf"_s));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>");
    config.write("<dir>" + faces.toUtf8() + "</dir>");
    config.write("<cachedir>" + dir.filePath(u"cache"_s).toUtf8() + "</cachedir></fontconfig>\n");
    config.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"FONTCONFIG_FILE"_s, config.fileName());
    env.insert(u"QT_QPA_FONTDIR"_s, faces);
    child.setProcessEnvironment(env);
    QStringList arguments{u"--describe-screens"_s};
    if (!registered.isEmpty())
        arguments << registered;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(child.readAllStandardError())
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .filter(u"font"_s, Qt::CaseInsensitive);
    QCOMPARE(lines.size(), said ? 1 : 0);
    if (said)
        QVERIFY2(lines.first().contains(u"fonts-ipafont-gothic"_s), qPrintable(lines.first()));
    else
        QVERIFY2(QString::fromUtf8(child.readAllStandardOutput()).startsWith(u"family "_s + chosen),
                 qPrintable(u"the face chosen is not "_s + chosen));
}

void CaptionsTest::captionsFitTheirLabels_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("position"); // among the screen's controls
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<qreal>("scale");

    QList<CaptionSet> sets = captionSets();
    // The fixed captions, as every screen's layout gives them.
    for (const char *screen : {"mainfrm", "Form1", "frmwarizan"}) {
        Window window(definitionNamed(QString::fromLatin1(screen)), ticks);
        for (Control *control : window.controls()) {
            auto *label = qgraphicsitem_cast<Label *>(control);
            if (!label || label->caption().isEmpty())
                continue;
            for (qreal scale : {1.0, 1.5, 2.0})
                QTest::newRow(
                    qPrintable(u"%1 %2 %3 at %4"_s.arg(QLatin1String(screen), label->name())
                                   .arg(label->index())
                                   .arg(scale)))
                    << QString::fromLatin1(screen) << label->name()
                    << int(window.controls().indexOf(label)) << QStringList{label->caption()}
                    << scale;
        }
    }
    ScriptedRandom random;
    GameScreen game(random, ticks);
    for (qreal scale : {1.0, 1.5, 2.0}) {
        for (const CaptionSet &set : sets) {
            const Label *label = set.label(game.controls());
            QTest::newRow(qPrintable(u"%1 at %2"_s.arg(label->name()).arg(scale)))
                << u"frmwarizan"_s << label->name() << int(game.Window::controls().indexOf(label))
                << set.captions << scale;
        }
    }
}

// No glyph pixel reaches the edge of the label's inside, where the border or
// the clip would cut it, and a negative number starts with its minus sign.
void CaptionsTest::captionsFitTheirLabels() {
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(int, position);
    QFETCH(QStringList, captions);
    QFETCH(qreal, scale);

    Window window(definitionNamed(screen), ticks);
    Label *target = qgraphicsitem_cast<Label *>(window.controls().value(position));
    QVERIFY(target);
    QCOMPARE(target->name(), label);
    target->setVisible(true);
    for (const QString &caption : captions) {
        QVERIFY2(!inkOf(target, caption, scale).bounds.isNull(),
                 qPrintable(caption + u" leaves no ink"_s));
        const Ink ink = inkOf(target, caption, scale, Clip::None);
        // A pixel of ink keeps one pixel clear of the left and right edges, up
        // to rounding, and stays between the top and the bottom.
        const int left = int(std::floor(ink.inside.left() + 1));
        const int right = int(std::ceil(ink.inside.right() - 1));
        QVERIFY2(
            ink.bounds.left() >= left && ink.bounds.right() + 1 <= right,
            qPrintable(u"\"%1\" inked columns %2 to %3, the inside keeps %4 to %5"_s.arg(caption)
                           .arg(ink.bounds.left())
                           .arg(ink.bounds.right())
                           .arg(left)
                           .arg(right - 1)));
        const int top = int(std::floor(ink.inside.top()));
        const int bottom = int(std::ceil(ink.inside.bottom()));
        QVERIFY2(ink.bounds.top() >= top && ink.bounds.bottom() + 1 <= bottom,
                 qPrintable(u"\"%1\" inked rows %2 to %3, the inside holds %4 to %5"_s.arg(caption)
                                .arg(ink.bounds.top())
                                .arg(ink.bounds.bottom())
                                .arg(top)
                                .arg(bottom - 1)));
        if (caption.startsWith(u'-')) {
            // The minus is a short, flat stroke; a digit is as tall as the ink.
            const QRect minus = leftmostGlyph(ink);
            QVERIFY2(minus.height() * 3 < ink.bounds.height() && minus.width() > minus.height(),
                     qPrintable(u"\"%1\" starts with a glyph %2 x %3 of ink %4 high"_s.arg(caption)
                                    .arg(minus.width())
                                    .arg(minus.height())
                                    .arg(ink.bounds.height())));
        }
    }
}

void CaptionsTest::inkKeepsClearOfTheBottomAtEveryHeight_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("scale");
    for (const QString &caption : {u"9"_s, u"-88"_s, u"ぽ"_s}) {
        for (qreal scale : {1.0, 1.5, 2.0})
            QTest::addRow("%s at %g", qPrintable(caption), scale) << caption << scale;
    }
}

// A bordered label made a pixel shorter at a time, from roomy to too low for
// its caption: wherever the ink would reach the inside's last row of pixels,
// it is moved up or made smaller, and that row stays clear above the border,
// but for the faint rim of a glyph.
void CaptionsTest::inkKeepsClearOfTheBottomAtEveryHeight() {
    QFETCH(QString, caption);
    QFETCH(qreal, scale);
    for (int height = 60; height >= 36; --height) {
        const WindowDef def{
            .name = "test",
            .caption = u"test",
            .at = {0, 0, 3000, 1500},
            .controls = {{.kind = ControlKind::Label,
                          .name = "box",
                          .at = {150, 150, 1500, height * twips::perPixel},
                          .look = {.border = true, .font = {.centiPoints = 3600}}}}};
        Window window(def, ticks);
        auto *box = qgraphicsitem_cast<Label *>(window.controls().front());
        const Ink ink = inkOf(box, caption, scale, Clip::None);
        // The row above the border: at most the faint rim of a glyph, which
        // may reach a little past where its metrics say.
        const int last = int(std::ceil(ink.inside.bottom() - 1));
        int most = 0;
        for (int x = 0; x < ink.mask.width(); ++x)
            most = std::max(most, qGray(ink.mask.pixel(x, last)));
        QVERIFY2(most < 128,
                 qPrintable(u"%1 pixels high: the row above the border %2 inked"_s.arg(height).arg(
                     most * 100 / 255)));
        QVERIFY2(ink.bounds.bottom() <= last,
                 qPrintable(u"%1 pixels high: ink on the border"_s.arg(height)));
    }
}

void CaptionsTest::buttonCaptionFits_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
}

// The button's caption stays within its bevels, one pixel clear of their
// sides: drawn with and without it, the button differs only there.
void CaptionsTest::buttonCaptionFits() {
    QFETCH(qreal, scale);
    const std::vector<ControlDef> &rows = gameScreenDefinition().controls;
    const auto row = std::find_if(rows.begin(), rows.end(), [](const ControlDef &def) {
        return def.kind == ControlKind::Button;
    });
    QVERIFY(row != rows.end());
    ControlDef bare = *row;
    bare.caption = u"";
    CommandButton button(*row, -1);
    CommandButton blank(bare, -1);
    const qreal perPixel = twips::perPixel / scale;
    const QSize size(int(std::ceil(button.width() / perPixel)),
                     int(std::ceil(button.height() / perPixel)));
    auto draw = [&](CommandButton &b) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(1 / perPixel, 1 / perPixel);
        b.paint(&painter, nullptr, nullptr);
        return image;
    };
    const QImage with = draw(button);
    const QImage without = draw(blank);
    QRect ink;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isNull());
    // Two bevels, and the default button's black frame outside them.
    const qreal bevels = (button.isDefault() ? 3 : 2) * scale;
    const QRectF inside = QRectF(QPointF(), QSizeF(button.width(), button.height()) / perPixel)
                              .adjusted(bevels, bevels, -bevels, -bevels);
    QVERIFY2(ink.left() >= int(std::floor(inside.left() + 1)) &&
                 ink.right() + 1 <= int(std::ceil(inside.right() - 1)) &&
                 ink.top() >= int(std::floor(inside.top())) &&
                 ink.bottom() + 1 <= int(std::ceil(inside.bottom())),
             qPrintable(u"ink %1,%2 to %3,%4 within %5,%6 to %7,%8"_s.arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(inside.left())
                            .arg(inside.top())
                            .arg(inside.right())
                            .arg(inside.bottom())));
}

void CaptionsTest::captionThatFitsIsDrawnPlain_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("position"); // among the game screen's controls
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("scale");
    const auto row = [](const char *name, Pick pick, const QString &label, const QString &caption) {
        // Larger scales show a caption drawn narrower by a few per cent.
        for (qreal scale : {1.0, 3.0})
            QTest::addRow("%s at %g", name, scale) << label << positionOf(pick) << caption << scale;
    };
    row(
        "one-digit dividend", [](const GameControls &c) { return c.lblhijosuu; }, u"lblhijosuu"_s,
        u"9"_s);
    row(
        "small total", [](const GameControls &c) { return c.lblgoukei; }, u"lblgoukei"_s, u"12"_s);
    row(
        "multiplier", [](const GameControls &c) { return c.lblbairitu; }, u"lblbairitu"_s, u"x2"_s);
    row(
        "mark", [](const GameControls &c) { return c.lblseihi; }, u"lblseihi"_s, u"◎"_s);
    row(
        "remainder word", [](const GameControls &c) { return c.Label1; }, u"Label1"_s, u"あまり"_s);
}

// A caption with room to spare keeps the full width of its glyphs, and its
// ink stands where the label's alignment puts the caption's pen in its
// inside, as the same caption drawn on its own in the label's font.
void CaptionsTest::captionThatFitsIsDrawnPlain() {
    QFETCH(QString, label);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(qreal, scale);
    Window window(gameScreenDefinition(), ticks);
    Label *target = qgraphicsitem_cast<Label *>(window.controls().value(position));
    QVERIFY(target);
    QCOMPARE(target->name(), label);
    target->setVisible(true);
    const Ink ink = inkOf(target, caption, scale);

    // The caption alone, its pen's top left on a whole pixel: the ink's
    // place from there, and how far the pen moves.
    const qreal perPixel = twips::perPixel / scale;
    const QFontMetricsF metrics(target->font());
    const qreal advance = metrics.horizontalAdvance(caption) / perPixel;
    const QPoint pen(20, 20);
    QImage alone(QSize(int(advance) + 40, int(metrics.height() / perPixel) + 40),
                 QImage::Format_Grayscale8);
    alone.fill(255);
    {
        QPainter painter(&alone);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(1 / perPixel, 1 / perPixel);
        painter.setFont(target->font());
        painter.setPen(Qt::black);
        fonts::drawText(&painter, QRectF(QPointF(pen) * perPixel, QSizeF(1e5, 1e5)),
                        Qt::AlignLeft | Qt::AlignTop, caption);
    }
    QRect own;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (qGray(alone.pixel(x, y)) < 255)
                own |= QRect(x, y, 1, 1);
    QVERIFY(!own.isNull());
    own.translate(-pen);

    const QRectF inside = ink.inside;
    const qreal penLeft = target->alignment() == Align::Right    ? inside.right() - advance
                          : target->alignment() == Align::Center ? inside.center().x() - advance / 2
                                                                 : inside.left();
    const QRectF expected(QPointF(penLeft, inside.top()) + own.topLeft(), own.size());
    // Up to a pixel apart where the pen falls between pixels.
    const auto near = [](qreal a, qreal b) { return std::abs(a - b) <= 1; };
    QVERIFY2(near(ink.bounds.left(), expected.left()) && near(ink.bounds.top(), expected.top()) &&
                 near(ink.bounds.width(), expected.width()) &&
                 near(ink.bounds.height(), expected.height()),
             qPrintable(
                 u"\"%1\" inked %2 x %3 at (%4, %5), drawn alone %6 x %7 at (%8, %9)"_s.arg(caption)
                     .arg(ink.bounds.width())
                     .arg(ink.bounds.height())
                     .arg(ink.bounds.left())
                     .arg(ink.bounds.top())
                     .arg(expected.width())
                     .arg(expected.height())
                     .arg(expected.left())
                     .arg(expected.top())));
}

void CaptionsTest::boldCaptionsAreBolder_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

// A bold caption carries clearly more ink than the same caption in the
// regular weight. A face with a bold of its own draws it once, as it is; one
// without, such as IPAPGothic, is drawn twice, a pixel apart.
void CaptionsTest::boldCaptionsAreBolder() {
    QFETCH(qreal, scale);
    const auto drawn = [&](bool bold, bool once) {
        const QFont font = fonts::sceneFont(1200, bold);
        QImage image(QSize(200, 40) * scale, QImage::Format_Grayscale8);
        image.fill(255);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(scale / twips::perPixel, scale / twips::perPixel);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF rect(0, 0, 3000, 600);
        if (once)
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, u"スタート"_s);
        else
            fonts::drawText(&painter, rect, Qt::AlignLeft | Qt::AlignTop, u"スタート"_s);
        return image;
    };
    const auto inkOf = [](const QImage &image) {
        qint64 ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += 255 - qGray(image.pixel(x, y));
        return ink;
    };
    const qint64 regular = inkOf(drawn(false, false));
    const qint64 bold = inkOf(drawn(true, false));
    QVERIFY2(bold * 100 > regular * 120,
             qPrintable(u"bold %1, regular %2"_s.arg(bold).arg(regular)));
    // The faces of the list that have a bold of their own.
    const bool ownBold =
        fonts::family() == u"Noto Sans CJK JP"_s || fonts::family() == u"Source Han Sans JP"_s;
    QCOMPARE(drawn(true, false) == drawn(true, true), ownBold);
    QCOMPARE(drawn(false, false), drawn(false, true));
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // A font file after the option is registered first, as a program that
    // carries its own face does.
    if ((argc == 2 || argc == 3) && qstrcmp(argv[1], "--describe-screens") == 0) {
        if (argc == 3 && QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[2])) < 0)
            return 2;
        return describeScreens();
    }
    CaptionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_captions.moc"
