/*
 * Checks the conversions between C++ and Java values: strings, float and byte arrays, byte streams
 * and string maps. Most tests send a value into Java and read it back, and some also ask Java
 * itself about it, or read the call log of the doubles, so that two matching mistakes in the
 * converters cannot cancel out. Null and empty inputs are covered as well, since the converters
 * must give a defined result for them.
 */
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

// Asks Java for the length, which counts UTF-16 units and does not depend on the converter under
// test.
int javaLength(JNIEnv* env, jstring text)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jint length = env->CallIntMethod(text, env->GetMethodID(stringClass, "length", "()I"));
    EXPECT_FALSE(JniHelper::clearException(env));
    env->DeleteLocalRef(stringClass);
    return length;
}

} // namespace

TEST(JniConvert, StringsSurviveAnyUtf8)
{
    struct Case {
        std::string text;
        int utf16Length;
    };
    // The last row passes its length, 3 + 1 + 6 = 10, because a plain literal would end at the
    // zero byte. In the mixed row 5 letters, 2 surrogates and 1 heart make 8 units.
    const Case cases[] = {
        {"", 0},
        {"plain ascii", 11},
        {"caf\xC3\xA9", 4},
        {"\xE2\x9D\xA4", 1},                      // U+2764, three bytes
        {"\xF0\x9F\x98\x89", 2},                  // U+1F609, four bytes: a surrogate pair in Java
        {"Spin!\xF0\x9F\x98\x8B\xE2\x9D\xA4", 8}, // mixed, as the notification texts are
        {std::string("nul\0inside", 10), 10},     // modified UTF-8 would encode the zero differently
    };
    JNIEnv* env = JniHelper::getEnv();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        jstring javaText = JniConvert::newJavaString(env, c.text);
        ASSERT_NE(javaText, nullptr);
        EXPECT_EQ(javaLength(env, javaText), c.utf16Length);
        EXPECT_EQ(JniConvert::toStdString(env, javaText), c.text);
        env->DeleteLocalRef(javaText);
    }
}

TEST(JniConvert, InvalidUtf8BecomesReplacementCharacters)
{
    JNIEnv* env = JniHelper::getEnv();
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one. The bad byte FF must come back as EF BF BD, the UTF-8 form of U+FFFD, with its
    // neighbours intact.
    jstring javaText = JniConvert::newJavaString(env, "a\xFF"
                                                      "b");
    ASSERT_NE(javaText, nullptr);
    EXPECT_EQ(JniConvert::toStdString(env, javaText), "a\xEF\xBF\xBD"
                                                      "b");
    env->DeleteLocalRef(javaText);
    EXPECT_EQ(JniConvert::toStdString(env, nullptr), "");
}

TEST(JniConvert, FloatArrayFromJava)
{
    struct Case {
        const char* answer;
        std::vector<float> expected;
    };
    // A null answer means that none is set, in which case the double is expected to return a null
    // array; an empty answer gives an array with no elements.
    const Case cases[] = {{"0.3,0,0.7,0.05", {0.3f, 0.0f, 0.7f, 0.05f}}, {"", {}}, {nullptr, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer != nullptr ? c.answer : "null");
        // Without the reset, the null row could still see the answer set by the row before it.
        JavaDoubles::reset();
        if (c.answer != nullptr) {
            JavaDoubles::setAnswer("Quillora.getTopCutoutAreaRectFactor", c.answer);
        }
        JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/Quillora",
                                                   "getTopCutoutAreaRectFactor", "()[F"));
        auto array = static_cast<jfloatArray>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
        EXPECT_FALSE(JniHelper::clearException(info.env));
        // Null and empty both convert to an empty vector, so the difference is checked here, on
        // the Java reference.
        EXPECT_EQ(array == nullptr, c.answer == nullptr);
        EXPECT_EQ(JniConvert::toFloatVector(info.env, array), c.expected);
        if (array != nullptr) {
            info.env->DeleteLocalRef(array);
        }
        info.env->DeleteLocalRef(info.classID);
    }
}

TEST(JniConvert, ByteArraysAndStreamsKeepEveryByte)
{
    JNIEnv* env = JniHelper::getEnv();
    // The length is explicit to keep the zero bytes at both ends: 4 + 7 + 1 = 12.
    const std::string bytes("\x00\x01\xFF\x80 binary\x00", 12);
    jbyteArray array = JniConvert::newByteArray(env, bytes);
    EXPECT_EQ(JniConvert::toBytes(env, array), bytes);

    jobject stream = JniConvert::newByteArrayOutputStream(env);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(JniConvert::streamBytes(env, stream), "");
    // Size tells an empty stream, 0, from no stream at all, -1.
    EXPECT_EQ(JniConvert::streamSize(env, stream), 0);
    EXPECT_EQ(JniConvert::streamSize(env, nullptr), -1);
    jclass streamClass = env->GetObjectClass(stream);
    // The bytes are written by Java's own write method, so reading them back tests streamBytes and
    // streamSize independently.
    env->CallVoidMethod(stream, env->GetMethodID(streamClass, "write", "([B)V"), array);
    EXPECT_FALSE(JniHelper::clearException(env));
    EXPECT_EQ(JniConvert::streamBytes(env, stream), bytes);
    EXPECT_EQ(JniConvert::streamSize(env, stream), 12);
    env->DeleteLocalRef(streamClass);
    env->DeleteLocalRef(stream);
    env->DeleteLocalRef(array);
}

TEST(JniMap, HashMapAndHashtableHoldStringPairs)
{
    JNIEnv* env = JniHelper::getEnv();
    for (const char* mapClass : {"java/util/HashMap", "java/util/Hashtable"}) {
        SCOPED_TRACE(mapClass);
        jobject map = JniMap::newMap(env, mapClass, {{"Result", "1"}, {"emoji", "\xF0\x9F\x98\x89"}});
        ASSERT_NE(map, nullptr);
        bool found = false;
        EXPECT_EQ(JniMap::get(env, map, "emoji", &found), "\xF0\x9F\x98\x89");
        EXPECT_TRUE(found);
        // Writing to an existing key replaces its value.
        EXPECT_TRUE(JniMap::put(env, map, "Result", "0"));
        EXPECT_EQ(JniMap::get(env, map, "Result"), "0");
        // An absent key and an empty value both read as "", so the flag tells them apart. It is
        // still true from the earlier lookup, which shows that get() also sets it to false.
        EXPECT_EQ(JniMap::get(env, map, "absent", &found), "");
        EXPECT_FALSE(found);
        env->DeleteLocalRef(map);
    }
    // An unknown class gives null and must leave no exception pending, as the next line checks.
    EXPECT_EQ(JniMap::newMap(env, "java/util/NoSuchMap"), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST(JniMap, MapsReachTheDoublesWhole)
{
    JavaDoubles::reset();
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/AnalyticsFlurry", "logEventJni",
                                               "(Ljava/lang/String;Ljava/util/Hashtable;)V"));
    jstring name = JniConvert::newJavaString(info.env, "FinishRequestRating");
    jobject table = JniMap::newMap(info.env, "java/util/Hashtable", {{"Result", "1"}, {"Level", "12"}});
    info.env->CallStaticVoidMethod(info.classID, info.methodID, name, table);
    EXPECT_FALSE(JniHelper::clearException(info.env));
    info.env->DeleteLocalRef(table);
    info.env->DeleteLocalRef(name);
    info.env->DeleteLocalRef(info.classID);
    // The expected log holds exactly one call. Level comes before Result in it, although the table
    // above names Result first, so the order of the literal does not matter.
    EXPECT_EQ(JavaDoubles::calls(),
              std::vector<std::string>{"AnalyticsFlurry.logEventJni(FinishRequestRating, {Level=12, Result=1})"});
}
