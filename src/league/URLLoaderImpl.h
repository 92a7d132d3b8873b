#pragma once

#include "src/league/URLLoader.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace aux {

class URLResponse;

class URLLoaderImpl : public URLLoader {
public:
    URLLoaderImpl();
    ~URLLoaderImpl() override;

    void send(URLRequest* request) override;
    bool sendSynchronizeRequest(URLRequest* request, ResponseData& out) override;
    void* settings() override { return nullptr; }

    void _startNetworkThread();
    void _stopNetworkThread();
    // The request served next, taken out of the queue; null when the queue is empty.
    URLRequest* _popCurrentRequest();

private:
    void _networkLoop();
    // The transfer through the Java side: status 0 and no data when it failed.
    static URLResponse* _processRequest(URLRequest* request);

    std::vector<URLRequest*> queue_;
    std::mutex queueMutex_;
    std::thread networkThread_;
    std::atomic<bool> running_{false};
};

} // namespace aux
