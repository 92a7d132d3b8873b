#include "src/foundation/ScreenCutout.h"

#include "engine/base/Director.h"

#include <cstdlib>

ScreenCutout::ScreenCutout()
    : ScreenCutout(static_cast<int>(engine::Director::sharedDirector()->getWinSize().width),
                   static_cast<int>(engine::Director::sharedDirector()->getWinSize().height))
{
}

ScreenCutout::ScreenCutout(int width, int height) : screenWidth(width), screenHeight(height)
{
}

void ScreenCutout::setLeftRightTopBottom(int l, int r, int t, int b)
{
    left = l;
    right = r;
    top = t;
    bottom = b;
}

int ScreenCutout::getWidth() const
{
    return std::abs(right - left);
}

int ScreenCutout::getHeight() const
{
    return std::abs(top - bottom);
}

void ScreenCutout::getOrigin(int& x, int& y) const
{
    x = left;
    y = bottom;
}

bool ScreenCutout::isEmpty() const
{
    return left == 0 && right == 0 && top == 0 && bottom == 0;
}

bool ScreenCutout::isInTopCenter() const
{
    const int half = screenWidth / 2;
    return top == screenHeight && left < half && half < right;
}

bool ScreenCutout::isInTopLeft() const
{
    return left == 0 && top == screenHeight;
}

bool ScreenCutout::isInTopRight() const
{
    return right == screenWidth && top == screenHeight;
}

bool ScreenCutout::isRectOverlapWithCutout(int l, int r, int t, int b) const
{
    return left < r && l < right && b < top && bottom < t;
}
