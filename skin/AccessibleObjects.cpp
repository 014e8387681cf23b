/*
 * Answers the IAccessible calls of clients for the skin's client area and for each of its Lists.
 * Supported calls check their out pointers and then go to Guarded, often by way of ForChild, which
 * first sorts them by child id. Guarded refuses the call once the object is cut off and otherwise
 * runs the body inside a skin call scope. Both objects number their children from 1 and use
 * CHILDID_SELF for themselves. The client object answers for simple elements itself and passes
 * most calls about Lists and Custom items on to the objects of those children; the children are
 * listed afresh at each call.
 */
#include "AccessibleObjects.h"

#include "Accessibility.h"
#include "OleAcc.h"
#include "SkinList.h"

#include <vector>

namespace {

// The child id that the VARIANT carries; false for one of another type.
bool ChildIdOf(const VARIANT& child, long& id) {
    // No conversion is tried: an id in any other VARIANT type makes the callers answer
    // E_INVALIDARG.
    if (child.vt != VT_I4)
        return false;
    id = child.lVal;
    return true;
}

VARIANT SelfId() {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

void SetId(VARIANT* out, long id) {
    out->vt = VT_I4;
    out->lVal = id;
}

// Returns S_OK so that a lambda can set the id and give its result in one expression.
HRESULT GiveId(VARIANT* out, long id) {
    SetId(out, id);
    return S_OK;
}

// Run before the work starts, so that the out VARIANT holds a defined value on every failure path.
// It frees nothing, since an out parameter carries no old content.
void SetEmpty(VARIANT* out) {
    out->vt = VT_EMPTY;
}

// Takes over the caller's reference: the pointer goes into the VARIANT without another AddRef, and
// the client releases it. On null, out keeps what it held.
HRESULT SetDispatch(VARIANT* out, IAccessible* object) {
    if (object == nullptr)
        return E_FAIL;
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
}

HRESULT GiveText(const std::string& text, BSTR* out) {
    *out = AnsiToBstr(text);
    // A null BSTR is taken to mean that memory ran out.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Only the corner is converted, as the size is the same in both systems. With the client area at
// screen point (300, 200), the rect (10, 20, 110, 50) gives left 310, top 220, width 100 and
// height 30.
HRESULT GiveLocation(RECT r, HWND window, long* left, long* top, long* width, long* height) {
    POINT origin{r.left, r.top};
    ClientToScreen(window, &origin);
    *left = origin.x;
    *top = origin.y;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

// The element of child id n, or null for an id beyond the children.
const AccessibleElement* ElementAt(const std::vector<AccessibleElement>& children, long id) {
    // The lower bound is tested first, so the cast to an unsigned type never sees a negative id.
    // The pointer returned points into children and is good only while that vector lives
    // unchanged.
    if (id < 1 || static_cast<std::size_t>(id) > children.size())
        return nullptr;
    return &children[static_cast<std::size_t>(id - 1)];
}

// The object of an object child; AddRef'ed, or null.
IAccessible* ChildObject(CSkinAccessibility& owner, const AccessibleElement& element) {
    if (element.kind == AccessibleKind::List)
        return owner.ListObject(static_cast<CSkinList&>(*element.item));
    // The hosted window answers for itself with its own client object, whatever program code
    // stands behind it.
    return owner.WindowObject(HostedWindowOf(element), OBJID_CLIENT);
}

// Where the direction leads from child id (or CHILDID_SELF) among count
// children in order; 0 for nowhere.
long Navigated(long direction, long id, long count) {
    // Any direction not named below, left and right included, leads nowhere.
    long next = 0;
    if (direction == NAVDIR_FIRSTCHILD && id == CHILDID_SELF)
        next = 1;
    else if (direction == NAVDIR_LASTCHILD && id == CHILDID_SELF)
        next = count;
    else if ((direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) && id != CHILDID_SELF)
        next = id + 1;
    else if ((direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) && id != CHILDID_SELF)
        next = id - 1;
    // One range check serves all directions. Of 3 children, NEXT from 3 gives 4 and PREVIOUS from
    // 1 gives 0, and both end as 0; with no children, FIRSTCHILD gives 1, which is beyond count 0.
    return next >= 1 && next <= count ? next : 0;
}

bool AnyNull(std::initializer_list<const void*> outs) {
    for (const void* out : outs) {
        if (out == nullptr)
            return true;
    }
    return false;
}

// The screen point in the window's client coordinates, when it lies in the
// client area.
bool ClientPoint(HWND window, long x, long y, POINT& point) {
    point = POINT{x, y};
    ScreenToClient(window, &point);
    RECT client{};
    GetClientRect(window, &client);
    // PtInRect leaves out the right and bottom edges, so in a client area 200 wide x may be 0 to
    // 199.
    return PtInRect(&client, point) != 0;
}

} // namespace

// ---- the base ---------------------------------------------------------------

STDMETHODIMP CAccessibleBase::QueryInterface(REFIID riid, void** out) {
    if (out == nullptr)
        return E_POINTER;
    // The three interfaces form one line of inheritance, so a single pointer serves them all, and
    // IUnknown always gives the same address, as COM demands.
    if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
        IsEqualIID(riid, __uuidof(IAccessible))) {
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CAccessibleBase::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

STDMETHODIMP_(ULONG) CAccessibleBase::Release() {
    // The count is kept in a local, because m_refs is gone once the object has deleted itself.
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

// Zero tells clients that there is no type information; the IDispatch methods that follow are
// refused to match, and clients have to call through the IAccessible vtable.
STDMETHODIMP CAccessibleBase::GetTypeInfoCount(UINT* count) {
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CAccessibleBase::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

STDMETHODIMP CAccessibleBase::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

STDMETHODIMP CAccessibleBase::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) {
    return E_NOTIMPL;
}

// This and the next methods clear their out value even though they fail, so that a client that
// ignores the result does not use a stray pointer.
STDMETHODIMP CAccessibleBase::get_accDescription(VARIANT, BSTR* description) {
    if (description != nullptr)
        *description = nullptr;
    return Unsupported();
}

STDMETHODIMP CAccessibleBase::get_accHelp(VARIANT, BSTR* help) {
    if (help != nullptr)
        *help = nullptr;
    return Unsupported();
}

STDMETHODIMP CAccessibleBase::get_accHelpTopic(BSTR* file, VARIANT, long*) {
    if (file != nullptr)
        *file = nullptr;
    return Unsupported();
}

STDMETHODIMP CAccessibleBase::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    if (shortcut != nullptr)
        *shortcut = nullptr;
    return Unsupported();
}

STDMETHODIMP CAccessibleBase::get_accSelection(VARIANT* children) {
    if (children != nullptr)
        SetEmpty(children);
    return Unsupported();
}

STDMETHODIMP CAccessibleBase::put_accName(VARIANT, BSTR) {
    return Unsupported();
}

STDMETHODIMP CAccessibleBase::put_accValue(VARIANT, BSTR) {
    return Unsupported();
}

// Lets a client tell a property that this object does not have from an object whose skin items are
// gone.
HRESULT CAccessibleBase::Unsupported() const {
    return m_owner != nullptr ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

// Clearing m_owner serves callers in this process, whose pointers stay usable and get
// CO_E_OBJNOTCONNECTED from then on; CoDisconnectObject cuts off the remote ones. The owner goes
// first, so a call arriving meanwhile is refused already, and a second Disconnect does nothing.
void CAccessibleBase::Disconnect() {
    if (m_owner == nullptr)
        return;
    m_owner = nullptr;
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

// Every access to the owner from a client call runs through here. The owner is handed to the body
// as a reference, so bodies need no null check of their own. No exception gets out, since none may
// cross a COM boundary.
template <typename Body> HRESULT CAccessibleBase::Guarded(Body&& body) {
    if (m_owner == nullptr)
        return CO_E_OBJNOTCONNECTED;
    try {
        // The host code that an action runs may destroy the skin and release
        // this object's last reference.
        AddRef();
        // Held in a local outside the scope's block: the scope has to close before Release, and
        // after Release this object may no longer exist.
        HRESULT hr = E_FAIL;
        {
            CSkinCallScope scope(&m_owner->Calls());
            hr = body(*m_owner);
        }
        Release();
        return hr;
    } catch (...) {
        // Balances the AddRef above, which cannot throw itself; the scope has already been closed
        // by the unwinding.
        Release();
        return E_FAIL;
    }
}

// ---- the client ---------------------------------------------------------------

template <typename Self, typename Element, typename Object>
HRESULT CClientAccessible::ForChild(const VARIANT& child, Self self, Element element,
                                    Object object) {
    // Exactly one of the three callbacks runs: self for CHILDID_SELF, element for a simple child,
    // and object for a List or Custom child, which gets the question with CHILDID_SELF, since to
    // that object the child is itself.
    long id = 0;
    if (!ChildIdOf(child, id))
        return E_INVALIDARG;
    if (id == CHILDID_SELF)
        return Guarded([&](CSkinAccessibility& owner) { return self(owner); });
    return Guarded([&](CSkinAccessibility& owner) -> HRESULT {
        // Has to stay in a local for as long as the callback runs, because e refers to an entry in
        // it.
        const std::vector<AccessibleElement> children = owner.Children();
        const AccessibleElement* found = ElementAt(children, id);
        if (found == nullptr)
            return E_INVALIDARG;
        const AccessibleElement& e = *found;
        if (!IsObjectChild(e.kind))
            return element(owner, e);
        IAccessible* childObject = ChildObject(owner, e);
        if (childObject == nullptr)
            return E_FAIL;
        const HRESULT hr = object(childObject, SelfId());
        // Drops the reference that ChildObject gave. A callback that hands the object out has to
        // take its own, as get_accChild does.
        childObject->Release();
        return hr;
    });
}

// Names a child in the form clients expect: a plain id for a simple element, an object for a List
// or Custom item. With an object the reference moves into out.
HRESULT CClientAccessible::ChildVariant(CSkinAccessibility& owner, long id,
                                        const AccessibleElement& element, VARIANT* out) {
    if (!IsObjectChild(element.kind)) {
        return GiveId(out, id);
    }
    return SetDispatch(out, ChildObject(owner, element));
}

STDMETHODIMP CClientAccessible::get_accParent(IDispatch** parent) {
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    return Guarded([&](CSkinAccessibility& owner) {
        *parent = owner.WindowObject(owner.Window().Handle(), OBJID_WINDOW);
        // WindowObject gives an AddRef'ed pointer, so it goes to the client as it is.
        return *parent != nullptr ? S_OK : S_FALSE;
    });
}

STDMETHODIMP CClientAccessible::get_accChildCount(long* count) {
    if (count == nullptr)
        return E_POINTER;
    return Guarded([&](CSkinAccessibility& owner) {
        *count = static_cast<long>(owner.Children().size());
        return S_OK;
    });
}

// S_FALSE with a null object tells the client that the child is a simple element, to be asked
// about through this object with its id.
STDMETHODIMP CClientAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return ForChild(
        child, [](CSkinAccessibility&) { return E_INVALIDARG; },
        [](CSkinAccessibility&, const AccessibleElement&) { return S_FALSE; },
        [&](IAccessible* childObject, VARIANT) {
            // ForChild releases its reference after the callback, so the client needs one of its
            // own.
            childObject->AddRef();
            *object = childObject;
            return S_OK;
        });
}

STDMETHODIMP CClientAccessible::get_accName(VARIANT child, BSTR* name) {
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    return ForChild(
        child,
        [&](CSkinAccessibility& owner) {
            // The client area has no name of its own and uses the window title, cut to 255
            // characters by the buffer.
            char title[256] = "";
            GetWindowTextA(owner.Window().Handle(), title, sizeof title);
            return GiveText(title, name);
        },
        [&](CSkinAccessibility&, const AccessibleElement& e) { return GiveText(NameOf(e), name); },
        [&](IAccessible* childObject, VARIANT self) {
            return childObject->get_accName(self, name);
        });
}

STDMETHODIMP CClientAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return ForChild(
        child, [](CSkinAccessibility&) { return S_FALSE; },
        [&](CSkinAccessibility&, const AccessibleElement& e) {
            std::string text;
            // S_FALSE with a null string says that there is no value, which is not an error.
            return ValueOf(e, text) ? GiveText(text, value) : S_FALSE;
        },
        [&](IAccessible* childObject, VARIANT self) {
            return childObject->get_accValue(self, value);
        });
}

STDMETHODIMP CClientAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (role == nullptr)
        return E_POINTER;
    SetEmpty(role);
    return ForChild(
        child, [&](CSkinAccessibility&) { return GiveId(role, ROLE_SYSTEM_CLIENT); },
        [&](CSkinAccessibility&, const AccessibleElement& e) {
            return GiveId(role, RoleOf(e.kind));
        },
        [&](IAccessible* childObject, VARIANT self) {
            return childObject->get_accRole(self, role);
        });
}

STDMETHODIMP CClientAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (state == nullptr)
        return E_POINTER;
    SetEmpty(state);
    return ForChild(
        child,
        [&](CSkinAccessibility& owner) {
            long bits = owner.Actions().KeyboardOn() ? STATE_SYSTEM_FOCUSABLE : 0;
            // The client itself counts as focused only when no item holds the focus; otherwise
            // that item's state carries the bit.
            if (GetFocus() == owner.Window().Handle() && owner.Actions().FocusedItem() == nullptr)
                bits |= STATE_SYSTEM_FOCUSED;
            return GiveId(state, bits);
        },
        [&](CSkinAccessibility& owner, const AccessibleElement& e) {
            return GiveId(state, owner.FullStateOf(e));
        },
        [&](IAccessible* childObject, VARIANT self) {
            return childObject->get_accState(self, state);
        });
}

STDMETHODIMP CClientAccessible::get_accFocus(VARIANT* child) {
    if (child == nullptr)
        return E_POINTER;
    SetEmpty(child);
    return Guarded([&](CSkinAccessibility& owner) {
        // The items' focus counts only while this window has the system's keyboard focus.
        if (GetFocus() != owner.Window().Handle())
            return S_FALSE;
        const std::vector<AccessibleElement> children = owner.Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            // When no item has the focus, FocusedItem is null and matches no child, so the answer
            // is the client itself. The same happens when the focused item is not among the
            // exposed children.
            if (children[i].item == owner.Actions().FocusedItem())
                return ChildVariant(owner, static_cast<long>(i + 1), children[i], child);
        }
        return GiveId(child, CHILDID_SELF);
    });
}

STDMETHODIMP CClientAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (action == nullptr)
        return E_POINTER;
    *action = nullptr;
    return ForChild(
        child, [](CSkinAccessibility&) { return S_FALSE; },
        [&](CSkinAccessibility&, const AccessibleElement& e) {
            const char* text = DefaultActionOf(e.kind);
            return text != nullptr ? GiveText(text, action) : S_FALSE;
        },
        [&](IAccessible* childObject, VARIANT self) {
            return childObject->get_accDefaultAction(self, action);
        });
}

STDMETHODIMP CClientAccessible::accSelect(long flags, VARIANT child) {
    long id = 0;
    if (!ChildIdOf(child, id))
        return E_INVALIDARG;
    return Guarded([&](CSkinAccessibility& owner) -> HRESULT {
        // Items of the client have no selection, so taking the focus, on its own, is the one
        // request accepted.
        if (flags != SELFLAG_TAKEFOCUS)
            return E_INVALIDARG;
        if (id == CHILDID_SELF) {
            SetFocus(owner.Window().Handle());
            return S_OK;
        }
        const std::vector<AccessibleElement> children = owner.Children();
        const AccessibleElement* e = ElementAt(children, id);
        if (e == nullptr)
            return E_INVALIDARG;
        // A List or Custom child goes this way too instead of being passed to its own object;
        // whether an item can take the focus is decided by FocusItem.
        return owner.Actions().FocusItem(*e->item) ? S_OK : E_INVALIDARG;
    });
}

STDMETHODIMP CClientAccessible::accLocation(long* left, long* top, long* width, long* height,
                                            VARIANT child) {
    if (AnyNull({left, top, width, height}))
        return E_POINTER;
    return ForChild(
        child,
        [&](CSkinAccessibility& owner) {
            const HWND window = owner.Window().Handle();
            return GiveLocation(owner.Window().ClientRect(), window, left, top, width, height);
        },
        [&](CSkinAccessibility& owner, const AccessibleElement& e) {
            // Uses the rect as drawn, in client coordinates, which GiveLocation turns into screen
            // ones.
            return GiveLocation(e.item->DrawnRect(), owner.Window().Handle(), left, top, width,
                                height);
        },
        [&](IAccessible* childObject, VARIANT self) {
            return childObject->accLocation(left, top, width, height, self);
        });
}

STDMETHODIMP CClientAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (end == nullptr)
        return E_POINTER;
    SetEmpty(end);
    long id = 0;
    if (!ChildIdOf(start, id))
        return E_INVALIDARG;
    return Guarded([&](CSkinAccessibility& owner) -> HRESULT {
        const std::vector<AccessibleElement> children = owner.Children();
        const long count = static_cast<long>(children.size());
        // Checked ahead of Navigated, so that an id that does not exist gives an error, while a
        // step past either end from a real child gives S_FALSE.
        if (id < 0 || id > count)
            return E_INVALIDARG;
        const long next = Navigated(direction, id, count);
        if (next == 0)
            return S_FALSE;
        return ChildVariant(owner, next, children[static_cast<std::size_t>(next - 1)], end);
    });
}

STDMETHODIMP CClientAccessible::accHitTest(long left, long top, VARIANT* child) {
    if (child == nullptr)
        return E_POINTER;
    SetEmpty(child);
    return Guarded([&](CSkinAccessibility& owner) -> HRESULT {
        POINT point{};
        if (!ClientPoint(owner.Window().Handle(), left, top, point))
            return S_FALSE;
        const std::vector<AccessibleElement> children = owner.Children();
        // Children are in paint order, so the search runs from the last to the first and finds the
        // topmost at the point. With 3 children i takes the values 2, 1 and 0; with none the loop
        // does not run.
        for (std::size_t i = children.size(); i-- > 0;) {
            // A fresh copy for each child, so that nothing HitTest may do to its argument affects
            // the next test.
            POINT probe = point;
            if (children[i].item->HitTest(probe))
                return ChildVariant(owner, static_cast<long>(i + 1), children[i], child);
        }
        return GiveId(child, CHILDID_SELF);
    });
}

STDMETHODIMP CClientAccessible::accDoDefaultAction(VARIANT child) {
    return ForChild(
        child, [](CSkinAccessibility&) { return DISP_E_MEMBERNOTFOUND; },
        [](CSkinAccessibility& owner, const AccessibleElement& e) {
            if (!IsClickable(e.kind))
                return DISP_E_MEMBERNOTFOUND;
            // The click can run host code that takes the skin down, so neither owner nor e is
            // touched after it in this callback.
            owner.Actions().Click(*e.item);
            return S_OK;
        },
        [](IAccessible* childObject, VARIANT self) {
            return childObject->accDoDefaultAction(self);
        });
}

// ---- a List -----------------------------------------------------------------

template <typename Self, typename Row>
HRESULT CListAccessible::ForChild(const VARIANT& child, Self self, Row row) {
    // Rows are simple elements, so two callbacks are enough. Child id 1 is row 0; the row
    // callbacks get the zero-based number, already checked against the data, so they can use it
    // without a test.
    long id = 0;
    if (!ChildIdOf(child, id))
        return E_INVALIDARG;
    return Guarded([&](CSkinAccessibility& owner) -> HRESULT {
        if (id == CHILDID_SELF)
            return self(owner);
        if (!m_list.Data().IsRow(id - 1))
            return E_INVALIDARG;
        return row(owner, static_cast<int>(id - 1));
    });
}

STDMETHODIMP CListAccessible::get_accParent(IDispatch** parent) {
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    return Guarded([&](CSkinAccessibility& owner) {
        CClientAccessible* client = owner.Client();
        if (client == nullptr)
            return E_OUTOFMEMORY;
        // Client returns its pointer without a reference for the caller, unlike ListObject and
        // WindowObject.
        client->AddRef();
        *parent = client;
        return S_OK;
    });
}

STDMETHODIMP CListAccessible::get_accChildCount(long* count) {
    if (count == nullptr)
        return E_POINTER;
    return Guarded([&](CSkinAccessibility&) {
        *count = m_list.Data().RowCount();
        return S_OK;
    });
}

STDMETHODIMP CListAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return ForChild(
        child, [](CSkinAccessibility&) { return E_INVALIDARG; },
        [](CSkinAccessibility&, int) { return S_FALSE; });
}

STDMETHODIMP CListAccessible::get_accName(VARIANT child, BSTR* name) {
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    return ForChild(
        child,
        [&](CSkinAccessibility&) {
            // Goes through NameOf, so that the List has the same name here as in the events' and
            // the client's view of it.
            return GiveText(NameOf(AccessibleElement{&m_list, AccessibleKind::List}), name);
        },
        [&](CSkinAccessibility&, int row) { return GiveText(RowName(m_list, row), name); });
}

STDMETHODIMP CListAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return ForChild(
        child, [](CSkinAccessibility&) { return S_FALSE; },
        [](CSkinAccessibility&, int) { return S_FALSE; });
}

STDMETHODIMP CListAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (role == nullptr)
        return E_POINTER;
    SetEmpty(role);
    return ForChild(
        child, [&](CSkinAccessibility&) { return GiveId(role, ROLE_SYSTEM_LIST); },
        [&](CSkinAccessibility&, int) { return GiveId(role, ROLE_SYSTEM_LISTITEM); });
}

STDMETHODIMP CListAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (state == nullptr)
        return E_POINTER;
    SetEmpty(state);
    return ForChild(
        child,
        [&](CSkinAccessibility& owner) {
            // The owner adds the focus bits, which StateOf leaves out because it knows nothing of
            // the keyboard.
            return GiveId(state,
                          owner.FullStateOf(AccessibleElement{&m_list, AccessibleKind::List}));
        },
        [&](CSkinAccessibility&, int row) { return GiveId(state, RowState(m_list, row)); });
}

STDMETHODIMP CListAccessible::get_accFocus(VARIANT* child) {
    if (child == nullptr)
        return E_POINTER;
    SetEmpty(child);
    return Guarded([&](CSkinAccessibility&) {
        const int current = m_list.Data().GetCurrentRow();
        // A negative current row means that there is none; row 0 is a real one and is answered as
        // id 1.
        if (current < 0)
            return S_FALSE;
        return GiveId(child, current + 1);
    });
}

STDMETHODIMP CListAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (action == nullptr)
        return E_POINTER;
    *action = nullptr;
    return ForChild(
        child, [](CSkinAccessibility&) { return S_FALSE; },
        [](CSkinAccessibility&, int) { return S_FALSE; });
}

STDMETHODIMP CListAccessible::accSelect(long flags, VARIANT child) {
    return ForChild(
        child,
        [&](CSkinAccessibility& owner) {
            if (flags != SELFLAG_TAKEFOCUS)
                return E_INVALIDARG;
            return owner.Actions().FocusItem(m_list) ? S_OK : E_INVALIDARG;
        },
        [&](CSkinAccessibility&, int row) {
            // Read before MakeCurrentRow, so that adding and removing are judged by the selection
            // as it was when the call came in.
            const bool selected = m_list.Data().IsSelected(row) != 0;
            if ((flags & SELFLAG_TAKEFOCUS) != 0)
                m_list.MakeCurrentRow(row);
            // The flags are tried in this order and only the first match selects: TAKESELECTION
            // acts like a plain click, EXTENDSELECTION like one with Shift, and adding or removing
            // like one with Control. Control is sent only when the row's state differs from the
            // one asked for, so adding a selected row leaves it alone. TAKEFOCUS above is separate
            // and can be combined with these.
            if ((flags & SELFLAG_TAKESELECTION) != 0)
                m_list.SelectRow(row, 0);
            else if ((flags & SELFLAG_EXTENDSELECTION) != 0)
                m_list.SelectRow(row, MK_SHIFT);
            else if (((flags & SELFLAG_ADDSELECTION) != 0 && !selected) ||
                     ((flags & SELFLAG_REMOVESELECTION) != 0 && selected))
                m_list.SelectRow(row, MK_CONTROL);
            return S_OK;
        });
}

STDMETHODIMP CListAccessible::accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) {
    if (AnyNull({left, top, width, height}))
        return E_POINTER;
    return ForChild(
        child,
        [&](CSkinAccessibility& owner) {
            return GiveLocation(m_list.DrawnRect(), owner.Window().Handle(), left, top, width,
                                height);
        },
        [&](CSkinAccessibility& owner, int row) {
            // A row that is scrolled out of view still gets a place, which may lie outside the
            // List; its state has the offscreen bit.
            return GiveLocation(RowRect(m_list, row), owner.Window().Handle(), left, top, width,
                                height);
        });
}

STDMETHODIMP CListAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (end == nullptr)
        return E_POINTER;
    SetEmpty(end);
    long id = 0;
    if (!ChildIdOf(start, id))
        return E_INVALIDARG;
    return Guarded([&](CSkinAccessibility&) -> HRESULT {
        const long count = m_list.Data().RowCount();
        if (id < 0 || id > count)
            return E_INVALIDARG;
        // The position is computed from the row count alone, so no row has to be in view: of 5
        // rows, NEXT from id 2 gives 3 and LASTCHILD from the List gives 5.
        const long next = Navigated(direction, id, count);
        if (next == 0)
            return S_FALSE;
        return GiveId(end, next);
    });
}

STDMETHODIMP CListAccessible::accHitTest(long left, long top, VARIANT* child) {
    if (child == nullptr)
        return E_POINTER;
    SetEmpty(child);
    return Guarded([&](CSkinAccessibility& owner) {
        POINT point{};
        const RECT r = m_list.DrawnRect();
        // Two tests, as the List may reach beyond the client area; the point is converted by the
        // first and has to be so before the second reads it.
        if (!ClientPoint(owner.Window().Handle(), left, top, point) || !PtInRect(&r, point))
            return S_FALSE;
        const int row = m_list.RowFromY(point.y);
        // A point in the List but on no row gives a negative row and is answered with the List
        // itself; row 4 is answered as id 5.
        return GiveId(child, row >= 0 ? row + 1 : CHILDID_SELF);
    });
}

STDMETHODIMP CListAccessible::accDoDefaultAction(VARIANT child) {
    // Neither the List nor a row has a default action, in keeping with get_accDefaultAction, yet a
    // bad child id or a cut-off object still gets its own error from ForChild.
    return ForChild(
        child, [](CSkinAccessibility&) { return DISP_E_MEMBERNOTFOUND; },
        [](CSkinAccessibility&, int) { return DISP_E_MEMBERNOTFOUND; });
}
