// One finding of the skin linter, and the two ways of printing findings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class FindingKind { Error, Warning, Note };

struct Finding {
    std::string file;
    // 1-based; columns count bytes.
    std::size_t line;
    std::size_t column;
    FindingKind kind;
    std::string text;
};

const char* KindName(FindingKind kind);

bool HasErrors(const std::vector<Finding>& findings);

// "file:line:column: kind: text", one finding a line.
std::string FormatFindings(const std::vector<Finding>& findings);

// A JSON array of objects with the members "file", "line", "column", "kind"
// and "text". Bytes that are not UTF-8 are written as U+FFFD.
std::string FormatFindingsJson(const std::vector<Finding>& findings);
