// Qt's menus show actions, which have no colours and are radio items only in a group. These let each item be drawn as
// its script wants it.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

#include <optional>

class QToolButton;

namespace zun {

class ItemAction final : public QAction {
public:
    using QAction::QAction;

    // Repaints wherever the action shows.
    void lookChanged() const;
    void dress(QStyleOptionMenuItem& option) const;

    std::optional<QColor> foreground;
    std::optional<QColor> background;
    bool isRadio = false;

protected:
    bool event(QEvent* event) override;
};

template <class StockMenu>
class Dressed : public StockMenu {
protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        StockMenu::initStyleOption(option, action);
        if (const auto* item = dynamic_cast<const ItemAction*>(action))
            item->dress(*option);
    }
};

class Menu final : public Dressed<QMenu> {
public:
    Menu();
};

class MenuBar final : public Dressed<QMenuBar> {
public:
    MenuBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_overflow = nullptr; // offers the menus for which the bar has no room
};

} // namespace zun
