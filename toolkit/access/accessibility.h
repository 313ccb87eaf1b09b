#pragma once

class Control;
class ControlGroup;
class QObject;
class QString;
class QWidget;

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

// What a screen tells as it opens: the text it shows that is read at once and
// how its keys work. A screen reader may say a window's description after its
// name, but Orca 48 does so only when the focus comes to the window from an
// object that still stands: a screen opened with nothing focused before, or
// after a closed screen, is named alone. Where Qt announces (from 6.8 on), the
// words are announced each time the screen becomes the active window, and the
// window has no description, which would have them said twice; with older Qt
// they are its description.
void describe(QWidget *screen, const QString &words);
// The screen became the active window. Called only while someone listens.
void tellActive(QWidget *screen, const QString &words);

} // namespace accessibility
