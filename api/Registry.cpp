/*
 * Answers handle lookups from the ordered address set, with null for no match.
 */
#include "Registry.h"

CSkin* SkinRegistry::Find(std::uintptr_t handle) const {
    // With 0x1000 and 0x3000 stored, 0x2000 lands on 0x3000 and is refused as unequal.
    auto found = m_skins.lower_bound(handle);
    if (found == m_skins.end() || *found != handle)
        return nullptr;
    return reinterpret_cast<CSkin*>(*found);
}

CSkin* SkinRegistry::First() const {
    return m_skins.empty() ? nullptr : reinterpret_cast<CSkin*>(*m_skins.begin());
}
