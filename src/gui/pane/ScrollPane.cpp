#include "gui/pane/ScrollPane.h"

#include "gui/layout/ManagedLayout.h"
#include "gui/layout/WidgetState.h"
#include "platform/window/Theme.h"

#include <QGesture>
#include <QScrollBar>

namespace zun {

namespace {

constexpr int UNIT_INCREMENT = 20;
constexpr Qt::Orientation DIRECTIONS[] = {Qt::Horizontal, Qt::Vertical};

// A pane exists to be smaller than its view; it must not push its neighbours off the screen.
constexpr QSize LARGEST_HINT(640, 400);

QScrollBar& barOf(const QAbstractScrollArea& area, Qt::Orientation direction)
{
    return *(direction == Qt::Horizontal ? area.horizontalScrollBar() : area.verticalScrollBar());
}

// The view fills the area, except in the directions in which it has been cut down to fit.
class ViewLayout final : public LayoutManager {
public:
    QSize preferredSize(const LayoutItems& items) const override
    {
        return items.isEmpty() || !items.first()->isVisible() ? QSize(0, 0) : items.first()->preferredSize();
    }

    void layOut(const LayoutItems& items, const QRect& area) override
    {
        const QSize own = confined ? preferredSize(items) : QSize();
        for (const auto& view : items)
            view->setBounds({0, 0, confined & Qt::Horizontal ? own.width() : area.width(),
                             confined & Qt::Vertical ? own.height() : area.height()});
    }

    Qt::Orientations confined;
};

} // namespace

// What the scroll area moves about. The view itself cannot be that: the area would delete it, and would go on moving it
// after a script has put it elsewhere.
class ScrollPane::Sheet final : public QWidget {
public:
    explicit Sheet(ScrollPane& pane) : m_pane(pane) { new ManagedLayout(*this, arrangement); }

    QWidget* view() const { return layout()->count() > 0 ? layout()->itemAt(0)->widget() : nullptr; }
    QSize minimumSizeHint() const override { return m_pane.m_scroller ? QSize(0, 0) : sizeHint(); }

    const std::shared_ptr<ViewLayout> arrangement = std::make_shared<ViewLayout>();

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ChildRemoved && static_cast<QChildEvent*>(event)->child() == m_pane.m_scroller)
            m_pane.adoptScroller(nullptr);
        else if (event->type() == QEvent::LayoutRequest)
            m_pane.updateGeometry();
        return QWidget::event(event);
    }

private:
    ScrollPane& m_pane;
};

ScrollPane::ScrollPane() : m_sheet(new Sheet(*this))
{
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(m_sheet);
    grabGesture(Qt::SwipeGesture);
    for (const Qt::Orientation direction : DIRECTIONS)
        bar(direction).setSingleStep(UNIT_INCREMENT);
    listenTo(*this);
}

// The sheet and the bars outlive this class's part of the object unless they are dealt with here.
ScrollPane::~ScrollPane()
{
    adoptScroller(nullptr);
    for (const Qt::Orientation direction : DIRECTIONS)
        bar(direction).blockSignals(true);
    delete m_sheet;
}

void ScrollPane::setView(QWidget& view)
{
    if (&view == m_sheet->view())
        return;
    m_sheet->arrangement->confined = {};
    ManagedLayout::of(*m_sheet)->replace(BorderSide::Center, &view);
    // A nested pane is a component like any other.
    if (!dynamic_cast<ScrollPane*>(&view))
        adoptScroller(qobject_cast<QAbstractScrollArea*>(m_sheet->view()));
}

QScrollBar& ScrollPane::bar(Qt::Orientation direction) const
{
    return barOf(m_scroller ? *m_scroller : static_cast<const QAbstractScrollArea&>(*this), direction);
}

bool ScrollPane::scrolls(Qt::Orientation direction) const
{
    return m_scrolling.testFlag(direction);
}

void ScrollPane::setScrolls(Qt::Orientation direction, bool scrolls)
{
    m_scrolling.setFlag(direction, scrolls);
    m_sheet->arrangement->confined &= ~m_scrolling;
    dressBars();
}

// The far end stays where it was unless the minimum passes it. Qt keeps only its own maximum, which a page that covers
// the whole range holds at the minimum, so the far end is put back by hand.
void ScrollPane::setMinimum(Qt::Orientation direction, int minimum)
{
    minimum = limitedCoordinate(minimum); // a bar's value becomes the view's position
    const qint64 farEnd = std::max<qint64>(maximum(direction), minimum);
    bar(direction).setMinimum(minimum);
    setMaximum(direction, int(std::min<qint64>(farEnd, QWIDGETSIZE_MAX)));
}

qint64 ScrollPane::maximum(Qt::Orientation direction) const
{
    return qint64(bar(direction).maximum()) + bar(direction).pageStep();
}

void ScrollPane::setMaximum(Qt::Orientation direction, int maximum)
{
    maximum = limitedCoordinate(maximum);
    QScrollBar& target = bar(direction);
    target.setPageStep(int(std::clamp<qint64>(qint64(maximum) - target.minimum(), 0, target.pageStep())));
    target.setMaximum(maximum - target.pageStep());
}

void ScrollPane::setPlainButtons(bool plain)
{
    m_plainButtons = plain;
    dressBars();
}

void ScrollPane::layOutNow()
{
    QEvent request(QEvent::LayoutRequest);
    QScrollArea::event(&request);
}

QSize ScrollPane::sizeHint() const
{
    const QSize view = m_sheet->sizeHint();
    const auto barRoom = [](bool needed) { return needed ? Theme::SCROLL_BAR_SIZE : 0; };
    const QSize bars(barRoom(view.height() > LARGEST_HINT.height()), barRoom(view.width() > LARGEST_HINT.width()));
    return (view.boundedTo(LARGEST_HINT) + bars).grownBy(contentsMargins());
}

bool ScrollPane::event(QEvent* event)
{
    // Not in resizeEvent(), which a scroll area calls for its viewport.
    if (event->type() == QEvent::Resize)
        confineView();
    const QGesture* swipe =
        event->type() == QEvent::Gesture ? static_cast<QGestureEvent*>(event)->gesture(Qt::SwipeGesture) : nullptr;
    if (!swipe)
        return QScrollArea::event(event);
    // A swipe is under way for many events, and only the last one scrolls.
    if (swipe->state() != Qt::GestureStarted && swipe->state() != Qt::GestureUpdated
        && swipe->state() != Qt::GestureCanceled)
        swipeScroll(static_cast<const QSwipeGesture&>(*swipe));
    return true;
}

void ScrollPane::listenTo(QAbstractScrollArea& area)
{
    for (const Qt::Orientation direction : DIRECTIONS) {
        const auto notify = [this, direction] { onScroll(direction); };
        connect(&barOf(area, direction), &QScrollBar::valueChanged, m_sheet, notify);
        connect(&barOf(area, direction), &QScrollBar::rangeChanged, m_sheet, notify);
    }
}

void ScrollPane::adoptScroller(QAbstractScrollArea* scroller)
{
    if (m_scroller) {
        for (const Qt::Orientation direction : DIRECTIONS)
            bar(direction).disconnect(m_sheet);
        if (m_scrollerFrame != NoFrame)
            m_scroller->setFrameShape(m_scrollerFrame);
    }
    m_scroller = scroller;
    if (!scroller)
        return;
    // The pane's border is the only one.
    m_scrollerFrame = scroller->frameShape();
    if (m_scrollerFrame != NoFrame)
        scroller->setFrameShape(NoFrame);
    listenTo(*scroller);
    dressBars();
}

void ScrollPane::dressBars()
{
    const auto policy = [this](Qt::Orientation direction) {
        return scrolls(direction) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    };
    for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(this), m_scroller.data()}) {
        if (!area)
            continue;
        area->setHorizontalScrollBarPolicy(policy(Qt::Horizontal));
        area->setVerticalScrollBarPolicy(policy(Qt::Vertical));
        for (const Qt::Orientation direction : DIRECTIONS)
            Theme::setPlainButtons(barOf(*area, direction), m_plainButtons);
    }
}

// Keeps the view inside the pane in a direction that does not scroll. In the other it stays free to grow with its
// members, which could not be reached otherwise.
void ScrollPane::confineView()
{
    QWidget* view = m_sheet->view();
    if (!view || m_scroller || (scrolls(Qt::Horizontal) && scrolls(Qt::Vertical)))
        return;
    const QSize fitting = size().shrunkBy(view->contentsMargins()) - QSize(2, 2);
    const QSize own = preferredSize(*view);
    Qt::Orientations& confined = m_sheet->arrangement->confined;
    const auto confine = [&](Qt::Orientation direction) {
        const int wanted = asRow(own, direction).width();
        const int room = asRow(fitting, direction).width();
        const bool stillFits = confined.testFlag(direction) && wanted == room;
        confined.setFlag(direction, stillFits || wanted > asRow(size(), direction).width());
        return confined.testFlag(direction) ? room : wanted;
    };
    if (!scrolls(Qt::Horizontal))
        setPreferredWidth(*view, confine(Qt::Horizontal));
    if (!scrolls(Qt::Vertical))
        setPreferredHeight(*view, confine(Qt::Vertical));
    m_sheet->layout()->invalidate();
}

void ScrollPane::swipeScroll(const QSwipeGesture& swipe)
{
    for (const Qt::Orientation direction : DIRECTIONS) {
        const bool sideways = direction == Qt::Horizontal;
        const auto way = sideways ? swipe.horizontalDirection() : swipe.verticalDirection();
        if (way == QSwipeGesture::NoDirection)
            continue;
        QScrollBar& target = bar(direction);
        const qint64 step = (sideways ? target.width() : target.height()) / 2;
        const bool forward = way == QSwipeGesture::Left || way == QSwipeGesture::Up;
        target.setValue(
            int(std::clamp<qint64>(target.value() + (forward ? step : -step), target.minimum(), target.maximum())));
    }
}

} // namespace zun
