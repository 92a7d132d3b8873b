#pragma once

#include <map>
#include <string>

namespace engine {

class BMFontConfiguration;

// Parsed .fnt files by full path, so labels of one font share one parse.
class BMFontCache {
public:
    static BMFontCache& sharedInstance();

    // Null (and a log line) when the file is missing or is not a usable font.
    BMFontConfiguration* configurationForFile(const std::string& fntFile);
    void removeAll();

private:
    BMFontCache() = default;
    std::map<std::string, BMFontConfiguration*> configurations_;
};

} // namespace engine
