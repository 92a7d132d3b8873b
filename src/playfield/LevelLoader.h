#pragma once

#include "src/playfield/LevelInfo.h"

#include <rapidjson/document.h>

#include <string>

// Holds one level's LevelInfo and fills it from a pack record. A failed read or parse leaves the
// info as it was. A load says whether the level can be played: its record was read, and its
// values lie in the ranges below and put balls on the plate.
class LevelLoader {
public:
    static constexpr int kMaxColorCount = 6;
    static constexpr int kMaxCandidateBallsCount = 12;
    static constexpr int kMaxPenaltyBallsCount = 12;
    static constexpr int kMinHexagonSize = 3;
    static constexpr int kMaxHexagonSize = 9;

    LevelLoader() = default;

    bool loadClassicLevelOfIndex(int index);
    bool loadEndlessLevelOfIndex(int index);
    bool loadFromPackFile(int index, const char* packName);
    // A plain (not nibble-swapped) JSON level file, by asset name.
    bool loadFromJSONFile(const char* assetName);
    // Only keys present change the info; "s" codes are appended. False, with the info as it was,
    // when the text is not a JSON object or a key of the format holds anything but a 32-bit
    // integer ("b" and "s": a list of them).
    bool parseData(const std::string& text);
    // Colours 1 to 6, a waiting team of 1 to 12, 0 to 12 penalty balls, percentages 0 to 100,
    // and a random hexagon of size 3 to 9 or a layout that places at least one ball: a code of
    // the cell-code table on a cell of the plate.
    bool isPlayable() const;
    void parseDataArray(const rapidjson::Value& array);
    void parseShootballSequenceArray(const rapidjson::Value& array);

    const LevelInfo& getLevelInfo() const { return levelInfo_; }

private:
    LevelInfo levelInfo_;
};
