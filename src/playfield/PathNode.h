#pragma once

#include <string>
#include <vector>

// One slot of the hex path search's grid, named "row_column".
struct PathNode {
    struct Edge {
        PathNode* neighbour;
        int weight;
    };

    PathNode(int row, int column) : name(getPathNodeName(row, column)), row(row), column(column) {}
    static std::string getPathNodeName(int row, int column);

    std::string name;
    std::vector<Edge> edges;
    bool visited = false;
    PathNode* previous = nullptr;
    int cost = 0;
    int row;
    int column;
};
