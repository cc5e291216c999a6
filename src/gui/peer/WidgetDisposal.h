// Deletes the widgets of components that have gone.
//
// A component goes at any moment: inside the collector, or inside a handler of its own widget. So nothing is deleted
// then. A widget that has been on the screen may be busy further up the stack, and waits for the event loop. One that
// never was goes as soon as another is made, which keeps a script that makes forms in a loop in flat memory.
#pragma once

class QWidget;

namespace zun::WidgetDisposal {

void add(QWidget& widget);
void deleteUnshown();

} // namespace zun::WidgetDisposal
