/*
 * Builds a modal inner window around a panel of fixed size, on which subclasses set their parts
 * with place(). A subclass calls placeButtons() in its constructor, since the key handling relies
 * on the Cancel button. Cancel and Escape merely hide the window; accept() alone runs the callback
 * that showIt() stored.
 */
#include "gui/field/FieldPopup.h"

#include "gui/layout/ExplicitLayout.h"
#include "gui/layout/ManagedLayout.h"
#include "gui/util/ML.h"
#include "platform/window/ButtonRow.h"
#include "platform/window/Theme.h"

#include <QKeyEvent>
#include <QPushButton>

namespace zun {

FieldPopup::FieldPopup(const QString& title, const QSize& panelSize, std::optional<QSize> windowSize)
{
    setTitle(ML::get(title));
    setModal(true);
    setResizable(false);
    resize(windowSize.value_or(panelSize.grownBy(decoration())));
    setContent(new QWidget);
    m_panel = new QWidget(content());
    // Centred by the content's width, hence after resize() and setContent().
    m_panel->setGeometry({QPoint((content()->width() - panelSize.width()) / 2, 0), panelSize});
    new ManagedLayout(*m_panel, std::make_shared<ExplicitLayout>());
}

void FieldPopup::showIt(std::function<void()> callback)
{
    m_onCloseCallback = std::move(callback);
    passFocusOn(*m_panel); // to its first part, not to the button that closed it last
    isShown() ? bringToFront() : show();
}

void FieldPopup::placeButtons(const QRect& okBounds, const QRect& cancelBounds)
{
    auto* ok = place(new QPushButton(withoutMnemonic(ML::get("OK"))), okBounds);
    Theme::emphasise(*ok);
    setDefaultButton(ok);
    connect(ok, &QPushButton::clicked, this, &FieldPopup::accept);

    m_cancel = place(new QPushButton(withoutMnemonic(ML::get("Cancel"))), cancelBounds);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
}

// Enter must not mean OK while Cancel shows the focus.
void FieldPopup::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape || (enter && m_cancel->hasFocus()))
        return hide();
    InnerWindow::keyPressEvent(event);
}

void FieldPopup::addPart(QWidget& widget, const QRect& bounds)
{
    ManagedLayout::of(*m_panel)->add(widget,
                                     ExplicitConstraints{bounds.x(), bounds.y(), bounds.width(), bounds.height()});
}

void FieldPopup::accept()
{
    // The copy keeps the running function alive if it calls showIt(), which replaces the member.
    // Hiding comes first, or a window that the callback opens again would vanish at once.
    const auto callback = m_onCloseCallback;
    hide();
    if (callback)
        callback();
}

} // namespace zun
