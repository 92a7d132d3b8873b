/*
 * Checks when SettingsStore puts its values in the settings file and what a write returns if the
 * file cannot be saved. A FileWriteSeam counts the file writes and makes them fail on demand. A
 * second store or UserDataManager on the same directory stands for a restart: it sees what reached
 * the file, while the first one also has what it holds in memory. Holding writes, and
 * saveChangesTogether on top of the store's values, reduce several changes to one file write.
 */
#include "SettingsTestFixture.h"

#include "src/foundation/SettingsStore.h"
#include "src/foundation/UserDataManager.h"
#include "support/FileWriteSeam.h"

#include <algorithm>
#include <functional>

namespace {

class SettingsStoreTest : public SettingsTestFixture {
protected:
    void TearDown() override
    {
        // The seam goes first, while the temporary path, clock and key source of the base fixture
        // are still in place.
        seam_.reset();
        SettingsTestFixture::TearDown();
    }

    static int lineCount(const std::string& log) { return static_cast<int>(std::count(log.begin(), log.end(), '\n')); }

    std::unique_ptr<FileWriteSeam> seam_ = std::make_unique<FileWriteSeam>();
};

} // namespace

TEST_F(SettingsStoreTest, EveryWriteAnswersWhetherTheFileHoldsItAndTheFirstFailureIsSaidOnce)
{
    SettingsStore store;
    store.setUpCipherKey();
    // One good write creates the file, so the comparison with before has real text to work on, and
    // CFGSoundoff has a saved 0 that the failing write tries to change.
    ASSERT_TRUE(store.writeInt("CFGSoundoff", 0));
    const std::string before = settingsText();
    struct Case {
        const char* name;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"int", [&] { return store.writeInt("CFGSoundoff", 1); }},
        {"ints", [&] { return store.writeInts("CFGLastPurchasedPowerUp", 1, "CFGLastPurchasedIAPType", 3); }},
        {"increase", [&] { return store.increaseInt("CFGCloseStoreNoPurchaseCount", 1); }},
        {"text", [&] { return store.writeText("CFGFacebookName", "n"); }},
        {"texts",
         [&] {
             return store.writeTexts("CFGLevelStartVideoAdsShowUpDate1", "a", "CFGLevelStartVideoAdsShowUpDate2", "b");
         }},
        {"seconds", [&] { return store.writeSecondsText("CFGLastFreeGift", 5); }},
        {"enciphered int", [&] { return store.writeEncryptedInt("CFGStarCount", 4); }},
        {"enciphered text", [&] { return store.writeEncryptedText("CFGServerToken", "t"); }},
    };
    seam_->failFromNow();
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        // False speaks of the file alone: the value stays in the store's memory, which is why
        // later writes can still deliver it.
        EXPECT_FALSE(c.write()) << c.name;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settingsText(), before);
    EXPECT_NE(log.find(settingsPath() + " could not be saved"), std::string::npos) << log;
    // Eight writes failed, yet the log has a single line.
    EXPECT_EQ(lineCount(log), 1) << log;

    // The disk is back: the next write carries every change the failed ones held.
    seam_->failFrom(FileWriteSeam::kNever);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.writeInt("CFGHasShownMatch3Guide", 1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A new store has no memory of the writes, so these reads prove the file. The defaults differ
    // from the expected values, so a missing key would fail. The enciphered ones also need
    // setUpCipherKey to come up with the same key again.
    SettingsStore restarted;
    restarted.setUpCipherKey();
    EXPECT_EQ(restarted.readInt("CFGSoundoff", 0), 1);
    EXPECT_EQ(restarted.readInt("CFGCloseStoreNoPurchaseCount", 0), 1);
    EXPECT_EQ(restarted.readText("CFGLevelStartVideoAdsShowUpDate2"), "b");
    EXPECT_EQ(restarted.readEncryptedInt("CFGStarCount", 0), 4);
    std::string token;
    EXPECT_TRUE(restarted.readEncryptedText("CFGServerToken", token));
    EXPECT_EQ(token, "t");
}

TEST_F(SettingsStoreTest, HeldWritesGoToTheFileOnceAtTheOutermostRelease)
{
    SettingsStore store;
    store.setUpCipherKey();
    // Counted after the cipher key is set up, so file writes made for the key do not enter the
    // sums below.
    const int start = seam_->writeCount();
    store.holdFileWrites();
    EXPECT_TRUE(store.writeInt("CFGSoundoff", 1));
    store.holdFileWrites();
    EXPECT_TRUE(store.writeEncryptedInt("CFGLaserAimCount", 7));
    // This ends just the inner hold, so it answers true with nothing written. Values of both
    // levels wait for the outer release, which saves all three in one write.
    EXPECT_TRUE(store.releaseFileWrites());
    EXPECT_TRUE(store.writeText("CFGFacebookName", "n"));
    EXPECT_EQ(seam_->writeCount(), start) << "nothing written while held";
    EXPECT_FALSE(files()->isFileExist(settingsPath()));
    EXPECT_TRUE(store.releaseFileWrites());
    EXPECT_EQ(seam_->writeCount(), start + 1);
    SettingsStore restarted;
    restarted.setUpCipherKey();
    EXPECT_EQ(restarted.readInt("CFGSoundoff", 0), 1);
    EXPECT_EQ(restarted.readEncryptedInt("CFGLaserAimCount", 0), 7);
    EXPECT_EQ(restarted.readText("CFGFacebookName"), "n");

    // Nothing changed: nothing to write. A failed write is the release's answer.
    store.holdFileWrites();
    EXPECT_TRUE(store.releaseFileWrites());
    EXPECT_EQ(seam_->writeCount(), start + 1);
    // The extra release must not push the hold count below zero. Otherwise the next hold would not
    // defer its write, and the release after it would have nothing left to fail on.
    EXPECT_TRUE(store.releaseFileWrites()) << "a release without a hold changes nothing";
    store.holdFileWrites();
    store.writeInt("CFGSoundoff", 0);
    seam_->failFromNow();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.releaseFileWrites());
    testing::internal::GetCapturedStderr();
    // The default is 1, so a 0 can only be the value whose save failed.
    EXPECT_EQ(store.readInt("CFGSoundoff", 1), 0) << "still held in memory";
}

TEST_F(SettingsStoreTest, ChangesSavedTogetherSurviveAKillWholeOrNotAtAll)
{
    UserDataManager user;
    // Taken after construction, so the one write expected below belongs to the four changes alone.
    const int start = seam_->writeCount();
    EXPECT_TRUE(user.saveChangesTogether([&] {
        user.setAdsRemoved();
        user.removePromotionCoolDownPeriodStartTime();
        user.setHasPurchasedStarterPackage();
        user.addNewLaserAim(7);
    }));
    ASSERT_EQ(seam_->writeCount(), start + 1);

    // A kill before that one write is a failed write and a restart.
    seam_->failFromNow();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(user.saveChangesTogether([&] {
        user.addNewLaserAim(7);
        user.addNewVortelWind(2);
    }));
    testing::internal::GetCapturedStderr();
    // Writes work again before the restart, so that the new manager meets the old file contents
    // and no failing disk.
    seam_->failFrom(FileWriteSeam::kNever);
    UserDataManager restarted;
    EXPECT_TRUE(restarted.isAdsRemoved());
    EXPECT_TRUE(restarted.hasPurchasedStarterPackage());
    // 7 from the first batch, not 14: the second batch left no part of itself in the file, and its
    // 2 vortel winds are missing too.
    EXPECT_EQ(restarted.getLaserAimCount(), 7);
    EXPECT_EQ(restarted.getVortelWindCount(), 0);
}
