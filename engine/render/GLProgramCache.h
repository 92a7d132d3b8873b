#pragma once

#include <map>
#include <string>

namespace engine {

class GLProgram;

// Named programs. The built-ins (shader::kPositionTextureColor, kPositionColor,
// kPositionUColor) exist from the first use; the game may add its own under any key.
class GLProgramCache {
public:
    static GLProgramCache& sharedInstance();

    GLProgram* programForKey(const std::string& key);
    void addProgram(GLProgram* program, const std::string& key);
    // The same program objects get new GL handles, attributes bound and built-ins looked up again.
    void reloadDefaultShaders();

private:
    GLProgramCache();
    void loadDefaultShaders();
    void removeProgramsExceptBuiltins();
    std::map<std::string, GLProgram*> programs_;
};

} // namespace engine
