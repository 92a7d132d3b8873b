#include "LeaderboardDialogFixture.h"

#include "src/leagueui/LeaderboardTableCell.h"
#include "src/leagueui/LeaderboardTableDataSource.h"
#include "src/widgets/DigitsLabel.h"

#include "engine/sprites/Sprite.h"

#include <memory>

namespace {

class LeaderboardTableTest : public LeaderboardDialogFixture {
protected:
    void SetUp() override
    {
        LeaderboardDialogFixture::SetUp();
        info_.width = 300;
        info_.height = 60;
        info_.dividerX = 50;
        info_.awardX = 220;
        info_.rankX = 30;
        info_.avatarLeft = 60;
        info_.avatarSize = 40;
        info_.aspectFactor = 1.1f;
        source_ = std::make_unique<LeaderboardTableDataSource>(info_);
    }
    void TearDown() override
    {
        source_.reset();
        LeaderboardDialogFixture::TearDown();
    }
    LeaderboardTableCell* row(unsigned index)
    {
        return static_cast<LeaderboardTableCell*>(source_->tableCellAtIndex(nullptr, index));
    }
    // A ranking of `count` guests, best first, with the local player at `localPlace`.
    static std::string ranking(int count, int localPlace)
    {
        std::string list;
        for (int i = 0; i < count; ++i) {
            list += std::string(i == 0 ? "" : ",") + "{\"id\":" + std::to_string(i) +
                    ",\"avatar\":" + std::to_string(i % 32) + ",\"score\":" + std::to_string(100000 - i) + "}";
        }
        return "{\"rank\":" + std::to_string(localPlace) + ",\"endTime\":100,\"rankList\":[" + list + "]}";
    }
    static bool shows(const engine::Node* node) { return node != nullptr && node->isVisible(); }

    LeaderboardTableCellInfo info_;
    std::unique_ptr<LeaderboardTableDataSource> source_;
};

} // namespace

TEST_F(LeaderboardTableTest, AnEmptyRankingShowsFiftyPlacesAndNothingElse)
{
    EXPECT_EQ(source_->numberOfCellsInTableView(nullptr), 50u);
    EXPECT_EQ(source_->cellSizeForTable(nullptr).height, 60.0f);
    for (unsigned i = 0; i < 50; ++i) {
        LeaderboardTableCell* cell = row(i);
        auto* number = dynamic_cast<engine::LabelBMFont*>(cell->getRankNode());
        if (i < 3) {
            EXPECT_EQ(number, nullptr) << "places 1 to 3 wear a badge";
        } else {
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->getString(), std::to_string(i + 1));
        }
        EXPECT_FALSE(shows(cell->getNameLabel())) << i;
        EXPECT_FALSE(shows(cell->getScoreTitleLabel())) << i;
        EXPECT_EQ(cell->getAvatar(), nullptr) << i;
        for (const engine::Node* node : cell->getAwardNodes())
            EXPECT_FALSE(node->isVisible()) << i;
        for (const engine::Node* node : cell->getSelfBackground())
            EXPECT_FALSE(node->isVisible()) << i;
    }
}

TEST_F(LeaderboardTableTest, SixtyEntriesFillFiftyRowsAndTheLocalPlaceIsHighlighted)
{
    // The entries' own local flags are false: the place alone decides the highlight.
    ASSERT_TRUE(league()->parseRankInfo(ranking(60, 7)));
    EXPECT_EQ(source_->numberOfCellsInTableView(nullptr), 50u);
    for (unsigned i = 0; i < 50; ++i) {
        LeaderboardTableCell* cell = row(i);
        EXPECT_EQ(cell->getShownPlayerInfo().score, 100000 - static_cast<int>(i));
        EXPECT_EQ(text(cell->getNameLabel()), LeaderboardTableCell::guestName(static_cast<int>(i)));
        EXPECT_NE(cell->getAvatar(), nullptr);
        for (const engine::Node* node : cell->getSelfBackground())
            EXPECT_EQ(node->isVisible(), i == 7) << i;
    }
    ASSERT_TRUE(league()->parseRankInfo(ranking(60, -1)));
    for (const engine::Node* node : row(7)->getSelfBackground())
        EXPECT_FALSE(node->isVisible()) << "no place, no highlight";
}

TEST_F(LeaderboardTableTest, RowsShowScoresNamesAndAwardsAsTheyChange)
{
    LeaderboardTableCell* cell = row(4);
    struct Case {
        const char* entry;
        bool scoreShown;
        const char* digits;
        const char* name;
        bool lollipopShown;
        bool targetShown;
        const char* targetText;
    } cases[] = {
        {R"({"id":0,"score":0,"award":{"lollipop":0,"target":3}})", false, nullptr, "GUEST-100000", false, true, "x3"},
        {R"({"id":0,"score":1200000,"nickname":"Ann"})", true, "1,200,000", "Ann", false, false, nullptr},
        {R"({"id":3,"score":5,"award":{"lollipop":2,"target":1}})", true, "5", "GUEST-100003", true, true, "x1"},
    };
    for (const Case& c : cases) {
        std::string list = "[{},{},{},{}," + std::string(c.entry) + "]";
        ASSERT_TRUE(league()->parseRankInfo("{\"rank\":-1,\"rankList\":" + list + "}"));
        row(4);
        EXPECT_EQ(shows(cell->getScoreTitleLabel()), c.scoreShown) << c.entry;
        if (c.digits != nullptr) {
            EXPECT_EQ(cell->getScoreLabel()->getString(), c.digits) << c.entry;
        }
        EXPECT_EQ(text(cell->getNameLabel()), c.name) << c.entry;
        const auto& awards = cell->getAwardNodes();
        EXPECT_EQ(awards[0]->isVisible(), c.lollipopShown) << c.entry;
        EXPECT_EQ(awards[2]->isVisible(), c.targetShown) << c.entry;
        if (c.targetText != nullptr) {
            EXPECT_EQ(text(static_cast<engine::LabelBMFont*>(awards[3])), c.targetText) << c.entry;
        }
    }
}

TEST_F(LeaderboardTableTest, AFacebookRowShowsTheDefaultPictureAndAsksForItsOwn)
{
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "404:");
    ASSERT_TRUE(league()->parseRankInfo(R"({"rankList":[{"id":9,"score":10,"nickname":"Bo","fbuid":"77"}]})"));
    LeaderboardTableCell* cell = row(0);
    EXPECT_TRUE(cell->getShownPlayerInfo().hasFacebook);
    EXPECT_EQ(cell->getShownPlayerInfo().playerID, -2);
    ASSERT_NE(cell->getAvatar(), nullptr) << "facebook_default_picture.jpg, decoded from JPEG";
    EXPECT_GT(cell->getAvatar()->getContentSize().width, 0.0f);
    EXPECT_EQ(text(cell->getNameLabel()), "Bo");
    ASSERT_TRUE(waitUntil([] {
        for (const std::string& call : JavaDoubles::calls()) {
            if (call.find("77/picture?type=square") != std::string::npos)
                return true;
        }
        return false;
    }));
}
