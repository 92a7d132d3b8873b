/*
 * Checks LevelsScoreManager against a real SQLite file in the fixture's directory. The manager
 * loads the table into a cache that serves its reads, and a save goes to both the table and the
 * cache. Several tests open a second connection of their own, to seed rows, hold a lock or count
 * what was really written. Others put a damaged or foreign file in place and expect it to be kept
 * with ".bad" added while a fresh database takes over.
 */
#include "SettingsTestFixture.h"

#include "src/foundation/LevelsScoreManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>

namespace {

class LevelsScoreManagerTest : public SettingsTestFixture {
protected:
    // Has to name the same file as the manager's own databasePath(); the test of the shared
    // manager compares the two.
    std::string databasePath() const { return directory_.path() + "levels_score.sql"; }

    // Counts through a connection of its own, so it sees the committed rows of the file and not
    // the manager's cache. The text is added to the query as it stands, and an empty one counts
    // the whole table.
    int rowCount(const std::string& where) const
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT COUNT(*) FROM LevelsScore " + where;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
        const int count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    // Levels 1 to count - 1 in one transaction.
    void fillTable(int count) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
        // Without the surrounding transaction SQLite would commit each INSERT by itself, which is
        // far slower for a thousand rows.
        std::string sql = "BEGIN;";
        // Level 0 is left out because the caller has already saved it, and the key allows one row
        // for each level.
        for (int level = 1; level < count; ++level) {
            const std::string value = std::to_string(level);
            sql += "INSERT INTO LevelsScore VALUES(" + value + "," + value + "," + value + ",1,NULL);";
        }
        sql += "COMMIT;";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Garbles every page past the table's root, and marks the file changed so a
    // connection that is already open reads it again.
    void damageTablePages() const
    {
        // Opening for both reading and writing keeps the content; opening for writing alone would
        // empty the file.
        std::fstream file(databasePath(), std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(file.is_open());
        file.seekg(0, std::ios::end);
        const std::streamoff size = file.tellg();
        // Makes sure that there are table pages to damage after the part that is skipped.
        ASSERT_GT(size, 6 * 4096);
        // The first three 4096-byte pages stay intact, with the header and schema among them, so
        // the file still opens as a database and the damage shows only when its rows are used.
        file.seekp(3 * 4096);
        file << std::string(static_cast<size_t>(size) - 3 * 4096, '\x5a');
        // Offset 24 is the change counter in SQLite's header. An open connection compares it with
        // the value it remembers and drops its cached pages when they differ.
        file.seekp(24);
        file.write("\x7f\x7f\x7f\x7f", 4);
    }
};

} // namespace

TEST_F(LevelsScoreManagerTest, FreshInstallCreatesTheTableAndScoresSurviveARestart)
{
    {
        LevelsScoreManager scores;
        EXPECT_TRUE(scores.hasDatabase());
        EXPECT_TRUE(files()->isFileExist(databasePath()));
        // -7 is a value no row holds, so it shows that a failed lookup leaves all three outputs
        // untouched.
        int last = -7, best = -7, stars = -7;
        EXPECT_FALSE(scores.getLevelScores(3, last, best, stars));
        EXPECT_EQ(last, -7);
        EXPECT_EQ(best, -7);
        EXPECT_EQ(stars, -7);

        EXPECT_TRUE(scores.addLevelScores(5, 100, 200, 2));
        // Saving level 5 again replaces its row, so two rows remain: levels 5 and 0.
        EXPECT_TRUE(scores.addLevelScores(5, 300, 300, 3));
        EXPECT_TRUE(scores.addLevelScores(0, 10, 10, 1));
        // No initialize() call came before, so reads and saves do not depend on one.
        EXPECT_TRUE(scores.getLevelScores(5, last, best, stars));
        EXPECT_EQ(last, 300);
        EXPECT_EQ(stars, 3);
    }
    EXPECT_EQ(rowCount(""), 2);
    EXPECT_EQ(rowCount("WHERE Level=5 AND LastScore=300 AND BestScore=300 AND Stars=3 AND ExtInfo IS NULL"), 1);

    LevelsScoreManager restarted;
    restarted.initialize();
    int last = 0, best = 0, stars = 0;
    ASSERT_TRUE(restarted.getLevelScores(0, last, best, stars));
    EXPECT_EQ(best, 10);
    EXPECT_EQ(stars, 1);
}

TEST_F(LevelsScoreManagerTest, CacheIsTheSourceOfReadsAfterTheFirstLoad)
{
    LevelsScoreManager scores;
    // Fills the cache, so the row inserted below exists only in the file.
    scores.initialize();
    // A row written behind the manager's back is not read again.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO LevelsScore VALUES(9,1,1,1,NULL)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    int last = 0, best = 0, stars = 0;
    EXPECT_FALSE(scores.getLevelScores(9, last, best, stars));
}

TEST_F(LevelsScoreManagerTest, StarCountsOutsideZeroToThreeReadAsTheNearestOne)
{
    {
        // Construction alone creates the file and the table that the INSERT statements below need.
        LevelsScoreManager creating;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    // The extremes of a 32-bit integer are brought into the range 0 to 3 before they are added: 3
    // + 3 + 0 = 6. Adding the raw values of the first two rows would overflow an int.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO LevelsScore VALUES(1,1,1,2147483647,NULL);"
                           "INSERT INTO LevelsScore VALUES(2,1,1,2147483647,NULL);"
                           "INSERT INTO LevelsScore VALUES(3,1,1,-2147483648,NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LevelsScoreManager scores;
    scores.initialize();
    int last = 0, best = 0, stars = -1;
    ASSERT_TRUE(scores.getLevelScores(1, last, best, stars));
    EXPECT_EQ(stars, 3);
    ASSERT_TRUE(scores.getLevelScores(3, last, best, stars));
    EXPECT_EQ(stars, 0);
    EXPECT_EQ(scores.getStarsTotal(), 6);
}

TEST_F(LevelsScoreManagerTest, FailedWriteLeavesCacheAndTableUnchanged)
{
    LevelsScoreManager scores;
    ASSERT_TRUE(scores.addLevelScores(1, 50, 50, 1));
    // Another connection holds a write lock, so the transaction cannot take it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(scores.addLevelScores(1, 999, 999, 3));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    int last = 0, best = 0, stars = 0;
    // The cache still answers 50, so a failed save does not reach it and memory keeps agreeing
    // with the table.
    ASSERT_TRUE(scores.getLevelScores(1, last, best, stars));
    EXPECT_EQ(last, 50);
    EXPECT_EQ(rowCount("WHERE Level=1 AND LastScore=50"), 1);
    // The same manager can write again once the lock is gone, so the failed attempt left no
    // transaction open.
    EXPECT_TRUE(scores.addLevelScores(1, 70, 70, 2));
}

TEST_F(LevelsScoreManagerTest, FileThatIsNotADatabaseIsKeptAsideAndTheNextStartIsFresh)
{
    // These bytes lack the header that SQLite expects, so the file is refused as a whole.
    const std::string garbage(4096, 'x');
    {
        std::ofstream(databasePath(), std::ios::binary) << garbage;
    }
    {
        LevelsScoreManager scores;
        // The replacement is already in place after construction, and the same manager can use it.
        EXPECT_TRUE(scores.hasDatabase());
        int last = 0, best = 0, stars = 0;
        EXPECT_FALSE(scores.getLevelScores(0, last, best, stars));
        EXPECT_TRUE(scores.addLevelScores(0, 1, 1, 1));
    }
    // The file was moved with its content unchanged.
    EXPECT_EQ(files()->getStringFromFile(databasePath() + ".bad"), garbage);

    LevelsScoreManager next;
    next.initialize();
    int last = 0, best = 0, stars = 0;
    // The score saved to the replacement is found by the next manager, so that file is a working
    // database.
    EXPECT_TRUE(next.getLevelScores(0, last, best, stars));
}

TEST_F(LevelsScoreManagerTest, DatabaseDamagedInsideIsKeptAsideAtOpenAndOnAWrite)
{
    struct Case {
        const char* name;
        bool damageBeforeOpen;
    };
    for (const Case c : {Case{"at open", true}, Case{"on a write", false}}) {
        SCOPED_TRACE(c.name);
        // Both passes start without a database or a kept one, so the second cannot pass on what
        // the first left.
        files()->removeFile(databasePath());
        files()->removeFile(databasePath() + ".bad");
        {
            LevelsScoreManager scores;
            ASSERT_TRUE(scores.addLevelScores(0, 0, 0, 1));
        }
        fillTable(1000);
        if (c.damageBeforeOpen) {
            damageTablePages();
        }
        // Capturing starts before construction, because one of the two cases reports the damage
        // there.
        testing::internal::CaptureStderr();
        LevelsScoreManager scores;
        if (!c.damageBeforeOpen) {
            // Reads levels 0 to 999 into the cache while the file is still whole; that copy is
            // what fills the fresh database later.
            scores.initialize();
            damageTablePages();
        }
        // The save has to succeed in both cases. In the second one this same call finds the
        // damage, sets the file aside, builds a new one and stores the score there.
        EXPECT_TRUE(scores.addLevelScores(1500, 7, 7, 3));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(databasePath() + " is damaged; it was kept as " + databasePath() + ".bad"),
                  std::string::npos)
            << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_TRUE(files()->isFileExist(databasePath() + ".bad"));

        // The fresh database passes its check and holds the new score; after a damage found on
        // a write it also holds every score read before.
        EXPECT_EQ(rowCount("WHERE Level=1500 AND LastScore=7"), 1);
        if (!c.damageBeforeOpen) {
            // The 1000 scores read before the damage, levels 0 to 999, plus level 1500.
            EXPECT_EQ(rowCount(""), 1001);
        }
        // With the first kept file removed, a new one after the restart would mean that the
        // replacement was found damaged too.
        files()->removeFile(databasePath() + ".bad");
        LevelsScoreManager restarted;
        EXPECT_FALSE(files()->isFileExist(databasePath() + ".bad"));
        EXPECT_TRUE(restarted.addLevelScores(501, 1, 1, 1));
    }
}

// A score table of another shape refuses or misplaces every row the game writes: it is kept
// aside like a damaged file. Its rows are carried over only where its columns are the game's.
TEST_F(LevelsScoreManagerTest, ScoreTableOfAnotherShapeIsKeptAsideAndTheGameStartsAFreshOne)
{
    // Each schema also inserts a row for level 5, and scoreCarried tells whether that row can be
    // read afterwards. The two flags are separate because a table can be set aside and still have
    // its rows carried over.
    struct Case {
        const char* schema;
        bool keptAside;
        bool scoreCarried;
    };
    const Case cases[] = {
        {"CREATE TABLE LevelsScore(Level TEXT, X); INSERT INTO LevelsScore VALUES('5', 'x');", true, false},
        {"CREATE TABLE LevelsScore(Level INT NOT NULL PRIMARY KEY ON CONFLICT REPLACE, LastScore INT, BestScore INT,"
         " Stars INT, ExtInfo BLOB, Extra INT); INSERT INTO LevelsScore VALUES(5, 1, 1, 3, NULL, 0);",
         true, false},
        // The game's columns without its key: a second row of a level would stay beside the first.
        {"CREATE TABLE LevelsScore(Level INT, LastScore INT, BestScore INT, Stars INT, ExtInfo BLOB);"
         "INSERT INTO LevelsScore VALUES(5, 1, 1, 3, NULL);",
         true, true},
        // Another table beside the game's own is no concern of the game's.
        {"CREATE TABLE IF NOT EXISTS LevelsScore (Level INT NOT NULL PRIMARY KEY ON CONFLICT REPLACE, LastScore INT,"
         " BestScore INT, Stars INT, ExtInfo BLOB); CREATE TABLE Other(A); INSERT INTO LevelsScore VALUES(5, 1, 1, 3,"
         " NULL);",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        files()->removeFile(databasePath());
        files()->removeFile(databasePath() + ".bad");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        testing::internal::CaptureStderr();
        // The shape is checked during construction, so the log and the kept file can be examined
        // before any score is read or saved.
        LevelsScoreManager scores;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(files()->isFileExist(databasePath() + ".bad"), c.keptAside);
        // Compares two booleans: the message has to appear when the file was kept aside, and must
        // be absent when it was not.
        EXPECT_EQ(log.find(databasePath() + " is damaged; it was kept as " + databasePath() + ".bad") !=
                      std::string::npos,
                  c.keptAside)
            << log;
        int last = 0, best = 0, stars = 0;
        EXPECT_EQ(scores.getLevelScores(5, last, best, stars), c.scoreCarried);
        // The table has to agree with the cache: a carried score is in the new file, not just in
        // memory.
        EXPECT_EQ(rowCount("WHERE Level=5 AND Stars=3"), c.scoreCarried ? 1 : 0);
        EXPECT_TRUE(scores.addLevelScores(7, 70, 70, 2));
        // The second save for level 7 has to replace the first. That works through the key of the
        // game's own table; in the table without a key both rows would remain.
        EXPECT_TRUE(scores.addLevelScores(7, 80, 80, 3));
        EXPECT_EQ(rowCount("WHERE Level=7"), 1);
        EXPECT_EQ(rowCount("WHERE Level=7 AND Stars=3"), 1);
    }
}

TEST_F(LevelsScoreManagerTest, UnopenableDatabasePlaysOnWithoutScores)
{
    // SQLite cannot open a directory, which gives a manager without a database.
    ASSERT_TRUE(files()->createDirectory(databasePath()));
    LevelsScoreManager scores;
    EXPECT_FALSE(scores.hasDatabase());
    // Has to return quietly without a database, and the save after it reports failure.
    scores.initialize();
    EXPECT_FALSE(scores.addLevelScores(0, 1, 1, 1));
    // What stood at the path is left there, neither deleted nor moved aside.
    EXPECT_TRUE(files()->isDirectoryExist(databasePath()));
}

TEST_F(LevelsScoreManagerTest, TableReadFlushAndConstructionSteps)
{
    LevelsScoreManager scores;
    ASSERT_TRUE(scores.addLevelScores(3, 120, 150, 2));
    int last = -1, best = -1, stars = -1;
    // Reads the table directly and not the cache; like the cached read, a miss leaves the outputs
    // as they were.
    EXPECT_FALSE(scores.getLevelScoresFromDB(4, last, best, stars));
    EXPECT_EQ(last, -1);
    ASSERT_TRUE(scores.getLevelScoresFromDB(3, last, best, stars));
    EXPECT_EQ(last, 120);
    EXPECT_EQ(best, 150);
    EXPECT_EQ(stars, 2);

    // The loaded flag survives a flush, so the emptied cache is not filled again.
    ASSERT_TRUE(scores.getLevelScores(3, last, best, stars));
    scores.flushCache();
    EXPECT_FALSE(scores.getLevelScores(3, last, best, stars));
    // The row is still in the table, so the flush emptied only the memory.
    EXPECT_TRUE(scores.getLevelScoresFromDB(3, last, best, stars));

    // Both steps leave an existing database and its rows as they are.
    EXPECT_TRUE(scores.createDBFileIfNotExists());
    EXPECT_TRUE(scores.createLevelsScoreTableIfNotExists());
    EXPECT_EQ(rowCount("WHERE Level=3"), 1);
}

TEST_F(LevelsScoreManagerTest, EraseDeletesTheFileAndTheNextSharedManagerStartsAfresh)
{
    LevelsScoreManager* shared = LevelsScoreManager::sharedInstance();
    // Stops the test here if the shared manager works on another file, before the erase below
    // could delete it.
    ASSERT_EQ(shared->databasePath(), databasePath());
    ASSERT_TRUE(shared->addLevelScores(0, 10, 10, 1));
    EXPECT_TRUE(shared->eraseAllTheData());
    EXPECT_FALSE(files()->isFileExist(databasePath()));

    // Asks for the shared manager again, since erasing drops the old one; the earlier pointer is
    // not used after that.
    LevelsScoreManager* fresh = LevelsScoreManager::sharedInstance();
    EXPECT_TRUE(files()->isFileExist(databasePath()));
    int last = 0, best = 0, stars = 0;
    EXPECT_FALSE(fresh->getLevelScores(0, last, best, stars));
    EXPECT_EQ(rowCount(""), 0);
    // Leaves no shared manager behind on this test's directory.
    EXPECT_TRUE(fresh->eraseAllTheData());
}

TEST_F(LevelsScoreManagerTest, EraseThatCannotDeleteKeepsTheScores)
{
    LevelsScoreManager scores;
    ASSERT_TRUE(scores.addLevelScores(1, 5, 5, 1));
    // Makes room for the directory below while the manager still has the file open, which POSIX
    // systems allow.
    ASSERT_TRUE(files()->removeFile(databasePath()));
    // A directory with content in its place cannot be removed.
    ASSERT_TRUE(files()->createDirectory(databasePath()));
    {
        std::ofstream(databasePath() + "/inside") << "x";
    }
    EXPECT_FALSE(scores.eraseAllTheData());
    int last = 0, best = 0, stars = 0;
    // The file is gone, so this answer comes from the cache: an erase that fails must not clear
    // it.
    EXPECT_TRUE(scores.getLevelScores(1, last, best, stars));
}
