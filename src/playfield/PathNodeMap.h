/*
 * Holds nodes through unique_ptr, so the plain pointers given out, and those stored in edges, stay
 * valid until clear() or the map's destruction.
 */
#pragma once

#include "src/playfield/PathNode.h"

#include <map>
#include <memory>
#include <string>

// The path search's nodes by name, owned here.
class PathNodeMap {
public:
    PathNode* insertNode(int row, int column);
    PathNode* findNode(int row, int column) const;
    void reset();
    void clear() { nodes_.clear(); }
    const std::map<std::string, std::unique_ptr<PathNode>>& getNodes() const { return nodes_; }

private:
    std::map<std::string, std::unique_ptr<PathNode>> nodes_;
};
