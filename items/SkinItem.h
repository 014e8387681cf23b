// The item base class, which is also the plain image item: a named rectangle of
// the host window with an image or a background colour, a visibility flag, a
// tooltip and a cursor.
//
// For the authors of item types:
// - Images. Hold every image as a CSkinImageRef (ImageFromElement gives one),
//   never as a raw qv::Image*: a reload that reads a "Bitmap" element replaces
//   all images, also under items that the reload does not load again. A ref
//   looks its name up again after such a change and holds no image when the
//   name is gone. Resolve it (Get()) at the moment of use; a pointer handed to
//   the host is valid until the next load.
// - Timers. Use a CItemTimer member (ItemTimer.h): the id is the item's
//   address, the tick runs inside the skin's call scope and never reaches an
//   item that is gone. Stop it when the item's state ends the timer; the
//   destructor stops it too.
// - Host code. Notify, and anything that sends a message to a host window
//   (moving a hosted child window, say), may run host code that calls back into
//   the library: reloads, destroys the skin, sends commands. The item itself
//   stays alive until the outermost call returns (deletion is deferred), but
//   after such a call it may have been dropped from the skin or loaded again:
//   after Notify, touch only the item's own fields, and do not rely on other
//   items or images still being there. Mouse capture and timers that a dropped
//   item holds are released by its destructor.
// - Tooltips go through SetToolTip (ToolTip.h): one tool per host window and
//   id, updated on each move.
#pragma once

#include "Handles.h"
#include "Image.h"
#include "ImageRef.h"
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
    // Switches to that image and redraws; nothing when it holds no image or
    // is the current one.
    void SetImage(const CSkinImageRef& image);
    void Notify(const char* event, DWORD a, DWORD b) const;
    // The image named by the element's "bitmap" attribute; holds none when the
    // attribute is absent or names no image.
    CSkinImageRef ImageFromElement(const XmlNode& element) const;
    // The image drawn now, or null.
    qv::Image* CurrentImage() const { return m_image.Get(); }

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
    CSkinImageRef m_image;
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
