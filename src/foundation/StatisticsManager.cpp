/*
 * Turns game happenings into named analytics events with text parameters. Event methods build a
 * name and a small parameter map and pass them to send(), which uses the injected sink if there is
 * one and Flurry otherwise. Uses of power-ups go to the Facebook sink as well, and debug events go
 * to Fabric alone. Played time is a separate job: updateUserStartPlayTime() opens a span and
 * recordUserPlayedTime() adds its whole minutes to the saved total. Level indexes count from 0,
 * while the level numbers in events count from 1.
 */
#include "src/foundation/StatisticsManager.h"

#include "engine/base/SingletonSlot.h"
#include "src/foundation/AppsFlyerProxy.h"
#include "src/foundation/FabricProxy.h"
#include "src/foundation/FlurryProxy.h"
#include "src/foundation/TimeUtilities.h"
#include "src/foundation/UserDataManager.h"

namespace {

constexpr int kClassicMode = 1;

std::string levelNumber(int levelIndex)
{
    return std::to_string(levelIndex + 1);
}

std::string label(const char* const* labels, unsigned count, int value, const char* other)
{
    // The cast turns a negative value into a very large one, so a single comparison rejects both
    // ends: -1 becomes 4294967295 with a 32-bit unsigned and gets the fallback text.
    return static_cast<unsigned>(value) < count ? labels[value] : other;
}

} // namespace

// Flurry is initialised and AppsFlyer told of the launch before the pointer is handed out, and the
// constructor sends nothing, so no event of the shared manager comes ahead of them. A manager
// constructed directly skips both steps. The null sink sends this one's events to Flurry.
StatisticsManager* StatisticsManager::sharedInstance()
{
    static engine::SingletonSlot<StatisticsManager> instance;
    return instance.get([] {
        auto* manager = new StatisticsManager(*UserDataManager::sharedInstance(), nullptr);
        FlurryProxy::initialize();
        AppsFlyerProxy::onAppLaunchUp();
        return manager;
    });
}

StatisticsManager::StatisticsManager(UserDataManager& userData, EventSink sink)
    : userData_(&userData), sink_(std::move(sink))
{
    totalPlayedMinutes_ = userData_->getUserTotalPlayedMinutes();
    referenceTime_ = TimeUtilities::getReferenceTime();
    // Must follow the line above, because secondsSinceReference() measures from referenceTime_.
    startPlayTime_ = secondsSinceReference();
}

double StatisticsManager::secondsSinceReference() const
{
    return TimeUtilities::getSecondsSinceReferenceTime(referenceTime_);
}

// The injected sink replaces Flurry instead of adding to it. It has to accept null params, which
// is how events without parameters arrive. The map is often a local of the calling method, so the
// pointer must not be kept after the call.
void StatisticsManager::send(const std::string& name, const Parameters* params)
{
    if (sink_) {
        sink_(name, params);
    } else {
        FlurryProxy::logEvent(name.c_str(), params, false);
    }
}

void StatisticsManager::sendWithOne(const char* name, const char* key, const std::string& value)
{
    Parameters params;
    params[key] = value;
    send(name, &params);
}

// Restarts the span without booking anything, so time not yet recorded is dropped. Call it when
// play begins, and recordUserPlayedTime() when the time should be counted.
void StatisticsManager::updateUserStartPlayTime()
{
    startPlayTime_ = secondsSinceReference();
}

void StatisticsManager::recordUserPlayedTime()
{
    const double now = secondsSinceReference();
    const double elapsed = now - startPlayTime_;
    // Tested before the minute check, because a span of 10 to 29 seconds returns early below and
    // would otherwise miss this event.
    if (elapsed >= 10 && !userData_->hasRecordFistTimePlayTenSecondsEvent()) {
        userData_->saveFirstTimePlayedTenSecondsEvent();
    }
    // Rounds to the nearest minute: 29 s gives 0, 30 s gives 1, 89 s gives 1 and 90 s gives 2.
    const int minutes = static_cast<int>((elapsed + 30) / 60);
    if (minutes < 1) {
        // The start time stays as it was, so a short span is carried into the next call instead of
        // being lost.
        return;
    }
    totalPlayedMinutes_ += minutes;
    userData_->saveUserTotalPlayedMinutes(totalPlayedMinutes_);
    // Carries the rounding difference over so that it does not build up. After 80 s one minute is
    // booked and the new span starts with 20 s on it; after 100 s two are booked and it starts at
    // minus 20 s.
    startPlayTime_ = now - (elapsed - minutes * 60.0);
}

std::string StatisticsManager::getPowerUpAcquireSourceString(int source)
{
    static const char* const labels[] = {"Unlock",       "Luckywheel", "Purchase",    "LevelPass",
                                         "RatingReward", "Unkown",     "EndlessMode", "VideoAds"};
    // The count passed to label() has to equal the array's length here and in the methods below:
    // too large reads past the end, too small hides the last labels. Source 5 and values out of
    // range share one text.
    return label(labels, 8, source, "Unkown");
}

std::string StatisticsManager::getStoreDialogSourceString(int source)
{
    static const char* const labels[] = {"Setting", "NoTarget", "NoLollipop", "SaveMe", "Promotion"};
    // A source outside the list gives an empty text here, where the video ads labels fall back to
    // "Unknown".
    return label(labels, 5, source, "");
}

std::string StatisticsManager::getVideoAdsDialogSourceString(int source)
{
    static const char* const labels[] = {"NoTarget",    "NoLollipop",   "SaveMe",
                                         "SaveMeClose", "SaveMeReplay", "LevelStart"};
    return label(labels, 6, source, "Unknown");
}

std::string StatisticsManager::getVideoAdsNotShowUpReasonString(int reason)
{
    static const char* const labels[] = {"NotGetChance", "UserHasPayed", "VideoNotLoaded",
                                         "ReachLimit",   "LaserLocked",  "LaserUsedToday"};
    return label(labels, 6, reason, "Unknown");
}

// The level number is the value under each key, so a key gathers the levels where something
// happened. Index 4 won with 2 stars and one save gives Level, Stars2Level and SaveMeLevel, all
// "5". Keys whose count is 0 are left out, not sent as zero.
void StatisticsManager::setClassicLevelEndParameters(const ClassicLevelEndEventInfo& info, Parameters& params)
{
    static const char* const starKeys[] = {"Stars0Level", "Stars1Level", "Stars2Level", "Stars3Level"};
    const std::string level = levelNumber(info.levelIndex);
    params["Level"] = level;
    // Star counts outside 0 to 3, negative ones included, add no star key.
    if (static_cast<unsigned>(info.stars) < 4) {
        params[starKeys[info.stars]] = level;
    }
    if (info.saveMeCount > 0) {
        params["SaveMeLevel"] = level;
    }
    if (info.vortelWindUses > 0) {
        params["UseLollipopLevel"] = level;
    }
    if (info.laserAimUsed > 0) {
        params["UseLaserAimLevel"] = level;
    }
}

namespace {

// Carries the amounts themselves, for events whose name already holds the level;
// setClassicLevelEndParameters() carries the level number instead.
StatisticsManager::Parameters levelCounts(const StatisticsManager::ClassicLevelEndEventInfo& info)
{
    return {{"Stars", std::to_string(info.stars)},
            {"SaveMeCount", std::to_string(info.saveMeCount)},
            {"UseLollipopCount", std::to_string(info.vortelWindUses)},
            {"UseLaserAimCount", std::to_string(info.laserAimUsed)}};
}

} // namespace

void StatisticsManager::onClassicLevelWin(const ClassicLevelEndEventInfo& info)
{
    const std::string level = levelNumber(info.levelIndex);
    // The first 50 levels each have a win event of their own. From index 50 on, only level numbers
    // divisible by 11 do: index 54 sends LevelWin55, index 55 sends none.
    if (info.levelIndex < 50 || info.levelIndex == 318 || info.levelIndex % 11 == 10) {
        const Parameters counts = levelCounts(info);
        send("LevelWin" + level, &counts);
    }
    // The outcome is the key and the level the value, so wins and losses share one event name.
    sendWithOne("LevelEnd", "Win", level);
    Parameters params;
    setClassicLevelEndParameters(info, params);
    send("LevelWinAll", &params);
}

void StatisticsManager::onClassicLevelFail(const ClassicLevelEndEventInfo& info)
{
    const std::string level = levelNumber(info.levelIndex);
    // Losses have their own event for the first 50 levels only, so a loss at index 54 shows up
    // just in LevelEnd and LevelFailAll.
    if (info.levelIndex < 50) {
        const Parameters counts = levelCounts(info);
        send("LevelFail" + level, &counts);
    }
    sendWithOne("LevelEnd", "Lose", level);
    Parameters params;
    setClassicLevelEndParameters(info, params);
    send("LevelFailAll", &params);
}

void StatisticsManager::onRequestRatingFinished(int result)
{
    sendWithOne("FinishRequestRating", "Result", std::to_string(result));
}

void StatisticsManager::onClassicLevelStart(int levelIndex)
{
    sendWithOne("LevelStartAll", "Level", levelNumber(levelIndex));
}

void StatisticsManager::onGetNewStars(int levelIndex, int stars)
{
    Parameters params;
    if (stars == 3) {
        params["ThreeStars"] = levelNumber(levelIndex);
    } else if (stars == 2) {
        params["TwoStars"] = levelNumber(levelIndex);
    }
    // Sent for any star count; with a count other than 2 or 3 the map is empty.
    send("GetNewStars", &params);
}

void StatisticsManager::onSaveMeSuccess(int levelIndex)
{
    sendWithOne("SaveMeSuccess", "Level", levelNumber(levelIndex));
}

// Each branch reads only its own argument: count is ignored when both is true, and a when it is
// false. In the first branch an a of 0 or less is sent as "1" and anything higher as "0".
void StatisticsManager::onGetDailyFreeBonus(bool both, int a, int count)
{
    if (both) {
        sendWithOne("PlayLuckyWheelWithLollipopAndLaserAim", "Type", a < 1 ? "1" : "0");
    } else {
        sendWithOne("PlayLuckyWheelWithOnlyLaserAim", "GetCount", std::to_string(count));
    }
}

// Sends two events, one with the level and the general UsePowerUp one, which also goes to the
// Facebook sink.
void StatisticsManager::onUseLolliopPowerUp(int levelIndex)
{
    sendWithOne("UseLollipop", "Level", levelNumber(levelIndex));
    onUsePowerUp(PowerUpTypeVortelWind, levelIndex);
}

void StatisticsManager::onUseLaserAimPowerUp(int levelIndex)
{
    sendWithOne("UseLaserAim", "Level", levelNumber(levelIndex));
    onUsePowerUp(PowerUpTypeLaserAim, levelIndex);
}

// A negative index stands for endless mode. Only the mode is reported, not the index.
void StatisticsManager::onUsePowerUp(PowerUpType type, int levelIndex)
{
    const Parameters params = {{"Type", std::to_string(static_cast<int>(type))},
                               {"Source", levelIndex < 0 ? "EndlessMode" : "ClassicMode"}};
    send("UsePowerUp", &params);
    logEventWithFacebook("UsePowerUp", params);
}

void StatisticsManager::onStoreDialogShowUp(StoreDialogSource source)
{
    // The mode callback is tested before it is called; while none is set, the endless event name
    // is used.
    const bool classic = gameModeSource_ && gameModeSource_() == kClassicMode;
    sendWithOne(classic ? "StoreDialogShowUp" : "EndlessStoreDialogShowUp", "Source",
                getStoreDialogSourceString(source));
}

void StatisticsManager::onGetPowerUp(PowerUpType type, PowerUpAcquireSource source, int n)
{
    const Parameters params = {{"Type", std::to_string(static_cast<int>(type))},
                               {"Source", getPowerUpAcquireSourceString(source)}};
    // Sends one event per unit and no amount, so three units are three identical events and an n
    // of 0 or less sends nothing.
    for (int i = 0; i < n; ++i) {
        send("GetPowerUp", &params);
    }
}

void StatisticsManager::onClickMainMenuClassicModeButton()
{
    send("ClickHomePlayButton", nullptr);
}
void StatisticsManager::onClickMainMenuEndlessModeButton()
{
    send("ClickHomeEndlessButton", nullptr);
}
void StatisticsManager::onClickEndlessModeLeaderboardPlayButton()
{
    send("ClickLeaderboardPlayButton", nullptr);
}
void StatisticsManager::onEndlessModeGameEnd(const Parameters& params)
{
    send("EndlessFail", &params);
}
void StatisticsManager::onClickEndlessModeGameEndLeaderboardButton()
{
    send("ClickGameEndLeaderboardButton", nullptr);
}
void StatisticsManager::onGetEndlessModeRoundsGift()
{
    send("GetEndlessBasicGift", nullptr);
}
void StatisticsManager::onGetEndlessModeNewRecordGift()
{
    send("GetEndlessNewRecordGift", nullptr);
}
void StatisticsManager::onFacebookLoginSuccess()
{
    send("FacebookLoginSuccess", nullptr);
}

void StatisticsManager::onFacebookSentInvitationSuccess(int count)
{
    sendWithOne("FacebookSendInvitationSuccess", "Count", std::to_string(count));
}

void StatisticsManager::logSalesPromotionDialogEvent(const char* name, const char* key, const char* value)
{
    // One null argument drops the whole event, since texts cannot be built from null pointers.
    if (name != nullptr && key != nullptr && value != nullptr) {
        sendWithOne(name, key, value);
    }
}

void StatisticsManager::logSalesPromotionDialogEvent(const char* name, const char* key1, const char* value1,
                                                     const char* key2, const char* value2)
{
    if (name == nullptr || key1 == nullptr || value1 == nullptr || key2 == nullptr || value2 == nullptr) {
        return;
    }
    Parameters params;
    params[key1] = value1;
    // If both keys are equal, the second value replaces the first and a single parameter is sent.
    params[key2] = value2;
    send(name, &params);
}

void StatisticsManager::onInterstitialAdsIsRequested()
{
    send("Interstitial_Requested", nullptr);
}

void StatisticsManager::onInterstitialAdsIsReceived(const std::string& network)
{
    sendWithOne("Interstitial_Received", "Network", network);
}

void StatisticsManager::onInterstitialAdsIsDisplayed(const std::string& network)
{
    sendWithOne("Interstitial_Viewed", "Network", network);
}

// The network name is accepted but not reported; only the count is sent.
void StatisticsManager::onInterstitialAdsClicked(const std::string&, int count)
{
    sendWithOne("ClickInterstitialAds", "PresentCount", std::to_string(count));
}

void StatisticsManager::onBannerAdsStartInitialize()
{
    send("BannerToShow", nullptr);
}
void StatisticsManager::onBannerAdsIsLoaded()
{
    send("Banner_Received", nullptr);
}

void StatisticsManager::onPowerUpWithVideoAdsDialogShowUp(VideoAdsDialogSource source)
{
    sendWithOne("PowerUpWithVideoAdsDialogShowUp", "Source", getVideoAdsDialogSourceString(source));
}

// Shares its reason texts with the level-failed variant below; the event name alone tells the two
// moments apart.
void StatisticsManager::onPowerUpWithVideoAdsDialogNotShowUpWhenLevelStart(VideoAdsDialogNotShowReason reason)
{
    sendWithOne("PowerUpWithVideoAdsNotShowUpWhenLevelStart", "Reason", getVideoAdsNotShowUpReasonString(reason));
}

void StatisticsManager::onPowerUpWithVideoAdsDialogNotShowUpWhenLevelFailed(VideoAdsDialogNotShowReason reason)
{
    sendWithOne("PowerUpWithVideoAdsNotShowUpWhenLevelFailed", "Reason", getVideoAdsNotShowUpReasonString(reason));
}

void StatisticsManager::onPowerUpWithVideoAdsDialogButtonClicked(VideoAdsDialogSource source)
{
    sendWithOne("PowerUpWithVideoAdsDialogButtonClick", "Source", getVideoAdsDialogSourceString(source));
}

void StatisticsManager::onPowerUpWithVideoAdsDialogVideoPlayed(VideoAdsDialogSource source)
{
    sendWithOne("PowerUpWithVideoAdsDialogVideoPlayed", "Source", getVideoAdsDialogSourceString(source));
}

void StatisticsManager::onRewardAdsIsRequested()
{
    send("Reward_Requested", nullptr);
}

void StatisticsManager::onRewardAdsIsReceived(const std::string& network)
{
    sendWithOne("Reward_Received", "Network", network);
}

void StatisticsManager::onRewardAdsFailedToLoad(const std::string& network)
{
    sendWithOne("Reward_LoadFailed", "Network", network);
}

void StatisticsManager::onRewardAdsIsDisplayed(const std::string& network)
{
    sendWithOne("Reward_Viewed", "Network", network);
}

void StatisticsManager::onRewardAdsIsClicked(const std::string&, int count)
{
    sendWithOne("ClickRewardVideoAds", "PresentCount", std::to_string(count));
}

// Goes round send(), so an injected sink does not see debug events.
void StatisticsManager::logDebugEvent(const std::string& name, const Parameters& params)
{
    FabricProxy::logEvent(name.c_str(), params);
}

void StatisticsManager::logEvent(const std::string& name)
{
    send(name, nullptr);
}

// Passes a map even when it is empty, while the overload above passes null.
void StatisticsManager::logEvent(const std::string& name, const Parameters& params)
{
    send(name, &params);
}

// Without a Facebook sink the event is dropped; there is no fallback to Flurry as in send().
void StatisticsManager::logEventWithFacebook(const std::string& name, const Parameters& params)
{
    if (facebookSink_) {
        facebookSink_(name, params);
    }
}
