#include "pictures/artwork.h"
#include "pictures/rendering.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

// The tool that draws the pictures while the game is built, run as the build
// runs it: the editions without Qt Svg show its PNGs in place of the
// pictures, so each must be the picture the desktop draws at that size.
class PrerenderTest : public QObject {
    Q_OBJECT

private slots:
    void pngIsTheGamesDrawingAtItsScale_data();
    void pngIsTheGamesDrawingAtItsScale();
    void refusesWhatItCannotDraw_data();
    void refusesWhatItCannotDraw();

private:
    static int run(const QStringList &arguments);
    QTemporaryDir m_out;
};

int PrerenderTest::run(const QStringList &arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral(PONORIKA_PRERENDER_TOOL), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

void PrerenderTest::pngIsTheGamesDrawingAtItsScale_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::newRow("balloon at its natural size") << u"balloon"_s << 1;
    QTest::newRow("title, twice as large") << u"title"_s << 2;
    QTest::newRow("disc, the largest rendering") << u"disc"_s << 8;
    QTest::newRow("balloon as the largest icon") << u"balloon"_s << 16;
}

void PrerenderTest::pngIsTheGamesDrawingAtItsScale() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QString png = m_out.filePath(u"%1@%2.png"_s.arg(name).arg(scale));
    QCOMPARE(run({name, QString::number(scale), png}), 0);
    const QImage written(png);
    QVERIFY(!written.isNull());
    const Artwork artwork(name);
    QCOMPARE(written.size(), artwork.size() * scale);
    // Compared as the page loads it: a PNG holds colours without alpha
    // premultiplied.
    QCOMPARE(
        written.convertToFormat(QImage::Format_ARGB32),
        Rendering::draw(artwork, artwork.size() * scale).convertToFormat(QImage::Format_ARGB32));
}

void PrerenderTest::refusesWhatItCannotDraw_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("no such picture") << QStringList{u"cloud"_s, u"1"_s, u"cloud.png"_s} << 1;
    QTest::newRow("scale zero") << QStringList{u"sun"_s, u"0"_s, u"sun.png"_s} << 2;
    QTest::newRow("scale not a number") << QStringList{u"sun"_s, u"x2"_s, u"sun.png"_s} << 2;
    QTest::newRow("neither PNG nor raw") << QStringList{u"sun"_s, u"1"_s, u"sun.bmp"_s} << 2;
    QTest::newRow("no output named") << QStringList{u"sun"_s, u"1"_s} << 2;
    QTest::newRow("a folder that is not there")
        << QStringList{u"sun"_s, u"1"_s, u"missing/sun.raw"_s} << 1;
}

// A build step that fails must say so, and leave nothing a later step would
// take for its picture.
void PrerenderTest::refusesWhatItCannotDraw() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    if (arguments.size() == 3)
        arguments[2] = m_out.filePath(arguments[2]);
    QCOMPARE(run(arguments), status);
    if (arguments.size() == 3)
        QVERIFY(!QFile::exists(arguments[2]));
}

QTEST_MAIN(PrerenderTest)
#include "tst_prerender.moc"
