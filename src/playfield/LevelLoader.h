#pragma once

#include "src/playfield/LevelInfo.h"

#include <rapidjson/document.h>

#include <string>

// Holds one level's LevelInfo and fills it from a pack record. A failed read or parse leaves the
// info as it was; callers do not learn whether a load succeeded.
class LevelLoader {
public:
    LevelLoader() = default;

    void loadClassicLevelOfIndex(int index);
    void loadEndlessLevelOfIndex(int index);
    void loadFromPackFile(int index, const char* packName);
    // A plain (not nibble-swapped) JSON level file, by asset name.
    void loadFromJSONFile(const char* assetName);
    // Only keys present with an integer (or array) value change the info; "s" codes are appended.
    void parseData(const std::string& text);
    void parseDataArray(const rapidjson::Value& array);
    void parseShootballSequenceArray(const rapidjson::Value& array);

    const LevelInfo& getLevelInfo() const { return levelInfo_; }

private:
    LevelInfo levelInfo_;
};
