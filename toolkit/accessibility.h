#pragma once

#include <QAccessible>

class Control;
class ControlGroup;

// The screens as assistive technology such as a screen reader sees them: each
// scaled view holds the accessible objects of its controls, in reading order.
namespace accessibility {

// Makes the toolkit's controls known to Qt's accessibility; once is enough.
void install();

// Sends what changed on a control to whoever listens: a caption (NameChanged),
// a picture or fill (ValueChanged, told by the group the control is in), its
// place (LocationChanged, told as a new value where its place is its value),
// its visibility (ObjectShow, ObjectHide) or whether it is enabled
// (StateChanged).
// Called only while someone listens.
void tell(Control *control, QAccessible::Event change);
void tell(ControlGroup *group, bool valueChanged, bool visibilityChanged);

} // namespace accessibility
