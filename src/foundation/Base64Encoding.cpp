/*
 * Converts between bytes and base64 text, three bytes to four characters at a time. Both
 * directions write through a small put function that checks the capacity before each character or
 * byte, so a short buffer ends in failure instead of an overrun. Output written before a failure
 * stays in the buffer and should be ignored.
 */
#include "src/foundation/Base64Encoding.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextetOf(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

int Base64Encoding::base64encode(const void* data, size_t length, char* out, size_t outCapacity)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    size_t written = 0;
    auto put = [&](char c) {
        if (written >= outCapacity) {
            return false;
        }
        out[written++] = c;
        return true;
    };
    for (size_t i = 0; i < length; i += 3) {
        const size_t left = length - i;
        // Missing bytes count as zero. The single byte 0x41 makes 0x410000, whose first two
        // sextets are both 16, so the text is "QQ==".
        const unsigned group = (unsigned(bytes[i]) << 16) | (left > 1 ? unsigned(bytes[i + 1]) << 8 : 0u) |
                               (left > 2 ? unsigned(bytes[i + 2]) : 0u);
        if (!put(kAlphabet[(group >> 18) & 63]) || !put(kAlphabet[(group >> 12) & 63]) ||
            !put(left > 1 ? kAlphabet[(group >> 6) & 63] : '=') || !put(left > 2 ? kAlphabet[group & 63] : '=')) {
            return 0;
        }
    }
    // The terminating zero needs room too: three bytes take five characters of capacity.
    return put('\0') ? 1 : 0;
}

int Base64Encoding::base64decode(const char* text, size_t length, unsigned char* out, size_t* outLength)
{
    // Read once here; after a failure *outLength still holds the capacity.
    const size_t capacity = *outLength;
    size_t written = 0;
    auto put = [&](unsigned value) {
        if (written >= capacity) {
            return false;
        }
        out[written++] = static_cast<unsigned char>(value & 0xFF);
        return true;
    };
    unsigned group = 0;
    int count = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\t') {
            continue;
        }
        if (c == '=') {
            break;
        }
        const int sextet = sextetOf(c);
        if (sextet < 0) {
            return 1;
        }
        group = (group << 6) | unsigned(sextet);
        if (++count == 4) {
            if (!put(group >> 16) || !put(group >> 8) || !put(group)) {
                return 1;
            }
            group = 0;
            count = 0;
        }
    }
    // Three sextets hold 18 bits: two bytes and two spare low bits, which the shifts drop.
    if (count == 3 && (!put(group >> 10) || !put(group >> 2))) {
        return 1;
    }
    // Two sextets hold one byte and four spare bits: "QQ" makes 1040, and 1040 >> 4 is 65, or
    // 0x41.
    if (count == 2 && !put(group >> 4)) {
        return 1;
    }
    *outLength = written;
    return 0;
}
