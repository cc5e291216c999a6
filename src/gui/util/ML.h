// The runtime's own fixed texts. Each is asked for by its English wording, which is also the text while there is no
// translation. A widget asks when it is made, so a later init() changes only those made afterwards.
#pragma once

#include "parse/node/value/MapNode.h"
#include "parse/node/value/VectorNode.h"

namespace zun::ML {

QString get(const QString& key);

// The data maps each key to a map from locale ids to texts. This also relabels the buttons of message boxes.
void init(MapNode& data, int localeId);

// The keys that want translating; always the same vector.
Ref<VectorNode> getKeys();

} // namespace zun::ML
