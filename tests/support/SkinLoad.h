// Skins loaded from texts the test writes into a CSkin on a test window, for
// the tests that link the skin itself.
#pragma once

#include "Skin.h"
#include "TestSupport.h"

#include <string>

namespace test {

// A skin text whose base layout holds those items; `before` stands ahead of
// the layout (the Bitmap element, say).
inline std::string LayoutSkin(const std::string& items, const std::string& before = "") {
    return "<Quorva>" + before + "<Layout>" + items + "</Layout></Quorva>";
}

// Creates the skin on the window from that file the first time and reloads it
// later; what Create or Load answers.
inline int LoadSkin(CSkin& skin, const HostWindow& host, const std::string& path) {
    if (skin.HostWindow().Handle() == nullptr)
        return skin.Create(host.Handle(), path.c_str());
    return skin.Load(path.c_str());
}

} // namespace test
