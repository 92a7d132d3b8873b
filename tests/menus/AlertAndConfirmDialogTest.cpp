/*
 * Checks how the alert and confirm dialogs turn touches into delegate answers, and how their
 * animations end. The dialog tests add a layer to a running scene, open it, step time so the
 * opening can finish, work out the button centres and send touches through the shared dispatcher.
 * Answers arrive in one recorder in the order they were given, so a test compares the whole list.
 * Centres have to be taken after the opening steps, since they come from the frame's current box.
 */
#include "MenusFixture.h"

#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "src/menus/AlertDialogDelegate.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/menus/AnimationsHelper.h"
#include "src/menus/ConfirmDialogDelegate.h"
#include "src/menus/ConfirmDialogLayer.h"
#include "src/menus/UIBaseSceneAlertDialogDelegate.h"

#include <string>
#include <vector>

namespace {

// One object stands in for both delegates, so alert and confirm answers land in a single ordered
// list.
struct RecordingAnswers : AlertDialogDelegate, ConfirmDialogDelegate {
    void onOkButtonPressed() override { answers.push_back("ok"); }
    void onStoreButtonPressed() override { answers.push_back("store"); }
    void onYesButtonPressed() override { answers.push_back("yes"); }
    void onNoButtonPressed() override { answers.push_back("no"); }
    std::vector<std::string> answers;
};

class AlertAndConfirmDialogTest : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        game()->loadMainTexturesToCache();
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
        // A frame of zero length lets the director take up the scene without using any animation
        // time.
        director()->stepFrame(0);
    }
    void TearDown() override
    {
        // Undoes the texture load of SetUp before the base fixture tears down.
        game()->purgeMainTexturesFromCache();
        MenusFixture::TearDown();
    }
    template <typename T>
    T* show(T* layer)
    {
        scene_->addChild(layer);
        return layer;
    }
    // A button's centre in the window, as the layers' hit test takes it.
    static engine::Vec2 centreOf(const engine::Sprite* frame, const engine::Sprite* button)
    {
        // The button's position counts from the frame's lower-left corner, so adding that corner
        // gives the window point. The offset is not scaled, so the sum holds only while the frame
        // is at scale 1 and the layer sits at the origin.
        return frame->boundingBox().origin + button->getPosition();
    }
    static void press(const engine::Vec2& from, const engine::Vec2& to)
    {
        touches()->touchBegan(0, from);
        touches()->touchEnded(0, to);
    }

    engine::Scene* scene_ = nullptr;
    RecordingAnswers answers_;
};

TEST_F(AlertAndConfirmDialogTest, AnAlertWithoutAStoreButtonAnswersOnlyOk)
{
    AlertDialogLayer* alert = show(AlertDialogLayer::create(&answers_, nullptr, false));
    alert->popUp();
    steps(0.3f);
    EXPECT_EQ(alert->getStoreButton(), nullptr);
    const engine::Vec2 ok = centreOf(alert->getDialogFrame(), alert->getOkButton());
    // Where the store button stands when there is one.
    const engine::Vec2 left = ok - engine::Vec2(alert->getOkButton()->getContentSize().width + 40, 0);
    engine::Touch touch(0, left, kHeight);
    // The layer is asked directly, so the test sees the touch refused and not merely left without
    // an answer.
    EXPECT_FALSE(alert->onTouchBegan(&touch));
    press(ok, ok);
    EXPECT_EQ(answers_.answers, std::vector<std::string>{"ok"});
}

TEST_F(AlertAndConfirmDialogTest, TheEndPointAloneDecidesAndAHiddenAlertStillAnswers)
{
    AlertDialogLayer* alert = show(AlertDialogLayer::create(&answers_, nullptr, true));
    alert->popUp();
    steps(0.3f);
    engine::Sprite* frame = alert->getDialogFrame();
    const engine::Vec2 ok = centreOf(frame, alert->getOkButton());
    const engine::Vec2 store = centreOf(frame, alert->getStoreButton());
    EXPECT_LT(store.x, ok.x) << "the store button stands left of OK";
    // Three presses begin on OK but give two answers: the one ending on the store button gives
    // "store", the one ending near the window's corner gives nothing, and the one ending on OK
    // after hide() gives "ok".
    press(ok, store);
    press(ok, engine::Vec2(2, 2));
    alert->hide();
    EXPECT_FALSE(frame->isVisible());
    press(ok, ok);
    EXPECT_EQ(answers_.answers, (std::vector<std::string>{"store", "ok"}));
}

TEST_F(AlertAndConfirmDialogTest, WithoutADelegateAButtonOnlyRocks)
{
    AlertDialogLayer* alert = show(AlertDialogLayer::create(nullptr, nullptr, true));
    alert->popUp();
    steps(0.3f);
    engine::Sprite* ok = alert->getOkButton();
    press(centreOf(alert->getDialogFrame(), ok), centreOf(alert->getDialogFrame(), ok));
    EXPECT_GT(ok->getNumberOfRunningActions(), 0u);
    UIBaseSceneAlertDialogDelegate quiet(nullptr);
    // No expectation follows these calls; the test holds if they return with a null pointer behind
    // the delegate.
    quiet.onOkButtonPressed();
    quiet.onStoreButtonPressed();
}

TEST_F(AlertAndConfirmDialogTest, TheRockingSettlesAtItsScaleAfterOneSecond)
{
    engine::Sprite* button = engine::Sprite::create();
    scene_->addChild(button);
    button->setScale(0.8f);
    button->runAction(AnimationsHelper::getBubbleRockingAnimationAction(0.8f));
    steps(0.1f);
    // 0.8 / 0.91 is about 0.879 and 0.8 * 0.91 is 0.728, so the button widens by the same factor
    // by which it flattens.
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.8f / 0.91f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.8f * 0.91f);
    // Together with the 0.1 s above this makes the full second.
    steps(0.9f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.8f);
}

TEST_F(AlertAndConfirmDialogTest, AConfirmRisesToTheCentreAnswersAndGoesBackDown)
{
    ConfirmDialogLayer* confirm = show(ConfirmDialogLayer::create(&answers_, nullptr));
    engine::Sprite* frame = confirm->getDialogFrame();
    // Kept to compare with the place the frame returns to after hide().
    const engine::Vec2 below = frame->getPosition();
    EXPECT_LT(below.y, 0);
    confirm->showUp();
    steps(0.25f);
    EXPECT_EQ(frame->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
    const engine::Vec2 yes = centreOf(frame, confirm->getYesButton());
    const engine::Vec2 no = centreOf(frame, confirm->getNoButton());
    EXPECT_GT(yes.x, no.x) << "Yes stands right, No left";
    press(yes, yes);
    press(no, no);
    EXPECT_EQ(answers_.answers, (std::vector<std::string>{"yes", "no"}));
    confirm->hide();
    steps(0.25f);
    EXPECT_EQ(frame->getPosition(), below);
}

} // namespace
