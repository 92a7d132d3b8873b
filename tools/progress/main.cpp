/*
 * Turns the command line into one ProgressWriter run, exiting with 2 for bad options, 1 for a
 * failed write and 0 otherwise.
 */
#include "ProgressOptions.h"
#include "ProgressWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    ProgressOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "quillora-progress: %s\n%s", error.c_str(), ProgressOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(ProgressOptions::usage(), stdout);
        return 0;
    }
    // The writer keeps a reference, so options must outlive it.
    ProgressWriter writer(options);
    if (!writer.write(&error)) {
        std::fprintf(stderr, "quillora-progress: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
