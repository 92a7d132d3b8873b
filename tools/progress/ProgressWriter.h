#pragma once

#include "ProgressOptions.h"

#include <string>

// Writes a player's progress into a data directory through the game's own settings and score
// managers. The player's files are copied into a staging directory beside them, changed and
// read back there, and only then moved into place, so a failure leaves the directory as it was.
class ProgressWriter {
public:
    explicit ProgressWriter(const ProgressOptions& options);

    // False with a message when the directory cannot take the progress.
    bool write(std::string* error);

private:
    bool stage(std::string* error);
    void apply() const;
    // What the files did not keep, empty when they kept it all.
    std::string readBack() const;
    bool commit(std::string* error);

    const ProgressOptions& options_;
    std::string dir_;
    std::string staging_;
};
