// Arbitrary bytes decoded as the game decodes its pictures (PNG and WebP atlases, JPEG profile
// pictures from the network) and made into a texture.
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::AutoreleasePool pool;
    engine::Image image;
    if (image.initWithImageData(data, size)) {
        engine::Texture2D::createWithImage(&image);
    }
    return 0;
}
