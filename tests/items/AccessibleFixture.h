// A skin of every kind of control on a real host window, read through its
// accessible objects as a screen reader reads them, in the test's process.
#pragma once

#include "AccessibleReader.h"
#include "ControlFixture.h"

#include <string>

namespace test {

// The child ids of the control skin's exposed items, in paint order.
enum AccessibleId : long {
    kLogo = 1,
    kBadge,
    kOk,
    kMode,
    kVolume,
    kCaption,
    kMenu,
    kSongs,
    kExposedCount = kSongs
};

class AccessibleTest : public ControlTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the control skin, with more items after it, and fills its List.
    void LoadControls(const std::string& more = "");
    // The songs List's rows: "<title>, <time>".
    void FillSongs();
    acc::Object Client() const { return acc::ClientObject(host.Handle()); }
    acc::Node Read(long id) const { return acc::Read(Client(), id); }
    // The client rectangle r in screen coordinates, as accLocation gives it:
    // left, top, width, height.
    RECT OnScreen(const RECT& r) const;
    // The screen point of that client point.
    POINT Screen(int x, int y) const;

    bool m_comInitialized = false;
};

} // namespace test
