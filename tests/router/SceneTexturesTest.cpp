#include "src/router/SceneTextures.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A picture already in the texture cache when the next scene is readied is held over the
// hand-over; the hold ends with releaseHeldAtlases or, when none came, with its holder.
TEST(SceneTexturesTest, AHeldPictureIsLetGoOnReleaseAndWithItsHolder)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    const std::string path = files->getWritablePath() + "picture.png";
    ASSERT_TRUE(files->writeStringToFile("held", path));
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "holder destroyed" : "released");
        auto textures = std::make_unique<SceneTextures>();
        engine::Image image;
        const unsigned char pixel[4] = {9, 9, 9, 255};
        ASSERT_TRUE(image.initWithRawData(pixel, 1, 1, false));
        engine::Texture2D* texture = cache.addUIImage(&image, path);
        ASSERT_NE(texture, nullptr);
        texture->retain();
        const unsigned int before = texture->getReferenceCount();
        textures->prepare({}, {path});
        EXPECT_EQ(texture->getReferenceCount(), before + 1);
        if (destroyed)
            textures.reset();
        else
            textures->releaseHeldAtlases();
        EXPECT_EQ(texture->getReferenceCount(), before);
        cache.removeTextureForKey(path);
        texture->release();
    }
}
