#include "FitText.h"

#include "mbstring.h"

#include <vector>

namespace {

// The prefix lengths the fit tries, shortest first: one character more each,
// never ending inside a double-byte character. The last is the whole text.
std::vector<std::size_t> CandidateLengths(const std::string& text) {
    std::vector<std::size_t> lengths;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Each step starts on a character, so a lead byte here begins a
        // double-byte character that the prefix must keep whole.
        if (MbsIsLeadByte(static_cast<unsigned char>(text[i - 1])))
            ++i;
        lengths.push_back(std::min(i, text.size()));
    }
    if (lengths.empty() || lengths.back() != text.size())
        lengths.push_back(text.size());
    return lengths;
}

} // namespace

int TextWidth(HDC dc, const std::string& text) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::string FitTextWithEllipsis(HDC dc, int maxWidth, const std::string& text, const char* suffix) {
    if (TextWidth(dc, text) < maxWidth || text.empty())
        return text;
    const std::vector<std::size_t> lengths = CandidateLengths(text);
    const auto candidate = [&](std::size_t k) {
        return lengths[k] < text.size() ? text.substr(0, lengths[k]) + suffix : text;
    };
    // A longer prefix is never narrower, so the first candidate that does not
    // fit is found by halving; the one before it is the answer.
    std::size_t low = 0;
    std::size_t high = lengths.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (TextWidth(dc, candidate(middle)) >= maxWidth)
            high = middle;
        else
            low = middle + 1;
    }
    return low == 0 ? text : candidate(low - 1);
}
