// <Icon>: one picture, loaded once, for every `image` property that names it.
//
// A user is served once. While a new picture is on its way the old one is still handed out.
#pragma once

#include "gui/tags/TagRoles.h"
#include "gui/util/Images.h"

namespace zun {

class GuiIcon final : public GuiAbsComp, public IconRole {
public:
    static const PropTable& props();

    // Null while there is no picture.
    const QImage& getImageIcon() const { return m_picture; }

    void waitUntilAvailable(ImageHandler callback) override;
    void trace(Tracer& tracer) override;

private:
    std::optional<QString> getPath() const;
    void setImage(const PropWrite& write);
    void take(const QImage& picture);

    ImageProperty m_image;
    QImage m_picture;
    std::vector<ImageHandler> m_waiting;
};

} // namespace zun
