/*
 * Fetches files over HTTP into the cache directory and reports the outcome in two stages. The
 * reply handler runs on the network thread, writes the body and queues a record; a step scheduled
 * for every frame takes the queued records and tells the observers. The mutex guards only that
 * queue, while the observer set belongs to the thread that runs the frame step.
 */
#include "src/league/FileDownloadManager.h"

#include "src/league/FileDownloadStateObserver.h"
#include "src/league/URLLoader.h"
#include "src/league/URLRequest.h"
#include "src/league/URLResponse.h"

#include "engine/base/Director.h"
#include "engine/base/SingletonSlot.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"

FileDownloadManager* FileDownloadManager::sharedInstance()
{
    static engine::SingletonSlot<FileDownloadManager> instance;
    return instance.get([] { return new FileDownloadManager(); });
}

FileDownloadManager::FileDownloadManager()
{
    // The network thread may not touch the scheduler, so the step runs every frame and returns
    // at once while nothing has finished.
    engine::Director::sharedDirector()->getScheduler()->scheduleUpdate(
        this, 0, false, [this](float dt) { dispatchResponseCallbacks(dt); });
}

FileDownloadManager::~FileDownloadManager()
{
    // The scheduled step captures this object, so it must stop before the object is gone.
    engine::Director::sharedDirector()->getScheduler()->unscheduleUpdate(this);
}

void FileDownloadManager::downloadFileFromURLAsynchronously(const char* url, const char* fileName)
{
    if (url == nullptr || fileName == nullptr)
        return;
    // Copied because the reply arrives later, when the caller's character pointers may no longer
    // be valid.
    const std::string address(url);
    const std::string name(fileName);
    auto* request = new aux::URLRequest("http://" + address, aux::URLRequest::GET);
    request->setCallback(
        [this, address, name](aux::URLResponse* response) { onDownloadResponse(address, name, response); });
    aux::URLLoader::getInstance()->send(request);
}

void FileDownloadManager::onDownloadResponse(const std::string& url, const std::string& fileName,
                                             aux::URLResponse* response)
{
    // A new record already says failed, with code 404 and an empty path; only a completed write
    // changes that.
    FileDownloadResponese record;
    record.url = url;
    record.fileName = fileName;
    std::lock_guard<std::mutex> lock(mutex_);
    if (response != nullptr && response->isUsable()) {
        std::string path = engine::FileUtils::sharedFileUtils()->getCachePath();
        // Testing for empty first matters, as back() on an empty string is undefined. With
        // "/data/cache" and "a.bin" the path becomes "/data/cache/a.bin".
        if (path.empty() || path.back() != '/')
            path += '/';
        path += fileName;
        if (engine::FileUtils::sharedFileUtils()->writeDataToFile(response->data(),
                                                                  static_cast<size_t>(response->dataLength()), path)) {
            record.code = kSucceeded;
            record.path = path;
        }
    }
    finished_.push_back(record);
}

void FileDownloadManager::addObserver(FileDownloadStateObserver* observer)
{
    // The pointer is not owned, so an observer must be removed before it is destroyed. Adding it
    // twice registers it once.
    observers_.insert(observer);
}

void FileDownloadManager::removeObserver(FileDownloadStateObserver* observer)
{
    observers_.erase(observer);
}

void FileDownloadManager::onFileIsDownloaded(const std::string&, const std::string&)
{
}

void FileDownloadManager::dispatchResponseCallbacks(float)
{
    std::vector<FileDownloadResponese> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties the queue quickly, and the observers then run without the lock, so a
        // reply arriving meanwhile can still queue its record for the next frame.
        finished.swap(finished_);
    }
    for (const FileDownloadResponese& record : finished) {
        // A copy: an observer may remove itself when told.
        const std::set<FileDownloadStateObserver*> observers = observers_;
        for (FileDownloadStateObserver* observer : observers) {
            if (record.code == kSucceeded)
                observer->onFileDownloaded(record.url, record.fileName, record.path);
            else
                observer->onFileDownloadFailed(record.fileName);
        }
    }
}
