// The item base class, which is also the plain image item: a named rectangle of
// the host window with an image or a background colour, a visibility flag, a
// tooltip and a cursor.
#pragma once

#include "Handles.h"
#include "Image.h"
#include "ImageSource.h"
#include "SkinCalls.h"
#include "Window.h"

#include <windows.h>

#include <string>

class XmlNode;

class CSkinItem {
  public:
    CSkinItem();
    CSkinItem(const CSkinItem&) = delete;
    CSkinItem& operator=(const CSkinItem&) = delete;

    // The virtual operations, in their slot order.
    virtual int Command(const char* command, DWORD a1, DWORD a2);
    virtual ~CSkinItem();
    virtual bool Load(const qv::Window* owner, const CSkinImageSource* images,
                      const XmlNode* element, int layout);
    virtual int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void Draw(HDC dc);

    const std::string& Name() const { return m_strName; }
    const std::string& Type() const { return m_strType; }
    int Layout() const { return m_nLayout; }
    bool IsVisible() const { return m_bVisible != 0; }
    COLORREF TransparentColor() const { return m_crTransparent; }
    const RECT& LayoutRect() const { return m_rcLayout; }

    // The skin's off-screen DC, through which the item redraws itself at once.
    void SetMemoryDC(const qv::UniqueDC* memDC) { m_pMemDC = memDC; }
    // The skin that a timer callback of the item enters (CSkinCallScope).
    void SetSkinCalls(CSkinCalls* skin) { m_pSkinCalls = skin; }
    CSkinCalls* SkinCalls() const { return m_pSkinCalls; }

    void ResolveRect(int cx, int cy);
    bool HitTest(POINT& point) const;
    void Redraw();
    void SetImage(qv::Image* image);
    void Notify(const char* event, DWORD a, DWORD b) const;
    qv::Image* ImageFromElement(const XmlNode& element) const;

  protected:
    void OnSize(UINT type, int cx, int cy);
    int OnSetCursor();
    void OnMouseMove(UINT keys, int x, int y);

    bool OwnerIsValid() const { return m_pOwner != nullptr && m_pOwner->IsValid(); }
    // The layout rectangle, centred on the current image as align and valign say.
    RECT DrawnRect() const;
    // Draws the current image, or the background colour, as Draw does for a
    // visible item.
    void DrawImage(HDC dc) const;

    const qv::Window* m_pOwner = nullptr;
    RECT m_rcDeclared{0, 0, 0, 0};
    RECT m_rcLayout{0, 0, 0, 0};
    std::string m_strName;
    std::string m_strType;
    std::string m_strAlign;
    std::string m_strVAlign;
    std::string m_strToolTip;
    qv::Image* m_pImage = nullptr;
    COLORREF m_crBackground = 0;
    int m_bHasBackground = 0;
    COLORREF m_crTransparent = 0;
    int m_bTransparent = 0;
    int m_bVisible = 1;
    int m_bStretch = 0;
    const CSkinImageSource* m_pImages = nullptr;
    qv::UniqueCursor m_cursor;
    int m_nLayout = 0;
    const qv::UniqueDC* m_pMemDC = nullptr;

  private:
    CSkinCalls* m_pSkinCalls = nullptr;

    void Reset();
    void ReadPosition(const XmlNode& element);
    void ReadBackground(const XmlNode& element);
    void ReadItemCursor(const XmlNode& element);
};
