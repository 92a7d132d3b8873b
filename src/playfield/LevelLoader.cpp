/*
 * Turns a level record into a LevelInfo and judges whether it can be played. A load fetches the
 * record's text from a pack or a plain file, parseData() checks the whole document before it
 * writes the first field, and isPlayable() then tests the values. Parsing writes over the info
 * already held, so values of an earlier record survive where the new one has no key; a fresh
 * loader per level avoids the mix.
 */
#include "src/playfield/LevelLoader.h"

#include "src/playfield/LevelManager.h"
#include "src/playfield/LevelPackLoader.h"

#include "engine/platform/FileUtils.h"

namespace {

// Null when the key is absent. The object must be a JSON object, and the pointer lasts only as
// long as its document.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key)
{
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// parseData() calls GetInt() on these keys without a type check of its own, so a key added there
// must be added here too.
const char* const kIntegerKeys[] = {"t", "l", "cc", "pc", "cp", "rp", "bp", "up", "sp", "vp", "ep", "tp", "lf"};
const char* const kIntegerListKeys[] = {"b", "s"};

// Every key the format defines holds a 32-bit integer, or for "b" and "s" a list of them. A
// value of another kind (a fraction, a text, a number past the range) is no value of the level.
bool holdsOnlyIntegers(const rapidjson::Value& record)
{
    for (const char* key : kIntegerKeys) {
        const rapidjson::Value* value = findMember(record, key);
        if (value != nullptr && !value->IsInt()) {
            return false;
        }
    }
    for (const char* key : kIntegerListKeys) {
        const rapidjson::Value* list = findMember(record, key);
        if (list == nullptr) {
            continue;
        }
        if (!list->IsArray()) {
            return false;
        }
        for (const rapidjson::Value& element : list->GetArray()) {
            if (!element.IsInt()) {
                return false;
            }
        }
    }
    return true;
}

// For a record holdsOnlyIntegers has passed.
void readInt(const rapidjson::Value& object, const char* key, int& field)
{
    if (const rapidjson::Value* value = findMember(object, key)) {
        field = value->GetInt();
    }
}

} // namespace

bool LevelLoader::loadClassicLevelOfIndex(int index)
{
    return loadFromPackFile(index, "vortelclassic.pack");
}

bool LevelLoader::loadEndlessLevelOfIndex(int index)
{
    return loadFromPackFile(index, "vortelendless.pack");
}

// An unreadable pack or record arrives as empty text, which fails to parse. A record that parses
// but is not playable also returns false, yet its values stay in the info.
bool LevelLoader::loadFromPackFile(int index, const char* packName)
{
    const std::string fullPath = engine::FileUtils::sharedFileUtils()->fullPathForFilename(packName ? packName : "");
    const LevelPackLoader loader(fullPath.c_str());
    return parseData(loader.loadLevelData(index)) && isPlayable();
}

bool LevelLoader::loadFromJSONFile(const char* assetName)
{
    return parseData(engine::FileUtils::sharedFileUtils()->getStringFromFile(assetName ? assetName : "")) &&
           isPlayable();
}

bool LevelLoader::isPlayable() const
{
    const LevelInfo& info = levelInfo_;
    const int percents[] = {info.chocolatePercent, info.blackPercent,           info.skullPercent,
                            info.virusPercent,     info.expandChocolatePercent, info.twoLayerChocolatePercent,
                            info.batPercent,       info.shutterPercent};
    for (int percent : percents) {
        if (percent < 0 || percent > 100) {
            return false;
        }
    }
    // A size of 1 or 2 passes neither test: it is too small for a random hexagon, and the layout
    // scan below runs only for sizes of 0 or less.
    const bool randomHexagon = info.hexagonSize >= kMinHexagonSize && info.hexagonSize <= kMaxHexagonSize;
    bool layoutWithBalls = false;
    // Stops at the first ball that lands on the plate. A ball code alone is not enough: cell 0
    // maps to row 20, which is off the plate, so a layout with only that cell filled is refused.
    for (int index = 0; index < LevelInfo::kCellCount && info.hexagonSize <= 0 && !layoutWithBalls; ++index) {
        int row = 0;
        int column = 0;
        layoutWithBalls =
            LevelManager::isBallCode(info.cells[index]) && LevelManager::layoutCellPosition(index, row, column);
    }
    return info.colorCount >= 1 && info.colorCount <= kMaxColorCount && info.maxCandidateBallsCount >= 1 &&
           info.maxCandidateBallsCount <= kMaxCandidateBallsCount && info.penaltyBallsCount >= 0 &&
           info.penaltyBallsCount <= kMaxPenaltyBallsCount && (randomHexagon || layoutWithBalls);
}

bool LevelLoader::parseData(const std::string& text)
{
    rapidjson::Document document;
    // Iterative parsing: deeply nested input must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // The order matters: member lookup needs an object, and the reads below need integers. Nothing
    // has been written yet, so a refusal here leaves the info untouched.
    if (document.HasParseError() || !document.IsObject() || !holdsOnlyIntegers(document)) {
        return false;
    }
    // Unlike the other fields, the colour count does not keep its old value when its key is
    // missing: it becomes 0, which isPlayable() refuses.
    levelInfo_.colorCount = 0;
    readInt(document, "t", levelInfo_.colorCount);
    if (const rapidjson::Value* cells = findMember(document, "b")) {
        parseDataArray(*cells);
    }
    readInt(document, "l", levelInfo_.hexagonSize);
    if (const rapidjson::Value* sequence = findMember(document, "s")) {
        parseShootballSequenceArray(*sequence);
    }
    readInt(document, "cc", levelInfo_.maxCandidateBallsCount);
    readInt(document, "pc", levelInfo_.penaltyBallsCount);
    readInt(document, "cp", levelInfo_.chocolatePercent);
    readInt(document, "rp", levelInfo_.blackPercent);
    readInt(document, "bp", levelInfo_.batPercent);
    readInt(document, "up", levelInfo_.shutterPercent);
    readInt(document, "sp", levelInfo_.skullPercent);
    readInt(document, "vp", levelInfo_.virusPercent);
    readInt(document, "ep", levelInfo_.expandChocolatePercent);
    readInt(document, "tp", levelInfo_.twoLayerChocolatePercent);
    const rapidjson::Value* strongSpin = findMember(document, "lf");
    // Only the value 1 has an effect; any other leaves the flag as it was and does not clear it.
    if (strongSpin != nullptr && strongSpin->GetInt() == 1) {
        levelInfo_.strongSpin = true;
    }
    return true;
}

void LevelLoader::parseDataArray(const rapidjson::Value& array)
{
    if (!array.IsArray()) {
        return;
    }
    // Elements past the 400th are dropped, and a shorter list leaves the remaining cells
    // unchanged.
    const rapidjson::SizeType count = array.Size() < LevelInfo::kCellCount ? array.Size() : LevelInfo::kCellCount;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (array[i].IsInt()) {
            // Only the low byte is kept: 254 stays 254, -2 also becomes 254, and 256 becomes 0.
            levelInfo_.cells[i] = static_cast<unsigned char>(array[i].GetInt() & 0xFF);
        }
    }
}

void LevelLoader::parseShootballSequenceArray(const rapidjson::Value& array)
{
    if (!array.IsArray()) {
        return;
    }
    for (const rapidjson::Value& code : array.GetArray()) {
        if (code.IsInt()) {
            // Codes are kept at full width and follow any already held, so parsing two records
            // chains their sequences.
            levelInfo_.shootBallSequence.push_back(code.GetInt());
        }
    }
}
