/*
 * Takes requests from any thread and carries them through static Java methods on one worker
 * thread. send() pushes onto a mutex-guarded heap; the worker pops the top request, runs the
 * transfer, calls the callback and then deletes response and request. The synchronous call uses
 * the same transfer step on the caller's own thread and bypasses the queue. A transfer yields a
 * response object even when it fails, so neither path tests it for null.
 */
#include "src/league/URLLoaderImpl.h"

#include "engine/base/Log.h"
#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniMap.h"
#include "src/league/URLRequest.h"
#include "src/league/URLRequestComparator.h"
#include "src/league/URLResponse.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace aux {

namespace {

constexpr const char* kActivityClass = "net/tessivane/quillora/Quillora";
// send() does not wake the worker, so a request queued while it sleeps may wait this long before
// it is picked up.
constexpr auto kIdleSleep = std::chrono::milliseconds(50);

// The leading decimal digits of a status text; 0 when there are none.
long statusCode(const std::string& text)
{
    long code = 0;
    for (char c : text) {
        // The bound is tested before each multiplication, so the result cannot pass 1000009 and a
        // long run of digits cannot overflow. "200 OK" gives 200.
        if (c < '0' || c > '9' || code > 100000)
            break;
        code = code * 10 + (c - '0');
    }
    return code;
}

} // namespace

URLLoaderImpl::URLLoaderImpl() = default;

URLLoaderImpl::~URLLoaderImpl()
{
    // The worker has to end first, because it pops from the same queue. Requests still waiting are
    // then deleted without their callbacks being run.
    _stopNetworkThread();
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (URLRequest* request : queue_)
        delete request;
    queue_.clear();
}

void URLLoaderImpl::send(URLRequest* request)
{
    if (request == nullptr)
        return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(request);
    // The comparator keeps the smallest number on top, so priority 0 is served before 5. Requests
    // of equal priority come out in no fixed order.
    std::push_heap(queue_.begin(), queue_.end(), URLRequestComparator());
}

URLRequest* URLLoaderImpl::_popCurrentRequest()
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queue_.empty())
        return nullptr;
    // pop_heap moves the top request to the back of the vector, where pop_back can take it off.
    // The caller owns it from then on.
    std::pop_heap(queue_.begin(), queue_.end(), URLRequestComparator());
    URLRequest* request = queue_.back();
    queue_.pop_back();
    return request;
}

void URLLoaderImpl::_startNetworkThread()
{
    // Set before the thread starts; otherwise the loop could read false and end at once.
    running_ = true;
    networkThread_ = std::thread([this] { _networkLoop(); });
}

void URLLoaderImpl::_stopNetworkThread()
{
    // The flag is read only between requests, so this call may block until a running transfer and
    // its callback are done. It must not be called from a callback, as a thread cannot join
    // itself.
    running_ = false;
    // Joined: the thread uses the loader until its loop ends, and a reply it is delivering
    // reaches managers that may go right after.
    if (networkThread_.joinable())
        networkThread_.join();
}

void URLLoaderImpl::_networkLoop()
{
    while (running_) {
        URLRequest* request = _popCurrentRequest();
        if (request == nullptr) {
            std::this_thread::sleep_for(kIdleSleep);
            continue;
        }
        // The queue lock is not held during the transfer or the callback, so send() stays quick
        // and can be called from inside a callback.
        URLResponse* response = _processRequest(request);
        if (URLRequest::Callback callback = request->callback())
            callback(response);
        delete response;
        delete request;
    }
}

bool URLLoaderImpl::sendSynchronizeRequest(URLRequest* request, ResponseData& out)
{
    if (request == nullptr)
        return false;
    URLResponse* response = _processRequest(request);
    const bool usable = response->isUsable();
    if (usable) {
        // Exactly dataLength bytes, without the zero byte the response keeps after them; the
        // caller releases them with delete[]. On failure `out` is left untouched.
        out.data = new char[response->dataLength()];
        std::memcpy(out.data, response->data(), static_cast<size_t>(response->dataLength()));
        out.dataLength = response->dataLength();
    }
    delete response;
    return usable;
}

URLResponse* URLLoaderImpl::_processRequest(URLRequest* request)
{
    auto* response = new URLResponse(request);
    const bool isPost = request->method() == URLRequest::POST;
    engine::JniMethodInfo info;
    const bool found =
        isPost ? engine::JniHelper::getStaticMethodInfo(info, kActivityClass, "processURLLoaderPostRequestJNI",
                                                        "(Ljava/lang/String;Ljava/util/HashMap;Ljava/lang/String;Ljava/"
                                                        "util/HashMap;Ljava/io/ByteArrayOutputStream;)V")
               : engine::JniHelper::getStaticMethodInfo(
                     info, kActivityClass, "processURLLoaderRequestJNI",
                     "(Ljava/lang/String;Ljava/util/HashMap;Ljava/io/ByteArrayOutputStream;)V");
    if (!found)
        return response;
    JNIEnv* env = info.env;
    jstring url = engine::JniConvert::newJavaString(env, request->url());
    // The Java side refuses a longer body before it holds it; it is checked here again.
    const int maxLength = std::max(0, request->maxResponseLength());
    // The map serves both directions: it takes the limit to Java and is read afterwards for
    // "success" and "status". A negative limit has been raised to 0.
    jobject result = engine::JniMap::newMap(env, "java/util/HashMap", {{"maxBodyLength", std::to_string(maxLength)}});
    jobject stream = engine::JniConvert::newByteArrayOutputStream(env);
    if (url != nullptr && result != nullptr && stream != nullptr) {
        if (isPost) {
            jobject headers = engine::JniMap::newMap(env, "java/util/HashMap", request->headers());
            jstring body = engine::JniConvert::newJavaString(env, request->body());
            env->CallStaticVoidMethod(info.classID, info.methodID, url, headers, body, result, stream);
            // A pending Java exception has to be cleared before further JNI calls such as the map
            // lookup below.
            engine::JniHelper::clearException(env);
            if (body != nullptr)
                env->DeleteLocalRef(body);
            if (headers != nullptr)
                env->DeleteLocalRef(headers);
        } else {
            env->CallStaticVoidMethod(info.classID, info.methodID, url, result, stream);
            engine::JniHelper::clearException(env);
        }
        if (engine::JniMap::get(env, result, "success") == "true") {
            // The size is checked before the bytes are copied out. With a limit of 10, a body of
            // 10 bytes passes and one of 11 leaves the response at status 0 without data.
            const long length = engine::JniConvert::streamSize(env, stream);
            if (length >= 0 && length <= maxLength) {
                response->setResponseCode(statusCode(engine::JniMap::get(env, result, "status")));
                response->setData(engine::JniConvert::streamBytes(env, stream));
            } else {
                engine::log("URL loader: a reply over %d bytes was refused", maxLength);
            }
        }
    }
    // The worker loop does not return to Java between requests, so local references would pile up
    // if they were not deleted here.
    for (jobject made : {static_cast<jobject>(url), result, stream}) {
        if (made != nullptr)
            env->DeleteLocalRef(made);
    }
    env->DeleteLocalRef(info.classID);
    return response;
}

} // namespace aux
