// The input controls together, as an application uses them.

#include "gui/GuiTest.h"

namespace zun::test {
namespace {

using FormTest = GuiTest;

TEST_F(FormTest, AFormOfEveryControlSavesWhatItWasBoundToAndWhatTheUserChanged)
{
    // The bound record starts `size` at 20, so the condition on the Save button is false until the
    // user picks 30.
    runForm(R"(<Field.text name key=$name/><Field.number key=$count precision=0/><Field.currency key=$price/>
        <Field.date key=$day/><Field.time key=$hour/><Option.tick paid key=$paid title="Paid"/>
        <Combo size key=$size type=int data=[10, 20, 30] event=ignore/>
        <List key=$towns multiSelect=true data=["Bath", "Hull", "York"]/><Slider key=$share/>
        <Button ok title="Save" enable={size.value == 30} action={save()}/>)",
            R"(map record = map($name => "Ada", $count => 3, $price => 12.5, $day => sys.date(), $hour => 90,
                                $paid => false, $size => 20, $towns => ["Bath", "York"], $share => 40);
        void ignore(native source, symbol event) {}
        void save() {
            map saved = map();
            gui.save(form, saved);
            sys.println(sys.format(saved[$day]) == sys.format(record[$day]), " ", saved[$day] instanceof date);
            saved[$day] = null;
            sys.println(saved);
        })",
            "gui.bind(form, record);");
    EXPECT_EQ(get("ok", "enable"), "false");
    set("name", "focus", "true");
    // The expected text has "Eve" alone, so what is typed here has to replace "Ada" and not extend
    // it.
    type("Eve");
    click(widget("paid"));
    set("size", "focus", "true");
    // Down moves the combo from 20 to 30. This must come before the click on `ok`, which saves
    // nothing while the button is disabled.
    press(Qt::Key_Down);
    click(widget("ok"));
    // The first "true true" speaks for the day, which changes from run to run and is therefore set
    // to null before the map is printed.
    EXPECT_EQ(out().simplified(), R"(true true [$count=>3, $day=>null, $hour=>90, $name=>"Eve", $paid=>true, )"
                                  R"($price=>12.5, $share=>40, $size=>30, $towns=>["Bath", "York"]])");
}

} // namespace
} // namespace zun::test
