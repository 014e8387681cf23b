// The skin's items in one ordered array: the drawing order and the order in
// which messages are offered. No two items share a name (case-insensitive).
#pragma once

#include "DeferredDelete.h"
#include "SkinItem.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CSkinItemList {
  public:
    explicit CSkinItemList(CDeferredDelete& deferred) : m_deferred(deferred) {}
    CSkinItemList(const CSkinItemList&) = delete;
    CSkinItemList& operator=(const CSkinItemList&) = delete;
    // Frees only the array; the owner deletes the items.
    virtual ~CSkinItemList() = default;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    CSkinItem* GetAt(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    CSkinItem* Find(const char* name) const;
    int Add(CSkinItem* item);
    int MoveToEnd(CSkinItem* item);
    // Removing an item retires it at once; it is deleted when no call into the
    // skin is under way.
    int Remove(CSkinItem* item);
    // Files the item under its name again after a load that may have changed
    // it; nothing for an item that is not in the list.
    void Rekey(const CSkinItem* item);
    // Removes every item.
    void DeleteAll();

    // Changes whenever items are added, moved or removed, so that a walk over
    // the list can tell that a nested call restructured it.
    unsigned Generation() const { return m_generation; }

  private:
    // The position of the first item of that name (case-insensitive), or -1.
    std::ptrdiff_t IndexOf(const char* name) const;
    // Takes out the entry named like the item; false when there is none.
    bool Unlink(const CSkinItem* item);

    std::vector<CSkinItem*> m_items;
    // The items by their names folded to one case, and each item's key;
    // unused while two items share a name, when names are looked up in order.
    std::unordered_map<std::string, CSkinItem*> m_byName;
    std::unordered_map<const CSkinItem*, std::string> m_keyOf;
    bool m_bScanOnly = false;
    CDeferredDelete& m_deferred;
    unsigned m_generation = 0;
};
