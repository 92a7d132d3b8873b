#pragma once

#include <rapidjson/document.h>

#include <string>

// Reads JSON text into a document as RapidJSON's own parse does (iterative, so nesting cannot
// exhaust the stack), except that numbers are converted here: RapidJSON's exact conversion
// indexes past its table of powers of ten for some long fractions, and its other one does not
// give back the number it writes. A double is the nearest one to the text; one too small for a
// double is a zero of its sign, and one too large refuses the text.
class JsonDocumentReader {
public:
    // False when the text is not JSON or holds a number too large for a double.
    static bool parse(const std::string& text, rapidjson::Document& document);

    // The events of RapidJSON's reader, passed to the document being built.
    explicit JsonDocumentReader(rapidjson::Document& target) : target_(target) {}
    bool Null() { return target_.Null(); }
    bool Bool(bool value) { return target_.Bool(value); }
    bool Int(int value) { return target_.Int(value); }
    bool Uint(unsigned value) { return target_.Uint(value); }
    bool Int64(int64_t value) { return target_.Int64(value); }
    bool Uint64(uint64_t value) { return target_.Uint64(value); }
    bool Double(double value) { return target_.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy);
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return target_.String(text, length, copy); }
    bool StartObject() { return target_.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return target_.Key(text, length, copy); }
    bool EndObject(rapidjson::SizeType count) { return target_.EndObject(count); }
    bool StartArray() { return target_.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return target_.EndArray(count); }

private:
    rapidjson::Document& target_;
};
