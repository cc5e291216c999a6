// What the calculator, the clock and the calendar share: each is one modal window for the whole run, with its parts at
// fixed places, that hands its result over after OK only.
#pragma once

#include "platform/window/InnerWindow.h"

#include <functional>

namespace zun {

class FieldPopup : public InnerWindow {
public:
    // The one pop-up of that class, made on first use.
    template <class Popup>
    static Popup& getSelf()
    {
        static QPointer<Popup> self;
        if (!self)
            self = new Popup;
        return *self;
    }

    // Returns at once. The callback replaces the earlier one, and runs when OK has hidden the window.
    void showIt(std::function<void()> callback);

protected:
    // The title is translated. Without a size of its own the window fits the panel.
    FieldPopup(const QString& title, const QSize& panelSize, std::optional<QSize> windowSize = {});

    QWidget* panel() const { return m_panel; }

    template <class Widget>
    Widget* place(Widget* widget, const QRect& bounds)
    {
        addPart(*widget, bounds);
        return widget;
    }

    // OK becomes the default button.
    void placeButtons(const QRect& okBounds, const QRect& cancelBounds);

    void keyPressEvent(QKeyEvent* event) override;

private:
    void addPart(QWidget& widget, const QRect& bounds);
    void accept();

    QWidget* m_panel;
    QPushButton* m_cancel = nullptr;
    std::function<void()> m_onCloseCallback;
};

} // namespace zun
