// Lets a standard stream write into a text area. The area may go first; what is written then is lost.
//
// Qt lays out the whole last line at every insertion, so what a script prints is gathered and goes into the area in one
// piece, from the event loop. Whoever reads or changes the area before then must call catchUp() first.
#pragma once

#include "io/LogArea.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace zun {

class TextAreaLog final : public LogArea {
public:
    explicit TextAreaLog(QPlainTextEdit& area) : m_area(&area) { area.setUndoRedoEnabled(false); }

    QString text() const override;
    void setText(const QString& text) override;
    void append(const QString& text) override;

    void catchUp() const;

    // What catching up does, for a caller that gathers its text itself.
    static void appendAtOnce(QPlainTextEdit& area, const QString& text);

private:
    QPointer<QPlainTextEdit> m_area;
    mutable QString m_gathered;
};

} // namespace zun
