#pragma once

#include "src/widgets/TableViewDelegate.h"

class GameLevelSelectScene;

// Forwards the list-style level selection's row touches to the rows while the scene takes
// touches, and its scrolling to the scene's scroll bar.
class GameLevelsViewDelegate : public TableViewDelegate {
public:
    explicit GameLevelsViewDelegate(GameLevelSelectScene* scene) : scene_(scene) {}

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView*) override {}
    void tableCellTouchedBegan(TableView* table, TableViewCell* cell) override;
    void tableCellTouchedCanceled(TableView* table, TableViewCell* cell) override;
    void tableCellClicked(TableView* table, TableViewCell* cell) override;
    void tableCellTouchedEnd(TableView* table, TableViewCell* cell) override;
    bool isTouchBeProcessedByOtherLayer(engine::Touch* touch) override;

private:
    bool reaches(const TableViewCell* cell) const;

    GameLevelSelectScene* scene_;
};
