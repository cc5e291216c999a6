// Lets a standard stream write into a text area. The area may go first; what is written then is lost.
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

private:
    QPointer<QPlainTextEdit> m_area;
};

} // namespace zun
