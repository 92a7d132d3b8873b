/*
 * Checks the file names, message texts and keyed strings that LocalizationManager answers for
 * language ids 0 (English) and 1 (Chinese). The tests use the shared instance and set its
 * languageId_ directly through the fixture, so the chosen language is state that would outlive a
 * test; TearDown puts it back to 0.
 */
#include "src/foundation/LocalizationManager.h"

#include <gtest/gtest.h>

#include <string>

// Nothing in the game switches the language; the fixture does, to read the Chinese table.
class LocalizationManagerTest : public ::testing::Test {
protected:
    void TearDown() override { setLanguage(0); }
    static void setLanguage(int id) { LocalizationManager::sharedInstance()->languageId_ = id; }
    static const LocalizationManager& manager() { return *LocalizationManager::sharedInstance(); }
};

TEST_F(LocalizationManagerTest, EnglishAndChineseTablesDifferByLanguageTag)
{
    // A row pairs a pointer to a getter with its answers for ids 0 and 1, so one loop can call
    // them all and another getter needs just another row.
    const struct {
        const char* (LocalizationManager::*getter)() const;
        const char* eng;
        const char* chs;
    } cases[] = {
        {&LocalizationManager::getPauseDialogLabelFileName, "pause_label_eng.png", "pause_label_chs.png"},
        {&LocalizationManager::getYesLabelFileBaseName, "yes_eng-hd", "yes_chs-hd"},
        {&LocalizationManager::getOkLabelFileBaseName, "ok_eng-hd", "yes_chs-hd"},
        {&LocalizationManager::getMainMenuSceneNoAdsFileName, "no_ads_eng", "no_ads_chs"},
        {&LocalizationManager::getNetworkNotAvailableMessageTitle, "Network Unavailable", "当前网络不可用"},
        {&LocalizationManager::getNetworkNotAvailableMessageContent, "Please check your network connection.",
         "请检查您的网络连接"},
        {&LocalizationManager::getCommonLevelUsageTipFileName, "usage_tip_common_level_eng.png",
         "usage_tip_common_level_chs.png"},
    };
    for (const auto& c : cases) {
        setLanguage(0);
        EXPECT_STREQ((manager().*c.getter)(), c.eng);
        setLanguage(1);
        EXPECT_STREQ((manager().*c.getter)(), c.chs);
    }
}

TEST_F(LocalizationManagerTest, MissingKeysAreEmptyAndFileNamesJoinTheLanguageCode)
{
    // No language is set here: the eng in the file names below rests on the initial id and on the
    // reset in TearDown.
    EXPECT_STREQ(manager().getLocalizedString(100), "");
    EXPECT_STREQ(manager().getLocalizedString(13), "");
    EXPECT_STREQ(manager().getLocalizedString(32), "cheer1_eng.png");
    EXPECT_EQ(manager().getLocalizedFileName("LevelCellBestScoreTitle_", ".png"), "LevelCellBestScoreTitle_eng.png");
}
