#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class PlistValue;
class SpriteFrame;
class Texture2D;

// Sprite frames in one global, case-sensitive namespace. Atlases are .plist files with a
// "frames" dictionary; each frame gives "frame" "{{x,y},{w,h}}", "offset", "rotated" and
// "sourceSize" (or the "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize" style).
// Adding a name that exists replaces the old frame; removing by file removes a name only while
// its frame still comes from that file.
//
// An atlas that gives no frame (its list unreadable or empty, or no picture) is broken: that is
// said once per process, and while it is loaded the lookups of its missing frames say nothing
// more. Otherwise an unknown name is said once.
class SpriteFrameCache {
public:
    static SpriteFrameCache& sharedInstance();

    // The texture named in the plist's metadata, else the plist's name with ".png".
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    // Frames of parsed plist text; `source` names them for removeSpriteFramesFromFile.
    // Returns how many frames were added (a malformed entry is skipped with a log line).
    int addSpriteFramesWithDictionary(const PlistValue& root, Texture2D* texture, const std::string& source);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    // Null when the name is unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    struct Entry {
        SpriteFrame* frame;
        std::string source;
    };
    SpriteFrameCache() = default;
    void store(SpriteFrame* frame, const std::string& name, const std::string& source);
    int addAtlas(const PlistValue& root, Texture2D* texture, const std::string& source);
    void reportBrokenAtlas(const std::string& source, const char* why);

    std::map<std::string, Entry> frames_;
    // Loaded atlases that gave no frame, and every atlas and unknown name already said.
    std::set<std::string> brokenAtlases_;
    std::set<std::string> saidBrokenAtlases_;
    mutable std::set<std::string> saidUnknownNames_;
};

} // namespace engine
