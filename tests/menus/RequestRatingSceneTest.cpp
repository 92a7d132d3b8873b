/*
 * Drives the rating request scene with taps, back-key presses and stepped frames, and checks what
 * reaches the settings, the Java side and the router. The fixture starts the scene, lets its panel
 * slide in and then clears the recorded Java calls, so a test begins with an empty record. That
 * record keeps growing, so a test resets it again before an input whose calls it wants to see
 * alone. Leaving is checked in two stages: touches are off at once, and the level selection layer
 * runs after the transition.
 */
#include "GameSizeMenusFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "java/JavaDoubles.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/RequestRatingScene.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RequestRatingSceneTest : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        JavaDoubles::reset();
        JavaDoubles::setAnswer("Quillora.getAppVersionJNI", "3.1");
        // The router put the request in between: level selection comes afterwards.
        game()->setNextSceneType(GameManager::SceneTypeLevelSelect);
        // A request recorded while the clock stands here reads back as 1000 seconds; the tests
        // compare lastRequest() with that figure.
        clock_.advance(1000);
        rating_ = run<RequestRatingScene>(RequestRatingScene::scene());
        // 0.6 seconds outlasts the slide, which is at rest after 0.55 seconds in the first test,
        // so the buttons stand at their final places before a tap.
        steps(0.6f);
        JavaDoubles::reset();
    }

    // The calls to the Java side that concern the request: store page and result events.
    static std::vector<std::string> ratingCalls()
    {
        std::vector<std::string> calls;
        // A market call matches anywhere in the line, while rfind with position 0 is a prefix
        // test. The order of calls is kept, so a test can demand the store call before the event.
        for (const std::string& call : JavaDoubles::calls())
            if (call.find("MarketProxy") != std::string::npos ||
                call.rfind("AnalyticsFlurry.logEventJni(FinishRequestRating", 0) == 0)
                calls.push_back(call);
        return calls;
    }
    std::string settingsFile() const
    {
        // Reads the file on disk rather than the settings object, so a match shows that the value
        // was saved. A file that cannot be opened gives an empty string.
        std::ifstream in(directory_.path() + "/user_data.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void tapOn(const engine::Node* node)
    {
        // A node's position is relative to its parent, so the parent does the conversion. The node
        // must therefore have one.
        const engine::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
        tap(p.x, p.y);
    }
    static double lastRequest()
    {
        // If the getter leaves its argument alone, -1 stays and cannot be taken for a recorded
        // time.
        double seconds = -1;
        settings()->getLastRequestRatingRelativeSeconds(seconds);
        return seconds;
    }
    void expectLeftForLevelSelection()
    {
        // The flag is read before frames are stepped, because the scene is gone once the
        // transition has run. Do not use rating_ after this call.
        EXPECT_FALSE(rating_->isTouchEnabledFlag());
        steps(1.2f);
        EXPECT_NE(runningLayer<GameLevelSelectScene>(), nullptr);
    }

    // Nodes that are not bitmap font labels fail the dynamic_cast and are skipped; the texts keep
    // the order of the nodes.
    static std::vector<std::string> labelTexts(const std::vector<engine::Node*>& nodes)
    {
        std::vector<std::string> texts;
        for (engine::Node* node : nodes)
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(node))
                texts.push_back(label->getString());
        return texts;
    }

    RequestRatingScene* rating_ = nullptr;
    // Result 0 is what both the no button and the back key report, 1 what the rate button reports.
    static constexpr const char* kDeclined = "AnalyticsFlurry.logEventJni(FinishRequestRating, {Result=0})";
    static constexpr const char* kRated = "AnalyticsFlurry.logEventJni(FinishRequestRating, {Result=1})";
};

TEST_F(RequestRatingSceneTest, PanelSlidesUpFromBelowTheWindow)
{
    // The scene from SetUp() has already finished its slide, so it is ended and a second one is
    // caught at its starting position. Clearing the scheduler keeps leftovers of the first run out
    // of the new scene's frames.
    director()->end();
    director()->getScheduler()->unscheduleAll();
    rating_ = run<RequestRatingScene>(RequestRatingScene::scene());
    EXPECT_FLOAT_EQ(rating_->getRootNode()->getPositionY(), -kHeight);
    steps(0.25f);
    EXPECT_GT(rating_->getRootNode()->getPositionY(), -kHeight);
    steps(0.3f);
    EXPECT_FLOAT_EQ(rating_->getRootNode()->getPositionY(), 0.0f);
    // Title, three lines, five stars and the two buttons.
    EXPECT_EQ(rating_->getQuestionNodes().size(), 11u);
    EXPECT_FLOAT_EQ(rating_->getButtonScale(), rating_->getPanel()->getScale() * 0.85f);
}

TEST_F(RequestRatingSceneTest, NoRecordsTheRequestAndMovesOn)
{
    // Declining stores the time, leaves the version unrated and sends one event. The whole call
    // list is compared, so a store call beside it would fail the test too.
    tapOn(rating_->getGiveUpButton());
    EXPECT_DOUBLE_EQ(lastRequest(), 1000.0);
    EXPECT_FALSE(settings()->hasUserRatedCurrentVersion());
    EXPECT_EQ(ratingCalls(), std::vector<std::string>{kDeclined});
    expectLeftForLevelSelection();
}

// Drawn at the game's window size, as the gallery shows it.
class RequestRatingPictureTest : public AtGameSize<RequestRatingSceneTest> {};

// The question and the thanks panel keep their texts on the panel, inside its frame.
TEST_F(RequestRatingPictureTest, TextsStayInsideThePanel)
{
    // The order matters: the thanks panel is reached by a tap on the question's button, so the
    // question has to be measured first.
    const std::string shown[] = {"rating_question", "rating_thanks"};
    for (const std::string& name : shown) {
        if (name == "rating_thanks") {
            tapOn(rating_->getRateButton());
            // Covers both slides: the question going down and the thanks panel coming up.
            steps(1.3f);
            ASSERT_TRUE(rating_->isThanksDialogShown());
        }
        director()->stepFrame(1.0f / 60.0f, true);
        EXPECT_TRUE(offscreen::keep(name));
        // The frame is 3 units smaller than the panel on each side, so text that merely touches
        // the border already counts as a fault.
        const engine::Rect frame = layout::inset(layout::worldBox(rating_->getPanel()), 3.0f);
        EXPECT_EQ(layout::faults(rating_->getRootNode(), frame), "") << name;
    }
}

TEST_F(RequestRatingSceneTest, SureOpensTheStoreThenThanksThenOkMovesOn)
{
    // Two prompts are counted first, so that the 0 found in the file shows a reset and not a
    // counter that never moved.
    settings()->increaseAndRecordRateForCurrVersionPromptCount();
    settings()->increaseAndRecordRateForCurrVersionPromptCount();
    tapOn(rating_->getRateButton());
    EXPECT_EQ(ratingCalls(), (std::vector<std::string>{"MarketProxy.openAppPageInMarketJNI()", kRated}));
    EXPECT_TRUE(settings()->hasUserRatedCurrentVersion());
    EXPECT_NE(settingsFile().find("\"CFGRateForCurVersionPromptCount\": 0"), std::string::npos);
    EXPECT_NE(lastRequest(), 1000.0);
    // Unlike a refusal, the rate button keeps touches on, because the thanks panel still needs its
    // OK tap.
    EXPECT_TRUE(rating_->isTouchEnabledFlag());

    // After 0.5 seconds the root is fully down and the OK button does not exist yet. At 1.3
    // seconds the same root is up again with the thanks contents, and the question's nodes are
    // kept but hidden.
    steps(0.5f);
    EXPECT_FLOAT_EQ(rating_->getRootNode()->getPositionY(), -kHeight);
    EXPECT_EQ(rating_->getOkButton(), nullptr);
    steps(0.8f);
    ASSERT_NE(rating_->getOkButton(), nullptr);
    EXPECT_TRUE(rating_->isThanksDialogShown());
    EXPECT_FLOAT_EQ(rating_->getRootNode()->getPositionY(), 0.0f);
    for (const engine::Node* node : rating_->getQuestionNodes())
        EXPECT_FALSE(node->isVisible());

    // The result went out with the rate tap, so OK may move on but must not send a second event.
    JavaDoubles::reset();
    tapOn(rating_->getOkButton());
    EXPECT_TRUE(ratingCalls().empty());
    expectLeftForLevelSelection();
}

TEST_F(RequestRatingSceneTest, OnlyTheFirstAnswerCounts)
{
    // Taken while the question is up. The same count at the end shows that the change to the
    // thanks panel leaves the number of back-key entries as it was.
    const size_t entries = AndroidBackKeyManager::sharedInstance()->getCallbackCount();
    // The buttons answer at their places at rest while the panel slides away.
    const engine::Vec2 sure = rating_->getRateButton()->getPosition();
    const engine::Vec2 no = rating_->getGiveUpButton()->getPosition();
    tap(sure.x, sure.y);
    const double requested = lastRequest();
    // Without this advance a second recording could store the same time and go unnoticed. The 0.2
    // seconds that follow end in the middle of the slide down.
    clock_.advance(5);
    steps(0.2f);
    tap(sure.x, sure.y);
    tap(no.x, no.y);
    EXPECT_EQ(ratingCalls(), (std::vector<std::string>{"MarketProxy.openAppPageInMarketJNI()", kRated}));
    EXPECT_DOUBLE_EQ(lastRequest(), requested);
    EXPECT_FALSE(director()->hasPendingScene());
    steps(1.4f);
    // Each comparison below adds 0 or 1, so the sum is the number of labels with this text; 2
    // would mean that the panel was built twice.
    int thanks = 0;
    for (const engine::Node* node : rating_->getRootNode()->getChildren())
        if (auto* label = dynamic_cast<const engine::LabelBMFont*>(node))
            thanks += label->getString() == "Thanks!";
    EXPECT_EQ(thanks, 1);
    EXPECT_EQ(AndroidBackKeyManager::sharedInstance()->getCallbackCount(), entries);
}

TEST_F(RequestRatingSceneTest, BackKeyOnTheThanksPanelDeclinesAndLeavesNoEntry)
{
    tapOn(rating_->getRateButton());
    steps(1.4f);
    ASSERT_TRUE(rating_->isThanksDialogShown());
    JavaDoubles::reset();
    // The back key runs the refusal even after a rating: it sends Result 0 and writes 1000 over
    // the time the rate tap stored.
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(ratingCalls(), std::vector<std::string>{kDeclined});
    EXPECT_DOUBLE_EQ(lastRequest(), 1000.0);
    expectLeftForLevelSelection();
    // The rating scene is gone; a further press reaches nothing of it.
    JavaDoubles::reset();
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_TRUE(ratingCalls().empty());
}

TEST_F(RequestRatingSceneTest, PressesOutsideTheButtonsAndOnTheStarsDoNothing)
{
    engine::Sprite* no = rating_->getGiveUpButton();
    const engine::Vec2 onNo = no->getPosition();
    touches()->touchBegan(0, onNo);
    // A pressed button shrinks to nine tenths of its resting scale: with a panel scale of 1, 0.85
    // becomes 0.765. Letting go elsewhere must restore it without giving an answer.
    EXPECT_FLOAT_EQ(no->getScale(), rating_->getButtonScale() * 0.9f);
    touches()->touchEnded(0, engine::Vec2(2, 2));
    EXPECT_FLOAT_EQ(no->getScale(), rating_->getButtonScale());

    // The two buttons are left out, since a tap on either would answer. Of the 11 nodes, 9 remain:
    // title, lines and stars.
    for (const engine::Node* node : rating_->getQuestionNodes())
        if (node != no && node != rating_->getRateButton())
            tapOn(node);
    EXPECT_TRUE(rating_->isTouchEnabledFlag());
    EXPECT_TRUE(ratingCalls().empty());
    EXPECT_FALSE(director()->hasPendingScene());
}

// The gift is never offered; offered, it shows three aims, flies one to the counter and
// sends 2 for a refusal.
TEST_F(RequestRatingSceneTest, TheGiftBranchShowsAimsAndShiftsTheResults)
{
    // Reads the count anew at each call, because the test changes it halfway.
    const auto aims = [] { return "x" + std::to_string(settings()->getLaserAimCount()); };
    rating_->setBonusOffered(true);
    rating_->createBonusNodes();
    ASSERT_NE(rating_->getLaserAimCountLabel(), nullptr);
    const std::string before = aims();
    EXPECT_EQ(rating_->getLaserAimCountLabel()->getString(), before);
    EXPECT_FALSE(rating_->getLaserAimCounterIcon()->isVisible());
    rating_->createThanksDialogBonusIconAndCountLabel();
    ASSERT_NE(rating_->getThanksBonusIcon(), nullptr);
    EXPECT_EQ(labelTexts(rating_->getThanksBonusIcon()->getChildren()), std::vector<std::string>{"x3"});
    // The stored count rises at once, but the label keeps its old text until the icon lands:
    // unchanged at 0.5 seconds, new at 1.1. With 5 in stock, "x5" becomes "x8".
    settings()->addNewLaserAim(3);
    rating_->flyLaserAimIcon();
    steps(0.5f);
    EXPECT_EQ(rating_->getLaserAimCountLabel()->getString(), before) << "the counter waits for the icon";
    steps(0.6f);
    EXPECT_EQ(rating_->getLaserAimCountLabel()->getString(), aims());

    tapOn(rating_->getGiveUpButton());
    EXPECT_EQ(ratingCalls(), std::vector<std::string>{"AnalyticsFlurry.logEventJni(FinishRequestRating, {Result=2})"});
}

} // namespace
