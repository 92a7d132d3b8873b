#pragma once

#include <string>

// Told on the rendering thread how a download of the file download manager ended.
class FileDownloadStateObserver {
public:
    virtual ~FileDownloadStateObserver() = default;
    virtual void onFileDownloaded(const std::string& url, const std::string& fileName, const std::string& path) = 0;
    virtual void onFileDownloadFailed(const std::string& fileName) = 0;
};
