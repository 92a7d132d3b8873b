/*
 * Drives a StatisticsManager and compares the exact sequence of events that its calls emit. The
 * fixture hands the manager a sink that appends to events_, and take() empties that list, so a
 * comparison sees just what was emitted since the previous take(). The played-time test works on
 * the fixture's clock instead and checks the minute total that the manager shares with
 * UserDataManager. The last test sets a second sink to tell apart the events that reach one sink
 * from those that reach both.
 */
#include "SettingsTestFixture.h"

#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"

#include <string>
#include <vector>

namespace {

using Parameters = StatisticsManager::Parameters;

// One captured sink call. hasParameters keeps a null parameter pointer apart from an empty map,
// which params alone would show as equal.
struct Event {
    std::string name;
    bool hasParameters;
    Parameters params;

    bool operator==(const Event& other) const
    {
        return name == other.name && hasParameters == other.hasParameters && params == other.params;
    }
};

// Lets GoogleTest print a readable event when a comparison fails. Braces mark a call that had
// parameters: named("A") prints as A, with("A", {}) as A{}.
std::ostream& operator<<(std::ostream& out, const Event& event)
{
    out << event.name << (event.hasParameters ? "{" : "");
    for (const auto& pair : event.params) {
        out << pair.first << "=" << pair.second << ",";
    }
    return out << (event.hasParameters ? "}" : "");
}

// Expected form of a sink call whose parameter pointer is null.
Event named(const std::string& name)
{
    return {name, false, {}};
}
Event with(const std::string& name, Parameters params)
{
    return {name, true, std::move(params)};
}

class StatisticsManagerTest : public SettingsTestFixture {
protected:
    void SetUp() override
    {
        // The base runs first because constructing UserDataManager already touches the settings
        // file.
        SettingsTestFixture::SetUp();
        userData_ = std::make_unique<UserDataManager>();
        statistics_ =
            std::make_unique<StatisticsManager>(*userData_, [this](const std::string& name, const Parameters* p) {
                // The parameters are copied, so the record does not depend on the pointer after
                // the call returns. A null pointer becomes an empty map with the flag false.
                events_.push_back({name, p != nullptr, p != nullptr ? *p : Parameters{}});
            });
    }

    // The swap leaves events_ empty, so a second take() with no call in between returns nothing.
    std::vector<Event> take()
    {
        std::vector<Event> events;
        events.swap(events_);
        return events;
    }

    // Members are destroyed in reverse order: statistics_ goes first, then the user data it was
    // given, then the list its sink writes to. Keep this order when adding members.
    std::vector<Event> events_;
    std::unique_ptr<UserDataManager> userData_;
    std::unique_ptr<StatisticsManager> statistics_;
};

} // namespace

TEST_F(StatisticsManagerTest, ClassicLevelEndEvents)
{
    using Info = StatisticsManager::ClassicLevelEndEventInfo;
    // These four counts are sent even when zero, as UseLollipopCount is here.
    const Parameters counts = {
        {"Stars", "3"}, {"SaveMeCount", "1"}, {"UseLollipopCount", "0"}, {"UseLaserAimCount", "1"}};
    // Level indices count from 0 and the events report them from 1, so index 6 gives LevelWin7.
    // LevelWinAll names just the power-ups that were used: the lollipop count is 0, so
    // UseLollipopLevel is absent.
    statistics_->onClassicLevelWin(Info{6, 3, 1, 0, 1});
    EXPECT_EQ(take(), (std::vector<Event>{
                          with("LevelWin7", counts),
                          with("LevelEnd", {{"Win", "7"}}),
                          with("LevelWinAll",
                               {{"Level", "7"}, {"Stars3Level", "7"}, {"SaveMeLevel", "7"}, {"UseLaserAimLevel", "7"}}),
                      }));

    struct Case {
        int levelIndex;
        bool win;
        const char* numbered; // null: no numbered event
    };
    // Not every level has a numbered event: levels 50, 55 and 319 have one for a win, level 51
    // does not. Wins and fails follow different rules, since level 55 has LevelWin55 but no
    // numbered fail event.
    const Case cases[] = {{49, true, "LevelWin50"},   {50, true, nullptr},        {54, true, "LevelWin55"},
                          {318, true, "LevelWin319"}, {49, false, "LevelFail50"}, {54, false, nullptr}};
    for (const Case& c : cases) {
        // Zero stars and two lollipops: the star key is still sent, as Stars0Level, while the
        // unused save-me and laser aim keys drop out.
        const Info info{c.levelIndex, 0, 0, 2, 0};
        c.win ? statistics_->onClassicLevelWin(info) : statistics_->onClassicLevelFail(info);
        const std::vector<Event> events = take();
        const std::string level = std::to_string(c.levelIndex + 1);
        std::vector<Event> expected;
        // The numbered event, when there is one, comes before LevelEnd and the "All" event; the
        // vector comparison checks this order too.
        if (c.numbered != nullptr) {
            expected.push_back(
                with(c.numbered,
                     {{"Stars", "0"}, {"SaveMeCount", "0"}, {"UseLollipopCount", "2"}, {"UseLaserAimCount", "0"}}));
        }
        expected.push_back(with("LevelEnd", {{c.win ? "Win" : "Lose", level}}));
        expected.push_back(with(c.win ? "LevelWinAll" : "LevelFailAll",
                                {{"Level", level}, {"Stars0Level", level}, {"UseLollipopLevel", level}}));
        EXPECT_EQ(events, expected) << c.levelIndex;
    }
}

TEST_F(StatisticsManagerTest, EventNamesAndParameters)
{
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*call)(StatisticsManager&);
        std::vector<Event> events;
    };
    // Level index -1 stands for endless mode, so it reports Level 0 and Source EndlessMode, while
    // index 3 reports Level 4 and ClassicMode. onGetPowerUp sends one event for each unit: a count
    // of 2 gives two equal events, 0 gives none. Enum values outside their range must yield a
    // fallback text. When logSalesPromotionDialogEvent gets the same key twice, the later value
    // wins, so k is "2".
    const Case cases[] = {
        {[](StatisticsManager& s) { s.onUseLolliopPowerUp(-1); },
         {with("UseLollipop", {{"Level", "0"}}), with("UsePowerUp", {{"Type", "0"}, {"Source", "EndlessMode"}})}},
        {[](StatisticsManager& s) { s.onUseLaserAimPowerUp(3); },
         {with("UseLaserAim", {{"Level", "4"}}), with("UsePowerUp", {{"Type", "1"}, {"Source", "ClassicMode"}})}},
        {[](StatisticsManager& s) { s.onGetPowerUp(PowerUpTypeLaserAim, PowerUpAcquireSourceVideoAds, 2); },
         {with("GetPowerUp", {{"Type", "1"}, {"Source", "VideoAds"}}),
          with("GetPowerUp", {{"Type", "1"}, {"Source", "VideoAds"}})}},
        {[](StatisticsManager& s) { s.onGetPowerUp(PowerUpTypeVortelWind, PowerUpAcquireSourceVideoAds, 0); }, {}},
        {[](StatisticsManager& s) { s.onGetPowerUp(PowerUpTypeVortelWind, static_cast<PowerUpAcquireSource>(9), 1); },
         {with("GetPowerUp", {{"Type", "0"}, {"Source", "Unkown"}})}},
        {[](StatisticsManager& s) { s.onGetPowerUp(PowerUpTypeVortelWind, PowerUpAcquireSourceUnknown, 1); },
         {with("GetPowerUp", {{"Type", "0"}, {"Source", "Unkown"}})}},
        {[](StatisticsManager& s) { s.onStoreDialogShowUp(StoreDialogSourceNone); },
         {with("EndlessStoreDialogShowUp", {{"Source", ""}})}},
        {[](StatisticsManager& s) { s.onPowerUpWithVideoAdsDialogShowUp(static_cast<VideoAdsDialogSource>(6)); },
         {with("PowerUpWithVideoAdsDialogShowUp", {{"Source", "Unknown"}})}},
        {[](StatisticsManager& s) {
             // The cast makes a negative enum value, which must map to the "Unknown" reason and
             // not be used as an index.
             s.onPowerUpWithVideoAdsDialogNotShowUpWhenLevelStart(static_cast<VideoAdsDialogNotShowReason>(-1));
         },
         {with("PowerUpWithVideoAdsNotShowUpWhenLevelStart", {{"Reason", "Unknown"}})}},
        {[](StatisticsManager& s) {
             s.onPowerUpWithVideoAdsDialogNotShowUpWhenLevelFailed(VideoAdsDialogNotShowReasonLaserUsedToday);
         },
         {with("PowerUpWithVideoAdsNotShowUpWhenLevelFailed", {{"Reason", "LaserUsedToday"}})}},
        {[](StatisticsManager& s) { s.onGetNewStars(4, 3); }, {with("GetNewStars", {{"ThreeStars", "5"}})}},
        {[](StatisticsManager& s) { s.onGetNewStars(4, 2); }, {with("GetNewStars", {{"TwoStars", "5"}})}},
        {[](StatisticsManager& s) { s.onGetDailyFreeBonus(true, 0, 5); },
         {with("PlayLuckyWheelWithLollipopAndLaserAim", {{"Type", "1"}})}},
        {[](StatisticsManager& s) { s.onGetDailyFreeBonus(false, 0, 5); },
         {with("PlayLuckyWheelWithOnlyLaserAim", {{"GetCount", "5"}})}},
        {[](StatisticsManager& s) { s.onInterstitialAdsClicked("net", 3); },
         {with("ClickInterstitialAds", {{"PresentCount", "3"}})}},
        {[](StatisticsManager& s) { s.onRewardAdsFailedToLoad("net"); },
         {with("Reward_LoadFailed", {{"Network", "net"}})}},
        {[](StatisticsManager& s) { s.onClickMainMenuClassicModeButton(); }, {named("ClickHomePlayButton")}},
        {[](StatisticsManager& s) { s.onBannerAdsIsLoaded(); }, {named("Banner_Received")}},
        {[](StatisticsManager& s) { s.logSalesPromotionDialogEvent("Promo", "k", "1", "k", "2"); },
         {with("Promo", {{"k", "2"}})}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The rows share one manager, and take() after each call keeps a row's events out of the
        // next one.
        cases[i].call(*statistics_);
        EXPECT_EQ(take(), cases[i].events) << "case " << i;
    }

    int mode = 1;
    // The source captures mode by reference, so the change from 1 to 2 shows that the manager asks
    // for the mode at each event. Mode 1 gives StoreDialogShowUp and mode 2 the Endless name,
    // which is also what the table above gets with no source set.
    statistics_->setGameModeSource([&mode] { return mode; });
    statistics_->onStoreDialogShowUp(StoreDialogSourceSaveMe);
    mode = 2;
    statistics_->onStoreDialogShowUp(StoreDialogSourceNoLollipop);
    EXPECT_EQ(take(), (std::vector<Event>{with("StoreDialogShowUp", {{"Source", "SaveMe"}}),
                                          with("EndlessStoreDialogShowUp", {{"Source", "NoLollipop"}})}));
}

TEST_F(StatisticsManagerTest, PlayedMinutesRoundAndCarryOver)
{
    // 29 s count nothing and keep counting.
    clock_.advance(29);
    statistics_->recordUserPlayedTime();
    EXPECT_EQ(statistics_->getTotalPlayedMinutes(), 0);
    // The first-play event is marked as recorded after these 29 s, although no full minute has
    // been counted yet.
    EXPECT_TRUE(userData_->hasRecordFistTimePlayTenSecondsEvent());
    // 89 s: one minute, 29 s carry over.
    clock_.advance(60);
    statistics_->recordUserPlayedTime();
    EXPECT_EQ(statistics_->getTotalPlayedMinutes(), 1);
    // 29 + 61 = 90 s: two minutes, the next period starts 30 s from now.
    clock_.advance(61);
    statistics_->recordUserPlayedTime();
    EXPECT_EQ(statistics_->getTotalPlayedMinutes(), 3);
    // The new period began 30 s after the last record, so these 59 s make only 29 s of it, too few
    // to round up to a minute.
    clock_.advance(59);
    statistics_->recordUserPlayedTime();
    EXPECT_EQ(statistics_->getTotalPlayedMinutes(), 3);
    // The total is also written to the user data store, where the restarted manager below finds
    // it.
    EXPECT_EQ(userData_->getUserTotalPlayedMinutes(), 3);
    // Time before the window regained focus is not counted.
    clock_.advance(600);
    // Restarts the period at the present time. Without it, 29 + 600 + 60 = 689 s would round to 11
    // minutes instead of adding one.
    statistics_->updateUserStartPlayTime();
    clock_.advance(60);
    statistics_->recordUserPlayedTime();
    EXPECT_EQ(statistics_->getTotalPlayedMinutes(), 4);

    StatisticsManager restarted(*userData_, [](const std::string&, const Parameters*) {});
    EXPECT_EQ(restarted.getTotalPlayedMinutes(), 4);
}

TEST_F(StatisticsManagerTest, FacebookEventsGoThroughTheSinkTheAppLayerSets)
{
    Parameters params{{"Type", "5"}};
    // Without a sink the Facebook log is a no-op, and the analytics bridge never sees it.
    statistics_->logEventWithFacebook("Custom", params);
    EXPECT_TRUE(take().empty());

    std::vector<Event> facebook;
    // From here on, Facebook events land in a list of their own, so the two routes can be
    // compared.
    statistics_->setFacebookEventSink(
        [&facebook](const std::string& name, const Parameters& p) { facebook.push_back(with(name, p)); });
    statistics_->logEventWithFacebook("Custom", params);
    // A power-up use goes to both sinks, while logEventWithFacebook reaches only the Facebook one.
    // That is why the two expected lists differ by "Custom".
    statistics_->onUsePowerUp(PowerUpTypeLaserAim, -1);
    const Event usePowerUp = with("UsePowerUp", {{"Type", "1"}, {"Source", "EndlessMode"}});
    EXPECT_EQ(facebook, (std::vector<Event>{with("Custom", params), usePowerUp}));
    EXPECT_EQ(take(), std::vector<Event>{usePowerUp});
    EXPECT_FALSE(statistics_->shouldRecordStatisticsInfo());
}
