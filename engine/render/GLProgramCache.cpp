/*
 * Keeps programs by name in a map that holds one reference to each, so a program stays alive while
 * it is listed. The first sharedInstance() call builds the cache and compiles the built-ins; a
 * hook registered with Singletons later drops the entries under other keys. reloadDefaultShaders()
 * rebuilds programs inside their existing objects, so pointers handed out earlier stay valid.
 */
#include "engine/render/GLProgramCache.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Singletons.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ShaderNames.h"

namespace engine {

namespace {
struct BuiltinProgram {
    const char* key;
    const char* const* vertex;
    const char* const* fragment;
};

// The third row reuses the fragment source of the second; only its vertex source differs.
const BuiltinProgram kBuiltins[] = {
    {shader::kPositionTextureColor, &shader::kPositionTextureColorVert, &shader::kPositionTextureColorFrag},
    {shader::kPositionColor, &shader::kPositionColorVert, &shader::kPositionColorFrag},
    {shader::kPositionUColor, &shader::kPositionUColorVert, &shader::kPositionColorFrag},
};
} // namespace

GLProgramCache& GLProgramCache::sharedInstance()
{
    // A fresh process has the built-in programs only; compiling them again for every test would
    // cost more than it shows.
    static GLProgramCache* cache = [] {
        auto* made = new GLProgramCache();
        Singletons::addReset([made] { made->removeProgramsExceptBuiltins(); });
        return made;
    }();
    return *cache;
}

GLProgramCache::GLProgramCache()
{
    loadDefaultShaders();
}

void GLProgramCache::loadDefaultShaders()
{
    for (const BuiltinProgram& builtin : kBuiltins)
        addProgram(GLProgram::createWithByteArrays(*builtin.vertex, *builtin.fragment), builtin.key);
}

void GLProgramCache::reloadDefaultShaders()
{
    // Goes through the map, so a program stored later under a built-in key is the one reloaded.
    for (const BuiltinProgram& builtin : kBuiltins)
        if (GLProgram* program = programForKey(builtin.key))
            program->reload();
}

void GLProgramCache::removeProgramsExceptBuiltins()
{
    for (auto it = programs_.begin(); it != programs_.end();) {
        const bool builtin = std::any_of(std::begin(kBuiltins), std::end(kBuiltins),
                                         [&](const BuiltinProgram& b) { return it->first == b.key; });
        if (builtin) {
            ++it;
        } else {
            it->second->release();
            it = programs_.erase(it);
        }
    }
}

GLProgram* GLProgramCache::programForKey(const std::string& key)
{
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void GLProgramCache::addProgram(GLProgram* program, const std::string& key)
{
    if (!program)
        return;
    // Retain comes before the release below: adding a program again under its own key must not
    // drop its last reference.
    program->retain();
    auto [it, inserted] = programs_.emplace(key, program);
    // emplace() leaves an existing entry untouched, so the old program is swapped out by hand.
    if (!inserted) {
        it->second->release();
        it->second = program;
    }
}

} // namespace engine
