// The live skins, by handle. A handle is only ever dereferenced after it was
// found here, so a stale or made-up handle is refused without being touched.
#pragma once

#include <cstdint>
#include <set>

class CSkin;

class SkinRegistry {
  public:
    void Insert(CSkin* skin) { m_skins.insert(Key(skin)); }
    void Erase(CSkin* skin) { m_skins.erase(Key(skin)); }
    // The registered skin with that handle, or null.
    CSkin* Find(std::uintptr_t handle) const;
    // The registered skin with the lowest address, or null when empty.
    CSkin* First() const;
    bool Empty() const { return m_skins.empty(); }

  private:
    static std::uintptr_t Key(CSkin* skin) { return reinterpret_cast<std::uintptr_t>(skin); }

    std::set<std::uintptr_t> m_skins;
};
