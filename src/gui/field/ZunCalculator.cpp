/*
 * Shows a display line above a keypad and evaluates the line's text when "=" is pressed. Clicked
 * keys go through pressKey(), which edits the text. Typed keys reach eventFilter() before the
 * display, and takeKey() decides whether the display may have them. calculate() walks the text
 * once, taking an operand and then pairs of operator and operand, and a failure on the way ends as
 * "ERROR".
 */
#include "gui/field/ZunCalculator.h"

#include "misc/Ascii.h"
#include "misc/Numbers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zun {

namespace {

constexpr int KEY_SIZE = 32;
constexpr int GAP = 5;
constexpr QPoint KEYPAD_ORIGIN{GAP, 38};
constexpr QColor CAPTION_COLOUR{0x00, 0x00, 0xff};

struct Key {
    char16_t caption;
    int column;
    int row;
    int columns = 1;
    int rows = 1;

    QRect bounds() const
    {
        // A key over several columns also covers the gaps between them: the "0" is 2 * 37 - 5 = 69
        // wide.
        constexpr int PITCH = KEY_SIZE + GAP;
        return {KEYPAD_ORIGIN + QPoint(column, row) * PITCH, QSize(columns * PITCH - GAP, rows * PITCH - GAP)};
    }
};

// clang-format off
constexpr Key KEYS[] = {
    {'7', 0, 0},    {'8', 1, 0}, {'9', 2, 0}, {'+', 3, 0}, {'=', 4, 0, 1, 3},
    {'4', 0, 1},    {'5', 1, 1}, {'6', 2, 1}, {'-', 3, 1},
    {'1', 0, 2},    {'2', 1, 2}, {'3', 2, 2}, {'*', 3, 2},
    {'0', 0, 3, 2},              {'.', 2, 3}, {'/', 3, 3}, {'C', 4, 3},
};
// clang-format on

// Takes a number, with or without a "-" before it, off the start of the text. A lone point is not-a-number.
std::optional<double> takeOperand(QStringView& text)
{
    const bool negative = text.startsWith(u'-');
    text = text.sliced(negative);
    const auto end = std::ranges::find_if_not(text, [](QChar c) { return Ascii::isDigit(c.unicode()) || c == u'.'; });
    const QStringView run(text.begin(), end);
    // A minus without a number, or a number such as 1.2.3, makes the whole calculation fail.
    if (run.isEmpty() || run.count(u'.') > 1)
        return std::nullopt;
    text = text.sliced(run.size());
    const std::optional<LeadingNumber> number = readNumber(run);
    return !number ? NAN : negative ? -number->value : number->value;
}

std::optional<double> apply(double total, QChar operation, double operand)
{
    switch (operation.unicode()) {
    case '+': return total + operand;
    case '-': return total - operand;
    case '*': return total * operand;
    case '/': return operand == 0 ? std::nullopt : std::optional(total / operand);
    default: return std::nullopt;
    }
}

} // namespace

ZunCalculator::ZunCalculator()
    : FieldPopup("Calculator", {190, 219}), m_display(place(new QLineEdit, {GAP, GAP, 180, 28}))
{
    QFont bold = m_display->font();
    // Set before addKeypad(), which takes this font over for the keys.
    bold.setBold(true);
    m_display->setFont(bold);
    m_display->setAlignment(Qt::AlignRight);
    m_display->installEventFilter(this);
    addKeypad();
    placeButtons({20, 186, 70, 28}, {100, 186, 70, 28});

    // So the display keeps the focus, and every key comes by there.
    for (QPushButton* button : panel()->findChildren<QPushButton*>())
        button->setFocusPolicy(Qt::NoFocus);
}

void ZunCalculator::setValue(std::optional<double> value)
{
    m_display->setText(value ? numberText(*value) : QString());
}

std::optional<double> ZunCalculator::getValue() const
{
    const std::optional<LeadingNumber> number = readNumber(m_display->text().trimmed());
    // An infinite or not-a-number reading counts as no value, so the caller gets a finite number
    // or nothing.
    return number && std::isfinite(number->value) ? std::optional(number->value) : std::nullopt;
}

QString ZunCalculator::calculate(QStringView text)
{
    if (text.isEmpty())
        return {};
    std::optional<double> total = takeOperand(text);
    // "2+3*4" gives 20. A "-" after an operator belongs to the operand, so "5*-3" gives -15, while
    // an operator at the end finds no operand and fails.
    while (total && !text.isEmpty()) {
        const QChar operation = text.front();
        text = text.sliced(1);
        const std::optional<double> operand = takeOperand(text);
        total = operand ? apply(*total, operation, *operand) : std::nullopt;
    }
    return total ? numberText(*total) : "ERROR";
}

bool ZunCalculator::eventFilter(QObject*, QEvent* event)
{
    // True keeps the event from the display.
    return event->type() == QEvent::KeyPress && takeKey(*static_cast<QKeyEvent*>(event));
}

void ZunCalculator::addKeypad()
{
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, CAPTION_COLOUR);
    for (const Key& key : KEYS) {
        auto* button = place(new QPushButton(QChar(key.caption)), key.bounds());
        button->setFont(m_display->font());
        button->setPalette(colours);
        // The captured reference stays valid, as KEYS lives as long as the program.
        connect(button, &QPushButton::clicked, this, [this, &key] { pressKey(key.caption); });
    }
}

// Setting the text also puts the caret at its end.
void ZunCalculator::pressKey(QChar caption)
{
    // A clicked digit or operator goes to the end of the text, or behind a selection, which it
    // doesn't replace; the caret's place doesn't count.
    QString text = m_display->text();
    if (caption == u'=')
        text = calculate(text);
    else if (caption == u'C')
        text.clear();
    else
        text.insert(m_display->hasSelectedText() ? m_display->selectionEnd() : text.size(), caption);
    m_display->setText(text);
}

// False for the keys that the display is to have.
bool ZunCalculator::takeKey(const QKeyEvent& event)
{
    const QString typed = event.text();
    // The size test matters, as contains() is also true for the empty text of keys such as F1.
    if (typed.size() == 1 && QStringView(u"0123456789.+-*/").contains(typed))
        return false;
    if (typed == u"=" || typed == u"\n") {
        pressKey(u'=');
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The result must be in the display before OK closes the window and the callback runs.
        pressKey(u'=');
        defaultButton()->click();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return false;
    // Letters, Tab and the like stop here.
    default: return true;
    }
}

} // namespace zun
