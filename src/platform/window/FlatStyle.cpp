/*
 * Paints and measures widgets in place of Fusion, element by element. The draw overrides of
 * FlatStyle look their element up in an overload of drawingOf, which answers with a plain function
 * or with null. A function receives a Job that wraps the arguments of the call, while null sends
 * the call on to Fusion. Metrics, hints and sizes go through a switch whose default asks Fusion.
 * The helpers for menu indents and gutters serve both measuring and painting, so a change to one
 * must suit both. No picture state is kept between calls, apart from a timer that an animated
 * progress bar carries as its child.
 */
#include "platform/window/FlatStyle.h"

#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

namespace zun {

using namespace Theme;

namespace {

// Fully transparent. As an outline it makes drawBox leave out the pen and the inset, so the fill
// reaches the edge; as a fill it paints nothing.
constexpr QColor NONE{0, 0, 0, 0};
constexpr qreal ARROW_SIZE = 8;
constexpr int MENU_GAP = 6;
constexpr int MENU_BAR_PADDING = 10;
constexpr int SLIDER_KNOB = 16;

// One request to draw, with the questions that most elements ask.
struct Job {
    // A Job holds references, so it may not outlive the option and the painter of the call it was
    // made for.
    const QProxyStyle& style;
    const QStyleOption& option;
    QPainter& painter;
    const QWidget* widget;

    // Gives the option as its real type, or null when its type or version does not fit, so the
    // result must be tested before a field is read.
    template <class Option>
    const Option* as() const
    {
        return qstyleoption_cast<const Option*>(&option);
    }
    // True as soon as one of the flags is set, not only when all are: State_On | State_Sunken
    // holds for a button that is merely pressed.
    bool is(QStyle::State flags) const { return option.state & flags; }
    bool enabled() const { return is(QStyle::State_Enabled); }
    // The flags for mouse and focus count only together with enabled(), so a disabled widget does
    // not light up.
    bool hovered() const { return enabled() && is(QStyle::State_MouseOver); }
    bool focused() const { return enabled() && is(QStyle::State_HasFocus); }
    QRect rect() const { return option.rect; }
    // Only the active and the disabled group are read, so a widget keeps its colours when its
    // window becomes inactive.
    QColor colour(QPalette::ColorRole role) const
    {
        return option.palette.color(enabled() ? QPalette::Active : QPalette::Disabled, role);
    }
    QColor accent() const { return enabled() ? ACCENT : OUTLINE; }
    QColor outline() const { return !enabled() ? DIVIDER : hovered() ? DISABLED_TEXT : OUTLINE; }
    QColor mark() const { return enabled() ? MUTED_TEXT : OUTLINE; }
    // Qt asks the same geometry to find the part under the mouse, so what is painted here lies
    // where it can be clicked.
    QRect partOf(QStyle::ComplexControl control, QStyle::SubControl part) const
    {
        return style.subControlRect(control, as<QStyleOptionComplex>(), part, widget);
    }
};

using Drawing = void (*)(const Job&);

// Lets drawingOf leave an element out. Null would not do, since it makes Fusion draw the element.
void drawNothing(const Job&) {}

// A strip along one side of a rectangle, inside it.
QRect edgeOf(const QRect& area, Qt::Edge edge, int width = 1)
{
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. For an area from x =
    // 0 with a width of 100, right() is 99, so a strip of 2 starts at 98 and covers 98 and 99.
    switch (edge) {
    case Qt::TopEdge: return {area.left(), area.top(), area.width(), width};
    case Qt::LeftEdge: return {area.left(), area.top(), width, area.height()};
    case Qt::RightEdge: return {area.right() + 1 - width, area.top(), width, area.height()};
    case Qt::BottomEdge: break;
    }
    return {area.left(), area.bottom() + 1 - width, area.width(), width};
}

// The part of a rectangle that is `thickness` across and runs along its middle.
QRectF spineOf(const QRect& area, bool horizontal, int thickness)
{
    // The division drops the fraction, which keeps the strip on whole pixels: 4 across starts 6
    // down in a height of 16, and 5 down in a height of 15.
    if (horizontal)
        return QRect(area.left(), area.top() + (area.height() - thickness) / 2, area.width(), thickness);
    return QRect(area.left() + (area.width() - thickness) / 2, area.top(), thickness, area.height());
}

void drawOutlinedBox(const Job& job, const QColor& fill, qreal radius = CORNER_RADIUS)
{
    drawBox(job.painter, job.rect(), radius, fill, job.focused() ? ACCENT : job.outline(), job.focused() ? 1.5 : 1);
}

// Buttons

void drawButton(const Job& job)
{
    const QColor face = job.colour(QPalette::Button);
    // Picks the contrast colours below. A dark face is marked as on by a mix with TEXT and has an
    // outline derived from its own fill; a light one uses the accent for both.
    const bool dark = face.lightness() < 150;
    const bool on = job.is(QStyle::State_On);
    const auto* button = job.as<QStyleOptionButton>();
    const bool isDefault = button && button->features & QStyleOptionButton::DefaultButton;

    QColor fill = on ? mix(face, dark ? TEXT : job.accent(), 0.2) : face;
    // Pressed outranks hovered, as a button under the mouse can be both. This mix starts from the
    // fill above, so a button that is on still reacts.
    fill = mix(fill, TEXT, job.is(QStyle::State_Sunken) ? 0.14 : job.hovered() ? 0.05 : 0);
    const QColor outline = dark ? mix(fill, TEXT, 0.2) : on || isDefault ? job.accent() : job.outline();
    if (!job.focused())
        return drawBox(job.painter, job.rect(), CORNER_RADIUS, fill, outline);
    drawBox(job.painter, job.rect(), CORNER_RADIUS, fill, ACCENT, 2);
    // A second ring inside the first, moved in by that ring's width of 2, parts the accent from a
    // dark face.
    if (dark)
        drawBox(job.painter, job.rect().adjusted(2, 2, -2, -2), CORNER_RADIUS - 1.5, NONE, SURFACE);
}

void drawToolButton(const Job& job)
{
    // A button with auto-raise stays bare until it is hovered, on or pressed; one without it has
    // its face at all times.
    if (!job.is(QStyle::State_AutoRaise) || job.hovered() || job.is(QStyle::State_On | QStyle::State_Sunken))
        drawButton(job);
}

QRectF indicatorOf(const Job& job)
{
    // The largest square that fits, centred: 20 by 16 yields 16 by 16 with 2 pixels free on either
    // side.
    const int side = std::min(job.rect().width(), job.rect().height());
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, job.rect());
}

void drawIndicatorBox(const Job& job, qreal radius)
{
    // State_NoChange belongs to a partly checked box. It is filled like a checked one, and only
    // the glyph that drawCheckBox puts on top tells them apart.
    const bool on = job.is(QStyle::State_On | QStyle::State_NoChange);
    // The flag counts as 0 or 1 here, which makes the share 0 or 0.12.
    const QColor fill = mix(on ? job.accent() : job.colour(QPalette::Base), TEXT, job.is(QStyle::State_Sunken) * 0.12);
    const QColor outline = on                               ? NONE
                           : job.hovered() || job.focused() ? ACCENT
                           : job.enabled()                  ? DISABLED_TEXT
                                                            : DIVIDER;
    drawBox(job.painter, indicatorOf(job), radius, fill, outline);
}

void drawCheckBox(const Job& job)
{
    drawIndicatorBox(job, 3);
    if (job.is(QStyle::State_On | QStyle::State_NoChange))
        drawGlyph(job.painter, job.is(QStyle::State_On) ? Glyph::Tick : Glyph::Dash, indicatorOf(job),
                  indicatorOf(job).width() * 0.55, SURFACE);
}

void drawRadioButton(const Job& job)
{
    const QRectF circle = indicatorOf(job);
    drawIndicatorBox(job, circle.width() / 2);
    // In a circle 16 across, the ring is 4.8. The dot then runs from 4.8 to 11.2, and its radius
    // of 8 - 4.8 = 3.2 is half its width, so it is round.
    const qreal ring = circle.width() * 0.3;
    if (job.is(QStyle::State_On))
        drawBox(job.painter, circle.adjusted(ring, ring, -ring, -ring), circle.width() / 2 - ring, SURFACE, NONE);
}

void drawFocusRect(const Job& job)
{
    // Widgets with an outline of their own show the focus there.
    if (job.widget && (job.widget->inherits("QPushButton") || job.widget->inherits("QToolButton")))
        return;
    const bool inView = qobject_cast<const QAbstractItemView*>(job.widget);
    // The current cell of a view is outlined whenever this is asked for, with square corners and a
    // softer colour. Elsewhere the outline appears only once the focus is moved by keyboard.
    if (inView || job.is(QStyle::State_KeyboardFocusChange))
        drawBox(job.painter, job.rect(), inView ? 0 : 3, NONE, mix(ACCENT, SURFACE, inView ? 0.4 : 0));
}

// Drawing is a bare function pointer and cannot carry a glyph along, so each direction becomes a
// function of its own.
template <Glyph glyph>
void drawArrow(const Job& job)
{
    const qreal room = std::min(job.rect().width(), job.rect().height());
    // Stays a pixel below the room there is: in an area 7 pixels high the arrow is 6 across
    // instead of 8.
    drawGlyph(job.painter, glyph, job.rect(), std::min(ARROW_SIZE, room - 1), job.mark());
}

// Fields

void drawLineEdit(const Job& job)
{
    const auto* frame = job.as<QStyleOptionFrame>();
    // A line width of zero marks a field without a frame, which gets a flat ground. The editor
    // inside a combo box gets none, because drawComboBox fills the box around it.
    if (frame && frame->lineWidth > 0)
        drawOutlinedBox(job, job.colour(QPalette::Base));
    else if (!job.widget || !qobject_cast<const QComboBox*>(job.widget->parentWidget()))
        job.painter.fillRect(job.rect(), job.colour(QPalette::Base));
}

void drawLineEditFrame(const Job& job)
{
    // The transparent fill leaves whatever was painted below in place.
    drawOutlinedBox(job, NONE);
}

void drawFrame(const Job& job)
{
    drawBox(job.painter, job.rect(), 0, NONE, job.focused() ? ACCENT : job.enabled() ? OUTLINE : DIVIDER);
}

void drawComboBox(const Job& job)
{
    const auto* combo = job.as<QStyleOptionComboBox>();
    // An editable box has the ground of an input field, any other that of a button. An option of
    // another type is treated as a framed box that cannot be edited.
    const QColor fill = job.colour(combo && combo->editable ? QPalette::Base : QPalette::Button);
    if (combo && !combo->frame)
        job.painter.fillRect(job.rect(), fill);
    else
        drawOutlinedBox(job, fill);
    drawGlyph(job.painter, Glyph::ArrowDown, job.partOf(QStyle::CC_ComboBox, QStyle::SC_ComboBoxArrow), ARROW_SIZE,
              job.mark());
}

// Ranges

void drawScrollButton(const Job& job, QStyle::SubControl part, Glyph arrow, Qt::Edge inner)
{
    // drawScrollBar has tested this cast before it calls, so it is not tested again; a new caller
    // must do the same.
    const auto& bar = *job.as<QStyleOptionSlider>();
    const QRect area = job.partOf(QStyle::CC_ScrollBar, part);
    // The active part is tested as well, so that only the button under the mouse lights up and not
    // both.
    if (job.hovered() && bar.activeSubControls & part)
        job.painter.fillRect(area, mix(STRIPE, TEXT, job.is(QStyle::State_Sunken) ? 0.14 : 0.06));
    if (!job.widget || !hasPlainButtons(*job.widget))
        job.painter.fillRect(edgeOf(area, inner), mix(DIVIDER, STRIPE, 0.4));
    // With nothing to scroll the arrows turn pale even though the bar is enabled.
    drawGlyph(job.painter, arrow, area, ARROW_SIZE, bar.minimum < bar.maximum ? job.mark() : OUTLINE);
}

void drawScrollBar(const Job& job)
{
    const auto* bar = job.as<QStyleOptionSlider>();
    if (!bar)
        return;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    // The lane covers the whole bar, so it has to come before the buttons and the thumb.
    job.painter.fillRect(job.rect(), STRIPE);
    job.painter.fillRect(edgeOf(job.rect(), horizontal ? Qt::TopEdge : Qt::LeftEdge), mix(DIVIDER, STRIPE, 0.4));
    drawScrollButton(job, QStyle::SC_ScrollBarSubLine, horizontal ? Glyph::ArrowLeft : Glyph::ArrowUp,
                     horizontal ? Qt::RightEdge : Qt::BottomEdge);
    drawScrollButton(job, QStyle::SC_ScrollBarAddLine, horizontal ? Glyph::ArrowRight : Glyph::ArrowDown,
                     horizontal ? Qt::LeftEdge : Qt::TopEdge);
    // An empty range leaves nothing to drag, so the bar ends up with its lane and buttons but no
    // thumb.
    if (bar->minimum == bar->maximum)
        return;

    // The bar is as wide as a finger needs; the thumb is drawn slimmer than the area that takes hold of it.
    const bool held = job.enabled() && bar->activeSubControls & QStyle::SC_ScrollBarSlider;
    const int thickness = held ? 11 : 9;
    // Across the bar the 3 pixels do not show, since spineOf centres a thickness of its own. Along
    // it they shorten the thumb at both ends.
    const QRect thumb = job.partOf(QStyle::CC_ScrollBar, QStyle::SC_ScrollBarSlider).adjusted(3, 3, -3, -3);
    drawBox(job.painter, spineOf(thumb, horizontal, thickness), thickness / 2.0, held ? DISABLED_TEXT : job.outline(),
            NONE);
}

void drawScrollCorner(const Job& job)
{
    job.painter.fillRect(job.rect(), STRIPE);
}

void drawSlider(const Job& job)
{
    const auto* slider = job.as<QStyleOptionSlider>();
    if (!slider)
        return;
    if (slider->subControls & QStyle::SC_SliderTickmarks) {
        // Fusion draws the ticks from a copy that asks for nothing else, so it adds no groove or
        // knob. The call goes to baseStyle(), because through this style it would land in
        // drawSlider again without end.
        QStyleOptionSlider ticks = *slider;
        ticks.subControls = QStyle::SC_SliderTickmarks;
        static_cast<const QProxyStyle&>(job.style).baseStyle()->drawComplexControl(QStyle::CC_Slider, &ticks,
                                                                                   &job.painter, job.widget);
    }
    const bool horizontal = slider->orientation == Qt::Horizontal;
    // Fusion moves the knob away from the ticks, even past the edge.
    QRect knob = job.partOf(QStyle::CC_Slider, QStyle::SC_SliderHandle);
    // In a height of 20 a knob of 16 may start anywhere from 0 to 4. If the room is smaller than
    // the knob, the outer max settles on 0.
    knob.moveTo(std::max(0, std::min(knob.x(), job.rect().width() - knob.width())),
                std::max(0, std::min(knob.y(), job.rect().height() - knob.height())));
    // The lane takes its place across the slider from the knob and not from the widget, so the
    // track runs through the knob's middle even when that lies to one side.
    const QRect lane = horizontal ? QRect(job.rect().left() + 2, knob.top(), job.rect().width() - 4, knob.height())
                                  : QRect(knob.left(), job.rect().top() + 2, knob.width(), job.rect().height() - 4);
    const QRectF track = spineOf(lane, horizontal, 4);
    const QPointF at = QRectF(knob).center();
    // The stretch between the low end and the knob. When upsideDown is set, as in an ordinary
    // vertical slider, the low end lies at the right or at the bottom, so the stretch begins at
    // the knob instead of ending there.
    QRectF passed = track;
    if (horizontal)
        slider->upsideDown ? passed.setLeft(at.x()) : passed.setRight(at.x());
    else
        slider->upsideDown ? passed.setTop(at.y()) : passed.setBottom(at.y());
    if (slider->subControls & QStyle::SC_SliderGroove) {
        drawBox(job.painter, track, 2, mix(DIVIDER, OUTLINE, 0.4), NONE);
        drawBox(job.painter, passed, 2, job.accent(), NONE);
    }
    // The knob comes last and covers the joint in the track. Its outline grows inwards: of 16
    // pixels, 12 show SURFACE at a width of 2, and 7 at a width of 4.5.
    if (slider->subControls & QStyle::SC_SliderHandle)
        drawBox(job.painter, knob, SLIDER_KNOB / 2.0, SURFACE, job.accent(), job.focused() ? 4.5 : 2);
}

void drawProgressTrack(const Job& job)
{
    drawBox(job.painter, job.rect(), CORNER_RADIUS, job.colour(QPalette::Base), job.enabled() ? OUTLINE : DIVIDER);
}

// Asks for the next picture of an animation. The timer belongs to the widget, so both end together.
void repaintSoon(const QWidget& shown)
{
    static const QString name = "animation";
    // A style is handed its widgets as const, but giving one a child needs access that is not.
    auto& widget = const_cast<QWidget&>(shown);
    // Looking the timer up keeps it to one for each widget. Only direct children count, as a
    // deeper search could find the timer of another widget nested in this one.
    auto* timer = widget.findChild<QTimer*>(name, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(&widget);
        timer->setObjectName(name);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, &widget, qOverload<>(&QWidget::update));
    }
    // Starting a running timer sets it back, so several paints within 30 milliseconds lead to one
    // update. That update paints the bar and so calls this again; once the bar is no longer
    // painted, the chain ends by itself.
    timer->start(30);
}

// The filled stretch of a bar, as shares of its length. Without a range, a block runs through it.
std::pair<qreal, qreal> progressSpan(const QStyleOptionProgressBar& bar)
{
    // Converted before the subtraction, since the difference of two ints can overflow, as from
    // -2000000000 to 2000000000.
    const qreal range = qreal(bar.maximum) - bar.minimum;
    // Both limits at 0 are Qt's sign for a bar without a known length. Any other empty or reversed
    // range fills nothing, and progress outside the limits is clamped, such as the minimum - 1 of
    // a bar that was reset.
    if (bar.minimum != 0 || bar.maximum != 0)
        return {0, range > 0 ? std::clamp((qreal(bar.progress) - bar.minimum) / range, 0.0, 1.0) : 0};
    // The place follows from the clock, so no counter is stored. The head runs from 0 to 1.3 in
    // 1600 milliseconds with the tail 0.3 behind it. At 800 the span is 0.35 to 0.65; at 1400 the
    // head is 1.1375 and the span is cut to 0.8375 to 1.
    const qreal head = qreal(QDateTime::currentMSecsSinceEpoch() % 1600) / 1600 * 1.3;
    return {std::max(head - 0.3, 0.0), std::min(head, 1.0)};
}

QRectF progressArea(const Job& job, const QStyleOptionProgressBar& bar)
{
    // A QProgressBar is measured by its whole widget, whatever rectangle the option brings. For
    // another widget, or none, the option's rectangle counts.
    const QRectF all = job.widget && job.widget->inherits("QProgressBar") ? job.widget->rect() : job.rect();
    const auto [from, to] = progressSpan(bar);
    if (job.is(QStyle::State_Horizontal))
        return {all.left() + all.width() * from, all.top(), all.width() * (to - from), all.height()};
    // An upright bar fills from the bottom: at a height of 200 and a span of 0 to 0.25, the fill
    // starts 150 down and is 50 high.
    return {all.left(), all.bottom() - all.height() * to, all.width(), all.height() * (to - from)};
}

void drawProgress(const Job& job)
{
    const auto* bar = job.as<QStyleOptionProgressBar>();
    if (!bar)
        return;
    drawBox(job.painter, progressArea(job, *bar), CORNER_RADIUS, job.colour(QPalette::Highlight), NONE);
    // Each picture of a bar without a range orders the next one. Without a widget there is nothing
    // to update, and the block stands still.
    if (bar->minimum == 0 && bar->maximum == 0 && job.widget)
        repaintSoon(*job.widget);
}

void drawProgressLabel(const Job& job)
{
    const auto* bar = job.as<QStyleOptionProgressBar>();
    if (!bar)
        return;
    // The label is drawn once over the filled part and once over the rest, each time clipped, so a
    // letter on the border changes colour midway.
    const QRegion filled = progressArea(job, *bar).toRect();
    for (const bool onFill : {false, true}) {
        // Restores the painter at the end of each round. Without that, the second clip would be
        // cut by the first to nothing, and the turn below would add up.
        const SmoothPainting smooth(job.painter);
        job.painter.setClipRegion(onFill ? filled : QRegion(job.rect()) - filled, Qt::IntersectClip);
        job.painter.setPen(job.colour(onFill ? QPalette::HighlightedText : QPalette::Text));
        QRectF area = job.rect();
        // Makes the text read upwards: the origin moves to the bottom left corner and the area
        // swaps its sides, 20 by 200 becoming 200 by 20. The clip must be set before this, as its
        // regions are in coordinates that are not turned.
        if (!job.is(QStyle::State_Horizontal)) {
            job.painter.translate(area.bottomLeft());
            job.painter.rotate(-90);
            area = {QPointF(), area.size().transposed()};
        }
        job.painter.drawText(area, Qt::AlignCenter, bar->text);
    }
}

// Tabs, headers, trees and splitters

Qt::Edge edgeFacingContent(QTabBar::Shape shape)
{
    switch (shape) {
    // The shape names the side of the content on which the tabs sit, so southern tabs touch it
    // with their top edge.
    case QTabBar::RoundedSouth: return Qt::TopEdge;
    case QTabBar::RoundedWest: return Qt::RightEdge;
    case QTabBar::RoundedEast: return Qt::LeftEdge;
    default: return Qt::BottomEdge;
    }
}

void drawTab(const Job& job)
{
    const auto* tab = job.as<QStyleOptionTab>();
    if (!tab)
        return;
    const Qt::Edge edge = edgeFacingContent(tab->shape);
    const bool selected = job.is(QStyle::State_Selected);
    if (selected || job.hovered())
        job.painter.fillRect(job.rect(),
                             mix(job.colour(QPalette::Window), selected ? SURFACE : TEXT, selected ? 0.9 : 0.05));
    // Comes after the fill, which would cover it. Each tab bears this line, and the selected one
    // thickens and colours it.
    job.painter.fillRect(edgeOf(job.rect(), edge, selected ? 2 : 1), selected ? job.accent() : DIVIDER);
}

// Fusion would mark the focus in its own manner, without asking this style.
void drawTabLabel(const Job& job)
{
    const auto* tab = job.as<QStyleOptionTab>();
    if (!tab)
        return;
    // The copy hides the focus from Fusion, while job.focused() still sees it in the original
    // option. The rectangle is shrunk only after Fusion has placed the label by it.
    QStyleOptionTab plain = *tab;
    plain.state &= ~QStyle::State_HasFocus;
    job.style.baseStyle()->drawControl(QStyle::CE_TabBarTabLabel, &plain, &job.painter, job.widget);
    plain.rect.adjust(4, 4, -4, -4);
    if (job.focused())
        drawFocusRect({job.style, plain, job.painter, job.widget});
}

void drawTabBarBase(const Job& job)
{
    if (const auto* base = job.as<QStyleOptionTabBarBase>())
        job.painter.fillRect(edgeOf(job.rect(), edgeFacingContent(base->shape)), DIVIDER);
}

void drawTabClose(const Job& job)
{
    // The cross shows in any state, the ground behind it only while an enabled button is raised or
    // sunken.
    if (job.enabled() && job.is(QStyle::State_Raised | QStyle::State_Sunken))
        drawBox(job.painter, indicatorOf(job), CORNER_RADIUS, DIVIDER, NONE);
    drawGlyph(job.painter, Glyph::Cross, job.rect(), 6, job.mark());
}

void drawHairlineFrame(const Job& job)
{
    drawBox(job.painter, job.rect(), 0, NONE, DIVIDER);
}

void drawHeaderBackground(const Job& job)
{
    const qreal shade = job.is(QStyle::State_Sunken) ? 0.12 : job.hovered() ? 0.06 : 0.02;
    job.painter.fillRect(job.rect(), mix(job.colour(QPalette::Window), TEXT, shade));
    // The flag tells a header above columns from one beside rows, where the lower edge is just the
    // border between two rows.
    job.painter.fillRect(edgeOf(job.rect(), Qt::BottomEdge), job.is(QStyle::State_Horizontal) ? OUTLINE : DIVIDER);
}

void drawHeaderSection(const Job& job)
{
    drawHeaderBackground(job);
    // One pixel shorter at the bottom, so that this line does not cut through the one
    // drawHeaderBackground has left there.
    job.painter.fillRect(edgeOf(job.rect().adjusted(0, 0, 0, -1), Qt::RightEdge), DIVIDER);
}

void drawHeaderArrow(const Job& job)
{
    // Qt calls the mark of an ascending order "down".
    if (const auto* header = job.as<QStyleOptionHeader>(); header && header->sortIndicator != QStyleOptionHeader::None)
        header->sortIndicator == QStyleOptionHeader::SortDown ? drawArrow<Glyph::ArrowUp>(job)
                                                              : drawArrow<Glyph::ArrowDown>(job);
}

void drawBranch(const Job& job)
{
    // Rows without children get neither an arrow nor connecting lines. On a selected row the arrow
    // takes the highlight's text colour to stay readable.
    if (job.is(QStyle::State_Children))
        drawGlyph(job.painter, job.is(QStyle::State_Open) ? Glyph::ArrowDown : Glyph::ArrowRight, job.rect(),
                  ARROW_SIZE, job.is(QStyle::State_Selected) ? job.colour(QPalette::HighlightedText) : job.mark());
}

void drawSplitter(const Job& job)
{
    // The shape gives the direction: a handle of 300 by 7 is lying. Within 7 pixels the line
    // leaves 3 on either side, and the grip of 3 leaves 2.
    const bool lying = job.rect().width() > job.rect().height();
    job.painter.fillRect(spineOf(job.rect(), lying, 1), job.hovered() ? ACCENT : DIVIDER);
    const QRect grip =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                            lying ? QSize(28, job.rect().height()) : QSize(job.rect().width(), 28), job.rect());
    drawBox(job.painter, spineOf(grip, lying, 3), 1.5, job.hovered() ? ACCENT : OUTLINE, NONE);
}

// Menus and tips

void drawMenuBarBackground(const Job& job)
{
    job.painter.fillRect(job.rect(), job.colour(QPalette::Window));
    // The line belongs to the lower edge of the whole bar, but the job may be a single item. The
    // intersection paints just the share inside its rectangle, and nothing if the item ends above
    // the edge.
    if (job.widget)
        job.painter.fillRect(edgeOf(job.widget->rect(), Qt::BottomEdge) & job.rect(), DIVIDER);
}

// The room before the text of a menu bar's item.
int menuBarIndent(const QStyleOptionMenuItem& item)
{
    // With a font 16 high this is 10 without an icon and 10 + 16 + 6 = 32 with one.
    return MENU_BAR_PADDING + (item.icon.isNull() ? 0 : QFontMetrics(item.font).height() + MENU_GAP);
}

QSize menuBarItemSize(const QStyleOptionMenuItem& item)
{
    // Measured without the ampersand of the mnemonic, because drawMenuBarItem hides it too.
    return QFontMetrics(item.font).size(Qt::TextHideMnemonic, item.text)
           + QSize(menuBarIndent(item) + MENU_BAR_PADDING, 12);
}

void drawMenuBarItem(const Job& job)
{
    const auto* item = job.as<QStyleOptionMenuItem>();
    if (!item)
        return;
    drawMenuBarBackground(job);
    if (job.enabled() && job.is(QStyle::State_Selected)) {
        const QColor fill = mix(job.colour(QPalette::Window), ACCENT, job.is(QStyle::State_Sunken) ? 0.2 : 0.12);
        // The box stops short of the lower edge, where the dividing line of the bar may run.
        drawBox(job.painter, job.rect().adjusted(1, 2, -1, -3), CORNER_RADIUS, fill, NONE);
    }
    item->icon.paint(&job.painter, job.rect().x() + MENU_BAR_PADDING, job.rect().y(), QFontMetrics(item->font).height(),
                     job.rect().height(), Qt::AlignCenter, job.enabled() ? QIcon::Normal : QIcon::Disabled);
    const SmoothPainting smooth(job.painter);
    job.painter.setFont(item->font);
    job.painter.setPen(job.colour(QPalette::WindowText));
    job.painter.drawText(job.rect().adjusted(menuBarIndent(*item), 0, 0, -1), Qt::AlignVCenter | Qt::TextHideMnemonic,
                         item->text);
}

void drawMenuPanel(const Job& job)
{
    // The active group is named outright, as in drawMenuItem, so the panel and its items share one
    // ground even when disabled.
    drawBox(job.painter, job.rect(), 0, job.option.palette.color(QPalette::Active, QPalette::Base), OUTLINE);
}

// The width of the column for ticks and icons, and of the one for the submenu arrow.
int menuGutter(const QStyleOptionMenuItem& item)
{
    // Qt gives all items of a menu the same maxIconWidth, which lines up their texts. Icons of 16
    // and a font 18 high make a column of 18 + 12 = 30.
    return std::max(item.maxIconWidth, item.fontMetrics.height()) + 2 * MENU_GAP;
}

void drawMenuMark(const Job& job, const QStyleOptionMenuItem& item, const QRect& gutter)
{
    const auto square = [&](int side) {
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, gutter);
    };
    if (item.checkType != QStyleOptionMenuItem::NotCheckable) {
        // Copies only the basic part of the option. That is enough, since the two drawings below
        // read just its rectangle, state and palette.
        QStyleOption mark = item;
        mark.rect = square(item.fontMetrics.height() - 1);
        // The state is built afresh, so the mark does not take on hover, press or focus from its
        // row.
        mark.state = (item.state & QStyle::State_Enabled) | (item.checked ? QStyle::State_On : QStyle::State_Off);
        const Drawing draw = item.checkType == QStyleOptionMenuItem::Exclusive ? drawRadioButton : drawCheckBox;
        draw({job.style, mark, job.painter, job.widget});
    } else {
        item.icon.paint(&job.painter, square(job.style.pixelMetric(QStyle::PM_SmallIconSize)), Qt::AlignCenter,
                        job.enabled() ? QIcon::Normal : QIcon::Disabled);
    }
}

void drawMenuItem(const Job& job)
{
    const auto* item = job.as<QStyleOptionMenuItem>();
    if (!item)
        return;
    const QRect area = job.rect();
    const QColor base = item->palette.color(QPalette::Active, QPalette::Base);
    job.painter.fillRect(area, base);
    // The ground is painted before this test, so separators get it too. In the 9 pixels from
    // menuItemSize the line lies (9 - 1) / 2 = 4 down.
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return job.painter.fillRect(spineOf(area.adjusted(MENU_GAP, 0, -MENU_GAP, 0), true, 1), DIVIDER);
    if (job.enabled() && job.is(QStyle::State_Selected))
        drawBox(job.painter, area.adjusted(3, 0, -3, 0), CORNER_RADIUS, mix(base, ACCENT, 0.14), NONE);

    const int gutter = menuGutter(*item);
    drawMenuMark(job, *item, edgeOf(area, Qt::LeftEdge, gutter).translated(2, 0));
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        drawGlyph(job.painter, Glyph::ArrowRight, edgeOf(area, Qt::RightEdge, gutter), ARROW_SIZE, job.mark());

    const SmoothPainting smooth(job.painter);
    const int flags = Qt::AlignVCenter | Qt::TextHideMnemonic | Qt::TextSingleLine;
    const QRect text = area.adjusted(gutter + 2, 0, -2 * MENU_GAP, 0);
    job.painter.setFont(item->font);
    job.painter.setPen(job.colour(QPalette::Text));
    // Qt passes the text and the shortcut as one string with a tab between them. The part before
    // the tab goes left, the rest right; without a tab the second part is empty.
    job.painter.drawText(text, flags | Qt::AlignLeft, item->text.section('\t', 0, 0));
    job.painter.setPen(job.mark());
    job.painter.drawText(text, flags | Qt::AlignRight, item->text.section('\t', 1));
}

QSize menuItemSize(const QStyleOptionMenuItem& item, const QSize& contents)
{
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        return {contents.width(), 9};
    // One gutter holds the mark, the other the arrow. Contents of 100 by 16, a gutter of 30 and a
    // font 18 high give 100 + 60 + 6 = 166 by 18 + 10 = 28.
    return {contents.width() + 2 * menuGutter(item) + MENU_GAP,
            std::max(contents.height(), item.fontMetrics.height()) + 10};
}

void drawToolTip(const Job& job)
{
    job.painter.fillRect(job.rect(), job.option.palette.toolTipBase());
}

// An entry here also reaches controls that Fusion draws as a whole, because Fusion asks the outer
// style for its primitives.
Drawing drawingOf(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_PanelButtonCommand:
    case QStyle::PE_PanelButtonBevel: return drawButton;
    case QStyle::PE_PanelButtonTool: return drawToolButton;
    case QStyle::PE_IndicatorCheckBox: return drawCheckBox;
    case QStyle::PE_IndicatorRadioButton: return drawRadioButton;
    case QStyle::PE_FrameFocusRect: return drawFocusRect;
    case QStyle::PE_IndicatorArrowUp: return drawArrow<Glyph::ArrowUp>;
    case QStyle::PE_IndicatorArrowDown: return drawArrow<Glyph::ArrowDown>;
    case QStyle::PE_IndicatorArrowLeft: return drawArrow<Glyph::ArrowLeft>;
    case QStyle::PE_IndicatorArrowRight: return drawArrow<Glyph::ArrowRight>;
    case QStyle::PE_PanelLineEdit: return drawLineEdit;
    case QStyle::PE_FrameLineEdit: return drawLineEditFrame;
    case QStyle::PE_Frame: return drawFrame;
    case QStyle::PE_PanelScrollAreaCorner: return drawScrollCorner;
    case QStyle::PE_FrameTabBarBase: return drawTabBarBase;
    case QStyle::PE_FrameTabWidget: return drawHairlineFrame;
    case QStyle::PE_IndicatorTabClose: return drawTabClose;
    case QStyle::PE_IndicatorHeaderArrow: return drawHeaderArrow;
    case QStyle::PE_IndicatorBranch: return drawBranch;
    case QStyle::PE_PanelMenu: return drawMenuPanel;
    case QStyle::PE_PanelTipLabel: return drawToolTip;
    // drawMenuPanel and drawButton draw these outlines themselves, so a further frame is kept
    // away.
    case QStyle::PE_FrameMenu:
    case QStyle::PE_FrameDefaultButton: return drawNothing;
    default: return nullptr;
    }
}

Drawing drawingOf(QStyle::ControlElement element)
{
    switch (element) {
    case QStyle::CE_ProgressBarGroove: return drawProgressTrack;
    case QStyle::CE_ProgressBarContents: return drawProgress;
    case QStyle::CE_ProgressBarLabel: return drawProgressLabel;
    case QStyle::CE_TabBarTabShape: return drawTab;
    case QStyle::CE_TabBarTabLabel: return drawTabLabel;
    case QStyle::CE_HeaderSection: return drawHeaderSection;
    case QStyle::CE_HeaderEmptyArea: return drawHeaderBackground;
    case QStyle::CE_Splitter: return drawSplitter;
    case QStyle::CE_MenuBarEmptyArea: return drawMenuBarBackground;
    case QStyle::CE_MenuBarItem: return drawMenuBarItem;
    case QStyle::CE_MenuItem: return drawMenuItem;
    default: return nullptr;
    }
}

Drawing drawingOf(QStyle::ComplexControl control)
{
    switch (control) {
    case QStyle::CC_ComboBox: return drawComboBox;
    case QStyle::CC_ScrollBar: return drawScrollBar;
    case QStyle::CC_Slider: return drawSlider;
    default: return nullptr;
    }
}

} // namespace

FlatStyle::FlatStyle() : QProxyStyle("Fusion") {}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // An element with a drawing needs both an option and a painter, since they are dereferenced
    // here.
    if (const Drawing draw = drawingOf(element))
        draw({*this, *option, *painter, widget});
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (const Drawing draw = drawingOf(element))
        draw({*this, *option, *painter, widget});
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (const Drawing draw = drawingOf(control))
        draw({*this, *option, *painter, widget});
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect FlatStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect area = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_ShapedFrameContents && widget)
        return area - frameInsets(*widget);
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Only a framed field gives up 2 more pixels at each side. A missing or different option makes
    // the cast null, and Fusion's area stands.
    return element == SE_LineEditContents && frame && frame->lineWidth > 0 ? area.adjusted(2, 0, -2, 0) : area;
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    // Grows with the text. The font must be sized in pixels, because pixelSize() is -1 for one
    // sized in points, and the indicator would shrink to 1.
    case PM_ExclusiveIndicatorHeight: return font().pixelSize() + 2;
    case PM_ScrollBarExtent: return SCROLL_BAR_SIZE;
    // However long the content, the thumb gets no shorter than the bar is wide.
    case PM_ScrollBarSliderMin: return SCROLL_BAR_SIZE;
    case PM_SliderThickness:
    // Equal measures give a square knob, which drawSlider rounds into a circle.
    case PM_SliderLength: return SLIDER_KNOB;
    case PM_SplitterWidth: return 7;
    case PM_TabBarTabHSpace: return 24;
    case PM_TabBarTabVSpace: return 14;
    case PM_TabBarBaseOverlap: return 1;
    case PM_TabBarTabOverlap:
    case PM_TabBarTabShiftVertical:
    case PM_TabBarTabShiftHorizontal:
    // The zeros for tabs keep them side by side and level, so the selected one neither overlaps
    // its neighbours nor shifts.
    case PM_MenuBarItemSpacing: return 0;
    case PM_TabCloseIndicatorWidth:
    case PM_TabCloseIndicatorHeight: return 16;
    case PM_MenuPanelWidth: return 1;
    case PM_MenuVMargin: return 3;
    case PM_MenuBarHMargin: return 2;
    case PM_ToolTipLabelFrameWidth: return 4;
    case PM_HeaderMargin: return 4;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* answer) const
{
    switch (hint) {
    case SH_ComboBox_Popup: // a list below the box, not a menu over it
    case SH_EtchDisabledText:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_ItemView_ActivateItemOnSingleClick:
    case SH_ScrollBar_ContextMenu:    // it runs an event loop of its own, in which a script could delete the bar
    case SH_MenuBar_AltKeyNavigation: // all menu bars share one real window, so Alt would wake them all
        return false;
    // A hint is an int, so the colour travels as its 32 bits, which Qt reads back as a colour.
    case SH_Table_GridLineColor: return int(mix(DIVIDER, SURFACE, 0.3).rgba());
    default: return QProxyStyle::styleHint(hint, option, widget, answer);
    }
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const
{
    switch (type) {
    // Replaces Fusion's size altogether, so no least width applies: contents of 60 by 16 become a
    // button of 82 by 24.
    case CT_PushButton: return contents + QSize(22, 8);
    case CT_LineEdit: return contents + QSize(10, 6);
    case CT_ComboBox: return contents + QSize(34, 6);
    case CT_ItemViewItem: return QProxyStyle::sizeFromContents(type, option, contents, widget) + QSize(4, 6);
    case CT_MenuBarItem:
    case CT_MenuItem:
        // A menu item builds on the contents Qt has measured, while an item of a menu bar is
        // measured anew from its font and text. With any other option the case falls through to
        // Fusion.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
            return type == CT_MenuItem ? menuItemSize(*item, contents) : menuBarItemSize(*item);
        [[fallthrough]];
    default: return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }
}

} // namespace zun
