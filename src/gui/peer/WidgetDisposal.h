// Deletes the widgets of components that have gone.
//
// A component goes at any moment: inside the collector, or inside a handler of its own widget. So nothing is deleted
// then. A widget that has been on the screen may be busy further up the stack, and waits for the event loop. One that
// never was goes as soon as another is made, which keeps a script that makes forms in a loop in flat memory.
#pragma once

class QWidget;

namespace zun::WidgetDisposal {

// Called for each new widget, to learn whether it is ever shown.
void watch(QWidget& widget);

void add(QWidget& widget);
void deleteUnshown();

} // namespace zun::WidgetDisposal
