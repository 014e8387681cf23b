// Reading a skin file: its whole text, and the folder its relative names
// resolve against.
#pragma once

#include "ByteBuffer.h"

#include <string>

// The folder part of a skin path: up to its last '\', else its last '/', else
// the whole path.
std::string SkinFolderOf(const char* path);

// Reads the whole file into the buffer in chunks of up to 1024 bytes, after
// reserving room for its size, and appends one NUL. False when the file cannot
// be opened or a read fails.
bool ReadSkinFile(const char* path, CByteBuffer& buffer);
