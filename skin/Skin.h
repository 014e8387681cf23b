// One skin bound to one host window: its images, its items, and the parts that
// load, paint and dispatch to them. The address of a CSkin is the handle the
// host holds; the skin keeps the call scope that defers deletion while a call
// into it is under way.
#pragma once

#include "Accessibility.h"
#include "BitmapList.h"
#include "DeferredDelete.h"
#include "ItemList.h"
#include "Keyboard.h"
#include "SkinCalls.h"
#include "SkinDispatch.h"
#include "SkinLoader.h"
#include "SkinPaint.h"
#include "Window.h"

#include "Quorva.h"

#include <windows.h>

class CSkin : public CSkinCalls {
  public:
    CSkin();
    CSkin(const CSkin&) = delete;
    CSkin& operator=(const CSkin&) = delete;
    virtual ~CSkin();

    int Create(HWND hostWindow, const char* path);
    // The accessible objects of the items before are cut off.
    int Load(const char* path);
    // Empties the skin at once: its items are retired, its images and its
    // surface released, a load under way cut short. What a call still on the
    // stack uses stays alive until that call returns.
    void Destroy();

    // target null: the window's own DC.
    void Paint(HDC target) { m_painter.Paint(target); }
    int UpdateShape() { return m_painter.UpdateShape(); }

    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    int SendCommand(const char* item, const char* command, DWORD a, DWORD b) {
        return m_dispatcher.SendCommand(item, command, a, b);
    }
    int ShowLayout(int index, int show) { return m_dispatcher.ShowLayout(index, show); }

    CPressOwner& Presses() override { return m_dispatcher.Presses(); }
    void EnterCall() override { m_deferred.Enter(); }
    // Tells accessibility clients what the outermost call changed, and deletes
    // the skin itself when it was destroyed during that call.
    void LeaveCall() override;
    bool InCall() const { return m_deferred.InCall(); }
    // Destroys the skin now and deletes it when the outermost call returns.
    // The skin must have been made with new.
    void DestroyWhenIdle();

    const qv::Window& HostWindow() const { return m_window; }
    const CSkinBitmapList& Bitmaps() const { return m_bitmaps; }
    const CSkinItemList& Items() const { return m_items; }
    CSkinItemList& Items() { return m_items; }
    bool HasBorder() const { return m_loader.HasBorder(); }
    const CSkinKeyboard& Keyboard() const { return m_keyboard; }
    const CSkinPainter& Painter() const { return m_painter; }

  private:
    qv::Window m_window;
    CDeferredDelete m_deferred;
    CSkinBitmapList m_bitmaps{m_deferred};
    CSkinItemList m_items{m_deferred};
    CSkinPainter m_painter{m_window, m_items};
    CSkinLoader m_loader{{m_window, m_bitmaps, m_items, m_painter.MemoryDC(), *this}};
    CSkinDispatcher m_dispatcher{m_window, m_items, m_painter};
    CSkinKeyboard m_keyboard{m_window, m_items, m_dispatcher};
    CSkinAccessibility m_access{m_window, m_items, *this, m_keyboard};
    bool m_bDestroyPending = false;
    // The events after a call are being sent: calls made meanwhile send none.
    bool m_bAfterCall = false;
    // The host took WS_EX_LAYERED off the window of a layered skin.
    bool m_bLayeredRefused = false;

    void AfterCall();
    // A skin that scales takes the new DPI, cuts its images again, moves the
    // window to the suggested rectangle and places its items and shape anew.
    int OnDpiChanged(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A layered window for a skin that asks for one, hosts no Custom item (a
    // hosted window cannot show through UpdateLayeredWindow) and whose host
    // has not taken WS_EX_LAYERED off the window meanwhile.
    void ChooseLayered();
    bool HostsWindows() const;
    // The host cleared or set WS_EX_LAYERED: the skin leaves or takes the
    // layered window.
    void OnStyleChanged(WPARAM which, LPARAM styles);
    void DrawFocus(const QuorvaHostDC* hostDC) const;
};
