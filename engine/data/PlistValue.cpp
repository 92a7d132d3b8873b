/*
 * Turns property list text into a tree of PlistValue objects and reads typed values back out of
 * it. parse() picks the first element under the plist root, and PlistBuilder recurses from there
 * through dicts and arrays. Numbers stay as text until an accessor converts them, so a malformed
 * one shows up in the value read, not as a parse failure.
 */
#include "engine/data/PlistValue.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
// Deeper nesting than any real file, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;
} // namespace

// Fills the private fields of PlistValue as its friend. An element with a name not handled here
// comes back as None.
struct PlistBuilder {
    static PlistValue build(const pugi::xml_node& node, int depth)
    {
        PlistValue value;
        // Depth 64 is still built; an element at depth 65 becomes None but keeps its dict key or
        // array slot.
        if (depth > kMaxDepth)
            return value;
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            value.type_ = PlistValue::Type::Dict;
            value.dict_ = std::make_shared<PlistValue::Dict>();
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (std::strcmp(child.name(), "key") != 0)
                    continue;
                pugi::xml_node item = child.next_sibling();
                while (item && item.type() != pugi::node_element)
                    item = item.next_sibling();
                // A key followed by another key has no value: with keys a and b and then integer
                // 1, a is dropped and b, visited next, gets 1.
                if (!item || std::strcmp(item.name(), "key") == 0)
                    continue;
                (*value.dict_)[child.child_value()] = build(item, depth + 1);
                child = item;
            }
        } else if (std::strcmp(name, "array") == 0) {
            value.type_ = PlistValue::Type::Array;
            value.array_ = std::make_shared<PlistValue::Array>();
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
                if (child.type() == pugi::node_element)
                    value.array_->push_back(build(child, depth + 1));
        } else if (std::strcmp(name, "string") == 0) {
            value.type_ = PlistValue::Type::String;
            value.scalar_ = node.child_value();
        } else if (std::strcmp(name, "integer") == 0) {
            value.type_ = PlistValue::Type::Integer;
            value.scalar_ = node.child_value();
        } else if (std::strcmp(name, "real") == 0) {
            value.type_ = PlistValue::Type::Real;
            value.scalar_ = node.child_value();
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            value.type_ = PlistValue::Type::Bool;
            value.bool_ = name[0] == 't';
        }
        return value;
    }
};

PlistValue PlistValue::parse(const std::string& xml)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size()))
        return PlistValue();
    pugi::xml_node root = document.child("plist");
    if (!root)
        return PlistValue();
    // Text or comments may precede the root object; elements after the first are ignored.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return PlistBuilder::build(child, 0);
    return PlistValue();
}

const PlistValue& PlistValue::operator[](const std::string& key) const
{
    // Static, so the returned reference stays valid and chained lookups through missing keys keep
    // giving None.
    static const PlistValue none;
    if (!dict_)
        return none;
    auto it = dict_->find(key);
    return it == dict_->end() ? none : it->second;
}

const PlistValue::Dict& PlistValue::asDict() const
{
    static const Dict empty;
    return dict_ ? *dict_ : empty;
}

const PlistValue::Array& PlistValue::asArray() const
{
    static const Array empty;
    return array_ ? *array_ : empty;
}

std::string PlistValue::asString() const
{
    if (type_ == Type::Bool)
        return bool_ ? "true" : "false";
    return scalar_;
}

double PlistValue::asDouble() const
{
    if (type_ == Type::Bool)
        return bool_ ? 1.0 : 0.0;
    // strtod stops at the first character that does not fit: "12abc" gives 12, and text with no
    // leading number gives 0.
    return std::strtod(scalar_.c_str(), nullptr);
}

int PlistValue::asInt() const
{
    double d = asDouble();
    // Written as a negated range so that NaN fails it too; casting NaN or an out-of-range double
    // to int is undefined.
    if (!(d > -2147483648.0 && d < 2147483648.0))
        return 0;
    return static_cast<int>(d);
}

bool PlistValue::asBool() const
{
    if (type_ == Type::Bool)
        return bool_;
    return scalar_ == "true" || scalar_ == "YES" || asDouble() != 0.0;
}

} // namespace engine
