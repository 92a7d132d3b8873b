#pragma once

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ManualClock.h"
#include "java/JavaDoubles.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/league/LeagueSettings.h"
#include "src/league/URLLoader.h"
#include "src/league/URLRequest.h"
#include "support/TemporaryDirectory.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// A fresh document and cache directory, a fixed clock at 2017-01-01 00:00 UTC and the generated
// assets. The league's singletons start afresh after every test.
class LeagueFixture : public ::testing::Test {
protected:
    static constexpr const char* kSalt = "test-salt-0123456789";

    void SetUp() override
    {
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        ASSERT_TRUE(files->setWritablePath(directory_.path()));
        // The picture cache keeps the directory it finds first, so it is one for the process.
        ASSERT_TRUE(files->setCachePath(cacheDirectory().path()));
        files->setSearchPaths({std::string(QUILLORA_ASSET_DIR) + "/"});
        engine::Clock::setCurrent(&clock());
        LeagueSettings::setSigningSalt(kSalt);
        // Made as the game makes it at launch: its key is read before the test's calls are recorded.
        StatisticsManager::sharedInstance();
        JavaDoubles::reset();
    }

    void TearDown() override
    {
        waitForQuietNetwork();
        callServer("stop", "()V");
        JavaDoubles::reset();
    }

    // Until the loader has run a marker request twice in a row with nothing between: a reply
    // may send a further request (the picture cache's next download) while the first marker
    // waits. The league's singletons go after the test, and no reply may reach them later.
    static void waitForQuietNetwork()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int quiet = 0; quiet < 2 && std::chrono::steady_clock::now() < deadline;) {
            const int before = JavaDoubles::callCount();
            auto done = std::make_shared<std::atomic<bool>>(false);
            // Refused at once, whichever transport runs it.
            auto* marker = new aux::URLRequest("http://127.0.0.1:1/", aux::URLRequest::GET);
            marker->setCallback([done](aux::URLResponse*) { *done = true; });
            aux::URLLoader::getInstance()->send(marker);
            if (!waitUntil([done] { return done->load(); }))
                return;
            quiet = JavaDoubles::callCount() == before + 1 ? quiet + 1 : 0;
        }
    }

public:
    // Polls (briefly) until `done` holds; false after five seconds.
    static bool waitUntil(const std::function<bool()>& done)
    {
        // Bounded, and long enough for a loaded machine running every test at once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

protected:
    // Repeats `send` until the fake server has seen `count` requests: a request whose reply is
    // still being handled counts as in flight, and a second one is dropped meanwhile.
    static bool sendUntilServerHas(size_t count, const std::function<void()>& send)
    {
        return waitUntil([&] {
            if (serverRequests().size() >= count)
                return true;
            send();
            return false;
        });
    }

    // Starts the fake league server with `salt` and points the league client at it.
    void startLeagueServer(const char* salt = kSalt)
    {
        JavaDoubles::useDesktopHttpTransport();
        JNIEnv* env = engine::JniHelper::getEnv();
        engine::JniMethodInfo info;
        ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kServer, "start", "(Ljava/lang/String;)I"));
        jstring text = engine::JniConvert::newJavaString(env, salt);
        const int port = env->CallStaticIntMethod(info.classID, info.methodID, text);
        ASSERT_FALSE(engine::JniHelper::clearException(env));
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(info.classID);
        ASSERT_GT(port, 0);
        LeagueSettings::setLeagueServerUrl("http://127.0.0.1:" + std::to_string(port));
    }

    static void reply(const char* path, const char* status, const std::string& body)
    {
        JNIEnv* env = engine::JniHelper::getEnv();
        engine::JniMethodInfo info;
        ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(
            info, kServer, "setReply", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"));
        jstring texts[3] = {engine::JniConvert::newJavaString(env, path),
                            engine::JniConvert::newJavaString(env, status),
                            engine::JniConvert::newJavaString(env, body)};
        env->CallStaticVoidMethod(info.classID, info.methodID, texts[0], texts[1], texts[2]);
        engine::JniHelper::clearException(env);
        for (jstring text : texts)
            env->DeleteLocalRef(text);
        env->DeleteLocalRef(info.classID);
    }

    // What the fake league server was asked, as "METHOD /path?query body".
    static std::vector<std::string> serverRequests()
    {
        std::vector<std::string> result;
        JNIEnv* env = engine::JniHelper::getEnv();
        engine::JniMethodInfo info;
        if (!engine::JniHelper::getStaticMethodInfo(info, kServer, "requests", "()[Ljava/lang/String;"))
            return result;
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(info.classID, info.methodID));
        engine::JniHelper::clearException(env);
        for (jsize i = 0; array != nullptr && i < env->GetArrayLength(array); ++i) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            result.push_back(engine::JniConvert::toStdString(env, text));
            env->DeleteLocalRef(text);
        }
        if (array != nullptr)
            env->DeleteLocalRef(array);
        env->DeleteLocalRef(info.classID);
        return result;
    }

    static int callServer(const char* method, const char* signature) { return callStatic(kServer, method, signature); }
    // A static Java method taking nothing; its int result, 0 for a void one, -1 when there is none.
    static int callStatic(const char* className, const char* method, const char* signature)
    {
        engine::JniMethodInfo info;
        if (!engine::JniHelper::getStaticMethodInfo(info, className, method, signature))
            return -1;
        int result = 0;
        if (signature[2] == 'I')
            result = info.env->CallStaticIntMethod(info.classID, info.methodID);
        else
            info.env->CallStaticVoidMethod(info.classID, info.methodID);
        engine::JniHelper::clearException(info.env);
        info.env->DeleteLocalRef(info.classID);
        return result;
    }

    // Outlives the test: a reply still on the network thread may read it.
    static engine::ManualClock& clock()
    {
        static engine::ManualClock* manual = new engine::ManualClock(1483228800);
        return *manual;
    }
    static UserDataManager* settings() { return UserDataManager::sharedInstance(); }
    static TemporaryDirectory& cacheDirectory()
    {
        static TemporaryDirectory directory;
        return directory;
    }

    static constexpr const char* kServer = "net/tessivane/testing/FakeLeagueServer";
    TemporaryDirectory directory_;
};
