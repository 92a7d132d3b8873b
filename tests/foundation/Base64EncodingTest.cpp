/*
 * Pins Base64Encoding to known pairs, exact capacity limits and the input its decoder accepts or
 * refuses. The two directions report differently: the encoder returns 1 on success and 0 on
 * failure, while the decoder returns 0 on success. The decode helper turns the latter into a bool
 * and a string for the tests.
 */
#include "src/foundation/Base64Encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Vector {
    const char* plain;
    const char* encoded;
};

const Vector kRfcVectors[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"}};

// The capacity goes in through length, which comes back as the number of bytes written. It may not
// exceed the 64 bytes of buffer. On failure out is left as it was.
bool decode(const std::string& text, size_t capacity, std::string& out)
{
    unsigned char buffer[64];
    size_t length = capacity;
    if (Base64Encoding::base64decode(text.data(), text.size(), buffer, &length) != 0) {
        return false;
    }
    out.assign(reinterpret_cast<const char*>(buffer), length);
    return true;
}

TEST(Base64EncodingTest, KnownAnswersBothWays)
{
    for (const Vector& v : kRfcVectors) {
        SCOPED_TRACE(v.plain);
        char out[64];
        ASSERT_EQ(Base64Encoding::base64encode(v.plain, std::strlen(v.plain), out, sizeof out), 1);
        EXPECT_STREQ(out, v.encoded);
        std::string decoded;
        ASSERT_TRUE(decode(v.encoded, 64, decoded));
        EXPECT_EQ(decoded, v.plain);
    }
    // The first three bytes split into the six-bit values 0, 15, 63 and 62, giving "AP/+", so both
    // symbols of the alphabet and bytes above 0x7F are covered.
    const unsigned char binary[] = {0x00, 0xFF, 0xFE, 0x80};
    char out[16];
    ASSERT_EQ(Base64Encoding::base64encode(binary, sizeof binary, out, sizeof out), 1);
    EXPECT_STREQ(out, "AP/+gA==");
}

TEST(Base64EncodingTest, EncoderStopsAtCapacityIncludingTerminator)
{
    char out[8];
    // "foo" becomes four characters plus the terminator: five bytes fit exactly and four fail.
    // Empty input still needs one byte.
    EXPECT_EQ(Base64Encoding::base64encode("foo", 3, out, 5), 1);
    EXPECT_EQ(Base64Encoding::base64encode("foo", 3, out, 4), 0);
    EXPECT_EQ(Base64Encoding::base64encode("", 0, out, 1), 1);
    EXPECT_EQ(Base64Encoding::base64encode("", 0, out, 0), 0);
}

TEST(Base64EncodingTest, DecoderQuirks)
{
    struct Case {
        const char* text;
        size_t capacity;
        bool ok;
        const char* expected;
    };
    const Case cases[] = {
        {"Zm9v\tYmFy", 64, true, "foobar"}, // TAB is skipped
        {"\tZ\tm\t8\t=", 64, true, "fo"},
        {"Zm9v YmFy", 64, false, ""},  // a space fails
        {"Zm9v\nYmFy", 64, false, ""}, // so does a line break
        {"Zm9v\r\nYmFy", 64, false, ""},
        {"Zg==Zm9v", 64, true, "f"}, // "=" ends the text at once
        {"=Zm9v", 64, true, ""},
        {"Zm9vY", 64, true, "foo"}, // a single leftover character gives nothing
        {"Zm8", 64, true, "fo"},    // unpadded final groups
        {"Zg", 64, true, "f"},
        {"Zm9v-_", 64, false, ""}, // the URL alphabet is not accepted
        {"Zm9vYmFy", 6, true, "foobar"},
        {"Zm9vYmFy", 5, false, ""}, // output beyond the capacity fails
        {"Zm8", 1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        EXPECT_EQ(decode(c.text, c.capacity, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.expected);
        }
    }
    // The explicit length keeps the zero byte and the "v" after it; without it the string would
    // end at "Zm". A zero byte is refused, not taken as the end of the text.
    std::string withZero("Zm\0v", 4);
    std::string out;
    EXPECT_FALSE(decode(withZero, 64, out));
}

} // namespace
