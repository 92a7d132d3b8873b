#pragma once

#include <map>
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

    // Null, with one warning line, when the name is unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    struct Entry {
        SpriteFrame* frame;
        std::string source;
    };
    SpriteFrameCache() = default;
    void store(SpriteFrame* frame, const std::string& name, const std::string& source);

    std::map<std::string, Entry> frames_;
};

} // namespace engine
