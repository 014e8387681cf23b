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
//   items or images still being there.
// - Mouse. An item that takes the mouse (its row in the factory's table says
//   so) begins a press or drag with BeginPress at its button-down and ends it
//   with TakePress at its own button-up; every other end (the capture lost,
//   the button found up, the pointer gone, the item hidden) comes as one call
//   of OnPressEnd, where the item ends the press as a release would. Hidden
//   items are offered no mouse input.
// - Retiring. An item that a reload drops, or whose skin is destroyed, is
//   retired at once (Retire): its press ends silently, its tooltip goes, it
//   sends no notification and draws nothing more. Types with timers stop them
//   in their Retire. Its memory is freed when the outermost call returns.
// - Tooltips go through ShowToolTip: one tool per host window, updated on each
//   move and withdrawn when the item that set it is hidden or retired.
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

// What an item type is, as its row in the factory's table says.
struct CSkinItemTraits {
    // Its mask takes part in the window's shape.
    bool shapesWindow = false;
    // It is offered the mouse button messages.
    bool takesMouse = false;
    // Its drawing is its background alone, which changes nothing but pixels.
    bool drawsOnlyBackground = false;
};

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
    // Draws the item's part of the window shape; nothing for most types.
    virtual void DrawMask(HDC dc);
    virtual void Retire();
    // A press or drag of the item ended other than by its own button-up.
    virtual void OnPressEnd();

    const CSkinItemTraits& Traits() const { return m_traits; }
    void SetTraits(const CSkinItemTraits& traits) { m_traits = traits; }
    bool IsRetired() const { return m_bRetired; }

    const std::string& Name() const { return m_strName; }
    const std::string& Type() const { return m_strType; }
    int Layout() const { return m_nLayout; }
    bool IsVisible() const { return m_bVisible != 0; }
    COLORREF TransparentColor() const { return m_crTransparent; }
    const RECT& LayoutRect() const { return m_rcLayout; }
    const std::string& ToolTipText() const { return m_strToolTip; }
    // The "accname" attribute: the name given to assistive technology.
    const std::string& AccName() const { return m_strAccName; }
    // The layout rectangle, centred on the current image as align and valign say.
    RECT DrawnRect() const;
    // For an item that draws only its background: the rectangle its drawing
    // may touch, and whether it sets every pixel there whatever lies beneath.
    // Empty for other items and hidden ones.
    RECT BackgroundRect(bool& opaque) const;
    bool IsPressed() const;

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

    // The press mechanism of the item's skin (Mouse, above). BeginPress is
    // refused for a retired item or one outside a skin.
    bool BeginPress(UINT button, bool endsOnLeave);
    // Ends the item's press without OnPressEnd; false when it held none.
    bool TakePress();
    // Ends the item's press as OnPressEnd reports it.
    void EndPress();

    // The item's tooltip tool on the host window, over that rectangle.
    void ShowToolTip(const RECT& rect, const char* text) const;
    void WithdrawToolTip() const;

    bool OwnerIsValid() const { return m_pOwner != nullptr && m_pOwner->IsValid(); }
    // A length written in the skin for 96 DPI, at the skin's DPI, and back.
    int Scaled(int value) const;
    int Unscaled(int value) const;
    // The skin's DPI: 96 unless the skin scales.
    int Dpi() const { return m_pOwner != nullptr ? m_pOwner->Dpi() : qv::kBaseDpi; }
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
    std::string m_strAccName;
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
    CSkinItemTraits m_traits;
    bool m_bRetired = false;

    void Reset();
    void ReadPosition(const XmlNode& element);
    void ReadBackground(const XmlNode& element);
    void ReadItemCursor(const XmlNode& element);
};
