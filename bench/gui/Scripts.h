// Runs scripts for the GUI's benchmarks, on a booted runtime with a shown screen.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun::bench {

// Boots the runtime once and shows its screen, so that what is measured has the runtime's fonts and theme.
void startRuntime();

// Loads a class with these members, in which `Self` stands for its name, and gives a new object of it.
Value makeObject(const QString& members);

// Calls a method of the object. An error in any script ends the program, since it would spoil the figures.
void call(const Value& object, const QString& method, NodeList args = {});

} // namespace zun::bench
