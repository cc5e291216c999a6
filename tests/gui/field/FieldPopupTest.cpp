/*
 * Opens the calculator, clock and calendar that belong to number, time and date fields, works them
 * by button, key and list, and checks what reaches the field. FieldPopups holds the helpers, which
 * act on whatever window is topmost, so a popup must be open when they are called. Some checks
 * compare pixels on the screen, because a popup has to redraw at once after a step and not just
 * hold the right state. FieldLooks repeats one test in both font sizes.
 */
#include "gui/field/FieldTest.h"
#include "misc/Calendar.h"
#include "misc/Format.h"
#include "platform/window/Theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace zun::test {
namespace {

class FieldPopups : public FieldTest {
protected:
    // The top window is looked up again for each name, so a name after OK or Cancel is sought in
    // the window underneath.
    static void push(std::initializer_list<QString> names)
    {
        for (const QString& name : names)
            click(buttonOf(topWindow(), name));
    }

    static QLineEdit& display() { return *topWindow()->findChild<QLineEdit*>(); }

    // Matches the whole text and gives null when no label has it, which lets tests check for a
    // heading.
    static QLabel* label(const QString& text)
    {
        const auto labels = topWindow()->findChildren<QLabel*>();
        const auto found = std::ranges::find(labels, text, &QLabel::text);
        return found == labels.end() ? nullptr : *found;
    }

    // The cells of the calendar's days that are drawn with a box, as the screen shows them, and the colour inside it.
    static std::pair<QStringList, QColor> boxedDays()
    {
        QStringList days;
        QColor inside;
        for (QLabel* cell : label("1")->parentWidget()->findChildren<QLabel*>()) {
            const int middle = cell->height() / 2;
            // The top row, at y = 0, isn't part of the days. A box shows at the left edge of a
            // cell, halfway down, and its filling four pixels further in.
            if (cell->y() > 0 && colourAt(cell, QPoint(0, middle)) != Theme::WINDOW) {
                days << cell->text();
                inside = colourAt(cell, QPoint(4, middle));
            }
        }
        return {days, inside};
    }

    // The pixels in which the screen shows the top window otherwise than it would paint itself now. Its round corners
    // let what lies behind show through, so only the pixels that it paints opaquely count.
    static int stalePixels()
    {
        const QImage shown = shownImage(topWindow());
        QImage painted(topWindow()->size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        topWindow()->render(&painted, {}, {}, QWidget::DrawChildren);
        int stale = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb pixel = painted.pixel(x, y);
                stale += qAlpha(pixel) == 255 && pixel != shown.pixel(x, y);
            }
        }
        return stale;
    }

    static void choose(QComboBox* list, int row)
    {
        click(list);
        // A row outside the visible part of the list can't be clicked, so it is scrolled into view
        // before its place is taken.
        list->view()->scrollTo(list->model()->index(row, 0));
        const QPoint at = list->view()->visualRect(list->model()->index(row, 0)).center();
        hover(list->view()->viewport(), at);
        click(list->view()->viewport(), at);
    }
};

TEST_F(FieldPopups, TheCalculatorStoresAndCommitsOnOkOnly)
{
    runFields("<Field.currency c value=1234.5 max=5000 event=onEvent/>");
    click(button("c"));
    ASSERT_EQ(topWindow()->title(), "Calculator");
    EXPECT_EQ(display().text(), "1234.5");
    push({"*", "2", "=", "Cancel"});
    EXPECT_EQ(get("c", "value"), "1234.5");
    EXPECT_EQ(out(), "c active\n");

    click(button("c"));
    push({"C", "OK"});
    // C followed by OK changes nothing in the field, so no event is sent.
    EXPECT_EQ(out(), "");

    doubleClick(field("c"));
    push({"C", "2", "+", "3", "OK"});
    // Clicking OK takes what stands before an operation that is still open, here the 2 of 2 + 3.
    // Return, further down, works the operation out first: 2 * 9999 = 19998, which is over 5000.
    EXPECT_EQ(shown("c"), "$2.00");
    EXPECT_EQ(out(), "c modified\n");
    EXPECT_EQ(get("last", "focus"), "true");

    click(button("c"));
    type("*9999");
    press(Qt::Key_Return);
    EXPECT_EQ(warning(), "Value $19,998.00 greater than allowed max (now reset to the maximum value).");
    EXPECT_EQ(out(), "c active\nc modified\n");
}

TEST_F(FieldPopups, TheCalculatorTakesOnlyItsOwnKeys)
{
    runFields("<Field.number n auto=true precision=8 value=null/>");
    EXPECT_FALSE(button("n")->isVisible());
    click(field("n"));
    type("1a 23");
    press(Qt::Key_Tab);
    press(Qt::Key_Left);
    press(Qt::Key_Backspace);
    push({"4"});
    // The letter and the space are dropped, which leaves 123. Tab does nothing, Left steps before
    // the 3, and Backspace removes the 2. The pushed 4 goes to the end.
    EXPECT_EQ(display().text(), "134");
    display().setSelection(0, 1);
    push({"/"});
    type("=");
    // With the 1 selected and 34 left beside it, the result is 1 / 34.
    EXPECT_EQ(display().text(), "0.029411764705882353");
    type("/0");
    press(Qt::Key_Enter);
    // Dividing by zero gives no number, so the value is null after Enter.
    EXPECT_EQ(get("n", "value"), "null");

    click(field("n"));
    type("1/10000000");
    press(Qt::Key_Enter);
    EXPECT_EQ(shown("n"), "0.00000010");
}

TEST_F(FieldPopups, TheClockWrapsWithoutCarrying)
{
    runFields("<Field.time t value=90000/> <Field.time brief value=59.9 max=3599/>");
    click(button("t"));
    // 90000 seconds are 25 hours, which the clock holds at 23.
    EXPECT_EQ(topWindow()->title(), "23:00:00");
    push({"Hour +", "Sec. -"});
    choose(topWindow()->findChild<QComboBox*>("Min."), 5);
    // The hour went from 23 to 0 and the second from 0 to 59, without taking a minute. OK then
    // stores 5 * 60 + 59 = 359.
    EXPECT_EQ(topWindow()->title(), "00:05:59");
    push({"OK"});
    EXPECT_EQ(get("t", "value"), "359");

    click(button("brief"));
    push({"Hour +"});
    // The maximum of 3599 lies below a full hour, so the hour can't move.
    EXPECT_EQ(topWindow()->title(), "00:00:59");
    push({"Min. +"});
    topWindow()->requestClose();
    // Closing the window drops the added minute. The field holds whole seconds, so 59.9 reads as
    // 59.
    EXPECT_EQ(get("brief", "value"), "59");
}

TEST_F(FieldPopups, WhatThePopupsShowFollowsEveryStepAtOnce)
{
    runFields("<Field.currency c value=1234.5/> <Field.time t value=3725/> <Field.date d value=[#2024-03-01]/>");
    const auto pushing = [](const QString& name) { return std::function<void()>([=] { push({name}); }); };
    const auto choosing = [](const QString& list, int row) {
        return std::function<void()>([=] { choose(topWindow()->findChild<QComboBox*>(list), row); });
    };
    // The steps for one field stand together, because a change of field cancels the open popup and
    // loses what was entered.
    const std::pair<QString, std::function<void()>> steps[] = {
        {"c", pushing("*")},
        {"c", pushing("2")},
        {"c", pushing("=")},
        {"c", [] { type("+1"); }},
        {"c", [] { press(Qt::Key_Backspace); }},
        {"c", pushing("C")},
        {"t", pushing("Hour +")},
        {"t", pushing("Sec. -")},
        {"t", choosing("Min.", 5)},
        {"d", [] { click(label("31")); }},
        {"d", pushing("Next year")},
        {"d", choosing({}, 1)},
    };
    QString open;
    for (int step = 0; step < std::ssize(steps); ++step) {
        const auto& [id, act] = steps[step];
        if (open != id) {
            // exchange() gives the field of the step before, which is empty at the first step,
            // when there is no popup to cancel.
            if (!std::exchange(open, id).isEmpty())
                push({"Cancel"});
            click(button(id));
            EXPECT_EQ(stalePixels(), 0) << qPrintable(id);
        }
        act();
        EXPECT_EQ(stalePixels(), 0) << step;
    }
}

TEST_F(FieldPopups, TheCalendarGreysDaysOutsideTheLimit)
{
    runFields("<Field.date d value=[#2024-03-14] limit=[$([#2024-03-10], [#2024-03-20])] event=onEvent/>");
    click(button("d"));
    ASSERT_TRUE(label("Thu 14") && label("2024"));
    // Columns are 36 apart and rows 26, with Sunday first. 1 March 2024 is a Friday, column 5 of
    // the first row, and the 31st is a Sunday in the sixth.
    EXPECT_EQ(label("1")->geometry(), QRect(5 * 36 + 4, 26, 32, 26));
    EXPECT_EQ(label("31")->geometry(), QRect(4, 6 * 26, 32, 26));
    // The limits themselves are allowed days. The 10th is a Sunday and so differs in colour from
    // the 20th, while the 9th lies outside.
    const std::tuple<QString, QColor, bool> days[] = {
        {"9", Theme::OUTLINE, false}, {"10", Theme::DANGER, true}, {"20", Theme::ACCENT, true}};
    for (const auto& [day, colour, bold] : days) {
        EXPECT_EQ(label(day)->palette().color(QPalette::WindowText), colour);
        EXPECT_EQ(label(day)->font().bold(), bold);
    }

    // A day outside the limit can be picked, but its box has the disabled colour, and neither OK
    // nor Return takes it.
    click(label("25"));
    EXPECT_TRUE(label("Mon 25"));
    EXPECT_EQ(boxedDays(), std::pair(QStringList{"25"}, Theme::WINDOW));
    EXPECT_EQ(colourAt(label("25"), QPoint(0, 13)), Theme::DISABLED_TEXT);
    EXPECT_FALSE(buttonOf(topWindow(), "OK")->isEnabled());
    press(Qt::Key_Return);
    click(label("20"));
    EXPECT_EQ(boxedDays(), std::pair(QStringList{"20"}, Theme::SURFACE));
    EXPECT_EQ(colourAt(label("20"), QPoint(0, 13)), Theme::ACCENT);
    push({"OK"});
    EXPECT_EQ(shown("d"), "2024-03-20");
    EXPECT_EQ(out(), "d active\nd modified\n");
}

TEST_F(FieldPopups, TheCalendarDrawsTheBoxOnThePressedDayAtOnce)
{
    runFields("<Field.date d value=[#2024-03-01]/>");
    click(button("d"));
    EXPECT_EQ(boxedDays(), std::pair(QStringList{"1"}, Theme::SURFACE));
    const std::function<void()> steps[] = {
        [] { click(label("31")); }, [] { click(label("20")); },
        [] { click(label("20")); }, [] { choose(topWindow()->findChild<QComboBox*>(), 3); },
        [] { click(label("5")); },  [] { push({"Next year"}); },
    };
    // A change of month or year keeps the day and moves the weekday: 20 March 2024 is a Wednesday,
    // 20 April a Saturday.
    const QString headings[] = {"Sun 31", "Wed 20", "Wed 20", "Sat 20", "Fri 5", "Sat 5"};
    const QString boxed[] = {"31", "20", "20", "20", "5", "5"};
    for (int step = 0; step < std::ssize(steps); ++step) {
        steps[step]();
        ASSERT_TRUE(label(headings[step])) << step;
        EXPECT_EQ(boxedDays(), std::pair(QStringList{boxed[step]}, Theme::SURFACE)) << step;
    }
    screenshot("field-popup-d-pressed", topWindow());
    push({"OK"});
    EXPECT_EQ(shown("d"), "2025-04-05");
}

TEST_F(FieldPopups, TheCalendarCarriesMissingDaysForward)
{
    runFields("<Field.date d value=[#2023-01-31]/>");
    click(button("d"));
    auto* months = topWindow()->findChild<QComboBox*>();
    choose(months, 1);
    // February 2023 has 28 days, so its day 31 runs on to 31 - 28 = 3 March, and the list of
    // months follows.
    EXPECT_TRUE(label("Fri 3"));
    EXPECT_EQ(months->currentText(), "Mar");
    press(Qt::Key_Escape);
    EXPECT_NE(topWindow()->title(), "Calendar");
    EXPECT_EQ(get("d", "value"), "2023-01-31");

    // 29 February 2024 likewise becomes 1 March 2025. The calendar goes no further back than 1900,
    // so the last case stays as it is.
    const std::array<QString, 3> cases[] = {{"[#2024-02-29]", "Next year", "2025-03-01"},
                                            {"[#1901-05-05]", "Previous year", "1900-05-05"},
                                            {"[#1900-05-05]", "Previous year", "1900-05-05"}};
    for (const auto& [start, step, result] : cases) {
        set("d", "value", start);
        click(button("d"));
        push({step});
        press(Qt::Key_Return);
        EXPECT_EQ(get("d", "value"), result);
    }
}

TEST_F(FieldPopups, TheCalendarKeepsATimeOnlyWhereThePatternShowsOne)
{
    runFields(R"(<Field.date empty format="MMMM d, yyyy"/>
        <Field.date timed format="yyyy-MM-dd HH:mm" value=[#2024-03-14 10:30:00]/>)");
    const QString thisMonth = formatDate(Calendar::now(), "yyyy-MM");
    // Without a value the calendar opens at the current month.
    for (const QString id : {"empty", "timed"}) {
        click(button(id));
        click(label("15"));
        push({"OK"});
    }
    EXPECT_EQ(get("empty", "value"), thisMonth + "-15");
    // The time of day survives the change of date.
    EXPECT_EQ(get("timed", "value"), "2024-03-15 10:30:00");
}

TEST_F(FieldPopups, AResultForAFieldThatHasGoneIsDropped)
{
    runFields("<Field.number n/>", "void drop() { form -= n; n = null; }");
    // The QPointer turns null when the widget is deleted, which shows that the popup has outlived
    // its field before OK is pushed.
    const QPointer<QWidget> gone = field("n");
    click(button("n"));
    call("drop");
    Collector::collect();
    settle();
    EXPECT_FALSE(gone);
    push({"5", "OK"});
    EXPECT_EQ(topWindow()->title(), "Form");
}

class FieldLooks : public FieldPopups, public testing::WithParamInterface<bool> {};

TEST_P(FieldLooks, TheTextsOfThePopupsFit)
{
    // Comes before the fields are made, so that they are built with the chosen font.
    Theme::setLargeFont(GetParam());
    runFields(R"(<Field.currency c value=1234.5/> <Field.time t value=3725/>
        <Field.date d value=[#2024-05-29] limit=[$([#2024-05-06], [#2024-05-30])]/>
        <Field.percent readOnly=true value=12.5/> <Field.number enable=false value=7/>
        <Field.date auto=true align=$west value=[#2024-05-29]/> <Field.number border=$line bgColor="#ffffcc" value=1/>)");
    const QString size = GetParam() ? "-large" : "";
    type("42");
    screenshot("fields" + size);
    for (const QString id : {"c", "t", "d"}) {
        click(button(id));
        // A QLabel without an indent of its own reports -1, which counts as 0 here.
        for (const QLabel* text : topWindow()->findChildren<QLabel*>())
            EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()) + std::max(text->indent(), 0), text->width())
                << qPrintable(text->text());
        screenshot("field-popup-" + id + size, topWindow());
        push({"Cancel"});
    }
}

INSTANTIATE_TEST_SUITE_P(FontSizes, FieldLooks, testing::Bool());

} // namespace
} // namespace zun::test
