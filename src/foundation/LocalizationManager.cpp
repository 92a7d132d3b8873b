#include "src/foundation/LocalizationManager.h"

namespace {

struct Entry {
    int key;
    const char* eng;
    const char* chs;
};

// The Chinese picture names are the English ones with "_chs" for "_eng"; key 54 reuses the
// "yes" picture there.
const Entry kEntries[] = {
    {0, "pause_label_eng.png", "pause_label_chs.png"},
    {1, "level_failed_eng.png", "level_failed_chs.png"},
    {2, "level_progress_eng.png", "level_progress_chs.png"},
    {3, "level_completed_eng.png", "level_completed_chs.png"},
    {4, "final_score_eng.png", "final_score_chs.png"},
    {5, "best_score_eng.png", "best_score_chs.png"},
    {6, "main_emode_label_eng.png", "main_emode_label_chs.png"},
    {7, "level_cell_last_score_eng-hd", "level_cell_last_score_chs-hd"},
    {8, "level_cell_best_score_eng-hd", "level_cell_best_score_chs-hd"},
    {9, "level_select_title_eng-hd", "level_select_title_chs-hd"},
    {10, "level_select_total_score_eng", "level_select_total_score_chs"},
    {11, "no_ads_eng", "no_ads_chs"},
    {12, "buy_now_eng", "buy_now_chs"},
    {14, "Network Unavailable", "当前网络不可用"},
    {15, "Please check your network connection.", "请检查您的网络连接"},
    {21, "noads_title_eng.png", "noads_title_chs.png"},
    {22, "rate_now_eng.png", "rate_now_chs.png"},
    {23, "rate_later_eng.png", "rate_later_chs.png"},
    {24, "never_remindme_eng.png", "never_remindme_chs.png"},
    {25, "request_rate_eng.png", "request_rate_chs.png"},
    {26, "store_label_coin_eng.png", "store_label_coin_chs.png"},
    {27, "store_label_fireball_eng.png", "store_label_fireball_chs.png"},
    {28, "store_label_bumper_eng.png", "store_label_bumper_chs.png"},
    {29, "store_title_eng.png", "store_title_chs.png"},
    {30, "combo_eng.png", "combo_chs.png"},
    {31, "nice_shoot_eng.png", "nice_shoot_chs.png"},
    {32, "cheer1_eng.png", "cheer1_chs.png"},
    {33, "cheer2_eng.png", "cheer2_chs.png"},
    {34, "cheer3_eng.png", "cheer3_chs.png"},
    {35, "cheer4_eng.png", "cheer4_chs.png"},
    {36, "new_record_eng.png", "new_record_chs.png"},
    {37, "mainscene_score_eng.png", "mainscene_score_chs.png"},
    {38, "mainscene_best_eng.png", "mainscene_best_chs.png"},
    {39, "mainscene_level_eng.png", "mainscene_level_chs.png"},
    {40, "erase_record_eng-hd", "erase_record_chs-hd"},
    {41, "erasing_warning_eng-hd", "erasing_warning_chs-hd"},
    {42, "yes_eng-hd", "yes_chs-hd"},
    {43, "no_eng-hd", "no_chs-hd"},
    {44, "new_version_title_eng-hd", "new_version_title_chs-hd"},
    {45, "check_new_version_eng-hd", "check_new_version_chs-hd"},
    {46, "check_later_eng-hd", "check_later_chs-hd"},
    {47, "store_selection_title_eng-hd", "store_selection_title_chs-hd"},
    {48, "buy_with_money_eng-hd", "buy_with_money_chs-hd"},
    {49, "buy_with_shell_eng-hd", "buy_with_shell_chs-hd"},
    {50, "get_shells_eng-hd", "get_shells_chs-hd"},
    {51, "buy_with_money_tip_eng-hd", "buy_with_money_tip_chs-hd"},
    {52, "buy_with_shell_tip_eng-hd", "buy_with_shell_tip_chs-hd"},
    {53, "get_shells_tip_eng-hd", "get_shells_tip_chs-hd"},
    {54, "ok_eng-hd", "yes_chs-hd"},
    {55, "adswall_title_eng", "adswall_title_chs"},
    {56, "no_coins_alert_eng-hd", "no_coins_alert_chs-hd"},
    {57, "level_locked_alert_eng-hd", "level_locked_alert_chs-hd"},
    {58, "blocked_eng.png", "blocked_chs.png"},
    {59, "fortune_wheel_title_eng.png", "fortune_wheel_title_chs.png"},
    {60, "linkup_title_eng-hd", "linkup_title_chs-hd"},
    {61, "minigame_eng.png", "minigame_chs.png"},
    {62, "minigame_tip_eng.png", "minigame_tip_chs.png"},
    {63, "usage_tip_coins_level_eng.png", "usage_tip_coins_level_chs.png"},
    {64, "usage_tip_common_level_eng.png", "usage_tip_common_level_chs.png"},
};

} // namespace

LocalizationManager* LocalizationManager::sharedInstance()
{
    static LocalizationManager* instance = new LocalizationManager();
    return instance;
}

LocalizationManager::LocalizationManager()
{
    initChsStrings();
    initEngStrings();
}

void LocalizationManager::initChsStrings()
{
    for (const Entry& entry : kEntries)
        chsStrings_[entry.key] = entry.chs;
}

void LocalizationManager::initEngStrings()
{
    for (const Entry& entry : kEntries)
        engStrings_[entry.key] = entry.eng;
}

const char* LocalizationManager::getLocalizedString(int key) const
{
    const std::map<int, const char*>& table = languageId_ == 1 ? chsStrings_ : engStrings_;
    auto it = table.find(key);
    return it == table.end() ? "" : it->second;
}

std::string LocalizationManager::getLocalizedFileName(const std::string& prefix, const std::string& suffix) const
{
    return prefix + languageCode_ + suffix;
}
