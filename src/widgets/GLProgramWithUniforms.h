#pragma once

#include "engine/render/GLProgram.h"

#include <map>
#include <string>
#include <vector>

// Posted once a re-created GL context has been restored; programs of the game's own rebuild then.
inline constexpr const char* kNotificationGLSurfaceRecreated = "kNotificationGLSurfaceRecreated";

// A sprite program with a fragment shader of the game's own, keeping the locations of its extra
// uniforms by name. A name the shader does not declare has location -1, and values passed to
// it are ignored.
class GLProgramWithUniforms : public engine::GLProgram {
public:
    // Autoreleased; built as initWithFragmentShaderFile does.
    static GLProgramWithUniforms* createWithFragmentShaderFile(const std::string& fragmentFile,
                                                               const std::vector<std::string>& uniforms);
    // The live program of `fragmentFile`, made as above when there is none, with `uniforms`
    // attached: sprites of one shader share it, since every program the software driver compiles
    // costs it about a megabyte. The program is not held here; it goes with its last user.
    static GLProgramWithUniforms* sharedWithFragmentShaderFile(const std::string& fragmentFile,
                                                               const std::vector<std::string>& uniforms);
    ~GLProgramWithUniforms() override;

    // Forgets the GL handles, reads the file afresh, compiles it with the sprite vertex shader,
    // binds a_position 0, a_color 1, a_texCoord 2, links, and attaches `uniforms` and again
    // every name attached before. Serves both the first build and the rebuild after a lost
    // context. Failures are only logged.
    void initWithFragmentShaderFile(const std::string& fragmentFile, const std::vector<std::string>& uniforms);

    // Looks the uniform up in the linked program; a second attach replaces the first.
    void attachUniform(const std::string& name);
    const std::map<std::string, int>& getUniforms() const { return uniforms_; }

    // Each passes to the named location of this program, which it puts in use. An n outside
    // the listed sizes passes nothing.
    void passUnifoValue1f(const std::string& name, float value);
    void passUnifoValue1i(const std::string& name, int value);
    // n = 1 to 4.
    void passUnifoValueNfv(const std::string& name, const float* values, int n);
    void passUnifoValueNfv(const std::string& name, const std::vector<float>& values);
    // count vectors of n = 1 to 4 floats.
    void passUnifoValueNfvN(const std::string& name, const float* values, int n, int count);
    void passUnifoValueNiv(const std::string& name, const int* values, int n);
    void passUnifoValueNiv(const std::string& name, const std::vector<int>& values);
    // n = 4, 9 or 16: a 2x2, 3x3 or 4x4 matrix, not transposed.
    void passUnifoValueMatrixNfv(const std::string& name, const float* values, int n);
    void passUnifoValueMatrixNfv(const std::string& name, const std::vector<float>& values);

private:
    int locationOf(const std::string& name) const;

    std::map<std::string, int> uniforms_;
    std::string sharedAs_; // the shader file it is shared under, or empty
};
