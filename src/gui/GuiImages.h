// Components as JPEG pictures: gui.saveImage, gui.imageAsHex, and the preview that a double click offers.
#pragma once

namespace zun {

class GuiComp;

namespace GuiDefs {

// Enters the three functions. start() calls it.
void addImageFunctions();

// Greys the component and asks whether to hand it to the script's preview method. Does nothing without such a method,
// or while the question is open.
void onPreview(GuiComp& component);

} // namespace GuiDefs
} // namespace zun
