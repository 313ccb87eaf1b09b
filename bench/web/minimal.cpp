// The smallest Qt Widgets page, built as the game's page is: what the web
// benchmark measures the game's page against. Opened as index.html?flight it
// also moves one small widget, the balloon's size, a step every 50 ms as the
// balloon flies: what the browser and Qt spend on drawing that alone is what
// any Qt Widgets page spends on a flight.

#include <QApplication>
#include <QBasicTimer>
#include <QLabel>
#include <QTimerEvent>
#include <emscripten/val.h>

namespace {

class Flight : public QObject {
public:
    explicit Flight(QWidget *sky)
        : m_ball(sky) {
        m_ball.setAutoFillBackground(true);
        m_ball.setPalette(QPalette(Qt::red));
        m_ball.setGeometry(0, 100, 36, 36);
        m_ball.show();
        m_timer.start(50, Qt::PreciseTimer, this);
    }

protected:
    void timerEvent(QTimerEvent *event) override {
        if (event->timerId() != m_timer.timerId())
            return;
        QWidget *sky = m_ball.parentWidget();
        m_ball.move((m_ball.x() + 2) % (sky->width() - m_ball.width()), m_ball.y());
    }

private:
    QWidget m_ball;
    QBasicTimer m_timer;
};

} // namespace

int main(int argc, char *argv[]) {
    static QApplication app(argc, argv);
    static QLabel label(QStringLiteral("Qt Widgets"));
    label.setAlignment(Qt::AlignCenter);
    label.showFullScreen();
    const std::string search = emscripten::val::global("location")["search"].as<std::string>();
    if (search == "?flight") {
        static Flight flight(&label);
    }
    return QApplication::exec();
}
