/*
 * Ties a Caption to Qt's widgets: it caches the caption's size, adds the room around it and paints
 * the result. The size hints and places() both build on neededSize() and insets(), so a widget of
 * the size it hints at has room for its whole text. The widgets put in their own room through the
 * virtual markSize() and panelInsets(), and each paintEvent draws its own decoration before
 * paintCaption().
 */
#include "gui/button/CaptionWidgets.h"

#include <QStyleOption>
#include <QStylePainter>

namespace zun {

namespace {

constexpr int WIDEST_MARGIN = 10'000;

// Limits each side to between 0 and WIDEST_MARGIN, so -5 counts as 0 and 50,000 as 10,000. This
// keeps the sums of sizes and margins from overflowing.
QMargins usable(const QMargins& margin)
{
    const auto limited = [](int length) { return std::clamp(length, 0, WIDEST_MARGIN); };
    return {limited(margin.left()), limited(margin.top()), limited(margin.right()), limited(margin.bottom())};
}

} // namespace

void CaptionFace::setCaption(Caption caption)
{
    m_caption = std::move(caption);
    // The cached measure is checked against the font only, so a new caption has to drop it here.
    m_measure.reset();
    // This text is never drawn, but screen readers speak it. A single "&" would make a shortcut.
    if (auto* button = qobject_cast<QAbstractButton*>(&m_widget))
        button->setText(QString(m_caption.text).replace(u'&', "&&"));
    else
        m_widget.setAccessibleName(m_caption.text);
    changed();
}

void CaptionFace::setMargin(const QMargins& margin)
{
    // Kept as given, so that margin() returns the same numbers; usable() limits them at each use.
    // The cached measure leaves margins out and stays valid.
    m_margin = margin;
    changed();
}

// A widget that is too narrow gives up its margins before it shortens its text.
Caption::Places CaptionFace::places() const
{
    // Each side yields half of the missing width, rounded up, but no more than the left margin. A
    // widget 111 wide that needs 120 yields 5 at each side if that margin is 8, and 3 if it is 3.
    // A wider widget gives a negative number, which becomes 0.
    const int yielded = std::clamp((neededSize().width() - m_widget.width() + 1) / 2, 0, usable(m_margin).left());
    const QRect area = (m_widget.rect() - insets()).adjusted(-yielded, 0, yielded, 0);
    return m_caption.arrange(area, m_widget.fontMetrics(), markSize());
}

QSize CaptionFace::neededSize() const
{
    // Comparing the font here notices a change of font at the next request, with no event to
    // handle.
    if (!m_measure || m_measure->font != m_widget.font())
        m_measure = {m_widget.font(), m_caption.size(m_widget.fontMetrics(), markSize())};
    return m_measure->size.grownBy(insets());
}

void CaptionFace::paintCaption(QPainter& painter, const Caption::Places& places, QPalette::ColorRole role) const
{
    painter.setPen(m_widget.palette().color(role));
    m_caption.paint(painter, places, m_widget.isEnabled());
}

QMargins CaptionFace::insets() const
{
    return m_widget.contentsMargins() + panelInsets() + usable(m_margin);
}

void CaptionFace::changed()
{
    m_widget.updateGeometry();
    m_widget.update();
}

void ZunLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCaption(painter, places(), QPalette::WindowText);
}

// StockButton is the first base, so the widget exists by the time CaptionFace takes its reference.
template <class StockButton>
CaptionButton<StockButton>::CaptionButton() : CaptionFace(static_cast<QWidget&>(*this))
{
    // Radio buttons are exclusive among siblings by default and would switch each other off.
    this->setAutoExclusive(false);
    // Makes Qt repaint when the mouse enters or leaves, which the look under the mouse depends on.
    this->setAttribute(Qt::WA_Hover);
}

ZunButton::ZunButton()
{
    // A later setCaption() replaces the whole caption, this alignment included.
    setCaption({.align = Qt::AlignCenter});
}

// A repaint is enough, as panelInsets() is the same for each kind and the size does not change.
void ZunButton::setBorderKind(Border::Kind kind)
{
    m_borderKind = kind;
    update();
}

QMargins ZunButton::panelInsets() const
{
    return {4, 2, 4, 3};
}

void ZunButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool isSquare = m_borderKind != Border::Kind::Empty && m_borderKind != Border::Kind::Titled;
    const bool isEngaged = isDown() || isChecked() || hasFocus() || (isEnabled() && underMouse());
    // The order counts: a square kind fills its background first, the panel of an engaged button
    // covers that, and the border goes on top of both.
    if (isSquare)
        painter.fillRect(rect(), palette().button());
    if (m_borderKind == Border::Kind::Titled || isEngaged)
        painter.drawPrimitive(QStyle::PE_PanelButtonCommand, option);
    if (isSquare)
        Border{m_borderKind}.paint(painter, *this);
    paintCaption(painter, places(), QPalette::ButtonText);
}

template <class StockButton>
int ZunOption<StockButton>::markSize() const
{
    // The indicator's width serves for both sides, as a mark is square.
    return this->style()->pixelMetric(QStyle::PM_IndicatorWidth);
}

template <class StockButton>
void ZunOption<StockButton>::paintEvent(QPaintEvent*)
{
    constexpr bool isRadio = std::same_as<StockButton, QRadioButton>;
    const Caption::Places places = this->places();
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    // The option starts out with the whole widget's rectangle, and the style draws the indicator
    // in the rectangle that it finds there.
    option.rect = places.mark;
    painter.drawPrimitive(isRadio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, option);
    this->paintCaption(painter, places, QPalette::WindowText);
    if (this->hasFocus()) {
        // The focus frame surrounds the text or, without one, the mark. It is 2 wider at each side
        // and 1 higher at top and bottom, cut off at the widget's edge.
        option.rect = (places.text.isEmpty() ? places.mark : places.text).adjusted(-2, -1, 2, 1) & this->rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

// The template bodies are in this source only, so other sources link to these instances. Another
// stock widget needs its own line here.
template class CaptionButton<QPushButton>;
template class CaptionButton<QCheckBox>;
template class CaptionButton<QRadioButton>;
template class ZunOption<QCheckBox>;
template class ZunOption<QRadioButton>;

} // namespace zun
