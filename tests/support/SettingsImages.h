#pragma once

#include <rapidjson/document.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

// What a settings file image holds under some keys, for checking that every state the file
// passes through during one event is the state before it or the state after it.
namespace settingsimages {

// The first member of each key as JSON text ("" when absent); none when the image is not a
// JSON object, so not a settings file.
inline std::optional<std::vector<std::string>> valuesIn(const std::string& image, const std::vector<const char*>& keys)
{
    rapidjson::Document document;
    document.Parse(image.data(), image.size());
    if (document.HasParseError() || !document.IsObject()) {
        return std::nullopt;
    }
    std::vector<std::string> values;
    for (const char* key : keys) {
        std::string value;
        for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
            if (std::strcmp(it->name.GetString(), key) != 0) {
                continue;
            }
            value = it->value.IsString() ? it->value.GetString()
                    : it->value.IsInt()  ? std::to_string(it->value.GetInt())
                                         : "?";
            break;
        }
        values.push_back(value);
    }
    return values;
}

// The settings images among `written` that hold neither `before` nor `after` under `keys`.
inline int splitImages(const std::vector<std::string>& written, const std::vector<const char*>& keys,
                       const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    int split = 0;
    for (const std::string& image : written) {
        const auto values = valuesIn(image, keys);
        if (values && *values != before && *values != after) {
            ++split;
        }
    }
    return split;
}

// How many of `written` are settings images.
inline int settingsImageCount(const std::vector<std::string>& written)
{
    int count = 0;
    for (const std::string& image : written) {
        count += valuesIn(image, {}) ? 1 : 0;
    }
    return count;
}

} // namespace settingsimages
