/*
 * Pulls league and account state from shared managers into nodes and turns taps into callbacks,
 * sub-dialogs and scene changes. Showing starts with showUp, which lets touches in only after a
 * delay, and ends with hide, which cancels that delay if it is still running. In between,
 * onStartLoadingData puts up the loading state, and either updateRankInfo or onUpdateDataFailed
 * replaces it. These methods share the node sets, which switch whole groups of widgets on and off,
 * and isLoadFailed_, which decides whether a tap on the list area means retry.
 */
#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"
#include "src/foundation/DeferredCallQueue.h"
#include "src/foundation/TimeUtilities.h"
#include "src/leagueui/LeaderboardTableCellInfo.h"
#include "src/gameui/FlyPowerUpIconHost.h"
#include "src/gameui/UIDialogLayer.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
class Touch;
} // namespace engine
// Forward declarations are enough for the plain pointers. The unique_ptr members need the full
// types only where the constructor and destructor are defined, so those two must stay out of this
// header.
class DialogDimmer;
class DigitsLabel;
class FacebookDialogLayer;
class FacebookLoginDialog;
class FacebookLogoutDialog;
class FlyPowerUpIconManager;
class GrayscaleSprite;
class LeaderboardAwardDialog;
class LeaderboardTableDataSource;
class LeaderboardTableViewDelegate;
class SalesPromotionStarterPackButton;
class TableView;
class VerticalScrollBar;

// The league screen of endless mode, over the whole window: the league's size and countdown,
// its 50 places, the local player's row, Play (the way into endless mode), the Facebook and
// starter-pack buttons, and the award, login and logout dialogs with their flows. The league
// client, the Facebook manager and the picture cache report through flags that the shown
// dialog polls once a frame.
class LeaderboardDialog : public UIDialogLayer, public FlyPowerUpIconHost {
public:
    // Start value of rankRefreshCountdown_, in seconds.
    static constexpr float kRankRefreshInterval = 30.0f;
    // Overwrites the countdown when the league's remaining time runs out, whatever it stood at: 22
    // becomes 5, and 2 becomes 5 too.
    static constexpr float kRefreshAfterLeagueEnd = 5.0f;
    static constexpr int kEndlessUnlockLevel = 30;

    static LeaderboardDialog* create();
    LeaderboardDialog();
    // Pending deferred calls are dropped without running.
    ~LeaderboardDialog() override;

    // Runs on a release over Play, and only while endless mode is unlocked.
    void setCallbackWhenPlayButtonClicked(std::function<void()> callback);
    // Runs on a release inside the list area while isLoadFailed_ is set.
    void setCallbackWhenTapToRetry(std::function<void()> callback);

    void showUp();
    void hide();
    // Also ends the failed state, so a tap on the list stops asking for a retry.
    void onStartLoadingData();
    // The per-frame work of the shown dialog; while hidden nothing counts down.
    void tick(float dt);
    void runInFuture(std::function<void()> callback, float delay) override;
    void tickQueuedFunctions(float dt);

    // Call once league data has arrived, because it reads the players, ranks and time straight
    // from the league manager.
    void updateRankInfo();
    void onUpdateDataFailed();
    // Notices the moment the league ends by comparing with the previous reading, so it has to be
    // called repeatedly, not just once after a load.
    void updateLeagueRemainedTime();
    void updateLeagueTotalPlayers();
    // Replaces the avatar sprite instead of changing it, so a pointer taken from getAvatar earlier
    // must not be used after this call.
    void updateLocalPlayerAvatar();
    void updateLocalPlayerName();
    void updateLocalPlayerRank();
    void updateLocalPlayerScore();
    void updateUserOwnedPowerUpCount();
    void showUserOwnedPowerUps();
    void hideUserOwnedPowerUps();
    void fadeInBlackMask();
    void fadeOutBlackMask();

    void tryToShowEndlessModeAwardDialog();
    void onFacebookPictureCachedSuccess(const std::string& facebookId);
    void showFacebookLoginDialog();
    void showFacebookLogoutDialog();

    // For the table's delegate.
    bool acceptTouches() const { return true; }
    void updateScrollBar();
    // Answers false for any touch; the argument is not looked at.
    bool isTouchProcessedByControlLayer(engine::Touch* touch) const;

    void addFlyIconToNode(engine::Node* sprite);
    // The host interface's entry point forwards to addFlyIconToNode, so both names lead to the
    // same behaviour.
    void addFlyIcon(engine::Node* icon) override { addFlyIconToNode(icon); }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // What the dialog shows, for tests.
    engine::LabelBMFont* getStatusLabel() const { return statusLabel_; }
    engine::LabelBMFont* getLeagueTimeLabel() const { return leagueTimeLabel_; }
    engine::LabelBMFont* getTotalPlayersLabel() const { return totalPlayersLabel_; }
    engine::LabelBMFont* getNameLabel() const { return nameLabel_; }
    engine::LabelBMFont* getRankLabel() const { return rankLabel_; }
    DigitsLabel* getScoreDigits() const { return scoreDigits_; }
    // Null when there is no picture to show, for example for a guest whose avatar ID is negative.
    engine::Sprite* getAvatar() const { return avatar_; }
    engine::Sprite* getPlayButton() const { return playButton_; }
    GrayscaleSprite* getGrayPlayButton() const { return grayPlayButton_; }
    engine::Sprite* getFacebookButton() const { return facebookButton_; }
    engine::Sprite* getBonusBadge() const { return bonusBadge_; }
    engine::Sprite* getCloseButtonSprite() const { return closeButton_; }
    SalesPromotionStarterPackButton* getStarterPackButton() const { return starterPackButton_.get(); }
    TableView* getTableView() const { return tableView_; }
    LeaderboardTableDataSource* getTableDataSource() const { return tableDataSource_.get(); }
    engine::Node* getOwnedPowerUpsNode() const { return ownedPowerUpsNode_; }
    engine::LabelBMFont* getVortelWindCountLabel() const { return vortelWindCountLabel_; }
    engine::LabelBMFont* getLaserAimCountLabel() const { return laserAimCountLabel_; }
    const std::set<engine::Node*>& getLocalPlayerNodes() const { return localPlayerNodes_; }
    const std::set<engine::Node*>& getNoRankMessageNodes() const { return noRankMessageNodes_; }
    const std::set<engine::Node*>& getLockedMessageNodes() const { return lockedMessageNodes_; }
    LeaderboardAwardDialog* getAwardDialog() const { return awardDialog_; }
    FacebookLoginDialog* getFacebookLoginDialog() const { return facebookLoginDialog_; }
    FacebookLogoutDialog* getFacebookLogoutDialog() const { return facebookLogoutDialog_; }
    const std::set<std::string>& getWaitingPictureFacebookIDs() const { return waitingPictureFacebookIDs_; }
    float getRankRefreshCountdown() const { return rankRefreshCountdown_; }
    float getTopBarHeight() const { return topBarHeight_; }
    engine::Node* getTitleBlock() const { return titleBlock_; }
    const LeaderboardTableCellInfo& getCellInfo() const { return cellInfo_; }
    bool isLoadFailed() const { return isLoadFailed_; }
    bool isSyncingFacebookInfo() const { return isSyncingFacebookInfo_; }
    // The dialog's own flag, separate from the layer's setTouchEnabled registration.
    bool isTouchEnabledFlag() const { return isTouchEnabled_; }
    // Read by the main menu, which ticks the dialog only while it is set.
    bool isShown() const { return isShown_; }

private:
    // Set at the start of the slide-in and cleared at the start of the slide-out, so it does not
    // tell whether the root node is still moving.
    bool isShown_ = false;
    // Construction, in the order it runs.
    void addBackground();
    void addBlackMask();
    void addTopBar();
    void addTopbarLabels();
    void addLeaderboardCloseButton();
    void layOutTopBarAroundCutout();
    void addTopbarBackground();
    void addBottomBar();
    void addBlackGrounds();
    void addCenterFrame();
    void addPlayerListView();
    void addStatusLabel();
    void addScrollBar();
    void addListTitle();
    void addMessagesWhenNoRankForLocalPlayer();
    void addMessagesWhenEndlessModeStillLocked();
    void addMessagePair(const std::string& first, const std::string& second, std::set<engine::Node*>& group);
    void addPlayButton();
    void addFacebookButton();
    void addStarterPackButton();
    void addLocalPlayerInfo();
    void addSubDialogs();
    void createUserOwnedPowerUpsNode();

    // The delayed second half of showUp: registers for touches and takes the back key.
    void onDialogIsShownUp();
    void setNodesVisible(const std::set<engine::Node*>& nodes, bool visible);
    void reloadTable();
    // Asks GameManager on each call and caches nothing, so an unlock is seen at the next check.
    bool isEndlessModeUnlocked() const;
    // The local row shows for a ranked player of unlocked endless mode.
    bool showsLocalPlayerRow() const;
    // Touch handling: press looks, then releases in order.
    void pressButtons(const engine::Vec2& p);
    void releaseButtons(const engine::Vec2& p);
    // Restores the button's resting scale and tells whether p, in root node coordinates, lies on
    // it. A null button counts as not hit.
    bool releaseButton(engine::Sprite* button, float scale, const engine::Vec2& p);

    // Per-frame polling.
    void tickLeaderboardWorkThreadState(float dt);
    void tickFacebookManagerWorkThreadState(float dt);
    void tickWaitingPictureFacebookIDs(float dt);
    void checkFacebookIdentity();
    void requestMissingPictures();
    void dropFacebookLinkOnThisDevice();
    // Award flow.
    void onCollectAward();
    void flyAwardIcons();
    void onFirstAwardIconArrived();
    void closeAwardDialog();
    // Login flow.
    void onFacebookDialogClosed(FacebookDialogLayer* dialog);
    void onFacebookLoginSuccess();
    void onFacebookLoginSettled();
    void flyConnectBonus();
    void onConnectBonusArrived();
    // Logout flow.
    void onFacebookLogoutPressed();
    void onFacebookLogoutResult(bool success);
    // A flight of one icon; `arrived` becomes the reach callback.
    void flyIcon(bool target, const engine::Vec2& from, engine::Sprite* toIcon, float fromScale,
                 std::function<void()> arrived);

    DeferredCallQueue queuedFunctions_;
    bool isLoadFailed_ = false;
    // Last reading of the league's remaining seconds; -1 stands for no usable reading. A league
    // end is recognised only if this was 1 or more before.
    int leagueRemainedSeconds_ = -1;
    // The split last written to the time label, kept to avoid setting the same text again.
    TimeUtilities::RemainedTime shownRemainedTime_;
    float windowWidth_ = 0.0f;
    float windowHeight_ = 0.0f;
    float topBarHeight_ = 0.0f;
    float titleBarScale_ = 1.0f;
    float bottomBarHeight_ = 0.0f;
    float topGap_ = 0.0f;
    float bottomGap_ = 0.0f;
    float frameTopInset_ = 0.0f;
    float frameBottomInset_ = 0.0f;
    float frameSideInset_ = 0.0f;
    LeaderboardTableCellInfo cellInfo_;
    float frameTopCenterHeight_ = 0.0f;
    engine::Node* titleBlock_ = nullptr;
    float titleBlockHeight_ = 0.0f;
    engine::LabelBMFont* titleLabel_ = nullptr;
    engine::LabelBMFont* leagueTimeLabel_ = nullptr;
    engine::LabelBMFont* totalPlayersLabel_ = nullptr;
    GrayscaleSprite* grayPlayButton_ = nullptr;
    float rankRefreshCountdown_ = kRankRefreshInterval;
    engine::Sprite* avatarFrame_ = nullptr;
    // Rebuilt by updateLocalPlayerAvatar, and also listed in localPlayerNodes_ while it exists.
    engine::Sprite* avatar_ = nullptr;
    engine::LabelBMFont* nameLabel_ = nullptr;
    engine::LabelBMFont* rankLabel_ = nullptr;
    DigitsLabel* scoreDigits_ = nullptr;
    engine::LabelBMFont* statusLabel_ = nullptr;
    // The three sets hold plain pointers that setNodesVisible dereferences, so a node that is
    // removed from the scene must be erased from its set as well.
    std::set<engine::Node*> localPlayerNodes_;
    std::set<engine::Node*> noRankMessageNodes_;
    std::set<engine::Node*> lockedMessageNodes_;
    engine::Size listViewSize_;
    // With listViewSize_ this forms the rectangle that accepts the retry tap, tested in root node
    // coordinates.
    engine::Vec2 listViewPosition_;
    // End points of the root node's slide: showUp goes from hidden to shown, and hide goes back.
    engine::Vec2 hiddenPosition_;
    engine::Vec2 shownPosition_;
    TableView* tableView_ = nullptr;
    std::unique_ptr<LeaderboardTableDataSource> tableDataSource_;
    std::unique_ptr<LeaderboardTableViewDelegate> tableDelegate_;
    VerticalScrollBar* scrollBar_ = nullptr;
    std::unique_ptr<DialogDimmer> blackMask_;
    LeaderboardAwardDialog* awardDialog_ = nullptr;
    FacebookLoginDialog* facebookLoginDialog_ = nullptr;
    FacebookLogoutDialog* facebookLogoutDialog_ = nullptr;
    bool isSyncingFacebookInfo_ = false;
    // Gates the touch handlers while the dialog stays registered for touches. It is cleared when
    // the Facebook or starter-pack button opens something else, and neither showUp nor hide sets
    // it again, so the flow that follows has to.
    bool isTouchEnabled_ = true;
    engine::Sprite* vortelWindIcon_ = nullptr;
    engine::LabelBMFont* vortelWindCountLabel_ = nullptr;
    engine::Sprite* laserAimIcon_ = nullptr;
    engine::LabelBMFont* laserAimCountLabel_ = nullptr;
    engine::Node* ownedPowerUpsNode_ = nullptr;
    engine::Vec2 powerUpsShownPosition_;
    engine::Vec2 powerUpsHiddenPosition_;
    std::unique_ptr<FlyPowerUpIconManager> flyIconManager_;
    engine::Sprite* facebookButton_ = nullptr;
    engine::Sprite* bonusBadge_ = nullptr;
    // Resting scale, put back on release; it has to match the scale the button was laid out with,
    // or the button changes size after its first tap.
    float facebookButtonScale_ = 1.0f;
    std::unique_ptr<SalesPromotionStarterPackButton> starterPackButton_;
    float starterPackButtonScale_ = 1.0f;
    // Facebook IDs whose pictures have been requested. Being a set, it holds an ID once however
    // often the avatar is rebuilt.
    std::set<std::string> waitingPictureFacebookIDs_;
    CallbackHolder<> callbackWhenPlayButtonClicked_;
    CallbackHolder<> callbackWhenTapToRetry_;
    // Active from the delayed end of showUp until hide.
    AndroidBackKeyGuard backKeyGuard_;
};
