#pragma once

class Control;
class ControlGroup;
class QObject;

// The screens as assistive technology such as a screen reader sees them: each
// scaled view holds the accessible objects of its controls, in reading order.
namespace accessibility {

// Makes the toolkit's controls known to Qt's accessibility; once is enough.
void install();

// Whether a screen reader listens: on the desktop while one runs, in a page
// always, as the page tells its own.
bool listening();

// What changed on a control: its caption, the row a spin box stands in, its
// picture, its fill, whether it is shown, whether it is enabled.
enum class Change { Caption, Row, Picture, Fill, Shown, Enabled };

// Tells whoever listens what changed on a control, in the events of Qt's
// accessibility: a caption as a new name, and a number's as a new value too;
// a spin box's row as a new value; a showing or hiding; a change of the
// disabled state. A picture or a fill changes only what the control's group
// says, which is told as the group's name or description. Called only while
// someone listens.
void tell(Control *control, Change change);
void tell(ControlGroup *group, bool valueChanged, bool visibilityChanged);
// The keyboard focus moved to this control or group.
void tellFocus(QObject *node);

} // namespace accessibility
