// A thin line with some room on both sides. It is as long as its container makes it.
#pragma once

#include <QWidget>

namespace zun {

class Separator final : public QWidget {
public:
    explicit Separator(Qt::Orientation orientation = Qt::Horizontal);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
};

} // namespace zun
