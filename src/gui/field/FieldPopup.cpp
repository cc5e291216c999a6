#include "gui/field/FieldPopup.h"

#include "gui/util/ML.h"
#include "platform/window/ButtonRow.h"
#include "platform/window/Theme.h"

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
    m_panel->setGeometry({QPoint((content()->width() - panelSize.width()) / 2, 0), panelSize});
}

void FieldPopup::showIt(std::function<void()> callback)
{
    m_onCloseCallback = std::move(callback);
    isShown() ? bringToFront() : show();
}

void FieldPopup::placeButtons(const QRect& okBounds, const QRect& cancelBounds)
{
    auto* ok = place(new QPushButton(withoutMnemonic(ML::get("OK"))), okBounds);
    Theme::emphasise(*ok);
    setDefaultButton(ok);
    connect(ok, &QPushButton::clicked, this, &FieldPopup::accept);

    auto* cancel = place(new QPushButton(withoutMnemonic(ML::get("Cancel"))), cancelBounds);
    cancel->setAutoDefault(true); // while it has the focus, Enter must not mean OK
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void FieldPopup::accept()
{
    const auto callback = m_onCloseCallback;
    hide();
    if (callback)
        callback();
}

} // namespace zun
