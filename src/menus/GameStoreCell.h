#pragma once

#include "engine/math/Vec2.h"
#include "src/widgets/TableViewCell.h"

#include <vector>

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
} // namespace engine
class GameStoreScene;

enum GameStoreCellType : int {
    GameStoreCellTypeEmpty = 0,
    GameStoreCellTypeNormal = 1,
    GameStoreCellTypeVideoAds = 2,
};

// One row of the old store: a framed bar picturing a pack's coins, fire balls and bumpers with
// their counts, the free-coins video row, or an empty spacer. The row's index is its pack type.
class GameStoreCell : public TableViewCell {
public:
    static GameStoreCell* createEmptyCell(GameStoreScene* scene, int index);
    static GameStoreCell* createNormalCell(GameStoreScene* scene, int index);
    static GameStoreCell* createVideoAdsCell(GameStoreScene* scene, int index);
    ~GameStoreCell() override;

    void onCellTouchBegan() override;
    void onCellTouchCanceled() override;
    // Every visible row hears the end of a touch; only the tapped one hears the click and buys.
    void onCellTouchEnded() override;
    void onCellIsClicked() override;
    // Shifts the row's nodes by (2, -2) with a click when pressed, back when released.
    void update();
    bool shouldShowRateButton() const;
    void updateAdsVideoButtonState();
    // The rating has paid: the cart comes back with the coins of a plain pack.
    void hideRatingForFreeCoinsButtonAndLabels();

    int getIndex() const { return index_; }
    GameStoreCellType getCellType() const { return cellType_; }
    bool isShownPressed() const { return isShownPressed_; }
    const std::vector<engine::Node*>& getNodes() const { return nodes_; }
    const engine::Vec2& getCoinPoint() const { return coinPoint_; }
    const engine::Vec2& getFireBallPoint() const { return fireBallPoint_; }
    const engine::Vec2& getBumperPoint() const { return bumperPoint_; }
    engine::LabelBMFont* getCoinCountLabel() const { return coinCountLabel_; }
    engine::Sprite* getCart() const { return cart_; }
    engine::Sprite* getVideoButton() const { return videoButton_; }
    engine::Sprite* getVideoButtonDisabled() const { return videoButtonDisabled_; }

private:
    GameStoreCell(GameStoreScene* scene, int index, GameStoreCellType type);
    static GameStoreCell* make(GameStoreScene* scene, int index, GameStoreCellType type);
    void addBar(float width);
    void addRateButton(const engine::Vec2& at);
    void addVideoButton(const engine::Vec2& at);
    void addGoods(int coins, int fireBalls, int bumpers, float width);
    // A picture or label added to the row and recorded for the press offset.
    engine::Node* keep(engine::Node* node);
    // A kept atlas-frame sprite, retained when `retained` is given.
    engine::Sprite* keepFrame(const char* frame, const engine::Vec2& at, float scale,
                              engine::Sprite** retained = nullptr);
    engine::LabelBMFont* addTitleAndCount(const char* title, int count, float x, float titleY, float countY,
                                          bool single);

    bool isDisabled_ = false;
    bool isPressed_ = false;
    engine::Sprite* leftCap_ = nullptr;
    engine::Sprite* middle_ = nullptr;
    engine::Sprite* rightCap_ = nullptr;
    engine::LabelBMFont* coinCountLabel_ = nullptr;
    std::vector<engine::Node*> nodes_;
    GameStoreCellType cellType_;
    GameStoreScene* scene_;
    bool isShownPressed_ = false;
    engine::Sprite* cart_ = nullptr;
    engine::Sprite* rateButton_ = nullptr;
    engine::Sprite* rateLabel_ = nullptr;
    engine::Sprite* videoButton_ = nullptr;
    engine::Sprite* videoButtonDisabled_ = nullptr;
    engine::Sprite* watchVideoLabel_ = nullptr;
    engine::Sprite* rateFreeLabel_ = nullptr;
    engine::Sprite* videoFreeLabel_ = nullptr;
    int index_;
    engine::Vec2 coinPoint_;
    engine::Vec2 fireBallPoint_;
    engine::Vec2 bumperPoint_;
};
