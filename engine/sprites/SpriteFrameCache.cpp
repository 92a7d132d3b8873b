/*
 * Loads atlas plists into a map from names to retained frames and looks frames up by name. The
 * file overloads resolve the plist's full path, obtain a texture and pass both to addAtlas, which
 * has the entries parsed and stored. That full path stays with each frame as its source, so one
 * atlas can be removed later. Atlases that yield no frames are remembered, and while there are
 * any, unknown names are not logged.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/data/PlistValue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {
// The numbers of "{{x,y},{w,h}}" or "{x,y}", in order; false unless exactly `count` are there.
bool parseNumbers(const std::string& text, size_t count, float* out)
{
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // When no number was read, p would not move and the loop would not end. The count test
        // comes before the write, so out is never overrun: "{{2,4},{30,20}}" fills four values,
        // but with a count of 2 it fails at 30.
        if (end == p || !std::isfinite(value) || found == count)
            return false;
        out[found++] = value;
        p = end;
    }
    return found == count;
}

// Keeps the slash so that a file name can be appended: "ui/a.plist" gives "ui/", and a bare name
// gives an empty string.
std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    // A dot before the last slash belongs to a directory: "art.v2/ui" becomes "art.v2/ui.png",
    // while "ui/a.plist" becomes "ui/a.png".
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".png";
    return path.substr(0, dot) + ".png";
}

// The key names one plist style uses for the same four values, so the parser can read both styles
// with one path.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};

// The two key styles of the common atlas format.
const FrameKeys kKeyStyles[] = {
    {"frame", "offset", "rotated", "sourceSize"},
    {"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"},
};
} // namespace

SpriteFrameCache& SpriteFrameCache::sharedInstance()
{
    // The registered reset empties the cache but keeps the object, so references handed out
    // earlier stay valid.
    static SpriteFrameCache* cache = [] {
        auto* made = new SpriteFrameCache();
        Singletons::addReset([made] { made->removeSpriteFrames(); });
        return made;
    }();
    return *cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    if (plist.empty())
        return;
    FileUtils* files = FileUtils::sharedFileUtils();
    std::string fullPath = files->fullPathForFilename(plist);
    PlistValue root = PlistValue::parse(files->getStringFromFile(fullPath));
    std::string textureName = root["metadata"]["textureFileName"].asString();
    // A texture named in the metadata is looked for beside the plist; without one, the plist's own
    // path with a .png extension is used.
    std::string texturePath = textureName.empty() ? withPngExtension(fullPath) : directoryOf(fullPath) + textureName;
    addAtlas(root, TextureCache::sharedInstance().addImage(texturePath), fullPath);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName)
{
    if (plist.empty())
        return;
    addSpriteFramesWithFile(plist, TextureCache::sharedInstance().addImage(textureFileName));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (plist.empty())
        return;
    FileUtils* files = FileUtils::sharedFileUtils();
    std::string fullPath = files->fullPathForFilename(plist);
    addAtlas(PlistValue::parse(files->getStringFromFile(fullPath)), texture, fullPath);
}

// Returns how many frames were stored. Zero means the source has been marked as broken.
int SpriteFrameCache::addAtlas(const PlistValue& root, Texture2D* texture, const std::string& source)
{
    if (!texture) {
        reportBrokenAtlas(source, "its picture cannot be read");
        return 0;
    }
    if (!root["frames"].isDict()) {
        reportBrokenAtlas(source, "its frame list cannot be read");
        return 0;
    }
    int added = addSpriteFramesWithDictionary(root, texture, source);
    if (added == 0)
        reportBrokenAtlas(source, "its frame list holds no valid frame");
    return added;
}

// Two sets are kept because they are cleared at different times: removing an atlas's frames takes
// it out of brokenAtlases_ only, so loading it again while still broken marks it again without a
// second log line.
void SpriteFrameCache::reportBrokenAtlas(const std::string& source, const char* why)
{
    brokenAtlases_.insert(source);
    if (saidBrokenAtlases_.insert(source).second)
        log("SpriteFrameCache: atlas \"%s\" is broken (%s): its sprites draw nothing", source.c_str(), why);
}

int SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& root, Texture2D* texture,
                                                    const std::string& source)
{
    const PlistValue& frames = root["frames"];
    if (!frames.isDict() || !texture) {
        log("SpriteFrameCache: \"%s\" has no frames", source.c_str());
        return 0;
    }
    int added = 0;
    for (const auto& [name, entry] : frames.asDict()) {
        const FrameKeys* keys = nullptr;
        // The loop does not stop at the first match, so an entry with both rect keys is read in
        // the second style.
        for (const FrameKeys& style : kKeyStyles)
            if (!entry[style.rect].isNone())
                keys = &style;
        float rect[4];
        float offset[2] = {0, 0};
        float original[2];
        // The null test must come first, as the rest reads through keys. A zero width or height is
        // accepted, a negative one is not; a bad entry is skipped and the others still load.
        if (!keys || !parseNumbers(entry[keys->rect].asString(), 4, rect) || rect[2] < 0 || rect[3] < 0) {
            log("SpriteFrameCache: \"%s\" in \"%s\" has no valid rect", name.c_str(), source.c_str());
            continue;
        }
        // A failed parse may already have written one number, as "{5}" does, so both are set back
        // to zero.
        if (!entry[keys->offset].isNone() && !parseNumbers(entry[keys->offset].asString(), 2, offset))
            offset[0] = offset[1] = 0;
        // Without a readable source size the frame counts as untrimmed and takes the rect's size.
        if (entry[keys->sourceSize].isNone() || !parseNumbers(entry[keys->sourceSize].asString(), 2, original)) {
            original[0] = rect[2];
            original[1] = rect[3];
        }
        bool rotated = entry[keys->rotated].asBool();
        // Our own key: a frame stored smaller than it is drawn gives its texture pixels per point.
        float scale = 1.0f;
        const PlistValue& scaleEntry = entry["scale"];
        if (!scaleEntry.isNone()) {
            scale = static_cast<float>(scaleEntry.asDouble());
            // Sprite divides the rect's size by this scale, so zero or a non-finite value would
            // ruin the quad's corners.
            if (!std::isfinite(scale) || scale <= 0.0f) {
                log("SpriteFrameCache: \"%s\" in \"%s\" has no valid scale", name.c_str(), source.c_str());
                continue;
            }
        }
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, Rect(rect[0], rect[1], rect[2], rect[3]), rotated,
                                           Vec2(offset[0], offset[1]), Size(original[0], original[1]), scale);
        store(frame, name, source);
        ++added;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    store(frame, name, std::string());
}

// The new frame is retained before the old one is released, so storing a frame again under its own
// name cannot free it. A replaced entry takes the new source as well: if two atlases share a name,
// removing the first one leaves the second one's frame in place.
void SpriteFrameCache::store(SpriteFrame* frame, const std::string& name, const std::string& source)
{
    if (!frame)
        return;
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second.frame->release();
        it->second = Entry{frame, source};
    } else {
        frames_.emplace(name, Entry{frame, source});
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    if (plist.empty())
        return;
    std::string source = FileUtils::sharedFileUtils()->fullPathForFilename(plist);
    // Once no broken atlas is left, spriteFrameByName logs unknown names again.
    brokenAtlases_.erase(source);
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second.source == source) {
            it->second.frame->release();
            // erase returns the next valid iterator, so the loop advances by hand only when it
            // keeps an entry.
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto it = frames_.find(name);
    if (it == frames_.end())
        return;
    // Sprites already showing the frame are unaffected: they copied its values and hold their own
    // reference to the texture.
    it->second.frame->release();
    frames_.erase(it);
}

// The sets of reported problems are cleared too, so the same messages can be logged again after a
// reset.
void SpriteFrameCache::removeSpriteFrames()
{
    for (auto& entry : frames_)
        entry.second.frame->release();
    frames_.clear();
    brokenAtlases_.clear();
    saidBrokenAtlases_.clear();
    saidUnknownNames_.clear();
}

// The returned frame still belongs to the cache; retain it to keep it beyond its removal.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    if (it != frames_.end())
        return it->second.frame;
    // With a broken atlas on record the missing name is probably its doing and was already
    // reported. The name is not inserted then, so it can still be logged later; otherwise each
    // name is logged once.
    if (brokenAtlases_.empty() && saidUnknownNames_.insert(name).second)
        log("SpriteFrameCache: no frame named \"%s\"", name.c_str());
    return nullptr;
}

} // namespace engine
