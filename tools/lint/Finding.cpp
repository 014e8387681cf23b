/*
 * Turns the linter's findings into text, either one line each or a JSON array, and tells whether
 * an error is among them. Both formatters keep the order they are given and take the kind's word
 * from KindName. File names and texts may hold bytes of any code page, so the JSON path goes
 * through them one UTF-8 sequence at a time.
 */
#include "Finding.h"

#include <cstdio>

namespace {

// The length of the UTF-8 sequence at i, or 0 when none starts there.
std::size_t Utf8Length(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the length: 0xEA starts with 1110, so 3. A continuation byte
    // such as 0x80 gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    }
    return n;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = Utf8Length(s, i);
        // Only one byte is skipped, so that valid text right after a bad byte is still kept.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out.append(s, i, n);
        }
        i += n;
    }
    return out + "\"";
}

} // namespace

const char* KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Error:
        return "error";
    case FindingKind::Warning:
        return "warning";
    case FindingKind::Note:
        break;
    }
    return "note";
}

bool HasErrors(const std::vector<Finding>& findings) {
    for (const Finding& f : findings) {
        if (f.kind == FindingKind::Error)
            return true;
    }
    return false;
}

std::string FormatFindings(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) {
        out += f.file + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
               KindName(f.kind) + ": " + f.text + "\n";
    }
    return out;
}

std::string FormatFindingsJson(const std::vector<Finding>& findings) {
    std::string out = "[";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        // The comma goes before each object but the first, so none trails; an empty list gives
        // "[]".
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"file\": " + JsonString(f.file) + ", \"line\": " + std::to_string(f.line) +
               ", \"column\": " + std::to_string(f.column) + ", \"kind\": \"" + KindName(f.kind) +
               "\", \"text\": " + JsonString(f.text) + "}";
    }
    return out + (findings.empty() ? "]\n" : "\n]\n");
}
