/*
 * Fetches profile pictures by user id and keeps them as files, with a limit on simultaneous
 * downloads. A request passes the id and file checks, then either takes a download slot or waits
 * in pending_; a response stores a picture, frees its slot and starts a waiting id. mutex_ guards
 * the shared collections and the file writes. It is held in short blocks and let go before calling
 * a method that locks it too, since a std::mutex must not be locked twice by one thread.
 */
#include "src/league/CachedImageManager.h"

#include "engine/base/SingletonSlot.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "src/foundation/AppInformationManager.h"
#include "src/league/LeagueSettings.h"
#include "src/league/URLLoader.h"
#include "src/league/URLRequest.h"
#include "src/league/URLResponse.h"

namespace {

constexpr size_t kMaxIdLength = 64;

engine::FileUtils* files()
{
    return engine::FileUtils::sharedFileUtils();
}

} // namespace

CachedImageManager* CachedImageManager::sharedInstance()
{
    static engine::SingletonSlot<CachedImageManager> instance;
    return instance.get([] { return new CachedImageManager(); });
}

CachedImageManager::CachedImageManager()
{
    cacheDirectory_ = files()->getCachePath();
    if (!cacheDirectory_.empty() && cacheDirectory_.back() != '/')
        cacheDirectory_ += '/';
    const std::string bundle = AppInformationManager::sharedInstance()->getBundleID();
    if (!bundle.empty())
        cacheDirectory_ += bundle + "/";
    // A cache path of "/cache" and a bundle id of "a.b" give "/cache/a.b/fbimagecache/"; without a
    // bundle id that level is left out.
    cacheDirectory_ += "fbimagecache/";
    createCacheDirectoryIfNotExist();
}

void CachedImageManager::createCacheDirectoryIfNotExist()
{
    if (!files()->isDirectoryExist(cacheDirectory_))
        files()->createDirectory(cacheDirectory_);
}

// The id becomes part of a file name and of a request address, so separators, dots and spaces are
// refused: "a/b" fails, "user_1" passes. 64 characters are still accepted, 65 are not.
bool CachedImageManager::isValidFacebookId(const std::string& facebookId)
{
    if (facebookId.empty() || facebookId.size() > kMaxIdLength)
        return false;
    for (char c : facebookId) {
        const bool allowed =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

std::string CachedImageManager::getCachedImageFilePath(const std::string& facebookId)
{
    if (!isValidFacebookId(facebookId))
        return std::string();
    // Downloads write under the same mutex, so the check never sees a half-written file.
    std::lock_guard<std::mutex> lock(mutex_);
    auto known = knownFiles_.find(facebookId);
    if (known != knownFiles_.end())
        return known->second;
    auto path = paths_.find(facebookId);
    if (path == paths_.end())
        path = paths_.emplace(facebookId, cacheDirectory_ + getCacheImageName(facebookId)).first;
    // A miss is not remembered, so the disk is asked again next time and a finished download is
    // found; a hit is stored and spares later disk checks.
    if (!files()->isFileExist(path->second))
        return std::string();
    knownFiles_[facebookId] = path->second;
    return path->second;
}

void CachedImageManager::cacheFacebookUserPictureAsynchronously(const std::string& facebookId)
{
    // The id check is needed here as well: an invalid id also yields an empty path and would pass
    // for a picture not cached yet.
    if (!isValidFacebookId(facebookId) || !getCachedImageFilePath(facebookId).empty())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (downloading_.count(facebookId) != 0 || undecodable_.count(facebookId) != 0)
            return;
        if (downloading_.size() >= kMaxDownloads) {
            pending_.insert(facebookId);
            return;
        }
        // The slot is taken under the same lock as the tests above, so two callers cannot both
        // start one id or exceed the limit.
        downloading_.insert(facebookId);
    }
    auto* request = new aux::URLRequest(LeagueSettings::socialGraphUrl() + facebookId + "/picture?type=square",
                                        aux::URLRequest::GET);
    request->setMaxResponseLength(kMaxPictureLength);
    request->setCallback([this, facebookId](aux::URLResponse* response) { onPictureResponse(facebookId, response); });
    aux::URLLoader::getInstance()->send(request);
}

void CachedImageManager::onPictureResponse(const std::string& facebookId, aux::URLResponse* response)
{
    if (response != nullptr && response->isUsable()) {
        const std::string target = cacheDirectory_ + getCacheImageName(facebookId);
        bool written = false;
        const auto* body = reinterpret_cast<const unsigned char*>(response->data());
        if (isJPEGImage(body, response->dataLength())) {
            std::lock_guard<std::mutex> lock(mutex_);
            written = files()->writeDataToFile(body, static_cast<size_t>(response->dataLength()), target);
        } else {
            // A reply that is not recognised as a JPEG stores the default picture under the user's
            // name. The id then counts as cached and is not asked for again.
            const std::vector<unsigned char> fallback = files()->getDataFromFile("facebook_default_picture.jpg");
            if (!fallback.empty()) {
                std::lock_guard<std::mutex> lock(mutex_);
                written = files()->writeDataToFile(fallback, target);
            }
        }
        if (written) {
            std::lock_guard<std::mutex> lock(mutex_);
            justCached_.insert(facebookId);
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Done after failures too, so the id can be requested again. It must precede the next
        // start, which would otherwise find the limit still reached and put its id back in the
        // queue.
        downloading_.erase(facebookId);
    }
    startNextPendingDownload();
}

void CachedImageManager::startNextPendingDownload()
{
    // An id whose file has appeared meanwhile needs no download: the next one takes its place,
    // so no id is left waiting.
    for (;;) {
        std::string next;
        {
            // The lock ends with this block because the file check below takes it again.
            std::lock_guard<std::mutex> lock(mutex_);
            if (pending_.empty())
                return;
            next = *pending_.begin();
            pending_.erase(pending_.begin());
        }
        if (getCachedImageFilePath(next).empty()) {
            cacheFacebookUserPictureAsynchronously(next);
            return;
        }
    }
}

bool CachedImageManager::hasPictureJustCachedSuccess(const std::string& facebookId)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return justCached_.count(facebookId) != 0;
}

void CachedImageManager::removeHaveJustCachedUserID(const std::string& facebookId)
{
    std::lock_guard<std::mutex> lock(mutex_);
    justCached_.erase(facebookId);
}

void CachedImageManager::deleteCachedPicture(const std::string& facebookId)
{
    const std::string path = getCachedImageFilePath(facebookId);
    if (path.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Without this, getCachedImageFilePath would go on returning the deleted file's path
        // without looking at the disk.
        knownFiles_.erase(facebookId);
        justCached_.erase(facebookId);
    }
    files()->removeFile(path);
    // A later picture at the same path must be read from disk again.
    if (engine::TextureCache::sharedInstance().textureForKey(path) != nullptr)
        engine::TextureCache::sharedInstance().removeTextureForKey(path);
}

void CachedImageManager::removeUndecodablePicture(const std::string& facebookId)
{
    if (!isValidFacebookId(facebookId))
        return;
    {
        // Marked before the file is deleted, so a request arriving in between does not download
        // the picture again.
        std::lock_guard<std::mutex> lock(mutex_);
        undecodable_.insert(facebookId);
        pending_.erase(facebookId);
    }
    deleteCachedPicture(facebookId);
}

bool CachedImageManager::isJPEGImage(const unsigned char* data, int length)
{
    static const unsigned char kJfif[10] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46};
    // Ten bytes are compared below, so a length of 10 is the shortest that can match.
    if (data == nullptr || length <= 9)
        return false;
    for (int i = 0; i < 10; ++i) {
        if (data[i] != kJfif[i])
            return false;
    }
    return true;
}
