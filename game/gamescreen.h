#pragma once

#include "gamerecord.h"

#include <QObject>
#include <memory>

class Image;
class Label;
class RandomSource;
class Shape;
class Timer;
class Window;

// The game screen `frmwarizan` and the whole game played on it. Each event
// handler and each procedure is one method, named as the game names it.
class GameScreen : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Flying, Bonus, Finished };

    explicit GameScreen(RandomSource &random, QObject *parent = nullptr);
    ~GameScreen() override;

    Window *window() const { return m_window.get(); }
    const GameRecord &record() const { return m_record; }
    State state() const;

signals:
    // The player has left the game screen for the title screen.
    void returnedToTitle();

private:
    // Event handlers.
    void frmwarizanActivate();
    void cmdstartClick();
    void lblowariClick();
    void imgupClick();
    void imgdownClick();
    void timer1Tick();
    void timer2Tick();
    void keyPress(int key);

    // Question deck.
    void allmondai();
    void mazeawase();
    void mondaiteiji(const qint16 &i);

    // Clearing the screen, and leaving it.
    void motonimodosu();
    void hajimenimodosu();
    void chuudan();

    // Judging, bonus board, scoring and the end.
    void seisekihantei(const qint16 &a);
    void setUpBoard();
    void bairitukettei();
    void tokutenhyouji();
    void gurahuka(const qint16 &h, const qint16 &t, const qint16 &c);
    void owari();

    int drawInt(double scale, double offset = 0.0);
    Label *label(const char *name, int index = -1) const;
    Image *image(const char *name, int index = -1) const;
    Shape *ringCell(int k) const;
    void showArrows(bool visible);
    void showBoard(bool visible);

    RandomSource &m_random;
    std::unique_ptr<Window> m_window;
    GameRecord m_record;
    Timer *m_timer1;
    Timer *m_timer2;
};
