#pragma once

#include "src/league/ResponseData.h"

namespace aux {

class URLRequest;

// Carries HTTP requests through the Java side, one at a time, on one network thread.
class URLLoader {
public:
    // The one loader; the first call starts its network thread.
    static URLLoader* getInstance();

    // Queues the request and returns at once; any thread, also from a callback.
    virtual void send(URLRequest* request) = 0;
    // Runs the request on the calling thread without its callback; the request stays the
    // caller's. True, with `out` filled, for status 200 and a body of at least one byte.
    virtual bool sendSynchronizeRequest(URLRequest* request, ResponseData& out) = 0;
    virtual void* settings() = 0;
    virtual ~URLLoader() = default;
};

} // namespace aux
