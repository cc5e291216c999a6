// A button that shows one of the program's small marks. The keyboard focus passes it by.
#pragma once

#include "platform/window/Glyphs.h"

#include <QPushButton>

namespace zun {

class GlyphButton final : public QPushButton {
public:
    // The name is what assistive software calls the button.
    GlyphButton(Glyph glyph, const QString& name, QWidget* parent);

    Glyph glyph() const { return m_glyph; }
    void setGlyph(Glyph glyph);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph m_glyph;
};

} // namespace zun
