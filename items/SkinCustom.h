// The Custom item: drawn like a plain image item, it keeps a window of the
// host's over its rectangle and gives the host named values from the skin
// file (numbers, colours, images).
//
// The hosted window is the host's object (laid out as QuorvaHostWnd), whose
// handle is read at every use; the host keeps it alive while it is attached.
// Moving the window runs the host's handlers of WM_MOVE, WM_SIZE and
// WM_WINDOWPOSCHANGED, and "Show" runs its paint handler; they may reload or
// destroy the skin. So the move is the last thing the item does in its load
// and its WM_SIZE handling, and the repaint the last thing "Show" does.
#pragma once

#include "ImageRef.h"
#include "Quorva.h"
#include "SkinItem.h"

#include <string>
#include <vector>

class CSkinCustom : public CSkinItem {
  public:
    int Command(const char* command, DWORD a1, DWORD a2) override;
    // Every load replaces the values with those of the element; the hosted
    // window stays attached and is moved over the new rectangle.
    bool Load(const qv::Window* owner, const CSkinImageSource* images, const XmlNode* element,
              int layout) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The first value of that name, of any type, as a decimal integer; 0 and
    // out unchanged when there is none.
    int GetValueInt(const char* name, int& out);
    // The first value of that name and of type "color", as a COLORREF; black
    // when it is not longer than five characters. 0 and out unchanged when
    // there is none.
    int GetValueColor(const char* name, COLORREF& out);
    // The skin's image named by the first value of that name and of type
    // "bitmap", or null; valid until the next load. 0 and out unchanged when
    // there is no such value.
    int GetValueBitmap(const char* name, qv::Image*& out);
    // The hosted window, or null while none is attached.
    HWND HostedHandle() const { return m_pHosted != nullptr ? m_pHosted->hWnd : nullptr; }

  private:
    // A named value. Each kind of reading has a cache of its own, 0 while not
    // computed, so that reading an entry as a number never answers with an
    // image pointer cached by an earlier reading as an image, or the other way
    // round. The image is held by name, so it is never one that a reload freed.
    struct Value {
        std::string name;
        std::string type;
        std::string value;
        int intCache = 0;
        COLORREF colorCache = 0;
        CSkinImageRef image;
    };

    void ReadValues(const XmlNode& element);
    void ClearCaches();
    // The first value of that name (and of that type, unless type is null),
    // both compared without case; null when there is none.
    Value* FindValue(const char* name, const char* type);
    bool HostedIsValid() const;
    // Puts the hosted window over the layout rectangle. Runs host code: the
    // item may be reloaded or dropped when this returns.
    void MoveHostedWindow() const;

    const QuorvaHostWnd* m_pHosted = nullptr;
    std::vector<Value> m_values;
};
