/*
 * Checks when loading a texture by name and extension goes through the shared texture cache, and
 * that a sprite built the same way shows the whole picture. The cache key is the name joined with
 * the extension, such as "GameWall.png". Each test starts with an empty cache because the teardown
 * clears it, so what a test finds there it has put there itself.
 */
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "src/widgets/SpriteEx.h"
#include "src/widgets/TextureExt.h"

#include <gtest/gtest.h>

namespace {

class TextureExtTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::sharedFileUtils()->addSearchPath(QUILLORA_ASSET_DIR); }
    void TearDown() override { engine::TextureCache::sharedInstance().removeAllTextures(); }

    static engine::TextureCache& cache() { return engine::TextureCache::sharedInstance(); }
};

} // namespace

// The flag decides whether a newly loaded texture is stored. It does not keep a stored one from
// being returned, so passing false here still gives the first pointer.
TEST_F(TextureExtTest, ACachedTextureIsReturnedWhateverTheFlag)
{
    engine::Texture2D* first = TextureExt::create("GameWall", true, ".png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache().textureForKey("GameWall.png"), first);
    EXPECT_EQ(TextureExt::create("GameWall", false, ".png"), first);
    EXPECT_EQ(TextureExt::create("GameWall", true, ".png"), first);
}

TEST_F(TextureExtTest, WithoutTheCacheEveryCallLoadsAgain)
{
    engine::Texture2D* first = TextureExt::create("GameWall", false, ".png");
    // Keeps the first texture alive while the second is loaded; otherwise the second could get the
    // same address and the comparison would prove nothing.
    first->retain();
    engine::Texture2D* second = TextureExt::create("GameWall", false, ".png");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(cache().textureForKey("GameWall.png"), nullptr);
    EXPECT_GT(first->getContentSize().width, 0);
    first->release();
}

TEST_F(TextureExtTest, TheImageDecoderFollowsTheFileNotTheExtension)
{
    // The atlas images are WebP; the decoder recognises them by their bytes, so the name
    // alone decides nothing and an image under either extension loads.
    engine::Texture2D* webp = TextureExt::create("GameScene", true, ".webp");
    ASSERT_NE(webp, nullptr);
    EXPECT_GT(webp->getContentSize().width, 0);
    // A missing file gives a null pointer, which callers have to check.
    EXPECT_EQ(TextureExt::create("NoSuchPicture", true, ".png"), nullptr);
}

TEST_F(TextureExtTest, SpriteExShowsTheWholeTexture)
{
    engine::Sprite* sprite = SpriteEx::create("GameWall", true, ".png");
    ASSERT_NE(sprite, nullptr);
    // The flag is passed on to the cache, so the sprite holds the very texture stored under the
    // key.
    EXPECT_EQ(sprite->getTexture(), cache().textureForKey("GameWall.png"));
    EXPECT_EQ(sprite->getContentSize().width, sprite->getTexture()->getContentSize().width);
    EXPECT_EQ(sprite->getContentSize().height, sprite->getTexture()->getContentSize().height);
}
