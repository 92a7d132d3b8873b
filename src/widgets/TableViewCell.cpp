/*
 * Creates cells as autoreleased nodes; a fresh cell shows no row.
 */
#include "src/widgets/TableViewCell.h"

TableViewCell* TableViewCell::create()
{
    return engine::createAutoreleased<TableViewCell>();
}
