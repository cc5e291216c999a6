// The wedges of a pie or the divisions of a gauge, from the tag's vector of maps or from its model method.
//
// An answer of nothing means that the question failed, which has been reported and ends that step of the drawing.
#pragma once

#include "gui/tags/graph/ModelSource.h"

namespace zun {

class ArcModel {
public:
    explicit ArcModel(ModelSource& source) : m_source(source) {}

    int getCount();
    std::optional<double> getValueAt(int idx);
    Value getTitleAt(int idx) { return itemAt(Globals::TITLE, idx); }
    std::optional<QColor> getColorAt(int idx);

private:
    Value itemAt(const QString& key, int idx);

    ModelSource& m_source;
};

} // namespace zun
