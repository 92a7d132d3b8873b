/*
 * Parses JSON with RapidJSON's iterative reader, which hands each number over as its raw text.
 * Other events go straight to the document; RawNumber picks a type and converts with
 * std::from_chars, and its false ends the parse. leadingPowerOfTen serves only numbers out of a
 * double's range, to tell too small from too large.
 */
#include "src/foundation/JsonDocumentReader.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <string_view>
#include <system_error>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The power of ten of the first significant digit of a number the reader accepted, for one
// that is not zero. Only its sign is used, so a far exponent is clamped.
long leadingPowerOfTen(std::string_view text)
{
    size_t at = text[0] == '-' ? 1 : 0;
    // Starts at -1 so that each integer digit adds one: "123" gives 2. In "0.00123" the two zeros
    // after the point take it down to -3.
    long power = -1;
    if (text[at] != '0') {
        for (; at < text.size() && isDigit(text[at]); ++at) {
            ++power;
        }
    } else if (at + 1 < text.size() && text[at + 1] == '.') {
        for (at += 2; at < text.size() && text[at] == '0'; ++at) {
            --power;
        }
    }
    const size_t mark = text.find_first_of("eE");
    if (mark == std::string_view::npos) {
        return power;
    }
    at = mark + 1;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') {
        ++at;
    }
    constexpr long kFar = 100000;
    long exponent = 0;
    // Stopping at kFar keeps the exponent below 1000000, so even a 32-bit long cannot overflow.
    for (; at < text.size() && exponent < kFar; ++at) {
        exponent = exponent * 10 + (text[at] - '0');
    }
    return negative ? power - exponent : power + exponent;
}

} // namespace

bool JsonDocumentReader::parse(const std::string& text, rapidjson::Document& document)
{
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
    bool parsed = false;
    auto generate = [&stream, &parsed](rapidjson::Document& target) {
        rapidjson::Reader reader;
        JsonDocumentReader events(target);
        parsed = !reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, events)
                      .IsError();
        return parsed;
    };
    // Populate takes over the built value only when generate returns true. It returns the
    // document, so success is carried out in parsed.
    document.Populate(generate);
    return parsed;
}

bool JsonDocumentReader::RawNumber(const char* text, rapidjson::SizeType length, bool)
{
    const char* end = text + length;
    const std::string_view number(text, length);
    // Integers keep their exact value while they fit 64 bits; 18446744073709551616, one past the
    // unsigned range, falls through and becomes a double.
    if (number.find_first_of(".eE") == std::string_view::npos) {
        if (text[0] == '-') {
            int64_t value = 0;
            if (std::from_chars(text, end, value).ec == std::errc()) {
                return target_.Int64(value);
            }
        } else {
            uint64_t value = 0;
            if (std::from_chars(text, end, value).ec == std::errc()) {
                return target_.Uint64(value);
            }
        }
    }
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(text, end, value);
    if (read.ec == std::errc() && read.ptr == end) {
        return target_.Double(value);
    }
    // from_chars reports both directions with one error: "1e-400" has power -400 and becomes zero,
    // "1e400" has 400 and is refused.
    if (read.ec == std::errc::result_out_of_range && leadingPowerOfTen(number) < 0) {
        return target_.Double(text[0] == '-' ? -0.0 : 0.0);
    }
    return false;
}
