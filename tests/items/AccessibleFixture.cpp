/*
 * Builds the skin that the accessibility tests read, and turns its client rectangles into the
 * screen rectangles they expect. SetUp starts COM and supplies the bitmaps that the skin's XML
 * names, so it has to run before LoadControls. LoadControls then puts the controls into known
 * states by commands, and the values expected in the tests rest on those. OnScreen and Screen ask
 * the host window for its position at each call, so they stay right after it moves.
 */
#include "AccessibleFixture.h"

#include <objbase.h>

namespace test {

namespace {

// Every kind of item; the exposed ones in the order of AccessibleId.
const std::string kControls =
    ItemXml("edge", "border", 0, 0, 0, 0, "<BGround bitmap='back'/>") +
    "<Item name='frame' type='frame'><titlebar left='0' top='0' width='0' height='8'/></Item>" +
    ItemXml("back", "bitmap", 0, 0, 0, 0, "<BGround bitmap='back'/>") +
    "<Item name='logo' tooltip='Logo'><Position left='0' top='0' width='20' height='20'/>"
    "<BGround bitmap='logo'/></Item>"
    "<Item name='badge' accname='Badge'><Position left='20' top='0' width='20' height='20'/>"
    "<BGround bitmap='logo'/></Item>"
    "<Item name='ok' type='button' tooltip='Confirm'>"
    "<Position left='40' top='0' width='30' height='20'/><BGround bitmap='btn'/>"
    "<MouseDown bitmap='btnDown'/></Item>" +
    ItemXml("mode", "toggle", 70, 0, 20, 20, "<bground bitmap='off'/><bground1 bitmap='on'/>") +
    ItemXml("vol", "slider", 0, 30, 100, 10, "<bground bitmap='track'/><Thumb bitmap='thumb'/>") +
    ItemXml("caption", "static", 0, 50, 100, 15, "<Font Size='12' Color='FFFFFF'/>") +
    "<Item name='menu' type='MenuButton' accname='File'>"
    "<Position left='100' top='0' width='30' height='16'/><BGround bitmap='btn'/></Item>" +
    ItemXml("songs", "List", 110, 30, 90, 60,
            "<Font Size='12' Color='FFFFFF'/><column width='-30'/><column1 width='30'/>") +
    "<Item name='hidden' type='button'><Position left='0' top='70' width='20' height='20' "
    "show='false'/><BGround bitmap='btn'/></Item>";

} // namespace

void AccessibleTest::SetUp() {
    ControlTest::SetUp();
    m_comInitialized = SUCCEEDED(CoInitialize(nullptr));
    SetSwatches({{"back", 8, 8, RGB(10, 10, 10)},
                 {"logo", 20, 20, RGB(200, 200, 0)},
                 {"btn", 30, 20, RGB(0, 0, 200)},
                 {"btnDown", 30, 20, RGB(0, 0, 100)},
                 {"off", 20, 20, RGB(200, 0, 0)},
                 {"on", 20, 20, RGB(0, 200, 0)},
                 {"track", 100, 10, RGB(60, 60, 60)},
                 {"thumb", 10, 10, RGB(240, 240, 240)}});
}

void AccessibleTest::TearDown() {
    ControlTest::TearDown();
    // S_FALSE, for a thread that already had COM, counts as success too and needs its own
    // CoUninitialize; a failed start must not be balanced.
    if (m_comInitialized)
        CoUninitialize();
}

void AccessibleTest::LoadControls(const std::string& more) {
    Load(kControls + more);
    // The range comes before the position, so that 20 is set within 0 to 50.
    Command("vol", "SetRange", 0, 50);
    Command("vol", "SetPos", 20);
    Command("caption", "SetText", Arg("Now playing"));
    FillSongs();
}

void AccessibleTest::FillSongs() {
    const char* rows[][2] = {{"Intro", "1:00"}, {"Song", "3:30"}, {"Outro", "2:15"}};
    for (DWORD row = 0; row < 3; ++row) {
        Command("songs", "InsertItem", row, Arg(rows[row][0]));
        // The row goes in the high word and the column in the low one: row 2, column 1 is 0x20001.
        Command("songs", "SetItemText", row << 16 | 1, Arg(rows[row][1]));
    }
}

RECT AccessibleTest::OnScreen(const RECT& r) const {
    const POINT origin = Screen(r.left, r.top);
    // The last two fields hold a size, not a corner: {110, 30, 200, 90} ends in 90, 60.
    return RECT{origin.x, origin.y, r.right - r.left, r.bottom - r.top};
}

POINT AccessibleTest::Screen(int x, int y) const {
    POINT point{x, y};
    ClientToScreen(host.Handle(), &point);
    return point;
}

} // namespace test
