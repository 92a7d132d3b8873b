/*
 * Checks the six-neighbour rule, node naming, path search and a geometry helper of PathSearch. The
 * search test adds its nodes, builds the graph once and then searches it. One path vector serves
 * every search, so slots left over from a success would show after a failure.
 */
#include "src/playfield/PathSearch.h"

#include <gtest/gtest.h>

TEST(PathSearchTest, NeighbourSlotsShiftOddRowsTowardsHigherColumns)
{
    std::array<PathSearch::Slot, 6> slots;
    PathSearch::getNeighbourSlots(2, 5, slots);
    const std::array<PathSearch::Slot, 6> even = {{{1, 4}, {1, 5}, {2, 4}, {2, 6}, {3, 4}, {3, 5}}};
    EXPECT_EQ(slots, even);
    PathSearch::getNeighbourSlots(3, 5, slots);
    const std::array<PathSearch::Slot, 6> odd = {{{2, 5}, {2, 6}, {3, 4}, {3, 6}, {4, 5}, {4, 6}}};
    EXPECT_EQ(slots, odd);
    EXPECT_EQ(PathNode::getPathNodeName(3, -2), "3_-2");
}

TEST(PathSearchTest, FindsAPathAroundAGapAndFailsAcrossAWall)
{
    PathSearch search;
    // Rows 0 to 4, columns 0 to 4, without column 2 in rows 0 to 3.
    for (int row = 0; row <= 4; ++row) {
        for (int column = 0; column <= 4; ++column) {
            // Neighbouring columns differ by at most one, so the halves meet only at (4, 2) and
            // the path must detour through row 4.
            if (column != 2 || row == 4) {
                search.addNode(row, column);
            }
        }
    }
    search.buildGraph();
    std::vector<PathSearch::Slot> path;
    ASSERT_TRUE(search.search(0, 0, 0, 4, path));
    // The path is stored goal first and ends with the start slot.
    EXPECT_EQ(path.front(), PathSearch::Slot(0, 4));
    EXPECT_EQ(path.back(), PathSearch::Slot(0, 0));
    for (size_t i = 1; i < path.size(); ++i) {
        std::array<PathSearch::Slot, 6> around;
        PathSearch::getNeighbourSlots(path[i].first, path[i].second, around);
        EXPECT_NE(std::find(around.begin(), around.end(), path[i - 1]), around.end()) << i;
    }
    EXPECT_FALSE(search.search(0, 0, 9, 9, path));
    EXPECT_TRUE(path.empty());
    // (7, 7) is now a node, but none of its six neighbours is, so it stays unreachable.
    search.addNode(7, 7);
    EXPECT_FALSE(search.search(0, 0, 7, 7, path));
    search.clear();
    EXPECT_TRUE(search.getNodeMap().getNodes().empty());
}

TEST(PathSearchTest, NormalVectorEndPoint)
{
    // The midpoint (0, 1) moved sideways by 1.5 times the length 2 gives (3, 1).
    const engine::Vec2 p = PathSearch::getNormalVectorEndPoint(engine::Vec2(0, 2), engine::Vec2(0, 0), 1.5f);
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
}
