#pragma once

#include "src/router/AtlasPrefetch.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Texture2D;
}

// The atlases the scenes hold, counted, and the files readied for the next scene: decoded on a
// worker while a fade runs, put into GL a file a frame, and held over the hand-over so that the
// scene being left does not drop what the next one loads. The router asks it; rendering thread
// only.
class SceneTextures {
public:
    SceneTextures() = default;
    SceneTextures(const SceneTextures&) = delete;
    SceneTextures& operator=(const SceneTextures&) = delete;
    // Lets the held pictures go; the atlases, which the caches own, stay where they are.
    ~SceneTextures();

    // Loads an atlas into the texture and sprite-frame caches on its first holder; counts holders.
    void loadAtlas(const char* name, const char* extension);
    // Drops one holder; the last one takes the atlas out of both caches.
    void purgeAtlas(const char* name, const char* extension);
    int getAtlasReferenceCount(const std::string& name) const;

    // An atlas's base name and image extension.
    using Atlas = std::pair<std::string, std::string>;
    // Readies the atlases and the picture files (a font stands for its pages) a scene loads:
    // those loaded already are held over the hand-over (where the scene being left lets them
    // go), the others wait for decodePreparedFiles. releaseHeldAtlases lets the held ones go.
    void prepare(const std::vector<Atlas>& atlases, const std::vector<std::string>& pictures);
    // Drops the pictures no scene holds any more, then starts decoding the prepared files on a
    // worker, one after another. Called once the scene left is gone, so a decode's copies do
    // not add to that scene's pictures.
    void decodePreparedFiles();
    // Puts the next file decoded ahead into GL and holds it like those loaded already; one a
    // call, so frames share the uploads. With `wait`, waits for its decode if need be; without,
    // uploads only one whose decode has finished. False once none is left.
    bool uploadNextPreparedFile(bool wait);
    // Lets go of what prepare and the uploads hold, and drops the decodes not taken.
    void releaseHeldAtlases();

private:
    // An atlas's name and extension, or a picture's full path and no extension.
    using File = std::pair<std::string, std::string>;

    // The atlases loaded, each with its holders (at least one).
    std::map<std::string, int> atlasReferenceCounts_;
    std::vector<File> heldAtlases_;
    std::vector<engine::Texture2D*> heldPictures_; // retained
    // Decoding ahead, in their order.
    std::vector<File> preparedFiles_;
    // Prepared but not yet decoding.
    std::vector<File> filesToDecode_;
    AtlasPrefetch prefetch_;
};
