// The "Output" window, a strip along the bottom of the host, which shows the standard out and err streams.
//
// Most runs never show it, and laying text out costs far more than printing it. So the text is kept here, the window is
// made when it is first wanted, and while it shows it catches up once in each turn of the event loop.
#pragma once

#include "io/LogArea.h"

#include <QPointer>

class QPlainTextEdit;

namespace zun {

class Env;
class InnerWindow;

class OutputFrame final : public LogArea {
public:
    // The first call makes it and binds the two streams to it.
    static OutputFrame& create(Env& env);

    // Null until it has been made.
    static OutputFrame* get();

    InnerWindow& show();

    QString text() const override { return m_text; }
    void setText(const QString& text) override;
    void append(const QString& text) override;

private:
    void makeWindow();
    void catchUpSoon();
    void catchUp();

    QString m_text;
    qsizetype m_shownLength = 0; // how much of the text the area has
    bool m_catchingUp = false;
    QPointer<InnerWindow> m_window;
    QPointer<QPlainTextEdit> m_area;
};

} // namespace zun
