// <Font>: describes a font. A component takes a copy, so a later change shows only when the font is given to it again.
#pragma once

#include "gui/tags/GuiAbsComp.h"
#include "gui/tags/TagRoles.h"

#include <QFont>

namespace zun {

class GuiFont final : public GuiAbsComp, public FontRole {
public:
    static const PropTable& props();

    QFont getFont() const override { return m_font; }
    void setFont(const QFont& font) override;

private:
    void init(Env& env) override;
    Value doUnknownProp(Location location, const QString& name, AbsNode* value) override;

    std::optional<QString> getStyle() const;
    void setStyle(const PropWrite& write);
    void setSize(int size);
    bool isEmbedded() const;
    void setEmbedded(bool embedded);

    QFont m_font;
    int m_size = 0; // as it was written, which the font cannot always hold
};

} // namespace zun
