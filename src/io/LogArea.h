// A text area on the screen, as the standard streams see it. The GUI implements it.
//
// A stream holds its area until it is bound to another, so an implementation must bear the loss of its widget.
#pragma once

#include "misc/Ref.h"

#include <QString>

namespace zun {

class LogArea : public Counted {
public:
    virtual QString text() const = 0;

    // Both take plain text, add no line break of their own, and leave the area scrolled to its end.
    virtual void setText(const QString& text) = 0;
    virtual void append(const QString& text) = 0;
};

} // namespace zun
