// What the user does with a numeric field: focus, keys, mouse, the button and the pop-ups.

#include "gui/field/GlyphButton.h"
#include "gui/field/ZunCalculator.h"
#include "gui/field/ZunCalendar.h"
#include "gui/field/ZunClock.h"
#include "gui/field/ZunNumericField.h"
#include "gui/tags/numeric/GuiAbsNumeric.h"
#include "misc/Numbers.h"
#include "misc/ScopedValue.h"
#include "platform/window/WindowHost.h"

#include <QKeyEvent>
#include <QStyleOptionFrame>

namespace zun {

namespace {

constexpr int BUTTON_INSET = 2;

Glyph popupGlyph(NumberRules::Type type)
{
    constexpr Glyph BY_TYPE[] = {Glyph::Calculator, Glyph::Calendar, Glyph::Clock};
    return BY_TYPE[type];
}

} // namespace

ZunNumericField::ZunNumericField(GuiAbsNumeric& tag)
    : m_tag(&tag), m_button(new GlyphButton(Glyph::Calculator, "Edit", this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_button->setFlat(true);
    resetButton(false);
    placeButton();
    connect(this, &QLineEdit::textEdited, this, &ZunNumericField::offerCommit);
    connect(m_button, &QPushButton::clicked, this,
            [this] { m_button->glyph() == Glyph::Tick ? confirm() : showCalculator(); });
}

// Committing

void ZunNumericField::transferFocus()
{
    const Ref<GuiAbsNumeric> held = m_tag.lock();
    confirm();
    passFocusOn();
}

// A host that ends the edit from its handler must not commit a second time.
void ZunNumericField::confirm()
{
    const Ref<GuiAbsNumeric> held = m_tag.lock();
    commit();
    const ScopedValue noSecondCommit(m_ignoreFocusLost, true);
    if (const auto onConfirmed = m_cellEdit ? m_cellEdit->onConfirmed : nullptr)
        onConfirmed();
}

bool ZunNumericField::leave()
{
    if (m_ignoreFocusLost)
        return false;
    const Ref<GuiAbsNumeric> held = m_tag.lock();
    commit();
    if (isUsable())
        fire(Globals::FOCUS);
    return true;
}

void ZunNumericField::commit()
{
    if (m_cellEdit ? m_ignoreFocusLost : !m_button->isEnabledTo(this) && !m_auto)
        return;
    const Ref<GuiAbsNumeric> held = m_tag.lock();
    const ScopedValue noSecondCommit(m_ignoreFocusLost, true);
    if (!isReadOnly() && !(m_cellEdit && text() == m_cellEdit->settledText))
        readBack();
    if (m_cellEdit)
        m_cellEdit->settledText = text();
    resetButton(true);
    if (ownsFocus())
        passFocusOn();
    fire(Globals::MODIFIED);
}

void ZunNumericField::beginCellEdit(std::function<void()> onConfirmed)
{
    m_cellEdit = {std::move(onConfirmed), text()};
    resetButton(true);
}

void ZunNumericField::endCellEdit()
{
    if (const auto edit = std::exchange(m_cellEdit, std::nullopt); edit && isModified())
        setText(edit->settledText);
}

void ZunNumericField::fire(const QString& event)
{
    m_tag.guarded([&](GuiAbsNumeric& tag) { tag.fireEvent(event); });
}

// The focus

void ZunNumericField::passFocusOn()
{
    if (!m_cellEdit)
        InnerWindow::passFocusOn(*this);
}

// Unlike hasFocus() also while the program window is not the active one.
bool ZunNumericField::ownsFocus() const
{
    return window()->focusWidget() == this && isVisible();
}

void ZunNumericField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_popup = nullptr; // it is modal, so it has closed, and other fields may use it next
    if (isReadOnly())
        return skipInTabOrder(event->reason());
    if (!m_focus.begins(*event))
        return;
    m_focusedByPress = event->reason() == Qt::MouseFocusReason;
    selectAll();
    fire(Globals::ACTIVE);
}

// Where all fields are read-only the focus comes round again, and then it stays.
void ZunNumericField::skipInTabOrder(Qt::FocusReason reason)
{
    if (m_skipping)
        return;
    const Ref<GuiAbsNumeric> held = m_tag.lock();
    const ScopedValue skipping(m_skipping, true);
    reason == Qt::BacktabFocusReason ? void(focusPreviousChild()) : passFocusOn();
}

void ZunNumericField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_focusedByPress = false;
    if (!m_focus.ends(*event, *this, isModified()))
        return;
    deselect();
    if (!m_cellEdit)
        leave();
}

void ZunNumericField::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        m_focus.forget();
}

// Keys and mouse

bool ZunNumericField::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: // here, since Tab never gets to keyPressEvent()
        if (takeKey(*static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::Resize:
    case QEvent::ContentsRectChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange: placeButton(); break;
    default: break;
    }
    return QLineEdit::event(event);
}

bool ZunNumericField::takeKey(const QKeyEvent& event)
{
    bool taken = false;
    m_tag.guarded([&](GuiAbsNumeric& tag) { taken = tag.onKeyPressed(event); });
    if (!taken && event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        offerCommit();
    return taken;
}

void ZunNumericField::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

// A release also arrives when a warning, raised by the press, has kept the press itself away.
void ZunNumericField::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    const bool entering = std::exchange(m_focusedByPress, false);
    if (!std::exchange(m_pressed, false))
        return;
    if (entering && m_focus.isEditing() && !hasSelectedText())
        selectAll(); // the press has undone it
    if (m_auto && rect().contains(event->pos()))
        showCalculator();
}

void ZunNumericField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !WindowHost::instance().isBlocked(this))
        showCalculator();
}

// The button and the look

void ZunNumericField::resetButton(bool enabled)
{
    m_button->setGlyph(popupGlyph(m_rules.type));
    m_button->setEnabled(enabled);
}

void ZunNumericField::offerCommit()
{
    m_button->setGlyph(Glyph::Tick);
    m_button->setEnabled(true);
}

void ZunNumericField::placeButton()
{
    const bool shown = isUsable() && !m_auto;
    const int width = fontMetrics().height() + 4;
    const QRect inside = contentsRect() - (QMargins() + BUTTON_INSET);
    m_button->setGeometry(inside.right() + 1 - width, inside.top(), width, inside.height());
    m_button->setHidden(!shown);
    if (const QMargins margins(0, 0, shown ? width : 0, 0); margins != textMargins())
        setTextMargins(margins);
}

// A field that cannot be edited takes on the colour of its surroundings.
void ZunNumericField::initStyleOption(QStyleOptionFrame* option) const
{
    QLineEdit::initStyleOption(option);
    if (!isUsable())
        option->palette.setColor(QPalette::Base, Qt::transparent);
}

// The pop-ups

void ZunNumericField::showCalculator()
{
    if (isReadOnly())
        return;
    switch (m_rules.type) {
    case NUMBER_TYPE: return showKeypad();
    case DATE_TYPE: return showCalendar();
    case TIME_TYPE: return showClock();
    }
}

void ZunNumericField::cancelPopup()
{
    if (QWidget* popup = std::exchange(m_popup, nullptr))
        popup->hide();
}

void ZunNumericField::showKeypad()
{
    auto& calculator = FieldPopup::getSelf<ZunCalculator>();
    calculator.setValue(text().isEmpty() ? std::nullopt : std::optional(m_number));
    showPopup(calculator, [this, &calculator] {
        const std::optional<double> result = calculator.getValue();
        if (result)
            setNumber(*result);
        return result.has_value();
    });
}

void ZunNumericField::showCalendar()
{
    auto& calendar = FieldPopup::getSelf<ZunCalendar>();
    calendar.setLimit(limit());
    calendar.setDate(text().isEmpty() ? std::nullopt : m_date);
    showPopup(calendar, [this, &calendar] {
        // The commit drops a time that the pattern does not show only if it can read that pattern.
        const double chosen = calendar.getDate();
        const double midnight = getPureDateVal(chosen);
        setDateValue(formatDate(chosen) == formatDate(midnight) ? midnight : chosen, false);
        return true;
    });
}

void ZunNumericField::showClock()
{
    auto& clock = FieldPopup::getSelf<ZunClock>();
    clock.setValue(toInt32(m_number));
    clock.enableHour(m_rules.maxVal >= 3600);
    showPopup(clock, [this, &clock] {
        setNumber(clock.getValue());
        return true;
    });
}

// The pop-up keeps its callback for good. While the tag lives, so does this widget.
void ZunNumericField::showPopup(FieldPopup& popup, std::function<bool()> takeResult)
{
    const Ref<GuiAbsNumeric> held = m_tag.lock();
    const ScopedValue poping(m_popingDialog, true);
    m_popup = &popup;
    popup.centreOver(rootWindow());
    popup.showIt([this, tag = m_tag, takeResult = std::move(takeResult)] {
        tag.guarded([&](GuiAbsNumeric&) {
            if (takeResult())
                transferFocus();
        });
    });
}

} // namespace zun
