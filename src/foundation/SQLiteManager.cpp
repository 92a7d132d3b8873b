#include "src/foundation/SQLiteManager.h"

#include <sqlite3.h>

SQLiteManager::SQLStatement::SQLStatement(sqlite3* connection, const char* sql, int length)
    : prepareResult_(connection != nullptr ? sqlite3_prepare_v2(connection, sql, length, &statement_, nullptr)
                                           : SQLITE_MISUSE)
{
}

SQLiteManager::SQLStatement::~SQLStatement()
{
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
    }
}

SQLiteManager::~SQLiteManager() { close(); }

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
    lastResult_ = sqlite3_open_v2(path, &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (lastResult_ != SQLITE_OK) {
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
    if (statement.get() == nullptr) {
        lastResult_ = statement.prepareResult();
        return false;
    }
    lastResult_ = sqlite3_step(statement.get());
    return lastResult_ == SQLITE_DONE;
}
