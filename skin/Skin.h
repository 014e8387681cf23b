// One skin bound to one host window: its images, its items and the surfaces
// its painting uses. The address of a CSkin is the handle the host holds.
#pragma once

#include "BitmapList.h"
#include "ByteBuffer.h"
#include "DeferredDelete.h"
#include "DrawingSurface.h"
#include "ItemList.h"
#include "SkinCalls.h"
#include "Window.h"

#include <windows.h>

#include <string>
#include <vector>

class XmlNode;

class CSkin : public CSkinCalls {
  public:
    CSkin();
    CSkin(const CSkin&) = delete;
    CSkin& operator=(const CSkin&) = delete;
    virtual ~CSkin();

    int Create(HWND hostWindow, const char* path);
    int Load(const char* path);
    int ParseSkin(CByteBuffer& text);
    int LoadBitmapSection(const XmlNode& bitmap);
    // 1 done (also when a nested call cut the layout short), 0 failed.
    int LoadLayout(const XmlNode& layout, int index);
    CSkinItem* CreateItem(const XmlNode& element);
    void DeleteAllItems();
    void Destroy();

    // target null: the window's own DC.
    void Paint(HDC target);
    int UpdateShape();

    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    int SendCommand(const char* item, const char* command, DWORD a, DWORD b);
    int ShowLayout(int index, int show);

    void EnterCall() override { m_deferred.Enter(); }
    // Deletes the skin itself when it was destroyed during the outermost call.
    void LeaveCall() override;
    bool InCall() const { return m_deferred.InCall(); }
    // Destruction asked for while the skin is in a call: it takes effect when
    // the outermost call returns. The skin must have been made with new.
    void DestroyWhenIdle() { m_bDestroyPending = true; }

    const qv::Window& HostWindow() const { return m_window; }
    const CSkinBitmapList& Bitmaps() const { return m_bitmaps; }
    const CSkinItemList& Items() const { return m_items; }
    CSkinItemList& Items() { return m_items; }
    bool HasBorder() const { return m_bBorder != 0; }

  private:
    // Whether a nested call destroyed the skin or restructured its items since
    // a walk over them began at that generation.
    bool WalkWasCut(unsigned generation) const;
    // Whether a nested call destroyed the skin or began another load since the
    // load of that serial began.
    bool LoadWasCut(unsigned serial) const;
    // Loads one layout child into the item list; 0 when the layout fails, -1
    // when a nested call cut the load short.
    int LoadLayoutChild(const XmlNode& child, int index, unsigned serial);
    void PruneUnseenItems();
    void ClearAfterFailure();

    qv::Window m_window;
    CDeferredDelete m_deferred;
    CSkinBitmapList m_bitmaps{m_deferred};
    CSkinItemList m_items{m_deferred};
    int m_bBorder = 0;
    CDrawingSurface m_surface;
    std::vector<std::string> m_namesSeen;
    // Counts the loads begun, so that a load can tell that an item's load
    // called back into the library and loaded the skin again.
    unsigned m_loadSerial = 0;
    bool m_bDestroyPending = false;
};
