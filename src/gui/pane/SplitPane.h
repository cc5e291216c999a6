// Two widgets side by side or one above the other, with a divider that the user can drag.
//
// This is not a QSplitter, whose sizes mean nothing before it is shown and which keeps its children from getting
// smaller than they like: scripts write the position at any time and read it back in the next statement.
#pragma once

#include <QWidget>

#include <memory>

namespace zun {

class SplitPane final : public QWidget {
public:
    enum Slot { First, Second };

    SplitPane();

    // What the slot showed before is left without a parent.
    void place(Slot slot, QWidget& widget);

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    // The length of the first side. Until it is set, it follows from what the two sides prefer.
    int dividerPosition() const;
    void setDividerPosition(int position);

    // The share of a change in size that goes to the first side.
    double weight() const;
    void setWeight(double weight);

    // Two arrows on the divider, each of which folds one side away or brings the other back.
    bool hasOneTouchControls() const;
    void setOneTouchControls(bool shown);

private:
    class Arrangement;
    class Divider;

    std::shared_ptr<Arrangement> m_arrangement;
    Divider* m_divider;
};

} // namespace zun
