#pragma once

namespace engine {

// A node whose fill ProgressTo can animate (percent, 0..100).
class ProgressTarget {
public:
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;

protected:
    ~ProgressTarget() = default;
};

} // namespace engine
