/*
 * Drives inner windows with simulated mouse and key input on the headless screen, then checks
 * which window reacted, where the focus went, how the windows stack and where they lie. A Form
 * shows itself as it is constructed, so the order of declaration matters: a modal window holds
 * back those shown before it. The click counter of a Form tells whether input got through.
 */
#include "headless/Headless.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ProgramWindow.h"
#include "platform/window/WindowChrome.h"
#include "platform/window/WindowHost.h"
#include "support/Input.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zun::test {
namespace {

using Answer = MessageBox::Answer;
using testing::ElementsAre;

struct Form : InnerWindow {
    Form(const QString& title, const QRect& bounds, bool modal = false)
    {
        auto* panel = new QWidget;
        auto* column = new QVBoxLayout(panel);
        // The widgets have no parent until the layout hands them to the panel. Their order here is
        // also the Tab order that a later test walks through.
        for (QWidget* widget : std::initializer_list<QWidget*>{first, second, button})
            column->addWidget(widget);
        connect(button, &QPushButton::clicked, [this] { ++clicks; });
        setContent(panel);
        setTitle(title);
        setGeometry(bounds);
        setModal(modal);
        show();
    }

    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QPushButton* button = new QPushButton("Go");
    int clicks = 0;
};

class Windows : public testing::Test {
protected:
    Windows() { showHeadlessScreen(); }

    // Titles from the bottom window to the top one.
    static QStringList order()
    {
        QStringList titles;
        for (const InnerWindow* window : WindowHost::instance().windows())
            titles += window->title();
        return titles;
    }

    // The areas span x from 20 to 319, 400 to 699 and 800 to 1099, so no window placed in one
    // covers a button in another.
    const QRect left{20, 20, 300, 200};
    const QRect middle{400, 20, 300, 200};
    const QRect right{800, 20, 300, 200};
};

TEST_F(Windows, AModalWindowKeepsAllInputFromThoseBelowWithoutDisablingThem)
{
    Form below("below", left);
    new QShortcut(Qt::Key_F5, below.content(), [&] { ++below.clicks; });
    click(below.second);
    Form modal("modal", middle, true);

    click(below.button);
    click(below.first);
    // A direct call bypasses the mouse. The modal window must keep the keyboard even then, so the
    // x lands in its own first field.
    below.first->setFocus();
    press(Qt::Key_F5);
    type("x");
    EXPECT_EQ(below.clicks, 0);
    EXPECT_EQ(below.first->text(), "");
    EXPECT_EQ(modal.first->text(), "x");
    EXPECT_TRUE(below.button->isEnabled());

    modal.hide();
    click(below.button);
    press(Qt::Key_F5);
    EXPECT_EQ(below.clicks, 2);
}

TEST_F(Windows, ModalWindowsCloseInAnyOrderAndTheFocusComesBackAsAWindowSwitch)
{
    struct FocusLog : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
                reasons += static_cast<QFocusEvent*>(event)->reason();
            // The filter only listens; returning true would keep the event from the field.
            return false;
        }
        QList<Qt::FocusReason> reasons;
    } log;
    Form base("base", left);
    click(base.second);
    // Installed after the click, so the focus gained by the mouse is not logged.
    base.second->installEventFilter(&log);
    Form lower("lower", middle, true);
    Form upper("upper", right, true);

    // The upper window is still modal, so hiding the lower one must not free the base window.
    lower.hide();
    click(base.button);
    EXPECT_EQ(base.clicks, 0);
    upper.hide();
    type("back");
    EXPECT_EQ(base.second->text(), "back");
    // One loss as the lower window appears, one gain as the upper one hides. Further entries would
    // mean that the focus passed through the base window in between.
    EXPECT_THAT(log.reasons, ElementsAre(Qt::ActiveWindowFocusReason, Qt::ActiveWindowFocusReason));
}

TEST_F(Windows, AWindowShownLaterIsUsableAndAnOwnedOneStaysAboveItsOwner)
{
    Form modal("modal", left, true);
    Form owned("owned", middle);
    owned.setOwner(&modal);
    Form other("other", right);
    click(other.button);
    EXPECT_EQ(other.clicks, 1);

    // The click raises the modal window and its owned one with it, which leaves the other window
    // beneath a modal one. Its count therefore stays at 1, though it took a click before.
    click(modal.first);
    EXPECT_THAT(order(), ElementsAre("other", "modal", "owned"));
    EXPECT_TRUE(modal.isActive());
    click(owned.button);
    click(other.button);
    EXPECT_EQ(owned.clicks, 1);
    EXPECT_EQ(other.clicks, 1);
}

TEST_F(Windows, TabGoesRoundOneWindowAndEnterPressesItsDefaultButton)
{
    Form other("other", left);
    Form form("form", middle);
    form.setDefaultButton(form.button);
    for (QWidget* expected : std::initializer_list<QWidget*>{form.second, form.button, form.first}) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(expected->hasFocus());
    }
    press(Qt::Key_Return);
    // With the default button disabled, the second Enter adds nothing. Backtab then skips that
    // button, going from the first field to the second.
    form.button->setEnabled(false);
    press(Qt::Key_Return);
    EXPECT_EQ(form.clicks, 1);
    press(Qt::Key_Backtab);
    EXPECT_TRUE(form.second->hasFocus());
}

TEST_F(Windows, FocusAskedForInAHiddenWindowWaitsUntilItShows)
{
    Form hidden("hidden", left);
    hidden.hide();
    Form shown("shown", middle);
    InnerWindow::requestFocus(*hidden.second);
    EXPECT_TRUE(shown.first->hasFocus());
    hidden.show();
    EXPECT_TRUE(hidden.second->hasFocus());
}

TEST_F(Windows, TheUserMovesResizesMaximisesRollsUpAndClosesAWindow)
{
    Form form("form", middle);
    drag(&form, {100, 14}, {150, 114});
    EXPECT_EQ(form.geometry(), QRect(450, 120, 300, 200));
    // The corner drag makes the window 350 by 220, with its right edge at x = 800. The left edge
    // is then pulled far past that and stops at the smallest width, 140, hence 800 - 140 = 660.
    drag(&form, {299, 199}, {349, 219});
    drag(&form, {0, 100}, {1000, 100});
    const QRect normal(660, 120, ResizeBorder::SMALLEST_WINDOW.width(), 220);
    EXPECT_EQ(form.geometry(), normal);

    doubleClick(&form, QPoint(20, 14));
    EXPECT_EQ(form.geometry(), QRect(QPoint(), HEADLESS_SCREEN));
    click(buttonOf(&form, TitleBar::ICONIFY));
    EXPECT_TRUE(form.isMaximised() && form.isIconified() && !form.first->isVisible());
    click(buttonOf(&form, TitleBar::MAXIMISE));
    EXPECT_EQ(form.geometry(), normal);
    EXPECT_TRUE(form.first->isVisible());

    form.setResizable(false);
    // Pulled outwards, so the smallest width cannot be what holds the edge.
    drag(&form, {0, 100}, {-50, 100});
    EXPECT_EQ(form.geometry(), normal);

    form.setCloseAction([] {});
    click(buttonOf(&form, TitleBar::CLOSE));
    EXPECT_TRUE(form.isShown());
    form.setCloseAction({});
    click(buttonOf(&form, TitleBar::CLOSE));
    EXPECT_THAT(order(), ElementsAre());
}

TEST_F(Windows, AMessageBoxAnswersOnceAfterItHasLeftTheScreen)
{
    // The default is the second button, No, so Tab moves on to Cancel. Qt writes a literal
    // ampersand in a button text as two.
    const std::pair<std::function<void()>, Answer> cases[] = {
        {[] { click(buttonOf(topWindow(), "Save && quit")); }, Answer::Yes},
        {[] { press(Qt::Key_Return); }, Answer::No},
        {[] { press(Qt::Key_Tab), press(Qt::Key_Return); }, Answer::Cancel},
        {[] { press(Qt::Key_Escape); }, Answer::Closed},
        {[] { click(buttonOf(topWindow(), TitleBar::CLOSE)); }, Answer::Closed},
    };
    for (const auto& [act, expected] : cases) {
        QList<Answer> answers;
        const QPointer<MessageBox> box = MessageBox::open(
            {.text = "Sure?", .buttons = Message::Buttons::YesNoCancel, .labels = {"Save & quit"}, .defaultButton = 1},
            [&](Answer answer) {
                EXPECT_EQ(topWindow(), nullptr);
                answers += answer;
            });
        act();
        EXPECT_THAT(answers, ElementsAre(expected));
        EXPECT_FALSE(box);
    }
}

TEST_F(Windows, AMessageBoxStaysOnTheScreenWhateverItsText)
{
    Form corner("corner", {1200, 850, 300, 200});
    // Markup must appear as typed; one word of 3000 letters and 500 lines must not push the box
    // off the screen.
    for (const QString& text : {QString("<b>short</b>"), QString(3000, 'W'), QString("line\n").repeated(500)}) {
        MessageBox* box = MessageBox::open({.text = text, .kind = MessageKind::Error, .owner = corner.button});
        EXPECT_TRUE(WindowHost::instance().rect().contains(box->geometry()));
        EXPECT_EQ(box->findChild<QTextEdit*>()->toPlainText(), text);
        press(Qt::Key_Return);
    }
}

} // namespace
} // namespace zun::test
