#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The low 16 bits of value, least significant byte first.
void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t value);

// The 32 bits of value, least significant byte first.
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value);

// The bytes as the whole content of a file; false when it cannot be written
// completely.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
