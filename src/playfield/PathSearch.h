#pragma once

#include "src/playfield/PathNodeMap.h"

#include "engine/math/Vec2.h"

#include <array>
#include <utility>
#include <vector>

// Lowest-cost path search over hex slots whose odd rows are shifted towards higher columns.
// Nothing in the game uses it.
class PathSearch {
public:
    using Slot = std::pair<int, int>;

    void addNode(int row, int column) { map_.insertNode(row, column); }
    static void getNeighbourSlots(int row, int column, std::array<Slot, 6>& slots);
    void buildGraph();
    // The path from the end back to the start, as (row, column) pairs.
    bool search(int startRow, int startColumn, int endRow, int endColumn, std::vector<Slot>& path);
    void debugPrintGraph() const;
    void clear() { map_.clear(); }
    const PathNodeMap& getNodeMap() const { return map_; }

    // The midpoint of p1 and p2 moved along the unit normal (dy, -dx) by |dy * k|.
    static engine::Vec2 getNormalVectorEndPoint(const engine::Vec2& p1, const engine::Vec2& p2, float k);

private:
    PathNodeMap map_;
};
