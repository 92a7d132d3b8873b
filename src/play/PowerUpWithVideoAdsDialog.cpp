/*
 * Runs the dialog that offers one power-up for a watched video. showUp picks the offer from the
 * source, slides the panel in and schedules a delayed step that measures the icon, logs the show
 * and takes the back key. Touches then either choose the close or run the video callback, and
 * giveItemToPlayerWhenPurchaseSuccess pays out through the director given to showUp. The
 * exitChosen_ flag is shared by touch and back key, and stops further presses until the next show.
 */
#include "src/play/PowerUpWithVideoAdsDialog.h"

#include "src/foundation/PowerUpAcquireSource.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace {

constexpr int kSourcesWithOffer = 6;
// Indexed by the source value: 0 and 5 offer the laser aim, 1 to 4 the vortel wind. Its order must
// follow the source enum, and its length is kSourcesWithOffer.
constexpr PowerUpType kOfferBySource[kSourcesWithOffer] = {
    PowerUpTypeLaserAim,   PowerUpTypeVortelWind, PowerUpTypeVortelWind,
    PowerUpTypeVortelWind, PowerUpTypeVortelWind, PowerUpTypeLaserAim,
};

} // namespace

// Places everything as fractions of the panel size, so the layout follows the panel picture. Both
// icons share one spot and start hidden; showUp reveals the one that fits the offer.
PowerUpWithVideoAdsDialog::PowerUpWithVideoAdsDialog()
{
    const engine::Size& size = panel_->getContentSize();
    const float w = size.width;
    const float h = size.height;
    addTitleBanner();
    addTitle();
    addCloseButton();
    addVideoButton();
    const char* lines[2] = {"Watch Video to Get a Free", "PowerUp!"};
    const float lineY[2] = {0.45f, 0.38f};
    for (int i = 0; i < 2; ++i) {
        engine::LabelBMFont* label = PlayNodes::label(lines[i], "GreenDigitFont.fnt");
        label->setScale(0.8f);
        label->setPosition(0.5f * w, lineY[i] * h);
        panel_->addChild(label);
    }
    vortelWindIcon_ = addPanelSprite("VortelWindIcon.png", engine::Vec2(0.5f * w, 0.7f * h), 2.0f);
    laserAimIcon_ = addPanelSprite("TargetIcon.png", engine::Vec2(0.5f * w, 0.7f * h), 2.0f);
    vortelWindIcon_->setVisible(false);
    laserAimIcon_->setVisible(false);
}

PowerUpWithVideoAdsDialog::~PowerUpWithVideoAdsDialog()
{
    // Undoes the setTouchEnabled(true) of showUp for a dialog that is destroyed while still open.
    setTouchEnabled(false);
}

engine::Sprite* PowerUpWithVideoAdsDialog::addPanelSprite(const char* frame, const engine::Vec2& position, float scale)
{
    engine::Sprite* sprite = PlayNodes::sprite(frame);
    sprite->setPosition(position);
    sprite->setScale(scale);
    panel_->addChild(sprite);
    return sprite;
}

void PowerUpWithVideoAdsDialog::addTitleBanner()
{
    const engine::Size& size = panel_->getContentSize();
    titleBanner_ =
        addPanelSprite("SpecialOfferTopBanner.png", engine::Vec2(0.5f * size.width, 0.98f * size.height), 1.2f);
}

void PowerUpWithVideoAdsDialog::addTitle()
{
    // Copies the place and scale of the banner, so addTitleBanner has to run first.
    addPanelSprite("PowerUpWithVideoAdsDialogTitle.png", titleBanner_->getPosition(), titleBanner_->getScale());
}

void PowerUpWithVideoAdsDialog::addVideoButton()
{
    const engine::Size& size = panel_->getContentSize();
    // Created at videoButtonScale_, the same value the press look shrinks from and returns to.
    videoButton_ =
        addPanelSprite("VideoAdsButton.png", engine::Vec2(0.5f * size.width, 0.2f * size.height), videoButtonScale_);
}

void PowerUpWithVideoAdsDialog::setCallBackWhenClickVideoAdsButton(std::function<void()> callback)
{
    callBackWhenClickVideoAdsButton_ = std::move(callback);
}

void PowerUpWithVideoAdsDialog::showUp(VortelGameDirector* director, VideoAdsDialogSource source)
{
    source_ = source;
    // Outside 0 to 5 the offer stays as it was, though source_ has already changed and is what
    // gets logged. If no offer was ever made it is still PowerUpTypeNone, so neither icon shows.
    if (source >= 0 && source < kSourcesWithOffer) {
        offeredPowerUp_ = kOfferBySource[source];
    }
    director_ = director;
    exitChosen_ = false;
    touchDisabled_ = false;
    shown_ = true;
    showPanelFromBottom();
    setTouchEnabled(true);
    vortelWindIcon_->setVisible(offeredPowerUp_ == PowerUpTypeVortelWind);
    laserAimIcon_->setVisible(offeredPowerUp_ == PowerUpTypeLaserAim);
    director_->runInFuture(
        [this] {
            onShowUp();
            // Closed before this step: the back key is not taken for a hidden dialog.
            if (!shown_) {
                return;
            }
            // The close callback is fetched once and copied into the back key handler, so the
            // handler keeps the callback that was set when this step ran.
            const std::function<void()> close = getCallbackWhenCloseButtonClicked();
            backKeyGuard_.activate([this, close] {
                // A close already chosen by touch makes the back key do nothing, and a second
                // press of the key is ignored as well.
                if (!exitChosen_) {
                    exitChosen_ = true;
                    close();
                }
            });
        },
        kShowStepDelay);
}

void PowerUpWithVideoAdsDialog::onShowUp()
{
    const engine::Sprite* icon = offeredPowerUp_ == PowerUpTypeLaserAim ? laserAimIcon_ : vortelWindIcon_;
    iconWorldPosition_ = panel_->convertToWorldSpace(icon->getPosition());
    // The icon scale is relative to the panel, so the two are multiplied: an icon at 2 on a panel
    // at 0.5 appears at 1.
    iconWorldScale_ = icon->getScale() * panelScale_;
    StatisticsManager::sharedInstance()->onPowerUpWithVideoAdsDialogShowUp(source_);
}

void PowerUpWithVideoAdsDialog::giveItemToPlayerWhenPurchaseSuccess()
{
    // The director is null until the first showUp, and then nothing is given or logged.
    if (director_ == nullptr) {
        return;
    }
    switch (offeredPowerUp_) {
    case PowerUpTypeVortelWind:
        director_->onGetNewVortelWinds(1);
        break;
    case PowerUpTypeLaserAim:
        director_->onGetNewLaserAims(1);
        break;
    default:
        // Returns instead of breaking, so an empty offer does not reach the statistics call below.
        return;
    }
    StatisticsManager::sharedInstance()->onGetPowerUp(offeredPowerUp_, PowerUpAcquireSourceVideoAds, 1);
}

void PowerUpWithVideoAdsDialog::hide()
{
    backKeyGuard_.deactivate();
    // The delayed show step reads this flag. If the dialog is hidden 0.1 s after a show, the step
    // still runs at 0.3 s but leaves the back key alone.
    shown_ = false;
    hidePanelToBottom(kHideDuration);
    setTouchEnabled(false);
    if (director_ != nullptr) {
        director_->runInFuture([this] { panel_->setVisible(false); }, kPanelInvisibleDelay);
    }
}

void PowerUpWithVideoAdsDialog::updateButtonLooks(const engine::Vec2& point)
{
    updateCloseButtonState(&point, false);
    // Worked out anew from each point, so a finger that slides off the button restores its size,
    // and one that slides back on shrinks it to 0.95 of it.
    videoButton_->setScale(isTouchInPanelChild(point, videoButton_) ? kPressedFactor * videoButtonScale_
                                                                    : videoButtonScale_);
}

bool PowerUpWithVideoAdsDialog::onTouchBegan(engine::Touch* touch)
{
    if (touchDisabled_) {
        return false;
    }
    if (!exitChosen_) {
        updateButtonLooks(convertTouchToNodeSpace(touch));
    }
    // Claims the touch even when it misses both buttons or the close is already chosen; only a
    // disabled dialog lets it go.
    return true;
}

void PowerUpWithVideoAdsDialog::onTouchMoved(engine::Touch* touch)
{
    if (!exitChosen_ && !touchDisabled_) {
        updateButtonLooks(convertTouchToNodeSpace(touch));
    }
}

void PowerUpWithVideoAdsDialog::onTouchEnded(engine::Touch* touch)
{
    if (exitChosen_ || touchDisabled_) {
        return;
    }
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    if (closeButton_->isVisible() && isTouchInPanelChild(point, closeButton_)) {
        // Set before updateCloseButtonState, so anything that call sets off already finds the
        // close chosen.
        exitChosen_ = true;
    }
    updateCloseButtonState(&point, true);
    videoButton_->setScale(videoButtonScale_);
    // A release that chose the close never also starts the video.
    if (exitChosen_ || !isTouchInPanelChild(point, videoButton_)) {
        return;
    }
    SoundManager::sharedInstance()->playMenuClickSound();
    callBackWhenClickVideoAdsButton_();
    StatisticsManager::sharedInstance()->onPowerUpWithVideoAdsDialogButtonClicked(source_);
}

void PowerUpWithVideoAdsDialog::onTouchCancelled(engine::Touch*)
{
    if (touchDisabled_) {
        return;
    }
    closeButton_->setScale(closeButtonScale_);
}
