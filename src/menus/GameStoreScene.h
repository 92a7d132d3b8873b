#pragma once

#include "src/menus/GameStoreSceneAlertDelegate.h"
#include "src/gameui/UIBaseScene.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Animation;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
} // namespace engine
class AlertDialogLayer;
class ConfirmDialogLayer;
class DigitsLabel;
class GameStoreCell;
class GameStoreDataSource;
class GameStoreSceneControlLayer;
class GameStoreSceneHost;
class GameStoreViewDelegate;
class TableView;
class VerticalScrollBar;

// The older full-screen store of coins, fire balls and bumpers: a table of packs, and items
// flying from a granted row to their counters with sparks. Back returns to the main menu.
class GameStoreScene : public UIBaseScene {
public:
    static constexpr int kFlightsPerKind = 5;

    static engine::Scene* scene();
    static GameStoreScene* create();
    GameStoreScene();
    ~GameStoreScene() override;
    void onEnterTransitionDidFinish() override {}

    void onUserRatedForFreeCoins();
    void addCoinsWhenUserRated();
    void onUserViewVideoAdsForFreeCoins();
    void onAdsVideoIsReadyToPlay();
    void onCellIsTouched(GameStoreCell* cell);
    void addLogParameters(std::map<std::string, std::string>& parameters) const;
    void onPurchaseSuccess(int type, GameStoreCell* cell);
    void onPurchaseCoinsSuccess(int count);
    void onPurchaseFireBallssSuccess(int count);
    void onPurchaseBumpersSuccess(int count);
    void collectCoin();
    void collectFireBall();
    void collectBumer();
    void onCoinIsCollected(engine::Sprite*) {}
    void onFireBallIsCollected(engine::Sprite*) {}
    void onBumperIsCollected(engine::Sprite*) {}
    void onParticleReachedTarget(engine::ParticleSystem* particle);
    void updateScrollBar();
    bool isTouchProcessedByControlLayer(const engine::Touch* touch) const;
    void onBackbuttonPressed();
    void onCloseButtonTouchBegan();
    void onCloseButtonTouchEnded();
    void showupWithAnimation();
    void hideWithAnimation();
    void hide();
    void hideAlertDialog();
    void hideConfirmDialog();
    void destroyConfirmDialog();
    void hideBlackMaskAndWaitingIndicator();

    void setHost(GameStoreSceneHost* host) { host_ = host; }
    engine::Sprite* getCloseButton() const { return closeButton_; }
    float getCloseButtonScale() const { return closeButtonScale_; }
    TableView* getTableView() const { return tableView_; }
    GameStoreDataSource* getDataSource() const { return dataSource_; }
    VerticalScrollBar* getScrollBar() const { return scrollBar_; }
    GameStoreSceneControlLayer* getControlLayer() const { return controlLayer_; }
    int getSelectedPack() const { return selectedPack_; }
    int getCoinFlights() const { return coinFlights_; }
    int getFireBallFlights() const { return fireBallFlights_; }
    int getBumperFlights() const { return bumperFlights_; }
    const std::vector<engine::Sprite*>& getCoinSprites() const { return coinSprites_; }
    const std::vector<engine::ParticleSystem*>& getCoinSparks() const { return coinSparks_; }

    // Where each kind's items fly, showing how many of that kind this visit has granted.
    DigitsLabel* getCoinCounter() const { return coinCounter_; }
    DigitsLabel* getFireBallCounter() const { return fireBallCounter_; }
    DigitsLabel* getBumperCounter() const { return bumperCounter_; }
    // An alert or a confirm layer over the store, which the store itself never opens: held
    // (retained and added to the scene) until hideAlertDialog() or hideConfirmDialog() lets it go.
    void setAlertDialog(AlertDialogLayer* alert);
    void setConfirmDialog(ConfirmDialogLayer* confirm);
    AlertDialogLayer* getAlertDialog() const { return alertDialog_; }
    ConfirmDialogLayer* getConfirmDialog() const { return confirmDialog_; }

private:
    void addBackground();
    void addTableAndScrollBar();
    void addTitle();
    void addFlyingItems();
    void addCloseButton();
    void addCounters();
    void observe(const char* name, void (GameStoreScene::*handler)());
    // One flight step of a kind; `animate` spins the item.
    void collect(std::vector<engine::Sprite*>& sprites, std::vector<engine::ParticleSystem*>& sparks,
                 const engine::Vec2& start, int& flights, DigitsLabel* counter, const char* key,
                 void (GameStoreScene::*collected)(engine::Sprite*), bool animate);
    // (Re)starts a kind's flight tick when count > 0, its counter climbing by count.
    void startFlights(int count, DigitsLabel* counter, const char* key, void (GameStoreScene::*tick)());
    // `held` lets its layer go and holds `layer` in its place.
    template <typename Dialog>
    void holdDialog(Dialog*& held, Dialog* layer);

    GameStoreSceneControlLayer* controlLayer_ = nullptr;
    VerticalScrollBar* scrollBar_ = nullptr;
    GameStoreDataSource* dataSource_ = nullptr;
    GameStoreViewDelegate* viewDelegate_ = nullptr;
    TableView* tableView_ = nullptr;
    DigitsLabel* coinCounter_ = nullptr;
    DigitsLabel* fireBallCounter_ = nullptr;
    DigitsLabel* bumperCounter_ = nullptr;
    AlertDialogLayer* alertDialog_ = nullptr;
    ConfirmDialogLayer* confirmDialog_ = nullptr;
    std::vector<engine::Sprite*> coinSprites_;
    std::vector<engine::Sprite*> fireBallSprites_;
    std::vector<engine::Sprite*> bumperSprites_;
    std::vector<engine::ParticleSystem*> coinSparks_;
    std::vector<engine::ParticleSystem*> fireBallSparks_;
    std::vector<engine::ParticleSystem*> bumperSparks_;
    engine::Animation* coinAnimation_ = nullptr;
    engine::Vec2 coinStart_;
    engine::Vec2 fireBallStart_;
    engine::Vec2 bumperStart_;
    int coinFlights_ = 0;
    int fireBallFlights_ = 0;
    int bumperFlights_ = 0;
    int selectedPack_ = -1;
    GameStoreSceneAlertDelegate alertDelegate_{this};
    GameStoreSceneHost* host_ = nullptr;
    engine::Sprite* closeButton_ = nullptr;
    float closeButtonScale_ = 1.0f;
};
