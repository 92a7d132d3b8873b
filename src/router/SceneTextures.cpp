/*
 * Keeps atlases and pictures alive across a change of scene and spreads the cost of loading the
 * next ones. The path is prepare, which holds what is loaded and lists the rest, then
 * decodePreparedFiles, then repeated uploadNextPreparedFile calls, and at the end
 * releaseHeldAtlases. Atlases are held by a count per name and pictures by a retain on the
 * texture. Loads by the scenes themselves share the same counts and take images from the same
 * prefetch.
 */
#include "src/router/SceneTextures.h"

#include "engine/base/ScopedTimer.h"
#include "engine/label/BMFontCache.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/widgets/TextureExt.h"

#include <memory>
#include <set>

namespace {

std::string framesFileOf(const char* name)
{
    std::string path;
    ScreenAdapter::sharedInstance()->getFileAbsolutePathForCurrentDevice(name, &path, nullptr, nullptr, ".plist",
                                                                         nullptr);
    return path;
}

// The full paths of picture files, a font's pages in place of the font.
std::vector<std::string> picturePaths(const std::vector<std::string>& pictures)
{
    std::vector<std::string> paths;
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    const std::string font = ".fnt";
    for (const std::string& file : pictures) {
        const std::string path = files->fullPathForFilename(file);
        // The size test comes first because the subtraction is unsigned: for a path shorter than
        // four characters it would wrap round, and compare would throw.
        if (path.size() < font.size() || path.compare(path.size() - font.size(), font.size(), font) != 0) {
            paths.push_back(path);
            continue;
        }
        // A label finds its pages beside the font file, as here.
        if (const engine::BMFontConfiguration* configuration =
                engine::BMFontCache::sharedInstance().configurationForFile(file)) {
            // For "fonts/a.fnt" the prefix is "fonts/". Without a slash, rfind gives npos, adding
            // 1 wraps to 0, and the page name is used alone.
            for (const std::string& page : configuration->getPageFiles())
                paths.push_back(files->fullPathForFilename(path.substr(0, path.rfind('/') + 1) + page));
        }
    }
    return paths;
}

} // namespace

SceneTextures::~SceneTextures()
{
    // Balances the retains made in prepare and uploadNextPreparedFile.
    for (engine::Texture2D* texture : heldPictures_)
        texture->release();
}

void SceneTextures::loadAtlas(const char* name, const char* extension)
{
    auto loaded = atlasReferenceCounts_.find(name);
    if (loaded != atlasReferenceCounts_.end()) {
        // The extension plays no part once the name is counted.
        ++loaded->second;
        return;
    }
    const std::string key = std::string(name) + extension;
    engine::ScopedTimer timer("atlas " + key);
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    // Taken before the cache is asked, so a decode made ahead does not stay pending when the
    // texture turns out to be cached already.
    std::unique_ptr<engine::Image> decoded = prefetch_.take(key);
    engine::Texture2D* texture = cache.textureForKey(key);
    if (texture == nullptr && decoded != nullptr)
        texture = cache.addUIImage(decoded.get(), key);
    // Last resort, when the texture is neither cached nor decoded ahead: the file is loaded right
    // here.
    if (texture == nullptr)
        texture = TextureExt::create(name, true, extension);
    engine::SpriteFrameCache::sharedInstance().addSpriteFramesWithFile(framesFileOf(name), texture);
    atlasReferenceCounts_[name] = 1;
}

void SceneTextures::purgeAtlas(const char* name, const char* extension)
{
    auto loaded = atlasReferenceCounts_.find(name);
    if (loaded == atlasReferenceCounts_.end())
        return;
    if (--loaded->second > 0)
        return;
    // The entry goes at zero, so being in the map means being loaded; prepare and loadAtlas rely
    // on that.
    atlasReferenceCounts_.erase(loaded);
    engine::SpriteFrameCache::sharedInstance().removeSpriteFramesFromFile(framesFileOf(name));
    // The key must be the one loadAtlas built, so the last holder has to pass the extension used
    // for the first load.
    engine::TextureCache::sharedInstance().removeTextureForKey(std::string(name) + extension);
}

int SceneTextures::getAtlasReferenceCount(const std::string& name) const
{
    auto it = atlasReferenceCounts_.find(name);
    return it == atlasReferenceCounts_.end() ? 0 : it->second;
}

void SceneTextures::prepare(const std::vector<Atlas>& atlases, const std::vector<std::string>& pictures)
{
    // Atlases come before pictures and are therefore decoded first. An empty extension marks a
    // picture in all the steps that follow.
    std::vector<File> wanted(atlases.begin(), atlases.end());
    for (const std::string& path : picturePaths(pictures))
        wanted.emplace_back(path, std::string());
    // Pictures decoded for a scene that was not built only add to the peak.
    std::set<std::string> keys;
    // Keys are formed as in decodePreparedFiles: "GameScene" and ".webp" give "GameScene.webp",
    // and a picture's key is its path.
    for (const File& file : wanted)
        keys.insert(file.first + file.second);
    prefetch_.keepOnly(keys);
    preparedFiles_.clear();
    filesToDecode_.clear();
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    for (const File& file : wanted) {
        const bool picture = file.second.empty();
        // For a loaded atlas this raises the count, say from 1 to 2, so the purge by the scene
        // being left does not unload it. Pictures have no count and are retained instead.
        if (!picture && atlasReferenceCounts_.count(file.first) != 0) {
            loadAtlas(file.first.c_str(), file.second.c_str());
            heldAtlases_.push_back(file);
        } else if (engine::Texture2D* texture = picture ? cache.textureForKey(file.first) : nullptr) {
            texture->retain();
            heldPictures_.push_back(texture);
        } else {
            // An atlas without a holder lands here even if its texture is still cached, since the
            // count alone decides for atlases.
            filesToDecode_.push_back(file);
        }
    }
}

void SceneTextures::decodePreparedFiles()
{
    // Has to follow prepare, whose retains keep the pictures the next scene shares from being
    // dropped here.
    engine::TextureCache::sharedInstance().removeUnusedTextures();
    std::vector<File> files;
    // The swap empties the list, so a repeated call starts nothing twice.
    files.swap(filesToDecode_);
    for (const File& file : files) {
        prefetch_.start(file.first + file.second);
        // A file that is not pending after the start is left out of the uploads; the scene's own
        // load deals with it.
        if (prefetch_.isPending(file.first + file.second))
            preparedFiles_.push_back(file);
    }
}

bool SceneTextures::uploadNextPreparedFile(bool wait)
{
    for (auto it = preparedFiles_.begin(); it != preparedFiles_.end();) {
        // A copy, because the erase below destroys the element while its name is still needed.
        const File file = *it;
        const std::string key = file.first + file.second;
        // Taken already by a load of its own, or dropped.
        if (!prefetch_.isPending(key)) {
            it = preparedFiles_.erase(it);
            continue;
        }
        // With A still decoding and B finished, a call without waiting passes over A, uploads B
        // and leaves A listed; a waiting call takes A.
        if (!wait && !prefetch_.isReady(key)) {
            ++it;
            continue;
        }
        // Removed before the upload is tried, so a file that fails is not tried again and a caller
        // looping until false comes to an end.
        preparedFiles_.erase(it);
        engine::ScopedTimer timer("upload of " + key);
        if (!file.second.empty()) {
            loadAtlas(file.first.c_str(), file.second.c_str());
            heldAtlases_.push_back(file);
        } else if (std::unique_ptr<engine::Image> image = prefetch_.take(key)) {
            if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addUIImage(image.get(), key)) {
                // No scene uses the texture yet, so this retain holds it until releaseHeldAtlases.
                texture->retain();
                heldPictures_.push_back(texture);
            }
        }
        break;
    }
    // True can also mean that the files left are still decoding and nothing was uploaded by this
    // call.
    return !preparedFiles_.empty();
}

// Call it after the new scene has loaded its own atlases; earlier, a count held here alone would
// reach zero and the atlas would leave the caches.
void SceneTextures::releaseHeldAtlases()
{
    // Decodes the scene did not take (another scene came first) are dropped.
    prefetch_.clear();
    preparedFiles_.clear();
    filesToDecode_.clear();
    std::vector<engine::Texture2D*> pictures;
    pictures.swap(heldPictures_);
    for (engine::Texture2D* texture : pictures)
        texture->release();
    std::vector<File> held;
    held.swap(heldAtlases_);
    // One purge for each entry undoes one loadAtlas made by prepare or an upload, so an atlas
    // prepared twice is purged twice.
    for (const File& atlas : held)
        purgeAtlas(atlas.first.c_str(), atlas.second.c_str());
}
