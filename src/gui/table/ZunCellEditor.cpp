#include "gui/table/ZunCellEditor.h"

#include "gui/tags/button/ButtonTags.h"
#include "gui/tags/list/GuiCombo.h"
#include "gui/tags/numeric/GuiAbsNumeric.h"
#include "gui/tags/table/GuiTable.h"
#include "gui/tags/text/GuiField_text.h"
#include "gui/text/EditFocus.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/WindowHost.h"

#include <QApplication>
#include <QMouseEvent>

namespace zun {

namespace {

Value numericValue(const ZunNumericField& field)
{
    if (field.text().isEmpty() || field.rules().type == ZunNumericField::DATE_TYPE)
        return field.getDateNode();
    if (field.rules().decimals == 0)
        return IntNode::create(field.getDoubleValue());
    return make<RealNode>(field.getDoubleValue());
}

bool isPress(const QEvent& event)
{
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

} // namespace

bool ZunCellEditor::accepts(const AbsNode& control)
{
    return control.is<GuiField_text>() || control.is<GuiAbsNumeric>() || control.is<GuiOption_tick>()
           || control.is<GuiCombo>();
}

ZunNumericField* ZunCellEditor::numericField() const
{
    const auto* numeric = m_control->as<GuiAbsNumeric>();
    return numeric ? &numeric->getNumericField() : nullptr;
}

// Starting

// Every step may run script code, so the edit is under way only from the moment when nothing has disturbed them.
void ZunCellEditor::start(GuiComp& control, int row, int column)
{
    const Ref<GuiComp> held(&control);
    Peer& peer = *control.peer();
    ZunTable& table = m_tag.getTable();
    const int structure = m_tag.getStructureVersion();
    std::optional<EditTarget> target = m_tag.getModel().targetAt(row, column);
    if (!target || !peer.isEnabled())
        return;
    peer.detach();
    const Value value = m_tag.getModel().getValueAt(row, column);
    handValueIn(control, value);
    if (structure != m_tag.getStructureVersion() || !table.isVisible() || !table.isEnabled())
        return;

    m_control = held;
    m_target = std::move(*target);
    noteStart(*value);
    peer.setEnabled(true);
    table.showEditor(peer.widget(), row, column);
    peer.widget().show();
    qApp->installEventFilter(this);
    peer.requestFocus();
    if (m_control)
        control.selectAll();
}

// The click that starts the edit of a tick is the one that flips it.
void ZunCellEditor::handValueIn(GuiComp& control, const Value& value)
{
    control.setValueAndCatch(&m_tag, control.is<GuiOption_tick>() ? AbsNode::asTrueFalse(value->isFalse()) : value);
}

void ZunCellEditor::noteStart(const AbsNode& value)
{
    m_progress = {};
    if (const auto* field = qobject_cast<const QLineEdit*>(m_control->getComp())) {
        m_progress.initialText = field->text();
        m_userChanges = connect(field, &QLineEdit::textEdited, this,
                                [this](const QString& text) { m_progress.typedText = !text.trimmed().isEmpty(); });
    } else if (auto* combo = m_control->as<GuiCombo>()) {
        const QComboBox& box = combo->getCombo();
        m_progress.unlisted = !value.isNull() && (combo->nothingSelected() || box.currentText() != value.toString());
        m_userChanges = connect(&box, &QComboBox::activated, this, [this] { m_progress.unlisted = false; });
    }
    if (ZunNumericField* field = numericField())
        field->beginCellEdit([tag = TagPointer(&m_tag), this] { tag.guarded([this](GuiTable&) { deactivate(); }); });
}

// Ending

void ZunCellEditor::deactivate()
{
    if (m_control && !std::exchange(m_progress.left, true))
        leaveControl();
    if (!m_control)
        return;
    const Value value = takeValueOut();
    // A combo's model method may have ended the edit.
    if (!m_control)
        return;
    const EditTarget target = m_target;
    close();
    if (value)
        m_tag.getModel().setValueAt(target, value);
    m_tag.getShownCells().invalidate();
}

// The control's handlers may still correct its value.
void ZunCellEditor::leaveControl()
{
    const Ref<GuiComp> control = m_control;
    if (ZunNumericField* field = numericField())
        field->commit();
    if (control->peer()->hasFocus())
        InnerWindow::requestFocus(m_tag.getTable());
}

// A null pointer when the cell is to keep its value: a visit must not round it or wipe it, nor may a mistyped date.
Value ZunCellEditor::takeValueOut() const
{
    const Ref<GuiComp> control = m_control;
    const auto* line = qobject_cast<const QLineEdit*>(control->getComp());
    if (m_progress.unlisted || (line && line->text() == m_progress.initialText))
        return nullptr;
    const ZunNumericField* field = numericField();
    if (!field)
        return control->getValue();
    return field->text().isEmpty() && m_progress.typedText ? nullptr : numericValue(*field);
}

void ZunCellEditor::cancel()
{
    m_progress.left = true;
    close();
}

void ZunCellEditor::close()
{
    ZunNumericField* field = numericField();
    const Ref<GuiComp> control = std::exchange(m_control, nullptr);
    m_target = {};
    qApp->removeEventFilter(this);
    disconnect(m_userChanges);

    // The result of a pop-up would have no cell to go to.
    if (field)
        field->cancelPopup();

    // After a warning the focus would look for the control.
    ZunTable& table = m_tag.getTable();
    table.forgetEditor();
    if (control->peer()->hasFocus() || WindowHost::instance().isBlocked(&table))
        InnerWindow::requestFocus(table);
    if (control->getComp()->parentWidget() == table.viewport())
        control->peer()->detach();
    if (field)
        field->endCellEdit();
}

// What the user does

// The filter is on the application, since a menu or a tool bar button takes no focus and yet may save the rows.
bool ZunCellEditor::eventFilter(QObject* receiver, QEvent* event)
{
    if (!m_control || !receiver->isWidgetType())
        return false;
    bool taken = false;
    if (receiver == m_control->getComp())
        m_tag.guarded([&] { taken = handle(*event); });
    else if (isPress(*event) && event->spontaneous() && turnsAway(*static_cast<QWidget*>(receiver)))
        m_tag.guarded([&] { deactivate(); });
    return taken;
}

// A combo's list, a field's pop-up and a message all belong to the edit.
bool ZunCellEditor::turnsAway(const QWidget& pressed) const
{
    const QWidget* control = m_control->getComp();
    return pressed.window() == control->window() && !control->isAncestorOf(&pressed)
           && !WindowHost::instance().isBlocked(control);
}

bool ZunCellEditor::handle(QEvent& event)
{
    if (isPress(event))
        return pressed(static_cast<QMouseEvent&>(event));
    if (event.type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent&>(event));
    if (event.type() == QEvent::FocusOut)
        return focusLost(static_cast<QFocusEvent&>(event));
    if (event.type() == QEvent::Hide && !event.spontaneous())
        deactivate();
    return false;
}

// The second half of a double click on a cell finds the control in its way.
bool ZunCellEditor::pressed(const QMouseEvent& event)
{
    const bool isFirst = !std::exchange(m_progress.pressed, true);
    if (!isFirst || event.type() != QEvent::MouseButtonDblClick || event.button() != Qt::LeftButton)
        return false;
    if (m_control->is<GuiOption_tick>())
        m_control->setValue(&m_tag, AbsNode::asTrueFalse(!m_control->getValue()->isTrue()));
    m_tag.doubleClicked(true);
    return true;
}

bool ZunCellEditor::keyPressed(QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape: cancel(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: deactivate(); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_control->is<GuiCombo>())
            return false;
        [[fallthrough]];
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        deactivate();
        if (m_tag.peer()->hasFocus())
            QCoreApplication::sendEvent(&m_tag.getTable(), &key);
        return true;
    default: return false;
    }
}

// The control gets the event first, and its handlers may correct the value. When one of them has moved the focus, the
// commit that called it ends the edit.
bool ZunCellEditor::focusLost(QFocusEvent& event)
{
    if (!movesOnPurpose(event) || QApplication::activePopupWidget() || std::exchange(m_progress.left, true))
        return false;
    const Ref<GuiComp> control = m_control;
    ZunNumericField* field = numericField();
    QCoreApplication::sendEvent(control->getComp(), &event);
    if (!field || field->leave())
        deactivate();
    return true;
}

void ZunCellEditor::trace(Tracer& tracer)
{
    tracer(m_control, m_target.record, m_target.key);
}

} // namespace zun
