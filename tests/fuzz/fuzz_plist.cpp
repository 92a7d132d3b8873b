// Arbitrary bytes as a property list, read both as a sprite-frame atlas and as a particle
// emitter description (which then runs a few steps).
#include "engine/base/AutoreleasePool.h"
#include "engine/data/PlistValue.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::AutoreleasePool pool;
    const engine::PlistValue root = engine::PlistValue::parse(std::string(reinterpret_cast<const char*>(data), size));

    // Four opaque white pixels, 2 by 2 at four bytes each, so the atlas has a real texture
    // whatever the input says.
    const unsigned char pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    engine::Image image;
    image.initWithRawData(pixels, 2, 2, true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::sharedInstance();
    frames.addSpriteFramesWithDictionary(root, engine::Texture2D::createWithImage(&image), "fuzz.plist");
    // The frame cache is shared between runs, so the frames are removed under the name they were
    // added with; otherwise they would carry over into the next input.
    frames.removeSpriteFramesFromFile("fuzz.plist");

    {
        // The inner scope destroys the emitter before the texture cache is emptied below.
        engine::ParticleSystem system;
        if (system.initWithDictionary(root, "/nonexistent/")) {
            // Four steps of 0.25 simulate one second.
            for (int i = 0; i < 4; ++i)
                system.update(0.25f);
        }
    }
    // This cache also outlives the call, so it is emptied to start the next input without leftover
    // textures.
    engine::TextureCache::sharedInstance().removeAllTextures();
    return 0;
}
