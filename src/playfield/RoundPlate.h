#pragma once

#include "src/playfield/BallCoverInfo.h"
#include "src/playfield/BallType.h"
#include "src/playfield/CenterHexagon.h"
#include "src/playfield/PlateCell.h"
#include "src/playfield/PolarPoint.h"

#include <array>
#include <set>
#include <vector>

namespace engine {
class Sprite;
}
class Ball;
class VortelGameRoom;

// The rotating plate: 1024 cell slots of rows and columns -15 to 15 around the centre hexagon,
// the occupied cells and the cell sets the special rules work on.
class RoundPlate {
public:
    static constexpr int kCellCount = 1024;
    static constexpr int kGridMin = -15;
    static constexpr int kGridEnd = 16;

    // Ordered by cell index: the cells lie in one array.
    using CellSet = std::set<PlateCell*>;

    explicit RoundPlate(VortelGameRoom* room);
    ~RoundPlate();
    RoundPlate(const RoundPlate&) = delete;
    RoundPlate& operator=(const RoundPlate&) = delete;

    void initialize();

    // Index of (row, column), or -1 where no cell exists.
    static int getCellIndex(int row, int column);
    static bool isCenterCell(int row, int column);
    PlateCell* getCell(int row, int column);
    PlateCell& getCellAtIndex(int index) { return cells_[index]; }

    // Null when no cell is there, the type is Empty or the cell is full.
    Ball* addBall(int row, int column, BallType type, const BallCoverInfo* covers);
    void removeBall(PlateCell* cell);
    void updateOnPlateBallTypes();

    PolarPoint getPolarPointWithoutRotate(const engine::Vec2& p) const;
    void setAngle(float angle);
    // Applies the plate angle to the hexagon and every cell.
    void rotateByImpulse();
    void setStrongSpin(bool strongSpin) { isStrongSpin_ = strongSpin; }
    bool isStrongSpin() const { return isStrongSpin_; }
    float getAngle() const { return angle_; }
    float getPreviousAngle() const { return previousAngle_; }

    int getBallsCount() const { return static_cast<int>(occupiedCells_.size()); }
    const std::vector<PlateCell*>& getOccupiedCells() const { return occupiedCells_; }
    const CenterHexagon& getCenterHexagon() const { return centerHexagon_; }
    engine::Sprite* getVortelWindSprite() const { return vortelWindSprite_; }
    float getVortelWindSpriteScale() const { return vortelWindSpriteScale_; }
    const std::array<engine::Vec2, PlateCell::kReferencePointCount>& getReferencePoints() const
    {
        return referencePoints_;
    }
    const std::set<BallType>& getAllBallTypes() const { return allBallTypes_; }
    const std::set<BallType>& getColorBallTypes() const { return colorBallTypes_; }
    const CellSet& getInDangerCells() const { return inDangerCells_; }
    const CellSet& getToBeBurstedCells() const { return toBeBurstedCells_; }
    const CellSet& getToBeDroppedCells() const { return toBeDroppedCells_; }
    const CellSet& getSpringingCells() const { return springingCells_; }
    const CellSet& getExpandChocolateCells() const { return expandChocolateCells_; }
    const CellSet& getColorSwitchRingCells() const { return colorSwitchRingCells_; }
    const CellSet& getBatCells() const { return batCells_; }
    const CellSet& getShutterCells() const { return shutterCells_; }

private:
    void createVortelWindSprite();

    VortelGameRoom* room_;
    CenterHexagon centerHexagon_;
    engine::Sprite* vortelWindSprite_ = nullptr;
    float vortelWindSpriteScale_ = 1.0f;
    bool isStrongSpin_ = false;
    float angle_ = 0.0f;
    float previousAngle_ = 0.0f;
    std::array<PlateCell, kCellCount> cells_;
    std::vector<PlateCell*> occupiedCells_;
    CellSet inDangerCells_;
    CellSet toBeBurstedCells_;
    CellSet toBeDroppedCells_;
    CellSet springingCells_;
    CellSet expandChocolateCells_;
    CellSet colorSwitchRingCells_;
    CellSet batCells_;
    CellSet shutterCells_;
    std::array<engine::Vec2, PlateCell::kReferencePointCount> referencePoints_;
    std::set<BallType> allBallTypes_;
    std::set<BallType> colorBallTypes_;
};
