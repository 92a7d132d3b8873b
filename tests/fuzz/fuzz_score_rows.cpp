// Arbitrary bytes as rows of the score database, whatever their values' types, read as the
// game reads them; a result the game then stores must read back at once and at the next start.
#include "FuzzDataDirectory.h"

#include "engine/platform/FileUtils.h"
#include "src/foundation/LevelsScoreManager.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes bytes from the front of the input; past its end every read gives zeros.
class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint64_t word()
    {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = value << 8 | byte();
        }
        return value;
    }
    std::string bytes(size_t count)
    {
        const size_t taken = count < size_ - at_ ? count : size_ - at_;
        std::string text(reinterpret_cast<const char*>(data_ + at_), taken);
        at_ += taken;
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

constexpr int kMaxRows = 32;
constexpr int kColumns = 5;

// Binds one value of the input's choosing: an integer (small or any 64 bits), a real, text, a
// blob or null. Returns the integer the game would read from it when it is an integer.
bool bindValue(sqlite3_stmt* insert, int column, InputReader& input, int& asInt)
{
    switch (input.byte() % 6) {
    case 0: {
        const auto value = static_cast<int8_t>(input.byte());
        sqlite3_bind_int(insert, column, value);
        asInt = value;
        return true;
    }
    case 1: {
        const auto value = static_cast<sqlite3_int64>(input.word());
        sqlite3_bind_int64(insert, column, value);
        asInt = static_cast<int>(value);
        return true;
    }
    case 2: {
        const uint64_t bits = input.word();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        sqlite3_bind_double(insert, column, value);
        return false;
    }
    case 3: {
        const std::string text = input.bytes(input.byte() % 24);
        sqlite3_bind_text(insert, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return false;
    }
    case 4: {
        const std::string blob = input.bytes(input.byte() % 24);
        sqlite3_bind_blob(insert, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        return false;
    }
    default:
        sqlite3_bind_null(insert, column);
        return false;
    }
}

// Adds the input's rows to the table the game made; returns the integer levels among them.
std::vector<int> addRows(const std::string& path, InputReader& input)
{
    std::vector<int> levels;
    sqlite3* connection = nullptr;
    if (sqlite3_open(path.c_str(), &connection) != SQLITE_OK) {
        std::abort();
    }
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(connection, "INSERT INTO LevelsScore VALUES(?,?,?,?,?)", -1, &insert, nullptr) !=
        SQLITE_OK) {
        std::abort();
    }
    const int rows = input.byte() % (kMaxRows + 1);
    for (int row = 0; row < rows; ++row) {
        int level = 0;
        const bool integerLevel = bindValue(insert, 1, input, level);
        for (int column = 2; column <= kColumns; ++column) {
            int ignored = 0;
            bindValue(insert, column, input, ignored);
        }
        // A refused row (a null level) is simply not there.
        if (sqlite3_step(insert) == SQLITE_DONE && integerLevel) {
            levels.push_back(level);
        }
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(connection);
    return levels;
}

struct Result {
    int lastScore = -1;
    int bestScore = -1;
    int stars = -1;
};

Result read(LevelsScoreManager& scores, int level)
{
    Result result;
    scores.getLevelScores(level, result.lastScore, result.bestScore, result.stars);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    files->setWritablePath(FuzzDataDirectory::path());
    const std::string path = FuzzDataDirectory::path() + "levels_score.sql";
    files->removeFile(path);
    files->removeFile(path + ".bad");
    InputReader input(data, size);
    {
        LevelsScoreManager maker;
    }
    const std::vector<int> levels = addRows(path, input);

    // A result as the game writes one: a level of the map, a score and up to three stars.
    const int level = input.byte() % 64;
    const Result stored{static_cast<int>(input.word() & 0x7FFFFFFF), static_cast<int>(input.word() & 0x7FFFFFFF),
                        input.byte() % 4};
    {
        LevelsScoreManager scores;
        for (int found : levels) {
            read(scores, found);
            int lastScore = 0;
            int bestScore = 0;
            int stars = 0;
            scores.getLevelScoresFromDB(found, lastScore, bestScore, stars);
        }
        if (!scores.addLevelScores(level, stored.lastScore, stored.bestScore, stored.stars)) {
            return 0;
        }
        const Result now = read(scores, level);
        if (now.lastScore != stored.lastScore || now.bestScore != stored.bestScore || now.stars != stored.stars) {
            std::fprintf(stderr, "a stored result reads back differently\n");
            std::abort();
        }
    }
    LevelsScoreManager nextStart;
    const Result later = read(nextStart, level);
    if (later.lastScore != stored.lastScore || later.bestScore != stored.bestScore || later.stars != stored.stars) {
        std::fprintf(stderr, "a stored result reads back differently at the next start\n");
        std::abort();
    }
    return 0;
}
