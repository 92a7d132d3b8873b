/*
 * Changes copies of the player's files in a staging directory through the game's managers, then
 * renames them into the data directory once they read back as asked. write() runs stage, apply,
 * readBack and commit in that order, going on to the next only while nothing has failed. apply and
 * readBack pass no path to the managers, so both must run while the shared FileUtils has staging_
 * as its writable path.
 */
#include "ProgressWriter.h"

#include "engine/platform/FileUtils.h"
#include "src/foundation/DataRecorder.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/UserDataManager.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The player's files: the settings, the score database and the settings cipher's key.
const char* const kPlayerFiles[] = {DataRecorder::kFileName, "levels_score.sql", "CFGStatistic.key"};
// The enciphered star count's key in the settings file.
const char kStarCount[] = "CFGStarCount";
// A passed level's stored score: a plain figure that grows with its stars.
constexpr int kScorePerStar = 1000;

// An empty path stays empty, since adding a slash would turn it into the root directory.
std::string withSlash(const std::string& path)
{
    return path.empty() || path.back() == '/' ? path : path + "/";
}
} // namespace

ProgressWriter::ProgressWriter(const ProgressOptions& options) : options_(options), dir_(withSlash(options.dataDir))
{
}

bool ProgressWriter::write(std::string* error)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    const std::string previous = files->getWritablePath();
    // The path is switched only after stage succeeds, as staging_ may still be empty before that.
    bool written = stage(error) && files->setWritablePath(staging_);
    if (written) {
        apply();
        const std::string lost = readBack();
        written = lost.empty();
        if (!written)
            *error = "the files in " + dir_ + " did not keep " + lost;
    }
    // Put back on failure too, so later users of the shared FileUtils don't land in a removed
    // directory.
    files->setWritablePath(previous);
    written = written && commit(error);
    std::error_code ignored;
    // stage can fail after making the directory, so a set staging_ is removed whatever the result.
    if (!staging_.empty())
        fs::remove_all(staging_, ignored);
    return written;
}

bool ProgressWriter::stage(std::string* error)
{
    std::error_code failure;
    fs::create_directories(dir_, failure);
    // create_directories also returns false for a directory that already exists, so the error code
    // and the type are tested instead.
    if (failure || !fs::is_directory(dir_)) {
        *error = "cannot make the directory " + dir_ + (failure ? ": " + failure.message() : "");
        return false;
    }
    // mkdtemp fills in the X's in place. Staging inside dir_ keeps both on one filesystem, which
    // rename needs.
    std::string pattern = dir_ + ".progress-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        *error = "nothing can be written in " + dir_;
        return false;
    }
    staging_ = pattern + "/";
    for (const char* name : kPlayerFiles) {
        const fs::path file = dir_ + name;
        // symlink_status doesn't follow links, so a symbolic link is refused below instead of
        // being replaced by a plain file in commit.
        const fs::file_status status = fs::symlink_status(file, failure);
        if (!fs::exists(status))
            continue;
        if (!fs::is_regular_file(status)) {
            *error = file.string() + " is not a file";
            return false;
        }
        if (!fs::copy_file(file, staging_ + name, failure)) {
            *error = "cannot copy " + file.string() + ": " + failure.message();
            return false;
        }
    }
    return true;
}

void ProgressWriter::apply() const
{
    UserDataManager user;
    // A negative count leaves levels and stars alone, while 0 still resets the indexes. With 3
    // passed, levels 0 to 2 get scores, 3 is the last unlocked and 2 the last played.
    if (options_.passed >= 0) {
        LevelsScoreManager scores;
        for (int level = 0; level < options_.passed; ++level) {
            const int stars = options_.starsOfLevel(level);
            scores.addLevelScores(level, stars * kScorePerStar, stars * kScorePerStar, stars);
        }
        user.saveLastUnlockedLevelIndex(options_.passed);
        // The map scrolls to the last level played: the last one won.
        user.saveLastPlayedLevelIndex(options_.passed > 0 ? options_.passed - 1 : 0);
        user.saveEncryptedIntValue(options_.stars, kStarCount);
    }
    if (options_.playedMinutes >= 0)
        user.saveUserTotalPlayedMinutes(options_.playedMinutes);
    if (options_.guidesSeen) {
        user.setHasShownMatch3ToPopRuleGuide();
        user.setHasShownLaserAimGuide();
    }
    if (options_.endlessAnnounced)
        user.setHasShownEndlessModeUnlockMessage();
    if (options_.promotionEnabled)
        user.setSalesPromotionEnabled();
}

// Uses new manager objects and checks just the options that apply acted on, stopping at the first
// mismatch.
std::string ProgressWriter::readBack() const
{
    const UserDataManager user;
    if (options_.passed >= 0) {
        if (user.getLastUnlockedLevelIndex() != options_.passed)
            return "the last unlocked level";
        if (user.getStarsCount() != options_.stars)
            return "the stars";
        LevelsScoreManager scores;
        for (int level = 0; level < options_.passed; ++level) {
            int last = 0;
            int best = 0;
            int stars = 0;
            // Levels are stored from 0 but named from 1 in the message.
            if (!scores.getLevelScoresFromDB(level, last, best, stars) || stars != options_.starsOfLevel(level))
                return "the stars of level " + std::to_string(level + 1);
        }
    }
    if (options_.playedMinutes >= 0 && user.getUserTotalPlayedMinutes() != options_.playedMinutes)
        return "the played minutes";
    if (options_.guidesSeen && !(user.hasShownMatch3ToPopRuleGuide() && user.hasShownLaserAimGuide()))
        return "the guides";
    if (options_.endlessAnnounced && !user.hasShownEndlessModeUnlockMessage())
        return "the endless mode announcement";
    if (options_.promotionEnabled && !user.isSalesPromotionEnabled())
        return "the offers' switch";
    return std::string();
}

bool ProgressWriter::commit(std::string* error)
{
    std::error_code failure;
    // Takes whatever is in staging, including files the managers created there. If it can't be
    // opened the loop is skipped and failure stays set for the check below.
    for (const fs::directory_entry& entry : fs::directory_iterator(staging_, failure)) {
        const fs::path target = dir_ + entry.path().filename().string();
        fs::rename(entry.path(), target, failure);
        if (failure) {
            *error = "cannot move " + entry.path().string() + " to " + target.string() + ": " + failure.message();
            return false;
        }
    }
    if (failure) {
        *error = "cannot read " + staging_ + ": " + failure.message();
        return false;
    }
    return true;
}
