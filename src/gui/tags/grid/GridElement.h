// The properties that a grid's rows, columns and cells share, and <Column>, which has no others.
//
// One that an element leaves unset is looked up anew each time: in the cell, the column that it starts in (its
// teacher), its row, and last the grid's default cell.
#pragma once

#include "gui/tags/GuiAbsComp.h"

#include <QFont>

namespace zun {

class GuiColumn;
class GuiGrid;
class IdNode;

enum class CellKind { Text, TextArea, Combo, Number, Date, Time, Tick, Icon };

class GridElement : public GuiAbsComp {
public:
    // What a colour of null stores. Unlike an unset colour it ends the lookup.
    static constexpr QColor TRANSPARENT_COL{0xff, 0xff, 0xff, 0};

    static const PropTable& props();

    // Null until the element has been placed. A row that has been removed still knows its grid.
    GuiGrid* getGrid() const;
    void setGrid(GuiGrid* grid);
    void setTeacher(GuiColumn* column);

    // The inherited values. Where the lookup finds nothing, these give what a grid can work with.
    CellKind getKind() const { return lookUp(&Style::kind).value_or(CellKind::Text); }
    QString getTitle() const { return lookUp(&Style::title).value_or(QString()); }
    VectorNode* getData() const { return lookUp(&Style::data).get(); }
    IdNode* getModelFun() const;
    bool getLock() const;
    bool getDim() const { return lookUp(&Style::dim).value_or(false); }
    int getSize() const;
    int getBorder() const;
    int getDecimals() const;
    int getMinPopupWidth() const { return lookUp(&Style::minPopupWidth).value_or(0); }
    Qt::Alignment getAlign() const { return lookUp(&Style::align).value_or(Qt::AlignLeft | Qt::AlignVCenter); }
    QFont getFont() const { return lookUp(&Style::font).value_or(QFont()); }
    const std::optional<QString>& getFormat() const { return lookUp(&Style::format); }
    const std::optional<QString>& getToolTip() const { return lookUp(&Style::tooltip); }
    QColor getBgColor() const { return lookUp(&Style::bgColor).value_or(TRANSPARENT_COL); }
    QColor getFgColor() const { return lookUp(&Style::fgColor).value_or(TRANSPARENT_COL); }
    QColor getEgColor() const { return lookUp(&Style::egColor).value_or(TRANSPARENT_COL); }
    QColor getLkColor() const { return lookUp(&Style::lkColor).value_or(TRANSPARENT_COL); }

    // The default cell's bounds reach no other element.
    double getMin() const;
    double getMax() const;

    const std::optional<int>& getOwnSize() const { return m_own.size; }

    Value doProp(Env& env, Location location, const QString& name, AbsNode* value) override;
    void trace(Tracer& tracer) override;

protected:
    // The `key` of a row or a cell: unset, null, or a name.
    class Key {
    public:
        const Value& asWritten() const { return m_written; }
        void set(const PropWrite& write);

        bool isNull() const { return m_written && m_written->isNull(); }

        // What records are asked for, however the name was written; null when there is no name.
        SymNode* symbol() const { return m_symbol; }

    private:
        Value m_written;
        SymNode* m_symbol = nullptr;
    };

    GridElement* getParent() const { return m_parent.get(); }
    void setParent(GridElement* parent) { m_parent = parent; }

    void setDim(bool dim) { m_own.dim = dim; }
    void setOwnSize(int size) { m_own.size = size; }
    bool hasFgColorBeforeDefault() const { return lookUpBeforeDefault(&Style::fgColor).has_value(); }

    // Makes the element the end of every lookup, with the font and the colours that the grid has now.
    void fillDefaults(const GuiGrid& grid);

    // The grid's next layout must measure the element again.
    virtual void sizeChanged() {}
    void repaint() const;

private:
    struct Style {
        std::optional<CellKind> kind;
        std::optional<QString> title;
        Ref<VectorNode> data;
        Value modelFun;
        std::optional<bool> lock;
        std::optional<bool> dim;
        std::optional<int> size;
        std::optional<int> border;
        std::optional<int> decimals;
        std::optional<int> minPopupWidth;
        std::optional<Qt::Alignment> align;
        std::optional<QFont> font;
        std::optional<QString> format;
        std::optional<QColor> bgColor;
        std::optional<QColor> fgColor;
        std::optional<QColor> egColor;
        std::optional<QColor> lkColor;
        std::optional<QString> tooltip;
        std::optional<double> min;
        std::optional<double> max;
    };

    template <class Field>
    const Field& lookUpBeforeDefault(Field Style::*field) const
    {
        const GridElement* const chain[] = {this, m_teacher.get(), m_parent.get()};
        for (const GridElement* element : chain) {
            if (element && element->m_own.*field)
                return element->m_own.*field;
        }
        return m_own.*field;
    }

    template <class Field>
    const Field& lookUp(Field Style::*field) const
    {
        const Field& found = lookUpBeforeDefault(field);
        const GridElement* last = found ? nullptr : defaultCell();
        return last ? last->m_own.*field : found;
    }

    const GridElement* defaultCell() const;

    static PropOf<GridElement> textProp(const QString& name, std::optional<QString> Style::*field);
    static PropOf<GridElement> colourProp(const QString& name, std::optional<QColor> Style::*field);
    static PropOf<GridElement> intProp(const QString& name, std::optional<int> Style::*field);
    static PropOf<GridElement> boundProp(const QString& name, std::optional<double> Style::*field, double unbounded);

    std::optional<QString> getKindProp() const;
    void setKind(const PropWrite& write);
    void setData(const PropWrite& write);
    void setModelFun(const PropWrite& write);
    std::optional<QString> getAlignProp() const;
    void setAlign(const PropWrite& write);
    Value getFontProp() const;
    void setFont(const PropWrite& write);

    Style m_own;
    Ref<GuiGrid> m_grid;
    Ref<GridElement> m_parent;
    Ref<GridElement> m_teacher;
};

class GuiColumn final : public GridElement {};

} // namespace zun
