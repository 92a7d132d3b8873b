/*
 * Supplies the old store's table with its rows. The constructor only sizes the cache; a row's cell
 * is built when cellAtRow is first asked for it, whether by the table or by the scene, and the
 * same cell is handed out afterwards. The cache holds its own reference to each cell until the
 * destructor, so callers only borrow the pointers.
 */
#include "src/menus/GameStoreDataSource.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "src/router/GameManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/menus/GameStoreCell.h"

GameStoreDataSource::GameStoreDataSource(GameStoreScene* scene)
    : scene_(scene), cells_(GameManager::sharedInstance()->getTotalStorePacksCount() + 3, nullptr)
{
}

GameStoreDataSource::~GameStoreDataSource()
{
    engine::log("[INFO] ~GameStoreDataSource");
    for (GameStoreCell* cell : cells_)
        if (cell != nullptr)
            cell->release();
}

engine::Size GameStoreDataSource::cellSizeForTable(TableView*)
{
    return engine::Size(engine::Director::sharedDirector()->getWinSize().width,
                        ScreenAdapter::sharedInstance()->getUiScale() * 104);
}

unsigned GameStoreDataSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<unsigned>(cells_.size());
}

TableViewCell* GameStoreDataSource::tableCellAtIndex(TableView*, unsigned idx)
{
    return cellAtRow(idx);
}

GameStoreCell* GameStoreDataSource::cellAtRow(unsigned idx)
{
    if (idx >= cells_.size())
        return nullptr;
    if (cells_[idx] == nullptr) {
        const int row = static_cast<int>(idx);
        GameStoreCell* cell = nullptr;
        // The kind follows from the position: 6 packs make 9 rows, with 0 and 8 as spacers, 1 for
        // video and 2 to 7 for packs.
        if (idx == 0 || idx + 1 == cells_.size())
            cell = GameStoreCell::createEmptyCell(scene_, row);
        else if (idx == 1)
            cell = GameStoreCell::createVideoAdsCell(scene_, row);
        else
            cell = GameStoreCell::createNormalCell(scene_, row);
        cell->retain();
        cells_[idx] = cell;
    }
    return cells_[idx];
}
