#pragma once

#include <QMenuBar>

// A window's bar of plain commands, which takes its place in the window
// before its face is known. Choosing the face reads the whole font database,
// which the window need not wait for to be shown: until the bar is laid out
// in its window's font (`layOut`), it is as high as a line of the gothic face
// the game prefers at the size given, and measures none of its commands.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(int pixelSize, QWidget *parent = nullptr);

    bool isLaidOut() const { return m_laidOut; }
    // From now on the bar is as high as its commands in its font, and they
    // are measured and placed as any menu bar's.
    void layOut();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int expectedItemHeight() const;
    int barHeight(int inside) const;

    int m_pixelSize;
    bool m_laidOut = false;
};
