/*
 * Checks the rows that the table's data source builds from the league's ranking, without a table
 * view. A JSON ranking goes through the league's parseRankInfo(), row() then asks the source for a
 * cell, and the cell's nodes are read back. A cell shows the ranking as it was at the last
 * request, so row() has to be called again after each parse. The last tests follow Facebook
 * pictures through the file cache, including files that look like JPEG but do not decode.
 */
#include "LeaderboardDialogFixture.h"

#include "src/league/CachedImageManager.h"
#include "src/league/URLLoader.h"
#include "src/league/URLRequest.h"
#include "src/leagueui/LeaderboardTableCell.h"
#include "src/leagueui/LeaderboardTableDataSource.h"
#include "src/leagueui/LeagueNodes.h"
#include "src/widgets/DigitsLabel.h"

#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

#include <atomic>
#include <memory>
#include <vector>

namespace {

class LeaderboardTableTest : public LeaderboardDialogFixture {
protected:
    void SetUp() override
    {
        LeaderboardDialogFixture::SetUp();
        // Fixed measures stand in for those a dialog would work out from the window. The row
        // height of 60 is read back through cellSizeForTable().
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
        // The source goes first, while what the base fixture set up is still there for its cells.
        source_.reset();
        LeaderboardDialogFixture::TearDown();
    }
    // The source is asked without a table, so it cannot rely on one for reusing cells. It hands
    // back the same cell for the same index and refills it, which
    // RowsShowScoresNamesAndAwardsAsTheyChange depends on.
    LeaderboardTableCell* row(unsigned index)
    {
        return static_cast<LeaderboardTableCell*>(source_->tableCellAtIndex(nullptr, index));
    }
    // A ranking of `count` guests, best first, with the local player at `localPlace`.
    static std::string ranking(int count, int localPlace)
    {
        std::string list;
        for (int i = 0; i < count; ++i) {
            // The ID equals the place, avatars repeat after 32, and each score is one lower than
            // the last. Any row can thus be checked from its index alone: row 7 has ID 7 and score
            // 99993.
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
        // The cast tells the two kinds of rank node apart: it gives null for the badge of the
        // first three places and a label for a number.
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
    // Row 7 was highlighted a moment ago, so this also shows that refilling a cell takes the
    // highlight away.
    ASSERT_TRUE(league()->parseRankInfo(ranking(60, -1)));
    for (const engine::Node* node : row(7)->getSelfBackground())
        EXPECT_FALSE(node->isVisible()) << "no place, no highlight";
}

TEST_F(LeaderboardTableTest, RowsShowScoresNamesAndAwardsAsTheyChange)
{
    // Kept across all the cases below: each later row(4) refills this cell, so whatever a case
    // fails to reset leaks into the next.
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
        // Four empty entries push the one under test to index 4, below the three badge places.
        std::string list = "[{},{},{},{}," + std::string(c.entry) + "]";
        ASSERT_TRUE(league()->parseRankInfo("{\"rank\":-1,\"rankList\":" + list + "}"));
        row(4);
        EXPECT_EQ(shows(cell->getScoreTitleLabel()), c.scoreShown) << c.entry;
        if (c.digits != nullptr) {
            EXPECT_EQ(cell->getScoreLabel()->getString(), c.digits) << c.entry;
        }
        EXPECT_EQ(text(cell->getNameLabel()), c.name) << c.entry;
        // The nodes come in pairs, an icon followed by its count: 0 and 1 for the lollipop, 2 and
        // 3 for the target.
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
    // Every picture request is answered with a failure, so the row has only the default picture to
    // show.
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "404:");
    ASSERT_TRUE(league()->parseRankInfo(R"({"rankList":[{"id":9,"score":10,"nickname":"Bo","fbuid":"77"}]})"));
    LeaderboardTableCell* cell = row(0);
    EXPECT_TRUE(cell->getShownPlayerInfo().hasFacebook);
    // The entry's own ID of 9 is not kept: a row with a Facebook ID carries -2 in its place.
    EXPECT_EQ(cell->getShownPlayerInfo().playerID, -2);
    ASSERT_NE(cell->getAvatar(), nullptr) << "facebook_default_picture.jpg, decoded from JPEG";
    EXPECT_GT(cell->getAvatar()->getContentSize().width, 0.0f);
    EXPECT_EQ(text(cell->getNameLabel()), "Bo");
    // The request is made off to the side of filling the row, so the recorded calls are polled
    // until it turns up.
    ASSERT_TRUE(waitUntil([] {
        for (const std::string& call : JavaDoubles::calls()) {
            if (call.find("77/picture?type=square") != std::string::npos)
                return true;
        }
        return false;
    }));
}

TEST_F(LeaderboardTableTest, ACachedPictureThatDoesNotDecodeGivesWayToTheDefaultPicture)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    std::vector<unsigned char> damaged = files->getDataFromFile("facebook_default_picture.jpg");
    ASSERT_GT(damaged.size(), 20u);
    // Keeps the first 20 bytes of a real JPEG and fills up to 200 with a constant. The start still
    // looks right, and only decoding finds out.
    damaged.resize(20);
    damaged.resize(200, 0x5A);
    const std::string file = CachedImageManager::sharedInstance()->getCacheDirectory() + "7801.jpg";
    ASSERT_TRUE(files->writeDataToFile(damaged, file));
    ASSERT_TRUE(league()->parseRankInfo(R"({"rankList":[{"id":9,"score":10,"fbuid":"7801"}]})"));
    LeaderboardTableCell* cell = row(0);
    ASSERT_NE(cell->getAvatar(), nullptr);
    ASSERT_NE(cell->getAvatar()->getTexture(), nullptr);
    // The texture's source path tells which picture was really used; a sprite alone would not show
    // that the fallback took place.
    EXPECT_NE(cell->getAvatar()->getTexture()->getSourcePath().find("facebook_default_picture.jpg"), std::string::npos);
    EXPECT_FALSE(files->isFileExist(file));
}

TEST_F(LeaderboardTableTest, APictureThatDoesNotDecodeIsRemovedAndNotFetchedAgain)
{
    CachedImageManager* cache = CachedImageManager::sharedInstance();
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    const std::vector<unsigned char> good = files->getDataFromFile("facebook_default_picture.jpg");
    ASSERT_GT(good.size(), 20u);
    std::vector<unsigned char> damaged(good.begin(), good.begin() + 20);
    damaged.resize(200, 0x5A);
    // Guards the test itself. If the damaged bytes failed this check, the picture would be turned
    // down by its header and the decoding path would never be reached.
    ASSERT_TRUE(CachedImageManager::isJPEGImage(damaged.data(), static_cast<int>(damaged.size())));
    struct Case {
        const char* id;
        const std::vector<unsigned char>* bytes;
        bool decodes;
    };
    // The intact picture is the control: it must load and stay on disk, so the removal is tied to
    // the decoding failure and not to every lookup.
    const Case cases[] = {{"7901", &damaged, false}, {"7902", &good, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string file = cache->getCacheDirectory() + c.id + ".jpg";
        ASSERT_TRUE(files->writeDataToFile(*c.bytes, file));
        EXPECT_EQ(LeagueNodes::cachedPicture(c.id) != nullptr, c.decodes);
        EXPECT_EQ(files->isFileExist(file), c.decodes);
    }

    // The same from a server (the fake one of tests/fakes, through the desktop transport): a
    // damaged JFIF body is stored, fails to decode when shown, and is not asked for again.
    JavaDoubles::useDesktopHttpTransport();
    engine::JniMethodInfo start;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(start, "net/tessivane/testing/FakeHttpServer", "start", "()I"));
    const int port = start.env->CallStaticIntMethod(start.classID, start.methodID);
    // A Java exception left pending would make most later JNI calls invalid, so it is cleared
    // before the port is judged.
    engine::JniHelper::clearException(start.env);
    start.env->DeleteLocalRef(start.classID);
    ASSERT_GT(port, 0);
    LeagueSettings::setSocialGraphUrl("http://127.0.0.1:" + std::to_string(port) + "/damaged-jfif?id=");
    // Success is reported for a stored file, not for a decoded one, which is why the damaged body
    // gets this far. The lookup below is what finds the damage and removes the file.
    ASSERT_TRUE(waitUntil([cache] {
        cache->cacheFacebookUserPictureAsynchronously("7903");
        return cache->hasPictureJustCachedSuccess("7903");
    }));
    EXPECT_EQ(LeagueNodes::cachedPicture("7903"), nullptr);
    EXPECT_EQ(cache->getCachedImageFilePath("7903"), "");
    JavaDoubles::reset();
    // Must send nothing: the cache has to remember that this picture failed, although its file is
    // gone and it looks like one never fetched.
    cache->cacheFacebookUserPictureAsynchronously("7903");
    // Requests run one at a time: once one sent now is answered, an earlier one would have been.
    auto drained = std::make_shared<std::atomic<bool>>(false);
    auto* marker = new aux::URLRequest("http://h/marker", aux::URLRequest::GET);
    marker->setCallback([drained](aux::URLResponse*) { *drained = true; });
    aux::URLLoader::getInstance()->send(marker);
    ASSERT_TRUE(waitUntil([drained] { return drained->load(); }));
    for (const std::string& call : JavaDoubles::calls())
        EXPECT_EQ(call.find("7903"), std::string::npos) << call;
    engine::JniMethodInfo stop;
    if (engine::JniHelper::getStaticMethodInfo(stop, "net/tessivane/testing/FakeHttpServer", "stop", "()V")) {
        stop.env->CallStaticVoidMethod(stop.classID, stop.methodID);
        engine::JniHelper::clearException(stop.env);
        stop.env->DeleteLocalRef(stop.classID);
    }
}
