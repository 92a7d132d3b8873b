/*
 * Exercises the shared file helper on real files in a temporary directory. Writes are expected to
 * go through a sibling file ending in ".tmp" that replaces the target only when complete, so tests
 * check both the target's content and that no temporary is left. Other tests cover lookup through
 * search paths, and creating and removing directories. The helper is one shared object, so the
 * fixture takes back the write function and search paths after each test.
 */
#include "engine/platform/FileUtils.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <thread>

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A failing write function left in place would break each later write in the process.
        files_->setWriteFunction(nullptr);
        files_->setSearchPaths({});
    }

    // Joined without a separator, so the directory path has to end with a slash.
    std::string path(const std::string& name) const { return dir_.path() + name; }

    FileUtils* files_ = FileUtils::sharedFileUtils();
    TemporaryDirectory dir_;
};

TEST_F(FileUtilsTest, RoundTripsBytesAndReplacesWholeFile)
{
    // Zero bytes, 255 and a newline show that the content goes by length and is not treated as
    // text.
    const std::vector<unsigned char> bytes = {0, 1, 2, 255, 0, '\n', 'x'};
    ASSERT_TRUE(files_->writeDataToFile(bytes, path("a.bin")));
    EXPECT_EQ(files_->getDataFromFile(path("a.bin")), bytes);

    // Shorter than the 7 bytes before it, so a tail of the old content would show.
    ASSERT_TRUE(files_->writeStringToFile("short", path("a.bin")));
    EXPECT_EQ(files_->getStringFromFile(path("a.bin")), "short");

    ASSERT_TRUE(files_->writeStringToFile("", path("a.bin")));
    // An empty file reads the same as a missing one, so its existence is checked separately.
    EXPECT_TRUE(files_->isFileExist(path("a.bin")));
    EXPECT_EQ(files_->getStringFromFile(path("a.bin")), "");
    EXPECT_FALSE(files_->isFileExist(path("a.bin.tmp")));
}

TEST_F(FileUtilsTest, MissingFileReadsEmpty)
{
    EXPECT_TRUE(files_->getDataFromFile(path("missing")).empty());
    EXPECT_EQ(files_->getStringFromFile(path("missing")), "");
    // A directory reads as empty too.
    EXPECT_EQ(files_->getStringFromFile(dir_.path()), "");
}

TEST_F(FileUtilsTest, FailedWriteKeepsOldFileAndRemovesTemporary)
{
    ASSERT_TRUE(files_->writeStringToFile("old content", path("settings.json")));

    struct Case {
        const char* name;
        FileUtils::WriteFunction write;
    };
    // The three ways a write can fail: an error at once, an error after part of the data, and no
    // progress at all. Returning 0 sets no error, yet must end as a failure and not as endless
    // retries.
    const Case cases[] = {
        {"disk full at once",
         [](int, const void*, size_t) -> ssize_t {
             errno = ENOSPC;
             return -1;
         }},
        {"disk full after a short write",
         [calls = 0](int fd, const void* data, size_t size) mutable -> ssize_t {
             // The first call really writes half, 12 of the 25 bytes, so the temporary holds
             // partial data when the second call fails.
             if (calls++ > 0) {
                 errno = ENOSPC;
                 return -1;
             }
             return ::write(fd, data, size / 2);
         }},
        {"writes nothing", [](int, const void*, size_t) -> ssize_t { return 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files_->setWriteFunction(c.write);
        EXPECT_FALSE(files_->writeStringToFile("a much longer new content", path("settings.json")));
        EXPECT_EQ(files_->getStringFromFile(path("settings.json")), "old content");
        EXPECT_FALSE(files_->isFileExist(path("settings.json.tmp")));
    }
}

TEST_F(FileUtilsTest, FailedRenameOrMissingDirectoryLeavesNoTemporary)
{
    // The target is a directory with something in it, which a file cannot be renamed over. The
    // write therefore fails at its last step, with the temporary already complete.
    ASSERT_TRUE(files_->createDirectory(path("occupied/inner")));
    EXPECT_FALSE(files_->writeStringToFile("x", path("occupied")));
    EXPECT_TRUE(files_->isDirectoryExist(path("occupied/inner")));
    EXPECT_FALSE(files_->isFileExist(path("occupied.tmp")));

    // Writing does not create missing parent directories.
    EXPECT_FALSE(files_->writeStringToFile("x", path("no/such/dir/file")));
    EXPECT_FALSE(files_->isDirectoryExist(path("no")));
}

TEST_F(FileUtilsTest, StaleTemporaryDoesNotLendItsPermissions)
{
    // Plants a file readable by others exactly where the next write puts its temporary. Opening an
    // existing file keeps its mode, so reusing it would give the secret 0644.
    ASSERT_TRUE(files_->writeStringToFile("stale", path("key.tmp"), 0644));
    ASSERT_TRUE(files_->writeStringToFile("secret", path("key"), 0600));
    struct stat info {};
    ASSERT_EQ(::stat(path("key").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(files_->isFileExist(path("key.tmp")));
}

TEST_F(FileUtilsTest, SearchPathsFirstHitWins)
{
    ASSERT_TRUE(files_->createDirectory(path("first")));
    ASSERT_TRUE(files_->createDirectory(path("second/sub")));
    ASSERT_TRUE(files_->writeStringToFile("1", path("first/both.txt")));
    ASSERT_TRUE(files_->writeStringToFile("2", path("second/both.txt")));
    ASSERT_TRUE(files_->writeStringToFile("2", path("second/sub/only.txt")));

    // One path comes without its slash and is returned with it, since names are appended directly.
    files_->setSearchPaths({path("first"), path("second/")});
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{path("first/"), path("second/")}));
    EXPECT_EQ(files_->fullPathForFilename("both.txt"), path("first/both.txt"));
    EXPECT_EQ(files_->fullPathForFilename("sub/only.txt"), path("second/sub/only.txt"));
    // A name found nowhere comes back unchanged, so callers cannot tell a miss from the result
    // alone and have to check existence.
    EXPECT_EQ(files_->fullPathForFilename("missing.txt"), "missing.txt");
    EXPECT_FALSE(files_->isFileExist("missing.txt"));
    // Absolute paths skip the search and come back as given, whether or not they exist.
    EXPECT_EQ(files_->fullPathForFilename(path("first/both.txt")), path("first/both.txt"));
    EXPECT_EQ(files_->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_TRUE(files_->isFileExist("both.txt"));
    EXPECT_TRUE(files_->isDirectoryExist("sub"));
    EXPECT_FALSE(files_->isFileExist("sub"));
    EXPECT_EQ(files_->getStringFromFile("both.txt"), "1");

    // A new order must not be answered from what the old one found.
    files_->setSearchPaths({path("second")});
    EXPECT_EQ(files_->fullPathForFilename("both.txt"), path("second/both.txt"));

    // A file that appears later is found.
    files_->addSearchPath(path("first"));
    ASSERT_TRUE(files_->writeStringToFile("new", path("first/late.txt")));
    EXPECT_EQ(files_->fullPathForFilename("late.txt"), path("first/late.txt"));
}

TEST_F(FileUtilsTest, DirectoriesAndRemoval)
{
    ASSERT_TRUE(files_->createDirectory(path("a/b/c")));
    EXPECT_TRUE(files_->isDirectoryExist(path("a/b/c")));
    // Creating a directory that is already there succeeds, but a file of that name, as below,
    // makes it fail.
    EXPECT_TRUE(files_->createDirectory(path("a/b/c")));
    ASSERT_TRUE(files_->writeStringToFile("x", path("a/b/c/f")));
    EXPECT_FALSE(files_->createDirectory(path("a/b/c/f")));

    // Each removal handles its own kind: removing a directory refuses a file. Removing something
    // already gone reports false.
    EXPECT_FALSE(files_->removeDirectory(path("a/b/c/f")));
    EXPECT_TRUE(files_->removeFile(path("a/b/c/f")));
    EXPECT_FALSE(files_->removeFile(path("a/b/c/f")));
    ASSERT_TRUE(files_->writeStringToFile("x", path("a/b/c/g")));
    // Removes the whole tree, including the file just written three levels down.
    EXPECT_TRUE(files_->removeDirectory(path("a")));
    EXPECT_FALSE(files_->isDirectoryExist(path("a")));
    EXPECT_FALSE(files_->removeDirectory(path("a")));

    ASSERT_TRUE(files_->writeStringToFile("x", path("from")));
    EXPECT_TRUE(files_->renameFile(path("from"), path("to")));
    EXPECT_FALSE(files_->isFileExist(path("from")));
    EXPECT_EQ(files_->getStringFromFile(path("to")), "x");
}

TEST_F(FileUtilsTest, DocumentAndCacheDirectoriesEndWithSlashAndExist)
{
    // Kept so the shared helper can get its own directories back after the test has pointed it
    // elsewhere.
    const std::string writable = files_->getWritablePath();
    const std::string cache = files_->getCachePath();
    // Setting a directory also creates it, with its missing parents, and adds the final slash when
    // there is none.
    ASSERT_TRUE(files_->setWritablePath(path("data")));
    ASSERT_TRUE(files_->setCachePath(path("cache/deep/")));
    EXPECT_EQ(files_->getWritablePath(), path("data/"));
    EXPECT_EQ(files_->getCachePath(), path("cache/deep/"));
    EXPECT_TRUE(files_->isDirectoryExist(path("data")));
    EXPECT_TRUE(files_->isDirectoryExist(path("cache/deep")));
    files_->setWritablePath(writable);
    files_->setCachePath(cache);
    EXPECT_EQ(writable.back(), '/');
    EXPECT_EQ(cache.back(), '/');
}

TEST_F(FileUtilsTest, ConcurrentWritersOfOneFileLeaveOneWholeContent)
{
    // The contents differ in letter and length, so a mixed or cut-off file matches neither.
    const std::string a(10000, 'a');
    const std::string b(20000, 'b');
    auto writer = [&](const std::string& content) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_TRUE(files_->writeStringToFile(content, path("shared")));
            // The read may return the other thread's content, so either whole text is accepted.
            std::string read = files_->getStringFromFile(path("shared"));
            EXPECT_TRUE(read == a || read == b);
        }
    };
    std::thread first(writer, a);
    std::thread second(writer, b);
    // Both threads use the strings above by reference, so they must finish before the test
    // returns.
    first.join();
    second.join();
    EXPECT_FALSE(files_->isFileExist(path("shared.tmp")));
}

} // namespace
