/*
 * These tests call single steps of the play scene directly, outside the flow that normally chains
 * them: the quake, node creation, dialog pop and hide actions, digit splitting, the win dialog's
 * parts and the endless-mode message bar. Timed steps are run on live nodes and sampled midway and
 * at the end. The message bar is given a small host of its own, which shows that it also works
 * without the play scene's director.
 */
#include "PlaySceneFixture.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/gameui/UIDialogLayer.h"
#include "src/play/GameWinDialog.h"
#include "src/play/LevelStartAnimator.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/gameui/SlideInMessageHost.h"
#include "src/play/SlideInMessageManager.h"

#include "engine/actions/ActionInterval.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <vector>

namespace {

// The play scene's steps that can also run one at a time.
using SeparatePlayStepsTest = PlaySceneFixture;

// A scene outside play that keeps the bar it is handed.
class BarHost : public SlideInMessageHost {
public:
    // The parent is borrowed and must outlive the host, which adds each bar to it at z-order 255
    // and records it for the test to read.
    explicit BarHost(engine::Node* parent) : parent_(parent) {}
    void addMessageBarToScene(engine::Node* bar) override
    {
        parent_->addChild(bar, 255);
        bars.push_back(bar);
    }
    std::vector<engine::Node*> bars;

private:
    engine::Node* parent_;
};

TEST_F(SeparatePlayStepsTest, TheOtherQuakeEndsWhereTheLayerStood)
{
    const engine::Vec2 start = layer_->getPosition();
    // The amplitude follows the UI scale. At scale 1 it is 10, so after one second the layer
    // should stand 5 units off its start on both axes.
    const float a = 10.0f * ScreenAdapter::sharedInstance()->getUiScale();
    layer_->runAction(layer_->getSceneQuakeAction(5, 10.0f));
    run(1.0f);
    EXPECT_NEAR(layer_->getPositionX(), start.x + 0.5f * a, 0.01f);
    EXPECT_NEAR(layer_->getPositionY(), start.y + 0.5f * a, 0.01f);
    // Five seconds have now passed in total. The layer must be back exactly where it was, or
    // repeated quakes would make it drift.
    run(4.0f);
    EXPECT_EQ(layer_->getPosition(), start);
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 0u);
}

TEST_F(SeparatePlayStepsTest, NodeStepsAndTheRoomsMeasures)
{
    engine::Node* before = layer_->getUINode();
    layer_->createUINode();
    EXPECT_NE(layer_->getUINode(), before);
    EXPECT_EQ(layer_->getUINode()->getParent(), layer_->getRootNode());
    EXPECT_FLOAT_EQ(game()->getRoomHeightInScene(),
                    room()->roomToSceneLength(static_cast<float>(VortelGameRoom::kRoomHeight)));
    EXPECT_FLOAT_EQ(game()->getLaserAimButtonTopPositionY(),
                    game()->getButtonsManager()->getLaserAimButtonTopPositionY());
}

TEST_F(SeparatePlayStepsTest, PopAndHideActionsForAnyScale)
{
    engine::Sprite* pop = engine::Sprite::create();
    engine::Sprite* hide = engine::Sprite::create();
    for (engine::Sprite* sprite : {pop, hide}) {
        sprite->setScale(2.0f);
        layer_->addChild(sprite);
    }
    // The argument is the sprite's resting scale, here 2. Both actions first swell to 1.1 times
    // that, 2.2 at 0.1 s; then one settles back to 2 while the other shrinks to 0 and fades out.
    pop->runAction(UIDialogLayer::getPopUpActions(2.0f));
    hide->runAction(UIDialogLayer::getHideActions(2.0f));
    run(0.1f);
    EXPECT_NEAR(pop->getScale(), 2.2f, 1e-4f);
    EXPECT_NEAR(hide->getScale(), 2.2f, 1e-4f);
    run(0.12f);
    EXPECT_FLOAT_EQ(pop->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(hide->getScale(), 0.0f);
    EXPECT_EQ(hide->getOpacity(), 0);
}

TEST_F(SeparatePlayStepsTest, DigitsComeMostSignificantFirst)
{
    // The existing 7 shows that digits are appended and the vector is not cleared: 120 adds 1, 2
    // and 0 after it.
    std::vector<int> digits = {7};
    LevelStartAnimator::getDigits(digits, 120);
    EXPECT_EQ(digits, (std::vector<int>{7, 1, 2, 0}));
}

TEST_F(SeparatePlayStepsTest, WinDialogButtonsAndBannerOnTheirOwn)
{
    GameWinDialog* dialog = game()->getGameWinDialog();
    // Before showUp there is no button to reveal, and the call must be harmless; the same call
    // takes effect once the dialog is up.
    dialog->showNextButton();
    EXPECT_EQ(dialog->getNextButton(), nullptr) << "no button before the dialog shows";
    GameWinDialogInfo info;
    info.stars = 1;
    dialog->showUp(info);
    dialog->showNextButton();
    dialog->showReplayButton();
    EXPECT_TRUE(dialog->getNextButton()->isVisible());
    run(0.3f);
    EXPECT_GT(dialog->getReplayButton()->getScale(), 0.0f);
    const size_t children = dialog->getPanel()->getChildrenCount();
    dialog->addTitleBanner();
    EXPECT_EQ(dialog->getPanel()->getChildrenCount(), children) << "the new banner takes the old one's place";
    EXPECT_EQ(dialog->getTopBanner()->getParent(), dialog->getPanel());
}

TEST_F(SeparatePlayStepsTest, TheLevelSelectionFormAnnouncesTheEndlessMode)
{
    // The host is declared first so that it is destroyed after the manager that was given its
    // address. The manager hands over its bar during construction, hence the single entry checked
    // next.
    BarHost host(layer_);
    SlideInMessageManager bar(&host);
    ASSERT_EQ(host.bars.size(), 1u);
    engine::Sprite* sprite = bar.getBar();
    EXPECT_EQ(host.bars.front(), sprite);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getPosition(), bar.getHiddenPosition());
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // Without the play HUD to sit above, the bar rests at a fifth of the window's height, 192 in a
    // 960-high window.
    EXPECT_FLOAT_EQ(bar.getShownPosition().y, 0.2f * window.height);
    EXPECT_EQ(labelTexts(sprite->getChildren()), std::vector<std::string>{"Challenge Mode Unlocked!"});
    bar.showEndlessModeUnlockMessage();
    run(0.25f);
    EXPECT_TRUE(bar.isShown());
    EXPECT_EQ(sprite->getPosition(), bar.getShownPosition());
    bar.slideOutMessageBar();
    run(0.25f);
    EXPECT_FALSE(bar.isShown());
    EXPECT_EQ(sprite->getPosition(), bar.getHiddenPosition());
    // Construction already made this text, so another call adds a second label beside the first,
    // and the count goes from 1 to 2.
    bar.createEndlessModeUnlockMessage();
    EXPECT_EQ(labelTexts(sprite->getChildren()).size(), 2u);
}

} // namespace
