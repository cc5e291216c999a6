/*
 * Lays out a dialog's buttons from the right and can join the strip to a body in one new widget.
 */
#include "platform/window/ButtonRow.h"

#include "platform/window/Theme.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace zun {

ButtonRow::ButtonRow()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 11, 12, 10);
    row->setSpacing(8);
    // The stretch takes up the spare width and so pushes the buttons, added after it, to the
    // right.
    row->addStretch();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QPushButton* ButtonRow::addButton(const QString& label)
{
    auto* button = new QPushButton(withoutMnemonic(label));
    const int em = Theme::font().pixelSize();
    // With a 12 pixel font this is at least 78 by 26.
    button->setMinimumSize(button->sizeHint().expandedTo({6 * em + 6, em + 14}));
    layout()->addWidget(button);
    return button;
}

QWidget* ButtonRow::below(QWidget* body)
{
    // The layout makes both widgets children of this one, which has no parent itself, so the
    // caller must take charge of it.
    auto* both = new QWidget;
    auto* column = new QVBoxLayout(both);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(body);
    column->addWidget(this);
    return both;
}

void ButtonRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::WINDOW);
    painter.fillRect(0, 0, width(), 1, Theme::DIVIDER);
}

QString withoutMnemonic(QString label)
{
    return label.replace('&', "&&");
}

} // namespace zun
