/*
 * Wraps ordinary tags as the editors that a grid's cells share, and maps a cell's kind to one of
 * them. For each edit, configure has to come before load, because a combo picks its row from the
 * entries that the cell's data or model supplied. takeValue then hands back the result. The typing
 * editors find out whether anything was typed by comparing their text with the text they showed
 * after loading, while the tick box and the combo report the user's choice through the chosen
 * handler.
 */
#include "gui/tags/grid/CellEditor.h"

#include "gui/GuiUtil.h"
#include "gui/tags/button/ButtonTags.h"
#include "gui/tags/grid/GuiGrid.h"
#include "gui/tags/list/GuiCombo.h"
#include "gui/tags/numeric/GuiField_number.h"
#include "gui/tags/text/GuiArea_text.h"
#include "gui/tags/text/GuiField_text.h"

namespace zun {

namespace {

// These values index the array of editors, so they must stay below its size of five, and their
// order is the order in which all() hands the editors out.
enum Position { TEXT_FIELD, TEXT_AREA, TICK_BOX, NUMBER_FIELD, COMBO_BOX };

// Keeps the horizontal part of the cell's alignment and drops the vertical one: right and bottom
// becomes right and centred.
Qt::Alignment oneLineAlignment(const GuiCell& cell)
{
    return (cell.getAlign() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

template <class Tag>
class EditorOf : public CellEditor {
protected:
    EditorOf(GuiGrid& grid, const char* tagName) : CellEditor(GuiAbsComp::create<Tag>(tagName, &grid, grid.getDis())) {}

    // The unchecked cast holds because the constructor created the tag as a Tag.
    Tag& editor() const { return static_cast<Tag&>(tag()); }
};

// Compares texts and not keystrokes, so a text that was changed and then typed back counts as
// untouched. If 2.718 is shown as 2.72 and left alone, takeValue gives a null pointer and not
// 2.72.
template <class Tag>
class TypingEditor : public EditorOf<Tag> {
public:
    void load(const Value& value) override
    {
        this->tag().setValueAndCatch(&this->tag(), value);
        // Read back from the editor once the value is in, so that the editor's own formatting of
        // it does not pass for typing.
        m_loadedText = text();
    }

    Value takeValue() override { return holdsTyping() ? typedValue() : nullptr; }
    bool holdsTyping() const override { return text() != m_loadedText; }

protected:
    using EditorOf<Tag>::EditorOf;

    virtual QString text() const = 0;
    virtual Value typedValue() { return this->tag().getValue(); }

private:
    QString m_loadedText;
};

class TextFieldEditor final : public TypingEditor<GuiField_text> {
public:
    explicit TextFieldEditor(GuiGrid& grid) : TypingEditor(grid, "Field.text") {}

private:
    QString text() const override { return editor().getText(); }
    void adapt(const GuiCell& cell) override { editor().getTextField().setAlignment(oneLineAlignment(cell)); }
    bool keepsHeight() const override { return false; }
};

class TextAreaEditor final : public TypingEditor<GuiArea_text> {
public:
    explicit TextAreaEditor(GuiGrid& grid) : TypingEditor(grid, "Area.text") {}

private:
    QString text() const override { return editor().getText(); }
    bool keepsHeight() const override { return false; }
};

class NumberEditor final : public TypingEditor<GuiField_number> {
public:
    NumberEditor(GuiGrid& grid, std::function<void()> committed)
        : TypingEditor(grid, "Field.number"), m_committed(std::move(committed))
    {
        field().beginCellEdit(m_committed); // already the first load may warn, which must not move the focus
    }

    void load(const Value& value) override
    {
        hidePopup(); // it was opened for another value
        TypingEditor::load(value);
        field().beginCellEdit(m_committed);
    }

    bool isPoppingUp() const override { return field().getPopingDialog(); }
    void hidePopup() override { field().cancelPopup(); }

private:
    ZunNumericField& field() const { return editor().getNumericField(); }
    QString text() const override { return field().text(); }
    QMargins insets() const override { return {0, 0, 1, 0}; }

    Value typedValue() override
    {
        // The typed text has to be committed before the value is read.
        field().commit();
        return editor().getValue();
    }

    void adapt(const GuiCell& cell) override
    {
        const CellKind kind = cell.getKind();
        // Numbers, dates and times share this one field, so all its settings are written again for
        // each cell; none may remain from the cell before.
        field().setType(kind == CellKind::Date   ? NumberRules::DATE_TYPE
                        : kind == CellKind::Time ? NumberRules::TIME_TYPE
                                                 : NumberRules::NUMBER_TYPE);
        field().setFormat(cell.getFormat());
        field().setMinVal(cell.getMin());
        // The minimum also serves as the default. When neither the cell, its column nor its row
        // sets one, both are 0.
        field().setDefVal(cell.getMin());
        field().setMaxVal(cell.getMax());
        field().setDecimals(cell.getDecimals());
        field().setAlignment(oneLineAlignment(cell));
    }

    std::function<void()> m_committed;
};

class TickEditor final : public EditorOf<GuiOption_tick> {
public:
    TickEditor(GuiGrid& grid, const std::function<void()>& chosen) : EditorOf(grid, "Option.tick")
    {
        QAbstractButton& box = editor().getAbsButton();
        box.setCursor(Qt::ArrowCursor);
        editor().peer()->setForeground(GuiUtil::FIELD_FOREGROUND);
        // Qt emits clicked for the user's click but not for setChecked, which toggled would report
        // too.
        QObject::connect(&box, &QAbstractButton::clicked, &box, chosen);
    }

    void load(const Value& value) override { editor().setValue(&editor(), value); }
    Value takeValue() override { return editor().getValue(); }

private:
    QMargins insets() const override { return {1, 1, 1, 1}; }

    void adapt(const GuiCell& cell) override
    {
        editor().setTitle(cell.getTitle());
        editor().setAlign(cell.getAlign());
        // A background of null is stored with an opacity of 0, and the box then blends into the
        // grid. The cell must have a grid here.
        if (cell.getBgColor().alpha() > 0)
            editor().peer()->setBackground(cell.getBgColor());
        else
            editor().peer()->blendInto(*cell.getGrid()->peer());
    }
};

class ComboEditor final : public EditorOf<GuiCombo> {
public:
    ComboEditor(GuiGrid& grid, const std::function<void()>& chosen) : EditorOf(grid, "Combo")
    {
        box().setCursor(Qt::ArrowCursor);
        // Qt emits activated only for a choice by the user, even of the entry that is already
        // current. A change made by code does not emit it.
        QObject::connect(&box(), &QComboBox::activated, &box(), chosen);
    }

    void load(const Value& value) override
    {
        // A null value selects the first entry, and is set as null only if that selection fails.
        // Other values skip selectRow altogether.
        if (!value->isNull() || !editor().selectRow(0))
            editor().setValueAndCatch(&editor(), value);
    }

    Value takeValue() override
    {
        const Value choice = editor().getValue();
        // A null node becomes a null pointer, the sign that there is nothing to offer.
        return choice->isNull() ? Value() : choice;
    }

    void showChoices() override { box().showPopup(); }
    void hidePopup() override { box().hidePopup(); }

private:
    ZunComboBox& box() const { return editor().getCombo(); }

    void adapt(const GuiCell& cell) override
    {
        box().setMinPopupWidth(cell.getMinPopupWidth());
        // Data wins over a model method when the cell has both. With neither, an empty vector
        // replaces the entries that the previous cell left in the shared combo.
        if (VectorNode* data = cell.getData())
            editor().showData(*data);
        else if (IdNode* method = cell.getModelFun())
            editor().showModel(*method);
        else
            editor().showData(*make<VectorNode>());
    }
};

} // namespace

CellEditor::CellEditor(Ref<GuiComp> tag) : m_tag(std::move(tag))
{
    // Checked once here, so that tag() can dereference the pointer without a test.
    if (!m_tag)
        throw Error("can't create the editors of a grid");
}

void CellEditor::configure(const GuiCell& cell)
{
    adapt(cell);
    m_tag->peer()->setFont(cell.getFont());
    // A cell without a tooltip gets the empty text, which removes the previous cell's.
    m_tag->peer()->setToolTip(cell.getToolTip().value_or(QString()));
}

QRect CellEditor::boundsFor(const GuiCell& cell, const QRect& bounds) const
{
    // Negative margins enlarge a rectangle, so the editor grows by the border's width to the right
    // and downwards. For a number with a border of 1, the inset of 1 cancels this on the right,
    // leaving 0, and the bottom margin is -1.
    QMargins around = insets() - QMargins(0, 0, cell.getBorder(), cell.getBorder());
    if (const int extra = bounds.height() - GuiGrid::DEFAULT_CELL_HEIGHT; extra > 0 && keepsHeight()) {
        const Qt::Alignment align = cell.getAlign();
        // The surplus height goes above, below or to both sides. With 7 pixels to spare, a centred
        // editor gets 3 above and 4 below, one at the bottom 7 and 0, and one at the top 0 and 7.
        const int above = align & Qt::AlignBottom ? extra : align & Qt::AlignVCenter ? extra / 2 : 0;
        around += QMargins(0, above, 0, extra - above);
    }
    const QRect inside = bounds - around;
    return limitedRect(inside.x(), inside.y(), inside.width(), inside.height());
}

CellEditors::CellEditors(GuiGrid& grid, const Handlers& handlers)
{
    m_editors[TEXT_FIELD] = std::make_unique<TextFieldEditor>(grid);
    m_editors[TEXT_AREA] = std::make_unique<TextAreaEditor>(grid);
    m_editors[TICK_BOX] = std::make_unique<TickEditor>(grid, handlers.chosen);
    m_editors[NUMBER_FIELD] = std::make_unique<NumberEditor>(grid, handlers.committed);
    m_editors[COMBO_BOX] = std::make_unique<ComboEditor>(grid, handlers.chosen);
}

CellEditor* CellEditors::forKind(CellKind kind) const
{
    switch (kind) {
    case CellKind::Text: return m_editors[TEXT_FIELD].get();
    case CellKind::TextArea: return m_editors[TEXT_AREA].get();
    case CellKind::Tick: return m_editors[TICK_BOX].get();
    case CellKind::Combo: return m_editors[COMBO_BOX].get();
    case CellKind::Number:
    case CellKind::Date:
    case CellKind::Time: return m_editors[NUMBER_FIELD].get();
    case CellKind::Icon: break;
    }
    return nullptr;
}

} // namespace zun
