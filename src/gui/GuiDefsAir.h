// The `gui` functions that need the machine: gui.transformImage, gui.camera and gui.geoLocation.
#pragma once

namespace zun::GuiDefsAir {

// Enters them. No device is touched before a script asks for it.
void start();

} // namespace zun::GuiDefsAir
