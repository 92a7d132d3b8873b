#pragma once

#include "src/playfield/BallCoverInfo.h"
#include "src/playfield/BallType.h"
#include "src/playfield/LevelInfo.h"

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

    explicit LevelManager(VortelGameRoom* room);

    void generateLevelFromLoadedInfo(RoundPlate* plate, const LevelInfo& info);
    // Places nothing unless the info's hexagonSize is 3 to 9.
    void generateRandomHexagonLevel(RoundPlate* plate, const std::vector<BallType>& colours, const LevelInfo& info);
    void generateLevelFromManualDefinedShape(RoundPlate* plate, const LevelInfo& info);

    // Resets covers to a fresh record, then fills them as the code says.
    BallType getBallTypeFromDataValue(int code, const std::vector<BallType>& colours, const LevelInfo& info,
                                      BallCoverInfo& covers) const;
    // The per-cent roll; a colour draw from an empty colour set gives red.
    BallType getRandomTypeFrom(const std::vector<BallType>& colours, const LevelInfo& info, BallCoverInfo& covers) const;
    BallType getRandomBallTypeFromCurrentLevelTypes() const;
    BallType getNewCandidateBall();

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
};
