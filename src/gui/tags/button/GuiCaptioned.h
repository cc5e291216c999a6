// What labels and buttons have in common: a picture, and the compass points that place it and the text.
#pragma once

#include "gui/button/CaptionWidgets.h"
#include "gui/tags/GuiComp.h"
#include "gui/util/Images.h"

namespace zun {

class GuiCaptioned : public GuiComp {
public:
    static const PropTable& props();

    const Caption& caption() const { return m_face->caption(); }
    const QString& getTitle() const { return caption().text; }
    void setTitle(const QString& title) { change(&Caption::text, title); }
    void setAlign(Qt::Alignment align) { change(&Caption::align, align); }

    void trace(Tracer& tracer) override;

protected:
    // init() names the widget's face, once.
    void setFace(CaptionFace& face) { m_face = &face; }
    CaptionFace& face() const { return *m_face; }

    // For a tag that shows its caption in a second place.
    virtual void captionChanged() {}

private:
    template <class Piece>
    void change(Piece Caption::*piece, const Piece& value)
    {
        Caption changed = caption();
        changed.*piece = value;
        m_face->setCaption(std::move(changed));
        captionChanged();
    }

    template <Qt::Alignment Caption::*piece>
    std::optional<QString> getCompassPoint() const;
    template <Qt::Alignment Caption::*piece>
    void setCompassPoint(const PropWrite& write);
    void setImage(const PropWrite& write);

    CaptionFace* m_face = nullptr;
    ImageProperty m_image;
};

} // namespace zun
