/*
 * Keeps one node per slot, looked up by its "row_column" name; inserting a slot again returns the
 * node already there.
 */
#include "src/playfield/PathNodeMap.h"

PathNode* PathNodeMap::insertNode(int row, int column)
{
    auto& slot = nodes_[PathNode::getPathNodeName(row, column)];
    if (slot == nullptr) {
        slot = std::make_unique<PathNode>(row, column);
    }
    return slot.get();
}

PathNode* PathNodeMap::findNode(int row, int column) const
{
    const auto it = nodes_.find(PathNode::getPathNodeName(row, column));
    return it == nodes_.end() ? nullptr : it->second.get();
}

void PathNodeMap::reset()
{
    // Edges stay, so a graph once built can be searched again.
    for (auto& entry : nodes_) {
        entry.second->visited = false;
        entry.second->previous = nullptr;
        entry.second->cost = 0;
    }
}
