#include "ItemList.h"

#include "mbstring.h"

std::ptrdiff_t CSkinItemList::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (MbsEqualNoCase(m_items[i]->Name(), name.c_str()))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

CSkinItem* CSkinItemList::Find(const char* name) const {
    if (name == nullptr)
        return nullptr;
    const std::ptrdiff_t i = IndexOf(name);
    return i < 0 ? nullptr : m_items[static_cast<std::size_t>(i)];
}

int CSkinItemList::Add(CSkinItem* item) {
    if (IndexOf(item->Name()) >= 0)
        return 0;
    m_items.push_back(item);
    ++m_generation;
    return 1;
}

bool CSkinItemList::Unlink(const CSkinItem* item) {
    const std::ptrdiff_t i = item != nullptr ? IndexOf(item->Name()) : -1;
    if (i < 0)
        return false;
    m_items.erase(m_items.begin() + i);
    ++m_generation;
    return true;
}

int CSkinItemList::MoveToEnd(CSkinItem* item) {
    if (!Unlink(item))
        return 0;
    m_items.push_back(item);
    return 1;
}

int CSkinItemList::Remove(CSkinItem* item) {
    if (!Unlink(item))
        return 0;
    item->Retire();
    m_deferred.Retire(item);
    return 1;
}

void CSkinItemList::DeleteAll() {
    std::vector<CSkinItem*> items;
    items.swap(m_items);
    ++m_generation;
    for (CSkinItem* item : items) {
        item->Retire();
        m_deferred.Retire(item);
    }
}
