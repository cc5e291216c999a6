// The pseudo-class `gui`: the functions with which scripts make, run, fill and report their components.
#pragma once

namespace zun {

class GuiComp;
class SysCall;

namespace GuiDefs {

// Enters the members. Gui::start() calls it.
void start();

// Gives `gui.screen` its value for the rest of the run.
void settleScreen();

// The first argument of a `gui` function; null, after a report, when it is no component.
GuiComp* componentArg(SysCall& call);

} // namespace GuiDefs
} // namespace zun
