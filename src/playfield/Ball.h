#pragma once

#include "src/playfield/BallType.h"

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

class VortelGameRoom;

// One ball's state: its type, the covers it wears and the in-place changes (virus, shutter,
// bat swap). Made and recycled only by BallsPool.
class Ball {
public:
    static constexpr int kShutterFrameCount = 10;

    Ball(BallType type, VortelGameRoom* room);
    virtual ~Ball() = default;
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // Back to the state of a fresh ball of the current type, for the pool.
    virtual void reset();
    virtual void tick(float dt);

    BallType getType() const { return type_; }
    bool isBasicBall() const { return isBasicBallType(type_); }
    engine::Color3B getColor() const { return getBallColor(type_); }
    static engine::Color3B getBallColor(BallType type);

    // Each does nothing on a ball that is not basic.
    void setIsCoveredByOneLayerChocolate();
    void setIsCoveredByTwoLayerChocolate();
    void setIsCoveredByExpandChocolate();
    void setIsCoveredByColorSwitchRing();
    // Each does nothing unless that layer is present.
    void removeBottomLayerChocolate();
    void removeSecondLayerChocolate();
    void removeExpandChocolate();

    void setIsCoveredByShutter();
    // Only once the ball has had a shutter.
    void setShutterStateOpened();
    void setShutterStateClosed();
    void startSwitchingShutter();
    void tickShutterSwitching(float t);

    void changeToVirusBall();
    // This basic ball becomes the bat; the bat becomes the basic ball (with its shutter).
    void swapWithBatBall(Ball* bat);
    void swapWithBasicBall(Ball* basic);
    void tickSwappingWithNeighbourBall(float t);

    void setPositionInRoom(const engine::Vec2& position);
    const engine::Vec2& getPositionInRoom() const { return positionInRoom_; }
    const engine::Vec2& getPositionInScene() const { return positionInScene_; }
    // Plate rotation in the engine's clockwise degrees.
    void onPlateRotated(float degrees);
    float getPlateAngle() const { return plateAngle_; }

    bool isCoveredByOneLayerChocolate() const { return isCoveredByOneLayerChocolate_; }
    bool isCoveredByTwoLayerChocolate() const { return isCoveredByTwoLayerChocolate_; }
    bool isCoveredByExpandChocolate() const { return isCoveredByExpandChocolate_; }
    bool isCoveredByChocolate() const;
    bool isCoveredByColorSwitchRing() const { return isCoveredByColorSwitchRing_; }
    bool isCoveredByShutter() const { return isCoveredByShutter_; }
    bool isShutterOpened() const { return isShutterOpened_; }
    int getShutterFrameIndex() const { return shutterFrameIndex_; }
    bool isSwappingWithNeighbour() const { return isSwappingWithNeighbour_; }
    Ball* getSwapPartner() const { return swapPartner_; }
    // Where a running swap shows the ball, in room units.
    const engine::Vec2& getSwapDrawPositionInRoom() const { return swapDrawPositionInRoom_; }

private:
    void clearCovers();
    void showShutterFrame(int frame);

    VortelGameRoom* room_;
    BallType type_;
    float plateAngle_ = 0.0f;
    engine::Vec2 positionInRoom_;
    engine::Vec2 positionInScene_;
    engine::Vec2 swapDrawPositionInRoom_;
    bool isCoveredByOneLayerChocolate_ = false;
    bool isCoveredByTwoLayerChocolate_ = false;
    bool isCoveredByExpandChocolate_ = false;
    bool isCoveredByColorSwitchRing_ = false;
    bool isCoveredByShutter_ = false;
    bool isShutterOpened_ = true;
    bool isShutterSwitchFromOpened_ = true;
    bool hasShutter_ = false;
    int shutterFrameIndex_ = 0;
    bool isSwappingWithNeighbour_ = false;
    Ball* swapPartner_ = nullptr;
};
