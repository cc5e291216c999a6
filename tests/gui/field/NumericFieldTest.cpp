/*
 * Drives the numeric fields inside a running form with keys, clicks and script properties, then
 * compares the shown text, the stored value, the fired events and the warnings. Focus starts on
 * "first", so one Tab reaches the field under test and the next one leaves it, which is what
 * commits an edit. Reading out() also empties it, so each check sees the events since the previous
 * one. Reading warning() dismisses the box, so it has to happen before a test goes on with the
 * form.
 */
#include "gui/field/FieldTest.h"

namespace zun::test {
namespace {

using testing::ElementsAre;
using NumericField = FieldTest;

TEST_F(NumericField, HasItsDefaultsAndTooltips)
{
    // Attributes apply in the order written: a format set after the tooltip replaces it with the
    // generated one, as in "lost", while "kept" has them the other way round.
    runFields(R"(<Field.number n/> <Field.currency c/> <Field.percent p/> <Field.time t/> <Field.date d/>
        <Field.currency range max=100/> <Field.number crossed min=5 max=1/> <Field.number own tooltip="Mine" max=9/>
        <Field.date lost tooltip="Mine" format="d/M/yy"/> <Field.date kept format="d/M/yy" tooltip="Mine"/>)");
    const std::array<QString, 3> cases[] = {
        {"n", "value", "null"},
        {"n", "readOnly", "false"},
        {"n", "align", "$east"},
        {"n", "format", "null"},
        {"n", "auto", "false"},
        {"n", "min", "0.0"},
        {"n", "def", "0.0"},
        {"n", "precision", "2"},
        {"n", "fgColor", "0x0000b2"},
        {"n", "tooltip", "null"},
        {"d", "limit", "null"},
        {"c", "tooltip", "Min. Value: $0.00"},
        {"p", "tooltip", "Min. Value: 0.0%"},
        {"t", "tooltip", "Time: hh:mm:ss"},
        {"d", "tooltip", "Date: yyyy-MM-dd"},
        {"range", "tooltip", "Valid Range: $0.00-$100.00"},
        {"crossed", "tooltip", "Invalid Range! 5.00-1.00"},
        {"own", "tooltip", "Mine"},
        {"lost", "tooltip", "Date: d/M/yy"},
        {"kept", "tooltip", "Mine"},
    };
    for (const auto& [id, property, value] : cases)
        EXPECT_EQ(get(id, property), value) << qPrintable(id + '.' + property);

    set("own", "tooltip", "null");
    // Null does not empty the tooltip but brings back the generated text, which from then on
    // follows the bounds.
    EXPECT_EQ(field("own")->toolTip(), "Valid Range: 0.00-9.00");
    set("own", "max", "null");
    EXPECT_EQ(get("own", "tooltip"), "Min. Value: 0.00");
    set("own", "min", "null");
    // A null minimum is stored as the lowest double, so comparisons need no special case for a
    // missing bound.
    EXPECT_EQ(get("own", "min"), "-1.7976931348623157e+308");
}

TEST_F(NumericField, ReportsWrongProperties)
{
    runFields("<Field.number n align=$west/> <Field.date d/>");
    set("n", "align", "$north");
    set("n", "limit", "[1]");
    set("n", "min", "$low");
    set("d", "limit", "5");
    set("d", "min", "5");
    // A refused property leaves the old value in place, and the next one is still handled. The
    // limit belongs to dates and min to the other kinds, so each is unknown on the wrong field.
    EXPECT_THAT(errors(),
                ElementsAre("invalid alignment: north", "invalid <Field> property name: limit", "real expected: $low",
                            "vector expected: 5", "invalid <Field> property name: min"));
    EXPECT_EQ(get("n", "align"), "$west");

    // No object of the class is made, so the error must come from reading the markup.
    run(R"(<zun> class Timed { <Field.time t format="0"/> } </zun>)");
    EXPECT_THAT(errors().join('\n').toStdString(), testing::HasSubstr("invalid property: format"));
}

TEST_F(NumericField, TakesValuesFromScripts)
{
    runFields(R"(<Field.number n max=100/> <Field.number whole precision=0/> <Field.time t/>
        <Field.date d value=[#2020-01-05] format="dd/MM/yyyy"/>)");
    EXPECT_EQ(get("whole", "value"), "0");
    EXPECT_EQ(shown("d"), "05/01/2020");
    // Columns: field, literal, shown text, value. The rows build on each other: the symbol is
    // shown but leaves the 1000.0 of the row before. Numbers are taken as they are, even 1000
    // above the maximum of 100, while strings are parsed like typed text.
    const std::array<QString, 4> cases[] = {
        {"n", "1000", "1000.00", "1000.0"}, {"n", "$word", "$word", "1000.0"},
        {"n", R"("")", "", "null"},         {"n", R"("12.345x")", "12.34", "12.34"},
        {"n", "null", "", "null"},          {"whole", "5000000000.4", "5000000000", "5000000000"},
        {"t", "3725", "01:02:05", "3725"},  {"d", R"("1/feb/21")", "01/02/2021", "2021-02-01"},
        {"d", R"("soon")", "", "null"},
    };
    for (const auto& [id, literal, text, value] : cases) {
        set(id, "value", literal);
        EXPECT_EQ(shown(id), text) << qPrintable(literal);
        EXPECT_EQ(get(id, "value"), value) << qPrintable(literal);
    }
    // This proves that the 1000 above raised no warning.
    EXPECT_EQ(warning(), "");

    set("n", "value", R"("-5")");
    // A string does go through the bounds: "-5" is reset to 0, and the field takes the focus.
    EXPECT_EQ(get("n", "value"), "0.0");
    EXPECT_EQ(warning(), "Value -5.00 less than allowed min (now reset to the minimum value).");
    EXPECT_EQ(get("n", "focus"), "true");
}

TEST_F(NumericField, BindsSavesAndReports)
{
    runFields(R"(<Field.number n key=$count precision=0/> <Field.currency c key=$price/> <Field.time t key=$length/>
        <Field.date d key=$due/>)",
              R"(map record = [$count=>3, $price=>1234.5, $length=>3725, $due=>[#2020-01-05]];
        map saved() { gui.save(form, record); return record; })",
              "gui.bind(form, record);");
    StrBuffer report;
    for (const QString id : {"n", "c", "t", "d", "last"})
        tag(id).toHtml(report, 1);
    // The time is reported as plain grouped seconds, not as hh:mm:ss, and the empty field as a box
    // character.
    EXPECT_EQ(report.getString(), "\t3\t1,234.50\t3,725\t2020-01-05\t&#x25A1");

    enter("n", "7.6");
    enter("c", "20");
    // With precision 0 the typed 7.6 is saved as the whole number 8. The date and the time were
    // not edited and keep their bound values.
    EXPECT_EQ(call("saved"), "[$count=>8, $due=>[#2020-01-05], $length=>3725, $price=>20.0]");
}

TEST_F(NumericField, LeavingCommitsAndFiresModifiedThenFocus)
{
    runFields("<Field.currency c event=onEvent/> <Field.date d event=onEvent/> <Field.time t event=onEvent/>");
    // Tab comes before the typing, so each round commits the previous field and the last one is
    // still being edited after the loop.
    for (const QString text : {"$1,234.50", "2020-Jan-5", "1:30"}) {
        press(Qt::Key_Tab);
        type(text);
    }
    EXPECT_EQ(get("t", "value"), "null");
    click(field("first"));
    // The click on "first" commits the time. A field reports modified before focus, and the next
    // field becomes active after both.
    EXPECT_EQ(out(), "c active\nc modified\nc focus\nd active\nd modified\nd focus\nt active\nt modified\nt focus\n");
    EXPECT_EQ(shown("c") + ' ' + shown("d") + ' ' + shown("t"), "$1,234.50 2020-01-05 01:30:00");
    EXPECT_EQ(get("c", "value") + ' ' + get("d", "value") + ' ' + get("t", "value"), "1234.5 2020-01-05 5400");

    click(field("c"));
    press(Qt::Key_Delete);
    set("c", "focus", "false");
    EXPECT_EQ(get("c", "value"), "null");
    // Taking the focus away by script commits as well, but here d becomes active before c reports
    // modified, and c sends no focus event.
    EXPECT_EQ(out(), "c active\nd active\nc modified\n");
}

TEST_F(NumericField, PassingThroughKeepsWhatIsShown)
{
    // The shown text often can't be read back: "January 5, 2020" does not parse, a two-digit 35
    // would become 1935, and a 12-hour time loses its afternoon. Leaving an untouched field must
    // therefore not parse its text. What does change is precision: 12.34 percent ends as 12.3, and
    // a date whose pattern has no time loses its 10:30.
    const std::pair<QString, QString> cases[] = {
        {"currency %1 min=null value=-1234.5", "-1234.5"},
        {"number %1 value=2500000000.18", "2500000000.18"},
        {R"(number %1 format="Rs. 0.00 per m2" value=12.5)", "12.5"},
        {"percent %1 value=12.34", "12.3"},
        {"time %1 min=null value=-3725", "-3725"},
        {R"(date %1 format="MMMM d, yyyy" value=[#2020-01-05])", "2020-01-05"},
        {R"(date %1 format="dd/MM/yy" value=[#2035-01-05])", "2035-01-05"},
        {R"(date %1 value=[#2020-01-05] format="MM/dd/yyyy")", "2020-01-05"},
        {R"(date %1 format="d/M/yyyy hh:mm a" value=[#2020-01-05 15:30:00])", "2020-01-05 15:30:00"},
        {"date %1 value=[#2020-01-05 10:30:00]", "2020-01-05"},
        {"number %1 readOnly=true value=-50", "-50.0"},
    };
    QString markup;
    for (int i = 0; const auto& [definition, value] : cases)
        markup += "<Field." + definition.arg(QString("f%1").arg(i++)) + "/>";
    runFields(markup);
    // Eleven presses for eleven cases: ten stop at the editable fields, the read-only one is
    // skipped, and the last press lands on "last".
    for (size_t i = 0; i < std::size(cases); ++i)
        press(Qt::Key_Tab);
    EXPECT_EQ(get("last", "focus"), "true");
    for (int i = 0; const auto& [definition, value] : cases)
        EXPECT_EQ(get(QString("f%1").arg(i++), "value"), value) << qPrintable(definition);
}

TEST_F(NumericField, TheButtonCommitsOnceTheUserHasTyped)
{
    runFields("<Field.number n event=onEvent/>");
    click(field("n"));
    press(Qt::Key_Return);
    // Return without typing changes nothing; after typing it turns the button into a tick, but the
    // value stays null until the button is clicked.
    EXPECT_EQ(button("n")->glyph(), Glyph::Calculator);
    type("12");
    press(Qt::Key_Return);
    EXPECT_EQ(button("n")->glyph(), Glyph::Tick);
    EXPECT_EQ(get("n", "value"), "null");
    click(button("n"));
    EXPECT_EQ(button("n")->glyph(), Glyph::Calculator);
    EXPECT_EQ(shown("n"), "12.00");
    EXPECT_EQ(get("last", "focus"), "true");
    // Committing by the button moves the focus on without a focus event.
    EXPECT_EQ(out(), "n active\nn modified\n");
}

TEST_F(NumericField, WarnsOnceWithoutBlocking)
{
    // The script value may exceed the maximum, so merely tabbing through the field corrects it and
    // warns.
    runFields("<Field.number n max=100 value=1000 event=onEvent/>");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(out(), "n active\nn modified\nn focus\n");
    EXPECT_EQ(get("n", "value"), "100.0");
    screenshot("field-warning");
    EXPECT_EQ(warning(), "Value 1000.00 greater than allowed max (now reset to the maximum value).");
    EXPECT_EQ(warning(), "");
    // After the warning the field has the focus again with its text selected, so the typing below
    // replaces it.
    EXPECT_EQ(field("n")->selectedText(), "100.00");

    // The press that ends the edit must not go on to open the other field's pop-up.
    set("last", "auto", "true");
    type("101");
    click(field("last"));
    EXPECT_NE(warning(), "");
    // The warning was dismissed just above, so a pop-up opened by the click would now be the top
    // window.
    EXPECT_EQ(topWindow()->title(), "Form");
}

TEST_F(NumericField, ADefaultBeyondTheMaximumDoesNotTrapTheFocus)
{
    runFields("<Field.number n max=100 def=200/>");
    enter("n", "150");
    EXPECT_NE(warning(), "");
    // The reset value 200 is itself above the maximum. If the warning pulled the focus back as
    // usual, each attempt to leave would warn again.
    EXPECT_EQ(get("n", "value"), "200.0");
    EXPECT_EQ(get("last", "focus"), "true");
}

TEST_F(NumericField, HandlesBadTimesAndDates)
{
    runFields("<Field.time t value=60/> <Field.date d value=[#2020-01-05] limit=[[#2020-01-05]]/>");
    enter("t", ":30");
    EXPECT_EQ(warning(), "Invalid time (reset to empty); expected format: hh:mm:ss");
    // The two strings are joined, so "null" alone also proves that the shown text is empty.
    EXPECT_EQ(get("t", "value") + shown("t"), "null");
    EXPECT_EQ(get("d", "focus"), "true");

    type("2020-1-6");
    press(Qt::Key_Tab);
    // The limit only warns and the date stays. The wildcard covers the time zone, which depends on
    // the machine.
    EXPECT_THAT(warning().toStdString(), testing::MatchesRegex("Date value 'Mon Jan 6 00:00:00 .* 2020' not "
                                                               "validated by its 'limit' property!"));
    EXPECT_EQ(get("d", "value"), "2020-01-06");

    enter("d", "2020-13-01");
    // Unlike a bad time, an unreadable date empties the field silently.
    EXPECT_EQ(warning(), "");
    EXPECT_EQ(get("d", "value") + shown("d"), "null");
}

TEST_F(NumericField, AReadOnlyFieldIsSkippedBothWays)
{
    runFields(R"(<Field.number n readOnly=true bgColor="#ffffcc" event=onEvent/>)");
    set("form", "bgColor", R"("#ccddee")");
    EXPECT_FALSE(button("n")->isVisible());
    // While read-only, the field gives up its own colour for the form's; the own colour is kept
    // and returns once the field is editable again.
    EXPECT_EQ(get("n", "bgColor"), "0xccddee");
    EXPECT_EQ(colourAt(field("n")), QColor(0xccddee));
    press(Qt::Key_Tab);
    EXPECT_EQ(get("last", "focus"), "true");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(get("first", "focus"), "true");
    // Passing over the field commits it once in each direction, without active or focus.
    EXPECT_EQ(out(), "n modified\nn modified\n");

    for (const QString id : {"first", "last"})
        set(id, "readOnly", "true");
    // With every field read-only there is nowhere for the focus to go, and the double click must
    // not open the pop-up either.
    doubleClick(field("n"));
    EXPECT_EQ(topWindow()->title(), "Form");
    out();

    set("n", "readOnly", "false");
    EXPECT_TRUE(button("n")->isVisible());
    EXPECT_EQ(get("n", "bgColor"), "0xffffcc");
    set("n", "enable", "false");
    EXPECT_FALSE(button("n")->isVisible());
}

TEST_F(NumericField, OtherWindowsOnlyBorrowTheKeyboard)
{
    runFields("<Field.date d event=onEvent/>", R"(<Frame other title="Other" x=820 y=0 width=150 height=100/>)");
    click(field("d"));
    type("2020-");
    MessageBox::open({"Warning", "News", MessageKind::Warning});
    EXPECT_EQ(warning(), "News");
    // The rest is added to "2020-", so getting the keyboard back must neither select the text nor
    // commit it.
    type("1-5");
    EXPECT_EQ(out(), "d active\n");

    set("other", "visible", "true");
    // Showing another frame, unlike the message box, does end the edit.
    EXPECT_EQ(get("d", "value"), "2020-01-05");
    EXPECT_EQ(out(), "d modified\nd focus\n");
}

TEST_F(NumericField, AFieldThatWasNeverEnabledCommitsOnlyWhatIsTyped)
{
    // The field is created outside the form and added afterwards. Its value 9 is above the
    // maximum, yet visiting it neither corrects it nor fires modified; only typing does.
    runFields("", "<Field.number late max=5 value=9 event=onEvent/>", "form += late;");
    EXPECT_FALSE(button("late")->isEnabled());
    click(field("late"));
    click(field("first"));
    EXPECT_EQ(out(), "late active\nlate focus\n");
    enter("late", "3");
    EXPECT_EQ(out(), "late active\nlate modified\nlate focus\n");
}

TEST_F(NumericField, SurvivesItsHandlers)
{
    runFields("<Field.number failing event=onFail/> <Field.number leaving event=onLeave/>", R"(
        void onFail(native source, symbol event) { if (event == $modified) throw new Exception("broken"); }
        void onLeave(native source, symbol event) { if (event == $modified) { form -= source; leaving = null; } })");
    enter("failing", "5");
    EXPECT_THAT(errors(), ElementsAre("broken"));
    // The value is stored before the handler runs, so its exception can't undo the edit.
    EXPECT_EQ(get("failing", "value"), "5.0");

    // The handler removes the field in the middle of its own commit and drops the script's
    // reference. The widget may be deleted at once or later, hence the guarded pointer; it just
    // must not stay visible.
    const QPointer<QWidget> leaving = field("leaving");
    enter("leaving", "6");
    EXPECT_TRUE(!leaving || !leaving->isVisible());
}

} // namespace
} // namespace zun::test
