#pragma once

#include "src/playfield/BallCoverInfo.h"
#include "src/playfield/BallType.h"
#include "src/playfield/LevelInfo.h"

#include <array>
#include <deque>
#include <vector>

class RoundPlate;
class VortelGameRoom;

// Turns a LevelInfo into balls on the plate and answers the level's colour and candidate draws.
// Every draw comes from the engine's system random source, in a fixed order.
class LevelManager {
public:
    static constexpr int kMinHexagonSize = 3;
    static constexpr int kMaxHexagonSize = 9;
    static constexpr int kRandomCellCode = 254;

    // Shapes of generateRandomLevel; only the hexagon exists.
    enum LevelShape { Hexagon = 0 };
    static constexpr int kTemplateSize = 20;

    explicit LevelManager(VortelGameRoom* room);

    void generateLevelFromLoadedInfo(RoundPlate* plate, const LevelInfo& info);
    // Places nothing unless the info's hexagonSize is 3 to 9.
    void generateRandomHexagonLevel(RoundPlate* plate, const std::vector<BallType>& colours, const LevelInfo& info);
    void generateLevelFromManualDefinedShape(RoundPlate* plate, const LevelInfo& info);

    // Resets covers to a fresh record, then fills them as the code says.
    BallType getBallTypeFromDataValue(int code, const std::vector<BallType>& colours, const LevelInfo& info,
                                      BallCoverInfo& covers) const;
    // The per-cent roll; a colour draw from an empty colour set gives red.
    BallType getRandomTypeFrom(const std::vector<BallType>& colours, const LevelInfo& info,
                               BallCoverInfo& covers) const;
    BallType getRandomBallTypeFromCurrentLevelTypes() const;
    BallType getNewCandidateBall();

    // A hexagon of the given size in plain level colours; nothing for another shape.
    void generateRandomLevel(RoundPlate* plate, LevelShape shape, const std::vector<BallType>& colours, int size);
    void addCandidateShootBall(BallType type) { candidateShootBalls_.push_back(type); }
    static bool isCenterBall(int row, int column);
    // The plate position of hand-made layout cell `index` (row-major on the 20 x 20 grid);
    // false when no ball is placed there: off the plate or on the centre hexagon.
    static bool layoutCellPosition(int index, int& row, int& column);
    // Whether a cell code stands for a ball; every other code places nothing.
    static bool isBallCode(int code);
    // A 20 x 20 template of cell codes: the size-9 hexagon of random cells on the layout grid.
    void initHexagonTemplate();
    const std::array<std::array<unsigned char, kTemplateSize>, kTemplateSize>& getHexagonTemplate() const
    {
        return hexagonTemplate_;
    }

    void setMaxCandidateShootBallsCont(int count) { maxCandidateShootBallsCount_ = count; }
    void setPenaltyBallsCont(int count) { penaltyBallsCount_ = count; }
    int getMaxCandidateShootBallsCount() const { return maxCandidateShootBallsCount_; }
    int getPenaltyBallsCount() const { return penaltyBallsCount_; }
    const std::deque<BallType>& getCandidateShootBalls() const { return candidateShootBalls_; }
    const std::vector<BallType>& getCurrentLevelTypes() const { return currentLevelTypes_; }
    const LevelInfo& getLevelInfo() const { return levelInfo_; }

private:
    void setCurrentLevelTypes(int colorCount);
    static BallType drawColour(const std::vector<BallType>& colours);

    VortelGameRoom* room_;
    std::deque<BallType> candidateShootBalls_;
    int maxCandidateShootBallsCount_ = 6;
    int penaltyBallsCount_ = 5;
    std::vector<BallType> currentLevelTypes_;
    LevelInfo levelInfo_;
    std::array<std::array<unsigned char, kTemplateSize>, kTemplateSize> hexagonTemplate_{};
};
