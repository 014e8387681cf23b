/*
 * Answers requests for the window's client object with an IAccessible and reports later changes as
 * win events. The first such request turns tracking on and stores a snapshot made by Look;
 * AfterCall then takes a new snapshot, has NotifyChanges compare the two and sends the focus and
 * reorder events itself. The client and list objects are made on demand and held in m_client and
 * m_lists until DisconnectAll lets them go.
 */
#include "Accessibility.h"

#include "AccessibleObjects.h"
#include "OleAcc.h"
#include "SkinList.h"

#include <algorithm>
#include <new>

namespace {

// The texts of the rows in view, which the List's value events follow.
std::string RowsInView(const CSkinList& list) {
    std::string texts;
    const int end = std::min(list.Data().RowCount(), list.TopIndex() + list.LinesPerPage());
    for (int row = list.TopIndex(); row < end; ++row)
        texts += RowName(list, row) + '\n';
    return texts;
}

// The spaces keep the numbers apart: without them rows 1 and 12 would read like 11 and 2. A move
// of the anchor or the current row alone also changes the text.
std::string SelectionOf(const CSkinList& list) {
    const CSkinListData& data = list.Data();
    return std::to_string(data.FirstSelected()) + ' ' + std::to_string(data.LastSelected()) + ' ' +
           std::to_string(data.GetAnchorRow()) + ' ' + std::to_string(data.GetCurrentRow());
}

} // namespace

CSkinAccessibility::~CSkinAccessibility() {
    DisconnectAll();
}

bool CSkinAccessibility::AnswerGetObject(WPARAM flags, LPARAM objectId, LRESULT* result) {
    // The cast compares only the low 32 bits, so the negative OBJID_CLIENT matches whether or not
    // the id arrived sign-extended.
    if (static_cast<LONG>(objectId) != OBJID_CLIENT || !m_window.IsValid())
        return false;
    const COleAcc* acc = OleAcc();
    CClientAccessible* client = acc != nullptr ? Client() : nullptr;
    if (client == nullptr)
        return false;
    // The snapshot is taken before the first answer, so that AfterCall reports only what changes
    // from here on, not every element as new.
    if (!m_bActive) {
        m_bActive = true;
        m_seen = Look();
        m_focusSeen = m_actions.FocusedItem();
    }
    const LRESULT answer = acc->lresultFromObject(__uuidof(IAccessible), flags, client);
    if (answer <= 0)
        return false;
    if (result != nullptr)
        *result = answer;
    return true;
}

CClientAccessible* CSkinAccessibility::Client() {
    if (m_client == nullptr)
        m_client = new (std::nothrow) CClientAccessible(*this);
    return m_client;
}

// The map keeps a reference of its own until DisconnectAll; the AddRef is for the caller, who must
// release it.
IAccessible* CSkinAccessibility::ListObject(CSkinList& list) {
    CListAccessible*& object = m_lists[&list];
    if (object == nullptr)
        object = new (std::nothrow) CListAccessible(*this, list);
    if (object != nullptr)
        object->AddRef();
    return object;
}

IAccessible* CSkinAccessibility::WindowObject(HWND window, LONG objectId) const {
    const COleAcc* acc = OleAcc();
    void* object = nullptr;
    if (acc == nullptr || window == nullptr ||
        FAILED(acc->objectFromWindow(window, static_cast<DWORD>(objectId), __uuidof(IAccessible),
                                     &object)))
        return nullptr;
    return static_cast<IAccessible*>(object);
}

// The focused state is added only to a focusable kind while the keyboard is on, so turning the
// keyboard on or off can change states and send events.
long CSkinAccessibility::FullStateOf(const AccessibleElement& element) const {
    long state = StateOf(element);
    if (m_actions.KeyboardOn() && IsFocusable(element.kind)) {
        state |= STATE_SYSTEM_FOCUSABLE;
        if (m_actions.FocusedItem() == element.item)
            state |= STATE_SYSTEM_FOCUSED;
    }
    return state;
}

void CSkinAccessibility::DisconnectAll() {
    // Taken out first: a disconnection may release the last reference.
    std::map<const CSkinList*, CListAccessible*> lists;
    lists.swap(m_lists);
    CClientAccessible* client = m_client;
    m_client = nullptr;
    for (auto& [list, object] : lists) {
        // Clients may hold references of their own, so Release need not destroy the object; it is
        // disconnected first, while this reference still keeps it alive.
        object->Disconnect();
        object->Release();
    }
    if (client != nullptr) {
        client->Disconnect();
        client->Release();
    }
    // Makes the next AfterCall send a reorder event even if its snapshot equals the last one;
    // without tracking there is nobody to tell.
    m_bReordered = m_bActive;
}

// Entries keep the order of Children, and the child id in an event is the index here plus one.
std::vector<CSkinAccessibility::Seen> CSkinAccessibility::Look() const {
    std::vector<Seen> seen;
    for (const AccessibleElement& e : Children()) {
        Seen s{e.item, NameOf(e), std::string(), FullStateOf(e), std::string(), std::string()};
        ValueOf(e, s.value);
        if (e.kind == AccessibleKind::List) {
            const auto& list = static_cast<const CSkinList&>(*e.item);
            s.selection = SelectionOf(list);
            s.rows = RowsInView(list);
        }
        seen.push_back(std::move(s));
    }
    return seen;
}

void CSkinAccessibility::Notify(DWORD event, long childId) const {
    if (m_window.IsValid())
        NotifyWinEvent(event, m_window.Handle(), OBJID_CLIENT, childId);
}

void CSkinAccessibility::AfterCall() {
    if (!m_bActive || m_bNotifying || !m_window.IsValid())
        return;
    std::vector<Seen> before = std::move(m_seen);
    m_seen = Look();
    // The snapshot, focus and reorder flag are all brought up to date before the first event goes
    // out. What a hook changes during the events is therefore still a difference for the next
    // AfterCall to find.
    CSkinItem* focus = m_actions.FocusedItem();
    const bool focusMoved = focus != m_focusSeen;
    m_focusSeen = focus;
    const bool reordered = m_bReordered;
    m_bReordered = false;
    // An in-context hook runs during NotifyWinEvent and may call into the
    // skin: its calls send no events of their own.
    m_bNotifying = true;
    // NotifyChanges stands on the left so that it runs, and sends its events, even when a reorder
    // is already due.
    if (NotifyChanges(before, m_seen) || reordered)
        Notify(EVENT_OBJECT_REORDER, CHILDID_SELF);
    for (std::size_t i = 0; focusMoved && i < m_seen.size(); ++i) {
        if (m_seen[i].item == focus)
            Notify(EVENT_OBJECT_FOCUS, static_cast<long>(i + 1));
    }
    m_bNotifying = false;
}

// Matches elements by item address, not by position. If A, B, C becomes A, C, then C has moved
// from index 1 + 1 to 1, B is hidden under its old id 2, and the result is true, which makes
// AfterCall send a reorder.
bool CSkinAccessibility::NotifyChanges(const std::vector<Seen>& before,
                                       const std::vector<Seen>& after) const {
    std::map<const CSkinItem*, std::size_t> old;
    for (std::size_t i = 0; i < before.size(); ++i)
        old[before[i].item] = i;
    bool changedSet = before.size() != after.size();
    for (std::size_t i = 0; i < after.size(); ++i) {
        const Seen& now = after[i];
        const long id = static_cast<long>(i + 1);
        const auto found = old.find(now.item);
        if (found == old.end()) {
            Notify(EVENT_OBJECT_SHOW, id);
            changedSet = true;
            continue;
        }
        const Seen& was = before[found->second];
        changedSet = changedSet || found->second != i;
        // What stays in the map after the loop are the items that have gone. The reference was
        // points into before, so it outlives the erase.
        old.erase(found);
        if (was.name != now.name)
            Notify(EVENT_OBJECT_NAMECHANGE, id);
        if (was.value != now.value || was.rows != now.rows)
            Notify(EVENT_OBJECT_VALUECHANGE, id);
        if (was.state != now.state)
            Notify(EVENT_OBJECT_STATECHANGE, id);
        if (was.selection != now.selection)
            Notify(EVENT_OBJECT_SELECTION, id);
    }
    // The items have no place in the new snapshot, so these ids come from the old one.
    for (const auto& [item, index] : old)
        Notify(EVENT_OBJECT_HIDE, static_cast<long>(index + 1));
    return changedSet || !old.empty();
}
