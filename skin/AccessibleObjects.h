// The accessible objects of a skin: the client area, whose children are the
// exposed items, and one object for each List, whose children are its rows.
// They reach the skin through its CSkinAccessibility; once cut off from it
// (a reload, the skin destroyed) every method answers CO_E_OBJNOTCONNECTED.
#pragma once

#include "AccessibleModel.h"

#include <windows.h>

#include <oleacc.h>

class CSkinAccessibility;
class CSkinList;

class CAccessibleBase : public IAccessible {
  public:
    CAccessibleBase(const CAccessibleBase&) = delete;
    CAccessibleBase& operator=(const CAccessibleBase&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* argument) override;

    // What no skin element has.
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    STDMETHODIMP get_accSelection(VARIANT* children) override;
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override;
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;

    // Cuts the object off from the skin and its remote clients off from it.
    void Disconnect();

  protected:
    explicit CAccessibleBase(CSkinAccessibility& owner) : m_owner(&owner) {}
    virtual ~CAccessibleBase() = default;

    // Runs body(owner) inside a call into the skin; CO_E_OBJNOTCONNECTED
    // once cut off. The body may run host code, after which m_owner may be
    // null.
    template <typename Body> HRESULT Guarded(Body&& body);
    // What a method of no skin element answers.
    HRESULT Unsupported() const;

    CSkinAccessibility* m_owner;

  private:
    LONG m_refs = 1;
};

class CClientAccessible : public CAccessibleBase {
  public:
    explicit CClientAccessible(CSkinAccessibility& owner) : CAccessibleBase(owner) {}

    STDMETHODIMP get_accParent(IDispatch** parent) override;
    STDMETHODIMP get_accChildCount(long* count) override;
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    STDMETHODIMP get_accFocus(VARIANT* child) override;
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    STDMETHODIMP accSelect(long flags, VARIANT child) override;
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height,
                             VARIANT child) override;
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
    STDMETHODIMP accHitTest(long left, long top, VARIANT* child) override;
    STDMETHODIMP accDoDefaultAction(VARIANT child) override;

  private:
    // Runs self(owner) for CHILDID_SELF, element(owner, e) for a simple child
    // and object(child object, CHILDID_SELF) for an object child; E_INVALIDARG
    // for any other id.
    template <typename Self, typename Element, typename Object>
    HRESULT ForChild(const VARIANT& child, Self self, Element element, Object object);
    // The child as a VARIANT: its id, or its object for an object child.
    HRESULT ChildVariant(CSkinAccessibility& owner, long id, const AccessibleElement& element,
                         VARIANT* out);
};

class CListAccessible : public CAccessibleBase {
  public:
    CListAccessible(CSkinAccessibility& owner, CSkinList& list)
        : CAccessibleBase(owner), m_list(list) {}

    STDMETHODIMP get_accParent(IDispatch** parent) override;
    STDMETHODIMP get_accChildCount(long* count) override;
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    STDMETHODIMP get_accFocus(VARIANT* child) override;
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    STDMETHODIMP accSelect(long flags, VARIANT child) override;
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height,
                             VARIANT child) override;
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
    STDMETHODIMP accHitTest(long left, long top, VARIANT* child) override;
    STDMETHODIMP accDoDefaultAction(VARIANT child) override;

  private:
    // Runs self(owner) for CHILDID_SELF and row(owner, index) for a row;
    // E_INVALIDARG for any other id.
    template <typename Self, typename Row>
    HRESULT ForChild(const VARIANT& child, Self self, Row row);

    // Alive while the object is connected: a List goes only with a reload or
    // the skin, and both cut the object off first.
    CSkinList& m_list;
};
