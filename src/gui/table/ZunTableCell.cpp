/*
 * Works out what a cell or heading shows and paints it. For a cell, the model is asked for style,
 * icon and value, and the answers are stored, so that painting later needs no script. A heading
 * fills the same structure from its title and a mark, and thus both go through the same painting.
 * There the leader, be it a tick box, an icon or a mark, is measured together with the text and
 * placed as one block by the column's alignment.
 */
#include "gui/table/ZunTableCell.h"

#include "gui/GuiUtil.h"
#include "gui/list/ZunList.h"
#include "gui/tags/button/ButtonTags.h"
#include "gui/tags/table/GuiTable.h"
#include "gui/tags/text/GuiField_text.h"
#include "misc/Format.h"
#include "platform/window/Theme.h"

#include <QPainter>
#include <QStyleOption>

namespace zun {

namespace {

constexpr int MARGIN = GuiOption_tick::MARGIN.left();
constexpr int LEADER_GAP = 4;
constexpr qreal DISABLED_OPACITY = 0.4;
constexpr Fonts::Style BOLD{.bold = true, .italic = false};
constexpr Fonts::Style ITALIC{.bold = false, .italic = true};
constexpr Fonts::Style BOLD_ITALIC{.bold = true, .italic = true};

Qt::Alignment alignmentOf(const ZunTableModel& model, int column)
{
    // A column without an alignment, or with a name that is not known, falls back to the left.
    const Value align = model.getColEntry(column, Globals::ALIGN);
    const auto named = align->is<SymNode>() ? GuiField_text::alignments().find(align->getName()) : std::nullopt;
    return named.value_or(Qt::AlignLeft | Qt::AlignVCenter);
}

// Without a pattern only dates are formatted: a number shows its plain digits.
QString textOf(const AbsNode& value, const std::optional<QString>& pattern)
{
    // Null shows nothing, even in a column with a pattern.
    if (value.isNull())
        return {};
    return pattern || value.is<DateNode>() ? formatValue(value, pattern) : value.toString();
}

QFont styled(QFont font, const std::optional<Fonts::Style>& style)
{
    if (style) {
        font.setBold(style->bold);
        font.setItalic(style->italic);
    }
    return font;
}

} // namespace

ZunTableCell ZunTableCell::content(GuiTable& tag, int row, int column)
{
    ZunTableModel& model = tag.getModel();
    // The cell starts out with the plain look, which stays wherever the script gives no style.
    ZunTableCell cell{.alignment = alignmentOf(model, column),
                      .foreground = GuiUtil::FIELD_FOREGROUND,
                      .rowIdentity = tag.identityOf(row)};
    if (tag.getStyled())
        cell.applyStyle(tag, *model.callModelFun(Globals::STYLE, row, column));
    // The script is asked for an icon only if the column says that it has them. An answer that is
    // no icon leaves the cell without one.
    if (model.getColEntry(column, Globals::ICON)->isTrue())
        cell.icon = GuiAbsComp::derefVal(*model.callModelFun(Globals::ICON, row, column)).as<GuiIcon>();

    const Value value = model.getValueAt(row, column);
    // An object may be nested too deeply to have a text.
    tag.env().catchAll(&tag, [&] { cell.text = ZunList::oneLine(textOf(*value, model.getColPattern(column))); });
    // A column edited by a tick option shows a box in place of its text. The text "true" ticks it;
    // everything else, an empty text included, leaves it unticked.
    if (const GuiComp* editor = tag.getColEditor(column); editor && editor->is<GuiOption_tick>())
        cell.tick = std::exchange(cell.text, {}) == u"true";
    return cell;
}

ZunTableCell ZunTableCell::heading(const GuiTable& tag, int column)
{
    ZunTableCell cell{.text = ZunList::oneLine(tag.getModel().getColTitle(column)),
                      .alignment = alignmentOf(tag.getModel(), column),
                      .foreground = Theme::TEXT};
    // There is room for one mark, so a sorted column shows its arrow even if it is editable.
    if (column == tag.getSortCol())
        cell.mark = tag.getSortAscend() ? Glyph::ArrowUp : Glyph::ArrowDown;
    else if (tag.columnIsEditable(column))
        cell.mark = Glyph::Pencil;
    return cell;
}

void ZunTableCell::applyStyle(GuiTable& tag, const AbsNode& answer)
{
    const auto* elements = answer.as<VectorNode>();
    if (!elements) {
        // Null means no style and passes silently. Other answers that are no vector are reported,
        // and the cell keeps its plain look.
        if (!answer.isNull())
            tag.env().runtimeError(&tag, Error("invalid style: " + tag.env().exprToStr(answer)));
        return;
    }
    // The elements apply in their order. Bold and then italic gives both; italic, plain and then
    // bold gives bold alone. A string that is no colour brings back the usual one.
    for (const Value& element : elements->getVector()) {
        if (element->is<StrNode>())
            foreground = GuiUtil::isColor(element->toString()) ? GuiUtil::parseColor(nullptr, &tag, *element)
                                                               : GuiUtil::FIELD_FOREGROUND;
        else if (SymNode::isSymNamed(*element, Globals::BOLD))
            style = style == ITALIC ? BOLD_ITALIC : BOLD;
        else if (SymNode::isSymNamed(*element, Globals::ITALIC))
            style = style == BOLD ? BOLD_ITALIC : ITALIC;
        else if (SymNode::isSymNamed(*element, Globals::PLAIN))
            style.reset();
    }
}

// The leader and the text are aligned as one.
void ZunTableCell::paint(QPainter& painter, const QWidget& widget, const QRect& area, bool selected) const
{
    // The font is set before the metrics are taken, so that a bold text is measured as bold.
    painter.setFont(styled(widget.font(), style));
    const QFontMetrics metrics = painter.fontMetrics();
    const QSize leader = leaderSize(widget, area.height());
    // The gap is added only between a leader and a text, not beside one that stands alone.
    const int indent = leader.isEmpty() || text.isEmpty() ? leader.width() : leader.width() + LEADER_GAP;
    const int room = area.width() - 2 * MARGIN - indent;
    const int needed = metrics.horizontalAdvance(text);
    // With a leader of 16 the indent is 20. A text of 50 in a room of 120 gives a block 70 wide,
    // which is then aligned. A text of 200 gets a block of 140, which fills the cell between its
    // margins, and is elided.
    const QRect whole = leaderBounds(area, {indent + std::min(needed, room), area.height()});

    if (!leader.isEmpty()) {
        const SmoothPainting smooth(painter);
        // The height of an icon is limited but its width is not, so it could reach into the next
        // cell.
        painter.setClipRect(area, Qt::IntersectClip);
        paintLeader(painter, widget, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignVCenter, leader, whole), selected);
    }
    if (text.isEmpty() || room <= 0)
        return;
    const QColor usual = widget.isEnabled() ? foreground : Theme::DISABLED_TEXT;
    painter.setPen(selected ? widget.palette().color(QPalette::HighlightedText) : usual);
    // The rectangle runs on into the right margin, so that the end of the text is not cut off at
    // its measured width.
    painter.drawText(whole.adjusted(indent, 0, MARGIN, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                     needed <= room ? text : metrics.elidedText(text, Qt::ElideRight, room));
}

QRect ZunTableCell::leaderBounds(const QRect& area, const QSize& size) const
{
    return QStyle::alignedRect(Qt::LeftToRight, alignment, size, area.adjusted(MARGIN, 0, -MARGIN, 0));
}

QSize ZunTableCell::leaderSize(const QWidget& widget, int height) const
{
    if (tick || mark) {
        // A mark takes two thirds of the font's height, 12 for a height of 18. The square shrinks
        // with rows that are lower than that.
        const int side =
            tick ? widget.style()->pixelMetric(QStyle::PM_IndicatorWidth) : widget.fontMetrics().height() * 2 / 3;
        return QSize(side, side).boundedTo({height, height});
    }
    const QSize size = icon ? icon->getImageIcon().size() : QSize(0, 0);
    // Only icons that are too tall are scaled: one of 32 by 64 becomes 8 by 16 in a row of 16.
    // Small ones are not enlarged.
    return size.height() > height ? size.scaled(size.width(), height, Qt::KeepAspectRatio) : size;
}

void ZunTableCell::paintLeader(QPainter& painter, const QWidget& widget, const QRect& bounds, bool selected) const
{
    if (tick) {
        ZunList::paintTickBox(painter, widget, bounds, *tick, selected);
    } else if (mark) {
        const QColor usual = mark == Glyph::Pencil ? Theme::MUTED_TEXT : Theme::ACCENT;
        drawGlyph(painter, *mark, bounds, bounds.width(), widget.isEnabled() ? usual : Theme::DISABLED_TEXT);
    } else {
        // The icon is there, since without one the leader would be empty and paint() would not
        // have come here.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(widget.isEnabled() ? 1 : DISABLED_OPACITY);
        painter.drawImage(bounds, icon->getImageIcon());
    }
}

} // namespace zun
