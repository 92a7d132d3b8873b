/*
 * Builds the "row_column" text that names a path node, so row 3, column 4 gives "3_4".
 */
#include "src/playfield/PathNode.h"

std::string PathNode::getPathNodeName(int row, int column)
{
    return std::to_string(row) + "_" + std::to_string(column);
}
