/*
 * Answers lookups by number with a picture name or message in the current language. Only the
 * English table is spelled out in full; the constructor derives the Chinese one from it by
 * swapping the language tag and then overlays the entries that do not follow that pattern. After
 * that both maps are only read. A lookup picks its map by language id, while getLocalizedFileName
 * ignores the maps and builds a name from the language code.
 */
#include "src/foundation/LocalizationManager.h"

#include "engine/base/SingletonSlot.h"

namespace {

struct Entry {
    int key;
    const char* text;
};

// The numbers are the contract with the getters in the header, which pass them as literals. Gaps
// are allowed: 13 and 16 to 20 have no entry, so asking for them gives "". If a number stood here
// twice, the later row would win in both maps.
const Entry kEnglish[] = {
    {0, "pause_label_eng.png"},
    {1, "level_failed_eng.png"},
    {2, "level_progress_eng.png"},
    {3, "level_completed_eng.png"},
    {4, "final_score_eng.png"},
    {5, "best_score_eng.png"},
    {6, "main_emode_label_eng.png"},
    {7, "level_cell_last_score_eng-hd"},
    {8, "level_cell_best_score_eng-hd"},
    {9, "level_select_title_eng-hd"},
    {10, "level_select_total_score_eng"},
    {11, "no_ads_eng"},
    {12, "buy_now_eng"},
    {14, "Network Unavailable"},
    {15, "Please check your network connection."},
    {21, "noads_title_eng.png"},
    {22, "rate_now_eng.png"},
    {23, "rate_later_eng.png"},
    {24, "never_remindme_eng.png"},
    {25, "request_rate_eng.png"},
    {26, "store_label_coin_eng.png"},
    {27, "store_label_fireball_eng.png"},
    {28, "store_label_bumper_eng.png"},
    {29, "store_title_eng.png"},
    {30, "combo_eng.png"},
    {31, "nice_shoot_eng.png"},
    {32, "cheer1_eng.png"},
    {33, "cheer2_eng.png"},
    {34, "cheer3_eng.png"},
    {35, "cheer4_eng.png"},
    {36, "new_record_eng.png"},
    {37, "mainscene_score_eng.png"},
    {38, "mainscene_best_eng.png"},
    {39, "mainscene_level_eng.png"},
    {40, "erase_record_eng-hd"},
    {41, "erasing_warning_eng-hd"},
    {42, "yes_eng-hd"},
    {43, "no_eng-hd"},
    {44, "new_version_title_eng-hd"},
    {45, "check_new_version_eng-hd"},
    {46, "check_later_eng-hd"},
    {47, "store_selection_title_eng-hd"},
    {48, "buy_with_money_eng-hd"},
    {49, "buy_with_shell_eng-hd"},
    {50, "get_shells_eng-hd"},
    {51, "buy_with_money_tip_eng-hd"},
    {52, "buy_with_shell_tip_eng-hd"},
    {53, "get_shells_tip_eng-hd"},
    {54, "ok_eng-hd"},
    {55, "adswall_title_eng"},
    {56, "no_coins_alert_eng-hd"},
    {57, "level_locked_alert_eng-hd"},
    {58, "blocked_eng.png"},
    {59, "fortune_wheel_title_eng.png"},
    {60, "linkup_title_eng-hd"},
    {61, "minigame_eng.png"},
    {62, "minigame_tip_eng.png"},
    {63, "usage_tip_coins_level_eng.png"},
    {64, "usage_tip_common_level_eng.png"},
};

// Where the Chinese table is more than the English one with "_chs" for "_eng": the messages,
// and key 54, which shows the "yes" picture there.
const Entry kChineseExceptions[] = {
    {14, "当前网络不可用"},
    {15, "请检查您的网络连接"},
    {54, "yes_chs-hd"},
};

// Swaps the first "_eng" for "_chs" and keeps whatever follows, so "yes_eng-hd" becomes
// "yes_chs-hd" and "combo_eng.png" becomes "combo_chs.png".
std::string chineseName(const std::string& english)
{
    std::string name = english;
    const size_t at = name.find("_eng");
    // Texts without the tag, such as "Network Unavailable", pass through unchanged; replace at
    // npos would throw.
    if (at != std::string::npos)
        name.replace(at, 4, "_chs");
    return name;
}

} // namespace

LocalizationManager* LocalizationManager::sharedInstance()
{
    static engine::SingletonSlot<LocalizationManager> instance;
    return instance.get([] { return new LocalizationManager(); });
}

LocalizationManager::LocalizationManager()
{
    initChsStrings();
    initEngStrings();
}

void LocalizationManager::initChsStrings()
{
    for (const Entry& entry : kEnglish)
        chsStrings_[entry.key] = chineseName(entry.text);
    // Has to come after the derived names, because it overwrites them: key 54 is first "ok_chs-hd"
    // and ends as "yes_chs-hd".
    for (const Entry& entry : kChineseExceptions)
        chsStrings_[entry.key] = entry.text;
}

void LocalizationManager::initEngStrings()
{
    for (const Entry& entry : kEnglish)
        engStrings_[entry.key] = entry.text;
}

const char* LocalizationManager::getLocalizedString(int key) const
{
    const std::map<int, std::string>& table = languageId_ == 1 ? chsStrings_ : engStrings_;
    // find leaves the map alone on a miss, where operator[] would add an empty entry and could not
    // be used in a const method.
    auto it = table.find(key);
    return it == table.end() ? "" : it->second.c_str();
}

// With the initial code "eng", the prefix "title_" and the suffix ".png" give "title_eng.png".
// Nothing checks that such a file exists.
std::string LocalizationManager::getLocalizedFileName(const std::string& prefix, const std::string& suffix) const
{
    return prefix + languageCode_ + suffix;
}
