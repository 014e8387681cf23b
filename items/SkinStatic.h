// The static text item: one line of text over the item's background, in the
// skin's font, colours and alignment, shortened with "..." or scrolled
// sideways as a marquee. Also the base of the List, which takes its font, its
// text colour and its commands from here.
#pragma once

#include "DrawingSurface.h"
#include "Handles.h"
#include "ItemTimer.h"
#include "SkinItem.h"

#include <string>

class CSkinStatic : public CSkinItem {
  public:
    CSkinStatic();
    ~CSkinStatic() override;

    int Command(const char* command, DWORD a1, DWORD a2) override;
    bool Load(const qv::Window* owner, const CSkinImageSource* images, const XmlNode* element,
              int layout) override;
    void Draw(HDC dc) override;
    void Retire() override;

    const std::string& Text() const { return m_strText; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    bool IsScrolling() const { return m_bScrolling != 0; }
    int ScrollOffset() const { return m_nScrollOffset; }

  protected:
    // The font of the skin's "Font" element at the skin's DPI, made at the
    // first draw after a load or a change of DPI and kept until the next load
    // or the item's retirement.
    HFONT TextFont();
    int FontSize() const { return m_nFontSize; }
    COLORREF TextColor() const { return m_crText; }

  private:
    void ReadFont(const XmlNode& element);
    void ReadTextAlign(const XmlNode& element);
    // step in the low 16 bits of the argument, the interval in the high 16.
    void StartScroll(DWORD stepAndInterval, const char* trailer);
    void EndScroll();
    void OnScrollTick();
    void DrawTextLine(HDC dc, int width, int height);

    std::string m_strFace;
    int m_nFontSize = 10;
    COLORREF m_crText = RGB(255, 255, 255);
    COLORREF m_crDisabled = RGB(255, 255, 255);
    int m_nAlign = 0;
    int m_bEnabled = 1;
    std::string m_strText;
    std::string m_strTrailer;
    int m_nScrollOffset = 0;
    int m_nScrollStep = 0;
    int m_bScrolling = 0;
    int m_bFit = 0;
    // The surface the text is composed on for a target DC and that size, with
    // the font selected; kept until the next load.
    HDC TextDC(HDC target, int width, int height);

    // Declared before the surface, which goes first with the font in it.
    qv::UniqueFont m_font;
    int m_nFontDpi = qv::kBaseDpi;
    CDrawingSurface m_text;
    CItemTimer m_scrollTimer;
};
