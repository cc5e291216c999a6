// A grid's active cell: opening it in an editor, closing it, and moving on by keys.

#include "gui/tags/grid/GuiGrid.h"
#include "platform/window/InnerWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zun {

namespace {

bool takesKeys(const GuiCell* cell)
{
    return cell && !cell->getLock() && cell->getKind() != CellKind::Icon;
}

bool isTab(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
           && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// The editors

void GuiGrid::createEditors()
{
    const TagPointer self(this);
    m_editors.emplace(*this, CellEditors::Handlers{
                                 .chosen = [self] { self.guarded(&GuiGrid::commitChoice); },
                                 .committed = [self] { self.guarded([](GuiGrid& grid) { grid.tabToNextCell(true); }); },
                             });
    for (const auto& editor : m_editors->all()) {
        GuiComp& member = editor->tag();
        member.getComp()->setParent(&widget());
        member.peer()->setVisible(false);
        addMem(member);
        watch(*member.getComp(), {QEvent::KeyPress, QEvent::FocusOut, QEvent::MouseButtonPress},
              [this, &editor = *editor](QEvent& event) { return filterEditorEvent(editor, event); });
    }
}

// Tab is taken here, since Qt also asks a widget for the next one when it is merely hidden or disabled.
bool GuiGrid::filterEditorEvent(CellEditor& editor, QEvent& event)
{
    if (&editor != m_editor)
        return false;
    if (event.type() == QEvent::MouseButtonPress) {
        m_lastHit = m_activeCell;
        return false;
    }
    if (event.type() == QEvent::FocusOut) {
        // The widget gets the event first, or it would get it when a script has given it the focus again.
        static_cast<QObject*>(editor.tag().getComp())->event(&event);
        editorLostFocus(editor);
        return true;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (isTab(key))
        tabToNextCell(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
    return isTab(key);
}

// A drop-down list, a menu or another program only borrows the keyboard: the editor stays its window's focus.
void GuiGrid::editorLostFocus(CellEditor& editor)
{
    if (&editor == m_editor && !editor.tag().peer()->hasFocus() && !editor.isPoppingUp())
        leaveActiveCell();
}

// An editor that did not have the keyboard is not told that it has lost it.
void GuiGrid::hidden()
{
    if (m_activeCell) {
        later([this] {
            if (!widget().isVisible())
                leaveActiveCell();
        });
    }
}

// Activation

void GuiGrid::onMouseClicked(GuiCell* cell)
{
    m_lastHit = cell;
    if (m_activeCell != cell)
        activateCell(cell, Cause::Mouse);
}

void GuiGrid::leaveActiveCell()
{
    if (m_activeCell)
        activateCell(nullptr, Cause::Keys);
}

void GuiGrid::commitTyping()
{
    if (m_editor && m_editor->holdsTyping())
        closeActiveCell();
}

void GuiGrid::activateCell(Ref<GuiCell> cell, Cause cause)
{
    if (!isEnabled() || (cell && cell->getDim()))
        return;
    closeActiveCell();
    const bool isStillThere = cell && cell->placeIn(*this);
    if (isStillThere && cause == Cause::Mouse && cell->hasActiveLink()) {
        cell->followLink();
        guarded([this] { maintainGui(); });
    } else if (m_activeCell) {
        return;
    } else if (isStillThere && !cell->getLock()) {
        return openCell(*cell, cause);
    }
    if (m_hitCellAll)
        fireGuarded(Globals::HIT_CELL);
}

// The event comes first, so that its method can still change the cell: its kind, its entries or its lock.
void GuiGrid::openCell(GuiCell& cell, Cause cause)
{
    layoutSheet(false);
    m_lastHit = m_activeCell = &cell;
    const unsigned activation = ++m_activation;
    fireGuarded(Globals::HIT_CELL);
    if (activation != m_activation)
        return;
    CellEditor* editor = m_editors->forKind(cell.getKind());
    if (editor && !cell.getLock())
        lendEditor(cell, *editor, cause);
    else
        clearActiveCell();
}

// Loading may run a model method, the focus another field's events, and scrolling those of the pane.
void GuiGrid::lendEditor(GuiCell& cell, CellEditor& editor, Cause cause)
{
    const auto isOvertaken = [this, activation = m_activation] { return activation != m_activation; };
    editor.configure(cell);
    editor.load(cell.getValue());
    if (isOvertaken())
        return;
    m_editor = &editor;
    refresh();
    placeEditor();
    editor.tag().peer()->setVisible(true);
    if (!isOvertaken())
        editor.tag().peer()->requestFocus();
    if (!isOvertaken())
        editor.tag().selectAll();
    if (!isOvertaken())
        revealEditor();
    if (isOvertaken() || cause != Cause::Mouse)
        return;
    if (&editor == m_editors->forKind(CellKind::Tick))
        return toggleTick(cell);
    getPanel().afterClick([isOvertaken, &editor] {
        if (!isOvertaken() && editor.tag().getComp()->isVisible())
            editor.showChoices();
    });
}

void GuiGrid::placeEditor()
{
    if (!m_editor)
        return;
    const QRect bounds = getPanel().sheet().bounds(*m_activeCell->placeIn(*this));
    getPanel().placeEditor(*m_editor->tag().getComp(), m_editor->boundsFor(*m_activeCell, bounds));
}

// Once more later, since the containers on the way up to the pane may not have been laid out yet.
void GuiGrid::revealEditor()
{
    const auto reveal = [this, activation = m_activation] {
        if (activation == m_activation)
            getPanel().scrollIntoView(m_editor->tag().getComp()->geometry());
    };
    reveal();
    later([reveal] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        reveal();
    });
}

void GuiGrid::toggleTick(GuiCell& cell)
{
    if (const Value verdict = passToEditHandler(cell, asTrueFalse(!cell.getValue()->isTrue())))
        acceptEdit(cell, verdict);
}

void GuiGrid::activeValueChanged()
{
    if (!m_editor->holdsTyping())
        reloadEditor();
}

void GuiGrid::reloadEditor()
{
    CellEditor& editor = *m_editor;
    editor.load(m_activeCell->getValue());
    if (&editor == m_editor && editor.tag().peer()->hasFocus())
        editor.tag().selectAll();
}

// The editor is free before any script code runs, so that such code can open a cell.
void GuiGrid::closeActiveCell()
{
    const Ref<GuiCell> cell = m_activeCell;
    CellEditor* editor = clearActiveCell();
    hideEditor(editor);
    const Value entered = editor ? editor->takeValue() : nullptr;
    if (!entered || cell->isEquivalentTo(*entered))
        return;
    if (const Value verdict = passToEditHandler(*cell, entered))
        acceptEdit(*cell, verdict);
}

// Gives the editor that the cell had, if any. It still shows.
CellEditor* GuiGrid::clearActiveCell()
{
    ++m_activation;
    m_activeCell = nullptr;
    return std::exchange(m_editor, nullptr);
}

// The panel keeps the focus, which would otherwise pass through the form's next field at every move. Moving it can run
// script code, which may take the editor for another cell.
void GuiGrid::hideEditor(CellEditor* editor)
{
    if (!editor)
        return;
    editor->hidePopup();
    if (editor != m_editor && editor->tag().peer()->hasFocus())
        peer()->requestFocus();
    if (editor != m_editor)
        editor->tag().peer()->setVisible(false);
    refresh();
}

void GuiGrid::commitChoice()
{
    const Ref<GuiCell> cell = m_activeCell;
    leaveActiveCell();
    if (cell && !m_activeCell)
        activateCell(cell, Cause::Keys);
}

// Keys

bool GuiGrid::onCellKeyPress(int key)
{
    if (!m_activeCell)
        return false;
    GuiCell* target = nullptr;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Right: target = findHorizCell(1); break;
    case Qt::Key_Left: target = findHorizCell(-1); break;
    case Qt::Key_Up: target = findVertCell(-1); break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Down: target = findVertCell(1); break;
    default: return false;
    }
    if (target)
        activateCell(target, Cause::Keys);
    return true;
}

// After the last cell the focus leaves the grid, unless the edit's events have sent it somewhere.
void GuiGrid::tabToNextCell(bool forward)
{
    if (!m_activeCell)
        return;
    GuiCell* target = findHorizCell(forward ? 1 : -1);
    activateCell(target, Cause::Keys);
    if (!target && !m_activeCell && peer()->hasFocus())
        getPanel().focusNextPrevChild(forward);
}

// Both give null when there is nowhere to go.
GuiCell* GuiGrid::findHorizCell(int step) const
{
    const Sheet::Place start = *m_activeCell->placeIn(*this);
    for (int row = start.row; row >= 0 && row < countRows(); row += step) {
        const std::vector<Ref<GuiCell>>& cells = m_rows[row]->getCells();
        const int count = int(cells.size());
        const int first = row == start.row ? start.index + step : step > 0 ? 0 : count - 1;
        for (int index = first; index >= 0 && index < count; index += step) {
            if (takesKeys(cells[index].get()))
                return cells[index].get();
        }
    }
    return nullptr;
}

GuiCell* GuiGrid::findVertCell(int step) const
{
    for (int row = m_activeCell->placeIn(*this)->row + step; row >= 0 && row < countRows(); row += step) {
        if (GuiCell* cell = m_rows[row]->getCellAtColumn(m_activeCell->getColumn()); takesKeys(cell))
            return cell;
    }
    return nullptr;
}

} // namespace zun
