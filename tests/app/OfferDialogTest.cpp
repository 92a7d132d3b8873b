/*
 * Checks the three package offers over a running play scene: what they display, how the countdown,
 * back key and touches behave from showing to hiding, and what a purchase grants. Packages one and
 * two take their contents from the package last bought or last tried, which a test stores in the
 * shared SalesPromotionManager before the show. Time comes from two sources: stepped frames move
 * the panel, while the manual clock moves the countdown, so a test advances the clock and then
 * steps one frame to see the label change.
 */
#include "OfferDialogFixture.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/monetisation/SalesPromotionDialogPackageOne.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionDialogPackageTwo.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/play/VortelGameDirector.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

class OfferDialogTest : public OfferDialogFixture {
protected:
    void TearDown() override
    {
        // The manager is shared by all tests, so a package remembered here would otherwise still
        // be known to the next one.
        SalesPromotionManager::sharedInstance()->resetLastPurchasedPackageInfo();
        SalesPromotionManager::sharedInstance()->resetLastTryToPurchasePackageInfo();
        OfferDialogFixture::TearDown();
    }

    // The package info has to be stored before the show, because that is when the dialog reads it.
    // The dialog comes back already shown but not yet slid in.
    SalesPromotionDialogPackageOne* showPackageOne(PowerUpType type, StoreItemType item)
    {
        SalesPromotionManager::sharedInstance()->setLastPurchasedPackageInfo(type, item);
        auto* dialog = addDialog(new SalesPromotionDialogPackageOne());
        dialog->showUpAfterStoreDialogIsHidden(play_->getDirector());
        return dialog;
    }
    static bool isRegistered(const engine::TouchDelegate* dialog)
    {
        return director()->getTouchDispatcher()->isRegistered(dialog);
    }
    // Compares with the frame cached under that name, so the sprite frames must be loaded by then;
    // the play scene is up before any test calls this.
    static bool showsFrame(const engine::Sprite* sprite, const char* frame)
    {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::sharedInstance().spriteFrameByName(frame));
    }
};

} // namespace

TEST_F(OfferDialogTest, PackageOneOffersTheBoughtPackAgainWithItsTierBonus)
{
    // One row for each size of count: the first has two digits in both counts, the second three,
    // which changes the label scales checked below. In both rows the event's source is the whole
    // dollars of the price followed by the bonus count: $4.99 with 12 - 10 = 2 gives 4_2, and
    // $34.99 with 110 - 100 = 10 gives 34_10.
    struct Case {
        PowerUpType type;
        StoreItemType item;
        const char* price;
        int oldCount, newCount;
        const char* discount;
        const char* icon;
        const char* event;
    };
    const Case cases[] = {
        {PowerUpTypeLaserAim, StoreItemTypeLaserAimPack2, "$4.99", 10, 12, "30%", "TargetIcon.png",
         "UG1Promotion1Show, {source=4_2}"},
        {PowerUpTypeVortelWind, StoreItemTypeVortelWindPack4, "$34.99", 100, 110, "46%", "VortelWindIcon.png",
         "UG1Promotion1Show, {source=34_10}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        SalesPromotionDialogPackageOne* dialog = showPackageOne(c.type, c.item);
        EXPECT_EQ(dialog->getPriceLabel()->getString(), c.price);
        EXPECT_EQ(dialog->getOldCountLabel()->getString(), std::to_string(c.oldCount));
        EXPECT_EQ(dialog->getNewCountLabel()->getString(), std::to_string(c.newCount));
        // Counts from 100 up are drawn at four fifths of the usual scale, 1.1 to 0.88 here and 0.9
        // to 0.72 for the old count, to make room for the third digit.
        EXPECT_FLOAT_EQ(dialog->getNewCountLabel()->getScale(), c.newCount >= 100 ? 0.88f : 1.1f);
        EXPECT_FLOAT_EQ(dialog->getOldCountLabel()->getScale(), c.oldCount >= 100 ? 0.72f : 0.9f);
        EXPECT_EQ(dialog->getExtraCountLabel()->getString(), std::to_string(c.newCount - c.oldCount));
        EXPECT_FLOAT_EQ(dialog->getExtraCountLabel()->getScale(), 0.7f) << "the description keeps its size";
        EXPECT_EQ(dialog->getDiscountLabel()->getString(), c.discount);
        EXPECT_EQ(dialog->getRemainedTimeLabel()->getString(), "0:15");
        EXPECT_TRUE(dialog->getRemainedTimeLabel()->isVisible());
        EXPECT_TRUE(showsFrame(dialog->getSinglePowerUpIcon(), c.icon));
        // Reading the events also clears them, so the second row can't pass on what the first one
        // logged.
        EXPECT_TRUE(contains(analyticsEvents(), c.event));
    }
}

// Shows the same dialog twice with different packages and no hide in between. An unchanged child
// count means the old labels and icons were removed, and the new texts show that the second
// package was really read.
TEST_F(OfferDialogTest, ASecondShowReplacesTheLabelsInsteadOfAddingMore)
{
    SalesPromotionManager::sharedInstance()->setLastPurchasedPackageInfo(PowerUpTypeLaserAim,
                                                                         StoreItemTypeLaserAimPack1);
    auto* dialog = addDialog(new SalesPromotionDialogPackageOne());
    dialog->showUpAfterStoreDialogIsHidden(play_->getDirector());
    const size_t children = dialog->getPanel()->getChildren().size();
    SalesPromotionManager::sharedInstance()->setLastPurchasedPackageInfo(PowerUpTypeVortelWind,
                                                                         StoreItemTypeVortelWindPack3);
    dialog->showUpAfterStoreDialogIsHidden(play_->getDirector());
    EXPECT_EQ(dialog->getPanel()->getChildren().size(), children);
    // The bonus of the second package; a label left over from the first show would fail here.
    EXPECT_EQ(dialog->getExtraCountLabel()->getString(), "5");
    EXPECT_TRUE(showsFrame(dialog->getExtraPowerUpIcon(), "VortelWindIcon.png"));
}

TEST_F(OfferDialogTest, TheCountdownRunsOnTheClockAndStaysOpenAtZero)
{
    SalesPromotionDialogPackageOne* dialog = showPackageOne(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1);
    engine::LabelBMFont* remained = dialog->getRemainedTimeLabel();
    // A frame alone takes nothing off the countdown: had any time passed on the clock, truncation
    // would already give 0:14.
    step(kFrame);
    EXPECT_EQ(remained->getString(), "0:15");
    clock().advance(0.9);
    step(kFrame);
    EXPECT_EQ(remained->getString(), "0:14") << "14.1 s left, truncated";
    // 0.9 + 1.2 = 2.1 s have passed, which leaves 12.9 s and reads 0:12.
    clock().advance(1.2);
    step(kFrame);
    EXPECT_EQ(remained->getString(), "0:12");
    // Now 22.1 s have passed, 7.1 s more than the offer's 15, and the label stops at zero instead
    // of going negative.
    clock().advance(20.0);
    step(kFrame);
    EXPECT_EQ(remained->getString(), "0:00");
    EXPECT_TRUE(dialog->isShown());
    EXPECT_TRUE(isRegistered(dialog)) << "the offer can still be bought or closed";
}

TEST_F(OfferDialogTest, HidingSlidesThePanelOutAndMakesItInvisibleHalfASecondLater)
{
    SalesPromotionDialogPackageOne* dialog = showPackageOne(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1);
    step(0.4f);
    int closes = 0;
    dialog->setCallbackWhenCloseButtonClicked([&closes] { ++closes; });
    // The shown flag, the touch registration and the back key all go at once, while the panel is
    // still on its way out. The checks before the next step rely on this.
    dialog->hide();
    EXPECT_FALSE(dialog->isShown());
    EXPECT_FALSE(isRegistered(dialog));
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(closes, 0) << "the back-key guard is off";
    const std::string before = dialog->getRemainedTimeLabel()->getString();
    clock().advance(3.0);
    step(kFrame);
    EXPECT_EQ(dialog->getRemainedTimeLabel()->getString(), before) << "hiding stops the countdown";
    // Together with the single frame above this is still short of half a second; the 0.05 s after
    // it goes past that mark.
    step(0.45f);
    EXPECT_TRUE(dialog->getPanel()->isVisible());
    step(0.05f);
    EXPECT_FALSE(dialog->getPanel()->isVisible());
    // The top edge is the panel's position plus half its scaled height, and y grows upwards, so a
    // value below zero puts all of it under the window.
    EXPECT_LT(worldPosition(dialog->getPanel()).y +
                  0.5f * dialog->getPanel()->getContentSize().height * dialog->getPanelScale(),
              0.0f)
        << "the whole panel lies below the window";
}

TEST_F(OfferDialogTest, TheBackKeyClosesTheOfferOnlyOnceItHasSlidIn)
{
    SalesPromotionDialogPackageOne* dialog = showPackageOne(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1);
    int closes = 0;
    dialog->setCallbackWhenCloseButtonClicked([&closes] { ++closes; });
    // The slide takes between 0.25 and 0.35 s: the first press comes too early and is ignored, the
    // second one counts.
    step(0.25f);
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(closes, 0);
    step(0.1f);
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(closes, 1);
    // The key manager outlives the test and the callback refers to a local counter, so the offer
    // is hidden before that counter goes away.
    dialog->hide();
}

TEST_F(OfferDialogTest, AnOfferClosedBeforeItHasSlidInLeavesTheBackKeyAlone)
{
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    // Counted before the show, so that entries held by the scene itself don't matter.
    const size_t entries = keys->getCallbackCount();
    SalesPromotionDialogPackageOne* dialog = showPackageOne(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1);
    int closes = 0;
    dialog->setCallbackWhenCloseButtonClicked([&closes] { ++closes; });
    step(0.1f);
    dialog->hide();
    step(0.4f); // past the moment the panel would have been in
    EXPECT_EQ(keys->getCallbackCount(), entries);
    // The count alone would miss an entry swapped for another, so the key is pressed as well.
    keys->onBackKeyPressed();
    EXPECT_EQ(closes, 0) << "a hidden offer does not close again";
}

TEST_F(OfferDialogTest, ThePurchaseButtonRunsTheCallbackAndStopsTheCountdown)
{
    SalesPromotionDialogPackageOne* dialog = showPackageOne(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1);
    step(0.4f);
    int purchases = 0;
    dialog->setCallbackWhenPurchaseButtonClicked([&purchases] { ++purchases; });
    // Taken after the slide, since the button moves with its panel and an earlier position would
    // miss it.
    const engine::Vec2 button = worldPosition(dialog->getPurchaseButton());

    director()->getTouchDispatcher()->touchBegan(0, button);
    // A press shrinks the button to 0.95 of its resting scale of 1.2, which is 1.14.
    EXPECT_FLOAT_EQ(dialog->getPurchaseButton()->getScale(), 1.2f * 0.95f);
    director()->getTouchDispatcher()->touchCancelled(0);
    EXPECT_FLOAT_EQ(dialog->getPurchaseButton()->getScale(), 1.2f * 0.95f) << "a cancel leaves the press look";
    EXPECT_EQ(purchases, 0);

    dialog->disableTouch();
    tap(button);
    EXPECT_EQ(purchases, 0) << "blocked during a buy";
    dialog->enableTouch();
    // Shows that blocking and freeing the touches did not stop the countdown: 15 - 0.5 = 14.5 s,
    // read as 0:14.
    clock().advance(0.5);
    step(kFrame);
    EXPECT_EQ(dialog->getRemainedTimeLabel()->getString(), "0:14");

    // The touch begins in a corner away from the button. Only where it ends decides, and the
    // release also brings back the resting scale that the cancel above left shrunk.
    director()->getTouchDispatcher()->touchBegan(0, engine::Vec2(5.0f, 5.0f));
    director()->getTouchDispatcher()->touchEnded(0, button);
    EXPECT_EQ(purchases, 1) << "released on the button counts";
    EXPECT_FLOAT_EQ(dialog->getPurchaseButton()->getScale(), 1.2f);

    // A countdown still running would have 9.5 s left and read 0:09.
    clock().advance(5.0);
    step(kFrame);
    EXPECT_EQ(dialog->getRemainedTimeLabel()->getString(), "0:14") << "stopped at the value it showed";
    dialog->hide();
}

TEST_F(OfferDialogTest, GrantsAddBasePlusBonusAndLogEachPowerUp)
{
    struct Case {
        PowerUpType type;
        StoreItemType item;
        int granted;
    };
    // The last row has an item but no power-up type: nothing may be granted, whatever the item
    // says.
    const Case cases[] = {{PowerUpTypeVortelWind, StoreItemTypeVortelWindPack1, 7},
                          {PowerUpTypeLaserAim, StoreItemTypeLaserAimPack3, 30},
                          {PowerUpTypeNone, StoreItemTypeLaserAimPack3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.granted);
        SalesPromotionDialogPackageOne* dialog = showPackageOne(c.type, c.item);
        // Throws away the events of the show, so that the log read after the grant holds the grant
        // alone.
        analyticsEvents();
        // Counts are compared as differences because the stored totals carry over from one row to
        // the next.
        const int winds = settings()->getVortelWindCount();
        const int aims = settings()->getLaserAimCount();
        dialog->giveItemToPlayerWhenPurchaseSuccess();
        const int expectedWinds = c.type == PowerUpTypeVortelWind ? c.granted : 0;
        const int expectedAims = c.type == PowerUpTypeLaserAim ? c.granted : 0;
        EXPECT_EQ(settings()->getVortelWindCount() - winds, expectedWinds);
        EXPECT_EQ(settings()->getLaserAimCount() - aims, expectedAims);
        const std::vector<std::string> events = analyticsEvents();
        const std::string logged = "GetPowerUp, {Source=Purchase, Type=" + std::to_string(c.type) + "}";
        // One event is logged for each single power-up and not one for the purchase: 7 granted
        // give 7 equal entries, and none granted gives none.
        EXPECT_EQ(std::count(events.begin(), events.end(), logged), c.granted);
    }
}

TEST_F(OfferDialogTest, PackageTwoMarksAnIceBreakPurchase)
{
    // Package two goes by the purchase last tried, kept apart from the last completed one that
    // package one uses.
    SalesPromotionManager::sharedInstance()->setLastTryToPurchasePackageInfo(PowerUpTypeLaserAim,
                                                                             StoreItemTypeLaserAimPack1);
    auto* dialog = addDialog(new SalesPromotionDialogPackageTwo());
    dialog->showUpAfterStoreDialogIsHidden(play_->getDirector());
    EXPECT_TRUE(contains(analyticsEvents(), "UG2Promotion2Show, {source=2_2}"));
    for (engine::Node* node : dialog->getBonusDescriptionNodes()) {
        EXPECT_TRUE(node->isVisible());
    }
    for (engine::Node* node : dialog->getNonBonusDescriptionNodes()) {
        EXPECT_FALSE(node->isVisible());
    }
    dialog->onPurchaseSuccess();
    EXPECT_TRUE(settings()->hasPurchasedIceBreakPackage());
    EXPECT_TRUE(settings()->isAdsRemoved());
    // Read after the success notice, so the 7 must come from the give call that follows.
    const int aims = settings()->getLaserAimCount();
    dialog->giveItemToPlayerWhenPurchaseSuccess();
    EXPECT_EQ(settings()->getLaserAimCount() - aims, 7);
}

TEST_F(OfferDialogTest, PackageThreeShowsTwoPowerUpsSideBySideAndGrantsBoth)
{
    setStars(50);
    settings()->saveEncryptedIntValue(3, "CFGCloseStoreNoPurchaseCount");
    // The factory makes this dialog, so it goes straight onto the scene; addDialog's init and
    // autorelease are for dialogs made with a plain new.
    SalesPromotionDialogPackageThree* dialog = SalesPromotionDialogPackageThree::createForStoreDialog();
    play_->addSalesPromotionDialogToScene(dialog);
    dialog->showUpAfterStoreDialogIsHidden(play_->getDirector());
    EXPECT_EQ(dialog->getPurchasedBasePowerUpType(), PowerUpTypeVortelWind);
    EXPECT_EQ(dialog->getPurchasedBonusPowerUpType(), PowerUpTypeLaserAim);
    EXPECT_EQ(dialog->getPurchaseIAPType(), StoreItemTypeLittlePowerUpPack);
    EXPECT_EQ(dialog->getPriceLabel()->getString(), "$1.99");
    EXPECT_EQ(dialog->getDescriptionPriceLabel()->getString(), "$1.99");
    EXPECT_EQ(dialog->getDiscountLabel()->getString(), "66%");
    EXPECT_EQ(dialog->getDescriptionCountNodes().size(), 5u) << "count, icon, +, count, icon";
    EXPECT_EQ(dialog->getSlotCountNodes().size(), 5u);
    // With two power-ups side by side there is no single icon, so callers must expect null here.
    EXPECT_EQ(dialog->getSinglePowerUpIcon(), nullptr);
    EXPECT_TRUE(contains(analyticsEvents(), "UG3Promotion3Show, {source=1_5}"));
    step(0.35f);
    const float panelScale = dialog->getPanelScale();
    // The icon's scale is given as it appears in the window, its own 0.5 times the scale of the
    // panel.
    EXPECT_FLOAT_EQ(dialog->getBasePowerUpIconScale(), 0.5f * panelScale);
    EXPECT_LT(dialog->getBasePowerUpIconWorldPosition().x, dialog->getBonusPowerUpIconWorldPosition().x);

    const int winds = settings()->getVortelWindCount();
    const int aims = settings()->getLaserAimCount();
    dialog->giveItemToPlayerWhenPurchaseSuccess();
    EXPECT_EQ(settings()->getVortelWindCount() - winds, 5);
    EXPECT_EQ(settings()->getLaserAimCount() - aims, 5);
    dialog->hide();
}
