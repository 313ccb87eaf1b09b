#pragma once

#include <QColor>

namespace palette {

// The classic 16-colour palette, numbers 0 to 15.
QColor colour(int number);

// The toolkit's normal colours for a control that names none.
QColor controlFace();
QColor controlText();
QColor windowFace();

// A colour as a layout row states it: 0xRRGGBB, clear (a background that
// lets what is behind show through), or not stated at all, when the control
// takes the toolkit's own colour.
class Colour {
public:
    constexpr Colour() = default;
    constexpr Colour(unsigned rgb)
        : m_given(true)
        , m_rgb(rgb) {}
    static constexpr Colour clear() {
        Colour c;
        c.m_clear = true;
        return c;
    }

    constexpr bool isClear() const { return m_clear; }
    // The colour stated, or `standard` where none is.
    QColor orElse(const QColor &standard) const;

private:
    bool m_given = false;
    bool m_clear = false;
    unsigned m_rgb = 0;
};

inline constexpr Colour clear = Colour::clear();

} // namespace palette
