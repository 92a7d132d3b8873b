/*
 * Gives the test process a fresh temporary directory and starts the JVM on it, then deletes the
 * directory at the end. SetUp has to run before anything reads dataDir(), as it fills the string
 * the other methods share.
 */
#include "java/JvmTestEnvironment.h"

#include "engine/jni/EmbeddedJvm.h"
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

std::string documentDirectory;

} // namespace

void JvmTestEnvironment::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillora-jni-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X's in place, so it needs a writable, terminated
    // buffer.
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    documentDirectory = name.data();

    // Where the VM keeps its crash log, should a test crash it.
    engine::FileUtils::sharedFileUtils()->setCachePath(documentDirectory + "/cache/");
    std::string error;
    JavaVM* vm = engine::EmbeddedJvm::start(QUILLORA_TEST_DOUBLES_JAR, &error,
                                            {"-Xcheck:jni", "-Dquillora.dataDir=" + documentDirectory,
                                             "-Dquillora.http.connectTimeoutMs=3000",
                                             "-Dquillora.http.readTimeoutMs=" + std::to_string(kReadTimeoutMs)});
    ASSERT_NE(vm, nullptr) << error;
}

void JvmTestEnvironment::TearDown()
{
    // With an error code, a failed removal does not throw.
    std::error_code ignored;
    std::filesystem::remove_all(documentDirectory, ignored);
}

const std::string& JvmTestEnvironment::dataDir()
{
    return documentDirectory;
}
