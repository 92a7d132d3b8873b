#pragma once

#include <cstdint>

// A 64-bit FNV-1a digest of whole numbers. A float goes in rounded to a step, so that a build
// whose arithmetic differs in the last bits still gives the same digest.
class StateDigest {
public:
    void add(int64_t value);
    void add(bool value) { add(static_cast<int64_t>(value)); }
    void add(int value) { add(static_cast<int64_t>(value)); }
    // A value that is not finite counts as one marker of its own.
    void add(float value, float step);

    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};
