// Shows one widget, the view, through a viewport with scroll bars.
//
// A view that scrolls by itself, such as a table or a text area, is not laid out at its full size, which may be
// millions of pixels. It fills the pane, and its own bars stand for the pane's.
#pragma once

#include <QPointer>
#include <QScrollArea>

#include <functional>

class QSwipeGesture;

namespace zun {

class ScrollPane final : public QScrollArea {
public:
    ScrollPane();
    ~ScrollPane() override;

    // The view shown before is left without a parent.
    void setView(QWidget& view);

    QScrollBar& bar(Qt::Orientation direction) const;

    // Whether the bar appears when it is needed, or never.
    bool scrolls(Qt::Orientation direction) const;
    void setScrolls(Qt::Orientation direction, bool scrolls);

    void setMinimum(Qt::Orientation direction, int minimum);

    // The far end of what is scrolled over. Qt's own maximum is one page less.
    qint64 maximum(Qt::Orientation direction) const;
    void setMaximum(Qt::Orientation direction, int maximum);

    void setPlainButtons(bool plain);

    // Fits the bars to the view without waiting for the event loop. That can run script code.
    void layOutNow();

    // The value or the range of a bar has changed.
    std::function<void(Qt::Orientation)> onScroll = [](Qt::Orientation) {};

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    class Sheet;

    void listenTo(QAbstractScrollArea& area);
    void adoptScroller(QAbstractScrollArea* scroller);
    void dressBars();
    void confineView();
    void swipeScroll(const QSwipeGesture& swipe);

    Sheet* m_sheet;
    QPointer<QAbstractScrollArea> m_scroller; // the view, when it scrolls by itself
    Shape m_scrollerFrame = NoFrame;
    Qt::Orientations m_scrolling = Qt::Horizontal | Qt::Vertical;
    bool m_plainButtons = false;
};

} // namespace zun
