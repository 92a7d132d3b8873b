/*
 * Remembers the last program, blend function, texture and attribute set sent to GL and drops calls
 * that would repeat them. The memory is file-wide, so it describes one context and must be
 * invalidated when GL state changes by another route. Without a context no new value is recorded,
 * so the cache never claims state that GL did not receive.
 */
#include "engine/render/GLStateCache.h"

#include "engine/render/GLHeaders.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// ~0 marks "unknown", so the first call after an invalidation always reaches GL.
constexpr unsigned kUnknown = ~0u;
unsigned currentProgram = kUnknown;
unsigned blendSrc = kUnknown;
unsigned blendDst = kUnknown;
unsigned boundTexture = kUnknown;
unsigned enabledAttribs = kUnknown;

bool live()
{
    return Renderer::sharedInstance().hasContext();
}
} // namespace

void GLStateCache::useProgram(unsigned program)
{
    if (!live() || program == currentProgram)
        return;
    currentProgram = program;
    glUseProgram(program);
}

void GLStateCache::blendFunc(unsigned src, unsigned dst)
{
    if (!live() || (src == blendSrc && dst == blendDst))
        return;
    blendSrc = src;
    blendDst = dst;
    // One times source plus zero times destination is plain overwriting, so blending is switched
    // off instead.
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
    }
}

void GLStateCache::bindTexture2D(unsigned texture)
{
    if (!live() || texture == boundTexture)
        return;
    boundTexture = texture;
    // glBindTexture acts on the active unit, and boundTexture describes unit 0 only.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::deleteTexture(unsigned texture)
{
    if (texture == boundTexture)
        boundTexture = kUnknown;
    if (live() && texture != 0)
        glDeleteTextures(1, &texture);
}

void GLStateCache::enableVertexAttribs(unsigned flags)
{
    if (!live() || flags == enabledAttribs)
        return;
    // From the unknown state all three are set explicitly. Otherwise XOR picks the differences:
    // going from 7 to 3 gives 4, so only attribute 2 is disabled.
    unsigned changed = enabledAttribs == kUnknown ? kVertexAttribFlagPosColorTex : (flags ^ enabledAttribs);
    for (unsigned index = 0; index < 3; ++index) {
        unsigned bit = 1u << index;
        if ((changed & bit) == 0)
            continue;
        if ((flags & bit) != 0)
            glEnableVertexAttribArray(index);
        else
            glDisableVertexAttribArray(index);
    }
    enabledAttribs = flags;
}

void GLStateCache::invalidate()
{
    currentProgram = kUnknown;
    blendSrc = kUnknown;
    blendDst = kUnknown;
    boundTexture = kUnknown;
    enabledAttribs = kUnknown;
}

} // namespace engine
