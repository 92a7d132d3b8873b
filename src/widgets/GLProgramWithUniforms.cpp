/*
 * Builds a sprite shader program from a fragment file and remembers where its named uniforms are.
 * The first build and a rebuild take the same path: compile, bind attributes, link, then look up
 * locations. The setters turn a name into a location and choose the engine call by the number of
 * components. Shared programs are found through a map of plain pointers, which holds no reference;
 * the destructor removes the entry.
 */
#include "src/widgets/GLProgramWithUniforms.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/ShaderNames.h"

GLProgramWithUniforms* GLProgramWithUniforms::createWithFragmentShaderFile(const std::string& fragmentFile,
                                                                           const std::vector<std::string>& uniforms)
{
    auto* program = new GLProgramWithUniforms();
    // The caller must retain the program if it is to outlive the autorelease pool.
    program->autorelease();
    program->initWithFragmentShaderFile(fragmentFile, uniforms);
    return program;
}

namespace {
std::map<std::string, GLProgramWithUniforms*>& sharedPrograms()
{
    static std::map<std::string, GLProgramWithUniforms*> programs;
    return programs;
}
} // namespace

GLProgramWithUniforms* GLProgramWithUniforms::sharedWithFragmentShaderFile(const std::string& fragmentFile,
                                                                           const std::vector<std::string>& uniforms)
{
    // The file name alone is the key, so users asking for different uniforms get the same program
    // and their names accumulate in it.
    auto found = sharedPrograms().find(fragmentFile);
    if (found == sharedPrograms().end()) {
        GLProgramWithUniforms* program = createWithFragmentShaderFile(fragmentFile, uniforms);
        // The key is kept in the program so that its destructor can remove the map entry; without
        // that the map would hand out a dangling pointer.
        program->sharedAs_ = fragmentFile;
        sharedPrograms()[fragmentFile] = program;
        return program;
    }
    // Names already attached keep their location; only new ones are looked up in the linked
    // program.
    for (const std::string& name : uniforms)
        if (found->second->uniforms_.count(name) == 0)
            found->second->attachUniform(name);
    return found->second;
}

GLProgramWithUniforms::~GLProgramWithUniforms()
{
    // Programs made outside the shared map have no key and must leave the entry of a shared
    // program alone.
    if (!sharedAs_.empty())
        sharedPrograms().erase(sharedAs_);
}

void GLProgramWithUniforms::initWithFragmentShaderFile(const std::string& fragmentFile,
                                                       const std::vector<std::string>& uniforms)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    // Held in a named string because the compile call below receives a pointer into it.
    const std::string source = files->getStringFromFile(files->fullPathForFilename(fragmentFile));
    // Resets the GL handles and built-in locations before compiling.
    initWithVertexShaderByteArray(engine::shader::kPositionTextureColorVert, source.c_str());
    // Attribute bindings take effect at link time, so these three calls must come before link().
    addAttribute(engine::shader::kAttributePosition, kVertexAttribPosition);
    addAttribute(engine::shader::kAttributeColor, kVertexAttribColor);
    addAttribute(engine::shader::kAttributeTexCoord, kVertexAttribTexCoords);
    link();
    updateUniforms();
    // A shared program may carry names another sprite attached.
    for (auto& [name, location] : uniforms_)
        location = getUniformLocationForName(name.c_str());
    for (const std::string& name : uniforms)
        attachUniform(name);
}

void GLProgramWithUniforms::attachUniform(const std::string& name)
{
    uniforms_[name] = getUniformLocationForName(name.c_str());
}

int GLProgramWithUniforms::locationOf(const std::string& name) const
{
    auto it = uniforms_.find(name);
    // OpenGL silently ignores a uniform set at location -1, so an unattached name behaves like one
    // the shader lacks.
    return it == uniforms_.end() ? -1 : it->second;
}

void GLProgramWithUniforms::passUnifoValue1f(const std::string& name, float value)
{
    setUniformLocationWith1f(locationOf(name), value);
}

void GLProgramWithUniforms::passUnifoValue1i(const std::string& name, int value)
{
    setUniformLocationWith1i(locationOf(name), value);
}

void GLProgramWithUniforms::passUnifoValueNfv(const std::string& name, const float* values, int n)
{
    // A single vector is an array of one: n is the number of components, not the number of
    // vectors.
    passUnifoValueNfvN(name, values, n, 1);
}

void GLProgramWithUniforms::passUnifoValueNfv(const std::string& name, const std::vector<float>& values)
{
    // The vector's length selects the uniform type: three floats set a vec3, while five or none
    // set nothing.
    passUnifoValueNfv(name, values.data(), static_cast<int>(values.size()));
}

// Reads n * count floats from `values`: n = 2 with count = 8 needs 16 floats and fills eight vec2
// elements.
void GLProgramWithUniforms::passUnifoValueNfvN(const std::string& name, const float* values, int n, int count)
{
    // Stops zero and negative counts before the cast below, which would turn -1 into a huge
    // unsigned count.
    if (count <= 0)
        return;
    const int location = locationOf(name);
    const auto vectors = static_cast<unsigned>(count);
    switch (n) {
    case 1:
        setUniformLocationWith1fv(location, values, vectors);
        break;
    case 2:
        setUniformLocationWith2fv(location, values, vectors);
        break;
    case 3:
        setUniformLocationWith3fv(location, values, vectors);
        break;
    case 4:
        setUniformLocationWith4fv(location, values, vectors);
        break;
    default:
        break;
    }
}

void GLProgramWithUniforms::passUnifoValueNiv(const std::string& name, const int* values, int n)
{
    const int location = locationOf(name);
    switch (n) {
    case 1:
        setUniformLocationWith1iv(location, values, 1);
        break;
    case 2:
        setUniformLocationWith2iv(location, values, 1);
        break;
    case 3:
        setUniformLocationWith3iv(location, values, 1);
        break;
    case 4:
        setUniformLocationWith4iv(location, values, 1);
        break;
    default:
        break;
    }
}

void GLProgramWithUniforms::passUnifoValueNiv(const std::string& name, const std::vector<int>& values)
{
    passUnifoValueNiv(name, values.data(), static_cast<int>(values.size()));
}

// Here n counts matrix elements, not the side: a 3x3 matrix is passed with n = 9, and n = 3 sets
// nothing.
void GLProgramWithUniforms::passUnifoValueMatrixNfv(const std::string& name, const float* values, int n)
{
    const int location = locationOf(name);
    switch (n) {
    case 4:
        setUniformLocationWithMatrix2fv(location, values, 1);
        break;
    case 9:
        setUniformLocationWithMatrix3fv(location, values, 1);
        break;
    case 16:
        setUniformLocationWithMatrix4fv(location, values, 1);
        break;
    default:
        break;
    }
}

void GLProgramWithUniforms::passUnifoValueMatrixNfv(const std::string& name, const std::vector<float>& values)
{
    passUnifoValueMatrixNfv(name, values.data(), static_cast<int>(values.size()));
}
