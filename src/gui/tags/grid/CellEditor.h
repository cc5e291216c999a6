// The five editors that the cells of a grid share. Each is an ordinary tag, which this dresses for one cell at a time.
//
// An editor's text is not the value itself: it has lost the class, digits or the time of day. So an editor in which
// nothing was typed offers nothing. The tick box and the combo always offer what they show.
#pragma once

#include "gui/tags/grid/GuiCell.h"

#include <array>
#include <memory>

namespace zun {

class GuiComp;

class CellEditor {
public:
    virtual ~CellEditor() = default;

    GuiComp& tag() const { return *m_tag; }
    void trace(Tracer& tracer) { tracer(m_tag); }

    // Takes on the cell's properties.
    void configure(const GuiCell& cell);

    // Where the editor goes for a cell with these bounds.
    QRect boundsFor(const GuiCell& cell, const QRect& bounds) const;

    // These may run a combo's model method, or open a number's warning.
    virtual void load(const Value& value) = 0;
    virtual Value takeValue() = 0; // a null pointer when it has nothing to offer

    virtual bool holdsTyping() const { return false; }

    // True while the focus is away for a pop-up that belongs to the edit.
    virtual bool isPoppingUp() const { return false; }
    virtual void showChoices() {}
    virtual void hidePopup() {}

protected:
    explicit CellEditor(Ref<GuiComp> tag);

    virtual void adapt(const GuiCell&) {}
    virtual QMargins insets() const { return {}; }

    // Whether the editor stays as high as an ordinary row in a higher one.
    virtual bool keepsHeight() const { return true; }

private:
    Ref<GuiComp> m_tag;
};

class CellEditors {
public:
    // What the user does in an editor, beyond typing.
    struct Handlers {
        std::function<void()> chosen;    // has ticked the box or picked an entry
        std::function<void()> committed; // has confirmed a number with its button or in its pop-up
    };

    CellEditors(GuiGrid& grid, const Handlers& handlers);

    // In the order in which they are members of the grid.
    const std::array<std::unique_ptr<CellEditor>, 5>& all() const { return m_editors; }

    // Null for an icon.
    CellEditor* forKind(CellKind kind) const;

private:
    std::array<std::unique_ptr<CellEditor>, 5> m_editors;
};

} // namespace zun
