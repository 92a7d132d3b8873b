#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Texture2D*>& registry()
{
    static std::vector<Texture2D*> textures;
    return textures;
}

// Every pixel opaque and grey (red, green and blue equal).
bool isOpaqueGrey(const std::vector<unsigned char>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] != 255 || rgba[i] != rgba[i + 1] || rgba[i] != rgba[i + 2])
            return false;
    }
    return true;
}
} // namespace

Texture2D::Texture2D()
{
    registry().push_back(this);
}

Texture2D::~Texture2D()
{
    auto& textures = registry();
    textures.erase(std::remove(textures.begin(), textures.end(), this), textures.end());
    releaseGLObject();
}

const std::vector<Texture2D*>& Texture2D::liveTextures()
{
    return registry();
}

Texture2D* Texture2D::createWithImage(Image* image)
{
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(Image* image)
{
    return image ? initWithImage(image, image->getSourcePath()) : false;
}

bool Texture2D::initWithImage(Image* image, const std::string& sourcePath)
{
    if (!image || image->getWidth() <= 0)
        return false;
    releaseGLObject();
    width_ = image->getWidth();
    height_ = image->getHeight();
    sourcePath_ = sourcePath;
    // With a context and a file to decode again, the pixels go straight to GL: a big atlas is
    // not copied only to be dropped at its first draw.
    if (!sourcePath_.empty() && Renderer::sharedInstance().hasContext())
        return upload(image->getData());
    pixels_ = image->getData();
    return true;
}

unsigned Texture2D::getName()
{
    if (name_ == 0 && width_ > 0 && Renderer::sharedInstance().hasContext())
        reload();
    return name_;
}

bool Texture2D::reload()
{
    if (!Renderer::sharedInstance().hasContext())
        return false;
    if (!pixels_.empty())
        return upload(pixels_);
    Image image;
    if (sourcePath_.empty() || !image.initWithImageFile(sourcePath_))
        return false;
    if (image.getWidth() != width_ || image.getHeight() != height_) {
        log("Texture2D: \"%s\" changed size on reload", sourcePath_.c_str());
        return false;
    }
    return upload(image.getData());
}

bool Texture2D::upload(const std::vector<unsigned char>& pixels)
{
    // Any old name belongs to a lost context, or was deleted already.
    name_ = 0;
    Renderer::sharedInstance().flush();
    glGenTextures(1, &name_);
    GLStateCache::bindTexture2D(name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint filter = antiAlias_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Opaque grey goes as one luminance byte a pixel, which samples as the same (l, l, l, 1): a
    // quarter of the memory, and the software GL fetches it faster (the world map's backgrounds).
    luminance_ = isOpaqueGrey(pixels);
    if (luminance_) {
        std::vector<unsigned char> grey(pixels.size() / 4);
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = pixels[i * 4];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width_, height_, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, grey.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // A file can be decoded again; only textures made from pixels keep them.
    if (!sourcePath_.empty())
        std::vector<unsigned char>().swap(pixels_);
    return true;
}

void Texture2D::setAntiAliasTexParameters()
{
    setFilter(true);
}

void Texture2D::setAliasTexParameters()
{
    setFilter(false);
}

void Texture2D::setFilter(bool antiAlias)
{
    antiAlias_ = antiAlias;
    if (!name_ || !Renderer::sharedInstance().hasContext())
        return;
    Renderer::sharedInstance().flush();
    GLStateCache::bindTexture2D(name_);
    GLint filter = antiAlias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::releaseGLObject()
{
    if (name_) {
        if (Renderer::sharedInstance().hasContext())
            Renderer::sharedInstance().flush();
        GLStateCache::deleteTexture(name_);
    }
    name_ = 0;
}

} // namespace engine
