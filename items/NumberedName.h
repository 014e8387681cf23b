// Element names with a number: "resize", "resize1", "resize2", ... in which
// the bare stem stands for 0.
#pragma once

#include <cstddef>
#include <string>

// k when the name is the stem (compared without case) followed by k in
// decimal, nothing for 0, and k is below limit; -1 otherwise. "resize0" and
// numbers with leading zeros are not the decimal form of any k.
int NumberOfNumberedName(const std::string& name, const char* stem, std::size_t limit);
