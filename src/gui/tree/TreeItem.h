// What a tree knows of one node at one place. The same value may stand at several places.
#pragma once

#include "parse/node/AbsNode.h"

#include <optional>

namespace zun {

struct TreeItem {
    TreeItem* parent = nullptr;
    int index = -1; // among the parent's children; -1 for a node that has come since those were listed
    int depth = -1; // the root is not shown, so its children are at 0
    int row = -1;   // when the rows were last made

    // Each is asked for when it is first needed.
    Value node;
    std::optional<bool> leaf;
    std::vector<TreeItem*> children;
    bool listed = false;

    bool failed = false; // the model method could not name the node, or the node has no text
    bool expanded = false;
    bool selected = false;

    bool isLastChild() const { return index + 1 == std::ssize(parent->children); }
};

} // namespace zun
