/*
 * Matches arguments against registered flags and writes the values straight to the callers'
 * variables. Flags and targets are kept as pointers, so both must outlive the parse. Arguments are
 * handled left to right: a repeated flag's last value wins, and targets set before a failing
 * argument keep their new values.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {
bool parseBounded(const char* text, int min, int max, int* out)
{
    // strtol reports overflow through errno but does not reset it on success. Text left after the
    // digits fails too, so "12x" is refused and the target stays untouched.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < min || value > max)
        return false;
    *out = static_cast<int>(value);
    return true;
}
} // namespace

void CommandLine::addSwitch(const char* flag, bool* target, bool value)
{
    switches_.push_back({flag, target, value});
}

void CommandLine::addNumber(const char* flag, int* target, int min, int max, const char* wants)
{
    numbers_.push_back({flag, target, min, max, wants});
}

void CommandLine::addText(const char* flag, std::string* target)
{
    texts_.push_back({flag, target});
}

bool CommandLine::parse(int argc, const char* const* argv, std::string* error) const
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool known = false;
        for (const Switch& s : switches_)
            if (arg == s.flag) {
                *s.target = s.value;
                known = true;
            }
        if (known)
            continue;
        // Whatever follows is taken as the value, even if it looks like a flag; null at the end of
        // the line.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        for (const Number& n : numbers_)
            if (arg == n.flag) {
                if (!value || !parseBounded(value, n.min, n.max, n.target)) {
                    *error = arg + " wants " + n.wants;
                    return false;
                }
                known = true;
            }
        for (const Text& t : texts_)
            if (arg == t.flag) {
                if (!value || *value == '\0') {
                    *error = arg + " needs a value";
                    return false;
                }
                *t.target = value;
                known = true;
            }
        if (!known) {
            *error = "unknown argument " + arg;
            return false;
        }
        // Steps over the value just used.
        ++i;
    }
    return true;
}
