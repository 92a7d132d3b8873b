/*
 * Draws the leaderboard and its dialogs offscreen and measures the result, where the other tests
 * only read node state. A test brings the dialog into a state through replies, taps and settings,
 * steps past its animations, draws a frame and then asks for layout faults, where an empty string
 * means none. The later tests compare drawn pixels instead, to keep buttons, award counts and
 * medals a minimum distance apart. All of them need a GL context, which SetUp insists on.
 */
#include "LeaderboardDialogFixture.h"

#include "src/leagueui/FacebookLoginDialog.h"
#include "src/leagueui/FacebookLogoutDialog.h"
#include "src/leagueui/LeaderboardAwardDialog.h"
#include "src/leagueui/LeaderboardTableCell.h"
#include "src/widgets/TableView.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionStarterPackButton.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include "support/Ink.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <string>
#include <vector>

namespace {

// The leaderboard in each of its states and the dialogs it opens, drawn at the game's window
// size, 540 x 960. Each picture's texts stay on the window (the dialogs' on their panels) and clear of
// each other; QUILLORA_GALLERY keeps them.
class LeagueDialogsGalleryTest : public LeaderboardDialogFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so nothing is
        // drawn without a context.
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        LeaderboardDialogFixture::SetUp();
    }
    engine::Size windowSize() const override { return engine::Size(540, 960); }
    void draw(const std::string& name)
    {
        // Steps one more frame with drawing on, so the kept picture is 1/60 s later than the state
        // the test had reached.
        director()->stepFrame(1.0f / 60.0f, true);
        EXPECT_TRUE(offscreen::keep(name));
    }
    std::string windowFaults() const { return layout::faults(dialog_, engine::Rect(engine::Vec2(), windowSize())); }
    static std::string panelFaults(const UIDialogLayer* dialog)
    {
        // Texts must keep 4 units clear of the panel's edge, not merely stay on it.
        return layout::faults(dialog->getPanel(), layout::inset(layout::worldBox(dialog->getPanel()), 4.0f));
    }
    // The local player's own score uses the same formula as the list, so both agree: place 3 gives
    // 100000 - 2193 = 97807. That needs a localPlace of 0 or more and below count. The 90000 s
    // left come to one day and one hour.
    static std::string ranking(int count, int localPlace)
    {
        std::string list;
        for (int i = 0; i < count; ++i) {
            list += std::string(i == 0 ? "" : ",") + "{\"id\":" + std::to_string(i) +
                    ",\"avatar\":" + std::to_string(i % 32) + ",\"score\":" + std::to_string(100000 - 731 * i) + "}";
        }
        return "{\"rank\":" + std::to_string(localPlace) + ",\"score\":" + std::to_string(100000 - 731 * localPlace) +
               ",\"players\":1234,\"endTime\":90000,\"rankList\":[" + list + "]}";
    }
};

} // namespace

// The locked message fills the bottom bar, also for a player the league ranks: their row would
// stand where it does.
TEST_F(LeagueDialogsGalleryTest, LockedLeaderboard)
{
    showDialog();
    // The second reply does give the player a place, which would normally bring up their row. Both
    // replies must leave the bottom bar looking the same.
    for (const std::string& reply : {std::string(R"({"rank":-1,"endTime":90000,"players":1234})"), ranking(12, 3)}) {
        rankArrives(reply);
        steps(0.5f);
        for (const engine::Node* node : dialog_->getLockedMessageNodes())
            EXPECT_TRUE(node->isVisible()) << reply;
        for (const engine::Node* node : dialog_->getLocalPlayerNodes())
            EXPECT_FALSE(node->isVisible()) << reply;
        EXPECT_EQ(windowFaults(), "") << reply;
    }
    draw("leaderboard_locked");
}

TEST_F(LeagueDialogsGalleryTest, LeaderboardLoadingLoadedAndFailed)
{
    unlockEndlessMode();
    // ranking() gives each entry its index as ID, so player 3 is also the entry at place 3.
    settings()->saveEndlessModePlayerID(3);
    settings()->saveEndlessModeServerToken("T");
    league()->updatePlayerInfoFromServer();
    showDialog();
    draw("leaderboard_loading");
    EXPECT_EQ(windowFaults(), "") << "loading";

    rankArrives(ranking(12, 3));
    steps(0.5f);
    draw("leaderboard_loaded");
    EXPECT_EQ(windowFaults(), "") << "loaded";

    // Loading is started again first, because the dialog is showing a loaded table. The 1.2 s then
    // cover the wait before a failure is shown.
    dialog_->onStartLoadingData();
    league()->notifyRankInfoUpdateFailed();
    steps(1.2f);
    ASSERT_TRUE(dialog_->isLoadFailed());
    draw("leaderboard_load_failed");
    EXPECT_EQ(windowFaults(), "") << "failed";
}

TEST_F(LeagueDialogsGalleryTest, Award)
{
    unlockEndlessMode();
    showDialog();
    // Saved before the notice goes out, since the notice itself carries no data about the reward.
    settings()->saveEndlessModeUncollectedReward(R"({"code":200,"rank":2,"lollipop":2,"target":1})");
    league()->notifyAwardQueryFinished();
    steps(0.8f);
    LeaderboardAwardDialog* award = dialog_->getAwardDialog();
    ASSERT_TRUE(award->isShown());
    draw("leaderboard_award");
    EXPECT_EQ(panelFaults(award), "");
}

TEST_F(LeagueDialogsGalleryTest, FacebookLogin)
{
    unlockEndlessMode();
    showDialog();
    tapOn(dialog_->getFacebookButton());
    FacebookLoginDialog* login = dialog_->getFacebookLoginDialog();
    ASSERT_TRUE(login->isShown());
    // The dialog counts as shown right after the tap; the steps let it settle before its picture
    // is taken and its texts are measured.
    steps(0.8f);
    draw("facebook_login");
    EXPECT_EQ(panelFaults(login), "");
}

TEST_F(LeagueDialogsGalleryTest, FacebookLogout)
{
    unlockEndlessMode();
    // The connection has to be on record before the tap: the same button opens the login dialog
    // without it and the logout dialog with it.
    settings()->saveUserHasConnectedWithFacebook();
    settings()->saveUserFacebookID("42");
    settings()->saveUserFacebookName("Ann");
    showDialog();
    tapOn(dialog_->getFacebookButton());
    FacebookLogoutDialog* logout = dialog_->getFacebookLogoutDialog();
    ASSERT_TRUE(logout->isShown());
    steps(0.8f);
    draw("facebook_logout");
    EXPECT_EQ(panelFaults(logout), "");
}

// In the header the Facebook button, its gift badge and the starter-pack button stand apart and
// clear of the title block, and the starter pack's two lines read at 12 px.
TEST_F(LeagueDialogsGalleryTest, HeaderButtonsStandApartAndTheStarterPackReads)
{
    unlockEndlessMode();
    ASSERT_TRUE(SalesPromotionManager::sharedInstance()->shouldShowStarterPackage());
    settings()->saveEndlessModePlayerID(3);
    settings()->saveEndlessModeServerToken("T");
    league()->updatePlayerInfoFromServer();
    showDialog();
    rankArrives(ranking(12, 3));
    steps(0.5f);
    engine::Sprite* badge = dialog_->getBonusBadge();
    ASSERT_TRUE(badge->isVisible()) << "the connect bonus is not collected yet";
    const ink::Ink badgeInk = ink::of({badge});
    // Hidden while the button is measured, so that the badge's own pixels cannot be counted as the
    // button's and make the distance 0.
    badge->setVisible(false);
    const ink::Ink facebook = ink::of({dialog_->getFacebookButton()});
    badge->setVisible(true);
    const SalesPromotionStarterPackButton* starterPack = dialog_->getStarterPackButton();
    ASSERT_TRUE(starterPack->isVisible());
    const ink::Ink pack = ink::of({starterPack->getButtonSprite()});
    EXPECT_GE(ink::distance(badgeInk, facebook), 1);
    // The button is measured afresh here, now with its badge showing again.
    EXPECT_GE(ink::distance(pack, ink::of({dialog_->getFacebookButton()})), 3);
    EXPECT_GE(ink::distance(pack, ink::of({dialog_->getTitleBlock()})), 3);
    for (engine::Node* line : {static_cast<engine::Node*>(starterPack->getTitleLabel()),
                               static_cast<engine::Node*>(starterPack->getTimeLabel())}) {
        EXPECT_GE(ink::bounds(ink::of({line})).size.height, 12.0f);
    }
    EXPECT_EQ(windowFaults(), "");
}

// A row's award counts stand beside their icons, one and two digits alike.
TEST_F(LeagueDialogsGalleryTest, AwardCountsStandBesideTheirIcons)
{
    unlockEndlessMode();
    showDialog();
    // One-digit and two-digit counts are mixed because a count grows wider with its digits, and 12
    // is the one that could run into its icon.
    rankArrives(R"({"rank":-1,"players":1234,"endTime":90000,"rankList":[)"
                R"({"id":0,"score":900,"award":{"lollipop":3,"target":3}},)"
                R"({"id":1,"score":800,"award":{"lollipop":12,"target":12}},)"
                R"({"id":2,"score":700,"award":{"lollipop":1,"target":1}}]})");
    steps(0.5f);
    for (unsigned place = 0; place < 3; ++place) {
        auto* cell = dynamic_cast<LeaderboardTableCell*>(dialog_->getTableView()->cellAtIndex(place));
        ASSERT_NE(cell, nullptr) << place;
        const std::vector<engine::Node*>& awards = cell->getAwardNodes();
        // Steps over pairs: the icon sits at the even index and its count right after it.
        for (size_t icon = 0; icon < awards.size(); icon += 2) {
            ASSERT_TRUE(awards[icon]->isVisible()) << place;
            EXPECT_GE(ink::distance(ink::of({awards[icon]}), ink::of({awards[icon + 1]})), 2)
                << "place " << place << " " << static_cast<engine::LabelBMFont*>(awards[icon + 1])->getString();
        }
    }
    EXPECT_EQ(windowFaults(), "");
}

// The medals of the first three places stay between the lines that part the rows.
TEST_F(LeagueDialogsGalleryTest, MedalsStayInsideTheirRows)
{
    unlockEndlessMode();
    showDialog();
    rankArrives(ranking(12, 3));
    steps(0.5f);
    engine::SpriteFrame* line = engine::SpriteFrameCache::sharedInstance().spriteFrameByName(
        "LeaderboardCellSeperatorLine.png");
    ASSERT_NE(line, nullptr);
    std::vector<engine::Node*> lines;
    std::vector<engine::Node*> medals;
    // Four rows for three medals: the fourth adds its line, so the third medal has the lines on
    // both sides of it, whichever edge of a row the line is drawn on.
    for (unsigned place = 0; place < 4; ++place) {
        engine::Node* cell = dialog_->getTableView()->cellAtIndex(place);
        ASSERT_NE(cell, nullptr) << place;
        for (engine::Node* child : cell->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // The line has no getter on the cell, so it is recognised among the children by the
            // sprite frame it displays.
            if (sprite != nullptr && sprite->isFrameDisplayed(line))
                lines.push_back(sprite);
        }
        if (place < 3)
            medals.push_back(static_cast<LeaderboardTableCell*>(cell)->getRankNode());
    }
    // One line for each of the four rows. Without this check, a renamed or missing line would
    // leave nothing to measure against.
    ASSERT_EQ(lines.size(), 4u);
    // All lines are measured as one, so each medal is held against its neighbours' lines as well
    // as its own.
    const ink::Ink drawnLines = ink::of(lines);
    for (size_t place = 0; place < medals.size(); ++place)
        EXPECT_GE(ink::distance(ink::of({medals[place]}), drawnLines), 2) << "place " << place;
}
