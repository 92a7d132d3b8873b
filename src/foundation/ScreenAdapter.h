#pragma once

#include "src/foundation/ScreenCutout.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

// The one place that knows the screen: the UI scale every layout multiplies by, the display
// cutout at the top, and the art file for this device. Rendering thread only.
class ScreenAdapter {
public:
    // The first use must come after the engine's window has its size.
    static ScreenAdapter* sharedInstance();
    // Tests make their own.
    ScreenAdapter();

    // Scale for a design height of 640, shrunk by (aspect / 0.75)^0.4 on screens narrower than 3:4.
    static float computeUiScale(float width, float height);
    // Device type of an integer pixel width: 1, 2, 3, 4 ("-hd" art) or 0.
    static int deviceTypeForWidth(int width);
    // Factors left, top, right, bottom as fractions from the top-left corner, to pixel edges
    // with y upwards on a width x height screen.
    static void applyCutoutFactors(const std::vector<float>& factors, float width, float height, ScreenCutout& cutout);

    void onScreenSizeChanged(float width, float height);
    float getTopDangerAreaHeight() const;
    const ScreenCutout* getTopCutoutAreaInfo() const { return &topCutout_; }
    void setBannerAdsTopYPositionProportionInHeight(float proportion) { bannerTopProportion_ = proportion; }
    float getBannerAdsTopYPositionProportionInHeight() const { return bannerTopProportion_; }
    bool isLargeScreen() const;
    // Settled on first call for the life of the process.
    static int currentDeviceType();

    // The plain name wins; only device type 4 falls back to "<base>-hd<ext>" at scale 2.
    // Null outputs are not produced; false when neither file exists.
    bool getFileAbsolutePathForCurrentDevice(const char* baseName, std::string* fullPath, float* scaleX, float* scaleY,
                                             const char* extension, std::string* fileName);
    void getAndroidCutoutAreasInfo();
    void getCutoutAreasInfo() { getAndroidCutoutAreasInfo(); }

    // Stand-in cutouts for trying layouts: each sets the top cutout and covers it on `node`
    // with an opaque black rectangle above everything else.
    void simulateTopCenterCutout(engine::Node* node);
    void simulateTopLeftCutout(engine::Node* node);
    void simulateTopRightCutout(engine::Node* node);
    void simulateCutout(engine::Node* node, int left, int right, int top, int bottom);

    float getScreenSizeScale() const { return 1.0f; }
    float getResolutionScale() const;
    bool isRetinaDisplay() const;
    bool useHighDefinitionImagesForLevelMap() const;

    // For tests: forget the device type and the cutout factors, so the next cutout query asks
    // the Java side again, or answers with `factors` instead.
    static void resetProcessWideValues();
    // For tests that change the search paths: the next lookup of each file searches again.
    void forgetFilePaths();
    static void scriptCutoutFactors(std::optional<std::vector<float>> factors);

    // The factor every layout multiplies its sizes, offsets and font scales by.
    float getUiScale() const { return uiScale_; }

private:
    float uiScale_ = 1.0f;
    std::map<std::string, std::string> fileNameCache_;
    std::map<std::string, std::string> fullPathCache_;
    std::map<std::string, std::pair<float, float>> scaleCache_;
    float bannerTopProportion_ = 0.0f;
    ScreenCutout topCutout_;
};
