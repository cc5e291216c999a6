// A row or a column of buttons, set off by a line along its far edge. It is no QToolBar, since that owns its widgets
// and takes no layout manager.
#pragma once

#include "gui/layout/BoxLayout.h"

#include <QWidget>

namespace zun {

class ToolBar final : public QWidget {
public:
    ToolBar();

    Qt::Orientation orientation() const { return m_box->axis; }
    void setOrientation(Qt::Orientation orientation);

    // The line lies across the bar, also when the bar is turned later.
    void addSeparator();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<BoxLayout> m_box = std::make_shared<BoxLayout>(Qt::Horizontal);
};

} // namespace zun
