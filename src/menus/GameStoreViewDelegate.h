#pragma once

#include "src/widgets/TableViewDelegate.h"

class GameStoreScene;

// Passes the old store table's row touches and clicks to the rows while the scene takes touches,
// and its scrolls to the scroll bar; touches in the top strip are left to the control layer.
class GameStoreViewDelegate : public TableViewDelegate {
public:
    explicit GameStoreViewDelegate(GameStoreScene* scene) : scene_(scene) {}

    void tableCellTouchedBegan(TableView* table, TableViewCell* cell) override;
    void tableCellTouchedCanceled(TableView* table, TableViewCell* cell) override;
    void tableCellClicked(TableView* table, TableViewCell* cell) override;
    void tableCellTouchedEnd(TableView* table, TableViewCell* cell) override;
    bool isTouchBeProcessedByOtherLayer(engine::Touch* touch) override;
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView*) override {}

private:
    bool reaches(const TableViewCell* cell) const;

    GameStoreScene* scene_;
};
