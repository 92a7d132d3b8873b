#pragma once

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection with one-shot statements and transactions. Values only ever reach
// SQL through bound parameters.
class SQLiteManager {
public:
    // Finalises its statement when it goes out of scope.
    class SQLStatement {
    public:
        SQLStatement(sqlite3* connection, const char* sql, int length = -1);
        ~SQLStatement();
        SQLStatement(const SQLStatement&) = delete;
        SQLStatement& operator=(const SQLStatement&) = delete;

        // Null when the statement did not prepare.
        sqlite3_stmt* get() const { return statement_; }

    private:
        sqlite3_stmt* statement_ = nullptr;
    };

    SQLiteManager() = default;
    virtual ~SQLiteManager();
    SQLiteManager(const SQLiteManager&) = delete;
    SQLiteManager& operator=(const SQLiteManager&) = delete;

    // False when path is null, a connection is already open, or the open fails.
    bool Initialize(const char* path);
    // Prepares, steps once and finalises; true only when the step completes.
    bool ExecuteSqlCommand(const char* sql, int length = -1);
    bool BeginTransaction() { return ExecuteSqlCommand("begin"); }
    bool Commit() { return ExecuteSqlCommand("commit"); }
    bool RollBack() { return ExecuteSqlCommand("rollback"); }

    sqlite3* connection() const { return connection_; }
    // Whether the last failure on the connection found a damaged file or not a database.
    bool isDamaged() const;
    void close();

private:
    sqlite3* connection_ = nullptr;
};
