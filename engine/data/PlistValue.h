#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A value of an XML property list: dict, array, string, integer, real or bool.
class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    // The root object of an XML plist; Type::None when the text is not one.
    static PlistValue parse(const std::string& xml);

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }

    // Lookups answer None/empty/zero on a missing key or the wrong type, never fail.
    const PlistValue& operator[](const std::string& key) const;
    const Dict& asDict() const;
    const Array& asArray() const;
    std::string asString() const;
    double asDouble() const;
    int asInt() const;
    bool asBool() const;

private:
    Type type_ = Type::None;
    std::string scalar_;
    bool bool_ = false;
    std::shared_ptr<Dict> dict_;
    std::shared_ptr<Array> array_;

    friend struct PlistBuilder;
};

} // namespace engine
