#include "LeagueFixture.h"

#include "src/league/CachedImageManager.h"
#include "src/league/URLLoader.h"
#include "src/league/URLRequest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

class CachedImageManagerTest : public LeagueFixture {
protected:
    void TearDown() override
    {
        callStatic("net/tessivane/testing/FakeHttpServer", "stop", "()V");
        LeagueFixture::TearDown();
    }
    static CachedImageManager* cache() { return CachedImageManager::sharedInstance(); }
    // Requests run one at a time, so once a request sent now is answered, every earlier one
    // and its callback are done.
    static void drainLoader()
    {
        auto drained = std::make_shared<std::atomic<bool>>(false);
        auto* marker = new aux::URLRequest("http://h/marker", aux::URLRequest::GET);
        marker->setCallback([drained](aux::URLResponse*) { *drained = true; });
        aux::URLLoader::getInstance()->send(marker);
        ASSERT_TRUE(waitUntil([drained] { return drained->load(); }));
    }
};

} // namespace

TEST_F(CachedImageManagerTest, IdsThatWouldLeaveTheCacheDirectoryAreRefused)
{
    const std::string directory = cache()->getCacheDirectory();
    const int callsBefore = JavaDoubles::callCount();
    EXPECT_EQ(directory, cacheDirectory().path() + "fbimagecache/");
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    // A picture planted just outside, where "../x" would point.
    engine::FileUtils::sharedFileUtils()->writeStringToFile("planted", cacheDirectory().path() + "x.jpg");
    const char* refused[] = {"",      "../x", "..",     ".",    "a/b",          "/etc/passwd",
                             "x.jpg", "1 2",  "%2e%2e", "a\\b", "1?type=large", "a\nb"};
    for (const char* id : refused) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(CachedImageManager::isValidFacebookId(id));
        EXPECT_EQ(cache()->getCachedImageFilePath(id), "");
        cache()->cacheFacebookUserPictureAsynchronously(id);
        cache()->deleteCachedPicture(id);
    }
    EXPECT_FALSE(CachedImageManager::isValidFacebookId(std::string(65, '1')));
    EXPECT_EQ(JavaDoubles::callCount(), callsBefore) << "no download was asked for";
    EXPECT_TRUE(std::filesystem::exists(cacheDirectory().path() + "x.jpg"));

    engine::FileUtils::sharedFileUtils()->writeStringToFile("jpeg", directory + "10205_ab-C.jpg");
    EXPECT_EQ(cache()->getCachedImageFilePath("10205_ab-C"), directory + "10205_ab-C.jpg");
    cache()->deleteCachedPicture("10205_ab-C");
    EXPECT_EQ(cache()->getCachedImageFilePath("10205_ab-C"), "");
}

TEST_F(CachedImageManagerTest, OnlyPlainJfifCounts)
{
    const unsigned char jfif[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00};
    const unsigned char exif[] = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00};
    EXPECT_TRUE(CachedImageManager::isJPEGImage(jfif, sizeof jfif));
    EXPECT_TRUE(CachedImageManager::isJPEGImage(jfif, 10));
    EXPECT_FALSE(CachedImageManager::isJPEGImage(jfif, 9));
    EXPECT_FALSE(CachedImageManager::isJPEGImage(exif, sizeof exif));
    EXPECT_FALSE(CachedImageManager::isJPEGImage(nullptr, 20));
}

TEST_F(CachedImageManagerTest, FailedDownloadLeavesNoFileAndFreesItsSlot)
{
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "404:gone");
    cache()->cacheFacebookUserPictureAsynchronously("404");
    // Requests run one at a time, so once this one is answered the download's reply was handled.
    std::atomic<bool> drained{false};
    auto* marker = new aux::URLRequest("http://h/marker", aux::URLRequest::GET);
    marker->setCallback([&drained](aux::URLResponse*) { drained = true; });
    aux::URLLoader::getInstance()->send(marker);
    ASSERT_TRUE(waitUntil([&drained] { return drained.load(); }));
    // A second picture still starts: the slot came free.
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "200:not a jpeg");
    ASSERT_TRUE(waitUntil([] {
        cache()->cacheFacebookUserPictureAsynchronously("200");
        return cache()->hasPictureJustCachedSuccess("200");
    }));
    EXPECT_FALSE(cache()->hasPictureJustCachedSuccess("404"));
    EXPECT_EQ(cache()->getCachedImageFilePath("404"), "");
    const std::string stored = cache()->getCachedImageFilePath("200");
    ASSERT_NE(stored, "");
    EXPECT_EQ(engine::FileUtils::sharedFileUtils()->getDataFromFile(stored),
              engine::FileUtils::sharedFileUtils()->getDataFromFile("facebook_default_picture.jpg"));
    cache()->removeHaveJustCachedUserID("200");
    EXPECT_FALSE(cache()->hasPictureJustCachedSuccess("200"));
}

TEST_F(CachedImageManagerTest, APicturePastItsBoundIsNotStoredAndTheNextOneIs)
{
    // The desktop transport against the local fake server, whose "/large" answers a body of the
    // asked length; the id and the rest of the picture's URL follow in its query.
    JavaDoubles::useDesktopHttpTransport();
    const int port = callStatic("net/tessivane/testing/FakeHttpServer", "start", "()I");
    ASSERT_GT(port, 0);
    auto graph = [port](int bytes) {
        return "http://127.0.0.1:" + std::to_string(port) + "/large?bytes=" + std::to_string(bytes) + "&id=";
    };
    ASSERT_EQ(callStatic("net/tessivane/testing/OutputCapture", "start", "()V"), 0);
    LeagueSettings::setSocialGraphUrl(graph(CachedImageManager::kMaxPictureLength + 1));
    cache()->cacheFacebookUserPictureAsynchronously("1001");
    LeagueSettings::setSocialGraphUrl(graph(CachedImageManager::kMaxPictureLength));
    ASSERT_TRUE(waitUntil([] {
        cache()->cacheFacebookUserPictureAsynchronously("1002");
        return cache()->hasPictureJustCachedSuccess("1002");
    }));
    engine::JniMethodInfo stop;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(stop, "net/tessivane/testing/OutputCapture", "stop",
                                                       "()Ljava/lang/String;"));
    auto text = static_cast<jstring>(stop.env->CallStaticObjectMethod(stop.classID, stop.methodID));
    engine::JniHelper::clearException(stop.env);
    const std::string printed = engine::JniConvert::toStdString(stop.env, text);
    stop.env->DeleteLocalRef(text);
    stop.env->DeleteLocalRef(stop.classID);
    EXPECT_NE(printed.find("reply body over 1048576 bytes"), std::string::npos) << printed;
    EXPECT_FALSE(cache()->hasPictureJustCachedSuccess("1001"));
    EXPECT_EQ(cache()->getCachedImageFilePath("1001"), "");
    // A body of exactly the bound passes; it is no JFIF, so the default picture stands in.
    EXPECT_NE(cache()->getCachedImageFilePath("1002"), "");
}

TEST_F(CachedImageManagerTest, OneDownloadPerIdAtATime)
{
    // The loader's one thread is held by a request of its own while the pictures are asked for.
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    bool release = false;
    auto* hold = new aux::URLRequest("http://h/hold", aux::URLRequest::GET);
    hold->setCallback([&](aux::URLResponse*) {
        std::unique_lock<std::mutex> lock(mutex);
        holding = true;
        released.wait(lock, [&] { return release; });
    });
    aux::URLLoader::getInstance()->send(hold);
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return holding;
    }));
    for (int i = 0; i < 5; ++i) {
        cache()->cacheFacebookUserPictureAsynchronously("3001");
        cache()->cacheFacebookUserPictureAsynchronously("3002");
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    auto pictureRequests = [](const std::string& id) {
        int count = 0;
        for (const std::string& call : JavaDoubles::calls())
            count += call.find("/" + id + "/picture") != std::string::npos ? 1 : 0;
        return count;
    };
    drainLoader();
    EXPECT_EQ(pictureRequests("3001"), 1);
    EXPECT_EQ(pictureRequests("3002"), 1);
    // Once that download has ended (failed: no answer), the picture may be asked for again.
    cache()->cacheFacebookUserPictureAsynchronously("3001");
    drainLoader();
    EXPECT_EQ(pictureRequests("3001"), 2);
}

TEST_F(CachedImageManagerTest, ARemovedUndecodablePictureIsNotFetchedAgain)
{
    const std::string file = cache()->getCacheDirectory() + "4001.jpg";
    ASSERT_TRUE(engine::FileUtils::sharedFileUtils()->writeStringToFile("damaged", file));
    ASSERT_EQ(cache()->getCachedImageFilePath("4001"), file);
    cache()->removeUndecodablePicture("4001");
    EXPECT_FALSE(engine::FileUtils::sharedFileUtils()->isFileExist(file));
    EXPECT_EQ(cache()->getCachedImageFilePath("4001"), "");
    cache()->cacheFacebookUserPictureAsynchronously("4001");
    drainLoader();
    for (const std::string& call : JavaDoubles::calls())
        EXPECT_EQ(call.find("4001"), std::string::npos) << call;
    // Only that id: another missing picture is still fetched.
    cache()->cacheFacebookUserPictureAsynchronously("4002");
    drainLoader();
    const std::vector<std::string> calls = JavaDoubles::calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.find("/4002/picture") != std::string::npos; }));
}

TEST_F(CachedImageManagerTest, TenDownloadsAtATimeTheRestStartOneByOneSortedFirst)
{
    // Not a JFIF body: the default picture is stored under each id.
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "200:not a jpeg");
    // Requests run one at a time: one whose callback waits holds every later one in the queue.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    auto* holder = new aux::URLRequest("http://h/holder", aux::URLRequest::GET);
    holder->setCallback([released](aux::URLResponse*) { released.wait_for(std::chrono::seconds(20)); });
    aux::URLLoader::getInstance()->send(holder);

    std::vector<std::string> ids;
    for (int i = 15; i >= 1; --i)
        ids.push_back("cap" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    for (const std::string& id : ids)
        cache()->deleteCachedPicture(id);
    // Asked for from cap15 down to cap01: cap15 to cap06 are sent, the rest wait; cap03 is asked
    // for twice while it waits.
    for (const std::string& id : ids)
        cache()->cacheFacebookUserPictureAsynchronously(id);
    cache()->cacheFacebookUserPictureAsynchronously("cap03");
    release->set_value();
    ASSERT_TRUE(waitUntil([&ids] {
        for (const std::string& id : ids)
            if (!cache()->hasPictureJustCachedSuccess(id))
                return false;
        return true;
    }));

    std::vector<std::string> fetched;
    for (const std::string& call : JavaDoubles::calls()) {
        const size_t at = call.find("/cap");
        if (call.rfind("Quillora.processURLLoaderRequestJNI(", 0) == 0 && at != std::string::npos)
            fetched.push_back(call.substr(at + 1, 5));
    }
    // Each id once: cap03, asked again while it waited, did not start a second download. The
    // loader's queue has no order among equal requests, so only the first to run is known: one
    // of the ten sent at once, since the five that waited start only as downloads end.
    ASSERT_EQ(fetched.size(), ids.size());
    std::vector<std::string> sorted = fetched;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_GT(fetched.front(), "cap05") << fetched.front();
    for (const std::string& id : ids) {
        EXPECT_NE(cache()->getCachedImageFilePath(id), "") << id;
        cache()->removeHaveJustCachedUserID(id);
        cache()->deleteCachedPicture(id);
    }
}
