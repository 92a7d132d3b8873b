/*
 * Gives callers one named getter per text, so that they need not know the numbers behind them.
 * Each getter passes its fixed number to getLocalizedString, which searches the map of the current
 * language. The returned pointers lead into strings held by those maps, so callers may keep them
 * while the object lives but must not free them. Names made from parts go through
 * getLocalizedFileName instead and come back as a fresh string.
 */
#pragma once

#include <map>
#include <string>

// Names of language-specific pictures and a few message texts, in an English and a Chinese
// table. Values ending in ".png" are sprite-frame names, the others base names of files.
class LocalizationManager {
public:
    // The object is made on first use, and its constructor fills both tables, so a getter can be
    // called straight away with no set-up step.
    static LocalizationManager* sharedInstance();

    // The text of the key in the current table; "" for a key it lacks.
    const char* getLocalizedString(int key) const;
    // prefix + language code + suffix, whatever the tables hold.
    std::string getLocalizedFileName(const std::string& prefix, const std::string& suffix) const;

    // The literals from here on must agree with the table in the .cpp file. A number changed on
    // one side only still compiles, and the caller then gets another picture's name or "".
    const char* getPauseDialogLabelFileName() const { return getLocalizedString(0); }
    const char* getFailedDialogLabelFileName() const { return getLocalizedString(1); }
    const char* getLevelProgressLabelFileName() const { return getLocalizedString(2); }
    const char* getLevelCompleteLabelFileName() const { return getLocalizedString(3); }
    const char* getThisRoundScoreLabelFileName() const { return getLocalizedString(4); }
    const char* getBestScoreLabelFileName() const { return getLocalizedString(5); }
    const char* getMainMenuEndlessModeLabelFileName() const { return getLocalizedString(6); }
    // The names for 7 to 9 already contain "-hd", for example "level_cell_last_score_eng-hd",
    // while those for 10 to 12 do not. None of the six has an extension, so the caller has to
    // supply it.
    const char* getLevelSelectLastScoreTitleFileName() const { return getLocalizedString(7); }
    const char* getLevelSelectBestScoreTitleFileName() const { return getLocalizedString(8); }
    const char* getLevelSelectSceneTitleFileName() const { return getLocalizedString(9); }
    const char* getLevelSelectSceneTotalScoreFileName() const { return getLocalizedString(10); }
    const char* getMainMenuSceneNoAdsFileName() const { return getLocalizedString(11); }
    const char* getRemoveAdsSceneBuyNowFileName() const { return getLocalizedString(12); }
    // This and the next getter return words to show to the player, not names of pictures. The
    // Chinese versions cannot be derived by swapping a tag and are listed separately.
    const char* getNetworkNotAvailableMessageTitle() const { return getLocalizedString(14); }
    const char* getNetworkNotAvailableMessageContent() const { return getLocalizedString(15); }
    // The numbers jump from 15 to 21 here; those between have no text in either table.
    const char* getRemoveAdsSceneTitleFileName() const { return getLocalizedString(21); }
    const char* getRequestRateRateNowFileName() const { return getLocalizedString(22); }
    const char* getRequestRateRateLaterFileName() const { return getLocalizedString(23); }
    const char* getRequestRateNeverRemindMeFileName() const { return getLocalizedString(24); }
    const char* getRequestRateTitleFileName() const { return getLocalizedString(25); }
    const char* getStoreCoinsTitleFileName() const { return getLocalizedString(26); }
    const char* getStoreFireBallsTitleFileName() const { return getLocalizedString(27); }
    const char* getStoreBumpersTitleFileName() const { return getLocalizedString(28); }
    const char* getStoreTitleFileName() const { return getLocalizedString(29); }
    const char* getComboFileName() const { return getLocalizedString(30); }
    const char* getNiceShootFileName() const { return getLocalizedString(31); }
    const char* getCheerUp1FileName() const { return getLocalizedString(32); }
    const char* getCheerUp2FileName() const { return getLocalizedString(33); }
    const char* getCheerUp3FileName() const { return getLocalizedString(34); }
    const char* getCheerUp4FileName() const { return getLocalizedString(35); }
    const char* getNewRecordFileName() const { return getLocalizedString(36); }
    const char* getMainSceneScoreFileName() const { return getLocalizedString(37); }
    const char* getMainSceneBestScoreFileName() const { return getLocalizedString(38); }
    const char* getMainSceneCurrentLevelFileName() const { return getLocalizedString(39); }
    // From here to 57 the getters return base names without an extension, in contrast to the
    // ".png" names of 21 to 39.
    const char* getLevelSelectionSceneEraseButtonFileBaseName() const { return getLocalizedString(40); }
    const char* getLevelSelectionEraseWarningFileBaseName() const { return getLocalizedString(41); }
    const char* getYesLabelFileBaseName() const { return getLocalizedString(42); }
    const char* getNoLabelFileBaseName() const { return getLocalizedString(43); }
    const char* getNewVersionAvailableTitleFileBaseName() const { return getLocalizedString(44); }
    const char* getCheckNewVersionNowFileBaseName() const { return getLocalizedString(45); }
    const char* getCheckNewVersionLaterFileBaseName() const { return getLocalizedString(46); }
    const char* getStoreSelectionSceneTitleFileBaseName() const { return getLocalizedString(47); }
    // Buttons and tips run in parallel, three apart: 48, 49 and 50 are the labels, 51, 52 and 53
    // the tips for the same three choices.
    const char* getDirectPurchaseButtonLabelFileBaseName() const { return getLocalizedString(48); }
    const char* getBuyWithShellButtonLabelFileBaseName() const { return getLocalizedString(49); }
    const char* getFreeShellButtonLabelFileBaseName() const { return getLocalizedString(50); }
    const char* getDirectPurchaseTipFileBaseName() const { return getLocalizedString(51); }
    const char* getShellExchangeTipFileBaseName() const { return getLocalizedString(52); }
    const char* getFreeShellAcquireTipFileBaseName() const { return getLocalizedString(53); }
    // In Chinese this returns the same name as getYesLabelFileBaseName, "yes_chs-hd"; in English
    // the two differ. Code must not tell the buttons apart by their picture names.
    const char* getOkLabelFileBaseName() const { return getLocalizedString(54); }
    const char* getAdsWallSelectSceneTitleFileBaseName() const { return getLocalizedString(55); }
    const char* getLevelNeedsCoinsAlertFileBaseName() const { return getLocalizedString(56); }
    const char* getLevelNeedsLockedAlertFileBaseName() const { return getLocalizedString(57); }
    // 58, 59 and 61 to 64 are ".png" names again, but 60 in their midst is a base name ending in
    // "-hd", so these neighbours cannot all be loaded the same way.
    const char* getFireBallWrongUsageAlertFileName() const { return getLocalizedString(58); }
    const char* getFortuneWheelTitleFileName() const { return getLocalizedString(59); }
    const char* getLinkUpTitleFileBaseName() const { return getLocalizedString(60); }
    const char* getMiniGameButtonLabelFileName() const { return getLocalizedString(61); }
    const char* getMiniGameUsageTipTextFileName() const { return getLocalizedString(62); }
    const char* getCoinsLevelUsageTipFileName() const { return getLocalizedString(63); }
    const char* getCommonLevelUsageTipFileName() const { return getLocalizedString(64); }

private:
    friend class LocalizationManagerTest;
    // Private, so that apart from the befriended test class callers have to go through
    // sharedInstance.
    LocalizationManager();
    void initChsStrings();
    void initEngStrings();

    // 1 selects the Chinese table; every other value, including the initial 0, selects the English
    // one.
    int languageId_ = 0;
    // Used only for names built by getLocalizedFileName. It is independent of languageId_, so a
    // change of language has to set both, or table pictures and built names would be in different
    // languages.
    std::string languageCode_ = "eng";
    // Filled once at creation and never changed, so the texts handed out stay valid.
    std::map<int, std::string> chsStrings_;
    std::map<int, std::string> engStrings_;
};
