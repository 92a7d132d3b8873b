#pragma once

#include "src/playfield/BallType.h"

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <array>

namespace engine {
class Sprite;
}
class VortelGameRoom;

// One ball: its type, the covers it wears with their sprites, and the in-place changes (virus,
// shutter, bat swap). Made and recycled only by BallsPool. The ball holds a reference to its main
// sprite; the cover sprites are children of it, and are rebuilt from the ball's state whenever
// the main sprite is replaced.
class Ball {
public:
    static constexpr int kShutterFrameCount = 10;
    static constexpr float kColorSwitchRingOpacityFactor = 0.7f;
    static constexpr float kTypeChangeFadeDuration = 0.5f;

    Ball(BallType type, VortelGameRoom* room);
    virtual ~Ball();
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // Back to the state of a fresh ball of the current type, for the pool.
    virtual void reset();
    virtual void tick(float dt);

    BallType getType() const { return type_; }
    bool isBasicBall() const { return isBasicBallType(type_); }
    engine::Color3B getColor() const { return getBallColor(type_); }
    static engine::Color3B getBallColor(BallType type);
    static const char* getSpriteFrameName(BallType type);

    // Each does nothing on a ball that is not basic.
    void setIsCoveredByOneLayerChocolate();
    void setIsCoveredByTwoLayerChocolate();
    void setIsCoveredByExpandChocolate();
    void setIsCoveredByColorSwitchRing();
    // The expand chocolate reaching this ball: fades its cover in.
    void coverByExpandChocolate();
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

    // Takes the plate's next colour at once; the old picture stays for the cross-fade.
    void startSwitchingColor();
    void tickColorSwitching(float t);
    void dropColorSwitchRing();

    void changeToVirusBall();
    // This basic ball becomes the bat; the bat becomes the basic ball (with its shutter).
    void swapWithBatBall(Ball* bat);
    void swapWithBasicBall(Ball* basic);
    void tickSwappingWithNeighbourBall(float t);
    void onDropped();

    void setPositionInRoom(const engine::Vec2& position);
    const engine::Vec2& getPositionInRoom() const { return positionInRoom_; }
    const engine::Vec2& getPositionInScene() const { return positionInScene_; }
    void setPositionInScene(const engine::Vec2& position);
    // Plate rotation in the engine's clockwise degrees.
    void onPlateRotated(float degrees);
    float getPlateAngle() const { return plateAngle_; }

    void show();
    void hide();
    void bringToFront();
    float getSpriteOriginalScale() const { return spriteOriginalScale_; }
    void setScaleRelativeToOriginalScale(float k);
    // Only the outermost cover shows through: the chocolate, else the ball and its ring.
    void setOpacity(int opacity);
    int getOpacity() const;
    void fadeIn(float duration);
    void fadeOut(float duration);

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
    float getBatSpriteOriginalAngle() const { return batSpriteOriginalAngle_; }
    // The main sprite's rotation in the engine's degrees; 0 without a sprite.
    float getSpriteRotation() const;
    // One cover sprite each, as createSprite makes them, on the main sprite.
    void createExpandChocolateSprite();
    void createBottomLayerChocolateSprite();
    void createSecondLayerChocolateSprite();

    engine::Sprite* getSprite() const { return sprite_; }
    engine::Sprite* getFadingSprite() const { return fadingSprite_; }
    engine::Sprite* getBottomLayerChocolateSprite() const { return bottomLayerChocolateSprite_; }
    engine::Sprite* getSecondLayerChocolateSprite() const { return secondLayerChocolateSprite_; }
    engine::Sprite* getExpandChocolateSprite() const { return expandChocolateSprite_; }
    engine::Sprite* getColorSwitchRingSprite() const { return colorSwitchRingSprite_; }
    engine::Sprite* getColorSwitchPlateSprite() const { return colorSwitchPlateSprite_; }
    engine::Sprite* getShutterSprite() const { return shutterSprite_; }

private:
    // Angles of the pictures only: a source of their own, so gameplay draws stay in their order.
    static float drawSpriteAngle();
    engine::Sprite* createChildSprite(engine::Sprite* parent, const char* frameName, int zOrder = 0);
    // A new cover sprite in `cover`'s place on the main sprite; false without a main sprite.
    bool replaceCoverSprite(engine::Sprite*& cover, const char* frameName, int zOrder);
    void createSprite();
    void createColorSwitchRingAndPlate();
    void createShutterSprites();
    void forgetCoverSprites();
    // Replaces the main sprite by one of the new type; the old one is kept as the fading sprite
    // or goes at once.
    void replaceSprite(BallType type, bool keepOldSprite);
    void removeFadingSprite();
    // Shows the cover sprites of a freshly made main sprite as the cover flags say.
    void applyCoversToSprites();
    void showShutterFrame(int frame);
    bool rotatesWithPlate() const;
    float ownSpriteAngle() const;

    VortelGameRoom* room_;
    BallType type_;
    engine::Sprite* sprite_ = nullptr;
    engine::Sprite* fadingSprite_ = nullptr;
    engine::Sprite* bottomLayerChocolateSprite_ = nullptr;
    engine::Sprite* secondLayerChocolateSprite_ = nullptr;
    engine::Sprite* expandChocolateSprite_ = nullptr;
    engine::Sprite* colorSwitchRingSprite_ = nullptr;
    engine::Sprite* colorSwitchPlateSprite_ = nullptr;
    std::array<engine::Sprite*, kShutterFrameCount> shutterFrameSprites_{};
    engine::Sprite* shutterSprite_ = nullptr;
    float chocolateAngle_ = 0.0f;
    float colorSwitchRingAngle_ = 0.0f;
    float skullAngle_ = 0.0f;
    float virusAngle_ = 0.0f;
    float batSpriteOriginalAngle_ = 0.0f;
    float shutterAngle_ = 0.0f;
    float plateAngle_ = 0.0f;
    engine::Vec2 positionInRoom_;
    engine::Vec2 positionInScene_;
    float spriteOriginalScale_ = 1.0f;
    bool isCoveredByOneLayerChocolate_ = false;
    bool isCoveredByTwoLayerChocolate_ = false;
    bool isCoveredByExpandChocolate_ = false;
    bool isCoveredByColorSwitchRing_ = false;
    bool isCoveredByShutter_ = false;
    bool isShutterOpened_ = true;
    bool isShutterSwitchFromOpened_ = true;
    int shutterFrameIndex_ = 0;
    bool isSwappingWithNeighbour_ = false;
    Ball* swapPartner_ = nullptr;
};
