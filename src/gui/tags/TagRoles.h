// What the framework needs of a few particular tags. Each such tag also derives from its role, and as<Role>() finds it.
#pragma once

#include "parse/node/AbsNode.h"

#include <functional>

class QFont;
class QImage;
class QPoint;

namespace zun {

// <Font>. Reading a `font` property makes a new one through the tag table.
class FontRole {
public:
    virtual QFont getFont() const = 0;
    virtual void setFont(const QFont& font) = 0;

protected:
    ~FontRole() = default;
};

// <Icon>
class IconRole {
public:
    // Calls back at once when the icon has its picture, and otherwise when one arrives.
    virtual void waitUntilAvailable(std::function<void(const QImage&)> callback) = 0;

protected:
    ~IconRole() = default;
};

// The text fields and areas, which the text-entry dialog edits.
class TextRole {
public:
    // The widget's text as it stands.
    virtual QString getText() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual bool isPassword() const { return false; }

protected:
    ~TextRole() = default;
};

// <Table>
class TableRole {
public:
    // The mouse was pressed in the scroll pane whose view the table is, though not on a scroll bar.
    virtual void handleClickOutside(const QPoint& globalPosition) = 0;

protected:
    ~TableRole() = default;
};

// The graphs, which can be captured at any size.
class GraphRole {
public:
    // Draws the graph afresh, at the canvas' size. What the screen shows stays as it is.
    virtual void renderPicture(QImage& canvas) = 0;

protected:
    ~GraphRole() = default;
};

// <Grid>
class GridRole {
public:
    // The cell of the row that starts at the column; a null pointer when there is none.
    virtual Value getCell(Location location, int row, int column) = 0;

    // Moves the active cell for a Qt::Key, and tells whether the editor is to leave the key alone.
    virtual bool onCellKeyPress(int key) = 0;

protected:
    ~GridRole() = default;
};

} // namespace zun
