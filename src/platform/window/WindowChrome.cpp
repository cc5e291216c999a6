#include "platform/window/WindowChrome.h"

#include "platform/window/Glyphs.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Theme.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>

namespace zun {

namespace {

constexpr qreal WINDOW_RADIUS = 7;
constexpr QSize BUTTON_SIZE{26, 22};
constexpr int TITLE_INDENT = 10;
constexpr int ICON_SIZE = 16;
constexpr int KEPT_IN_REACH = 60; // how much of a dragged title bar stays inside the host
constexpr int RING_WIDTH = 4;
constexpr int CORNER_LENGTH = 14;

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    return edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

class TitleButton final : public QAbstractButton {
public:
    TitleButton(TitleBar& bar, const char* name, Glyph glyph) : QAbstractButton(&bar), m_glyph(glyph)
    {
        setObjectName(name);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        resize(BUTTON_SIZE);
    }

    void setGlyph(Glyph glyph) { m_glyph = glyph; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool lit = underMouse() && isEnabled();
        const bool warns = lit && m_glyph == Glyph::Cross;
        if (lit) {
            const QColor fill = Theme::mix(warns ? Theme::DANGER : Theme::DESKTOP, Theme::TEXT, isDown() ? 0.15 : 0);
            drawBox(painter, rect(), Theme::CORNER_RADIUS, fill, Qt::transparent);
        }
        drawGlyph(painter, m_glyph, rect(), 8, warns ? Theme::SURFACE : Theme::MUTED_TEXT);
    }

private:
    Glyph m_glyph;
};

TitleBar::TitleBar(InnerWindow& window)
    : QWidget(&window), m_window(window), m_close(new TitleButton(*this, CLOSE, Glyph::Cross)),
      m_maximise(new TitleButton(*this, MAXIMISE, Glyph::Square)),
      m_iconify(new TitleButton(*this, ICONIFY, Glyph::Dash))
{
    m_close->setToolTip(MessageBox::labels().close);
    connect(m_close, &QAbstractButton::clicked, &window, &InnerWindow::requestClose);
    connect(m_maximise, &QAbstractButton::clicked, this, &TitleBar::toggleMaximised);
    connect(m_iconify, &QAbstractButton::clicked, this, [this] { m_window.setIconified(!m_window.isIconified()); });
}

void TitleBar::follow()
{
    m_maximise->setGlyph(m_window.isMaximised() ? Glyph::TwoSquares : Glyph::Square);
    m_iconify->setGlyph(m_window.isIconified() ? Glyph::ArrowDown : Glyph::Dash);
    const std::pair<TitleButton*, bool> buttons[] = {
        {m_close, m_window.isClosable()},
        {m_maximise, m_window.isResizable()},
        {m_iconify, m_window.isIconified() || (m_window.isResizable() && !m_window.isModal())},
    };
    m_titleEnd = width() - RING_WIDTH;
    for (const auto& [button, wanted] : buttons) {
        button->setVisible(wanted);
        if (wanted)
            button->move(m_titleEnd -= BUTTON_SIZE.width(), (HEIGHT - BUTTON_SIZE.height()) / 2);
    }
    update();
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool active = m_window.isActive();
    const qreal radius = m_window.isMaximised() ? 0 : WINDOW_RADIUS;
    const QColor fill = active ? Theme::SURFACE : Theme::mix(Theme::WINDOW, Theme::DESKTOP, 0.4);
    // Taller than the bar, so that only the upper corners come out round.
    drawBox(painter, rect().adjusted(0, 0, 0, HEIGHT), radius, fill, BORDER);
    painter.fillRect(1, HEIGHT - 1, width() - 2, 1, Theme::DIVIDER);

    int left = TITLE_INDENT;
    if (!m_window.icon().isNull()) {
        QIcon(m_window.icon()).paint(&painter, left - 2, (HEIGHT - ICON_SIZE) / 2, ICON_SIZE, ICON_SIZE);
        left += ICON_SIZE + 4;
    }
    QFont font = Theme::font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(active ? Theme::TEXT : Theme::MUTED_TEXT);
    const QRect area(left, 0, m_titleEnd - left - 4, HEIGHT);
    painter.drawText(area, Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(m_window.title(), Qt::ElideRight, area.width()));
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    m_grip = event->position().toPoint();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_window.isMaximised())
        return;
    const QWidget& host = *m_window.parentWidget();
    const QPoint wanted = host.mapFromGlobal(event->globalPosition().toPoint()) - m_grip;
    m_window.move(std::max(KEPT_IN_REACH - m_titleEnd, std::min(wanted.x(), host.width() - KEPT_IN_REACH)),
                  std::max(0, std::min(wanted.y(), host.height() - HEIGHT)));
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_window.isIconified())
        m_window.setIconified(false);
    else if (m_window.isResizable())
        toggleMaximised();
}

void TitleBar::toggleMaximised()
{
    m_window.setIconified(false);
    m_window.setMaximised(!m_window.isMaximised());
}

ResizeBorder::ResizeBorder(InnerWindow& window) : QWidget(&window), m_window(window)
{
    setMouseTracking(true);
}

void ResizeBorder::resizeEvent(QResizeEvent*)
{
    setMask(QRegion(rect()) - (rect() - QMargins(RING_WIDTH, RING_WIDTH - 1, RING_WIDTH, RING_WIDTH)));
}

void ResizeBorder::mousePressEvent(QMouseEvent* event)
{
    m_dragged = edgesAt(event->position().toPoint());
    m_start = event->globalPosition().toPoint();
    m_startBounds = m_window.geometry();
}

void ResizeBorder::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        m_window.setGeometry(draggedBounds(event->globalPosition().toPoint() - m_start));
    else
        setCursor(cursorFor(edgesAt(event->position().toPoint())));
}

Qt::Edges ResizeBorder::edgesAt(const QPoint& point) const
{
    Qt::Edges edges;
    edges.setFlag(Qt::LeftEdge, point.x() < CORNER_LENGTH);
    edges.setFlag(Qt::RightEdge, point.x() >= width() - CORNER_LENGTH);
    edges.setFlag(Qt::TopEdge, point.y() < CORNER_LENGTH);
    edges.setFlag(Qt::BottomEdge, point.y() >= height() - CORNER_LENGTH);
    return edges;
}

QRect ResizeBorder::draggedBounds(const QPoint& distance) const
{
    const QSize spare = m_startBounds.size() - SMALLEST_WINDOW.boundedTo(m_startBounds.size());
    QRect bounds = m_startBounds;
    if (m_dragged & Qt::LeftEdge)
        bounds.adjust(std::min(distance.x(), spare.width()), 0, 0, 0);
    if (m_dragged & Qt::TopEdge)
        bounds.adjust(0, std::min(std::max(distance.y(), -bounds.top()), spare.height()), 0, 0);
    if (m_dragged & Qt::RightEdge)
        bounds.adjust(0, 0, std::max(distance.x(), -spare.width()), 0);
    if (m_dragged & Qt::BottomEdge)
        bounds.adjust(0, 0, 0, std::max(distance.y(), -spare.height()));
    return bounds;
}

WindowShadow::WindowShadow(InnerWindow& window) : QWidget(window.parentWidget()), m_window(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// Rings of one pixel that fade outwards: as soft as a blur, and only the rim is ever touched.
void WindowShadow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int rings = REACH.left() + RING_WIDTH + 2;
    const qreal darkest = m_window.isActive() ? 0.3 : 0.14;
    for (int i = 0; i < rings; ++i) {
        const qreal depth = qreal(i + 1) / rings;
        QColor shade = Theme::TEXT;
        shade.setAlphaF(float(darkest * depth * depth * depth));
        drawBox(painter, rect().adjusted(i, i, -i, -i), rings - i + 2, Qt::transparent, shade);
    }
}

} // namespace zun
