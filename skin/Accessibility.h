// A skin's side of Active Accessibility: it answers WM_GETOBJECT for the
// client area with the skin's accessible object, made at the first request,
// keeps the objects of its Lists, cuts them all off when the items they
// describe go (a reload, the skin destroyed), and after each call into the
// skin tells clients through NotifyWinEvent what changed. Nothing of this
// runs, and no event is sent, before the window's first WM_GETOBJECT.
#pragma once

#include "AccessibleModel.h"
#include "ItemList.h"
#include "SkinCalls.h"
#include "Window.h"

#include <windows.h>

#include <oleacc.h>

#include <map>
#include <string>
#include <vector>

class CAccessibleBase;
class CClientAccessible;
class CListAccessible;
class CSkinList;

// What the accessible objects do to the skin besides reading it.
class CSkinActions {
  public:
    // Clicks the item as the mouse does, through the skin's message path.
    virtual void Click(CSkinItem& item) = 0;
    // The item that holds the keyboard focus, or null.
    virtual CSkinItem* FocusedItem() const = 0;
    // Whether the skin takes the keyboard.
    virtual bool KeyboardOn() const = 0;
    // Gives the keyboard focus to the item; false when it cannot take it.
    virtual bool FocusItem(CSkinItem& item) = 0;

  protected:
    ~CSkinActions() = default;
};

class CSkinAccessibility {
  public:
    CSkinAccessibility(const qv::Window& window, const CSkinItemList& items, CSkinCalls& calls,
                       CSkinActions& actions)
        : m_window(window), m_items(items), m_calls(calls), m_actions(actions) {}
    CSkinAccessibility(const CSkinAccessibility&) = delete;
    CSkinAccessibility& operator=(const CSkinAccessibility&) = delete;
    ~CSkinAccessibility();

    // WM_GETOBJECT: true, with *result set, for OBJID_CLIENT when the object
    // could be handed over.
    bool AnswerGetObject(WPARAM flags, LPARAM objectId, LRESULT* result);
    // The items are going: every object is cut off, and clients are told of
    // the new set of children after the call.
    void DisconnectAll();
    // A call into the skin ended: the events for what changed during it.
    void AfterCall();

    const qv::Window& Window() const { return m_window; }
    CSkinCalls& Calls() { return m_calls; }
    CSkinActions& Actions() { return m_actions; }
    std::vector<AccessibleElement> Children() const { return ExposedElements(m_items); }
    // The client object, made when there is none; null when memory ran out.
    CClientAccessible* Client();
    // The List's object, made at the first request; AddRef'ed.
    IAccessible* ListObject(CSkinList& list);
    // The accessible object of another window; AddRef'ed, or null.
    IAccessible* WindowObject(HWND window, LONG objectId) const;
    // The element's state bits, those of the keyboard focus included.
    long FullStateOf(const AccessibleElement& element) const;

  private:
    // What the events compare: one entry an exposed element.
    struct Seen {
        CSkinItem* item;
        std::string name;
        std::string value;
        long state;
        // A List's selection and the texts of its rows in view.
        std::string selection;
        std::string rows;
    };

    std::vector<Seen> Look() const;
    void Notify(DWORD event, long childId) const;
    // The events of each element that changed; true when the set of children
    // changed.
    bool NotifyChanges(const std::vector<Seen>& before, const std::vector<Seen>& after) const;

    const qv::Window& m_window;
    const CSkinItemList& m_items;
    CSkinCalls& m_calls;
    CSkinActions& m_actions;
    CClientAccessible* m_client = nullptr;
    std::map<const CSkinList*, CListAccessible*> m_lists;
    // Set by the first WM_GETOBJECT; from then on the events are sent.
    bool m_bActive = false;
    bool m_bReordered = false;
    bool m_bNotifying = false;
    CSkinItem* m_focusSeen = nullptr;
    std::vector<Seen> m_seen;
};
