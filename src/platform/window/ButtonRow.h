// The strip of buttons along the bottom of the program's own dialogs.
#pragma once

#include <QWidget>

class QPushButton;

namespace zun {

class ButtonRow final : public QWidget {
public:
    ButtonRow();

    // Appends a button at the right. The label is shown as it stands: "&" marks no mnemonic.
    QPushButton* addButton(const QString& label);

    // A new widget that shows the body with this row below it.
    QWidget* below(QWidget* body);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The text that makes a button, tab or menu show this label; they would take a lone "&" for a mnemonic.
QString withoutMnemonic(QString label);

} // namespace zun
