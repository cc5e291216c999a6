// Scales, moves and turns a picture file into another, for gui.transformImage. Both paths are used as they stand.
//
// A source that ends in ".gif" is done before transform() returns, any other from the event loop.
#pragma once

#include "parse/node/value/PairNode.h"

#include <functional>

namespace zun::ImageTransformer {

struct Job {
    Location location;
    QString sourcePath;
    Ref<PairNode> operations; // lists such as ($scale 0.5 0.5); may be null
    QString destinationPath;
    int destinationSize; // along the diagonal; 0 for none

    // Runs after the writing, and also after a report that it failed; not when the source cannot be decoded.
    std::function<void()> ready;
};

// Throws when there is no source file.
void transform(const Job& job);

} // namespace zun::ImageTransformer
