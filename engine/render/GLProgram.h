#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A linked vertex + fragment program. Without a GL context it "compiles" as a no-op: every
// uniform declared in its sources gets a stable small location (declaration order), any other
// name -1. Compile and link errors are logged and leave an unusable, harmless program.
class GLProgram : public Ref {
public:
    enum : unsigned { kVertexAttribPosition = 0, kVertexAttribColor = 1, kVertexAttribTexCoords = 2 };

    GLProgram();
    ~GLProgram() override;

    // The sprite vertex shader (a_position, a_color, a_texCoord) with a fragment shader read
    // through the asset search paths; attributes bound, linked and built-ins looked up.
    static GLProgram* createWithFragmentShaderFile(const std::string& fragmentFile);
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);

    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    void addAttribute(const char* name, unsigned index);
    bool link();
    // Looks up the built-in uniforms (MVP matrix, sampler) and points the sampler at unit 0.
    void updateUniforms();
    // Forgets the GL handles, built-in locations and cached uniform values. Handles made in the
    // current context are deleted first; those of a lost context are only forgotten, since the
    // new context may already use their numbers.
    void reset();
    // Built since the current context was attached or restored: nothing to rebuild.
    bool isBuiltInCurrentContext() const;
    // reset(), then compiles, binds the same attributes, links and updates uniforms again.
    bool reload();
    // Programs compiled in this process so far, for tests of sharing.
    static unsigned long long compiledCount();

    // Draws the renderer's pending quads first, so a custom draw keeps its place in the order.
    void use();
    // MVP = projection x the renderer's current model-view.
    void setUniformsForBuiltins();
    void setUniformsForBuiltins(const Mat4& modelView);

    int getUniformLocationForName(const char* name) const;
    unsigned getProgram() const { return program_; }
    bool isLinked() const { return linked_; }

    void setUniformLocationWith1i(int location, int i1);
    void setUniformLocationWith2i(int location, int i1, int i2);
    void setUniformLocationWith1f(int location, float f1);
    void setUniformLocationWith2f(int location, float f1, float f2);
    void setUniformLocationWith3f(int location, float f1, float f2, float f3);
    void setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4);
    void setUniformLocationWith1fv(int location, const float* values, unsigned count);
    void setUniformLocationWith2fv(int location, const float* values, unsigned count);
    void setUniformLocationWith3fv(int location, const float* values, unsigned count);
    void setUniformLocationWith4fv(int location, const float* values, unsigned count);
    void setUniformLocationWith1iv(int location, const int* values, unsigned count);
    void setUniformLocationWith2iv(int location, const int* values, unsigned count);
    void setUniformLocationWith3iv(int location, const int* values, unsigned count);
    void setUniformLocationWith4iv(int location, const int* values, unsigned count);
    void setUniformLocationWithMatrix2fv(int location, const float* values, unsigned count);
    void setUniformLocationWithMatrix3fv(int location, const float* values, unsigned count);
    void setUniformLocationWithMatrix4fv(int location, const float* values, unsigned count);

    // Every live program, for the simulated context loss.
    static const std::vector<GLProgram*>& livePrograms();

private:
    enum class UniformKind { Int, Float, Matrix };
    // False when the value is already set, so the GL call can be skipped.
    bool updateCachedUniform(int location, const void* data, size_t bytes);
    void setUniform(int location, UniformKind kind, int components, const void* values, unsigned count);
    unsigned compileShader(unsigned type, const std::string& source);
    void collectDeclaredUniforms(const std::string& source);

    std::string vertexSource_;
    std::string fragmentSource_;
    std::vector<std::pair<std::string, unsigned>> attributes_;
    std::vector<std::string> declaredUniforms_;
    std::unordered_map<int, std::vector<unsigned char>> uniformCache_;
    unsigned program_ = 0;
    unsigned contextGeneration_ = 0;
    unsigned vertexShader_ = 0;
    unsigned fragmentShader_ = 0;
    bool linked_ = false;
    int mvpLocation_ = -1;
    int samplerLocation_ = -1;
};

} // namespace engine
