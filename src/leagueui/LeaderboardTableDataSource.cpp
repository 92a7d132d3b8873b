/*
 * Feeds the league table from LeaderboardManager through a lazily filled pool of retained cells,
 * one per row. A request makes the missing cell, reads the row's entry into a record, settles the
 * Facebook and highlight fields and hands the record to the cell. Cells stay tied to their index,
 * so one row's cell is not reused for another.
 */
#include "src/leagueui/LeaderboardTableDataSource.h"

#include "src/league/LeaderboardManager.h"
#include "src/leagueui/LeaderboardTableCell.h"

LeaderboardTableDataSource::LeaderboardTableDataSource(const LeaderboardTableCellInfo& info)
    : info_(info), cells_(kRowCount, nullptr)
{
}

LeaderboardTableDataSource::~LeaderboardTableDataSource()
{
    for (LeaderboardTableCell* cell : cells_) {
        if (cell != nullptr)
            cell->release();
    }
}

engine::Size LeaderboardTableDataSource::cellSizeForTable(TableView*)
{
    return engine::Size(info_.width, info_.height);
}

unsigned LeaderboardTableDataSource::numberOfCellsInTableView(TableView*)
{
    return kRowCount;
}

TableViewCell* LeaderboardTableDataSource::tableCellAtIndex(TableView*, unsigned idx)
{
    if (cells_.size() < idx + 1u)
        cells_.resize(idx + 1u, nullptr);
    LeaderboardPlayerInfo record;
    const int row = static_cast<int>(idx);
    if (cells_[idx] == nullptr) {
        record.rank = row;
        cells_[idx] = LeaderboardTableCell::createCell(info_, record);
        // createCell returns an autoreleased cell; this reference keeps it in the pool until the
        // destructor releases it.
        cells_[idx]->retain();
    }
    LeaderboardManager* league = LeaderboardManager::sharedInstance();
    if (league->getRankListEntry(row, record)) {
        record.hasFacebook = !record.facebookID.empty();
        if (record.hasFacebook) {
            record.avatarID = -2;
            record.playerID = -2;
        }
        // The highlight follows the local place, whatever the entry's own flag says.
        if (league->getLocalPlayerInfo().rank == row)
            record.isLocalPlayer = true;
    } else {
        // The record of an already existing cell still has its default rank here, so the place is
        // set even without an entry.
        record.rank = row;
    }
    cells_[idx]->updatePlayerInfo(record);
    return cells_[idx];
}

void LeaderboardTableDataSource::updateCellPlayerName(const std::string& name, int row)
{
    // The range is checked before cells_[row] is read.
    if (row < 0 || static_cast<size_t>(row) >= cells_.size() || cells_[row] == nullptr)
        return;
    cells_[row]->updatePlayerName(name);
}
