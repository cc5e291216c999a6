// The one QLayout behind every container: it lets a layout manager place the children of a widget.
//
// Qt's layouts belong to their widget for good, whereas a manager is a script's value that can be replaced or shared.
// So this adapter stays, keeps the children and their constraints, and only borrows the manager. The widget's contents
// margins are the container's insets.
#pragma once

#include "gui/layout/LayoutManager.h"

#include <QLayout>

namespace zun {

class ManagedLayout final : public QLayout {
public:
    // Becomes the layout of the container, which owns it.
    ManagedLayout(QWidget& container, std::shared_ptr<LayoutManager> manager);

    // The container's layout if it is one of these.
    static ManagedLayout* of(const QWidget& container);

    // The children stay. Without a manager they keep the positions that they are given.
    void setManager(std::shared_ptr<LayoutManager> manager);

    // Makes the widget the container's last child, taking it from wherever it is, and keeps its own visibility. One
    // that holds the container is left where it is.
    void add(QWidget& widget, Constraint constraint = {});

    // Stops placing the widget. It stays a child of the container until the caller gives it another parent.
    void remove(QWidget& widget);

    // Makes the widget, or none, the only child on that side. One that was there is left without a parent.
    void replace(BorderSide side, QWidget* widget);

    LayoutItems items() const { return m_items; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    QSize sizeHint() const override;
    void setGeometry(const QRect& area) override;

private:
    class Child;

    Child& childAt(int index) const;
    bool wantsRoom(Qt::Orientation direction) const;

    std::shared_ptr<LayoutManager> m_manager;
    LayoutItems m_items;
};

} // namespace zun
