/*
 * Checks where the key that encrypts the settings is kept, and what UserDataManager does when that
 * key moves, is found or is lost. FileKeyStorage stands for an earlier run that kept the key in a
 * file; with no storage set, the key goes through the Java doubles. The tests save values under a
 * known key, change where the key can be found, then construct a new UserDataManager, which looks
 * the key up as it is created.
 */
#include "foundation/SettingsTestFixture.h"
#include "java/JavaDoubles.h"
#include "src/foundation/FileKeyStorage.h"
#include "src/foundation/UserDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The key that countingSource() leads to; saveStarsWithTheKeyInAFile() confirms it against the
// file.
const char kKey[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";

// The binary's VM runs the recording doubles, so the store is the Java side's key storage.
class KeyStorageTest : public SettingsTestFixture {
protected:
    void SetUp() override
    {
        SettingsTestFixture::SetUp();
        // Comes after the base SetUp so that this choice is the one in force when the test starts.
        ProtectedKeyStorage::setCurrent(nullptr);
        JavaDoubles::reset();
    }
    void TearDown() override
    {
        JavaDoubles::reset();
        SettingsTestFixture::TearDown();
    }

    std::string keyFilePath() const { return FileKeyStorage::pathFor("CFGStatistic"); }
    // Stars saved under kKey by a run that kept the key in its file.
    void saveStarsWithTheKeyInAFile()
    {
        // The storage has to be in place before the manager is constructed, and is taken back
        // afterwards so that the next manager asks the Java side.
        ProtectedKeyStorage::setCurrent(&fileKeys_);
        engine::Random::setRandomDeviceSource(countingSource());
        UserDataManager().addNewStars(23);
        ProtectedKeyStorage::setCurrent(nullptr);
        ASSERT_EQ(files()->getStringFromFile(keyFilePath()), kKey);
    }
};

} // namespace

TEST_F(KeyStorageTest, KeyOfTheFileMovesIntoTheJavaSideOnce)
{
    struct Case {
        const char* name;
        const char* storeAnswer;
        bool fileStays;
    };
    // When the Java side accepts the key, it is asked for it once more and the file goes. When it
    // refuses, the file holds the only copy and has to stay. The stars stay readable either way.
    for (const Case& c : {Case{"stored", "true", false}, Case{"refused", "false", true}}) {
        SCOPED_TRACE(c.name);
        files()->removeFile(settingsPath());
        saveStarsWithTheKeyInAFile();
        JavaDoubles::reset();
        JavaDoubles::setAnswer("Quillora.storeKeyJni", c.storeAnswer);
        UserDataManager store;
        EXPECT_EQ(store.getStarsCount(), 23);
        std::vector<std::string> calls = {"Quillora.getStoredKeyJni(CFGStatistic)",
                                          std::string("Quillora.storeKeyJni(CFGStatistic, ") + kKey + ")"};
        if (!c.fileStays) {
            calls.push_back("Quillora.getStoredKeyJni(CFGStatistic)");
        }
        EXPECT_EQ(JavaDoubles::calls(), calls);
        EXPECT_EQ(files()->isFileExist(keyFilePath()), c.fileStays);
        files()->removeFile(keyFilePath());
    }
}

TEST_F(KeyStorageTest, KeyHeldByTheJavaSideIsUsedAndANewOneIsStoredThere)
{
    saveStarsWithTheKeyInAFile();
    files()->removeFile(keyFilePath());
    JavaDoubles::reset();
    // With the file gone, only this answer can supply the key, so reading 23 shows that it was
    // used. The single call shows that it was not stored again.
    JavaDoubles::setAnswer("Quillora.getStoredKeyJni", kKey);
    EXPECT_EQ(UserDataManager().getStarsCount(), 23);
    EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{"Quillora.getStoredKeyJni(CFGStatistic)"});

    // A fresh installation stores its new key on the Java side, never in a file.
    files()->removeFile(settingsPath());
    JavaDoubles::reset();
    JavaDoubles::setAnswer("Quillora.storeKeyJni", "true");
    // Restarting the counting source makes the new key equal kKey, so the stored value can be
    // compared.
    engine::Random::setRandomDeviceSource(countingSource());
    UserDataManager().addNewStars(2);
    EXPECT_EQ(JavaDoubles::calls(),
              (std::vector<std::string>{"Quillora.getStoredKeyJni(CFGStatistic)",
                                        std::string("Quillora.storeKeyJni(CFGStatistic, ") + kKey + ")"}));
    EXPECT_FALSE(files()->isFileExist(keyFilePath()));
}

TEST_F(KeyStorageTest, LostKeyIsSaidOnceAndLeavesTheOldValuesUntilNewOnesAreSet)
{
    saveStarsWithTheKeyInAFile();
    {
        ProtectedKeyStorage::setCurrent(&fileKeys_);
        UserDataManager().saveEndlessModeServerToken("T-123");
    }
    files()->removeFile(keyFilePath());
    const std::string before = settingsText();
    JavaDoubles::setAnswer("Quillora.storeKeyJni", "true");
    // Leads to a different key, 32 times "Z", which the Java side is told to answer at the end of
    // this test.
    engine::Random::setRandomDeviceSource(engine::Random::scripted({35}));
    ProtectedKeyStorage::setCurrent(nullptr);

    testing::internal::CaptureStderr();
    UserDataManager store;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("the settings cipher key is lost"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // A value that the new key cannot decrypt reads as empty.
    EXPECT_EQ(store.getEndlessModeServerToken(), "");
    // Finding the key lost does not rewrite the file; the first save after it does.
    EXPECT_EQ(settingsText(), before);

    store.saveLastUnlockedLevelIndex(3);
    EXPECT_EQ(store.getLastUnlockedLevelIndex(), 3);
    EXPECT_NE(settingsText(), before);
    // The new key is kept, so the next start says nothing.
    JavaDoubles::setAnswer("Quillora.getStoredKeyJni", std::string(32, 'Z'));
    testing::internal::CaptureStderr();
    EXPECT_EQ(UserDataManager().getLastUnlockedLevelIndex(), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
