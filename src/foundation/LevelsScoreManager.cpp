/*
 * Keeps level scores in an SQLite table with a map in front of it. Construction ensures a file,
 * opens it, creates the table and checks its integrity and columns. getLevelScores fills the map
 * once and then answers from it, while addLevelScores writes the table first and the map after the
 * commit. Replacing a bad file runs the other way: the map takes what the old file still yields,
 * the file is renamed, and the map is written into a new one. While sqlite_ is null nothing is
 * stored, but the map can still be read.
 */
#include "src/foundation/LevelsScoreManager.h"

#include "engine/base/Log.h"
#include "engine/base/SingletonSlot.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <strings.h>

namespace {

// A level has 0 to 3 stars; a row edited to hold another count would overflow the totals and
// the differences a win takes.
int storedStars(sqlite3_stmt* statement, int column)
{
    return std::clamp(sqlite3_column_int(statement, column), 0, 3);
}

// The conflict clause lets a plain INSERT replace the row of a level already stored, so no
// separate update is needed. A change of columns must also be made in kColumns, or the next open
// would set the database aside.
const char kCreateTable[] = "CREATE TABLE IF NOT EXISTS LevelsScore (Level INT NOT NULL PRIMARY KEY ON CONFLICT "
                            "REPLACE, LastScore INT, BestScore INT, Stars INT, ExtInfo BLOB)";

// Built on first use, so it does not depend on the initialization order of other statics.
// eraseAllTheData empties this same slot.
engine::SingletonSlot<LevelsScoreManager>& sharedSlot()
{
    static engine::SingletonSlot<LevelsScoreManager> slot;
    return slot;
}

} // namespace

LevelsScoreManager* LevelsScoreManager::sharedInstance()
{
    return sharedSlot().get([] { return new LevelsScoreManager(); });
}

LevelsScoreManager::LevelsScoreManager()
    : path_(engine::FileUtils::sharedFileUtils()->getWritablePath() + "levels_score.sql")
{
    // When the file can be neither opened nor created, sqlite_ stays null: reads find no record
    // and writes return false.
    if (createDBFileIfNotExists()) {
        createLevelsScoreTableIfNotExists();
    }
}

bool LevelsScoreManager::createDBFileIfNotExists()
{
    // Probed for reading first, because "wb" would truncate an existing database. SQLite accepts
    // the empty file made here as a new database.
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (file == nullptr) {
        file = std::fopen(path_.c_str(), "wb");
    }
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

// The table is created before its shape is checked, so a new file passes. CREATE TABLE IF NOT
// EXISTS leaves an existing table of another shape alone, which is why the column check is still
// needed afterwards.
bool LevelsScoreManager::createLevelsScoreTableIfNotExists()
{
    if (!openTable()) {
        // SQLite opens any file; a foreign one shows at the first statement.
        if (sqlite_ && sqlite_->isDamaged()) {
            replaceDamagedDatabase();
        }
        return sqlite_ != nullptr;
    }
    if (!passesIntegrityCheck()) {
        replaceDamagedDatabase();
    } else if (!holdsTheGamesTable(true)) {
        // Rows of a table with other columns mean nothing here: none of them is carried over.
        loaded_ = !holdsTheGamesTable(false);
        // If the names match and only a type or the key differs, loaded_ is false here, so this
        // call reads the old rows and copies them into the fresh table.
        replaceDamagedDatabase();
    }
    return sqlite_ != nullptr;
}

// The columns the game's CREATE statement makes, in order, by name and, when `exactly`, by
// type and key as well: another table of that name refuses or misplaces the game's rows.
bool LevelsScoreManager::holdsTheGamesTable(bool exactly)
{
    struct Column {
        const char* name;
        const char* type;
        bool key;
    };
    static const Column kColumns[] = {{"Level", "INT", true},
                                      {"LastScore", "INT", false},
                                      {"BestScore", "INT", false},
                                      {"Stars", "INT", false},
                                      {"ExtInfo", "BLOB", false}};
    SQLiteManager::SQLStatement statement(sqlite_->connection(), "PRAGMA table_info(LevelsScore)");
    sqlite3_stmt* columns = statement.get();
    if (columns == nullptr) {
        return false;
    }
    size_t count = 0;
    for (; sqlite3_step(columns) == SQLITE_ROW; ++count) {
        // A sixth column means another table, and stopping here also keeps the index inside
        // kColumns.
        if (count == std::size(kColumns)) {
            return false;
        }
        // In table_info rows, column 1 is the name, 2 the declared type and 5 the place in the
        // primary key, 0 for none.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns, 2));
        const Column& expected = kColumns[count];
        if (name == nullptr || strcasecmp(name, expected.name) != 0) {
            return false;
        }
        if (exactly && (type == nullptr || strcasecmp(type, expected.type) != 0 ||
                        (sqlite3_column_int(columns, 5) != 0) != expected.key)) {
            return false;
        }
    }
    // Catches a table with too few columns; no table at all gives a count of 0 and fails too.
    return count == std::size(kColumns);
}

// A connection that opened is kept even when the CREATE statement fails, so that the caller can
// ask it whether the file is damaged. With a connection already open, only the statement is run.
bool LevelsScoreManager::openTable()
{
    if (!sqlite_) {
        auto sqlite = std::make_unique<SQLiteManager>();
        if (!sqlite->Initialize(path_.c_str())) {
            return false;
        }
        sqlite_ = std::move(sqlite);
    }
    return sqlite_->ExecuteSqlCommand(kCreateTable);
}

// SQLite answers with the single row "ok" for a sound file and with descriptions of the problems
// otherwise, so the first row decides.
bool LevelsScoreManager::passesIntegrityCheck()
{
    SQLiteManager::SQLStatement statement(sqlite_->connection(), "PRAGMA integrity_check");
    if (statement.get() == nullptr || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return false;
    }
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return result != nullptr && std::strcmp(result, "ok") == 0;
}

// The damaged file is kept as "levels_score.sql.bad" and a fresh database holds the cache.
void LevelsScoreManager::replaceDamagedDatabase()
{
    // What can still be read goes into the fresh database.
    if (!loaded_) {
        // Skipped once the cache was loaded: what is in memory is then preferred to another read
        // of the bad file.
        initialize();
    }
    // Closed before the rename, as an open connection would go on using the moved file.
    sqlite_.reset();
    const std::string aside = path_ + ".bad";
    // On failure the manager goes on without a connection: cached scores can be read, and
    // addLevelScores returns false.
    if (!engine::FileUtils::sharedFileUtils()->renameFile(path_, aside)) {
        engine::log("[scores] %s is damaged and could not be set aside; scores are not stored", path_.c_str());
        return;
    }
    engine::log("[scores] %s is damaged; it was kept as %s and a fresh database holds the %zu scores still known",
                path_.c_str(), aside.c_str(), cache_.size());
    if (!createDBFileIfNotExists() || !openTable()) {
        sqlite_.reset();
        return;
    }
    // One transaction for all rows; otherwise SQLite would commit each insert by itself.
    sqlite_->BeginTransaction();
    for (const auto& entry : cache_) {
        addLevelScoresToDB(entry.first, entry.second.lastScore, entry.second.bestScore, entry.second.stars);
    }
    sqlite_->Commit();
}

void LevelsScoreManager::initialize()
{
    // Set before anything can fail, so a missing connection or a failed SELECT is not tried again
    // on every read.
    loaded_ = true;
    if (!sqlite_) {
        return;
    }
    SQLiteManager::SQLStatement statement(sqlite_->connection(), "SELECT * FROM LevelsScore");
    if (statement.get() == nullptr) {
        return;
    }
    // Any result other than a row ends the loop, so a read that breaks off on a damaged page keeps
    // the rows already fetched.
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        LevelScore& score = cache_[sqlite3_column_int(statement.get(), 0)];
        score.lastScore = sqlite3_column_int(statement.get(), 1);
        score.bestScore = sqlite3_column_int(statement.get(), 2);
        score.stars = storedStars(statement.get(), 3);
    }
}

bool LevelsScoreManager::getLevelScores(int level, int& lastScore, int& bestScore, int& stars)
{
    if (!loaded_) {
        initialize();
    }
    auto found = cache_.find(level);
    if (found == cache_.end()) {
        return false;
    }
    lastScore = found->second.lastScore;
    bestScore = found->second.bestScore;
    stars = found->second.stars;
    return true;
}

int LevelsScoreManager::getStarsTotal()
{
    if (!loaded_) {
        initialize();
    }
    long long total = 0;
    for (const auto& entry : cache_) {
        total += entry.second.stars;
    }
    // Rows read from the table are held to 0 to 3 stars, but addLevelScores caches the caller's
    // count as given. The sum is therefore made in 64 bits and limited to the int range.
    return total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : static_cast<int>(total);
}

bool LevelsScoreManager::getLevelScoresFromDB(int level, int& lastScore, int& bestScore, int& stars)
{
    if (!sqlite_) {
        return false;
    }
    SQLiteManager::SQLStatement statement(sqlite_->connection(), "SELECT * FROM LevelsScore WHERE Level=?");
    sqlite3_stmt* select = statement.get();
    if (select == nullptr) {
        return false;
    }
    // Parameters are numbered from 1, while the result columns read below are numbered from 0.
    sqlite3_bind_int(select, 1, level);
    if (sqlite3_step(select) != SQLITE_ROW) {
        return false;
    }
    lastScore = sqlite3_column_int(select, 1);
    bestScore = sqlite3_column_int(select, 2);
    stars = storedStars(select, 3);
    return true;
}

bool LevelsScoreManager::eraseAllTheData()
{
    // The connection is closed first: SQLite would go on writing to the unlinked file.
    sqlite_.reset();
    if (std::remove(path_.c_str()) != 0) {
        createLevelsScoreTableIfNotExists();
        return false;
    }
    cache_.clear();
    // For the shared manager the object is gone after this, so no member may be touched and
    // pointers held by callers dangle. Any other instance lives on without a connection, and its
    // writes return false.
    if (sharedSlot().forget(this)) {
        delete this;
    }
    return true;
}

// Writes the row only: the cache and the transaction are left to the caller, as storeInTransaction
// and replaceDamagedDatabase do.
bool LevelsScoreManager::addLevelScoresToDB(int level, int lastScore, int bestScore, int stars)
{
    if (!sqlite_) {
        return false;
    }
    SQLiteManager::SQLStatement statement(sqlite_->connection(), "INSERT INTO LevelsScore VALUES(?,?,?,?,?)");
    sqlite3_stmt* insert = statement.get();
    if (insert == nullptr) {
        return false;
    }
    sqlite3_bind_int(insert, 1, level);
    sqlite3_bind_int(insert, 2, lastScore);
    sqlite3_bind_int(insert, 3, bestScore);
    sqlite3_bind_int(insert, 4, stars);
    sqlite3_bind_null(insert, 5);
    return sqlite3_step(insert) == SQLITE_DONE;
}

bool LevelsScoreManager::addLevelScores(int level, int lastScore, int bestScore, int stars)
{
    if (storeInTransaction(level, lastScore, bestScore, stars)) {
        return true;
    }
    // Only damage is worth a second attempt, as replacing the file can cure it; any other failure
    // is returned at once. The retry happens once, and if no fresh database could be opened it
    // returns false.
    if (!damaged_) {
        return false;
    }
    replaceDamagedDatabase();
    return storeInTransaction(level, lastScore, bestScore, stars);
}

bool LevelsScoreManager::storeInTransaction(int level, int lastScore, int bestScore, int stars)
{
    damaged_ = false;
    if (!sqlite_ || !sqlite_->BeginTransaction()) {
        damaged_ = sqlite_ && sqlite_->isDamaged();
        return false;
    }
    // A failed commit is rolled back too, so the cache never shows a score that is not stored.
    if (addLevelScoresToDB(level, lastScore, bestScore, stars) && sqlite_->Commit()) {
        cache_[level] = LevelScore{lastScore, bestScore, stars};
        return true;
    }
    // Asked while the failed step is still the last thing done on the connection, before the
    // rollback.
    damaged_ = sqlite_->isDamaged();
    sqlite_->RollBack();
    return false;
}
