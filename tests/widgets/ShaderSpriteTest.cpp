/*
 * Checks how the greyscale and tinted sprites obtain their shader program and the uniform
 * locations stored in it. Sprites are made from picture and frame names that do not exist, because
 * the program matters here and the image does not. Sprites of one class share one program, so a
 * location read through one sprite holds for the others. The last tests post the surface
 * notification, which makes the sprites read their shader files again, and check that a destroyed
 * sprite has left the notification centre.
 */
#include "WidgetFixture.h"

#include "engine/events/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "support/TemporaryDirectory.h"
#include "src/widgets/GLProgramWithUniforms.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/GrayscaleToGradientSprite.h"

#include <string>

namespace {

// The caller's text must declare u_texture, since main() samples it. The order of the declarations
// is what the tests vary, because it decides the locations.
std::string shaderDeclaring(const std::string& uniforms)
{
    return "precision lowp float;\n"
           "varying vec4 v_fragmentColor;\n"
           "varying vec2 v_texCoord;\n" +
           uniforms + "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";
}

// Without a GL context: uniforms declared in a program's sources get stable small locations
// (declaration order, the vertex shader's u_MVPMatrix first), others -1.
class ShaderSpriteTest : public WidgetFixture {
protected:
    void writeShader(const std::string& name, const std::string& uniforms)
    {
        ASSERT_TRUE(
            engine::FileUtils::sharedFileUtils()->writeStringToFile(shaderDeclaring(uniforms), shaders_.path() + name));
    }
    void useOwnShaders() { engine::FileUtils::sharedFileUtils()->setSearchPaths({shaders_.path()}); }
    // Returns -100 for a name that was never attached, which keeps it apart from -1, the location
    // of an attached uniform that the shader does not declare.
    static int location(GLProgramWithUniforms* program, const std::string& name)
    {
        auto it = program->getUniforms().find(name);
        return it == program->getUniforms().end() ? -100 : it->second;
    }

    TemporaryDirectory shaders_;
};

TEST_F(ShaderSpriteTest, TheGeneratedShadersGiveTheirUniformsLocations)
{
    GrayscaleSprite* grey = GrayscaleSprite::createWithSpriteFrameName("NoSuchFrame.png");
    ASSERT_NE(grey->getProgram(), nullptr);
    // The one entry is u_maxRotation, which the sprite attaches although the generated shader does
    // not declare it; its location is therefore -1.
    EXPECT_EQ(grey->getProgram()->getUniforms().size(), 1u);
    EXPECT_EQ(location(grey->getProgram(), "u_maxRotation"), -1);

    GrayscaleToGradientSprite* tinted = GrayscaleToGradientSprite::create("NoSuchPicture.png");
    ASSERT_NE(tinted->getProgram(), nullptr);
    EXPECT_EQ(location(tinted->getProgram(), "u_maxRotation"), -1);
    EXPECT_EQ(location(tinted->getProgram(), "u_color"), 2); // after u_MVPMatrix and u_texture
    // u_texture is not among the attached uniforms, so its location is asked of the program
    // itself.
    EXPECT_EQ(tinted->getProgram()->getUniformLocationForName("u_texture"), 1);
    EXPECT_NE(GrayscaleToGradientSprite::createWithSpriteFrameName("NoSuchFrame.png")->getProgram(), nullptr);
}

TEST_F(ShaderSpriteTest, SpritesOfOneShaderShareItsProgram)
{
    GrayscaleToGradientSprite* a = GrayscaleToGradientSprite::create("NoSuchPicture.png");
    GrayscaleToGradientSprite* b = GrayscaleToGradientSprite::createWithSpriteFrameName("NoSuchFrame.png");
    GrayscaleSprite* grey = GrayscaleSprite::createWithSpriteFrameName("NoSuchFrame.png");
    EXPECT_EQ(a->getProgram(), b->getProgram());
    EXPECT_NE(a->getProgram(), grey->getProgram());
    EXPECT_EQ(location(b->getProgram(), "u_color"), 2);
}

TEST_F(ShaderSpriteTest, AttachingTwiceKeepsOneEntry)
{
    GrayscaleToGradientSprite* tinted = GrayscaleToGradientSprite::create("NoSuchPicture.png");
    GLProgramWithUniforms* program = tinted->getProgram();
    program->attachUniform("u_color");
    program->attachUniform("u_color");
    // The two entries are u_maxRotation and u_color, both attached by the sprite. Attaching
    // u_color again neither adds an entry nor moves its location.
    EXPECT_EQ(program->getUniforms().size(), 2u);
    EXPECT_EQ(location(program, "u_color"), 2);
}

TEST_F(ShaderSpriteTest, TheSurfaceNotificationRereadsTheShaderIntoTheSameProgram)
{
    // The search path has to change before the sprites are made, or they would load the generated
    // shaders.
    useOwnShaders();
    writeShader("grayscale.fsh", "uniform sampler2D u_texture;\nuniform float u_maxRotation;\n");
    writeShader("grayscale2gradient.fsh",
                "uniform sampler2D u_texture;\nuniform float u_maxRotation;\nuniform vec3 u_color;\n");
    GrayscaleSprite* grey = GrayscaleSprite::createWithSpriteFrameName("NoSuchFrame.png");
    GrayscaleToGradientSprite* tinted = GrayscaleToGradientSprite::create("NoSuchPicture.png");
    GLProgramWithUniforms* greyProgram = grey->getProgram();
    GLProgramWithUniforms* tintedProgram = tinted->getProgram();
    // With u_MVPMatrix at 0 and u_texture at 1, u_maxRotation gets 2 and u_color, declared after
    // it, gets 3.
    EXPECT_EQ(location(greyProgram, "u_maxRotation"), 2);
    EXPECT_EQ(location(tintedProgram, "u_color"), 3);

    // The new order puts the attached uniform straight after u_MVPMatrix, at 1. The second shader
    // also drops u_maxRotation, whose old location must turn into -1 and not linger.
    writeShader("grayscale.fsh", "uniform float u_maxRotation;\nuniform sampler2D u_texture;\n");
    writeShader("grayscale2gradient.fsh", "uniform vec3 u_color;\nuniform sampler2D u_texture;\n");
    // As the renderer's init entry does after a lost context: restore, then tell the game.
    engine::Renderer::sharedInstance().restoreAfterContextLoss();
    engine::NotificationCenter::sharedInstance()->postNotification(kNotificationGLSurfaceRecreated);
    EXPECT_EQ(grey->getProgram(), greyProgram);
    EXPECT_EQ(tinted->getProgram(), tintedProgram);
    EXPECT_EQ(location(greyProgram, "u_maxRotation"), 1);
    EXPECT_EQ(location(tintedProgram, "u_color"), 1);
    EXPECT_EQ(location(tintedProgram, "u_maxRotation"), -1);
    EXPECT_TRUE(tintedProgram->isLinked());
}

TEST_F(ShaderSpriteTest, ADestroyedSpriteStopsObserving)
{
    GrayscaleSprite* grey = GrayscaleSprite::createWithSpriteFrameName("NoSuchFrame.png");
    grey->retain();
    // Serves only as a lookup key after the sprite is gone and is never dereferenced.
    const void* address = grey;
    EXPECT_TRUE(engine::NotificationCenter::sharedInstance()->hasObserver(address, kNotificationGLSurfaceRecreated));
    // Draining gives up the pool's reference, so the release below drops the one taken by retain()
    // and destroys the sprite.
    pool_.drain();
    grey->release();
    EXPECT_FALSE(engine::NotificationCenter::sharedInstance()->hasObserver(address, kNotificationGLSurfaceRecreated));
    // A leftover registration would make this call into a destroyed object.
    engine::NotificationCenter::sharedInstance()->postNotification(kNotificationGLSurfaceRecreated);
}

} // namespace
