#include "controls/picturebox.h"

#include "controls/twips.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The sunken border of a picture box is two pixels wide.
constexpr qreal borderWidth = 2 * twips::perPixel;

// The inside of a picture box, where the controls it holds stand. It draws
// nothing and takes no clicks of its own.
class ClientArea final : public QGraphicsItem {
public:
    enum { Type = UserType + 64 };

    explicit ClientArea(QGraphicsItem *box)
        : QGraphicsItem(box) {
        setFlag(ItemHasNoContents);
    }
    int type() const override { return Type; }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace

PictureBox::PictureBox(const ControlDef &def, int index, QGraphicsItem *parent)
    : Control(def, index, parent)
    , m_client(new ClientArea(this))
    , m_back(def.look.back.orElse(palette::controlFace()))
    , m_border(def.look.border) {
    if (def.picture)
        m_picture = Picture::named(QString::fromLatin1(def.picture));
    if (m_border)
        m_client->setPos(borderWidth, borderWidth);
    // Clips all that the client area holds too.
    setFlag(ItemClipsChildrenToShape);
    // A picture box takes clicks so that none falls through to what is behind.
}

QRectF PictureBox::inside() const {
    const qreal b = m_border ? borderWidth : 0;
    return frame().adjusted(b, b, -b, -b);
}

QPainterPath PictureBox::shape() const {
    QPainterPath path;
    path.addRect(inside());
    return path;
}

void PictureBox::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const QRectF in = inside();
    painter->fillRect(in, m_back);
    if (!m_picture.isNull()) {
        painter->save();
        painter->setClipRect(in);
        m_picture.paint(painter, QRectF(in.topLeft(), QSizeF(m_picture.size()) * twips::perPixel));
        painter->restore();
    }
    if (!m_border)
        return;
    // Classic sunken frame: grey and white outside, black and light grey inside.
    const QRectF r = frame();
    const qreal p = twips::perPixel;
    drawBevel(painter, r, QColor(0x80, 0x80, 0x80), Qt::white);
    drawBevel(painter, r.adjusted(p, p, -p, -p), Qt::black, QColor(0xC0, 0xC0, 0xC0));
}
