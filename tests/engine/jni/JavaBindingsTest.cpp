/*
 * Checks the list of Java methods and natives that the engine binds to against real classes, and
 * checks how natives are named and registered. Every row is looked up twice under the same class
 * name: in the test doubles, through FindClass, and in the desktop Java side, through
 * JavaDoubles::desktopClass. The other tests cover symbol mangling and the number of natives
 * registered.
 */
#include "engine/jni/JavaBindings.h"
#include "engine/jni/JniHelper.h"
#include "java/JavaDoubles.h"

#include <string>

#include <gtest/gtest.h>

using engine::JavaBinding;
using engine::JavaBindings;
using engine::JniHelper;

namespace {

std::string describe(const JavaBinding& binding)
{
    return std::string(binding.classPath) + "." + binding.name + " " + binding.signature;
}

// Kinds other than Method take the static lookup, so a Native row must be declared static in Java
// to be found. A failed lookup leaves an exception pending, which is cleared before the result is
// returned.
bool hasMethod(JNIEnv* env, jclass javaClass, const JavaBinding& binding)
{
    jmethodID method = binding.kind == JavaBinding::Kind::Method
                           ? env->GetMethodID(javaClass, binding.name, binding.signature)
                           : env->GetStaticMethodID(javaClass, binding.name, binding.signature);
    JniHelper::clearException(env);
    return method != nullptr;
}

} // namespace

// A misspelt class, method or signature in the list, the doubles or the desktop Java side fails here.
TEST(JavaBindings, EveryRowExistsInTheDoublesAndInTheDesktopJavaSide)
{
    JNIEnv* env = JniHelper::getEnv();
    // An empty list would let the loop pass without checking a row.
    ASSERT_FALSE(JavaBindings::all().empty());
    for (const JavaBinding& binding : JavaBindings::all()) {
        SCOPED_TRACE(describe(binding));
        jclass doubleClass = env->FindClass(binding.classPath);
        JniHelper::clearException(env);
        ASSERT_NE(doubleClass, nullptr) << "no double";
        EXPECT_TRUE(hasMethod(env, doubleClass, binding)) << "not in the doubles";
        env->DeleteLocalRef(doubleClass);

        // FindClass takes slashes, while desktopClass is given the dotted form:
        // "java/util/HashMap" would become "java.util.HashMap".
        std::string binaryName = binding.classPath;
        for (char& c : binaryName) {
            c = c == '/' ? '.' : c;
        }
        jclass desktopClass = JavaDoubles::desktopClass(env, binaryName.c_str());
        ASSERT_NE(desktopClass, nullptr) << "not in quillora-java.jar";
        EXPECT_TRUE(hasMethod(env, desktopClass, binding)) << "not in quillora-java.jar";
        env->DeleteLocalRef(desktopClass);
    }
}

TEST(JavaBindings, JniSymbolNamesAreMangled)
{
    struct Case {
        JavaBinding binding;
        const char* symbol;
    };
    // In JNI symbols a slash becomes "_", so a real underscore must be written "_1" and "$" as
    // "_00024" to keep names distinct.
    const Case cases[] = {
        {{JavaBinding::Kind::Native, "net/tessivane/quillora/Quillora", "nativeOnBackKeyPressed", "()V"},
         "Java_net_tessivane_quillora_Quillora_nativeOnBackKeyPressed"},
        {{JavaBinding::Kind::Native, "net/tessivane/engine/EngineRenderer", "native_init", "(II)V"},
         "Java_net_tessivane_engine_EngineRenderer_native_1init"},
        {{JavaBinding::Kind::Native, "a/B$C", "m", "()V"}, "Java_a_B_00024C_m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JavaBindings::jniSymbolName(c.binding), c.symbol);
    }
}

TEST(JavaBindings, RegistersTheEngineNativesAndTheExportedOnes)
{
    // The engine's own queue native and the one native this test binary exports.
    EXPECT_EQ(JavaBindings::registerNatives(JniHelper::getEnv()), 2);
    EXPECT_EQ(JavaBindings::registerNatives(nullptr), 0);
}
