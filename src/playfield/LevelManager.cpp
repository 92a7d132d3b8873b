/*
 * Fills the plate from a LevelInfo and supplies the balls to shoot. generateLevelFromLoadedInfo()
 * chooses between a random hexagon and the hand-made grid, and both hand finished types and covers
 * to the plate. It then queues the level's fixed shooting sequence, which getNewCandidateBall()
 * uses up before it asks the room for a type. Cell codes and random cells share
 * getRandomTypeFrom(), whose rolls advance one random source, so changing the order of calls
 * changes the level that results.
 */
#include "src/playfield/LevelManager.h"

#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"

namespace {

// The roll is 0 to 99, so 0 per cent never hits and 100 always does; a draw is used up either way.
bool rollHits(int percent)
{
    return static_cast<int>(engine::Random::systemRandom() % 100) < percent;
}

// Rounds down for negative values too, where plain division rounds towards zero: -3 gives -2, not
// -1. The sideways shift of the rows needs this to keep the same step below row 0.
int floorHalf(int value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// Relies on BallType numbering its plain colours from 0; the index is not checked.
BallType basicType(int index)
{
    return static_cast<BallType>(index);
}

} // namespace

LevelManager::LevelManager(VortelGameRoom* room) : room_(room)
{
}

void LevelManager::setCurrentLevelTypes(int colorCount)
{
    currentLevelTypes_.clear();
    for (int i = 0; i < colorCount; ++i) {
        currentLevelTypes_.push_back(basicType(i));
    }
}

void LevelManager::generateLevelFromLoadedInfo(RoundPlate* plate, const LevelInfo& info)
{
    levelInfo_ = info;
    if (info.hexagonSize < 1) {
        generateLevelFromManualDefinedShape(plate, info);
    } else {
        setCurrentLevelTypes(info.colorCount);
        generateRandomHexagonLevel(plate, currentLevelTypes_, info);
    }
    // A random code in the shooting sequence draws its colour from red alone, though the
    // percentage rolls can still give a special type. Covers are discarded, as the queue holds
    // types only.
    const std::vector<BallType> redOnly = {BallType::Red};
    for (int code : info.shootBallSequence) {
        BallCoverInfo covers;
        // Appended after any candidates already queued, which are therefore shot first.
        candidateShootBalls_.push_back(getBallTypeFromDataValue(code, redOnly, info, covers));
    }
    maxCandidateShootBallsCount_ = info.maxCandidateBallsCount;
    penaltyBallsCount_ = info.penaltyBallsCount;
}

void LevelManager::generateRandomHexagonLevel(RoundPlate* plate, const std::vector<BallType>& colours,
                                              const LevelInfo& info)
{
    const int n = info.hexagonSize;
    if (n < kMinHexagonSize || n > kMaxHexagonSize) {
        return;
    }
    // Each ball needs its own cover record, because getRandomTypeFrom() resets only the chocolate
    // flag.
    const auto place = [&](int row, int column) {
        BallCoverInfo covers;
        const BallType type = getRandomTypeFrom(colours, info, covers);
        plate->addBall(row, column, type, &covers);
    };
    for (int row = 0; row < n; ++row) {
        const int shift = floorHalf(row + 1);
        // Each row is one cell shorter than the one before. For n = 3, row 0 spans columns -2 to
        // 2, row 1 spans -1 to 2 and row 2 spans -1 to 1; with the mirrored rows that is 19 cells
        // before the centre is left out.
        for (int column = shift - n + 1; column <= shift + n - 1 - row; ++column) {
            if (RoundPlate::isCenterCell(row, column)) {
                continue;
            }
            place(row, column);
            // Row 0 is its own mirror image, so placing it twice is avoided.
            if (row > 0) {
                place(-row, column);
            }
        }
    }
}

void LevelManager::generateRandomLevel(RoundPlate* plate, LevelShape shape, const std::vector<BallType>& colours,
                                       int size)
{
    if (shape != Hexagon) {
        return;
    }
    // A fresh record has all percentages at 0, so only the given colours can come up.
    LevelInfo info;
    info.hexagonSize = size;
    generateRandomHexagonLevel(plate, colours, info);
}

bool LevelManager::isCenterBall(int row, int column)
{
    return RoundPlate::isCenterCell(row, column);
}

void LevelManager::initHexagonTemplate()
{
    static_assert(kTemplateSize == LevelInfo::kGridSide, "the template is laid out on the layout grid");
    const int n = kMaxHexagonSize;
    for (int i = 0; i < kTemplateSize; ++i) {
        for (int j = 0; j < kTemplateSize; ++j) {
            // The cell the layout grid maps (i, j) to; whether a ball may stand there is judged here.
            int row = 0;
            int column = 0;
            // The result is ignored because row and column are filled in even when the cell is off
            // the plate.
            layoutCellPosition(kTemplateSize * i + j, row, column);
            const int a = row < 0 ? -row : row;
            const int shift = floorHalf(a + 1);
            const bool inHexagon = a < n && column >= shift - n + 1 && column <= shift + n - 1 - a;
            hexagonTemplate_[i][j] =
                inHexagon && !isCenterBall(row, column) ? static_cast<unsigned char>(kRandomCellCode) : 0;
        }
    }
}

void LevelManager::generateLevelFromManualDefinedShape(RoundPlate* plate, const LevelInfo& info)
{
    setCurrentLevelTypes(info.colorCount);
    const int side = LevelInfo::kGridSide;
    const auto walkDiagonal = [&](int k) {
        // Cells with i + j = k form one plate row, row 20 - k. The start value keeps i within the
        // grid: for k = 25, j runs from 6 to 19 while i falls from 19 to 6.
        for (int j = k > side - 1 ? k - (side - 1) : 0; j <= k && j < side; ++j) {
            const int index = side * (k - j) + j;
            int row = 0;
            int column = 0;
            const bool placed = layoutCellPosition(index, row, column);
            // Every code is resolved, placed or not, so the random draws keep their order.
            BallCoverInfo covers;
            const BallType type = getBallTypeFromDataValue(info.cells[index], currentLevelTypes_, info, covers);
            if (placed) {
                plate->addBall(row, column, type, &covers);
            }
        }
    };
    // Starts at plate row 1 and works out to row 20; the second loop then goes from row 0 to row
    // -18. The rows past 9 on either side only use up draws.
    for (int k = side - 1; k >= 0; --k) {
        walkDiagonal(k);
    }
    for (int k = side; k <= 2 * (side - 1); ++k) {
        walkDiagonal(k);
    }
}

// Undoes the slant of the grid: cell 190 (i = 9, j = 10) gives row 1, column 1, and cell 215 (i =
// 10, j = 15) gives row -5, column 3. The outputs are written even when the result is false.
bool LevelManager::layoutCellPosition(int index, int& row, int& column)
{
    const int side = LevelInfo::kGridSide;
    const int i = index / side;
    const int j = index % side;
    row = side - i - j;
    column = j - side / 2 + floorHalf(row + 1);
    return index >= 0 && index < LevelInfo::kCellCount && row >= -kMaxHexagonSize && row <= kMaxHexagonSize &&
           column >= -kMaxHexagonSize && column <= kMaxHexagonSize && !RoundPlate::isCenterCell(row, column);
}

// Must accept the same codes for which getBallTypeFromDataValue() returns something other than
// Empty, or isPlayable() would misjudge a layout.
bool LevelManager::isBallCode(int code)
{
    return (code >= 1 && code <= 6) || (code >= 21 && code <= 38) || (code >= 247 && code <= kRandomCellCode);
}

BallType LevelManager::getBallTypeFromDataValue(int code, const std::vector<BallType>& colours, const LevelInfo& info,
                                                BallCoverInfo& covers) const
{
    covers = BallCoverInfo();
    if (code >= 1 && code <= 6) {
        return basicType(code - 1);
    }
    // Three blocks of six repeat the colours under different covers: 24, 30 and 36 all give colour
    // index 3, with a ring, a shutter, and a shutter marked as not opened.
    if (code >= 21 && code <= 26) {
        covers.colorSwitchRing = true;
        return basicType(code - 21);
    }
    if (code >= 27 && code <= 32) {
        covers.shutter = true;
        return basicType(code - 27);
    }
    if (code >= 33 && code <= 38) {
        covers.shutter = true;
        covers.shutterOpened = false;
        return basicType(code - 33);
    }
    switch (code) {
    case 247:
        return BallType::Bat;
    case 248:
        return BallType::RandomTwoLayerChocolate;
    case 249:
        return BallType::RandomExpandChocolate;
    case 250:
        return BallType::Virus;
    case 251:
        return BallType::Skull;
    case 252:
        return BallType::Black;
    // Returns a type of its own with no cover set, whereas the chocolate roll in
    // getRandomTypeFrom() returns a colour and sets the cover flag.
    case 253:
        return BallType::RandomOneLayerChocolate;
    case kRandomCellCode:
        return getRandomTypeFrom(colours, info, covers);
    default:
        return BallType::Empty;
    }
}

BallType LevelManager::drawColour(const std::vector<BallType>& colours)
{
    // The modulo below would divide by zero on an empty set.
    if (colours.empty()) {
        return BallType::Red;
    }
    return colours[engine::Random::systemRandom() % colours.size()];
}

BallType LevelManager::getRandomTypeFrom(const std::vector<BallType>& colours, const LevelInfo& info,
                                         BallCoverInfo& covers) const
{
    covers.oneLayerChocolate = false;
    // The rolls run one after another, so a later percentage applies only to what the earlier ones
    // left: with bat 10 and black 20, black comes up 18 per cent of the time. A plain ball takes
    // eight missed rolls and then a colour draw.
    if (rollHits(info.batPercent)) {
        return BallType::Bat;
    }
    if (rollHits(info.blackPercent)) {
        return BallType::Black;
    }
    if (rollHits(info.chocolatePercent)) {
        covers.oneLayerChocolate = true;
        return drawColour(colours);
    }
    if (rollHits(info.skullPercent)) {
        return BallType::Skull;
    }
    if (rollHits(info.virusPercent)) {
        return BallType::Virus;
    }
    if (rollHits(info.expandChocolatePercent)) {
        return BallType::RandomExpandChocolate;
    }
    if (rollHits(info.twoLayerChocolatePercent)) {
        return BallType::RandomTwoLayerChocolate;
    }
    if (rollHits(info.shutterPercent)) {
        return BallType::RandomShutter;
    }
    return drawColour(colours);
}

BallType LevelManager::getRandomBallTypeFromCurrentLevelTypes() const
{
    // With zero percentages no roll can hit, but the eight rolls are still drawn before the
    // colour.
    static const LevelInfo noSpecialBalls;
    BallCoverInfo covers;
    return getRandomTypeFrom(currentLevelTypes_, noSpecialBalls, covers);
}

BallType LevelManager::getNewCandidateBall()
{
    if (candidateShootBalls_.empty()) {
        return room_->getRandomBallTypeOnPlate();
    }
    const BallType next = candidateShootBalls_.front();
    candidateShootBalls_.pop_front();
    return next;
}
