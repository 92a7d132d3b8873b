/*
 * Builds the starter-pack panel once in the constructor, then fills it in showUp and keeps its
 * clock running through tick. The offer comes from SalesPromotionManager into info_, which feeds
 * the icon, counts and price as well as the later grant and the event values, so showUp has to
 * come before those. A successful purchase stores a flag in UserDataManager that stops the manager
 * from offering the pack again.
 */
#include "src/monetisation/SalesPromotionDialogStarterPackage.h"

#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/monetisation/InAppPurchaseManager.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionScene.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>
#include <string>

SalesPromotionDialogStarterPackage::SalesPromotionDialogStarterPackage()
{
    addTitle();
    addRemainTimeTitle();
    addRemainedTimeLabel();
    addDescription();
    addSpecialOfferOldPowerUpCountSlash();
}

void SalesPromotionDialogStarterPackage::addTitle()
{
    addTitleOverBanner("SpecialOfferStarterPackTitle.png");
}

void SalesPromotionDialogStarterPackage::addRemainedTimeLabel()
{
    const engine::Size size = panelSize();
    const float y = 0.69f * size.height;
    separatorsLabel_ = addPanelLabel(":       :", "YellowFont.fnt", 1.0f, engine::Vec2(0.5f * size.width, y));
    separatorsLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
    // The colons go midway between the numbers; the font's blanks may be wider than that.
    const float colon = PlayNodes::label(":", "YellowFont.fnt")->getContentSize().width;
    // The text width less one colon is the distance between the two colon centres. The numbers sit
    // at 0.34, 0.5 and 0.66, whose midpoints 0.42 and 0.58 lie 0.16 apart, hence the limit; a
    // narrower text is not stretched.
    const float span = separatorsLabel_->getContentSize().width - colon;
    if (span > 0.16f * size.width)
        separatorsLabel_->setScaleX(0.16f * size.width / span);
    const float xs[] = {0.34f, 0.5f, 0.66f};
    for (int i = 0; i < 3; ++i)
        timeLabels_[i] = addPanelLabel("00", "YellowFont.fnt", 1.0f, engine::Vec2(xs[i] * size.width, y));
}

void SalesPromotionDialogStarterPackage::addDescription()
{
    const engine::Size size = panelSize();
    const float x = 0.5f * size.width;
    addPanelLabel("Get extra                     for free!", "WhiteFont.fnt", 0.7f,
                  engine::Vec2(x, 0.54f * size.height));
    addPanelLabel("+ remove ads!", "WhiteFont.fnt", 0.7f, engine::Vec2(x, 0.45f * size.height));
}

void SalesPromotionDialogStarterPackage::setExtraPowerUpIconInDescription(PowerUpType type)
{
    const engine::Size size = panelSize();
    replacePowerUpIcon(extraPowerUpIcon_, type, 0.5f, engine::Vec2(0.58f * size.width, 0.54f * size.height));
}

void SalesPromotionDialogStarterPackage::setExtraPowerUpCountInDescription(int count)
{
    // The count lines up with the icon if there is one, so showUp sets the icon first; without an
    // icon the fixed line at 0.54 is used.
    const float y = extraPowerUpIcon_ != nullptr ? extraPowerUpIcon_->getPositionY() : 0.54f * panelSize().height;
    replaceCountLabel(extraCountLabel_, count, 0.7f, engine::Vec2(0.46f * panelSize().width, y));
}

void SalesPromotionDialogStarterPackage::showUp(SalesPromotionScene* scene, int source)
{
    statisticsSource_ = source;
    showUpInPromotionScene();
    offerActivationTime_ = UserDataManager::sharedInstance()->getStarterPackActivateRelativeSeconds();
    SalesPromotionManager::sharedInstance()->getPackageInfoForStarterPack(info_);
    setSpecialOfferPrice(InAppPurchaseManager::sharedInstance()->getIAPItemPriceUTF8String(info_.offeredItem));
    setSpecialOfferSinglePowerUpType(info_.basePowerUpType);
    // With base 5 and bonus 2 the panel shows 7 as the new count and 5 as the old one, and 7 is
    // also what the grant gives.
    setSpecialOfferNewPowerUpCount(info_.baseCount + info_.bonusCount);
    setSpecialOfferDiscountValue(info_.discountPercent);
    setExtraPowerUpIconInDescription(info_.basePowerUpType);
    setExtraPowerUpCountInDescription(info_.bonusCount);
    setSpecialOfferOldPowerUpCount(info_.baseCount);
    logStarterPackEvent("StarterpackShow");
    StatisticsManager::sharedInstance()->logPurchaseItemShowUpEvent();
    scene->runInFuture([this] { onShowUp(); }, kShowUpDelay);
}

void SalesPromotionDialogStarterPackage::tick(float)
{
    // A start below 1, which includes the negative value of a cycle not yet recorded, leaves the
    // labels untouched.
    if (offerActivationTime_ < 1)
        return;
    int remained = SalesPromotionManager::sharedInstance()->getStarterPackRemainedSecondsToShow();
    // Between two windows the manager returns 0 or less; the display then stays at zero instead of
    // printing minus signs.
    if (remained < 0)
        remained = 0;
    // 93784 seconds gives 26, 3 and 4, shown as 26, 03 and 04. Hours are not split into days, so a
    // full window starts at 72.
    const int values[] = {remained / 3600, remained % 3600 / 60, remained % 60};
    for (int i = 0; i < 3; ++i) {
        // The labels start as 00 and lastShownTime_ as zeros, so the two agree from the outset and
        // a label is rewritten only when its number changes.
        if (values[i] == lastShownTime_[i])
            continue;
        lastShownTime_[i] = values[i];
        char text[16];
        std::snprintf(text, sizeof text, "%02d", values[i]);
        timeLabels_[i]->setString(text);
    }
}

void SalesPromotionDialogStarterPackage::giveItemToPlayerWhenPurchaseSuccess()
{
    grantPowerUps(info_.basePowerUpType, info_.baseCount + info_.bonusCount);
}

void SalesPromotionDialogStarterPackage::onPurchaseSuccess()
{
    SalesPromotionDialog::onPurchaseSuccess();
    UserDataManager::sharedInstance()->setHasPurchasedStarterPackage();
}

int SalesPromotionDialogStarterPackage::getStatisticsPowerUpTypeValue() const
{
    switch (info_.basePowerUpType) {
    case PowerUpTypeVortelWind:
        return 0;
    case PowerUpTypeLaserAim:
        return 1;
    default:
        return -1;
    }
}

void SalesPromotionDialogStarterPackage::logStarterPackEvent(const char* name) const
{
    // The temporary strings live until this whole statement ends, so their pointers are valid
    // during the call but not after it.
    StatisticsManager::sharedInstance()->logSalesPromotionDialogEvent(
        name, "source", std::to_string(statisticsSource_).c_str(), "Items",
        std::to_string(getStatisticsPowerUpTypeValue()).c_str());
}

void SalesPromotionDialogStarterPackage::logClickPurchaseButtonEvent()
{
    logStarterPackEvent("StarterpackClicks");
    StatisticsManager::sharedInstance()->logPurchaseItemClickedEvent();
}

void SalesPromotionDialogStarterPackage::logPurchaseSuccessEvent()
{
    logStarterPackEvent("StarterpackPurchaseSuccess");
}
