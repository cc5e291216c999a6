// The edit of a table cell, from the click that lays the column's control over the cell until its value is written.
//
// The control is the script's own component, perhaps shared by columns and tables, and goes on firing its own events.
// Their handlers may end the edit while it is ending. It ends, so that nothing typed is left behind, whenever the user
// turns to something else; only Escape drops it. The tag must trace it.
#pragma once

#include "gui/table/ZunTableModel.h"

class QMouseEvent;

namespace zun {

class GuiTable;
class ZunNumericField;

class ZunCellEditor final : public QObject {
public:
    // A text or numeric field, a tick option or a combo.
    static bool accepts(const AbsNode& control);

    explicit ZunCellEditor(GuiTable& tag) : m_tag(tag) {}

    bool isActive() const { return bool(m_control); }
    void start(GuiComp& control, int row, int column);

    // Ends the edit, if there is one, and writes its value.
    void deactivate();

    void trace(Tracer& tracer);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct Progress {
        QString initialText;
        bool unlisted = false;  // a combo has no entry for the cell's value, and the user has picked none
        bool typedText = false; // the user's last change left some text
        bool pressed = false;
        bool left = false; // the control has committed and lost the focus, or is doing so
    };

    ZunNumericField* numericField() const;
    void handValueIn(GuiComp& control, const Value& value);
    void noteStart(const AbsNode& value);
    Value takeValueOut() const;
    void leaveControl();
    void close();
    void cancel();

    bool turnsAway(const QWidget& pressed) const;
    bool handle(QEvent& event);
    bool keyPressed(QKeyEvent& key);
    bool focusLost(QFocusEvent& event);
    bool pressed(const QMouseEvent& event);

    GuiTable& m_tag;
    Ref<GuiComp> m_control;
    EditTarget m_target;
    Progress m_progress;
    QMetaObject::Connection m_userChanges;
};

} // namespace zun
