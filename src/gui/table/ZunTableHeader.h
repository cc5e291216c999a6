// The headings of a table, and the widths of its columns. The user can drag a column wider or to another place; neither
// counts as a click.
#pragma once

#include "gui/tags/GuiAbsComp.h"

#include <QHeaderView>

namespace zun {

class GuiTable;

class ZunTableHeader final : public QHeaderView {
public:
    static constexpr int DEFAULT_HEADING_HEIGHT = 20;

    explicit ZunTableHeader(GuiTable& tag);

    // Any number will do.
    int headingHeight() const { return m_height; }
    void setHeadingHeight(int height);

    // One for each column. A width that is given is also the least to which the user can drag the column.
    void setWidths(const std::vector<std::optional<int>>& widths);

    // The sum of the columns' own widths, whatever room they have.
    int ownLength() const;

    // The columns share the table's width in the proportions of their own widths.
    bool isAutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& bounds, int column) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Width {
        int own;
        int least;
    };

    void arrange(int firstPlace = 0);
    void userResized(int column, int width);
    Width widthAt(int place) const;

    TagPointer<GuiTable> m_tag;
    std::vector<Width> m_widths;
    int m_height = DEFAULT_HEADING_HEIGHT;
    int m_clicked = -1;
    bool m_autoSize = false;
    bool m_arranging = false;
};

} // namespace zun
