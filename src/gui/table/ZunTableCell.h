// What one cell or heading of a table shows. Preparing a cell asks the script; painting it does not.
#pragma once

#include "gui/tags/image/GuiIcon.h"
#include "gui/util/Fonts.h"
#include "platform/window/Glyphs.h"

class QWidget;

namespace zun {

class GuiTable;

struct ZunTableCell {
    static ZunTableCell content(GuiTable& tag, int row, int column);
    static ZunTableCell heading(const GuiTable& tag, int column);

    // On a background that has been filled. The widget gives the font and tells whether the cell is greyed.
    void paint(QPainter& painter, const QWidget& widget, const QRect& area, bool selected) const;

    // Where the tick box, the icon or the mark stands when it is all that the cell shows.
    QRect leaderBounds(const QRect& area, const QSize& size) const;

    QString text;
    Qt::Alignment alignment;
    QColor foreground;
    std::optional<Fonts::Style> style;

    // At most one of these stands before the text.
    std::optional<bool> tick;
    Ref<GuiIcon> icon;
    std::optional<Glyph> mark;

    // Which row this was, as GuiTable::identityOf() tells.
    quintptr rowIdentity = 0;

private:
    void applyStyle(GuiTable& tag, const AbsNode& answer);
    QSize leaderSize(const QWidget& widget, int height) const;
    void paintLeader(QPainter& painter, const QWidget& widget, const QRect& bounds, bool selected) const;
};

} // namespace zun
