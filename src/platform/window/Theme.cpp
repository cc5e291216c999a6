/*
 * Sets the look of the whole application and offers helpers that adjust single widgets. install()
 * registers the substitute fonts, then sets style, palette and font. Marks for scroll bars and
 * frames are kept as dynamic properties on the widgets, written and read by the paired functions
 * at the end, so no subclass is needed to carry them.
 */
#include "platform/window/Theme.h"

#include "platform/window/FlatStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QScrollBar>
#include <QToolTip>

namespace zun::Theme {

namespace {

constexpr int NORMAL_FONT_SIZE = 12;
constexpr int LARGE_FONT_SIZE = 16;
constexpr char GENERIC_FACE[] = "_sans";
constexpr char FRAME_INSETS[] = "frameInsets";
constexpr char PLAIN_BUTTONS[] = "plainButtons";

QPalette makePalette()
{
    const std::pair<QPalette::ColorRole, QColor> colours[] = {
        {QPalette::Window, WINDOW},
        {QPalette::WindowText, TEXT},
        {QPalette::Base, SURFACE},
        {QPalette::AlternateBase, STRIPE},
        {QPalette::Text, TEXT},
        {QPalette::PlaceholderText, DISABLED_TEXT},
        {QPalette::Button, SURFACE},
        {QPalette::ButtonText, TEXT},
        {QPalette::BrightText, SURFACE},
        {QPalette::Highlight, ACCENT},
        {QPalette::HighlightedText, SURFACE},
        {QPalette::Link, ACCENT},
        {QPalette::LinkVisited, ACCENT},
        {QPalette::ToolTipBase, TEXT},
        {QPalette::ToolTipText, SURFACE},
        {QPalette::Light, SURFACE},
        {QPalette::Midlight, DIVIDER},
        {QPalette::Mid, OUTLINE},
        {QPalette::Dark, DISABLED_TEXT},
        {QPalette::Shadow, MUTED_TEXT},
    };
    QPalette palette;
    for (const auto& [role, colour] : colours)
        palette.setColor(role, colour);
    // The loop above sets a colour for all groups at once, so the disabled ones must come after it
    // or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, DISABLED_TEXT);
    for (const auto role : {QPalette::Base, QPalette::Button})
        palette.setColor(QPalette::Disabled, role, mix(WINDOW, DIVIDER, 0.25));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, OUTLINE);
    return palette;
}

} // namespace

void install()
{
    // Scripts place their widgets by the pixel, so the generic face must have the widths that they count on.
    QFont::insertSubstitutions(GENERIC_FACE, {"Arial", "Liberation Sans", "Helvetica"});
    const QPalette palette = makePalette();
    // The application takes ownership of the style.
    QApplication::setStyle(new FlatStyle);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    setLargeFont(false);
}

void setLargeFont(bool large)
{
    QFont font(GENERIC_FACE);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(large ? LARGE_FONT_SIZE : NORMAL_FONT_SIZE);
    QApplication::setFont(font);
    // Tooltips have a font of their own, which does not follow the application's.
    QToolTip::setFont(font);
}

QFont font()
{
    return QApplication::font();
}

QColor mix(const QColor& from, const QColor& to, qreal share)
{
    // A share of 0 gives the first colour and 1 the second; channels of 100 and 200 with a share
    // of 0.25 give 125. Alpha is mixed in the same way.
    const auto between = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return {between(from.red(), to.red()), between(from.green(), to.green()), between(from.blue(), to.blue()),
            between(from.alpha(), to.alpha())};
}

void emphasise(QAbstractButton& button)
{
    QPalette palette = button.palette();
    // The disabled group is left alone, so an emphasised button that is disabled looks like any
    // other disabled one.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, ACCENT);
        palette.setColor(group, QPalette::ButtonText, SURFACE);
    }
    button.setPalette(palette);
}

void setPlainButtons(QScrollBar& bar, bool plain)
{
    bar.setProperty(PLAIN_BUTTONS, plain);
    // Setting a dynamic property does not repaint the bar.
    bar.update();
}

bool hasPlainButtons(const QWidget& bar)
{
    // A bar that was never marked has no such property, which reads as false.
    return bar.property(PLAIN_BUTTONS).toBool();
}

void setFrameInsets(QFrame& frame, const QMargins& insets)
{
    // Stops before the style is asked again for nothing. A frame without the property reads as
    // having insets of 0, so setting 0 on a new frame also ends here.
    if (insets == frameInsets(frame))
        return;
    frame.setProperty(FRAME_INSETS, QVariant::fromValue(insets));
    frame.setFrameStyle(frame.frameStyle()); // has the frame ask the style again
}

QMargins frameInsets(const QWidget& frame)
{
    return frame.property(FRAME_INSETS).value<QMargins>();
}

} // namespace zun::Theme
