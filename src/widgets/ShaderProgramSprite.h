#pragma once

#include "engine/sprites/Sprite.h"

#include <string>
#include <vector>

class GLProgramWithUniforms;

// A sprite drawn through a fragment shader file of the game's own. Its program is built by
// initShader (shared by the sprites of its shader file) and rebuilt in place, once for all of
// them, on "kNotificationGLSurfaceRecreated", for the sprite's life.
class ShaderProgramSprite : public engine::Sprite {
public:
    ~ShaderProgramSprite() override;

    void initShader();
    void onGLSurfaceRecreated();
    void draw() override;

    GLProgramWithUniforms* getProgram() const { return program_; }

protected:
    ShaderProgramSprite(std::string shaderFile, std::vector<std::string> uniforms);

    GLProgramWithUniforms* program_ = nullptr;

private:
    std::string shaderFile_;
    std::vector<std::string> uniforms_;
};
