#pragma once

#include "src/router/GameManager.h"
#include "src/router/GameSceneFactory.h"
#include "src/router/GameServices.h"

#include <map>
#include <string>
#include <vector>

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

// The menus' services, keeping the analytics events logged through them, installed in the
// router for the object's life.
class RecordingMenusServices : public MenusServices {
public:
    RecordingMenusServices() : previous_(&GameManager::services()) { GameManager::setServices(this); }
    ~RecordingMenusServices() override { GameManager::setServices(previous_); }
    RecordingMenusServices(const RecordingMenusServices&) = delete;
    RecordingMenusServices& operator=(const RecordingMenusServices&) = delete;

    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
        bool timed;
        bool ended;
        bool operator==(const Event& other) const
        {
            return name == other.name && parameters == other.parameters && timed == other.timed && ended == other.ended;
        }
    };

    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters, bool timed) override
    {
        events_.push_back({name, parameters, timed, false});
    }
    void logEndTimedEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override
    {
        events_.push_back({name, parameters, false, true});
    }

    std::vector<Event> events_;

private:
    GameServices* previous_;
};
