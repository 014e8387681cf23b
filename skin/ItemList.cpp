/*
 * The items live in one vector, whose order is the list's order, and two maps beside it answer a
 * lookup by name without walking it. Add, MoveToEnd, Rekey and the removals keep the maps in step
 * with the vector. Once two items share a name the maps are emptied and lookups walk the vector,
 * until the list has been empty again.
 */
#include "ItemList.h"

#include "mbstring.h"

#include <algorithm>

std::ptrdiff_t CSkinItemList::IndexOf(const char* name) const {
    if (!m_bScanOnly) {
        const auto found = m_byName.find(MbsFoldCase(name));
        if (found == m_byName.end())
            return -1;
        const auto at = std::find(m_items.begin(), m_items.end(), found->second);
        return at == m_items.end() ? -1 : at - m_items.begin();
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (MbsEqualNoCase(m_items[i]->Name(), name))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

CSkinItem* CSkinItemList::Find(const char* name) const {
    if (name == nullptr)
        return nullptr;
    if (!m_bScanOnly) {
        const auto found = m_byName.find(MbsFoldCase(name));
        return found == m_byName.end() ? nullptr : found->second;
    }
    const std::ptrdiff_t i = IndexOf(name);
    return i < 0 ? nullptr : m_items[static_cast<std::size_t>(i)];
}

int CSkinItemList::Add(CSkinItem* item) {
    // A name already in the list is refused with 0; the item is not stored and stays with the
    // caller.
    if (Find(item->Name().c_str()) != nullptr)
        return 0;
    m_items.push_back(item);
    if (!m_bScanOnly) {
        std::string key = MbsFoldCase(item->Name().c_str());
        m_byName.emplace(key, item);
        m_keyOf.emplace(item, std::move(key));
    }
    ++m_generation;
    return 1;
}

void CSkinItemList::Rekey(const CSkinItem* item) {
    if (m_bScanOnly)
        return;
    // The item's name has already changed here, so its old entry can be found only by the key
    // remembered in m_keyOf.
    const auto keyed = m_keyOf.find(item);
    if (keyed == m_keyOf.end())
        return;
    std::string key = MbsFoldCase(item->Name().c_str());
    if (key == keyed->second)
        return;
    if (m_byName.count(key) != 0) {
        // Two items now share a name (a load failed and left this one none):
        // names are looked up in order from now on, the first one found.
        m_bScanOnly = true;
        m_byName.clear();
        m_keyOf.clear();
        return;
    }
    m_byName.erase(keyed->second);
    m_byName.emplace(key, const_cast<CSkinItem*>(item));
    keyed->second = std::move(key);
}

bool CSkinItemList::Unlink(const CSkinItem* item) {
    const std::ptrdiff_t i = item != nullptr ? IndexOf(item->Name().c_str()) : -1;
    if (i < 0)
        return false;
    const CSkinItem* unlinked = m_items[static_cast<std::size_t>(i)];
    m_items.erase(m_items.begin() + i);
    const auto keyed = m_keyOf.find(unlinked);
    if (keyed != m_keyOf.end()) {
        m_byName.erase(keyed->second);
        m_keyOf.erase(keyed);
    }
    // An empty list has no shared names, and both maps are empty too, so lookups by map can start
    // afresh.
    if (m_items.empty())
        m_bScanOnly = false;
    ++m_generation;
    return true;
}

int CSkinItemList::MoveToEnd(CSkinItem* item) {
    if (!Unlink(item))
        return 0;
    m_items.push_back(item);
    if (!m_bScanOnly) {
        std::string key = MbsFoldCase(item->Name().c_str());
        m_byName[key] = item;
        m_keyOf[item] = std::move(key);
    }
    return 1;
}

int CSkinItemList::Remove(CSkinItem* item) {
    if (!Unlink(item))
        return 0;
    // This must come first: outside a call, m_deferred.Retire deletes the item at once.
    item->Retire();
    m_deferred.Retire(item);
    return 1;
}

void CSkinItemList::DeleteAll() {
    // The list is emptied before the first item is retired, so that a nested call finds no item
    // that is on its way out.
    std::vector<CSkinItem*> items;
    items.swap(m_items);
    m_byName.clear();
    m_keyOf.clear();
    m_bScanOnly = false;
    ++m_generation;
    for (CSkinItem* item : items) {
        item->Retire();
        m_deferred.Retire(item);
    }
}
