// A modal message with an icon and up to three buttons.
//
// Opening returns at once. Each box is a new inner window that deletes itself, and its completion runs exactly once,
// after the box has left the screen, so the completion may open the next one.
#pragma once

#include "platform/window/InnerWindow.h"

#include <QStringList>

#include <functional>

namespace zun {

class ButtonRow;

enum class MessageKind { Error, Information, Warning, Question, Plain };

struct Message {
    enum class Buttons { Ok, YesNo, YesNoCancel };

    QString title;
    QString text; // always plain
    MessageKind kind = MessageKind::Plain;
    Buttons buttons = Buttons::Ok;
    QStringList labels;       // in place of the usual ones, in button order
    int defaultButton = 0;    // the first when there is no such button
    QWidget* owner = nullptr; // the box is centred over the window of this widget
};

class MessageBox final : public InnerWindow {
    Q_OBJECT

public:
    enum class Answer { Ok, Yes, No, Cancel, Closed };
    using Completion = std::function<void(Answer)>;

    struct Labels {
        QString ok = "OK";
        QString cancel = "Cancel";
        QString yes = "Yes";
        QString no = "No";
        QString close = "Close";
    };

    static MessageBox* open(const Message& message, Completion completion = {});

    // The usual button labels of boxes opened from now on.
    static Labels& labels();

    const Message& message() const { return m_message; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    MessageBox(const Message& message, Completion completion);

    ButtonRow* makeButtons();
    void finish(Answer answer);

    Message m_message;
    Completion m_completion;
};

} // namespace zun
