#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniMap.h"
#include "java/JavaDoubles.h"

#include <gtest/gtest.h>

using engine::JniConvert;
using engine::JniHelper;
using engine::JniMap;
using engine::JniMethodInfo;

namespace {

// What an analytics bridge does per event: look up, convert, call, release.
void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/AnalyticsFlurry", "logEventJni",
                                        "(Ljava/lang/String;Ljava/util/Hashtable;)V")) {
        return;
    }
    jstring javaName = JniConvert::newJavaString(info.env, name);
    jobject table = JniMap::newMap(info.env, "java/util/Hashtable", parameters);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, javaName, table);
    JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(table);
    info.env->DeleteLocalRef(javaName);
    info.env->DeleteLocalRef(info.classID);
}

// What the version bridge does: a string comes back and is converted.
std::string appVersion()
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/Quillora", "getAppVersionJNI",
                                        "()Ljava/lang/String;")) {
        return {};
    }
    auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    JniHelper::clearException(info.env);
    std::string result = JniConvert::toStdString(info.env, text);
    if (text != nullptr) {
        info.env->DeleteLocalRef(text);
    }
    info.env->DeleteLocalRef(info.classID);
    return result;
}

} // namespace

// A leaked local reference keeps its object alive until the thread detaches, so 10,000 calls with
// 4 KB payloads would leave tens of megabytes on the heap.
TEST(JniLocalReferences, TenThousandBridgeCallsLeaveNothingBehind)
{
    JavaDoubles::reset();
    const std::string payload(4096, 'x');
    JavaDoubles::setAnswer("Quillora.getAppVersionJNI", payload);
    JavaDoubles::setKeepCalls(false);
    logEvent("warm-up", {{"key", payload}});
    EXPECT_EQ(appVersion(), payload);
    long long before = JavaDoubles::usedHeapAfterGc();

    for (int i = 0; i < 10000; ++i) {
        logEvent("event \xF0\x9F\x98\x89", {{"key", payload}, {"index", std::to_string(i)}});
        ASSERT_EQ(appVersion().size(), payload.size());
    }

    long long after = JavaDoubles::usedHeapAfterGc();
    EXPECT_EQ(JavaDoubles::callCount(), 20002);
    EXPECT_LT(after - before, 4 * 1024 * 1024) << "heap grew from " << before << " to " << after;
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
}
