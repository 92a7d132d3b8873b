#pragma once

// The display cutout in pixels, x to the right and y upwards from the bottom-left corner, with
// the window size at construction. All four edges 0 mean no cutout.
class ScreenCutout {
public:
    // Takes the engine's window size.
    ScreenCutout();
    ScreenCutout(int screenWidth, int screenHeight);

    void setLeftRightTopBottom(int left, int right, int top, int bottom);
    int getWidth() const;
    int getHeight() const;
    void getOrigin(int& x, int& y) const;
    bool isEmpty() const;
    bool isInTopCenter() const;
    bool isInTopLeft() const;
    bool isInTopRight() const;
    // Strict: touching edges do not overlap.
    bool isRectOverlapWithCutout(int l, int r, int t, int b) const;

    int getLeft() const { return left_; }
    int getRight() const { return right_; }
    int getTop() const { return top_; }
    int getBottom() const { return bottom_; }

private:
    int screenWidth_;
    int screenHeight_;
    int left_ = 0;
    int right_ = 0;
    int top_ = 0;
    int bottom_ = 0;
};
