/*
 * Holds the cutout as four edges and answers questions about its size and place by comparing them
 * with the screen size given at construction.
 */
#include "src/foundation/ScreenCutout.h"

#include "engine/base/Director.h"

#include <cstdlib>

ScreenCutout::ScreenCutout()
    : ScreenCutout(static_cast<int>(engine::Director::sharedDirector()->getWinSize().width),
                   static_cast<int>(engine::Director::sharedDirector()->getWinSize().height))
{
}

ScreenCutout::ScreenCutout(int width, int height) : screenWidth_(width), screenHeight_(height)
{
}

void ScreenCutout::setLeftRightTopBottom(int l, int r, int t, int b)
{
    left_ = l;
    right_ = r;
    top_ = t;
    bottom_ = b;
}

int ScreenCutout::getWidth() const
{
    // The absolute value keeps the size positive even if the edges were given in reverse order.
    return std::abs(right_ - left_);
}

int ScreenCutout::getHeight() const
{
    return std::abs(top_ - bottom_);
}

void ScreenCutout::getOrigin(int& x, int& y) const
{
    x = left_;
    y = bottom_;
}

bool ScreenCutout::isEmpty() const
{
    return left_ == 0 && right_ == 0 && top_ == 0 && bottom_ == 0;
}

bool ScreenCutout::isInTopCenter() const
{
    // The cutout must reach the top edge and strictly span the middle: on a width of 800, edges
    // 200 and 600 qualify, 400 and 600 do not.
    const int half = screenWidth_ / 2;
    return top_ == screenHeight_ && left_ < half && half < right_;
}

bool ScreenCutout::isInTopLeft() const
{
    return left_ == 0 && top_ == screenHeight_;
}

bool ScreenCutout::isInTopRight() const
{
    return right_ == screenWidth_ && top_ == screenHeight_;
}

bool ScreenCutout::isRectOverlapWithCutout(int l, int r, int t, int b) const
{
    return left_ < r && l < right_ && b < top_ && bottom_ < t;
}
