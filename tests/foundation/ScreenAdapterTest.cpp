/*
 * Checks how ScreenAdapter turns a window size, scripted cutout factors and the files on the
 * search path into UI scales, cutout edges, a device type and art file paths. The window belongs
 * to the shared GLView, while the cutout factors and the device type are static to ScreenAdapter,
 * so they carry over from one adapter to the next. Tests therefore set factors and window first
 * and build the adapter after that. The fixture points the file lookup at a temporary directory,
 * and the art test creates the files it wants found there.
 */
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "src/foundation/ScreenAdapter.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

namespace {

class ScreenAdapterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::sharedDirector()->setOpenGLView(engine::GLView::sharedOpenGLView());
        ScreenAdapter::scriptCutoutFactors(std::nullopt);
        previousSearchPaths_ = files()->getSearchPaths();
        // With the temporary directory as the sole search path, a lookup can find just the files a
        // test has touched, not the art of the game.
        files()->setSearchPaths({directory_.path()});
    }
    void TearDown() override
    {
        files()->setSearchPaths(previousSearchPaths_);
        ScreenAdapter::scriptCutoutFactors(std::nullopt);
    }

    static engine::FileUtils* files() { return engine::FileUtils::sharedFileUtils(); }
    static void setWindow(float width, float height)
    {
        engine::GLView::sharedOpenGLView()->setFrameSize(width, height);
    }
    // The name is appended with no separator, so path() has to end in one. The file gets one byte
    // because the lookups ask whether it exists, not what it holds.
    void touch(const std::string& name) { std::ofstream(directory_.path() + name) << "x"; }

    TemporaryDirectory directory_;
    std::vector<std::string> previousSearchPaths_;
};

} // namespace

TEST_F(ScreenAdapterTest, UiScaleIsTheHeightScaleShrunkOnNarrowScreens)
{
    struct Case {
        float width, height, scale;
    };
    // The base is height / 640. Below a width to height ratio of 3:4 it shrinks by (ratio /
    // 0.75)^0.4: 1080x1920 has ratio 0.5625, so 3.0 * 0.75^0.4 gives about 2.674. At 3:4 or wider
    // the factor is 1, as in 2048 / 640 = 3.2.
    const Case cases[] = {
        {1536, 2048, 3.2f},                       // exactly 3:4
        {1000, 1000, 1000 / 640.0f},              // wider: bounded by the height
        {1080, 1920, 0.8913011f * 1920 / 640.0f}, // 9:16: (0.75)^0.4 of the height scale
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ScreenAdapter::computeUiScale(c.width, c.height), c.scale, 1e-4f) << c.width << "x" << c.height;
    }
    ScreenAdapter::scriptCutoutFactors(std::nullopt);
    setWindow(1536, 2048);
    ScreenAdapter adapter;
    EXPECT_FLOAT_EQ(adapter.getUiScale(), 3.2f);
    // An existing adapter takes a new size through this call, with no change to the window: 1000 /
    // 640 = 1.5625 replaces 3.2.
    adapter.onScreenSizeChanged(1000, 1000);
    EXPECT_FLOAT_EQ(adapter.getUiScale(), 1000 / 640.0f);
}

TEST_F(ScreenAdapterTest, CutoutFactorsBecomePixelEdgesWithYUp)
{
    struct Case {
        std::optional<std::vector<float>> factors;
        int left, right, top, bottom;
        float danger;
        bool topCenter;
    };
    // Factors come as left, top, right, bottom, with top and bottom measured down from the upper
    // edge. For 1080x2340, 0.3 and 0.7 give 324 and 756, and 0.05 gives 2340 - 117 = 2223. In the
    // second row 0.04 gives 2246.4, cut to 2246, so the danger height is 94 and not 93.6; its
    // factors after the fourth are ignored.
    const Case cases[] = {
        {std::vector<float>{0.3f, 0.0f, 0.7f, 0.05f}, 324, 756, 2340, 2223, 117.0f, true},
        {std::vector<float>{0.0f, 0.0f, 0.2f, 0.04f, 9, 9, 9, 9}, 0, 216, 2340, 2246, 94.0f, false},
        {std::nullopt, 0, 0, 0, 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        ScreenAdapter::scriptCutoutFactors(c.factors);
        setWindow(1080, 2340);
        ScreenAdapter adapter;
        const ScreenCutout& cutout = *adapter.getTopCutoutAreaInfo();
        EXPECT_EQ(cutout.getLeft(), c.left);
        EXPECT_EQ(cutout.getRight(), c.right);
        EXPECT_EQ(cutout.getTop(), c.top);
        EXPECT_EQ(cutout.getBottom(), c.bottom);
        EXPECT_FLOAT_EQ(adapter.getTopDangerAreaHeight(), c.danger);
        EXPECT_EQ(cutout.isInTopCenter(), c.topCenter);
        EXPECT_EQ(cutout.isEmpty(), !c.factors.has_value());
        // An empty cutout also has left 0, so the corner test has to rule it out rather than look
        // at the left edge alone.
        EXPECT_EQ(cutout.isInTopLeft(), c.left == 0 && c.factors.has_value());
    }
    // Fewer than four factors count as none.
    ScreenCutout cutout(100, 100);
    ScreenAdapter::applyCutoutFactors({0.1f, 0.0f, 0.2f}, 100, 100, cutout);
    EXPECT_TRUE(cutout.isEmpty());
}

TEST_F(ScreenAdapterTest, CutoutGeometry)
{
    ScreenCutout cutout(1080, 2340);
    cutout.setLeftRightTopBottom(756, 1080, 2340, 2200);
    EXPECT_TRUE(cutout.isInTopRight());
    EXPECT_FALSE(cutout.isInTopCenter());
    EXPECT_EQ(cutout.getWidth(), 324);
    EXPECT_EQ(cutout.getHeight(), 140);
    int x = 0, y = 0;
    cutout.getOrigin(x, y);
    EXPECT_EQ(x, 756);
    EXPECT_EQ(y, 2200);
    // Arguments run left, right, top, bottom. This rectangle shares x 756 to 800 and y 2200 to
    // 2300 with the cutout; a shared edge without shared area, as in the next two, is no overlap.
    EXPECT_TRUE(cutout.isRectOverlapWithCutout(700, 800, 2300, 2100));
    EXPECT_FALSE(cutout.isRectOverlapWithCutout(0, 756, 2340, 0));   // touches the left edge
    EXPECT_FALSE(cutout.isRectOverlapWithCutout(800, 900, 2200, 0)); // touches the bottom edge
}

TEST_F(ScreenAdapterTest, DeviceTypeComesFromTheFirstWidthSeen)
{
    // Widths come in pairs per type: 920 and 960 give 1, 1096 and 1136 give 2, 1004 and 1024 give
    // 3, 2008 and 2048 give 4. Other widths such as 1080 and 768 give 0.
    const int widths[] = {920, 960, 1096, 1136, 1004, 1024, 2008, 2048, 1080, 768};
    const int types[] = {1, 1, 2, 2, 3, 3, 4, 4, 0, 0};
    for (size_t i = 0; i < std::size(widths); ++i) {
        EXPECT_EQ(ScreenAdapter::deviceTypeForWidth(widths[i]), types[i]) << widths[i];
    }
    setWindow(2048, 2732);
    EXPECT_EQ(ScreenAdapter::currentDeviceType(), 4);
    setWindow(1080, 1920);
    // The first answer is kept, so resizing the window to 1080 does not turn type 4 into 0.
    EXPECT_EQ(ScreenAdapter::currentDeviceType(), 4);
}

TEST_F(ScreenAdapterTest, ArtFilePrefersThePlainNameAndFallsBackToHdOnlyOnType4)
{
    touch("both.plist");
    touch("both-hd.plist");
    touch("hdonly-hd.plist");
    setWindow(2048, 2732);
    ScreenAdapter adapter;

    struct Case {
        const char* base;
        bool found;
        const char* file;
        float scale;
    };
    // The plain name wins when both files exist and has scale 1. The -hd file counts as twice the
    // size, so its scale is 2. When neither exists the call returns false and leaves both strings
    // alone, yet still writes 2 to the scales on this device type.
    const Case cases[] = {{"both", true, "both.plist", 1.0f},
                          {"hdonly", true, "hdonly-hd.plist", 2.0f},
                          {"none", false, "untouched", 2.0f}};
    for (const Case& c : cases) {
        std::string fullPath = "untouched";
        std::string fileName = "untouched";
        float sx = 0, sy = 0;
        EXPECT_EQ(adapter.getFileAbsolutePathForCurrentDevice(c.base, &fullPath, &sx, &sy, ".plist", &fileName),
                  c.found);
        EXPECT_EQ(fileName, c.file);
        EXPECT_EQ(fullPath, c.found ? directory_.path() + c.file : "untouched");
        EXPECT_FLOAT_EQ(sx, c.scale);
        EXPECT_FLOAT_EQ(sy, c.scale);
    }

    // A new window size alone would leave the device type at 4, so the factors are scripted again
    // before the narrow window is set and the second adapter is built.
    ScreenAdapter::scriptCutoutFactors(std::nullopt);
    setWindow(1080, 1920);
    ScreenAdapter phone;
    float sx = 0, sy = 0;
    // Off type 4 the -hd file is not tried, though it exists, and the scale of a miss is 1 instead
    // of 2. Null is accepted for both string outputs.
    EXPECT_FALSE(phone.getFileAbsolutePathForCurrentDevice("hdonly", nullptr, &sx, &sy, ".plist", nullptr));
    EXPECT_FLOAT_EQ(sx, 1.0f);

    // Without scale pointers no scale pair is cached; a cached lookup then leaves them as they are.
    std::string path;
    EXPECT_TRUE(phone.getFileAbsolutePathForCurrentDevice("both", &path, nullptr, nullptr, ".plist", nullptr));
    sx = sy = 7.0f;
    // With the file gone, the next call can succeed only from the cached path. The 7 in both
    // scales shows whether that call writes to them.
    std::remove((directory_.path() + "both.plist").c_str());
    EXPECT_TRUE(phone.getFileAbsolutePathForCurrentDevice("both", &path, &sx, &sy, ".plist", nullptr));
    EXPECT_FLOAT_EQ(sx, 7.0f);
    EXPECT_EQ(path, directory_.path() + "both.plist");
}

TEST_F(ScreenAdapterTest, SimulatedCutoutsSetTheTopCutoutAndCoverItInBlack)
{
    setWindow(1080, 2340);
    ScreenAdapter adapter;
    struct Case {
        void (*simulate)(ScreenAdapter&, engine::Node*);
        int left, right, top, bottom;
    };
    // The presets follow the window width: a quarter of 1080 is 270, so the center cutout spans
    // 270 to 810 and the corner ones are 270 wide and 270 high. The last row passes its own edges.
    const Case cases[] = {
        {[](ScreenAdapter& a, engine::Node* n) { a.simulateTopCenterCutout(n); }, 270, 810, 2340, 2178},
        {[](ScreenAdapter& a, engine::Node* n) { a.simulateTopLeftCutout(n); }, 0, 270, 2340, 2070},
        {[](ScreenAdapter& a, engine::Node* n) { a.simulateTopRightCutout(n); }, 810, 1080, 2340, 2070},
        {[](ScreenAdapter& a, engine::Node* n) { a.simulateCutout(n, 100, 300, 2000, 1900); }, 100, 300, 2000, 1900},
    };
    for (const Case& c : cases) {
        engine::Node* node = engine::Node::create();
        // Holds the node through the checks; the release at the end of the loop body pairs with
        // it. A new node per case keeps the child count at the one cover just added.
        node->retain();
        c.simulate(adapter, node);
        const ScreenCutout* cutout = adapter.getTopCutoutAreaInfo();
        EXPECT_EQ(cutout->getLeft(), c.left);
        EXPECT_EQ(cutout->getRight(), c.right);
        EXPECT_EQ(cutout->getTop(), c.top);
        EXPECT_EQ(cutout->getBottom(), c.bottom);
        // The danger height is the height of the cutout itself. In the last row it is 2000 - 1900
        // = 100, although that cutout starts 340 pixels below the upper edge.
        EXPECT_FLOAT_EQ(adapter.getTopDangerAreaHeight(), static_cast<float>(c.top - c.bottom));

        ASSERT_EQ(node->getChildrenCount(), 1u);
        auto* cover = dynamic_cast<engine::LayerColor*>(node->getChildren()[0]);
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->getZOrder(), 65535);
        EXPECT_EQ(cover->getOpacity(), 255);
        EXPECT_EQ(cover->getColor().r + cover->getColor().g + cover->getColor().b, 0);
        EXPECT_EQ(cover->getContentSize().width, c.right - c.left);
        EXPECT_EQ(cover->getContentSize().height, c.top - c.bottom);
        EXPECT_EQ(cover->getPosition().x, c.left);
        EXPECT_EQ(cover->getPosition().y, c.bottom);
        node->release();
    }
}

TEST_F(ScreenAdapterTest, FixedScaleAnswers)
{
    setWindow(1080, 2340);
    ScreenAdapter adapter;
    EXPECT_FLOAT_EQ(adapter.getScreenSizeScale(), 1.0f);
    EXPECT_FLOAT_EQ(adapter.getResolutionScale(), engine::Director::sharedDirector()->getContentScaleFactor());
    EXPECT_FALSE(adapter.isRetinaDisplay());
    EXPECT_FALSE(adapter.useHighDefinitionImagesForLevelMap());
}
