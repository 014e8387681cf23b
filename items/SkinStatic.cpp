#include "SkinStatic.h"

#include "AttrReaders.h"
#include "FitText.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <climits>

namespace {

// 굴림
constexpr char kDefaultFace[] = "\xB1\xBC\xB8\xB2";
constexpr char kEllipsis[] = "...";
// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in the
// text from becoming an underline.
constexpr UINT kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

void DrawLine(HDC dc, const std::string& text, RECT r, UINT format) {
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

} // namespace

CSkinStatic::CSkinStatic()
    : m_strFace(kDefaultFace), m_scrollTimer(*this, [this] { OnScrollTick(); }) {}

CSkinStatic::~CSkinStatic() {
    // The timer's callback uses this object, so it must stop before the members go.
    EndScroll();
}

bool CSkinStatic::Load(const qv::Window* owner, const CSkinImageSource* images,
                       const XmlNode* element, int layout) {
    // The surface goes before the font selected in it.
    m_text.Release();
    m_font.reset();
    if (!CSkinItem::Load(owner, images, element, layout))
        return false;
    for (std::size_t i = 0; i < element->ChildCount(); ++i) {
        const XmlNode& child = element->Child(i);
        if (MbsEqualNoCase(child.Name(), "Font"))
            ReadFont(child);
        else if (MbsEqualNoCase(child.Name(), "TextAlign"))
            ReadTextAlign(child);
    }
    return true;
}

void CSkinStatic::ReadFont(const XmlNode& element) {
    GetAttr(element, "Face", m_strFace);
    GetAttrInt(element, "Size", m_nFontSize);
    m_crText = ReadColor(element, "Color");
    m_crDisabled = ReadColor(element, "Disable");
    int elapse = 0;
    int amount = 0;
    GetAttrInt(element, "ScrollElapse", elapse);
    GetAttrInt(element, "ScrollAmount", amount);
    if (elapse > 0 && amount > 0) {
        // A file that asks for a marquee gets one running with its own step
        // and interval, also when a reload finds the marquee running already.
        EndScroll();
        // An interval of 50 and a step of 2 give 50 * 65536 + 2 = 3276802. Only the low 16 bits of
        // each value are kept.
        const DWORD packed =
            (static_cast<DWORD>(elapse) & 0xFFFF) << 16 | (static_cast<DWORD>(amount) & 0xFFFF);
        // The call is virtual, so an override in a derived class sees it too. The final 0 means no
        // trailer.
        Command("StartScroll", packed, 0);
    }
}

void CSkinStatic::ReadTextAlign(const XmlNode& element) {
    std::string align;
    if (GetAttr(element, "Align", align)) {
        if (MbsEqualNoCase(align, "Center"))
            m_nAlign = DT_CENTER;
        else if (MbsEqualNoCase(align, "left"))
            m_nAlign = DT_LEFT;
        else if (MbsEqualNoCase(align, "right"))
            m_nAlign = DT_RIGHT;
    }
    std::string fit;
    // The attribute can only switch fitting on; another value leaves m_bFit as it was.
    if (GetAttr(element, "FitSize", fit) && MbsEqualNoCase(fit, "TRUE"))
        m_bFit = 1;
}

// Setting the text or the enabled state returns 1, while the scroll and fit commands return 0 even
// after doing their work.
int CSkinStatic::Command(const char* command, DWORD a1, DWORD a2) {
    if (CSkinItem::Command(command, a1, a2) != 0)
        return 1;
    if (MbsICmp(command, "SetText") == 0) {
        if (a1 == 0)
            return 0;
        m_strText = reinterpret_cast<const char*>(a1);
        // Besides starting from the left again, this clears the -1 left by a text that fitted, so
        // a longer new text can scroll.
        m_nScrollOffset = 0;
        Redraw();
        return 1;
    }
    if (MbsICmp(command, "Enable") == 0) {
        m_bEnabled = static_cast<int>(a1);
        Redraw();
        return 1;
    }
    if (MbsICmp(command, "StartScroll") == 0) {
        // The command is a switch: sent while the marquee runs, it stops it and ignores its
        // arguments.
        if (m_bScrolling)
            EndScroll();
        else
            StartScroll(a1, reinterpret_cast<const char*>(a2));
        return 0;
    }
    if (MbsICmp(command, "EndScroll") == 0) {
        EndScroll();
        return 0;
    }
    if (MbsICmp(command, "FitSize") == 0) {
        m_bFit = static_cast<int>(a1);
        return 0;
    }
    return 0;
}

void CSkinStatic::StartScroll(DWORD stepAndInterval, const char* trailer) {
    m_strTrailer = trailer != nullptr ? trailer : "";
    m_bScrolling = 1;
    m_nScrollStep = static_cast<int>(LOWORD(stepAndInterval));
    m_scrollTimer.Start(m_pOwner != nullptr ? m_pOwner->Handle() : nullptr,
                        HIWORD(stepAndInterval));
}

void CSkinStatic::Retire() {
    m_scrollTimer.Stop();
    // The surface goes before the font selected in it.
    m_text.Release();
    m_font.reset();
    CSkinItem::Retire();
}

// The offset is kept, so a later start goes on from the same place.
void CSkinStatic::EndScroll() {
    if (!m_bScrolling)
        return;
    m_scrollTimer.Stop();
    m_bScrolling = 0;
}

void CSkinStatic::OnScrollTick() {
    // Negative means the last drawing found that the text fits; SetText puts the offset back to 0.
    if (m_nScrollOffset < 0)
        return;
    // Drawing wraps the offset; a hidden item is not drawn, so it wraps here.
    m_nScrollOffset =
        m_nScrollOffset > INT_MAX - m_nScrollStep ? 0 : m_nScrollOffset + m_nScrollStep;
    Redraw();
}

HFONT CSkinStatic::TextFont() {
    // A change of DPI makes the font anew; the surface goes before the font
    // selected in it.
    if (m_font && m_nFontDpi != Dpi()) {
        m_text.Release();
        m_font.reset();
    }
    if (!m_font) {
        m_font.reset(CreateFontA(Scaled(m_nFontSize), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, 0, 0, 0, 0, m_strFace.c_str()));
        m_nFontDpi = Dpi();
    }
    return m_font.get();
}

void CSkinStatic::Draw(HDC dc) {
    CSkinItem::Draw(dc);
    if (m_nFontSize == 0 || dc == nullptr || !IsVisible())
        return;
    const int w = m_rcLayout.right - m_rcLayout.left;
    const int h = m_rcLayout.bottom - m_rcLayout.top;
    if (w <= 0 || h <= 0)
        return;
    // The text is drawn over a copy of what lies under the item already.
    const HDC memDC = TextDC(dc, w, h);
    if (memDC == nullptr)
        return;
    BitBlt(memDC, 0, 0, w, h, dc, m_rcLayout.left, m_rcLayout.top, SRCCOPY);
    SetTextColor(memDC, m_bEnabled ? m_crText : m_crDisabled);
    SetBkMode(memDC, TRANSPARENT);
    DrawTextLine(memDC, w, h);
    BitBlt(dc, m_rcLayout.left, m_rcLayout.top, w, h, memDC, 0, 0, SRCCOPY);
}

HDC CSkinStatic::TextDC(HDC target, int width, int height) {
    const HFONT font = TextFont();
    if (!m_text.DC()) {
        m_text.Create(m_pOwner != nullptr ? m_pOwner->Handle() : nullptr);
        SelectObject(m_text.DC().get(), font);
    }
    return m_text.Resize(target, width, height);
}

void CSkinStatic::DrawTextLine(HDC dc, int width, int height) {
    const std::string shown =
        m_bFit ? FitTextWithEllipsis(dc, width, m_strText, kEllipsis) : m_strText;
    const UINT format = static_cast<UINT>(m_nAlign) | kLineFormat;
    // The text as shown is measured, so one that fitting has made narrower than the item stands
    // still.
    if (m_bScrolling && width <= TextWidth(dc, shown)) {
        // The unshortened text, then the trailer, then the text again.
        const std::string full = m_strText + m_strTrailer;
        const int fullWidth = TextWidth(dc, full);
        if (m_nScrollOffset > fullWidth)
            m_nScrollOffset = 0;
        // With a full width of 300 and an offset of 120, the copies cover -120 to 180 and 180 to
        // 480. At offset 300 the second copy starts at 0, which looks the same as offset 0, so the
        // wrap does not show.
        const int x = -m_nScrollOffset;
        DrawLine(dc, full, RECT{x, 0, x + fullWidth, height}, format);
        DrawLine(dc, full, RECT{x + fullWidth, 0, x + 2 * fullWidth, height}, format);
        return;
    }
    if (m_bScrolling)
        m_nScrollOffset = -1;
    DrawLine(dc, shown, RECT{0, 0, width, height}, format);
}
