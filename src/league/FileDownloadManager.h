#pragma once

#include "src/league/FileDownloadResponese.h"

#include "engine/base/Ref.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

class FileDownloadStateObserver;
namespace aux {
class URLResponse;
}

// Downloads a file into the cache directory through the URL loader and tells the registered
// observers, on the rendering thread, whether it worked. Nothing is retried.
class FileDownloadManager : public engine::Ref {
public:
    static constexpr int kSucceeded = 200;
    static constexpr int kFailed = 404;

    static FileDownloadManager* sharedInstance();
    ~FileDownloadManager() override;

    // `url` without a scheme (plain HTTP is put in front); a null argument does nothing.
    void downloadFileFromURLAsynchronously(const char* url, const char* fileName);
    void addObserver(FileDownloadStateObserver* observer);
    void removeObserver(FileDownloadStateObserver* observer);
    void onFileIsDownloaded(const std::string& url, const std::string& fileName);
    // Reports every finished download to every observer, then forgets them.
    void dispatchResponseCallbacks(float dt);

    // On the network thread: writes a usable body into the cache and records the outcome.
    void onDownloadResponse(const std::string& url, const std::string& fileName, aux::URLResponse* response);

private:
    FileDownloadManager();

    std::set<FileDownloadStateObserver*> observers_;
    std::mutex mutex_;
    std::vector<FileDownloadResponese> finished_;
};
