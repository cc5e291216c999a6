/*
 * Ties a drop-down widget to the rows of GuiAbsList and turns the chosen text into a value of the
 * tag's type. A choice in the widget reaches choiceChanged, which fires the script's event and
 * then runs a maintain pass. That pass ends in showAChoice, which picks the first row when none is
 * chosen. m_ignoreSelEvent is held while the tag itself moves the choice in such passes, so that
 * these moves raise no event.
 */
#include "gui/tags/list/GuiCombo.h"

#include "misc/Numbers.h"
#include "misc/ScopedValue.h"

#include <QKeyEvent>

namespace zun {

namespace {

constexpr Signature MODEL_METHOD{"combo model", "vague", "native combo, symbol cmd, int idx"};

// Text that does not parse as the wanted number stays a string: with the integer type "12" gives
// the integer 12, but "abc" gives the string "abc".
Value valueOfText(const QString& text, const TypeNode* type)
{
    if (type == TypeNode::intType) {
        if (const std::optional<double> number = readInteger(text))
            return IntNode::create(*number);
    } else if (type == TypeNode::realType) {
        if (const std::optional<LeadingNumber> number = readNumber(QStringView(text).trimmed()))
            return make<RealNode>(number->value);
    }
    return make<StrNode>(text);
}

} // namespace

const PropTable& GuiCombo::props()
{
    const auto select = [](GuiCombo& self) { return self.getCombo().currentIndex(); };
    const auto readOnly = [](GuiCombo& self) { return self.getCombo().isReadOnly(); };
    const auto popupWidth = [](GuiCombo& self) { return self.getCombo().minPopupWidth(); };
    const auto setPopupWidth = [](GuiCombo& self, int width) { self.getCombo().setMinPopupWidth(width); };
    // clang-format off
    static const auto table = extend<GuiCombo>(GuiAbsList::props(), {
        {Globals::SELECT, Kind::Int, select, &GuiCombo::setSelect},
        {Globals::SELECT_VAL, Kind::String, &GuiCombo::getValue, &GuiCombo::setSelectVal},
        {Globals::READ_ONLY, Kind::Boolean, readOnly, &GuiCombo::setReadOnly},
        {Globals::MIN_POPUP_WIDTH, Kind::Int, popupWidth, setPopupWidth},
    });
    // clang-format on
    return table;
}

void GuiCombo::init(Env&)
{
    ZunComboBox& combo = own(new ZunComboBox(*this));
    setUp(combo.list(), MODEL_METHOD);
    combo.onChoice = [self = TagPointer(this)] { self.guarded(&GuiCombo::choiceChanged); };
}

void GuiCombo::showData(VectorNode& data)
{
    // Set directly rather than through acceptData, which would keep a named model as the source.
    // The vector must be stored before the source changes, because getSize reads it under
    // Source::Data.
    m_data = &data;
    setSource(Source::Data);
}

bool GuiCombo::selectRow(int row)
{
    // reread gives the present count, so the index is checked against the rows as they are now,
    // not as last drawn.
    if (row < 0 || row >= reread())
        return false;
    getCombo().setCurrentIndex(row);
    return true;
}

Value GuiCombo::getValue()
{
    const std::optional<QString> text = nothingSelected() ? std::nullopt : getElementAt(getCombo().currentIndex());
    return text ? valueOfText(*text, getValueType()) : NullNode::self;
}

void GuiCombo::setValue(Location, const Value& value)
{
    getCombo().setCurrentIndex(value->isNull() ? -1 : findRow(value->toString()));
}

void GuiCombo::refresh()
{
    // Read before the rows change. With row 4 chosen and 3 rows left the choice becomes row 2;
    // with no rows, or no choice before, it becomes -1.
    const int chosen = getCombo().currentIndex();
    const int count = fireChange();
    const ScopedValue quietly(m_ignoreSelEvent, true);
    getCombo().setCurrentIndex(std::min(chosen, count - 1));
}

bool GuiCombo::bind(Location location, const Value& record)
{
    const ScopedValue quietly(m_ignoreSelEvent, true);
    return GuiComp::bind(location, record);
}

bool GuiCombo::privateEvent(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right: return false;
    // The arrows count as the combo's own only while its popup is open.
    case Qt::Key_Up:
    case Qt::Key_Down: return getCombo().isPopupShowing();
    default: return true;
    }
}

void GuiCombo::maintainGui(bool force)
{
    const ScopedValue quietly(m_ignoreSelEvent, true);
    GuiComp::maintainGui(force);
    showAChoice();
}

void GuiCombo::maintainDown(bool force)
{
    const ScopedValue quietly(m_ignoreSelEvent, true);
    GuiComp::maintainDown(force);
    showAChoice();
}

void GuiCombo::processData(const PropWrite& write)
{
    if (auto* data = write.value.as<VectorNode>())
        acceptData(*data);
    else
        write.error("Combo data must be a vector: " + write.value.toString());
}

void GuiCombo::clearSelection()
{
    // setSource calls this for each change of source, and the script must not take that for a
    // choice by the user.
    const ScopedValue quietly(m_ignoreSelEvent, true);
    getCombo().setCurrentIndex(-1);
}

int GuiCombo::countOf(const AbsNode& answer)
{
    // An answer of another type means no rows and is not passed on for conversion.
    return answer.is<IntNode>() ? GuiAbsList::countOf(answer) : 0;
}

void GuiCombo::setSelect(int row)
{
    if (selectRow(row))
        maintainGui();
}

void GuiCombo::setSelectVal(const PropWrite& write)
{
    // A text without a row clears the choice, and the maintain pass then picks one again: with
    // rows "red" and "blue", writing "green" goes through -1 and ends at row 0 unless the base
    // pass chooses otherwise.
    setValue(write.location, &write.value);
    maintainGui();
}

void GuiCombo::setReadOnly(bool readOnly)
{
    getCombo().setReadOnly(readOnly);
    peer()->setFocusable(!readOnly);
}

void GuiCombo::choiceChanged()
{
    if (m_ignoreSelEvent || !hasEventMethod())
        return;
    fireEvent(Globals::SELECT);
    maintainGui();
}

void GuiCombo::showAChoice()
{
    // Past this test there is a row 0 to fall back on. Both callers hold m_ignoreSelEvent, so the
    // fallback stays silent.
    if (reread() == 0)
        return;
    if (nothingSelected())
        getCombo().setCurrentIndex(0);
    if (const QString text = getElementAt(getCombo().currentIndex()).value_or(QString()); !text.isEmpty())
        peer()->setToolTip(text);
}

} // namespace zun
