/*
 * Builds shader programs, sets their uniforms and rebuilds them from kept sources when the GL
 * context has been replaced. The steps must run in order: init, attribute bindings, link,
 * updateUniforms; createWithByteArrays and reload both follow it. The typed uniform setters all
 * end in setUniform, which drops unchanged values and flushes waiting quads before a change.
 * Without a context nothing is compiled: link reports success and uniform locations come from the
 * declarations found in the source text.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderNames.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

namespace {
// Non-owning list of the existing programs; the constructor adds and the destructor removes. Being
// a local static, it is ready even for a program made during static initialization.
std::vector<GLProgram*>& registry()
{
    static std::vector<GLProgram*> programs;
    return programs;
}

bool live()
{
    return Renderer::sharedInstance().hasContext();
}

unsigned currentGeneration()
{
    return Renderer::sharedInstance().contextGeneration();
}

// Counts the program objects created with a context, including those made by reload and those
// whose shaders failed to compile.
unsigned long long compiled = 0;

bool isIdentChar(char c)
{
    // The cast matters: isalnum is undefined for negative values, which a signed char gives for
    // bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
} // namespace

GLProgram::GLProgram()
{
    registry().push_back(this);
}

GLProgram::~GLProgram()
{
    auto& programs = registry();
    // Leaves the registry first, so that livePrograms no longer lists this program while reset
    // flushes and deletes.
    programs.erase(std::remove(programs.begin(), programs.end(), this), programs.end());
    reset();
}

const std::vector<GLProgram*>& GLProgram::livePrograms()
{
    return registry();
}

// Returns a program even when compiling or linking fails; it then stays unlinked, and the uniform
// setters make no GL calls for it.
GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource)
{
    auto* program = new GLProgram();
    program->initWithVertexShaderByteArray(vertexSource, fragmentSource);
    // Attribute bindings take effect only at the next link, so they must come before it.
    program->addAttribute(shader::kAttributePosition, kVertexAttribPosition);
    program->addAttribute(shader::kAttributeColor, kVertexAttribColor);
    program->addAttribute(shader::kAttributeTexCoord, kVertexAttribTexCoords);
    program->link();
    program->updateUniforms();
    program->autorelease();
    return program;
}

GLProgram* GLProgram::createWithFragmentShaderFile(const std::string& fragmentFile)
{
    std::string source = FileUtils::sharedFileUtils()->getStringFromFile(fragmentFile);
    // Only logged: the empty source still goes on to the compiler, and the caller gets a program
    // object all the same.
    if (source.empty())
        log("GLProgram: cannot read fragment shader \"%s\"", fragmentFile.c_str());
    return createWithByteArrays(shader::kPositionTextureColorVert, source.c_str());
}

// Stores the sources first, so that a program made without a context can be built later by reload.
// False means that at least one shader failed to compile.
bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource)
{
    // Must run before contextGeneration_ is updated below. reset compares the stored generation
    // with the current one, and would otherwise delete names of a lost context in the new one.
    reset();
    vertexSource_ = vertexSource ? vertexSource : "";
    fragmentSource_ = fragmentSource ? fragmentSource : "";
    declaredUniforms_.clear();
    collectDeclaredUniforms(vertexSource_);
    collectDeclaredUniforms(fragmentSource_);
    contextGeneration_ = currentGeneration();
    if (!live())
        return true;
    vertexShader_ = compileShader(GL_VERTEX_SHADER, vertexSource_);
    fragmentShader_ = compileShader(GL_FRAGMENT_SHADER, fragmentSource_);
    program_ = glCreateProgram();
    ++compiled;
    if (vertexShader_)
        glAttachShader(program_, vertexShader_);
    if (fragmentShader_)
        glAttachShader(program_, fragmentShader_);
    return vertexShader_ != 0 && fragmentShader_ != 0;
}

// Records "uniform <type> <name>[, <name>...];" declarations in order, for the no-GL locations.
void GLProgram::collectDeclaredUniforms(const std::string& source)
{
    size_t pos = 0;
    while ((pos = source.find("uniform", pos)) != std::string::npos) {
        // Accepts "uniform" only as a whole word, so "myuniform" and "uniforms" are passed over.
        bool wordStart = pos == 0 || !isIdentChar(source[pos - 1]);
        pos += 7;
        if (!wordStart || pos >= source.size() || isIdentChar(source[pos]))
            continue;
        size_t end = source.find(';', pos);
        if (end == std::string::npos)
            break;
        // For "uniform vec4 a, b[2];" the words up to the comma are vec4 and a, and the last one,
        // a, is recorded. The bracket ends b and its size is skipped, so the semicolon records b.
        // Precision and type words are never last, so they drop out.
        std::vector<std::string> words;
        std::string word;
        for (size_t i = pos; i <= end; ++i) {
            char c = source[i];
            if (isIdentChar(c)) {
                word += c;
                continue;
            }
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (c == '[') // skip an array size
                i = std::min(source.find(']', i), end);
            if (c == ',' || c == ';') {
                if (words.size() >= 1) {
                    const std::string& name = words.back();
                    // A uniform declared in both shaders is one uniform to GL, so it gets a single
                    // entry and a single location.
                    if (std::find(declaredUniforms_.begin(), declaredUniforms_.end(), name) == declaredUniforms_.end())
                        declaredUniforms_.push_back(name);
                }
                // After a comma only the next name follows, so keep the type words out.
                words.clear();
                words.push_back("");
            }
        }
        pos = end + 1;
    }
}

// Needs a current context. Returns the shader's name, or 0 after logging the compiler's message
// and deleting the failed object.
unsigned GLProgram::compileShader(unsigned type, const std::string& source)
{
    unsigned shaderObject = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shaderObject, 1, &text, nullptr);
    glCompileShader(shaderObject);
    GLint ok = 0;
    glGetShaderiv(shaderObject, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shaderObject;
    char info[1024] = {0};
    glGetShaderInfoLog(shaderObject, sizeof info, nullptr, info);
    log("GLProgram: %s shader failed to compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
    glDeleteShader(shaderObject);
    return 0;
}

// Remembers the binding in attributes_ even without a context, so that reload can repeat it.
// Adding a known name again replaces its index.
void GLProgram::addAttribute(const char* name, unsigned index)
{
    auto same = [&](const auto& a) { return a.first == name; };
    auto it = std::find_if(attributes_.begin(), attributes_.end(), same);
    if (it == attributes_.end())
        attributes_.emplace_back(name, index);
    else
        it->second = index;
    if (live() && program_)
        glBindAttribLocation(program_, index, name);
}

bool GLProgram::link()
{
    if (!live()) {
        linked_ = true;
        return true;
    }
    // No program object exists, for example because init ran before there was a context; reload
    // builds one.
    if (!program_)
        return false;
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    // GL only marks an attached shader for deletion and frees it together with the program.
    // Zeroing the names afterwards keeps reset from deleting them again.
    if (vertexShader_)
        glDeleteShader(vertexShader_);
    if (fragmentShader_)
        glDeleteShader(fragmentShader_);
    vertexShader_ = fragmentShader_ = 0;
    linked_ = ok != 0;
    if (!linked_) {
        char info[1024] = {0};
        glGetProgramInfoLog(program_, sizeof info, nullptr, info);
        log("GLProgram: link failed: %s", info);
    }
    return linked_;
}

// Must follow link, because GL has no locations before it. A uniform that the program lacks gets
// -1, which the setters ignore.
void GLProgram::updateUniforms()
{
    mvpLocation_ = getUniformLocationForName(shader::kUniformMVPMatrix);
    samplerLocation_ = getUniformLocationForName(shader::kUniformSampler);
    if (samplerLocation_ >= 0 && linked_) {
        use();
        // Points the sampler at texture unit 0.
        setUniformLocationWith1i(samplerLocation_, 0);
    }
}

// Releases the GL objects and forgets what was derived from them. The sources and attribute
// bindings stay, since reload needs them.
void GLProgram::reset()
{
    // Names from an earlier context may belong to other objects in the current one, so those are
    // only forgotten, not deleted.
    if (live() && isBuiltInCurrentContext()) {
        if (vertexShader_)
            glDeleteShader(vertexShader_);
        if (fragmentShader_)
            glDeleteShader(fragmentShader_);
        if (program_) {
            // Quads still waiting with this program must be drawn before it is deleted.
            Renderer::sharedInstance().flushIfUsing(this);
            glDeleteProgram(program_);
            // GL may give the freed name to the next program; a state cache that still held it
            // would take the new program for the one already in use.
            GLStateCache::invalidate();
        }
    }
    program_ = vertexShader_ = fragmentShader_ = 0;
    linked_ = false;
    mvpLocation_ = samplerLocation_ = -1;
    // A newly linked program starts with its uniforms at zero, so old cached values would wrongly
    // suppress the first upload.
    uniformCache_.clear();
}

// Repeats the whole build from the remembered sources and bindings. Locations may differ
// afterwards, and uniforms other than the sampler must be set again.
bool GLProgram::reload()
{
    // Copies, so that init does not read its arguments out of the members it is assigning.
    std::string vertex = vertexSource_;
    std::string fragment = fragmentSource_;
    auto attributes = attributes_;
    initWithVertexShaderByteArray(vertex.c_str(), fragment.c_str());
    for (const auto& [name, index] : attributes)
        addAttribute(name.c_str(), index);
    bool ok = link();
    updateUniforms();
    return ok;
}

bool GLProgram::isBuiltInCurrentContext() const
{
    return contextGeneration_ == currentGeneration();
}

unsigned long long GLProgram::compiledCount()
{
    return compiled;
}

void GLProgram::use()
{
    // A custom draw starts here: the quads waiting in the renderer were submitted before it.
    Renderer::sharedInstance().flush();
    // An unlinked program leaves the previous one in use, though the flush has already happened.
    if (linked_)
        GLStateCache::useProgram(program_);
}

void GLProgram::setUniformsForBuiltins()
{
    setUniformsForBuiltins(Renderer::sharedInstance().getModelView());
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView)
{
    // A shader without the matrix uniform needs no product and no upload.
    if (mvpLocation_ < 0)
        return;
    Mat4 mvp = Renderer::sharedInstance().getProjection() * modelView;
    setUniformLocationWithMatrix4fv(mvpLocation_, mvp.m, 1);
}

// Gives -1 for a null or unknown name and for an unlinked program. Without a context the location
// is the position among the declarations: after "uniform vec4 a, b;" b has 1. GL itself gives -1
// for a uniform that is declared but has no effect, while the list still finds it.
int GLProgram::getUniformLocationForName(const char* name) const
{
    if (!name)
        return -1;
    if (!live()) {
        auto it = std::find(declaredUniforms_.begin(), declaredUniforms_.end(), name);
        return it == declaredUniforms_.end() ? -1 : static_cast<int>(it - declaredUniforms_.begin());
    }
    return linked_ ? glGetUniformLocation(program_, name) : -1;
}

// Returns true when the bytes differ from those last set at this location, and stores them. A
// different length counts as a change, so the first value at a location passes.
bool GLProgram::updateCachedUniform(int location, const void* data, size_t bytes)
{
    auto& cached = uniformCache_[location];
    if (cached.size() == bytes && std::memcmp(cached.data(), data, bytes) == 0)
        return false;
    cached.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + bytes);
    return true;
}

// The values must hold count items of the given kind, and components must be 1 to 4, or 2 to 4 for
// a matrix; the default branches take the 4. A negative location is ignored, as in GL.
void GLProgram::setUniform(int location, UniformKind kind, int components, const void* values, unsigned count)
{
    if (location < 0 || !values || count == 0)
        return;
    // Counts single numbers: one 4x4 matrix has 16, two three-part vectors have 6. GLint and
    // GLfloat are both 4 bytes wide, so those compare 64 and 24 bytes.
    size_t elements = static_cast<size_t>(kind == UniformKind::Matrix ? components * components : components) * count;
    // The cache is updated before the context is checked, so values are recorded in runs without
    // GL too.
    if (!updateCachedUniform(location, values, elements * 4) || !live() || !linked_)
        return;
    // Quads still waiting in the renderer were meant to be drawn with the old value.
    Renderer::sharedInstance().flushIfUsing(this);
    // glUniform calls act on the program in use, so this one has to be bound first.
    use();
    auto n = static_cast<GLsizei>(count);
    // Two views of the same memory; only the one that matches kind is read.
    const auto* f = static_cast<const GLfloat*>(values);
    const auto* i = static_cast<const GLint*>(values);
    switch (kind) {
    case UniformKind::Int:
        switch (components) {
        case 1:
            glUniform1iv(location, n, i);
            break;
        case 2:
            glUniform2iv(location, n, i);
            break;
        case 3:
            glUniform3iv(location, n, i);
            break;
        default:
            glUniform4iv(location, n, i);
            break;
        }
        break;
    case UniformKind::Float:
        switch (components) {
        case 1:
            glUniform1fv(location, n, f);
            break;
        case 2:
            glUniform2fv(location, n, f);
            break;
        case 3:
            glUniform3fv(location, n, f);
            break;
        default:
            glUniform4fv(location, n, f);
            break;
        }
        break;
    case UniformKind::Matrix:
        switch (components) {
        case 2:
            // GL ES 2.0 accepts only GL_FALSE for transpose, so the caller must supply matrices in
            // column-major order.
            glUniformMatrix2fv(location, n, GL_FALSE, f);
            break;
        case 3:
            glUniformMatrix3fv(location, n, GL_FALSE, f);
            break;
        default:
            glUniformMatrix4fv(location, n, GL_FALSE, f);
            break;
        }
        break;
    }
}

// The setters with separate arguments pack them into a local array and pass a count of 1;
// setUniform copies or uploads the data before it returns.
void GLProgram::setUniformLocationWith1i(int location, int i1)
{
    setUniform(location, UniformKind::Int, 1, &i1, 1);
}
void GLProgram::setUniformLocationWith2i(int location, int i1, int i2)
{
    int v[2] = {i1, i2};
    setUniform(location, UniformKind::Int, 2, v, 1);
}
void GLProgram::setUniformLocationWith1f(int location, float f1)
{
    setUniform(location, UniformKind::Float, 1, &f1, 1);
}
void GLProgram::setUniformLocationWith2f(int location, float f1, float f2)
{
    float v[2] = {f1, f2};
    setUniform(location, UniformKind::Float, 2, v, 1);
}
void GLProgram::setUniformLocationWith3f(int location, float f1, float f2, float f3)
{
    float v[3] = {f1, f2, f3};
    setUniform(location, UniformKind::Float, 3, v, 1);
}
void GLProgram::setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4)
{
    float v[4] = {f1, f2, f3, f4};
    setUniform(location, UniformKind::Float, 4, v, 1);
}
// In the array setters n counts vectors, not floats: setUniformLocationWith3fv with n = 2 reads 6
// floats. A null pointer or n = 0 does nothing.
void GLProgram::setUniformLocationWith1fv(int location, const float* v, unsigned n)
{
    setUniform(location, UniformKind::Float, 1, v, n);
}
void GLProgram::setUniformLocationWith2fv(int location, const float* v, unsigned n)
{
    setUniform(location, UniformKind::Float, 2, v, n);
}
void GLProgram::setUniformLocationWith3fv(int location, const float* v, unsigned n)
{
    setUniform(location, UniformKind::Float, 3, v, n);
}
void GLProgram::setUniformLocationWith4fv(int location, const float* v, unsigned n)
{
    setUniform(location, UniformKind::Float, 4, v, n);
}
// The data must be real ints, because the bytes go to GL without conversion.
void GLProgram::setUniformLocationWith1iv(int location, const int* v, unsigned n)
{
    setUniform(location, UniformKind::Int, 1, v, n);
}
void GLProgram::setUniformLocationWith2iv(int location, const int* v, unsigned n)
{
    setUniform(location, UniformKind::Int, 2, v, n);
}
void GLProgram::setUniformLocationWith3iv(int location, const int* v, unsigned n)
{
    setUniform(location, UniformKind::Int, 3, v, n);
}
void GLProgram::setUniformLocationWith4iv(int location, const int* v, unsigned n)
{
    setUniform(location, UniformKind::Int, 4, v, n);
}
// Here n counts matrices: two 2x2 matrices take 8 floats.
void GLProgram::setUniformLocationWithMatrix2fv(int location, const float* v, unsigned n)
{
    setUniform(location, UniformKind::Matrix, 2, v, n);
}
void GLProgram::setUniformLocationWithMatrix3fv(int location, const float* v, unsigned n)
{
    setUniform(location, UniformKind::Matrix, 3, v, n);
}
void GLProgram::setUniformLocationWithMatrix4fv(int location, const float* v, unsigned n)
{
    setUniform(location, UniformKind::Matrix, 4, v, n);
}

} // namespace engine
