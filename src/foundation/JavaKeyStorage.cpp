/*
 * Reads and writes named texts through static methods of the Java activity, with FileKeyStorage as
 * the source of older keys. readText asks Java first; when that yields nothing it takes the file's
 * text, hands it to writeText, deletes the file after a successful store and reads the key back to
 * confirm it. A Java exception in either direction is cleared and reported as false.
 */
#include "src/foundation/JavaKeyStorage.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/FileUtils.h"
#include "src/foundation/FileKeyStorage.h"

namespace {

const char kActivity[] = "net/tessivane/quillora/Quillora";
const char kReadSignature[] = "(Ljava/lang/String;)Ljava/lang/String;";
const char kWriteSignature[] = "(Ljava/lang/String;Ljava/lang/String;)Z";

} // namespace

// Looks up the reading method only, so writeText can still return false for want of storeKeyJni
// when this is true.
bool JavaKeyStorage::isAvailable()
{
    if (engine::JniHelper::getJavaVM() == nullptr) {
        return false;
    }
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kActivity, "getStoredKeyJni", kReadSignature)) {
        return false;
    }
    info.env->DeleteLocalRef(info.classID);
    return true;
}

bool JavaKeyStorage::readJavaText(const std::string& name, std::string& text)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kActivity, "getStoredKeyJni", kReadSignature)) {
        return false;
    }
    jstring javaName = engine::JniConvert::newJavaString(info.env, name);
    auto stored = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, javaName));
    // Cleared before the string conversion and the later JNI calls, which must not run with an
    // exception pending. A throw counts as no stored key and leaves text untouched.
    const bool threw = engine::JniHelper::clearException(info.env);
    const bool found = !threw && stored != nullptr;
    if (found) {
        text = engine::JniConvert::toStdString(info.env, stored);
    }
    if (stored != nullptr) {
        info.env->DeleteLocalRef(stored);
    }
    if (javaName != nullptr) {
        info.env->DeleteLocalRef(javaName);
    }
    info.env->DeleteLocalRef(info.classID);
    return found;
}

bool JavaKeyStorage::readText(const std::string& name, std::string& text)
{
    if (readJavaText(name, text)) {
        return true;
    }
    FileKeyStorage file;
    // An empty file counts as no key, so it is neither moved nor deleted.
    if (!file.readText(name, text) || text.empty()) {
        return false;
    }
    // The file goes only once the Java side holds the key; until then it stays the only copy.
    if (writeText(name, text)) {
        engine::FileUtils::sharedFileUtils()->removeFile(FileKeyStorage::pathFor(name));
        // A Java side that keeps its copy in this very file has just lost it: put it back.
        std::string moved;
        if (!readJavaText(name, moved) || moved != text) {
            file.writeText(name, text);
        }
    }
    // True even when the move failed: text already holds the key, and the next read tries the move
    // again.
    return true;
}

bool JavaKeyStorage::writeText(const std::string& name, const std::string& text)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kActivity, "storeKeyJni", kWriteSignature)) {
        return false;
    }
    jstring javaName = engine::JniConvert::newJavaString(info.env, name);
    jstring javaText = engine::JniConvert::newJavaString(info.env, text);
    const bool stored = info.env->CallStaticBooleanMethod(info.classID, info.methodID, javaName, javaText) == JNI_TRUE;
    const bool threw = engine::JniHelper::clearException(info.env);
    for (jstring local : {javaName, javaText}) {
        if (local != nullptr) {
            info.env->DeleteLocalRef(local);
        }
    }
    info.env->DeleteLocalRef(info.classID);
    return stored && !threw;
}
