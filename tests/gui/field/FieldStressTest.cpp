// Random input on fields whose handlers move the focus, change each other and open messages.

#include "gui/field/FieldTest.h"

#include <random>

namespace zun::test {
namespace {

using FieldStress = FieldTest;

TEST_F(FieldStress, TheUserCanAlwaysGetBackToTheForm)
{
    // The handlers share one turn counter, so what an event does depends on all events before it:
    // every third focus of a moves on to d, and d disables a or hides b by turns.
    runFields(R"(<Field.number a max=50 event=onA/> <Field.time b auto=true event=onB/> <Field.percent c readOnly=true/>
        <Field.date d limit=[[#2020-01-05]] event=onD/>)",
              R"(int turn = 0;
        void onA(native source, symbol event) { if (event == $focus && ++turn % 3 == 0) d.focus = true; }
        void onB(native source, symbol event) { if (event == $modified) a.value = ++turn % 2 == 0 ? "99" : ""; }
        void onD(native source, symbol event) { a.enable = ++turn % 4 != 0; b.visible = turn % 5 != 0; })");
    // The fixed seed makes a failing step number repeatable.
    std::mt19937 random(1);
    const auto pick = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
    const QStringList ids{"first", "a", "b", "c", "d", "last"};
    const QStringList texts{"7", "99", ":", "2020-1-5", "2020-1-6", "*2"};
    const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Delete};
    for (int step = 0; step < 600; ++step) {
        const QString id = pick(ids);
        switch (random() % 5) {
        case 0: type(pick(texts)); break;
        case 1: press(pick(keys)); break;
        // onD can hide b, and a hidden widget can't be clicked.
        case 2: field(id)->isVisible() ? click(field(id)) : void(); break;
        case 3: button(id)->isVisible() ? click(button(id)) : void(); break;
        default:
            // Closing a message may run handlers that open the next one. Five closings in a row
            // without reaching the form count as a trap. OK can be disabled, in which case Cancel
            // is the way out.
            for (int closed = 0; topWindow()->isModal(); ++closed) {
                ASSERT_LT(closed, 5) << "step " << step;
                QAbstractButton* ok = buttonOf(topWindow(), "OK");
                click(ok->isEnabled() ? ok : buttonOf(topWindow(), "Cancel"));
            }
        }
    }
}

} // namespace
} // namespace zun::test
