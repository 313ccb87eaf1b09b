#pragma once

#include <QAccessible>

class Control;
class ControlGroup;

// The screens as assistive technology such as a screen reader sees them: each
// scaled view holds the accessible objects of its controls, in reading order.
namespace accessibility {

// Makes the toolkit's controls known to Qt's accessibility; once is enough.
void install();

// Whether a screen reader listens: on the desktop while one runs, in a page
// always, as the page tells its own.
bool listening();

// Sends what changed on a control to whoever listens: a caption
// (NameChanged, and ValueChanged for a number), what a spin box says
// (ValueChanged), its visibility (ObjectShow, ObjectHide) or whether it
// is enabled (StateChanged). What a group says is told as its name or its
// description. Called only while someone listens.
void tell(Control *control, QAccessible::Event change);
void tell(ControlGroup *group, bool valueChanged, bool visibilityChanged);
// The keyboard focus moved to this control or group.
void tellFocus(QObject *node);

} // namespace accessibility
