/*
 * Gathers the changes of many members into one report. memberChanged() queues tell(), which
 * compares the group's value and visibility with those last told and reports only a difference.
 * remember() sets that starting point without telling anything.
 */
#include "controls/controlgroup.h"

#include "access/accessibility.h"
#include "controls/control.h"
#include "window/window.h"

#include <algorithm>

ControlGroup::ControlGroup(const QString &arrayName, const Speech &speech, Kind kind,
                           QObject *parent)
    : QObject(parent)
    , m_arrayName(arrayName)
    , m_speech(speech)
    , m_kind(kind) {}

QString ControlGroup::spokenName() const {
    return m_speech.name ? QString::fromUtf16(m_speech.name) : m_arrayName;
}

QString ControlGroup::value() const {
    const auto *screen = qobject_cast<const Window *>(parent());
    return m_speech.value && screen ? m_speech.value(*screen) : QString();
}

bool ControlGroup::isVisible() const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [](const Control *member) { return member->isVisible(); });
}

// Hidden members add nothing; with none visible the rectangle is null.
QRectF ControlGroup::sceneRect() const {
    QRectF united;
    for (const Control *member : m_members)
        if (member->isVisible())
            united |= member->sceneBoundingRect();
    return united;
}

void ControlGroup::add(Control *member) {
    m_members.append(member);
}

void ControlGroup::remember() {
    m_toldValue = value();
    m_toldVisible = isVisible();
}

void ControlGroup::memberChanged() {
    if (m_pending)
        return;
    // Ten members changed in one handler queue a single tell(), which runs back in the event loop
    // and reads the finished state.
    m_pending = true;
    QMetaObject::invokeMethod(this, &ControlGroup::tell, Qt::QueuedConnection);
}

void ControlGroup::tell() {
    // Cleared first, so a change made during the telling queues another round.
    m_pending = false;
    const QString now = value();
    const bool visible = isVisible();
    const bool valueChanged = now != m_toldValue;
    const bool visibilityChanged = visible != m_toldVisible;
    m_toldValue = now;
    m_toldVisible = visible;
    if (valueChanged || visibilityChanged)
        accessibility::tell(this, valueChanged, visibilityChanged);
}
