// A deck of named cards that all fill the container. Which card shows is held by the visibility of the children, not by
// the manager, and each step hides only the first visible one. The gaps lie around the cards.
#pragma once

#include "gui/layout/LayoutManager.h"

namespace zun {

class CardLayout final : public GappedLayout {
public:
    QSize preferredSize(const LayoutItems& items) const override;
    void layOut(const LayoutItems& items, const QRect& area) override;
    void added(LayoutItem& item, const LayoutItems& items) override;
    void removing(LayoutItem& item, const LayoutItems& items) override;

    // Does nothing when no card has the name.
    static void show(const LayoutItems& items, const QString& name);
};

} // namespace zun
