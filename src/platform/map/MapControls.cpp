/*
 * Builds the button groups for moving, zooming and choosing a map type. Each group is a plain
 * widget whose grid fixes its size, and each button carries a bound copy of the caller's callback
 * with its argument, so a click needs no lookup and the caller's function objects need not outlive
 * the call.
 */
#include "platform/map/MapControls.h"

#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>

namespace zun::map {
namespace {

constexpr int BUTTON_SIZE = 26;

// Shows its glyph, or else its text.
class ControlButton final : public QAbstractButton {
public:
    ControlButton(const QString& name, std::optional<Glyph> glyph, std::function<void()> action) : m_glyph(glyph)
    {
        setObjectName(name);
        // Hovering then triggers a repaint, which the tint in paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        // The buttons can be reached with Tab, but a click does not take the focus from where it
        // was.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::ArrowCursor);
        connect(this, &QAbstractButton::clicked, this, std::move(action));
    }

    QSize sizeHint() const override
    {
        // The object name doubles as the label, so it sets the width where there is no glyph.
        return {m_glyph ? BUTTON_SIZE : fontMetrics().horizontalAdvance(objectName()) + 20, BUTTON_SIZE};
    }

private:
    void paintEvent(QPaintEvent*) override
    {
        // Checked outranks pressed, and pressed outranks hovered.
        const double tint = isChecked() ? 1 : isDown() ? 0.25 : underMouse() ? 0.1 : 0;
        const QColor ink = isChecked() ? Theme::SURFACE : Theme::TEXT;
        QPainter painter(this);
        drawBox(painter, rect(), Theme::CORNER_RADIUS, Theme::mix(Theme::SURFACE, Theme::ACCENT, tint),
                hasFocus() || isChecked() ? Theme::ACCENT : Theme::OUTLINE);
        if (m_glyph)
            return drawGlyph(painter, *m_glyph, rect(), 10, ink);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, objectName());
    }

    std::optional<Glyph> m_glyph;
};

QGridLayout* createGrid(QWidget* parent)
{
    // The layout belongs to a new widget, which the callers get back through parentWidget().
    auto* grid = new QGridLayout(new QWidget(parent));
    grid->setContentsMargins({});
    grid->setSpacing(2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    return grid;
}

} // namespace

QWidget* createNavigationControl(QWidget* parent, const std::function<void(QPoint)>& pan,
                                 const std::function<void(int)>& zoom)
{
    static constexpr std::tuple<const char*, Glyph, QPoint> ARROWS[] = {{"north", Glyph::ArrowUp, {0, -1}},
                                                                        {"west", Glyph::ArrowLeft, {-1, 0}},
                                                                        {"east", Glyph::ArrowRight, {1, 0}},
                                                                        {"south", Glyph::ArrowDown, {0, 1}}};
    QGridLayout* grid = createGrid(parent);
    // The direction gives the cell around the empty centre (1, 1): north, (0, -1), lands in row 1
    // - 1 = 0 and column 1. The same vector is what the callback receives.
    for (const auto& [name, glyph, direction] : ARROWS)
        grid->addWidget(new ControlButton(name, glyph, std::bind(pan, direction)), 1 + direction.y(),
                        1 + direction.x());
    // Row 3 holds no button; it is the gap between the arrows and the zoom buttons.
    grid->setRowMinimumHeight(3, 8);
    grid->addWidget(new ControlButton("in", Glyph::Plus, std::bind(zoom, 1)), 4, 1);
    grid->addWidget(new ControlButton("out", Glyph::Dash, std::bind(zoom, -1)), 5, 1);
    return grid->parentWidget();
}

QWidget* createTypeControl(QWidget* parent, const QStringList& names, const std::function<void(int)>& choose)
{
    QGridLayout* grid = createGrid(parent);
    for (int type = 0; type < names.size(); ++type) {
        auto* button = new ControlButton(names[type], std::nullopt, std::bind(choose, type));
        grid->addWidget(button, 0, type);
        button->setCheckable(true);
        // Exclusiveness works among buttons with the same parent, which adding to the grid has
        // given them.
        button->setAutoExclusive(true);
        // The first type starts as chosen. This emits no click, so the callback does not run for
        // it.
        button->setChecked(type == 0);
    }
    return grid->parentWidget();
}

} // namespace zun::map
