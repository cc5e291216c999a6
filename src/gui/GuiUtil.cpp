/*
 * Small helpers that keep no state of their own. Colour texts are read in two steps, the prefix
 * and then the digits, and parseColor() and isColor() share both, so they agree on what a colour
 * is. The geometry rests on a single rule for one axis, applied to x and y alike, and a point is
 * treated as a rectangle of one pixel.
 */
#include "gui/GuiUtil.h"

#include "gui/tags/GuiComp.h"

#include <QGuiApplication>

namespace zun::GuiUtil {

namespace {

// Measured with the prefix: "0x112233" has 8 characters and is opaque, while "0x80112233" has 10
// and "#80112233" has 9, so their top byte is the opacity.
constexpr qsizetype LONGEST_OPAQUE_TEXT = 8;

qsizetype colourPrefixLength(const QString& text)
{
    // A prefix counts only when something follows it, so "#" and "0x" by themselves give 0.
    if (text.size() > 1 && text.startsWith('#'))
        return 1;
    return text.size() > 2 && text.startsWith("0x", Qt::CaseInsensitive) ? 2 : 0;
}

// The low 32 bits of the hexadecimal number that the text starts with.
std::optional<QRgb> leadingHex(QStringView text)
{
    std::optional<QRgb> number;
    for (const QChar letter : text) {
        const qsizetype digit = QStringView(u"0123456789abcdefABCDEF").indexOf(letter);
        if (digit < 0)
            break;
        // The capitals stand at 16 to 21 in the string, so 6 is taken off: "A" at 16 becomes 10.
        // Each shift pushes older bits out at the top, so of more than eight digits the last eight
        // count.
        number = number.value_or(0) << 4 | QRgb(digit < 16 ? digit : digit - 6);
    }
    return number;
}

} // namespace

QColor parseColor(Env* env, Location location, const AbsNode& value)
{
    const QString text = value.toString();
    const qsizetype start = colourPrefixLength(text);
    if (start == 0 && env)
        env->error(location, "invalid color: " + text + R"( ("0x..." or "#..." format expected))");
    // Reading stops at the first character that is no digit, so "#12zz" is 0x000012. Without an
    // environment, a text that lacks the prefix is read too: "ff0000" gives red.
    if (const std::optional<QRgb> number = leadingHex(QStringView(text).sliced(start)))
        return text.size() > LONGEST_OPAQUE_TEXT ? QColor::fromRgba(*number) : QColor::fromRgb(*number);
    if (env)
        env->error(location, "invalid color: ", &value);
    return Qt::white;
}

bool isColor(const QString& text)
{
    const qsizetype start = colourPrefixLength(text);
    return start > 0 && leadingHex(QStringView(text).sliced(start));
}

QString mkColorString(const QColor& colour)
{
    // Qt writes the colour as "#rrggbb", and mid(1) drops the "#".
    return "0x" + colour.name(QColor::HexRgb).mid(1);
}

GuiComp* getGuiComp(Env& env, Location location, AbsNode& value)
{
    auto* component = value.as<GuiComp>();
    if (!component && !value.isNull())
        env.error(location, "GUI component expected: " + value.toString());
    return component;
}

// Qt stacks override cursors; this keeps at most one on the stack.
void setCompCursor(std::optional<Qt::CursorShape> shape)
{
    const QCursor* shown = QGuiApplication::overrideCursor();
    if (!shape) {
        if (shown)
            QGuiApplication::restoreOverrideCursor();
    } else if (!shown) {
        QGuiApplication::setOverrideCursor(*shape);
    } else if (shown->shape() != *shape) {
        QGuiApplication::changeOverrideCursor(*shape);
    }
}

QPoint pullInPt(const QRect& bounds, const QPoint& point)
{
    return pullInRect(bounds, {point, QSize(1, 1)}).topLeft();
}

QRect pullInRect(const QRect& bounds, const QRect& rect)
{
    // With bounds from 0 and 100 wide, a length of 30 that starts at 90 moves to 70, and one that
    // starts at -5 moves to 0.
    const auto pull = [](int start, int length, int low, int room) {
        return start < low ? low : std::min(start, low + room - length);
    };
    return {QPoint(pull(rect.x(), rect.width(), bounds.x(), bounds.width()),
                   pull(rect.y(), rect.height(), bounds.y(), bounds.height())),
            rect.size()};
}

} // namespace zun::GuiUtil
