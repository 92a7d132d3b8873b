#include "PlaySceneFixture.h"

#include "src/foundation/UserDataManager.h"
#include "src/play/InGameNotificationManager.h"
#include "src/play/NewUserGuideManager.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/play/PowerUpWithVideoAdsDialog.h"
#include "src/play/SlideInMessageManager.h"

#include "engine/sprites/Sprite.h"

#include "support/Ink.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What play puts over the plate besides its dialogs: the config menu, the video offer, the
// new-user guides and the notification bars, each drawn in its shown pose. Their texts stay on
// their panel or bar and clear of each other; QUILLORA_GALLERY keeps the pictures.
class PlayOverlaysGalleryTest : public PlaySceneFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        PlaySceneFixture::SetUp();
    }
    static UserDataManager* user() { return UserDataManager::sharedInstance(); }
    static void setStars(int stars) { user()->saveEncryptedIntValue(stars, "CFGStarCount"); }
    void draw(const std::string& name)
    {
        director()->stepFrame(kFrame, true);
        EXPECT_TRUE(offscreen::keep(name));
    }
    static engine::Rect windowFrame() { return engine::Rect(0, 0, 540, 960); }
    static std::string faultsOn(const engine::Node* panel)
    {
        return layout::faults(panel, layout::inset(layout::worldBox(panel), 4.0f));
    }
    // Texts of loose nodes laid over one bar.
    static std::string faultsOver(const std::vector<engine::Node*>& nodes, const engine::Rect& frame)
    {
        std::vector<layout::Text> texts;
        for (const engine::Node* node : nodes) {
            layout::collectTexts(node, texts);
        }
        return layout::faults(texts, frame);
    }
};

} // namespace

TEST_F(PlayOverlaysGalleryTest, ConfigMenuAndVideoOffer)
{
    user()->setHasShownLaserAimGuide();
    ASSERT_TRUE(waitUntilReadyToShoot());
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    tap(worldPosition(hud->getConfigButton()));
    run(0.5f);
    ASSERT_TRUE(hud->isMenuShown());
    draw("config_menu_in_play");
    EXPECT_EQ(layout::faults(layer_, windowFrame()), "");
    // The stack of menu balls up from the gear: each clear of the one below it.
    std::vector<engine::Node*> stack = {hud->getConfigButton()};
    for (engine::Sprite* button : {hud->getSoundButton(), hud->getStoreButton(), hud->getReplayButton(),
                                   hud->getBackButton()}) {
        if (button->isVisible()) {
            stack.push_back(button);
        }
    }
    ASSERT_GE(stack.size(), 3u);
    std::sort(stack.begin() + 1, stack.end(),
              [](const engine::Node* a, const engine::Node* b) { return a->getPositionY() < b->getPositionY(); });
    for (size_t i = 1; i < stack.size(); ++i) {
        EXPECT_GE(ink::distance(ink::of({stack[i - 1]}), ink::of({stack[i]})), 2) << "menu ball " << i;
    }

    startScene(GameManager::GameModeClassic, 0);
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onPauseButtonClicked();
    game()->showPowerUpWithVideoAdsDialog(VideoAdsDialogSourceNoTarget);
    run(1.0f);
    PowerUpWithVideoAdsDialog* offer = game()->getPowerUpWithVideoAdsDialog();
    // The gallery's picture of the offer comes from the host, played with the test ads.
    director()->stepFrame(kFrame, true);
    EXPECT_EQ(faultsOn(offer->getPanel()), "");
}

TEST_F(PlayOverlaysGalleryTest, NewUserGuides)
{
    const struct {
        const char* name;
        GameManager::GameMode mode;
        int level;
    } cases[] = {
        {"guide_match_three", GameManager::GameModeClassic, 1},
        {"guide_laser_aim", GameManager::GameModeEndless, -1},
    };
    setStars(23);
    for (const auto& c : cases) {
        startScene(c.mode, c.level);
        NewUserGuideManager* guide = game()->getNewUserGuideManager();
        ASSERT_TRUE(runUntil([guide] { return guide->isShown(); }, 10.0f)) << c.name;
        run(0.6f);
        draw(c.name);
        EXPECT_EQ(faultsOn(guide->getPanel()), "") << c.name;
    }
}

TEST_F(PlayOverlaysGalleryTest, LockInfoBars)
{
    const struct {
        const char* name;
        int stars;
        bool laserAim;
    } cases[] = {
        {"notification_target_locked", 20, true},
        {"notification_lollipop_locked", 40, false},
    };
    for (const auto& c : cases) {
        setStars(c.stars);
        user()->setHasShownLaserAimGuide();
        startScene(GameManager::GameModeClassic, 0);
        ASSERT_TRUE(waitUntilReadyToShoot());
        PlaySceneButtonsManager* hud = game()->getButtonsManager();
        tap(worldPosition(c.laserAim ? hud->getLaserAimButton() : hud->getVortelWindButton()));
        SlideInMessageManager* messages = game()->getSlideInMessageManager();
        ASSERT_TRUE(messages->isShown()) << c.name;
        run(0.6f);
        draw(c.name);
        const std::vector<engine::Node*>& info =
            c.laserAim ? messages->getLaserAimInfo() : messages->getVortelWindInfo();
        EXPECT_EQ(faultsOver(info, windowFrame()), "") << c.name;
        // The bar is 1.2 window widths wide: its drawn part still ends inside the window, and the
        // star sits in the gap the first line leaves for it: icon, first line, star, second line.
        const engine::Rect drawn = ink::bounds(ink::of({messages->getBar()}));
        EXPECT_GT(drawn.getMinX(), 0.0f) << c.name;
        EXPECT_LT(drawn.getMaxX(), 540.0f - 4.0f) << c.name;
        ASSERT_EQ(info.size(), 4u) << c.name;
        EXPECT_GE(ink::distance(ink::of({info[1]}), ink::of({info[2]})), 5) << c.name;
    }
}

TEST_F(PlayOverlaysGalleryTest, UnlockBars)
{
    const struct {
        const char* name;
        bool laserAim;
    } cases[] = {
        {"notification_target_unlocked", true},
        {"notification_lollipop_unlocked", false},
    };
    for (const auto& c : cases) {
        startScene(GameManager::GameModeClassic, 0);
        ASSERT_TRUE(waitUntilReadyToShoot());
        if (c.laserAim) {
            game()->onLaserAimIsJustUnlocked();
        } else {
            game()->onVortelWindIsJustUnlocked();
        }
        run(1.3f);
        const engine::Sprite* bar = game()->getInGameNotificationManager()->getBar();
        ASSERT_NE(bar, nullptr) << c.name;
        draw(c.name);
        const engine::Rect box = layout::worldBox(bar);
        EXPECT_EQ(layout::faults(bar, box), "") << c.name;
        EXPECT_GE(box.getMinX(), -1.0f) << c.name << " fits the window";
        EXPECT_LE(box.getMaxX(), 541.0f) << c.name;
    }
}
