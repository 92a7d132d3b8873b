#pragma once

#include <cstdint>

// A 64-bit FNV-1a digest of whole numbers. A float goes in rounded to a step, which hides
// nothing of a divergence: one last bit that differs (a fused multiply-add, say) is carried by
// the plate's spin into positions far apart within a few frames. The digest is stable across
// builds because every build rounds each operation as written (-ffp-contract=off).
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
