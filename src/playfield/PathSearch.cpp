/*
 * Finds a path between two slots of a hex grid. Nodes are added first, then buildGraph links the
 * ones that touch, and search walks those links using the visited, cost and previous fields of the
 * shared nodes. Each search resets these fields, so results held in the nodes last only until the
 * next one.
 */
#include "src/playfield/PathSearch.h"

#include "engine/base/Log.h"

#include <cmath>
#include <queue>

void PathSearch::getNeighbourSlots(int row, int column, std::array<Slot, 6>& slots)
{
    // The column shift in the rows above and below depends on parity: slot (2, 3) touches columns
    // 2 and 3 there, slot (3, 3) touches columns 3 and 4.
    const int e = row % 2 == 0 ? 1 : 0;
    const int o = 1 - e;
    slots = {Slot(row - 1, column - e), Slot(row - 1, column + o), Slot(row, column - 1),
             Slot(row, column + 1),     Slot(row + 1, column - e), Slot(row + 1, column + o)};
}

// Run once after the last addNode: edges are appended, so a second run would list each neighbour
// twice.
void PathSearch::buildGraph()
{
    std::array<Slot, 6> slots;
    for (const auto& entry : map_.getNodes()) {
        PathNode* node = entry.second.get();
        getNeighbourSlots(node->row, node->column, slots);
        for (const Slot& slot : slots) {
            if (PathNode* neighbour = map_.findNode(slot.first, slot.second)) {
                node->edges.push_back({neighbour, 1});
            }
        }
    }
}

bool PathSearch::search(int startRow, int startColumn, int endRow, int endColumn, std::vector<Slot>& path)
{
    path.clear();
    PathNode* start = map_.findNode(startRow, startColumn);
    PathNode* end = map_.findNode(endRow, endColumn);
    if (start == nullptr || end == nullptr) {
        return false;
    }
    map_.reset();
    const auto higherCost = [](const PathNode* a, const PathNode* b) { return a->cost > b->cost; };
    std::priority_queue<PathNode*, std::vector<PathNode*>, decltype(higherCost)> open(higherCost);
    open.push(start);
    while (!open.empty()) {
        PathNode* node = open.top();
        open.pop();
        node->visited = true;
        for (const PathNode::Edge& edge : node->edges) {
            PathNode* next = edge.neighbour;
            if (next->visited) {
                continue;
            }
            // Marked when queued, not when taken out, so a node enters the queue once and its cost
            // cannot change while the heap orders by it. With every edge weighing 1, the first
            // reach is also the cheapest.
            next->visited = true;
            next->cost = edge.weight + node->cost + next->cost;
            next->previous = node;
            open.push(next);
        }
    }
    if (!end->visited) {
        return false;
    }
    // Equal start and end give a path of one slot.
    for (const PathNode* node = end; node != nullptr; node = node == start ? nullptr : node->previous) {
        path.emplace_back(node->row, node->column);
    }
    return true;
}

void PathSearch::debugPrintGraph() const
{
    for (const auto& entry : map_.getNodes()) {
        engine::log("%s", entry.second->name.c_str());
        for (const PathNode::Edge& edge : entry.second->edges) {
            engine::log("  --> %s", edge.neighbour->name.c_str());
        }
    }
}

engine::Vec2 PathSearch::getNormalVectorEndPoint(const engine::Vec2& p1, const engine::Vec2& p2, float k)
{
    const float dx = p1.x - p2.x;
    const float dy = p1.y - p2.y;
    const engine::Vec2 normal = engine::Vec2(dy, -dx).normalized();
    // The shift depends on the height difference alone: for (0, 0), (0, 4) and k = 0.5 the
    // midpoint (0, 2) moves by 2 to (-2, 2), while points at equal height give their midpoint.
    return (p1 + p2) * 0.5f + normal * std::fabs(dy * k);
}
