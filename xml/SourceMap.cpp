#include "SourceMap.h"

#include <algorithm>

namespace {

// First position at or after from where pattern begins; npos when none.
std::size_t Find(const std::string& text, std::size_t from, const char* pattern) {
    return from <= text.size() ? text.find(pattern, from) : std::string::npos;
}

} // namespace

// The removal of StripComments: from each "<!--" through the first "-->"
// that begins at or after it (so "<!-->" closes on its own dashes); a comment
// that is never closed cuts the text at its opening.
SourceMap::SourceMap(std::string file) : m_file(std::move(file)) {
    std::size_t read = 0;
    std::size_t open;
    while ((open = Find(m_file, read, "<!--")) != std::string::npos) {
        m_runs.push_back(Run{m_stripped.size(), read});
        m_stripped.append(m_file, read, open - read);
        const std::size_t close = Find(m_file, open, "-->");
        if (close == std::string::npos) {
            m_unclosedComment = open;
            read = m_file.size();
            break;
        }
        read = close + 3;
    }
    if (m_unclosedComment == std::string::npos) {
        m_runs.push_back(Run{m_stripped.size(), read});
        m_stripped.append(m_file, read, std::string::npos);
    }
    m_lineStarts.push_back(0);
    for (std::size_t i = 0; i < m_file.size(); ++i) {
        const char c = m_file[i];
        if (c == '\n' || (c == '\r' && (i + 1 == m_file.size() || m_file[i + 1] != '\n')))
            m_lineStarts.push_back(i + 1);
    }
}

std::size_t SourceMap::FileOffset(std::size_t strippedOffset) const {
    if (strippedOffset >= m_stripped.size())
        return m_unclosedComment != std::string::npos ? m_unclosedComment : m_file.size();
    // The last run that begins at or before the offset holds it.
    const auto after =
        std::upper_bound(m_runs.begin(), m_runs.end(), strippedOffset,
                         [](std::size_t offset, const Run& run) { return offset < run.stripped; });
    const Run& run = *(after - 1);
    return run.file + (strippedOffset - run.stripped);
}

SourcePlace SourceMap::PlaceOf(std::size_t fileOffset) const {
    const std::size_t offset = std::min(fileOffset, m_file.size());
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const std::size_t line = static_cast<std::size_t>(after - m_lineStarts.begin());
    return SourcePlace{line, offset - *(after - 1) + 1};
}
