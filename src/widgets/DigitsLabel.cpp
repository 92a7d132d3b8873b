/*
 * Shows an integer as text and counts it up against the clock. Starting a count records the start
 * value, target, time span and start time; each update derives the number from the elapsed time
 * and passes it to the redraw step. The shown value may run ahead of the text, because redraws
 * between the first and last numbers are spaced out. The label is idle whenever the shown number
 * has reached the target.
 */
#include "src/widgets/DigitsLabel.h"

#include "engine/platform/Clock.h"
#include "src/foundation/StringUtilities.h"

namespace {
// While counting, the text changes at most this often (milliseconds).
constexpr int64_t kRedrawInterval = 20;
} // namespace

DigitsLabel* DigitsLabel::create(int64_t number, const std::string& fntFile)
{
    return createWithText(number, std::to_string(number), fntFile);
}

DigitsLabel* DigitsLabel::createWithComma(int64_t number, const std::string& fntFile)
{
    return createWithText(number, StringUtilities::intToCommaSeperatedString(static_cast<long>(number)), fntFile);
}

DigitsLabel* DigitsLabel::createWithText(int64_t number, const std::string& text, const std::string& fntFile)
{
    return engine::createAutoreleasedWith<DigitsLabel>([&](DigitsLabel* label) {
        // Equal values leave update() with nothing to count until a count-up is started.
        label->target_ = label->shown_ = label->start_ = number;
        return label->initWithString(text, fntFile, kAutomaticWidth, engine::TextAlignment::Left, engine::Vec2());
    });
}

DigitsLabel::~DigitsLabel() = default;

int64_t DigitsLabel::currentMilliseconds()
{
    const engine::Clock::TimeOfDay now = engine::Clock::current().timeOfDay();
    // The cast precedes the multiplication so that the product is formed in 64 bits.
    return static_cast<int64_t>(now.seconds) * 1000 + now.microseconds / 1000;
}

void DigitsLabel::setNumber(int n)
{
    target_ = shown_ = start_ = n;
    lastElapsed_ = lastRedraw_ = 0;
    setString(std::to_string(n));
}

void DigitsLabel::setNumberWithComma(int n)
{
    setString(StringUtilities::intToCommaSeperatedString(n));
}

void DigitsLabel::animateToNumber(int n, float duration)
{
    lastElapsed_ = lastRedraw_ = 0;
    // A count still running is finished here, so the new one starts from the old target and not
    // from a number in between.
    if (shown_ != target_) {
        shown_ = target_;
        setString(std::to_string(shown_));
    }
    start_ = shown_;
    if (duration != 0.0f && shown_ < n) {
        target_ = n;
        duration_ = static_cast<int64_t>(duration * 1000.0f);
        startTime_ = currentMilliseconds();
    } else {
        target_ = shown_;
    }
}

// Interpolates linearly from the start: a count from 100 to 200 over 2000 ms stands at 100 + 500 /
// 2000 * 100 = 125 after 500 ms.
void DigitsLabel::update(float dt)
{
    (void)dt;
    if (shown_ >= target_)
        return;
    const int64_t elapsed = currentMilliseconds() - startTime_;
    lastElapsed_ = elapsed;
    // A duration under a millisecond (or negative) ends at once; a late update never passes
    // the target, so the quotient cannot overflow the int it is truncated to.
    double value = static_cast<double>(target_);
    if (duration_ > 0)
        value = static_cast<double>(start_) +
                static_cast<double>(elapsed) / static_cast<double>(duration_) * static_cast<double>(target_ - start_);
    const int64_t reached = value >= static_cast<double>(target_) ? target_ : static_cast<int64_t>(value);
    if (reached == shown_)
        return;
    if (reached < target_) {
        shown_ = reached;
        // The number is already stored, so only the text waits. The final number takes the other
        // branch and is drawn however recent the last redraw was.
        if (elapsed - lastRedraw_ < kRedrawInterval)
            return;
    } else {
        shown_ = target_;
    }
    redraw();
}

void DigitsLabel::redraw()
{
    setString(std::to_string(shown_));
    lastRedraw_ = lastElapsed_;
}
