#pragma once

#include <cstddef>

// Base64 with the standard alphabet and "=" padding, into caller-provided buffers.
class Base64Encoding {
public:
    // Writes the padded text and a terminating zero; returns 1, or 0 when it would not fit.
    static int base64encode(const void* data, size_t length, char* out, size_t outCapacity);
    // *outLength holds the capacity on entry and the byte count on success. TAB is skipped,
    // "=" ends the text, any other character outside the alphabet fails. Returns 0 on
    // success, 1 on failure (also when the output would pass the capacity).
    static int base64decode(const char* text, size_t length, unsigned char* out, size_t* outLength);
};
