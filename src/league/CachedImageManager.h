#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace aux {
class URLResponse;
}

// Facebook profile pictures on disk, one JPEG per Facebook user id under "fbimagecache/" in the
// cache directory, downloaded in the background with at most 10 in flight and one at a time per
// id. An id is outside input: one that is not a plain run of letters, digits, '_' or '-' never
// becomes a path or a URL.
class CachedImageManager {
public:
    static CachedImageManager* sharedInstance();

    // The picture's full path when its file exists, else empty; never starts a download.
    std::string getCachedImageFilePath(const std::string& facebookId);
    void cacheFacebookUserPictureAsynchronously(const std::string& facebookId);
    bool hasPictureJustCachedSuccess(const std::string& facebookId);
    void removeHaveJustCachedUserID(const std::string& facebookId);
    void deleteCachedPicture(const std::string& facebookId);
    // For a cached picture that does not decode: it is deleted, and not fetched again in this
    // process.
    void removeUndecodablePicture(const std::string& facebookId);
    // Starts FF D8 FF E0 00 10 "JFIF": a plain JFIF JPEG.
    static bool isJPEGImage(const unsigned char* data, int length);
    void createCacheDirectoryIfNotExist();
    static std::string getCacheImageName(const std::string& id) { return id + ".jpg"; }
    static bool isValidFacebookId(const std::string& facebookId);

    const std::string& getCacheDirectory() const { return cacheDirectory_; }

    static constexpr size_t kMaxDownloads = 10;
    // A square profile picture is a few kilobytes; a longer body fails its download.
    static constexpr int kMaxPictureLength = 1 << 20;

private:
    CachedImageManager();
    void onPictureResponse(const std::string& facebookId, aux::URLResponse* response);
    void startNextPendingDownload();

    std::mutex mutex_;
    std::string cacheDirectory_;
    std::map<std::string, std::string> knownFiles_;
    std::map<std::string, std::string> paths_;
    std::set<std::string> justCached_;
    std::set<std::string> pending_;
    std::set<std::string> downloading_;
    std::set<std::string> undecodable_;
};
