/*
 * Sends requests through the shared URLLoader, with the Java side replaced by doubles, and checks
 * what each callback or synchronous caller gets back. `request` attaches a callback that copies
 * the response into a `Seen` under its mutex, and `finished` polls the same object from the test
 * thread, so the checks after it read settled values. An answer is scripted as "code:body" and has
 * to be in place before the send, because the network thread may pick a request up at once.
 * Asynchronous requests are handed over to `send` and not touched again, while synchronous ones
 * live on the stack.
 */
#include "LeagueFixture.h"

#include "src/league/URLLoader.h"
#include "src/league/URLRequest.h"
#include "src/league/URLResponse.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// What one request's callback saw, copied on the network thread.
struct Seen {
    // Guards the fields below, which the callback writes while the test thread polls `done`.
    std::mutex mutex;
    bool done = false;
    // A failed transfer reports 0, so -1 tells a callback that never ran from one that reported a
    // failure.
    long code = -1;
    bool hasData = false;
    std::string bytes;
    bool zeroAfterData = false;
};

aux::URLRequest* request(const std::string& url, const std::string& method, const std::shared_ptr<Seen>& seen)
{
    auto* r = new aux::URLRequest(url, method);
    // The shared pointer is captured by value, so `Seen` stays alive even if the callback runs
    // after the test has given up waiting.
    r->setCallback([seen](aux::URLResponse* response) {
        std::lock_guard<std::mutex> lock(seen->mutex);
        seen->code = response->responseCode();
        seen->hasData = response->data() != nullptr;
        if (response->data() != nullptr) {
            // The length is passed explicitly, so a zero byte within the body would not cut the
            // copy short.
            seen->bytes.assign(response->data(), static_cast<size_t>(response->dataLength()));
            // Reads the byte just past the stated length, index 5 for "hello", which therefore has
            // to belong to the response's buffer.
            seen->zeroAfterData = response->data()[response->dataLength()] == '\0';
        }
        seen->done = true;
    });
    return r;
}

bool finished(const std::shared_ptr<Seen>& seen)
{
    // The lock is taken for each poll and not across the whole wait, or the callback could never
    // store its result.
    return LeagueFixture::waitUntil([seen] {
        std::lock_guard<std::mutex> lock(seen->mutex);
        return seen->done;
    });
}

class URLLoaderTest : public LeagueFixture {};

} // namespace

TEST_F(URLLoaderTest, OnlyAnExactPostCarriesHeadersAndBody)
{
    struct Case {
        const char* method;
        const char* recorded;
    };
    const Case cases[] = {
        {"POST", "Quillora.processURLLoaderPostRequestJNI(http://h/p, {Content-Type=text/plain, X-A=1}, the body)"},
        {"post", "Quillora.processURLLoaderRequestJNI(http://h/p)"},
        {"PUT", "Quillora.processURLLoaderRequestJNI(http://h/p)"},
        {"GET", "Quillora.processURLLoaderRequestJNI(http://h/p)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        JavaDoubles::reset();
        auto seen = std::make_shared<Seen>();
        aux::URLRequest* r = request("http://h/p", c.method, seen);
        // The recorded text lists Content-Type before X-A although X-A is set first, so the
        // expectation does not follow the order of these calls.
        r->setHeader("X-A", "1");
        r->setContentType(aux::URLRequest::CONTENT_TYPE_TEXT);
        r->setBody("the body");
        aux::URLLoader::getInstance()->send(r);
        ASSERT_TRUE(finished(seen));
        EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{c.recorded});
        EXPECT_EQ(seen->code, 0) << "no answer scripted: a failed transfer";
        EXPECT_FALSE(seen->hasData);
    }
}

TEST_F(URLLoaderTest, ReplyBytesGetAZeroAfterThem)
{
    struct Case {
        const char* answer;
        long code;
        const char* bytes;
    };
    // An empty body still counts as data: "200:" gives a pointer that is not null, length 0 and
    // the zero at index 0. In "2x7:a" the code ends at the first character that is no digit, which
    // leaves 2.
    const Case cases[] = {{"200:", 200, ""}, {"200:hello", 200, "hello"}, {"404:gone", 404, "gone"}, {"2x7:a", 2, "a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", c.answer);
        auto seen = std::make_shared<Seen>();
        aux::URLLoader::getInstance()->send(request("http://h/p", "GET", seen));
        ASSERT_TRUE(finished(seen));
        EXPECT_EQ(seen->code, c.code);
        EXPECT_TRUE(seen->hasData);
        EXPECT_EQ(seen->bytes, c.bytes);
        EXPECT_TRUE(seen->zeroAfterData);
    }
}

TEST_F(URLLoaderTest, AReplyPastTheRequestsBoundFailsAndTheNextIsServed)
{
    // The double writes any body, whatever bound it is given: this is the native side's check.
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "200:hello");
    struct Case {
        int bound; // 0: the default
        long code;
        const char* bytes;
    };
    // "hello" has 5 bytes, so a bound of 4 fails with code 0 rather than 200, and 5 just fits. A
    // bound of -1 does not mean unlimited: it fails as well.
    const Case cases[] = {{4, 0, nullptr}, {5, 200, "hello"}, {0, 200, "hello"}, {-1, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        auto seen = std::make_shared<Seen>();
        aux::URLRequest* r = request("http://h/p", "GET", seen);
        if (c.bound != 0)
            r->setMaxResponseLength(c.bound);
        aux::URLLoader::getInstance()->send(r);
        ASSERT_TRUE(finished(seen));
        EXPECT_EQ(seen->code, c.code);
        EXPECT_EQ(seen->bytes, c.bytes != nullptr ? c.bytes : "");
        EXPECT_EQ(seen->hasData, c.bytes != nullptr);
    }
    // The bound holds on the synchronous path too, and a refused reply leaves no buffer behind to
    // free.
    aux::URLRequest sync("http://h/sync", "GET");
    sync.setMaxResponseLength(4);
    aux::ResponseData out;
    EXPECT_FALSE(aux::URLLoader::getInstance()->sendSynchronizeRequest(&sync, out));
    EXPECT_EQ(out.data, nullptr);
}

TEST_F(URLLoaderTest, SmallerPriorityIsServedFirstAndOneAtATime)
{
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "200:x");
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    bool blocking = false;
    std::vector<int> order;
    auto* first = new aux::URLRequest("http://h/first", "GET");
    // Holds the network thread inside this callback until `release` is set, so the requests sent
    // meanwhile queue up and can be ordered by priority.
    first->setCallback([&](aux::URLResponse*) {
        std::unique_lock<std::mutex> lock(mutex);
        blocking = true;
        // The wait gives the mutex up while it blocks, which lets the test thread read `blocking`
        // and set `release`.
        released.wait(lock, [&] { return release; });
        order.push_back(0);
    });
    aux::URLLoader::getInstance()->send(first);
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return blocking;
    }));
    // 5 is sent before 1, so serving by arrival would give 0, 5, 1 instead of the expected 0, 1,
    // 5.
    for (int priority : {5, 1}) {
        auto* r = new aux::URLRequest("http://h/" + std::to_string(priority), "GET");
        r->setPriority(priority);
        r->setCallback([&, priority](aux::URLResponse*) {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(priority);
        });
        aux::URLLoader::getInstance()->send(r);
    }
    // A request without a callback still runs.
    aux::URLLoader::getInstance()->send(new aux::URLRequest("http://h/quiet", "GET"));
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    // The four calls are the first request, 5, 1 and the quiet one. A call is recorded before its
    // callback has finished, so `order` needs a wait of its own, and it ends at three entries
    // because the quiet request adds none.
    ASSERT_TRUE(waitUntil([&] { return JavaDoubles::callCount() == 4; }));
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return order.size() == 3;
    }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 5}));
}

TEST_F(URLLoaderTest, SynchronousRequestNeedsStatus200AndABody)
{
    struct Case {
        const char* answer; // null: the transfer fails
        bool usable;
    };
    const Case cases[] = {{"200:abc", true}, {"200:", false}, {"404:abc", false}, {nullptr, false}};
    for (const Case& c : cases) {
        // Also drops the previous case's answer, so that the null case runs without one.
        JavaDoubles::reset();
        if (c.answer != nullptr)
            JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", c.answer);
        aux::URLRequest r("http://h/sync", "GET");
        aux::ResponseData out;
        EXPECT_EQ(aux::URLLoader::getInstance()->sendSynchronizeRequest(&r, out), c.usable);
        EXPECT_EQ(out.dataLength, c.usable ? 3 : 0);
        if (c.usable) {
            EXPECT_EQ(std::string(out.data, 3), "abc");
        }
        // The caller owns the bytes of a successful request, as a `new[]` array.
        delete[] out.data;
    }
}
