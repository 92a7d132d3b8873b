#pragma once

#include "support/ChildProcess.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Runs of the real host binary, headless, for the host's tests.
namespace hostrun {

// Far past any scripted run here: a host that hangs is stopped and fails its test.
constexpr double kTimeLimitSeconds = 100.0;

// The host's exit code; -1 when it could not run or was stopped at the time limit. Its stderr
// goes to `log`, its stdout to `out` (empty: the test's own).
inline int run(std::vector<std::string> args, const std::string& log, bool java = false,
               const std::string& out = std::string())
{
    args.insert(args.begin(), {QUILLORA_HOST_BINARY, "--headless"});
    if (!java)
        args.insert(args.begin() + 2, "--no-java");
    return ChildProcess::run(args, out, log, kTimeLimitSeconds);
}

inline std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// How often `part` occurs in `text`.
inline int count(const std::string& text, const std::string& part)
{
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

} // namespace hostrun
