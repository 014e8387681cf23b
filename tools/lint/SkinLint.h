// The skin linter: what the reader and the loader make of a skin file, said
// with the place in the file as its author wrote it.
#pragma once

#include "Finding.h"

#include <string>
#include <vector>

struct LintOptions {
    // The window's client size, when known: masks and rectangles relative to
    // the window are checked against it. 0 for unknown.
    int windowWidth = 0;
    int windowHeight = 0;
};

// Reads the skin file and the files it names; relative names resolve against
// the skin file's folder, as the loader resolves them.
std::vector<Finding> LintSkinFile(const std::string& path, const LintOptions& options = {});

// The same for a skin file's bytes given by the caller.
std::vector<Finding> LintSkinText(const std::string& path, const std::string& bytes,
                                  const LintOptions& options = {});
