// A combo box over a ZunListModel that can be read-only and has a least width for its list.
//
// Unlike Qt's own it does not choose the first row by itself when it gets rows: the choice keeps its number, or is
// gone with its row. QComboBox::activated tells that the user has picked an entry, be it the chosen one again.
#pragma once

#include "gui/list/ZunList.h"

#include <QComboBox>

namespace zun {

class ZunComboBox final : public QComboBox {
public:
    explicit ZunComboBox(GuiComp& tag);

    ZunList& list() const { return *m_list; }
    bool isPopupShowing() const { return m_list->isVisible(); }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    int minPopupWidth() const { return m_minPopupWidth; }
    void setMinPopupWidth(int width) { m_minPopupWidth = width; }

    // The user or setCurrentIndex() has changed the choice. It may not throw.
    std::function<void()> onChoice = [] {};

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    bool refuses(const QEvent& event) const;

    ZunList* m_list;
    int m_choiceBeforeReset = -1;
    int m_minPopupWidth = 0;
    bool m_readOnly = false;
};

} // namespace zun
