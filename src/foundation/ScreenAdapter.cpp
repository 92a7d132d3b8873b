/*
 * Turns the window size into the values layouts need: a UI scale, the cutout's pixel edges and a
 * device type that decides which art file is used. Construction and each size change recompute the
 * scale and the cutout. The cutout fractions and the device type are kept for the whole process
 * and shared by all instances, while the scale, the edges and the file caches belong to one
 * instance. File lookups go through the caches first and search the disk only on a miss.
 */
#include "src/foundation/ScreenAdapter.h"

#include "engine/base/Director.h"
#include "engine/base/SingletonSlot.h"
#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "src/foundation/DeviceUtilityProxy.h"

#include <algorithm>
#include <cmath>

namespace {

// Marks the type as not yet worked out. It must stay outside the results of deviceTypeForWidth,
// which are 0 to 4.
constexpr int kUnknownDeviceType = 7;
constexpr size_t kMinCutoutFactors = 4;
constexpr size_t kMaxCutoutFactors = 32;
constexpr int kSimulatedCutoutZOrder = 65535;

int g_deviceType = kUnknownDeviceType;

struct CutoutFactors {
    bool fetched = false;
    // Set when the next fetch must not ask the Java side.
    bool scripted = false;
    // Empty means that no usable cutout was reported, which is different from not having asked
    // yet; fetched tells the two apart.
    std::optional<std::vector<float>> factors;
};

CutoutFactors& cutoutFactors()
{
    static CutoutFactors factors;
    return factors;
}

// Fewer than four floats count as none, and at most 32 are kept.
std::optional<std::vector<float>> askJavaForCutoutFactors()
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/Quillora", "getTopCutoutAreaRectFactor",
                                                "()[F")) {
        return std::nullopt;
    }
    auto array = static_cast<jfloatArray>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    // A Java exception left pending would make the JNI calls that follow invalid, so it is cleared
    // before the array is read.
    engine::JniHelper::clearException(info.env);
    std::vector<float> factors = engine::JniConvert::toFloatVector(info.env, array);
    if (array != nullptr) {
        info.env->DeleteLocalRef(array);
    }
    // Local references are released by hand, since a native thread that stays attached may not
    // return to Java for a long time to free them.
    info.env->DeleteLocalRef(info.classID);
    if (factors.size() < kMinCutoutFactors) {
        return std::nullopt;
    }
    factors.resize(std::min(factors.size(), kMaxCutoutFactors));
    return factors;
}

engine::Size windowSize()
{
    return engine::Director::sharedDirector()->getWinSize();
}

float contentScale()
{
    return engine::Director::sharedDirector()->getContentScaleFactor();
}

} // namespace

ScreenAdapter* ScreenAdapter::sharedInstance()
{
    static engine::SingletonSlot<ScreenAdapter> instance;
    return instance.get([] { return new ScreenAdapter(); });
}

ScreenAdapter::ScreenAdapter()
{
    const engine::Size size = windowSize();
    onScreenSizeChanged(size.width, size.height);
}

float ScreenAdapter::computeUiScale(float width, float height)
{
    const float heightScale = height / 640.0f;
    const float scale = powf((width / height) / 0.75f, 0.4f) * heightScale;
    return scale > heightScale ? heightScale : scale;
}

int ScreenAdapter::deviceTypeForWidth(int width)
{
    switch (width) {
    case 920:
    case 960:
        return 1;
    case 1096:
    case 1136:
        return 2;
    case 1004:
    case 1024:
        return 3;
    case 2008:
    case 2048:
        return 4;
    default:
        return 0;
    }
}

void ScreenAdapter::applyCutoutFactors(const std::vector<float>& factors, float width, float height,
                                       ScreenCutout& cutout)
{
    if (factors.size() < kMinCutoutFactors) {
        return;
    }
    // The factors measure y downwards and the cutout measures it upwards, hence the subtraction.
    // On a 1000x2000 screen, 0.25, 0, 0.75, 0.0625 become left 250, right 750, top 2000 and bottom
    // 1875. Note the order: the right edge is factor 2, the top edge factor 1.
    cutout.setLeftRightTopBottom(static_cast<int>(factors[0] * width), static_cast<int>(factors[2] * width),
                                 static_cast<int>(height - factors[1] * height),
                                 static_cast<int>(height - factors[3] * height));
}

// The scale comes from the arguments, but the cutout edges come from the director's window size,
// so the director must already have the new size when this is called.
void ScreenAdapter::onScreenSizeChanged(float width, float height)
{
    uiScale_ = computeUiScale(width, height);
    getAndroidCutoutAreasInfo();
}

float ScreenAdapter::getTopDangerAreaHeight() const
{
    return static_cast<float>(topCutout_.getHeight());
}

bool ScreenAdapter::isLargeScreen() const
{
    return windowSize().width >= 768.0f;
}

int ScreenAdapter::currentDeviceType()
{
    // The first answer is kept, even a 0, so the window must have its size before anyone asks. A
    // window width of 1024 at content scale 2 gives 2048 pixels and type 4.
    if (g_deviceType == kUnknownDeviceType) {
        g_deviceType = deviceTypeForWidth(static_cast<int>(contentScale() * windowSize().width));
    }
    return g_deviceType;
}

void ScreenAdapter::resetProcessWideValues()
{
    g_deviceType = kUnknownDeviceType;
    cutoutFactors() = CutoutFactors();
}

void ScreenAdapter::forgetFilePaths()
{
    // The three caches are cleared together because a hit in the first is taken to mean that the
    // full path is cached too.
    fileNameCache_.clear();
    fullPathCache_.clear();
    scaleCache_.clear();
}

void ScreenAdapter::scriptCutoutFactors(std::optional<std::vector<float>> factors)
{
    // The reset comes first, because it would otherwise wipe the scripted values. An instance that
    // already exists keeps its edges until its next cutout query.
    resetProcessWideValues();
    cutoutFactors().scripted = true;
    cutoutFactors().factors = std::move(factors);
}

void ScreenAdapter::getAndroidCutoutAreasInfo()
{
    CutoutFactors& cutout = cutoutFactors();
    if (!cutout.fetched) {
        // Set before asking, so a failed or empty answer also counts and Java is not asked again
        // on every size change.
        cutout.fetched = true;
        if (!cutout.scripted) {
            cutout.factors = askJavaForCutoutFactors();
        }
    }
    // Without factors the edges stay as they were, all 0 on a new instance.
    if (!cutout.factors) {
        return;
    }
    const engine::Size size = windowSize();
    const float scale = contentScale();
    applyCutoutFactors(*cutout.factors, static_cast<float>(static_cast<int>(scale * size.width)),
                       static_cast<float>(static_cast<int>(scale * size.height)), topCutout_);
}

bool ScreenAdapter::getFileAbsolutePathForCurrentDevice(const char* baseName, std::string* fullPath, float* scaleX,
                                                        float* scaleY, const char* extension, std::string* fileName)
{
    const std::string base = baseName != nullptr ? baseName : "";
    const std::string ext = extension != nullptr ? extension : "";
    const std::string key = base + ext;
    const bool wantsScale = scaleX != nullptr && scaleY != nullptr;

    // Only successful lookups are cached, so a file that was missing is searched for again on the
    // next call.
    auto cached = fileNameCache_.find(key);
    if (cached != fileNameCache_.end()) {
        if (fileName != nullptr) {
            *fileName = cached->second;
        }
        if (fullPath != nullptr) {
            *fullPath = fullPathCache_[key];
        }
        auto scale = scaleCache_.find(key);
        if (wantsScale && scale != scaleCache_.end()) {
            *scaleX = scale->second.first;
            *scaleY = scale->second.second;
        }
        return true;
    }

    auto setScale = [&](float value) {
        if (scaleX != nullptr) {
            *scaleX = value;
        }
        if (scaleY != nullptr) {
            *scaleY = value;
        }
    };
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    // The scales are written before the search has succeeded, so after a false result they say
    // nothing about a file.
    setScale(1.0f);
    std::string candidate = key;
    std::string path = files->fullPathForFilename(candidate);
    if (!files->isFileExist(path)) {
        // For "map" and ".png", "map.png" is tried first on every device. If it is missing, type 4
        // goes on to "map-hd.png" with scale 2, and the others give up here.
        if (currentDeviceType() != 4) {
            return false;
        }
        setScale(2.0f);
        candidate = base + "-hd" + ext;
        path = files->fullPathForFilename(candidate);
        if (!files->isFileExist(path)) {
            return false;
        }
    }
    if (fullPath != nullptr) {
        *fullPath = path;
    }
    if (fileName != nullptr) {
        *fileName = candidate;
    }
    fileNameCache_[key] = candidate;
    fullPathCache_[key] = path;
    if (wantsScale) {
        scaleCache_[key] = {*scaleX, *scaleY};
    }
    return true;
}

float ScreenAdapter::getResolutionScale() const
{
    return contentScale();
}

bool ScreenAdapter::isRetinaDisplay() const
{
    // An exact comparison: a content scale of 3 does not count.
    return contentScale() == 2.0f;
}

bool ScreenAdapter::useHighDefinitionImagesForLevelMap() const
{
    return DeviceUtilityProxy::isHighDefinitionIPadDevice();
}

void ScreenAdapter::simulateCutout(engine::Node* node, int left, int right, int top, int bottom)
{
    // Set before the null check, so a caller can pass no node and still have layouts react to the
    // cutout.
    topCutout_.setLeftRightTopBottom(left, right, top, bottom);
    if (node == nullptr) {
        return;
    }
    engine::LayerColor* cover =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), static_cast<float>(topCutout_.getWidth()),
                                   static_cast<float>(topCutout_.getHeight()));
    int x = 0;
    int y = 0;
    topCutout_.getOrigin(x, y);
    cover->setPosition(static_cast<float>(x), static_cast<float>(y));
    node->addChild(cover, kSimulatedCutoutZOrder);
}

// Covers the middle half of the width, with a height of 0.3 times its own width. An 800x1200
// window gives left 200, right 600, top 1200 and bottom 1080.
void ScreenAdapter::simulateTopCenterCutout(engine::Node* node)
{
    const engine::Size size = windowSize();
    const int left = static_cast<int>(size.width * 0.5f - size.width * 0.25f);
    const int right = static_cast<int>(size.width * 0.25f + size.width * 0.5f);
    const int top = static_cast<int>(size.height);
    simulateCutout(node, left, right, top, static_cast<int>(top - 0.3f * (right - left)));
}

// A square in the corner with sides a quarter of the window's width: 200 by 200 in a window 800
// wide.
void ScreenAdapter::simulateTopLeftCutout(engine::Node* node)
{
    const engine::Size size = windowSize();
    const int right = static_cast<int>(size.width * 0.25f);
    const int top = static_cast<int>(size.height);
    simulateCutout(node, 0, right, top, top - right);
}

void ScreenAdapter::simulateTopRightCutout(engine::Node* node)
{
    const engine::Size size = windowSize();
    const int left = static_cast<int>(size.width - size.width * 0.25f);
    const int right = static_cast<int>(size.width);
    const int top = static_cast<int>(size.height);
    simulateCutout(node, left, right, top, top - (right - left));
}
