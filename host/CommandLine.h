#pragma once

#include <string>
#include <vector>

// A command line of flags: switches, whole numbers in a range, and texts that must not be
// empty. The host and the progress tool read theirs with it.
class CommandLine {
public:
    void addSwitch(const char* flag, bool* target, bool value = true);
    // `wants` ends the message for a missing or malformed number: "--frames wants <wants>".
    void addNumber(const char* flag, int* target, int min, int max, const char* wants);
    void addText(const char* flag, std::string* target);

    // False with a message in `error` at the first unknown or malformed argument.
    bool parse(int argc, const char* const* argv, std::string* error) const;

private:
    struct Switch {
        const char* flag;
        bool* target;
        bool value;
    };
    struct Number {
        const char* flag;
        int* target;
        int min;
        int max;
        const char* wants;
    };
    struct Text {
        const char* flag;
        std::string* target;
    };

    std::vector<Switch> switches_;
    std::vector<Number> numbers_;
    std::vector<Text> texts_;
};
