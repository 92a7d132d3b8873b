#pragma once

#include "src/router/GameSceneFactory.h"
#include "src/router/GameServices.h"

// The router's view of the subsystems up to the menus: the menus' scenes, and the managers its
// rules ask (the daily gift, the ads). The play scene is not built here (tests/app has the road
// into a level).
class MenusSceneFactory : public GameSceneFactory {
public:
    engine::Scene* createScene(GameManager::SceneType type, GameManager::SalesPromotionEntry entry) override;
    std::vector<std::string> picturesOf(GameManager::SceneType type) const override;
};

class MenusServices : public GameServices {
public:
    void initializeAds() override;
    void createDailyFreeGift() override;
    bool isRewardVideoAdsReadyToPlay() override;
    int getRemainedDailyGiftCount() override;
    int getFreeCoinsCountWhenUserWatchedAdsVideo() override;
    int getFreeCoinsCountWhenUserRated() override;
};
