#pragma once

#include <cstdio>

// Expectations inside a death test's child process, which cannot report to the parent's test:
// each broken one is printed on stderr and counted; the child exits with the count.
struct ChildChecks {
    int broken = 0;

    void expect(bool holds, const char* what)
    {
        if (!holds) {
            std::fprintf(stderr, "not so: %s\n", what);
            ++broken;
        }
    }
};
