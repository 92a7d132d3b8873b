/*
 * Runs the desktop Java HTTP transport over JNI against a local test server and checks what it
 * hands back. Before a test the fixture starts the server, keeps its port and loads the transport
 * class; afterwards it stops the server. The helper run() builds the Java arguments, calls the
 * plain or the POST entry point, and collects the outcome from two Java objects the transport
 * fills: a map holding the success and status strings, and a stream holding the body. The tests
 * cover ordinary replies, failed requests, printed output, time-outs and the limit on body size.
 */
#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniMap.h"
#include "java/JavaDoubles.h"
#include "java/JvmTestEnvironment.h"

#include <chrono>

#include <gtest/gtest.h>

using engine::JniConvert;
using engine::JniHelper;
using engine::JniMap;
using engine::JniMethodInfo;

namespace {

// Success and status stay text, as the Java map holds them; a key missing from the map reads as an
// empty string.
struct Transfer {
    std::string success;
    std::string status;
    std::string body;
};

// Calls a static Java method that takes nothing and returns an int, here a port number. A failed
// lookup gives -1, which the port check in SetUp rejects.
int fakeServerCall(const char* method)
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "net/tessivane/testing/FakeHttpServer", method, "()I")) {
        return -1;
    }
    jint port = info.env->CallStaticIntMethod(info.classID, info.methodID);
    // An exception left pending would spoil the next JNI call made on this thread.
    JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return port;
}

// The desktop activity's HTTP transport against the local fake server.
class HttpTransport : public ::testing::Test {
protected:
    void SetUp() override
    {
        env_ = JniHelper::getEnv();
        // The server must be up first, because url() builds addresses from this port. If an
        // assertion here fails, the test body is skipped but TearDown still runs.
        port_ = fakeServerCall("start");
        ASSERT_GT(port_, 0);
        activity_ = JavaDoubles::desktopClass(env_, "net.tessivane.quillora.Quillora");
        ASSERT_NE(activity_, nullptr);
    }

    void TearDown() override
    {
        // Looked up by hand because stop returns void, while fakeServerCall asks for a method with
        // the signature ()I.
        JniMethodInfo stop;
        if (JniHelper::getStaticMethodInfo(stop, "net/tessivane/testing/FakeHttpServer", "stop", "()V")) {
            stop.env->CallStaticVoidMethod(stop.classID, stop.methodID);
            JniHelper::clearException(stop.env);
            stop.env->DeleteLocalRef(stop.classID);
        }
        env_->DeleteLocalRef(activity_);
    }

    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // POST when `postBody` is given, otherwise the plain request. The result map starts with
    // `given` (the native side's bound on the reply's body).
    Transfer run(const std::string& address, const std::map<std::string, std::string>& headers = {},
                 const char* postBody = nullptr, const std::map<std::string, std::string>& given = {})
    {
        jstring javaUrl = JniConvert::newJavaString(env_, address);
        jobject result = JniMap::newMap(env_, "java/util/HashMap", given);
        jobject stream = JniConvert::newByteArrayOutputStream(env_);
        // Headers travel on the POST path alone: the plain Java method has no parameter for them,
        // so any passed without a body are dropped.
        if (postBody == nullptr) {
            jmethodID method =
                env_->GetStaticMethodID(activity_, "processURLLoaderRequestJNI",
                                        "(Ljava/lang/String;Ljava/util/HashMap;Ljava/io/ByteArrayOutputStream;)V");
            env_->CallStaticVoidMethod(activity_, method, javaUrl, result, stream);
            // The transport must report failures through the result map, so an exception that
            // reaches native code counts as a test failure.
            EXPECT_FALSE(JniHelper::clearException(env_)) << "the transport threw";
        } else {
            jmethodID method = env_->GetStaticMethodID(activity_, "processURLLoaderPostRequestJNI",
                                                       "(Ljava/lang/String;Ljava/util/HashMap;Ljava/lang/String;Ljava/"
                                                       "util/HashMap;Ljava/io/ByteArrayOutputStream;)V");
            // Two parameters of the POST method are HashMaps, so the signature would not catch a
            // swap: request headers come second, the result map fourth.
            jobject headerMap = JniMap::newMap(env_, "java/util/HashMap", headers);
            jstring body = JniConvert::newJavaString(env_, postBody);
            env_->CallStaticVoidMethod(activity_, method, javaUrl, headerMap, body, result, stream);
            EXPECT_FALSE(JniHelper::clearException(env_)) << "the transport threw";
            env_->DeleteLocalRef(body);
            env_->DeleteLocalRef(headerMap);
        }
        // The answers are copied into C++ strings before the Java references are released. The map
        // read here is the one that carried `given` in.
        Transfer transfer{JniMap::get(env_, result, "success"), JniMap::get(env_, result, "status"),
                          JniConvert::streamBytes(env_, stream)};
        // Local references are released by hand, since this native code does not return to Java,
        // which is when the VM would free them.
        env_->DeleteLocalRef(stream);
        env_->DeleteLocalRef(result);
        env_->DeleteLocalRef(javaUrl);
        return transfer;
    }

    JNIEnv* env_ = nullptr;
    int port_ = 0;
    jclass activity_ = nullptr;
};

} // namespace

TEST_F(HttpTransport, ReportsStatusAndBody)
{
    struct Case {
        const char* path;
        const char* status;
        const char* body;
    };
    // Success means that a reply arrived, not that its status was good: the 404 row still expects
    // "true" and its body. The redirect row expects the final 200 and "hello", so redirects must
    // be followed.
    const Case cases[] = {
        {"/ok", "200", "hello"},
        {"/missing", "404", "not here"},
        {"/empty", "200", ""},
        {"/redirect", "200", "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Transfer transfer = run(url(c.path));
        EXPECT_EQ(transfer.success, "true");
        EXPECT_EQ(transfer.status, c.status);
        EXPECT_EQ(transfer.body, c.body);
    }
}

TEST_F(HttpTransport, PostCarriesHeadersAndBody)
{
    // The expected echo shows the method, the X-Sign header in lower case and the body. The emoji
    // must come back as the same four UTF-8 bytes; Java's modified UTF-8 would turn it into two
    // surrogates of three bytes each.
    Transfer transfer =
        run(url("/echo"), {{"X-Sign", "abc"}, {"Content-Type", "application/json"}}, "{\"name\":\"\xF0\x9F\x98\x89\"}");
    EXPECT_EQ(transfer.success, "true");
    EXPECT_EQ(transfer.status, "200");
    EXPECT_EQ(transfer.body, "POST {x-sign=abc} {\"name\":\"\xF0\x9F\x98\x89\"}");
}

TEST_F(HttpTransport, FailuresAreReportedInTheResultMap)
{
    const std::string refused = "http://127.0.0.1:" + std::to_string(fakeServerCall("closedPort")) + "/ok";
    // Three ways to get no HTTP reply: a port that refuses the connection, text that does not
    // parse as a URL, and a scheme other than HTTP. With no reply there is no status, hence the
    // empty string.
    for (const std::string& address : {refused, std::string("not a url"), std::string("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(address);
        Transfer transfer = run(address);
        EXPECT_EQ(transfer.success, "false");
        EXPECT_EQ(transfer.status, "");
        EXPECT_EQ(transfer.body, "");
    }
}

TEST_F(HttpTransport, UrlsAreNeverPrinted)
{
    JniMethodInfo start;
    JniMethodInfo stop;
    // Both lookups come before the capture starts, so a failed one cannot end the test with output
    // still being captured.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(start, "net/tessivane/testing/OutputCapture", "start", "()V"));
    ASSERT_TRUE(
        JniHelper::getStaticMethodInfo(stop, "net/tessivane/testing/OutputCapture", "stop", "()Ljava/lang/String;"));
    start.env->CallStaticVoidMethod(start.classID, start.methodID);
    EXPECT_FALSE(JniHelper::clearException(start.env));

    const std::string refused = "http://127.0.0.1:" + std::to_string(fakeServerCall("closedPort"));
    // One address that is answered, one that is refused and one with spaces in its query, so both
    // the normal and the error paths get a chance to print the address.
    for (const std::string& address : {url("/ok?access_token=SECRET"), refused + "/me?access_token=SECRET",
                                       std::string("http://127.0.0.1/me?access_token=SECRET and space")}) {
        run(address);
    }
    auto text = static_cast<jstring>(stop.env->CallStaticObjectMethod(stop.classID, stop.methodID));
    EXPECT_FALSE(JniHelper::clearException(stop.env));
    std::string printed = JniConvert::toStdString(stop.env, text);
    // Something must have been printed, or the two searches below would pass without proving
    // anything.
    EXPECT_NE(printed, "");
    EXPECT_EQ(printed.find("SECRET"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("127.0.0.1"), std::string::npos) << printed;
    stop.env->DeleteLocalRef(text);
    stop.env->DeleteLocalRef(stop.classID);
    start.env->DeleteLocalRef(start.classID);
}

TEST_F(HttpTransport, AServerThatNeverAnswersTimesOut)
{
    // The steady clock is not moved by changes to the system time.
    auto start = std::chrono::steady_clock::now();
    Transfer transfer = run(url("/hang"));
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(transfer.success, "false");
    EXPECT_EQ(transfer.body, "");
    // Bounded by the configured read time-out, far below the server's own 30 s.
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

TEST_F(HttpTransport, AReplyPastItsBoundFailsAloneAndTheNextIsAnswered)
{
    struct Case {
        const char* path;
        const char* bound;
        const char* success;
    };
    // 200 MB is three times the VM's heap; without a bound given the Java side keeps its own.
    const Case cases[] = {
        {"/large?bytes=209715200", nullptr, "false"},
        {"/large?bytes=209715200&chunked", nullptr, "false"},
        {"/large?bytes=1001", "1000", "false"},
        {"/large?bytes=1001&chunked", "1000", "false"},
        {"/large?bytes=1000", "1000", "true"},
        {"/large?bytes=1000&chunked", "1000", "true"},
        {"/large?bytes=1000", "not a number", "true"},
    };
    // The limit is inclusive: with a bound of 1000, a body of 1000 bytes passes and one of 1001
    // fails. Chunked replies announce no total length, so the bound has to hold while reading too.
    // A bound that is not a number must not make the request fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::map<std::string, std::string> given;
        if (c.bound != nullptr)
            given["maxBodyLength"] = c.bound;
        Transfer transfer = run(url(c.path), {}, nullptr, given);
        EXPECT_EQ(transfer.success, c.success);
        // An oversized body is dropped whole rather than cut at the bound, so a failed row yields
        // 0 bytes, not 1000.
        EXPECT_EQ(transfer.body.size(), transfer.success == "true" ? 1000u : 0u);
        // A second request after each row shows that the transport still works once a reply has
        // been refused.
        Transfer next = run(url("/ok"));
        EXPECT_EQ(next.success, "true");
        EXPECT_EQ(next.body, "hello");
    }
}
