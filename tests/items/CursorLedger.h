// The cursors the program holds, counted at the source: while a ledger is
// alive, the program's imports of LoadImageA and DestroyCursor go through it,
// so every cursor loaded and not yet destroyed is on its books. (Wine does not
// answer GetGuiResources, so this is how a test sees cursors leak.)
#pragma once

#include <windows.h>

#include <cstddef>

namespace test {

class CursorLedger {
  public:
    CursorLedger();
    CursorLedger(const CursorLedger&) = delete;
    CursorLedger& operator=(const CursorLedger&) = delete;
    ~CursorLedger();

    // Cursors loaded with LoadImageA since the ledger opened and not destroyed.
    std::size_t Held() const;
    // Whether that cursor is on the books.
    bool Holds(HCURSOR cursor) const;
};

} // namespace test
