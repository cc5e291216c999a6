/*
 * Builds the launcher's page and paints what lies behind its controls. The constructor creates the
 * controls, which are public so that their owner can fill and connect them, and stacks them on a
 * card of fixed width with the help of functions that make the heading, the form and the row of
 * buttons. The screen paints the background and the card's face itself. ProgressTrack holds the
 * place of a moving block, which its caller steps with advance and clears with rest; it has no
 * timer of its own.
 */
#include "launcher/LauncherScreen.h"

#include "launcher/Icons.h"
#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace zun {
namespace {

constexpr int CARD_WIDTH = 660;
constexpr int BLOCK_WIDTH = 120;

constexpr char NOTE[] = "To run Online, you must have access to the Internet.\n"
                        "To run Offline, you need to have run at least once Online.\n"
                        "\n"
                        "Run mode applies to Online only:\n"
                        "'Production' mode points you to the live production server (for normal users).\n"
                        "'Test Mode' points you to the system test server (for testers only).\n"
                        "'Dev Mode' points you to the development server (for developers only).";

template <class Widget, class... Args>
Widget* named(const char* name, Args... args)
{
    // Created without a parent. The widget gets one, and with it an owner, when its layout is
    // installed on the card.
    auto* widget = new Widget(args...);
    widget->setObjectName(name);
    return widget;
}

// Plain text only, since a failure may quote the server.
QLabel* label(const char* name, const QColor& colour, const QString& text = {})
{
    auto* label = named<QLabel>(name, text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, int spacing)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // Takes up the spare width, which keeps the widgets together at the left.
    layout->addStretch();
    return layout;
}

QLayout* makeHeading(QLabel* status)
{
    auto* logo = new QLabel;
    logo->setPixmap(LauncherIcons::logo().pixmap(48));
    auto* name = new QLabel("Zunari");
    QFont large;
    large.setPixelSize(24);
    large.setBold(true);
    name->setFont(large);

    auto* heading = new QGridLayout;
    heading->setHorizontalSpacing(14);
    heading->setVerticalSpacing(0);
    // The logo spans both rows, with the name and the status beside it in the column that takes
    // the spare width.
    heading->addWidget(logo, 0, 0, 2, 1);
    heading->addWidget(name, 0, 1);
    heading->addWidget(status, 1, 1);
    heading->setColumnStretch(1, 1);
    return heading;
}

} // namespace

ProgressTrack::ProgressTrack()
{
    setFixedHeight(6);
}

void ProgressTrack::advance()
{
    // In a track narrower than the block this is 0, and the block stays at the left edge.
    const int farthest = std::max(0, width() - BLOCK_WIDTH);
    // After a rest the block starts from 0, so the first step shows it at 20. In a track 596
    // pixels wide the farthest place is 476: the block goes 20, 40, up to 460, then 476, where the
    // clamp shortens the step and the direction turns. The way back is 456, 436, down to 16 and 0.
    m_blockLeft = std::clamp(m_blockLeft.value_or(0) + m_progStep, 0, farthest);
    if (m_blockLeft == 0 || m_blockLeft == farthest)
        m_progStep = -m_progStep;
    update();
}

void ProgressTrack::rest()
{
    m_blockLeft.reset();
    // The block may have been on its way back. With a negative step the next run would spend its
    // first call standing at the left edge.
    m_progStep = std::abs(m_progStep);
    update();
}

void ProgressTrack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBox(painter, rect(), 3, Theme::DESKTOP, Qt::transparent);
    if (m_blockLeft)
        drawBox(painter, QRect(*m_blockLeft, 0, BLOCK_WIDTH, height()), 3, Theme::ACCENT, Qt::transparent);
}

LauncherScreen::LauncherScreen()
    : online(named<QLineEdit>("online")), offline(named<QLineEdit>("offline")),
      prodMode(new QRadioButton("Production")), testMode(new QRadioButton("Test Mode")),
      devMode(new QRadioButton("Dev Mode")), largeFont(new QCheckBox("Large Font")), showLog(new QCheckBox("Show Log")),
      runOnlineButn(new QPushButton(LauncherIcons::online(Theme::SURFACE), "Run Online")),
      runOfflineButn(new QPushButton(LauncherIcons::offline(Theme::TEXT), "Run Offline")),
      exitButn(new QPushButton(LauncherIcons::exit(Theme::TEXT), "Exit")), status(label("status", Theme::MUTED_TEXT)),
      feedback(label("feedback", Theme::DANGER)), progress(new ProgressTrack), m_card(new QWidget),
      m_backgroundFill(Theme::DESKTOP)
{
    // The order of adding is the order of the Tab key.
    auto* card = new QVBoxLayout(m_card);
    card->setContentsMargins(32, 28, 32, 28);
    card->setSpacing(18);
    card->addLayout(makeHeading(status));
    card->addWidget(progress);
    card->addWidget(feedback);
    card->addLayout(makeForm());
    card->addWidget(label("note", Theme::MUTED_TEXT, NOTE));
    card->addLayout(makeButtons());
    // The side margins of 32 each count towards this, which leaves 596 for the contents.
    m_card->setFixedWidth(CARD_WIDTH);

    auto* page = new QVBoxLayout(this);
    // The stretches share the spare height 2 to 3, so the card sits a little above the middle: of
    // 500 spare pixels about 200 go above it.
    page->addStretch(2);
    page->addWidget(m_card, 0, Qt::AlignHCenter);
    page->addStretch(3);

    // A hidden widget takes no room in the layout, so the card grows when a failure is shown.
    feedback->hide();
    feedback->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Radio buttons with the same parent exclude one another, so checking one settles all three.
    // ZUNMobile reads the mode as soon as the screen exists.
    prodMode->setChecked(true);
}

QLayout* LauncherScreen::makeForm()
{
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(16);
    form->setVerticalSpacing(12);
    form->addRow("Run mode", row({prodMode, testMode, devMode}, 20));
    form->addRow("Online", online);
    form->addRow("Offline", offline);
    form->addRow("Options", row({largeFont, showLog}, 20));
    return form;
}

QLayout* LauncherScreen::makeButtons()
{
    Theme::emphasise(*runOnlineButn);
    for (QPushButton* button : {runOnlineButn, runOfflineButn, exitButn}) {
        button->setMinimumSize(132, 36);
        button->setIconSize(LauncherIcons::ON_BUTTON);
        button->setAutoDefault(true); // Enter presses the one that has the focus
    }
    QHBoxLayout* buttons = row({runOnlineButn, runOfflineButn}, 10);
    // Comes after the stretch that row has added, so it stands alone at the right edge.
    buttons->addWidget(exitButn);
    return buttons;
}

void LauncherScreen::setBackgroundFill(const QColor& colour)
{
    m_backgroundFill = colour;
    update();
}

void LauncherScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painted from back to front: the background, the card's shape 3 pixels lower in faint black
    // as its shadow, then the card over it. Qt paints children after their parent, so the controls
    // end up on top.
    painter.fillRect(rect(), m_backgroundFill);
    drawBox(painter, m_card->geometry().translated(0, 3), 10, QColor(0, 0, 0, 22), Qt::transparent);
    drawBox(painter, m_card->geometry(), 10, Theme::SURFACE, Theme::DIVIDER);
}

} // namespace zun
