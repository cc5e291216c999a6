// The input widget for numbers, times and dates: a text field with a button inside its right end. The button opens the
// pop-up of the field's type or, once the user has typed, commits. So does leaving the field.
//
// The text is the truth: every commit reads it back, also when the user only passed through. The values are kept in
// ZunNumericField.cpp; what the user does stands in ZunNumericFieldInput.cpp.
#pragma once

#include "gui/field/DateRules.h"
#include "gui/field/NumberRules.h"
#include "gui/tags/GuiAbsComp.h"
#include "gui/text/EditFocus.h"

#include <QLineEdit>

namespace zun {

class FieldPopup;
class GlyphButton;
class GuiAbsNumeric;

class ZunNumericField final : public QLineEdit {
public:
    using Type = NumberRules::Type;
    using enum NumberRules::Type;
    static constexpr double INFINITE = NumberRules::INFINITE;
    static constexpr int DEFAULT_DECIMALS = NumberRules::DEFAULT_DECIMALS;

    explicit ZunNumericField(GuiAbsNumeric& tag);

    // Settings. None of them checks the value against the bounds.

    const NumberRules& rules() const { return m_rules; }
    void setType(Type type);
    void setMinVal(double bound);
    void setMaxVal(double bound);
    void setDefVal(double value) { m_rules.defVal = value; }
    void setFormat(const std::optional<QString>& pattern);

    // Stores the number again, so an empty field then holds its last one, or 0.
    void setDecimals(int decimals);

    // Hides the button, and has a single click open the pop-up.
    bool getAuto() const { return m_auto; }
    void setAuto(bool automatic);

    // The type, the bounds and the format each replace a plain tooltip by one that describes them. An explicit one
    // stays.
    const std::optional<QString>& getToolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& text);
    void setToolTipTextExplicit(std::optional<QString> text);

    // Values

    // A string is read as if typed, and may raise a warning. What is no number, date or null only becomes the text.
    void setValue(const AbsNode& value);

    // The null value for an empty field; else a date, a real, or an int for seconds and where there are no decimals.
    Value getNodeValue() const;
    Value getDateNode() const;

    // An empty field gives the number that it held last.
    double getDoubleValue() const { return m_number; }

    // Editing

    // Reads the text back and fires `modified`, which runs script code.
    void commit();

    // The same, and the focus moves on.
    void transferFocus();

    // What a loss of the focus does: commits and fires `focus`. False when a commit is under way, which then goes on.
    bool leave();

    bool isUsable() const { return isEnabled() && !isReadOnly(); }

    // Has the button open the pop-up again. Until this or a key first enables it, nothing commits.
    void resetButton(bool enabled);

    // Editing a cell of a grid or table

    // For the value that the field holds now. The field then leaves the focus to its host and does not commit on losing
    // it, and a commit reads only text that has changed, so that a visit neither rounds nor warns. `onConfirmed` takes
    // the place of moving the focus on, after the button or a pop-up has committed.
    void beginCellEdit(std::function<void()> onConfirmed);

    // Drops what was typed and not committed.
    void endCellEdit();

    // True while the focus is leaving for a pop-up, which does not end the edit.
    bool getPopingDialog() const { return m_popingDialog; }

    // Dismisses the pop-up that the field has open, as its Cancel would.
    void cancelPopup();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void initStyleOption(QStyleOptionFrame* option) const override;

private:
    struct CellEdit {
        std::function<void()> onConfirmed;
        QString settledText; // shows the value that the field holds
    };

    void workOutToolTip();
    QString rendering() const;
    QString formatDate(double date) const;
    std::optional<DateLimit> limit() const;

    void readBack();
    void parse(const QString& text, bool validate);
    std::optional<double> readNumberOrTime(const QString& text) const;
    void holdInBounds(double value);
    void setNumber(double value);
    void setDateValue(std::optional<double> date, bool validate);
    void setEmpty();
    void warn(const QString& message);
    QWidget* rootWindow() const;

    void confirm();
    void fire(const QString& event);
    void passFocusOn();
    bool ownsFocus() const;
    void skipInTabOrder(Qt::FocusReason reason);
    bool takeKey(const QKeyEvent& event);
    void offerCommit();
    void placeButton();

    void showCalculator();
    void showCalendar();
    void showClock();
    void showKeypad();
    void showPopup(FieldPopup& popup, std::function<bool()> takeResult);

    TagPointer<GuiAbsNumeric> m_tag;
    GlyphButton* m_button;
    std::optional<CellEdit> m_cellEdit;
    QPointer<QWidget> m_popup;
    NumberRules m_rules;
    std::optional<QString> m_toolTip;
    std::optional<QString> m_explicitToolTip;
    bool m_auto = false;

    bool m_isNull = true;
    double m_number = 0;
    std::optional<double> m_date;

    EditFocus m_focus;
    bool m_pressed = false;
    bool m_focusedByPress = false;
    bool m_skipping = false;
    bool m_ignoreFocusLost = false;
    bool m_popingDialog = false;
    bool m_warning = false;
};

} // namespace zun
