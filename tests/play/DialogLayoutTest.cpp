#include "PlaySceneFixture.h"

#include "src/foundation/UserDataManager.h"
#include "src/play/EndlessGameEndDialog.h"
#include "src/play/EndlessModeDirector.h"
#include "src/play/EndlessModeManager.h"
#include "src/play/EndlessQuitConfirmDialog.h"
#include "src/play/EndlessRoundWinDialog.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GameStoreDialog.h"
#include "src/play/GameWinDialog.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include "support/Ink.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every in-play dialog drawn in its final pose: its texts inside its panel's frame and clear of
// each other. With QUILLORA_GALLERY set the pictures are kept.
class DialogLayoutTest : public PlaySceneFixture {
protected:
    static constexpr int kTitleToStars = 8;

    void SetUp() override
    {
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        PlaySceneFixture::SetUp();
    }

    // Shows the dialog, lets its animations end, draws it and checks its texts.
    void check(const std::string& name, UIDialogLayer* dialog, const std::function<void()>& show)
    {
        show();
        run(3.0f);
        director()->stepFrame(kFrame, true);
        EXPECT_TRUE(offscreen::keep(name));
        const engine::Rect frame = layout::inset(layout::worldBox(dialog->getPanel()), 4.0f);
        EXPECT_EQ(layout::faults(dialog->getPanel(), frame), "") << name;
    }

    // The panel's sprites that show one of the frames.
    static std::vector<engine::Node*> spritesShowing(const engine::Node* panel, const std::vector<std::string>& frames)
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            for (const std::string& frame : frames) {
                if (sprite != nullptr &&
                    sprite->isFrameDisplayed(engine::SpriteFrameCache::sharedInstance().spriteFrameByName(frame))) {
                    found.push_back(sprite);
                }
            }
        }
        return found;
    }
    // Pixels between the score title and the nearest star (or moon) slot above it.
    static int titleToSlots(const engine::Node* panel, const std::string& title, const std::string& slot,
                            const std::string& star)
    {
        const std::vector<engine::Node*> titles = spritesShowing(panel, {title});
        std::vector<engine::Node*> slots;
        for (engine::Node* node : spritesShowing(panel, {slot, star})) {
            // The new-record row's star sits below.
            if (!titles.empty() && node->getPositionY() > titles[0]->getPositionY()) {
                slots.push_back(node);
            }
        }
        EXPECT_EQ(titles.size(), 1u) << title;
        EXPECT_EQ(slots.size(), 6u) << slot;
        return ink::distance(ink::of(titles), ink::of(slots));
    }

    // Where a label's last glyph (a price's last digit) draws, in world space.
    static engine::Rect lastGlyphBox(const engine::LabelBMFont* label)
    {
        const engine::Quad& q = label->getGlyphQuads().back();
        return label->nodeToWorldTransform().apply(engine::Rect(q.bl.x, q.bl.y, q.tr.x - q.bl.x, q.tr.y - q.bl.y));
    }

    void startEndless()
    {
        GameManager::sharedInstance()->getEndlessModeManager()->startFromBegin();
        startScene(GameManager::GameModeEndless, -1);
    }
};

} // namespace

// The level number is fanned on the banner: its digits may touch, but stay on the banner and
// never sit on one another.
TEST_F(DialogLayoutTest, WinDialogs)
{
    const struct {
        const char* name;
        GameWinDialogInfo info;
    } cases[] = {
        {"win_one_star", {1, 1200, 1200, 0, 1, 0, 0, false, false, false}},
        {"win_three_stars", {3, 98765, 98765, 39, 3, 0, 0, true, false, false}},
        {"win_level_120", {2, 5400, 7000, 119, 0, 0, 0, false, false, false}},
    };
    for (const auto& c : cases) {
        startScene(GameManager::GameModeClassic, c.info.levelIndex);
        GameWinDialog* dialog = game()->getGameWinDialog();
        dialog->showUp(c.info);
        run(3.0f);
        director()->stepFrame(kFrame, true);
        EXPECT_TRUE(offscreen::keep(c.name));
        std::vector<layout::Text> texts = layout::visibleTexts(dialog->getPanel());
        std::vector<layout::Text> digits;
        for (auto it = texts.begin(); it != texts.end();) {
            const bool digit = it->text.size() == 1 && std::isdigit(static_cast<unsigned char>(it->text[0]));
            if (digit) {
                digits.push_back(*it);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
        const engine::Rect panel = layout::inset(layout::worldBox(dialog->getPanel()), 4.0f);
        EXPECT_EQ(layout::faults(texts, panel), "") << c.name;
        ASSERT_EQ(digits.size(), std::to_string(c.info.levelIndex + 1).size()) << c.name;
        const engine::Rect banner = layout::worldBox(dialog->getTopBanner());
        for (size_t i = 0; i < digits.size(); ++i) {
            EXPECT_TRUE(banner.containsPoint(digits[i].box.origin)) << c.name << " digit " << i;
            if (i > 0) {
                const float overlap = digits[i - 1].box.getMaxX() - digits[i].box.getMinX();
                EXPECT_LT(overlap, 0.4f * digits[i].box.size.width) << c.name << " digit " << i;
            }
        }
        // The score title keeps clear of the stars, also when a new record lifts it.
        EXPECT_GE(
            titleToSlots(dialog->getPanel(), "LevelWinDialogScoreTitle.png", "YellowStarBottom.png", "YellowStar.png"),
            kTitleToStars)
            << c.name;
    }
}

TEST_F(DialogLayoutTest, FailDialogs)
{
    check("fail_wall", game()->getGameFailDialog(), [this] { game()->getGameFailDialog()->showUpWhenHitWall(); });
    startScene(GameManager::GameModeClassic, 0);
    check("fail_skull", game()->getGameFailDialog(), [this] { game()->getGameFailDialog()->showUpWhenHitSkull(); });
    startEndless();
    check("endless_fail", game()->getGameFailDialog(), [this] { game()->getGameFailDialog()->showUpWhenHitWall(); });
}

TEST_F(DialogLayoutTest, EndlessDialogs)
{
    startEndless();
    EndlessModeDirector* endless = game()->getEndlessModeDirector();
    check("endless_round_clear", endless->getRoundWinDialog(), [&] {
        endless->getRoundWinDialog()->showUp({3, 1500, 4500, 9, 1});
    });
    EXPECT_GE(titleToSlots(endless->getRoundWinDialog()->getPanel(), "EndlessLevelEndScoreLabel.png", "MoonBottom.png",
                           "Moon.png"),
              kTitleToStars);
    startEndless();
    endless = game()->getEndlessModeDirector();
    check("endless_quit_confirmation", endless->getQuitConfirmDialog(),
          [&] { endless->getQuitConfirmDialog()->showUp(); });
    startEndless();
    endless = game()->getEndlessModeDirector();
    check("endless_game_end", endless->getGameEndDialog(), [&] {
        endless->getGameEndDialog()->showUp({12500, 30000, false, PowerUpTypeNone});
    });
}

// Locked columns show no prices; unlocked ones show a price on every pack, centred below its
// button's drawn foot, and the pack's amount clear of its icon.
TEST_F(DialogLayoutTest, StoreDialogs)
{
    check("store_locked", game()->getGameStoreDialog(),
          [this] { game()->getGameStoreDialog()->showUpDirectly(StoreDialogSourceSetting); });
    UserDataManager* user = UserDataManager::sharedInstance();
    if (user->getStarsCount() < 50) {
        user->addNewStars(50 - user->getStarsCount());
    }
    startScene(GameManager::GameModeClassic, 0);
    GameStoreDialog* store = game()->getGameStoreDialog();
    check("store_unlocked", store, [&] { store->showUpDirectly(StoreDialogSourceSetting); });
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(store->getPriceLabel(i), nullptr) << i;
        const engine::Node* button = store->getPackButton(i);
        const engine::Rect box = layout::worldBox(button);
        const engine::Rect price = layout::visibleTexts(store->getPriceLabel(i)).at(0).box;
        EXPECT_TRUE(box.containsPoint(engine::Vec2(price.getMidX(), price.getMidY()))) << "pack " << i;
        const engine::Node* icon = button->getChildren().at(0);
        const engine::Rect amount = layout::visibleTexts(button->getChildren().at(1)).at(0).box;
        EXPECT_GT(amount.getMinX(), layout::worldBox(icon).getMaxX() - 0.1f * layout::worldBox(icon).size.width)
            << "pack " << i;
    }
    // Each price sits whole below its button's drawn foot, on no button's border.
    std::vector<ink::Ink> prices;
    for (int i = 0; i < 8; ++i) {
        prices.push_back(ink::of({store->getPriceLabel(i)}));
    }
    std::vector<engine::Node*> buttons;
    std::vector<engine::Node*> onButtons;
    for (int i = 0; i < 8; ++i) {
        buttons.push_back(store->getPackButton(i));
        for (engine::Node* child : store->getPackButton(i)->getChildren()) {
            onButtons.push_back(child);
            child->setVisible(false);
        }
    }
    const ink::Ink bareButtons = ink::of(buttons);
    for (engine::Node* node : onButtons) {
        node->setVisible(true);
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(prices[i].empty()) << "pack " << i;
        EXPECT_GE(ink::distance(prices[i], bareButtons), 1) << "pack " << i;
    }
}

// With ads on: the two columns centred on the panel with a no-ads tag on each pack's outer side,
// prices and tags read at 12 px, the tip inside the panel under the last prices (not over the
// HUD below), and every amount clear of its icon.
TEST_F(DialogLayoutTest, StorePricesTagsAndTipReadInsideThePanel)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    ASSERT_FALSE(user->isAdsRemoved());
    if (user->getStarsCount() < 50) {
        user->addNewStars(50 - user->getStarsCount());
    }
    startScene(GameManager::GameModeClassic, 0);
    GameStoreDialog* store = game()->getGameStoreDialog();
    store->showUpDirectly(StoreDialogSourceSetting);
    run(3.0f);
    const engine::Rect panel = layout::worldBox(store->getPanel());
    const float columnsMid = 0.5f * (layout::worldBox(store->getPackButton(0)).getMidX() +
                                     layout::worldBox(store->getPackButton(4)).getMidX());
    EXPECT_NEAR(columnsMid, panel.getMidX(), 1.0f);

    const std::vector<engine::Sprite*>& adsLabels = store->getAdsLabels();
    ASSERT_EQ(adsLabels.size(), 9u);
    director()->stepFrame(kFrame, true);
    auto white = [](const engine::Color4B& c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    auto green = [](const engine::Color4B& c) { return c.g > 150 && c.g > c.r + 30 && c.g > c.b + 30; };
    std::vector<engine::Node*> prices, icons, amounts;
    for (int i = 0; i < 8; ++i) {
        const engine::Rect tag = layout::worldBox(adsLabels[i]);
        const engine::Rect pack = layout::worldBox(store->getPackButton(i));
        EXPECT_GE(ink::fillHeight(tag, white), 12) << "tag " << i;
        EXPECT_GE(std::max(tag.getMinX() - pack.getMaxX(), pack.getMinX() - tag.getMaxX()), 4.0f) << "tag " << i;
        EXPECT_GE(ink::fillHeight(lastGlyphBox(store->getPriceLabel(i)), green), 12) << "price " << i;
        prices.push_back(store->getPriceLabel(i));
        icons.push_back(store->getPackButton(i)->getChildren().at(0));
        amounts.push_back(store->getPackButton(i)->getChildren().at(1));
    }
    EXPECT_GE(ink::distance(ink::of(icons), ink::of(amounts)), 3);
    const ink::Ink tip = ink::of({adsLabels[8]});
    const engine::Rect tipBox = ink::bounds(tip);
    // The panel's frame is about 12 points deep.
    EXPECT_TRUE(layout::inset(panel, 12.0f).containsPoint(tipBox.origin)) << tipBox.getMinX() << "," << tipBox.getMinY();
    EXPECT_LT(tipBox.getMaxX(), panel.getMaxX() - 12.0f);
    EXPECT_GE(ink::distance(tip, ink::of(prices)), 3);
}
