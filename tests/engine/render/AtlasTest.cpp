/*
 * Checks how image files become textures and how atlas plists become sprite frames, from the bytes
 * on disk to the quad a sprite would draw. The tests write pictures or plists into the fixture's
 * directory, load them through the shared texture and frame caches, and compare rects, quads,
 * decoded pixels or cache lookups. Those caches outlive a test, so the fixture's TearDown has to
 * empty them before the next one. Bad input is judged by return values, cache counts and captured
 * stderr, where the number of lines shows how often something is reported. The last tests step the
 * Director, to cover a frame without a GL context and the timing of animations.
 */
#include "RenderFixture.h"

#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/data/PlistValue.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/ShaderNames.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include <SDL2/SDL.h>

namespace {

// These run with no GL context: sizes, frames and caches still work and nothing is drawn.
class AtlasTest : public AssetFixture {
protected:
    engine::SpriteFrameCache& frames() { return engine::SpriteFrameCache::sharedInstance(); }
    engine::TextureCache& textures() { return engine::TextureCache::sharedInstance(); }
};

// Six entries, of which four load. Trimmed.png is rotated and cut from a larger source,
// OtherStyle.png gives the same facts under a second set of keys, and Halved.png is stored at half
// scale. Broken.png has a size with one number and NoScale.png a scale of 0, so both are left out
// with a message. The texture name in the metadata serves loads that pass no texture. Other tests
// edit this text: one renames the first "Plain.png", another cuts it after 300 characters.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>Plain.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{10,6}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{10,6}</string>
        </dict>
        <key>Trimmed.png</key>
        <dict>
            <key>frame</key><string>{{20,0},{8,12}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><true/>
            <key>sourceColorRect</key><string>{{5,6},{8,12}}</string>
            <key>sourceSize</key><string>{16,20}</string>
        </dict>
        <key>OtherStyle.png</key>
        <dict>
            <key>textureRect</key><string>{{0,16},{4,4}}</string>
            <key>spriteOffset</key><string>{0.5,0}</string>
            <key>textureRotated</key><false/>
            <key>spriteSourceSize</key><string>{6,4}</string>
        </dict>
        <key>Halved.png</key>
        <dict>
            <key>frame</key><string>{{0,24},{6,4}}</string>
            <key>offset</key><string>{1,0}</string>
            <key>rotated</key><false/>
            <key>scale</key><real>0.5</real>
            <key>sourceSize</key><string>{16,10}</string>
        </dict>
        <key>Broken.png</key>
        <dict>
            <key>frame</key><string>{{1,2},{3}}</string>
        </dict>
        <key>NoScale.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{2,2}}</string>
            <key>scale</key><real>0</real>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>atlas.png</string>
    </dict>
</dict>
</plist>
)";

TEST_F(AtlasTest, PlistFramesKeepRectOffsetRotationAndSourceSize)
{
    // The picture has to be on disk before the plist is loaded, because this load passes no
    // texture and depends on the name in the metadata. Its side of 32 is the divisor of the
    // texture coordinates checked below.
    writePng("atlas.png", 32, 32, engine::Color4B(255, 255, 255, 255));
    writeText("atlas.plist", kAtlas);
    testing::internal::CaptureStderr();
    frames().addSpriteFramesWithFile("atlas.plist");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Broken.png"), std::string::npos);
    EXPECT_NE(log.find("\"NoScale.png\" in"), std::string::npos);

    // One row for each entry that loads. Where the plist gives no scale, the frame's scale is 1.
    struct Row {
        const char* name;
        engine::Rect rect;
        bool rotated;
        engine::Vec2 offset;
        engine::Size original;
        float scale;
    };
    const Row rows[] = {
        {"Plain.png", {2, 4, 10, 6}, false, {0, 0}, {10, 6}, 1.0f},
        {"Trimmed.png", {20, 0, 8, 12}, true, {1, -2}, {16, 20}, 1.0f},
        {"OtherStyle.png", {0, 16, 4, 4}, false, {0.5f, 0}, {6, 4}, 1.0f},
        {"Halved.png", {0, 24, 6, 4}, false, {1, 0}, {16, 10}, 0.5f},
    };
    EXPECT_EQ(frames().getSpriteFrameCount(), 4u);
    // The frames must share this one cached texture, so pointers are compared and not contents.
    engine::Texture2D* atlas = textures().textureForKey("atlas.png");
    ASSERT_NE(atlas, nullptr);
    for (const Row& row : rows) {
        engine::SpriteFrame* frame = frames().spriteFrameByName(row.name);
        ASSERT_NE(frame, nullptr) << row.name;
        EXPECT_EQ(frame->getRect(), row.rect) << row.name;
        EXPECT_EQ(frame->isRotated(), row.rotated) << row.name;
        EXPECT_EQ(frame->getOffset(), row.offset) << row.name;
        EXPECT_EQ(frame->getOriginalSize(), row.original) << row.name;
        EXPECT_EQ(frame->getTexture(), atlas) << row.name;
        EXPECT_EQ(frame->getScale(), row.scale) << row.name;
    }
    // A sprite's content size is the untrimmed size.
    engine::Sprite* trimmed = engine::Sprite::createWithSpriteFrameName("Trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getContentSize(), engine::Size(16, 20));
    // The trimmed rect sits centred in the source size, moved by the offset.
    EXPECT_FLOAT_EQ(trimmed->getQuad().bl.x, 5.0f);
    // Across, (16 - 8) / 2 + 1 = 5; up, (20 - 12) / 2 - 2 = 2. The 8 x 12 of the rect is used as
    // it stands, although the frame is rotated.
    EXPECT_FLOAT_EQ(trimmed->getQuad().bl.y, 2.0f);

    // A frame stored at half size covers twice its pixels in points, and samples only its own.
    engine::Sprite* halved = engine::Sprite::createWithSpriteFrameName("Halved.png");
    ASSERT_NE(halved, nullptr);
    const engine::Quad& quad = halved->getQuad();
    EXPECT_EQ(halved->getContentSize(), engine::Size(16, 10));
    // At scale 0.5 the 6 x 4 pixels span 12 x 8 points. Left is (16 - 12) / 2 + 1 = 3 and bottom
    // is (10 - 8) / 2 + 0 = 1, so right is 3 + 12 = 15 and top is 1 + 8 = 9.
    EXPECT_FLOAT_EQ(quad.bl.x, 3.0f);
    EXPECT_FLOAT_EQ(quad.bl.y, 1.0f);
    EXPECT_FLOAT_EQ(quad.tr.x, 15.0f);
    EXPECT_FLOAT_EQ(quad.tr.y, 9.0f);
    // Texture coordinates come from the unscaled rect: columns 0 to 6 and rows 24 to 28 of 32.
    // Rows count downwards, so the top of the quad has the smaller v.
    EXPECT_FLOAT_EQ(quad.bl.u, 0.0f);
    EXPECT_FLOAT_EQ(quad.tr.u, 6.0f / 32.0f);
    EXPECT_FLOAT_EQ(quad.tr.v, 24.0f / 32.0f);
    EXPECT_FLOAT_EQ(quad.bl.v, 28.0f / 32.0f);
    // What it shows is that frame, scale and all.
    EXPECT_TRUE(halved->isFrameDisplayed(frames().spriteFrameByName("Halved.png")));
    // Same texture, rect, offset and source size, but no scale is given, so this must not pass for
    // the displayed frame.
    EXPECT_FALSE(halved->isFrameDisplayed(
        engine::SpriteFrame::createWithTexture(atlas, {0, 24, 6, 4}, false, {1, 0}, {16, 10})));
    // The displayed frame has to carry its scale along. At scale 1 the copy's right edge would be
    // (16 - 6) / 2 + 1 + 6 = 12 and not 15.
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(halved->displayFrame());
    EXPECT_FLOAT_EQ(copy->getQuad().tr.x, 15.0f);
}

// No atlas is loaded here, so both names are unknown. A plain lookup gives null, while the create
// form still returns a sprite, one with no texture and a default size.
TEST_F(AtlasTest, MissingFrameIsNullAndItsSpriteDrawsNothing)
{
    testing::internal::CaptureStderr();
    engine::SpriteFrame* frame = frames().spriteFrameByName("Nowhere.png");
    // Asked a second time on purpose: the repeat must not add a line to the log.
    frames().spriteFrameByName("Nowhere.png");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("plain.png");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(frame, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size());
    // Each unknown name is said once.
    EXPECT_NE(log.find("Nowhere.png"), std::string::npos);
    // Three failed lookups make two lines: one for Nowhere.png, whose repeat is silent, and one
    // for plain.png.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);

    // The init form leaves a usable, empty sprite too.
    engine::Sprite empty;
    // The capture just keeps messages out of the test output; its text is dropped.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(empty.initWithSpriteFrameName("Nowhere.png"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(empty.getTexture(), nullptr);
    EXPECT_EQ(empty.getContentSize(), engine::Size());
}

// Covers three unusable atlases: a plist cut short, a whole plist whose picture is not on disk,
// and a plist that does not exist. Each goes through two rounds of load, two lookups and removal,
// and all of that together may write a single line.
TEST_F(AtlasTest, ABrokenAtlasIsSaidOnceAndItsMissingFramesSayNothing)
{
    writeText("good.plist", kAtlas);
    // The first 300 characters end inside the Plain.png entry, so none of the closing tags that
    // follow it are there.
    writeText("cut.plist", std::string(kAtlas).substr(0, 300));
    engine::Texture2D* texture = solidTexture(32, 32, engine::Color4B());
    const struct {
        // Null makes the load depend on atlas.png from the metadata, which this test does not
        // write.
        const char* plist;
        engine::Texture2D* texture;
    } rows[] = {{"cut.plist", texture}, {"good.plist", nullptr}, {"none.plist", texture}};
    for (const auto& row : rows) {
        testing::internal::CaptureStderr();
        for (int load = 0; load < 2; ++load) {
            frames().addSpriteFramesWithFile(row.plist, row.texture);
            // These two names are missing because their atlas is broken. That has been reported
            // already, so neither lookup may add a line.
            engine::Sprite::createWithSpriteFrameName("Plain.png");
            frames().spriteFrameByName("Trimmed.png");
            // Removal makes the next round a fresh load, which must still not repeat the report.
            // It also leaves no broken atlas behind, as the lookup after the loop requires.
            frames().removeSpriteFramesFromFile(row.plist);
        }
        std::string log = testing::internal::GetCapturedStderr();
        // Counting lines, and not just searching for the text, also catches extra messages about
        // single frames.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << row.plist << ": " << log;
        EXPECT_NE(log.find(std::string(row.plist) + "\" is broken"), std::string::npos) << log;
    }
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);
    // With no broken atlas loaded, an unknown name is said again.
    testing::internal::CaptureStderr();
    frames().spriteFrameByName("Elsewhere.png");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Elsewhere.png"), std::string::npos);
}

// The inputs run from no plist at all to one wrong number: empty text, plain text, a key with no
// value, an array where the frames need a dictionary, a string in place of a frame, a coordinate
// beyond the range of float (1e40, with the limit near 3.4e38) and a negative width. Each must
// return 0 and leave the cache empty.
TEST_F(AtlasTest, MalformedPlistsAddNothingAndDoNotCrash)
{
    const char* inputs[] = {
        "",
        "not xml at all",
        "<plist><dict><key>frames</key></dict></plist>",
        "<plist><dict><key>frames</key><array/></dict></plist>",
        "<plist><dict><key>frames</key><dict><key>a</key><string>x</string></dict></dict></plist>",
        "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{1e40,0},{1,1}}</string></"
        "dict></dict></dict></plist>",
        "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{-1,1}}</string></dict></"
        "dict></dict></plist>",
    };
    // A usable texture is passed along, so that a refusal can only come from the plist.
    engine::Texture2D* texture = solidTexture(4, 4, engine::Color4B());
    testing::internal::CaptureStderr();
    for (const char* input : inputs)
        EXPECT_EQ(frames().addSpriteFramesWithDictionary(engine::PlistValue::parse(input), texture, "x"), 0) << input;
    // An empty file name must be harmless both when the picture has to be found and when it is
    // supplied.
    frames().addSpriteFramesWithFile("");
    frames().addSpriteFramesWithFile("", texture);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);
}

TEST_F(AtlasTest, OnlyPicturesNothingElseHoldsLeaveTheCacheAsUnused)
{
    writePng("shown.png", 4, 4, engine::Color4B(255, 0, 0, 255));
    writePng("left.png", 4, 4, engine::Color4B(0, 255, 0, 255));
    engine::Sprite* shown = engine::Sprite::create("shown.png");
    ASSERT_NE(shown, nullptr);
    // This reference keeps the sprite, and through it the texture, alive during the purge whatever
    // becomes of its autoreleased one. The release() at the end pays it back.
    shown->retain();
    engine::Texture2D* left = textures().addImage("left.png");
    ASSERT_NE(left, nullptr);
    textures().removeUnusedTextures();
    // Looked up by key, because the pointer in left may no longer lead to a live texture.
    EXPECT_EQ(textures().textureForKey("left.png"), nullptr);
    EXPECT_EQ(textures().textureForKey("shown.png"), shown->getTexture());
    shown->release();
}

// A frame belongs to the file that registered it last. The two atlases share their names except
// that the second has Other.png for Plain.png. Once the first file is removed, Trimmed.png is
// still there on texture b, and Plain.png is gone.
TEST_F(AtlasTest, FramesGoOntoAGivenTextureAndLeaveOnlyWithTheirOwnFile)
{
    writeText("first.plist", kAtlas);
    std::string second = kAtlas;
    // find() stops at the first match, which is the key of the frame. Both names are 9 characters
    // long.
    second.replace(second.find("Plain.png"), 9, "Other.png");
    writeText("second.plist", second);
    engine::Texture2D* a = solidTexture(32, 32, engine::Color4B());
    engine::Texture2D* b = solidTexture(32, 32, engine::Color4B());
    testing::internal::CaptureStderr();
    frames().addSpriteFramesWithFile("first.plist", a);
    // A later atlas with the same name replaces the frame; removing the first file keeps it.
    frames().addSpriteFramesWithFile(assets_.path() + "second.plist", b);
    frames().removeSpriteFramesFromFile("first.plist");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(frames().spriteFrameByName("Trimmed.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("Trimmed.png")->getTexture(), b);
    testing::internal::CaptureStderr();
    EXPECT_EQ(frames().spriteFrameByName("Plain.png"), nullptr);
    testing::internal::GetCapturedStderr();
    // This file was added by its full path and is removed by its bare name, so both spellings must
    // lead to the same record.
    frames().removeSpriteFramesFromFile("second.plist");
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);

    // Frames registered in code, for fixtures with no atlas file.
    frames().addSpriteFrame(engine::SpriteFrame::createWithTexture(a, engine::Rect(0, 0, 7, 9)), "Fixture.png");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("Fixture.png");
    ASSERT_NE(sprite, nullptr);
    // No source size was given, so the 7 x 9 of the rect becomes the size of the sprite.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(7, 9));
}

// A bare name is resolved to its full path before it serves as a key. Name and path therefore find
// one texture, and removing by path removes it for the name too.
TEST_F(AtlasTest, TextureKeysAreFullPathsAndAFailedDecodeCachesAPlaceholder)
{
    std::string full = writePng("ball.png", 6, 5, engine::Color4B(1, 2, 3, 255));
    engine::Texture2D* byName = textures().addImage("ball.png");
    EXPECT_EQ(textures().addImage(full), byName);
    EXPECT_EQ(textures().textureForKey(full), byName);
    EXPECT_EQ(byName->getContentSize(), engine::Size(6, 5));
    // The cache lets go of the texture here, so byName is not used afterwards.
    textures().removeTextureForKey(full);
    EXPECT_EQ(textures().textureForKey("ball.png"), nullptr);

    writeText("garbage.png", "this is no image");
    // One file exists but holds no picture, the other does not exist. Both give a 2 x 2 texture
    // stored under the requested name, so the caller has something to use and the next lookup
    // finds it.
    for (const char* name : {"garbage.png", "missing.webp"}) {
        testing::internal::CaptureStderr();
        engine::Texture2D* placeholder = textures().addImage(name);
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(placeholder, nullptr) << name;
        EXPECT_EQ(placeholder->getContentSize(), engine::Size(2, 2)) << name;
        EXPECT_EQ(textures().textureForKey(name), placeholder) << name;
        EXPECT_NE(log.find(name), std::string::npos) << name;
    }

    engine::Image image;
    const unsigned char pixel[4] = {9, 9, 9, 255};
    image.initWithRawData(pixel, 1, 1, false);
    // No file of this name exists: a picture made in memory is stored under the key it is given.
    // Removal then works from the texture pointer alone.
    engine::Texture2D* ui = textures().addUIImage(&image, "picture.jpg");
    EXPECT_EQ(textures().textureForKey("picture.jpg"), ui);
    textures().removeTexture(ui);
    EXPECT_EQ(textures().textureForKey("picture.jpg"), nullptr);
}

TEST_F(AtlasTest, ImagesAreDecodedFromTheirContentAndPremultiplied)
{
    writePng("half.png", 1, 1, engine::Color4B(200, 100, 50, 128));
    // The name says JPEG; the content decides.
    std::rename((assets_.path() + "half.png").c_str(), (assets_.path() + "half.jpg").c_str());
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile("half.jpg"));
    const auto& p = image.getData();
    // Each colour is multiplied by 128 / 255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1,
    // kept as 100, 50 and 25. Alpha stays as it was.
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 50);
    EXPECT_EQ(p[2], 25);
    EXPECT_EQ(p[3], 128);
}

TEST_F(AtlasTest, PngJpegAndWebpDecode)
{
    // A 2x2 lossless WebP of (10, 200, 30).
    const unsigned char webp[] = {0x52, 0x49, 0x46, 0x46, 0x1e, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56,
                                  0x50, 0x38, 0x4c, 0x11, 0x00, 0x00, 0x00, 0x2f, 0x01, 0x40, 0x00, 0x00, 0x07,
                                  0x50, 0xe4, 0x2a, 0xd4, 0xa3, 0xff, 0x81, 0x88, 0xe8, 0x7f, 0x00, 0x00};
    engine::FileUtils::sharedFileUtils()->writeDataToFile(webp, sizeof webp, assets_.path() + "tiny.webp");
    writePng("tiny.png", 3, 2, engine::Color4B(10, 200, 30, 255));
    writeJpeg("tiny.jpg", 3, 2, [](int, int) { return engine::Color4B(10, 200, 30, 255); });

    struct Row {
        const char* name;
        int width, height;
    };
    for (const Row& row : {Row{"tiny.webp", 2, 2}, Row{"tiny.png", 3, 2}, Row{"tiny.jpg", 3, 2}}) {
        const std::vector<unsigned char> bytes = engine::FileUtils::sharedFileUtils()->getDataFromFile(row.name);
        int width = 0, height = 0;
        // The size is checked twice over, once from the header bytes without decoding and once
        // from the decoded picture, so the two ways cannot drift apart.
        ASSERT_TRUE(engine::ImageHeader::readSize(bytes.data(), bytes.size(), width, height)) << row.name;
        EXPECT_EQ(width, row.width) << row.name;
        EXPECT_EQ(height, row.height) << row.name;
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(row.name)) << row.name;
        EXPECT_EQ(image.getWidth(), row.width) << row.name;
        EXPECT_EQ(image.getHeight(), row.height) << row.name;
        const auto& p = image.getData();
        // JPEG is lossy, so a channel may be off by 8 here and not just the default 2. The colour
        // is opaque, so premultiplying does not change it.
        EXPECT_TRUE(colorNear(engine::Color4B(p[0], p[1], p[2], p[3]), engine::Color4B(10, 200, 30, 255), 8))
            << row.name;
    }
}

TEST_F(AtlasTest, JpegPixelsDecodeInColourAndGrey)
{
    // Typed as PixelFunction and not auto because Row keeps a reference. A bare lambda would be
    // converted to a temporary, and the reference would outlive it.
    const PixelFunction halves = [](int x, int) {
        return x < 8 ? engine::Color4B(220, 30, 20, 255) : engine::Color4B(20, 40, 210, 255);
    };
    // The three channels are equal because the grey file stores red alone; the decoded pixels can
    // then be compared with this same function.
    const PixelFunction bands = [](int, int y) {
        return y < 4 ? engine::Color4B(40, 40, 40, 255) : engine::Color4B(200, 200, 200, 255);
    };
    writeJpeg("halves.jpg", 16, 8, halves);
    writeJpeg("bands.jpg", 16, 8, bands, true);
    struct Row {
        const char* name;
        const PixelFunction& pixel;
    };
    for (const Row& row : {Row{"halves.jpg", halves}, Row{"bands.jpg", bands}}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(row.name)) << row.name;
        ASSERT_EQ(image.getWidth(), 16) << row.name;
        ASSERT_EQ(image.getHeight(), 8) << row.name;
        const auto& p = image.getData();
        // The points stay clear of the edges at x = 8 and y = 4, where JPEG compression may mix
        // the two colours.
        for (const auto& [x, y] : {std::pair{1, 1}, std::pair{14, 1}, std::pair{1, 6}, std::pair{14, 6}}) {
            // Four bytes a pixel, row after row: (14, 1) starts at (1 * 16 + 14) * 4 = 120.
            const size_t at = (static_cast<size_t>(y) * 16 + x) * 4;
            EXPECT_TRUE(colorNear(engine::Color4B(p[at], p[at + 1], p[at + 2], p[at + 3]), row.pixel(x, y), 12))
                << row.name << " at " << x << "," << y;
        }
    }
}

TEST_F(AtlasTest, ADamagedJpegIsRefusedWithItsDecodersError)
{
    // The gradient peaks at 15 * 15 = 225 and 7 * 30 = 210, so both channels fit a byte.
    const std::string good = engine::FileUtils::sharedFileUtils()->getStringFromFile(
        writeJpeg("good.jpg", 16, 8, [](int x, int y) { return engine::Color4B(x * 15, y * 30, 90, 255); }));
    // FF C0 opens the baseline frame header and FF C4 a Huffman table. The cut keeps the 2 marker
    // bytes and the 17 of the header, which are 8 plus 3 for each of the three components. Both
    // offsets are asserted first because they go into substr() and a write loop.
    const size_t frame = good.find("\xff\xc0");
    const size_t table = good.find("\xff\xc4");
    ASSERT_NE(frame, std::string::npos);
    ASSERT_NE(table, std::string::npos);
    // Cut after the frame header, so there is no picture; and a Huffman table of nonsense.
    std::string cut = good.substr(0, frame + 2 + 17);
    std::string garbled = good;
    // Starting 4 bytes in leaves the marker and the segment length whole, so the segment is still
    // taken for a table. The 20 bytes replaced include its 16 code counts; at 255 each they
    // announce 4080 codes, where a table holds at most 256.
    for (size_t i = table + 4; i < table + 24; ++i)
        garbled[i] = '\xff';
    struct Row {
        const char* name;
        const std::string& bytes;
        const char* error;
    };
    for (const Row& row : {Row{"cut.jpg", cut, "missing SOS marker"}, Row{"garbled.jpg", garbled, "Huffman table"}}) {
        writeText(row.name, row.bytes);
        engine::Image image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(image.initWithImageFile(row.name)) << row.name;
        const std::string log = testing::internal::GetCapturedStderr();
        // The message must name the file as well as carry the decoder's own words.
        EXPECT_NE(log.find(std::string("\"") + row.name + "\": "), std::string::npos) << log;
        EXPECT_NE(log.find(row.error), std::string::npos) << log;
    }
}

TEST_F(AtlasTest, PicturesOfOtherFormatsAreRefused)
{
    std::string png = writePng("tiny.png", 3, 2, engine::Color4B(10, 200, 30, 255));
    std::vector<unsigned char> rgba(3 * 2 * 4, 128);
    // The surface borrows the 24 bytes of rgba without copying them, so the vector has to outlive
    // it. A row is 3 * 4 = 12 bytes long.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 3, 2, 32, 3 * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(SDL_SaveBMP(surface, (assets_.path() + "tiny.bmp").c_str()), 0);
    SDL_FreeSurface(surface);
    engine::FileUtils::sharedFileUtils()->writeStringToFile(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\"><rect width=\"2\" height=\"2\"/></svg>",
        assets_.path() + "tiny.svg");
    // 43 bytes of lossless WebP that declare 14383 x 6449 pixels, and a PNG header of 4097 x 1.
    const unsigned char webp[] = {0x52, 0x49, 0x46, 0x46, 0x22, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42,
                                  0x50, 0x56, 0x50, 0x38, 0x4c, 0x16, 0x00, 0x00, 0x00, 0x2f, 0x2e,
                                  0x38, 0x4c, 0x16, 0x0f, 0x70, 0x94, 0xff, 0x41, 0x1e, 0x85, 0x07,
                                  0xfe, 0x47, 0x1a, 0x5e, 0x50, 0x10, 0xd1, 0xf0, 0x4c, 0x16};
    engine::FileUtils::sharedFileUtils()->writeDataToFile(webp, sizeof webp, assets_.path() + "huge.webp");
    int width = 0, height = 0;
    // The declared size can be read from the header, and the picture is refused all the same when
    // it is to be decoded.
    ASSERT_TRUE(engine::ImageHeader::readSize(webp, sizeof webp, width, height));
    EXPECT_EQ(width, 14383);
    EXPECT_EQ(height, 6449);
    std::string wide = engine::FileUtils::sharedFileUtils()->getStringFromFile(png);
    // A PNG keeps its width in four big-endian bytes from offset 16. The first two are already 0
    // for a width of 3, so these two make it 0x1001 = 4097.
    wide[18] = 0x10;
    wide[19] = 0x01;
    engine::FileUtils::sharedFileUtils()->writeStringToFile(wide, assets_.path() + "wide.png");
    for (const char* name : {"tiny.bmp", "tiny.svg", "huge.webp", "wide.png"}) {
        engine::Image image;
        EXPECT_FALSE(image.initWithImageFile(name)) << name;
    }
}

TEST_F(AtlasTest, WithoutAContextDrawingIsSkippedAndProgramsHaveStableLocations)
{
    // This depends on earlier suites leaving no context attached, which is why RenderFixture
    // detaches its own when a suite ends.
    EXPECT_FALSE(engine::Renderer::sharedInstance().hasContext());
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
        "attribute vec4 a_position; uniform mat4 u_MVPMatrix; uniform float u_maxRotation;\n"
        "void main() { gl_Position = u_MVPMatrix * a_position; }",
        "precision lowp float; uniform vec3 u_color, u_other; uniform vec2 u_list[4];\n"
        "void main() { gl_FragColor = vec4(u_color, 1.0); }");
    EXPECT_TRUE(program->isLinked());
    // Locations number the uniforms in order of declaration, vertex shader first. The attribute
    // takes no number, names in a comma list get one each (u_color 2, u_other 3), and the array is
    // found without its [4]. An unknown name gives -1.
    EXPECT_EQ(program->getUniformLocationForName("u_MVPMatrix"), 0);
    EXPECT_EQ(program->getUniformLocationForName("u_maxRotation"), 1);
    EXPECT_EQ(program->getUniformLocationForName("u_color"), 2);
    EXPECT_EQ(program->getUniformLocationForName("u_other"), 3);
    EXPECT_EQ(program->getUniformLocationForName("u_list"), 4);
    EXPECT_EQ(program->getUniformLocationForName("u_missing"), -1);
    // There is no context to receive these calls; they just have to return.
    program->setUniformLocationWith3f(2, 1, 2, 3);
    program->use();
    program->setUniformsForBuiltins();

    // A whole frame with sprites runs through the director and draws nothing.
    auto* scene = engine::Scene::create();
    auto* sprite = engine::Sprite::create(writePng("s.png", 3, 4, engine::Color4B()));
    scene->addChild(sprite);
    engine::Director::sharedDirector()->runWithScene(scene);
    engine::Director::sharedDirector()->drawFrame(1.0f / 60);
    EXPECT_EQ(engine::Director::sharedDirector()->getDrawCalls(), 0u);
    // The size comes from the decoded picture and needs no GL, while a name of 0 means that no GL
    // texture was made.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(3, 4));
    EXPECT_EQ(sprite->getTexture()->getName(), 0u);
    // Until another is set, a sprite's program is the built-in sprite program.
    EXPECT_EQ(sprite->getShaderProgram(),
              engine::GLProgramCache::sharedInstance().programForKey(engine::shader::kPositionTextureColor));
}

TEST_F(AtlasTest, AnimateShowsEachFrameForItsDelay)
{
    engine::Texture2D* texture = solidTexture(40, 10, engine::Color4B());
    auto* animation = engine::Animation::create();
    std::vector<engine::SpriteFrame*> list;
    const float delays[] = {0.1f, 0.2f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        list.push_back(engine::SpriteFrame::createWithTexture(texture, engine::Rect(10.0f * i, 0, 10, 10)));
        animation->addSpriteFrame(list.back(), delays[i]);
    }
    // Two passes of 0.4 s run for 0.8 s in all; the duration checked below is that of one pass.
    animation->setLoops(2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);

    auto* scene = engine::Scene::create();
    auto* sprite = engine::Sprite::createWithSpriteFrame(list[0]);
    scene->addChild(sprite);
    engine::Director::sharedDirector()->runWithScene(scene);
    sprite->runAction(engine::Animate::create(animation));
    // (time after the step, frame shown)
    const std::pair<float, int> steps[] = {{0.05f, 0}, {0.15f, 1}, {0.25f, 1}, {0.35f, 2}, {0.45f, 0}, {0.8f, 2}};
    // stepFrame() takes a time difference, so the absolute times of the table are turned into
    // steps. Frame 1 shows from 0.1 to 0.3 and frame 2 until 0.4. The time 0.45 lies 0.05 into the
    // second pass, hence frame 0, and 0.8 is the end, where the last frame stays.
    float now = 0.0f;
    for (const auto& [time, index] : steps) {
        engine::Director::sharedDirector()->stepFrame(time - now);
        now = time;
        EXPECT_TRUE(sprite->isFrameDisplayed(list[static_cast<size_t>(index)])) << time;
    }
    // Both passes are over at 0.8 s, so the finished action must be gone from the sprite.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    auto* forever =
        engine::RepeatForever::create(engine::Animate::create(engine::Animation::createWithSpriteFrames(list, 0.05f)));
    sprite->runAction(forever);
    // Three frames of 0.05 s make a pass of 0.15 s, so this single step lands 0.01 s into the
    // second pass. The sprite showed frame 2 before, so seeing frame 0 means that the new action
    // took effect.
    engine::Director::sharedDirector()->stepFrame(0.16f);
    EXPECT_TRUE(sprite->isFrameDisplayed(list[0]));
}

} // namespace
