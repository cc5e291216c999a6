// What layouts need to know of a widget and Qt does not keep: a preferred size that can be set, and a visibility that
// means the same before and after the widget's window has been shown. Both live on the widget, so that they go with it
// from one container to the next.
#pragma once

#include <QSize>

class QWidget;

namespace zun {

// The widget's size hint, except for the sides that have been set. Never negative.
QSize preferredSize(const QWidget& widget);
bool hasPreferredLength(const QWidget& widget, Qt::Orientation direction);

// These ask for a new layout of the container; they do not resize the widget.
void setPreferredWidth(QWidget& widget, int width);
void setPreferredHeight(QWidget& widget, int height);
void setPreferredSize(QWidget& widget, const QSize& size);

// In this one direction the size hint counts even when a length has been set.
void insistOnHint(QWidget& widget, Qt::Orientation direction);

// The widget's own flag: true until somebody hides this very widget. It survives a change of parent.
bool isShown(const QWidget& widget);

// Unlike QWidget::setVisible it leaves the container's layout for later, so showing many members costs one pass. The
// widget must have a parent.
void setShown(QWidget& widget, bool shown);

// Cut down to the positions that a widget can take.
int limitedCoordinate(int coordinate);

} // namespace zun
