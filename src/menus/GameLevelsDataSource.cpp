/*
 * Supplies the level table with rows, building each on first request and holding it in a cache
 * indexed by row. Row numbers run one ahead of level numbers because of the empty row on top.
 */
#include "src/menus/GameLevelsDataSource.h"

#include "engine/base/Director.h"
#include "src/router/GameManager.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/menus/GameLevelCell.h"
#include "src/menus/GameLevelSelectScene.h"

// Two slots more than there are levels: with 80 levels, rows 0 and 81 are empty and rows 1 to 80
// show levels 0 to 79.
GameLevelsDataSource::GameLevelsDataSource(GameLevelSelectScene* scene)
    : scene_(scene), cells_(GameManager::sharedInstance()->getTotalLevelsCount() + 2, nullptr)
{
}

GameLevelsDataSource::~GameLevelsDataSource()
{
    for (GameLevelCell* cell : cells_)
        if (cell != nullptr)
            cell->release();
}

engine::Size GameLevelsDataSource::cellSizeForTable(TableView*)
{
    return engine::Size(engine::Director::sharedDirector()->getWinSize().width, scene_->getLevelCellHeight());
}

unsigned GameLevelsDataSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<unsigned>(cells_.size());
}

TableViewCell* GameLevelsDataSource::tableCellAtIndex(TableView*, unsigned idx)
{
    if (idx >= cells_.size())
        return nullptr;
    if (cells_[idx] == nullptr) {
        cells_[idx] = makeCell(idx);
        // This reference keeps the row alive while the table is not showing it; the destructor
        // gives it back.
        cells_[idx]->retain();
    }
    return cells_[idx];
}

GameLevelCell* GameLevelsDataSource::makeCell(unsigned idx) const
{
    if (idx == 0 || idx + 1 == cells_.size())
        return GameLevelCell::createEmptyCell(scene_, static_cast<int>(idx));
    const int level = static_cast<int>(idx) - 1;
    // The lock and the scores are read only here, so a cached row keeps the state it was built
    // with.
    if (GameManager::sharedInstance()->isLevelLocked(level))
        return GameLevelCell::createLockedCell(scene_, level);
    int lastScore = 0;
    int bestScore = 0;
    int stars = 0;
    // A level without a stored result keeps the zeros.
    LevelsScoreManager::sharedInstance()->getLevelScores(level, lastScore, bestScore, stars);
    return GameLevelCell::createUnlockedCell(scene_, level, lastScore, bestScore, stars);
}
