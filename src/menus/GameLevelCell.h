#pragma once

#include "src/widgets/TableViewCell.h"

#include <vector>

class GameLevelSelectScene;

enum GameLevelCellType : int {
    GameLevelCellTypeEmpty = 0,
    GameLevelCellTypeUnlocked = 1,
    GameLevelCellTypeLocked = 2,
};

// One full-width row of the list-style level selection: the level's ball and number, its last
// and best score and its stars; a pressed row shifts its pictures down and right.
class GameLevelCell : public TableViewCell {
public:
    static GameLevelCell* createEmptyCell(GameLevelSelectScene* scene, int index);
    static GameLevelCell* createLockedCell(GameLevelSelectScene* scene, int level);
    static GameLevelCell* createUnlockedCell(GameLevelSelectScene* scene, int level, int lastScore, int bestScore,
                                             int stars);

    void onCellTouchBegan() override;
    void onCellTouchCanceled() override;
    void onCellTouchEnded() override;
    void onCellIsClicked() override;

    GameLevelCellType getCellType() const { return cellType_; }
    int getLevelIndex() const { return levelIndex_; }
    bool isShifted() const { return isShifted_; }
    // The row's pictures in the order they were made.
    const std::vector<engine::Node*>& getNodes() const { return nodes_; }

private:
    GameLevelCell(GameLevelSelectScene* scene, GameLevelCellType type, int level, int lastScore, int bestScore,
                  int stars);
    static GameLevelCell* make(GameLevelSelectScene* scene, GameLevelCellType type, int level, int lastScore,
                               int bestScore, int stars);
    void addContent();
    void addStars(float rightEnd, float y, float s);
    void addNextWorldMessage(float centreX, float endHeight, float s);
    void keep(engine::Node* node, int z = 0);
    // Pressed rows sit shifted down and right.
    void followPressedState();

    int levelIndex_;
    int lastScore_;
    int bestScore_;
    int stars_;
    engine::Node* rootNode_ = nullptr;
    bool isNextWorldFirstLevel_ = false;
    bool isPressed_ = false;
    bool isShifted_ = false;
    GameLevelCellType cellType_;
    GameLevelSelectScene* scene_;
    engine::Node* levelLabel_ = nullptr;
    std::vector<engine::Node*> nodes_;
};
