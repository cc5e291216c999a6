/*
 * Draws borders on widgets that have no such borders themselves, by laying a transparent child
 * over each one. showBorder() finds or makes that child and gives it the border; the child then
 * follows the widget's size and font, repaints, and reserves the room that insets() asks for.
 * insets() and paint() must agree for each kind, or the content would run into the lines.
 */
#include "gui/border/Border.h"

#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace zun {

namespace {

constexpr int TITLED_INSET = 4; // the line, a gap, and the empty inner border of two pixels
constexpr int TITLE_INDENT = 8;
constexpr int TITLE_PADDING = 4;

void paintBevel(QPainter& painter, const QRect& area, const QColor& topLeft, const QColor& bottomRight)
{
    // The whole frame is drawn in the second colour first, and the first colour then covers the
    // top and left edges. Both strips stop one pixel short, so the top right and bottom left
    // corners keep the second colour.
    drawBox(painter, area, 0, Qt::transparent, bottomRight);
    painter.fillRect(area.x(), area.y(), area.width() - 1, 1, topLeft);
    painter.fillRect(area.x(), area.y(), 1, area.height() - 1, topLeft);
}

void paintTitled(QPainter& painter, const QWidget& widget, const QString& title, const QRect& opening)
{
    const QFontMetrics metrics = widget.fontMetrics();
    // The title leaves 12 pixels free on either side, so in a widget 200 wide it is cut to 176
    // with an ellipsis.
    const QString shown =
        metrics.elidedText(title, Qt::ElideRight, widget.width() - 2 * (TITLE_INDENT + TITLE_PADDING));
    // Without a title this stays empty: nothing is cut out of the line, and the line runs along
    // the widget's top edge.
    QRect label;
    if (!title.isEmpty()) {
        label = {TITLE_INDENT, 0, metrics.horizontalAdvance(shown) + 2 * TITLE_PADDING, metrics.height()};
        painter.setFont(widget.font());
        painter.setPen(widget.palette().color(QPalette::WindowText));
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    // The clip comes after the title is drawn, or it would cut away the title as well. It leaves
    // gaps in the line for the title and the opening, and a title 16 high puts the top of the line
    // at 8.
    painter.setClipRegion(QRegion(widget.rect()) - label - opening);
    drawBox(painter, widget.rect().adjusted(0, label.height() / 2, 0, 0), Theme::CORNER_RADIUS + 1, Qt::transparent,
            Theme::OUTLINE);
}

// A child that covers its parent and lets the mouse through.
class BorderOverlay final : public QWidget {
public:
    explicit BorderOverlay(QWidget& widget) : QWidget(&widget)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The filter sees the widget's events before the widget does and lets them all through by
        // returning false.
        widget.installEventFilter(this);
        show();
    }

    void setBorder(const Border& border)
    {
        m_border = border;
        follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A new font changes the height of a title, and with it the insets, even if the size stays
        // the same.
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            follow();
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_border.paint(painter, *parentWidget());
    }

private:
    void follow()
    {
        setGeometry(parentWidget()->rect());
        // A new border may come without any change of size, which alone would not bring a repaint.
        update();
        const QMargins insets = m_border.insets(*parentWidget());
        if (auto* area = qobject_cast<QAbstractScrollArea*>(parentWidget()))
            Theme::setFrameInsets(*area, insets); // it resets its contents margins at every layout
        else
            parentWidget()->setContentsMargins(insets);
    }

    Border m_border;
};

BorderOverlay& overlayOf(QWidget& widget)
{
    // There is at most one overlay to a widget, so showing a border again replaces the old one
    // instead of painting over it. The class has no Q_OBJECT, so qobject_cast couldn't tell it
    // from other widgets.
    for (QObject* child : widget.children()) {
        if (auto* overlay = dynamic_cast<BorderOverlay*>(child))
            return *overlay;
    }
    // The widget owns the overlay as its parent and deletes it.
    return *new BorderOverlay(widget);
}

} // namespace

QMargins Border::insets(const QWidget& widget) const
{
    switch (kind) {
    case Kind::Empty: return {};
    case Kind::Line: return QMargins() + 1;
    case Kind::Bevel:
    // Two pixels, for the two nested frames of one pixel that paint() draws for these kinds.
    case Kind::Etched: return QMargins() + 2;
    case Kind::Titled: break;
    }
    // A font 16 high gives a top inset of 18, which clears the title; the other sides keep 4.
    const int top = title.isEmpty() ? TITLED_INSET : widget.fontMetrics().height() + 2;
    return {TITLED_INSET, top, TITLED_INSET, TITLED_INSET};
}

void Border::paint(QPainter& painter, const QWidget& widget) const
{
    const QRect outer = widget.rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    switch (kind) {
    case Kind::Empty: break;
    case Kind::Line: drawBox(painter, outer, 0, Qt::transparent, lineColour); break;
    case Kind::Bevel:
        paintBevel(painter, outer, Theme::DIVIDER, Theme::DISABLED_TEXT);
        paintBevel(painter, inner, Theme::SURFACE, Theme::DIVIDER);
        break;
    case Kind::Etched:
        paintBevel(painter, outer, Theme::DISABLED_TEXT, Theme::DIVIDER);
        paintBevel(painter, inner, Theme::DIVIDER, Theme::SURFACE);
        break;
    case Kind::Titled: paintTitled(painter, widget, title, opening); break;
    }
}

void showBorder(QWidget& widget, const Border& border)
{
    // The widget's own frame is switched off first, so that it doesn't show beside the border. A
    // line edit is no QFrame and has a switch of its own.
    if (auto* frame = qobject_cast<QFrame*>(&widget))
        frame->setFrameShape(QFrame::NoFrame);
    else if (auto* field = qobject_cast<QLineEdit*>(&widget))
        field->setFrame(false);
    overlayOf(widget).setBorder(border);
}

} // namespace zun
