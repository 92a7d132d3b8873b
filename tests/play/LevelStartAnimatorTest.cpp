/*
 * Follows the level number that sweeps down over the plate when a level starts. The tests step the
 * scene's time to known points of the sweep and compare the picture's position, scale and
 * visibility, and the place of its first digit.
 */
#include "PlaySceneFixture.h"

#include "src/play/LevelStartAnimator.h"

#include "engine/sprites/Sprite.h"

using LevelStartAnimatorTest = PlaySceneFixture;

TEST_F(LevelStartAnimatorTest, NumberSweepsDownAcrossThePlateAndStopsWhilePaused)
{
    LevelStartAnimator* animator = game()->getLevelStartAnimator();
    engine::Sprite* picture = animator->getNumberPicture();
    const engine::Vec2 centre = room()->roomToScenePosition(engine::Vec2());
    // The start step runs at 0.5 s; the picture shows 0.2 s later at the start point.
    run(0.5f);
    ASSERT_TRUE(animator->isActive());
    ASSERT_EQ(animator->getDigitSprites().size(), 1u);
    const float width = picture->getContentSize().width;
    // A single digit 39 wide: 19 is its half in whole points, and 19.5 moves from its left edge to
    // its centre.
    EXPECT_FLOAT_EQ(animator->getDigitSprites()[0]->getPositionX(), width * 0.72f - 19.0f + 19.5f);
    EXPECT_FALSE(picture->isVisible());
    run(0.2f);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_GT(picture->getPositionY(), centre.y);
    // Halfway it crosses the plate centre at its largest.
    run(0.9f);
    EXPECT_NEAR(picture->getPositionY(), centre.y, 2.0f);
    const float peak = picture->getScale();
    EXPECT_GT(peak, 0.0f);
    game()->onPauseButtonClicked();
    const engine::Vec2 held = picture->getPosition();
    run(1.0f);
    EXPECT_EQ(picture->getPosition(), held);
    game()->resumeWhenConfigButtonsAreHidden();
    // About 0.9 s of the sweep were left at the pause, so this finishes it only if it goes on from
    // where it was held.
    run(1.2f);
    EXPECT_FALSE(animator->isActive());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_LT(picture->getPositionY(), centre.y);
}

TEST_F(LevelStartAnimatorTest, LongerNumbersStartFurtherRight)
{
    struct Case {
        int level;
        size_t digits;
        float factor;
        int half;
    };
    // Indices 9 and 99 show as 10 and 100, so there is one digit more than in the index. half is
    // half the digits' total width in whole points: (39 + 49 + 49) / 2 = 68.
    const Case cases[] = {{9, 2, 0.8f, 44}, {99, 3, 0.85f, (39 + 49 + 49) / 2}};
    for (const Case& c : cases) {
        startScene(GameManager::GameModeClassic, c.level);
        run(0.5f);
        LevelStartAnimator* animator = game()->getLevelStartAnimator();
        ASSERT_EQ(animator->getDigitSprites().size(), c.digits);
        const float width = animator->getNumberPicture()->getContentSize().width;
        EXPECT_FLOAT_EQ(animator->getDigitSprites()[0]->getPositionX(),
                        width * c.factor - static_cast<float>(c.half) + 19.5f);
    }
}
