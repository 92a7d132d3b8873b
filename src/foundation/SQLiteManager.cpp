/*
 * Owns a single SQLite connection from Initialize to close or destruction. Commands run through a
 * scoped statement that is finalised on every return path, and each failure is reported as false.
 */
#include "src/foundation/SQLiteManager.h"

#include <sqlite3.h>

SQLiteManager::SQLStatement::SQLStatement(sqlite3* connection, const char* sql, int length)
{
    if (connection != nullptr) {
        sqlite3_prepare_v2(connection, sql, length, &statement_, nullptr);
    }
}

SQLiteManager::SQLStatement::~SQLStatement()
{
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
    }
}

SQLiteManager::~SQLiteManager()
{
    close();
}

void SQLiteManager::close()
{
    if (connection_ != nullptr) {
        sqlite3_close(connection_);
        connection_ = nullptr;
    }
}

bool SQLiteManager::Initialize(const char* path)
{
    if (path == nullptr || connection_ != nullptr) {
        return false;
    }
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(path, &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must be closed; closing
        // null does nothing.
        sqlite3_close(connection);
        return false;
    }
    connection_ = connection;
    return true;
}

bool SQLiteManager::ExecuteSqlCommand(const char* sql, int length)
{
    if (connection_ == nullptr || sql == nullptr) {
        return false;
    }
    SQLStatement statement(connection_, sql, length);
    // A statement that yields a row stops at SQLITE_ROW and so counts as failed; this is for
    // commands without results.
    return statement.get() != nullptr && sqlite3_step(statement.get()) == SQLITE_DONE;
}

bool SQLiteManager::isDamaged() const
{
    if (connection_ == nullptr) {
        return false;
    }
    const int code = sqlite3_errcode(connection_);
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}
