/*
 * Compares the sprites a ball owns with its state: a main sprite under the play field node and, as
 * children of it, the pictures for chocolate, colour-switch ring and shutter. Balls come from
 * pool_ and go back through recycleBall, which has to undo what the last use changed, since ball
 * and sprites are used again. The cases change the state through the ball's methods and read back
 * visibility, opacity and parent. When a ball changes its type, the main sprite is replaced and
 * its children go with it, so the ball's pointers to them have to be renewed or cleared.
 */
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"

#include "engine/sprites/Sprite.h"

#include <string>
#include <vector>

using engine::Sprite;

namespace {

// Width of the unscaled picture. The ball's diameter in scene points divided by it gives the
// sprite's scale, and half of it is the centre of the main sprite as its children count positions.
constexpr float kFrameWidth = kPlayFrameWidth;

// Accepts a null child and returns false, so a missing sprite fails the check instead of crashing
// the test.
bool isChildOf(const engine::Node* child, const engine::Node* parent)
{
    return child != nullptr && child->getParent() == parent;
}

} // namespace

class BallSpriteTest : public PlayFieldFixture {
protected:
    // Parent of the main sprites. Its child count shows whether a step made or removed any of
    // them.
    engine::Node* playFieldNode() const { return node_.get(); }
};

TEST_F(BallSpriteTest, BasicBallMakesItsCoverSpritesOnceAsHiddenChildren)
{
    Ball* ball = pool_.getBall(BallType::Blue, nullptr);
    Sprite* sprite = ball->getSprite();
    EXPECT_TRUE(isChildOf(sprite, playFieldNode()));
    EXPECT_EQ(sprite->getZOrder(), 1);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FLOAT_EQ(ball->getSpriteOriginalScale(),
                    2.0f * room_.roomToSceneLength(VortelGameRoom::kBallRadius) / kFrameWidth);
    EXPECT_FLOAT_EQ(sprite->getScale(), ball->getSpriteOriginalScale());
    // These five exist from the start and are merely hidden, so covering a ball later is a matter
    // of switching them on. The shutter is not among them: its pointer stays null for a ball taken
    // without one.
    for (Sprite* cover :
         {ball->getBottomLayerChocolateSprite(), ball->getSecondLayerChocolateSprite(),
          ball->getExpandChocolateSprite(), ball->getColorSwitchRingSprite(), ball->getColorSwitchPlateSprite()}) {
        ASSERT_TRUE(isChildOf(cover, sprite));
        EXPECT_FALSE(cover->isVisible());
        EXPECT_EQ(cover->getPosition(), engine::Vec2(kFrameWidth / 2, kFrameWidth / 2));
    }
    EXPECT_EQ(ball->getExpandChocolateSprite()->getZOrder(), 1);
    // Seven tenths of full opacity, 255 x 0.7 = 178.5, cut to a whole number. The ring keeps this
    // ratio to the ball's opacity.
    EXPECT_EQ(ball->getColorSwitchRingSprite()->getOpacity(), 178);
    EXPECT_EQ(ball->getShutterSprite(), nullptr);

    Ball* black = pool_.getBall(BallType::Black, nullptr);
    EXPECT_EQ(black->getBottomLayerChocolateSprite(), nullptr);
    // A black ball has no cover sprites, so the call must leave it uncovered, and the opacity goes
    // to the ball itself.
    black->setIsCoveredByOneLayerChocolate();
    black->setOpacity(10);
    EXPECT_FALSE(black->isCoveredByChocolate());
    EXPECT_EQ(black->getOpacity(), 10);

    // Reuse makes no sprite.
    const size_t children = playFieldNode()->getChildrenCount();
    pool_.recycleBall(ball);
    EXPECT_EQ(pool_.getBall(BallType::Blue, nullptr), ball);
    EXPECT_EQ(playFieldNode()->getChildrenCount(), children);
}

TEST_F(BallSpriteTest, CoverSpritesFollowTheCoverState)
{
    BallCoverInfo two;
    two.twoLayerChocolate = true;
    Ball* ball = pool_.getBall(BallType::Red, &two);
    EXPECT_TRUE(ball->getBottomLayerChocolateSprite()->isVisible());
    EXPECT_TRUE(ball->getSecondLayerChocolateSprite()->isVisible());
    // Under chocolate the opacity goes to the layers and the ball stays at 255. Under the ring,
    // further down, it goes to the ball, and the ring gets seven tenths: 100 gives 70.
    ball->setOpacity(90);
    EXPECT_EQ(ball->getBottomLayerChocolateSprite()->getOpacity(), 90);
    EXPECT_EQ(ball->getSecondLayerChocolateSprite()->getOpacity(), 90);
    EXPECT_EQ(ball->getOpacity(), 255);
    ball->removeSecondLayerChocolate();
    EXPECT_TRUE(ball->getBottomLayerChocolateSprite()->isVisible());
    EXPECT_FALSE(ball->getSecondLayerChocolateSprite()->isVisible());
    ball->removeBottomLayerChocolate();
    EXPECT_FALSE(ball->getBottomLayerChocolateSprite()->isVisible());

    ball->setIsCoveredByColorSwitchRing();
    ball->setOpacity(100);
    EXPECT_EQ(ball->getOpacity(), 100);
    EXPECT_EQ(ball->getColorSwitchRingSprite()->getOpacity(), 70);
    // Opacity does not cascade from the ball to its covers.
    ball->getSprite()->setOpacity(0.0f);
    EXPECT_EQ(ball->getColorSwitchRingSprite()->getOpacity(), 70);

    ball->coverByExpandChocolate();
    EXPECT_TRUE(ball->isCoveredByExpandChocolate());
    EXPECT_TRUE(ball->getExpandChocolateSprite()->isVisible());
    // The cover is switched on but still fully transparent right after the call, so visibility
    // alone does not mean it can be seen.
    EXPECT_EQ(ball->getExpandChocolateSprite()->getOpacity(), 0);
    ball->removeExpandChocolate();
    EXPECT_FALSE(ball->getExpandChocolateSprite()->isVisible());

    ball->onPlateRotated(30.0f);
    // Turning the plate leaves the picture of a basic ball upright.
    EXPECT_FLOAT_EQ(ball->getSprite()->getRotation(), 0.0f);

    pool_.recycleBall(ball);
    // The ring had been left at 70 and the ball's sprite at 0. Without this reset the next user of
    // the ball would start out faded.
    EXPECT_FALSE(ball->getColorSwitchRingSprite()->isVisible());
    EXPECT_EQ(ball->getColorSwitchRingSprite()->getOpacity(), 178);
    EXPECT_EQ(ball->getOpacity(), 255);
}

TEST_F(BallSpriteTest, ShutterSpritesShowTheCurrentFrame)
{
    BallCoverInfo closed;
    closed.shutter = true;
    closed.shutterOpened = false;
    Ball* ball = pool_.getBall(BallType::Green, &closed);
    Sprite* holder = ball->getShutterSprite();
    ASSERT_TRUE(isChildOf(holder, ball->getSprite()));
    EXPECT_EQ(holder->getChildrenCount(), 10u);
    EXPECT_TRUE(holder->isVisible());
    // Collects the indices of all visible frames, so comparing with a list of one also proves that
    // no second frame is showing.
    auto visibleFrames = [&]() {
        std::vector<int> shown;
        for (size_t i = 0; i < holder->getChildrenCount(); ++i) {
            if (holder->getChildren()[i]->isVisible()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    };
    // Frame 9 is the closed shutter and frame 0 the open one, so opening counts down. A tick of
    // 0.5 reaches frame 4, about half way; a further 1.0 goes past the end, and the index stops at
    // 0.
    EXPECT_EQ(visibleFrames(), std::vector<int>{9});
    ball->startSwitchingShutter();
    ball->tickShutterSwitching(0.5f);
    EXPECT_EQ(visibleFrames(), std::vector<int>{4});
    ball->tickShutterSwitching(1.0f);
    EXPECT_EQ(visibleFrames(), std::vector<int>{0});
    EXPECT_TRUE(ball->isShutterOpened());
    pool_.recycleBall(ball);
    EXPECT_FALSE(holder->isVisible());
    // The frames are hidden as well as their holder, so showing the holder again does not bring
    // back an old frame.
    EXPECT_TRUE(visibleFrames().empty());
}

TEST_F(BallSpriteTest, ReplacedMainSpriteTakesNoStaleCoverPointers)
{
    BallCoverInfo shutter;
    shutter.shutter = true;
    Ball* ball = pool_.getBall(BallType::Red, &shutter);
    ball->setPositionInRoom(engine::Vec2(500, 500));
    Sprite* oldSprite = ball->getSprite();
    ball->changeToVirusBall();
    EXPECT_EQ(ball->getType(), BallType::Virus);
    // The replaced sprite is kept as the fading one, so for a while the node holds two sprites for
    // this ball.
    EXPECT_EQ(ball->getFadingSprite(), oldSprite);
    EXPECT_TRUE(isChildOf(ball->getSprite(), playFieldNode()));
    EXPECT_TRUE(ball->getSprite()->isVisible());
    EXPECT_EQ(ball->getSprite()->getPosition(), ball->getPositionInScene());
    // A virus has no cover sprites; the shutter pictures left with the old sprite.
    EXPECT_EQ(ball->getBottomLayerChocolateSprite(), nullptr);
    EXPECT_EQ(ball->getColorSwitchRingSprite(), nullptr);
    EXPECT_EQ(ball->getShutterSprite(), nullptr);
    // The pictures these calls would change are gone, so they have to cope with null pointers.
    ball->setShutterStateClosed();
    ball->setOpacity(50);
    ball->onPlateRotated(10.0f);

    const size_t before = playFieldNode()->getChildrenCount();
    // Recycling removes the fading sprite, which makes one child less. The ball is filed under its
    // present type, Virus, not under the Red it was taken as.
    pool_.recycleBall(ball);
    EXPECT_EQ(ball->getFadingSprite(), nullptr);
    EXPECT_EQ(playFieldNode()->getChildrenCount(), before - 1);
    EXPECT_EQ(pool_.getFreeBallsCount(BallType::Virus), 1u);
}

TEST_F(BallSpriteTest, BatSwapRebuildsTheSpriteWithItsShutter)
{
    BallCoverInfo closed;
    closed.shutter = true;
    closed.shutterOpened = false;
    Ball* basic = pool_.getBall(BallType::Yellow, &closed);
    Ball* bat = pool_.getBall(BallType::Bat, nullptr);
    basic->setPositionInRoom(engine::Vec2(0, 0));
    bat->setPositionInRoom(engine::Vec2(1000, 0));
    const size_t children = playFieldNode()->getChildrenCount();

    // The swap takes two calls, one on each ball. The objects stay and the types change places:
    // from here on `bat` is the yellow ball and `basic` is the bat.
    bat->swapWithBasicBall(basic);
    basic->swapWithBatBall(bat);
    // Old sprites leave the node as new ones come, with no fading sprite left over as in the
    // change to a virus.
    EXPECT_EQ(playFieldNode()->getChildrenCount(), children);
    EXPECT_EQ(bat->getType(), BallType::Yellow);
    ASSERT_TRUE(isChildOf(bat->getShutterSprite(), bat->getSprite()));
    // The shutter moves with its state: it was closed on the yellow ball and is closed on the new
    // one.
    EXPECT_FALSE(bat->isShutterOpened());
    EXPECT_TRUE(isChildOf(bat->getColorSwitchRingSprite(), bat->getSprite()));
    EXPECT_FALSE(bat->getColorSwitchRingSprite()->isVisible());
    EXPECT_EQ(basic->getType(), BallType::Bat);
    EXPECT_EQ(basic->getShutterSprite(), nullptr);
    EXPECT_EQ(basic->getBottomLayerChocolateSprite(), nullptr);
    EXPECT_FALSE(basic->isCoveredByShutter());
    EXPECT_TRUE(basic->getSprite()->isVisible());

    // Half way between x 0 and x 1000 is 500. The next tick passes the end of the swap, which must
    // leave the sprite at the bat's own angle.
    basic->tickSwappingWithNeighbourBall(0.5f);
    EXPECT_EQ(basic->getSprite()->getPosition(), room_.roomToScenePosition(engine::Vec2(500, 0)));
    basic->tickSwappingWithNeighbourBall(1.0f);
    EXPECT_FLOAT_EQ(basic->getSprite()->getRotation(), basic->getBatSpriteOriginalAngle());
    EXPECT_FALSE(basic->isSwappingWithNeighbour());
}
