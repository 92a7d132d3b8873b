/*
 * Downloads files through the game's asynchronous manager and checks what its observers are told.
 * A prepared answer, written as status, colon and body, takes the place of the network. Outcomes
 * are delivered while director frames are stepped, so the wait pumps frames until enough of them
 * have been recorded.
 */
#include "LeagueFixture.h"

#include "engine/base/Director.h"
#include "src/league/FileDownloadManager.h"
#include "src/league/FileDownloadStateObserver.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class RecordingObserver : public FileDownloadStateObserver {
public:
    void onFileDownloaded(const std::string& url, const std::string& fileName, const std::string& path) override
    {
        told.push_back("done " + url + " " + fileName + " " + path);
    }
    void onFileDownloadFailed(const std::string& fileName) override { told.push_back("failed " + fileName); }
    std::vector<std::string> told;
};

class FileDownloadManagerTest : public LeagueFixture {
protected:
    // The manager is shared and the observer is a fixture member, so it has to be taken off before
    // the fixture is destroyed, also when an ASSERT ends the test early.
    void TearDown() override
    {
        FileDownloadManager::sharedInstance()->removeObserver(&observer_);
        LeagueFixture::TearDown();
    }
    // Frames until the observer has heard `count` outcomes (bounded).
    bool heard(size_t count)
    {
        return waitUntil([this, count] {
            director()->stepFrame(1.0f / 60.0f);
            return observer_.told.size() >= count;
        });
    }
    static engine::Director* director() { return engine::Director::sharedDirector(); }
    RecordingObserver observer_;
};

} // namespace

TEST_F(FileDownloadManagerTest, ObserversHearEachDownloadOnTheRenderingThread)
{
    FileDownloadManager* downloads = FileDownloadManager::sharedInstance();
    downloads->addObserver(&observer_);
    // Adding the same observer again must not double the notice: the comparison below expects
    // exactly one entry.
    downloads->addObserver(&observer_);
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "200:file body");
    downloads->downloadFileFromURLAsynchronously("files.test/a.bin", "a.bin");
    ASSERT_TRUE(heard(1));
    const std::string path = cacheDirectory().path() + "a.bin";
    EXPECT_EQ(observer_.told, std::vector<std::string>{"done files.test/a.bin a.bin " + path}) << "told once";
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "file body");
    bool asked = false;
    for (const std::string& call : JavaDoubles::calls())
        asked = asked || call.find("http://files.test/a.bin") != std::string::npos;
    EXPECT_TRUE(asked) << "plain HTTP is put in front";

    // A status other than 200 and a 200 with an empty body both count as failures.
    for (const char* answer : {"404:gone", "200:"}) {
        observer_.told.clear();
        JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", answer);
        downloads->downloadFileFromURLAsynchronously("files.test/b.bin", "b.bin");
        ASSERT_TRUE(heard(1)) << answer;
        EXPECT_EQ(observer_.told, std::vector<std::string>{"failed b.bin"}) << answer;
    }
    // Nothing is asserted about the null URL beyond surviving the call, as the record is cleared
    // right after.
    downloads->downloadFileFromURLAsynchronously(nullptr, "c.bin");
    downloads->removeObserver(&observer_);
    observer_.told.clear();
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "200:x");
    downloads->downloadFileFromURLAsynchronously("files.test/d.bin", "d.bin");
    // There is no outcome to wait for, so a fixed thirty frames give a stray notice the chance to
    // show up.
    for (int i = 0; i < 30; ++i)
        director()->stepFrame(1.0f / 60.0f);
    EXPECT_TRUE(observer_.told.empty()) << "a removed observer hears nothing";
}
