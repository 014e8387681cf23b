#include "FitText.h"

#include "mbstring.h"

int TextWidth(HDC dc, const std::string& text) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::string FitTextWithEllipsis(HDC dc, int maxWidth, const std::string& text, const char* suffix) {
    if (TextWidth(dc, text) < maxWidth || text.empty())
        return text;
    std::string result = text;
    std::size_t i = 1;
    std::string candidate;
    do {
        candidate = text;
        if (i < text.size()) {
            // Each step starts on a character, so a lead byte here begins a
            // double-byte character that the prefix must keep whole.
            if (MbsIsLeadByte(static_cast<unsigned char>(text[i - 1])))
                ++i;
            candidate = text.substr(0, i) + suffix;
        }
        if (TextWidth(dc, candidate) >= maxWidth)
            break;
        result = candidate;
        ++i;
    } while (i <= candidate.size());
    return result;
}
