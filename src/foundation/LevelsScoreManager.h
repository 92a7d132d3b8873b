#pragma once

#include "src/foundation/SQLiteManager.h"

#include <map>
#include <memory>
#include <string>

// The player's classic level results in "levels_score.sql", mirrored in memory. A file that
// is not a database, fails its integrity check or holds a score table of another shape at
// open, or reports corruption on a write is kept aside as "levels_score.sql.bad", and a fresh
// database takes the scores still known.
class LevelsScoreManager {
public:
    struct LevelScore {
        int lastScore = 0;
        int bestScore = 0;
        int stars = 0;
    };

    static LevelsScoreManager* sharedInstance();
    // Opens or creates the database in the current document directory. Tests make their own.
    LevelsScoreManager();

    // The two steps of construction: an empty file when there is none, then the connection
    // and the table. False when the step fails.
    bool createDBFileIfNotExists();
    bool createLevelsScoreTableIfNotExists();

    // Fills the cache from the table.
    void initialize();
    // False, with the outputs untouched, for a level without a record.
    bool getLevelScores(int level, int& lastScore, int& bestScore, int& stars);
    // In its own transaction; the cache changes only once the row is committed.
    bool addLevelScores(int level, int lastScore, int bestScore, int stars);
    bool addLevelScoresToDB(int level, int lastScore, int bestScore, int stars);
    // The stars of every level with a record, added up (the cache is filled first).
    int getStarsTotal();
    // The read of getLevelScores straight from the table.
    bool getLevelScoresFromDB(int level, int& lastScore, int& bestScore, int& stars);
    // Empties the cache; a later read does not load it again.
    void flushCache() { cache_.clear(); }
    // Deletes the database file and forgets every score; the shared manager is destroyed, so
    // the next sharedInstance() starts afresh. False, with nothing changed, when the file stays.
    bool eraseAllTheData();

    bool hasDatabase() const { return sqlite_ != nullptr; }
    const std::string& databasePath() const { return path_; }

private:
    bool openTable();
    bool passesIntegrityCheck();
    bool holdsTheGamesTable(bool exactly);
    void replaceDamagedDatabase();
    // One attempt; damaged_ tells whether it failed on a damaged file.
    bool storeInTransaction(int level, int lastScore, int bestScore, int stars);

    std::unique_ptr<SQLiteManager> sqlite_;
    std::map<int, LevelScore> cache_;
    bool loaded_ = false;
    bool damaged_ = false;
    std::string path_;
};
