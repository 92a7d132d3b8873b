#pragma once

#include "engine/label/LabelBMFont.h"

#include <cstdint>
#include <string>

// A bitmap-font label showing an integer, plainly or with thousands commas, that can count up
// to a larger number over a time. The count advances in update() while the label is scheduled
// for per-frame updates (it does not schedule itself) and reads the wall clock, not dt.
class DigitsLabel : public engine::LabelBMFont {
public:
    // Null when the font cannot be loaded.
    static DigitsLabel* create(int64_t number, const std::string& fntFile);
    static DigitsLabel* createWithComma(int64_t number, const std::string& fntFile);

    ~DigitsLabel() override;

    // Ends any count-up and shows n.
    void setNumber(int n);
    // Only the text changes: the count-up state stays as it was.
    void setNumberWithComma(int n);
    // A running count jumps to its end first; a duration of 0 or an n not above the shown
    // number starts nothing and leaves the text.
    void animateToNumber(int n, float duration);
    void update(float dt) override;

    int64_t getShownNumber() const { return shown_; }
    int64_t getTargetNumber() const { return target_; }

private:
    static DigitsLabel* createWithText(int64_t number, const std::string& text, const std::string& fntFile);
    static int64_t currentMilliseconds();
    void redraw();

    int64_t duration_ = 0;
    int64_t lastElapsed_ = 0;
    int64_t lastRedraw_ = 0;
    int64_t target_ = 0;
    int64_t shown_ = 0;
    int64_t start_ = 0;
    int64_t startTime_ = 0;
};
