// Scanning helpers of the XML reader, internal to the xml module.
#pragma once

#include <string>

// First byte at or after p that is not a space (0x20).
const char* XmlSkipSpaces(const char* p);

// First c at or after p that does not follow a backslash; the terminating NUL
// when there is none.
const char* XmlFindUnescaped(const char* p, char c);

// First byte of set at or after p that does not follow a backslash; the
// terminating NUL when there is none.
const char* XmlFindAnyUnescaped(const char* p, const char* set);

// Copies [begin, end) into target, trimming spaces and tabs at both ends when
// trim is set and dropping every backslash when removeEscapes is set. An empty
// range leaves target unchanged and returns false.
bool XmlCopyRange(const char* begin, const char* end, std::string& target, bool trim,
                  bool removeEscapes);
