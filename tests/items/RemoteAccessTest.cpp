// The sample skin read and driven from a second process, as a screen reader
// does: its tree, a default action and a List selection with the host's
// notifications, the events an out-of-context hook hears (none before the
// first WM_GETOBJECT), and remote clients cut off by a reload and a destroy.
#include "AccessibleReader.h"
#include "Quorva.h"
#include "RemoteReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

namespace {

using test::Arg;
using test::RemoteReader;

// The sample skin's exposed items in paint order, with the edit control
// attached to its editor.
enum SampleId : long {
    // Ids start at 1 because 0 is CHILDID_SELF, the window's own object; the node of an id is
    // therefore children[id - 1].
    kClose = 1,
    kLogo,
    kDisplay,
    kEditor,
    kTitle,
    kTime,
    kPlaylist,
    kSeek,
    kPrev,
    kPlay,
    kNext,
    kVolume,
    kBass,
    kMenuFile,
    kMenuView,
    kMenuHelp,
    // Equals the last id, 16, and counts the items only while kMenuHelp stays last.
    kSampleCount = kMenuHelp
};

// Sets up the sample skin with known values that the tests expect to read back. The host window
// belongs to the test's thread, so a remote call is answered only while that thread pumps, which
// RemoteReader does as it waits.
class RemoteAccessTest : public testing::Test {
  protected:
    void SetUp() override {
        // Remembered because CoUninitialize may only balance a call that succeeded.
        m_comInitialized = SUCCEEDED(CoInitialize(nullptr));
        QuorvaInitialize();
        SetWindowTextA(host.Handle(), "Sample");
        // Clear of the windows of the other test programs, which stand at the
        // top-left corner and around (700, 500).
        SetWindowPos(host.Handle(), HWND_TOPMOST, 780, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Installed before the skin exists; while handle is 0 nothing is forwarded.
        host.SetForward([this](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
            return handle != 0 ? QuorvaWindowProc(handle, m, w, l, r) : 0;
        });
        editor.hWnd = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, host.Handle(),
                                    nullptr, nullptr, nullptr);
        handle = QuorvaCreate(host.Handle(), QUORVA_SAMPLE_SKIN);
        ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
        // Passes the address of a member, which lives as long as the fixture. This ties the edit
        // control to the item that the tree test reads as kEditor.
        Command("editor", "SetWindow", Arg(&editor));
        Command("seek", "SetRange", 0, 1000);
        Command("seek", "SetPos", 250);
        Command("volume", "SetRange", 0, 100);
        Command("volume", "SetPos", 70);
        // Bass gets a range but no position, and the tree test expects its value to be "0".
        Command("bass", "SetRange", 0, 10);
        Command("time", "SetText", Arg("0:42"));
        for (DWORD row = 0; row < 3; ++row)
            Command("playlist", "InsertItem", row, Arg(("Track " + std::to_string(row)).c_str()));
        test::PumpMessages();
    }

    // The skin goes first, while the edit control it was given still exists. Clearing handle then
    // keeps messages from DestroyWindow away from the finished skin, and COM is closed last.
    void TearDown() override {
        QuorvaFinalize();
        handle = 0;
        DestroyWindow(editor.hWnd);
        if (m_comInitialized)
            CoUninitialize();
    }

    int Command(const char* item, const char* command, DWORD a = 0, DWORD b = 0) const {
        return QuorvaSendCommand(handle, item, command, a, b);
    }

    // Returns left, top, width and height rather than a right and bottom edge, to match the node
    // locations it is compared with. With the client origin at (783, 30), an item at 10, 20, 50,
    // 60 gives 793, 50, 40, 40.
    RECT ScreenRect(const char* item) const {
        RECT r{};
        Command(item, "GetRect", Arg(&r));
        POINT origin{r.left, r.top};
        ClientToScreen(host.Handle(), &origin);
        return RECT{origin.x, origin.y, r.right - r.left, r.bottom - r.top};
    }

    // For commands without a "wait": nothing here would call Go() to let such a reader continue.
    std::vector<std::string> Run(const std::vector<std::string>& commands) const {
        RemoteReader reader(host.Handle(), commands);
        return reader.Finish();
    }

    test::HostWindow host{460, 400};
    QuorvaHostWnd editor{};
    DWORD handle = 0;
    bool m_comInitialized = false;
};

// Takes only lines that end in a newline: "a\nb\n" gives a and b, while "a\nb" gives just a.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Checks the tree read in this process against the table first, then requires the other process to
// print the same text, so the details need checking only once.
TEST_F(RemoteAccessTest, TheSampleSkinsTreeReadsTheSameFromAnotherProcess) {
    const acc::Node tree = acc::ReadTree(acc::ClientObject(host.Handle()));
    struct Expected {
        long id;
        const char* item;
        long role;
        const char* name;
        const char* value;
    };
    const Expected expected[] = {
        {kClose, "close", ROLE_SYSTEM_GRAPHIC, "Close", ""},
        {kLogo, "logo", ROLE_SYSTEM_GRAPHIC, "Quorva", ""},
        {kDisplay, "display", ROLE_SYSTEM_GRAPHIC, "Display", ""},
        {kTitle, "title", ROLE_SYSTEM_STATICTEXT, "Now playing", ""},
        {kTime, "time", ROLE_SYSTEM_STATICTEXT, "0:42", ""},
        {kPlaylist, "playlist", ROLE_SYSTEM_LIST, "playlist", ""},
        {kSeek, "seek", ROLE_SYSTEM_SLIDER, "Position", "250"},
        {kPrev, "prev", ROLE_SYSTEM_PUSHBUTTON, "Back to the start", ""},
        {kPlay, "play", ROLE_SYSTEM_CHECKBUTTON, "Play / pause", "0"},
        {kNext, "next", ROLE_SYSTEM_PUSHBUTTON, "Seek forward; hold to keep seeking", ""},
        {kVolume, "volume", ROLE_SYSTEM_SLIDER, "Volume", "70"},
        {kBass, "bass", ROLE_SYSTEM_SLIDER, "Bass", "0"},
        {kMenuFile, "menuFile", ROLE_SYSTEM_MENUITEM, "File", ""},
        {kMenuView, "menuView", ROLE_SYSTEM_MENUITEM, "View", ""},
        {kMenuHelp, "menuHelp", ROLE_SYSTEM_MENUITEM, "Help", ""},
    };
    // Must stop the test on a mismatch, since the lookups below index the children without a
    // bounds check.
    ASSERT_EQ(static_cast<std::size_t>(kSampleCount), tree.children.size()) << acc::Format(tree);
    for (const Expected& e : expected) {
        const acc::Node& node = tree.children[static_cast<std::size_t>(e.id - 1)];
        EXPECT_EQ(e.role, node.role) << e.item;
        EXPECT_EQ(e.name, node.name) << e.item;
        EXPECT_EQ(e.value, node.value) << e.item;
        EXPECT_EQ(test::Describe(ScreenRect(e.item)), test::Describe(node.location)) << e.item;
    }
    // The editor is the hosted edit control's own object.
    EXPECT_EQ(ROLE_SYSTEM_TEXT, tree.children[kEditor - 1].role);
    EXPECT_EQ(3u, tree.children[kPlaylist - 1].children.size());
    EXPECT_EQ("Track 1", tree.children[kPlaylist - 1].children[1].name);

    // Compared line by line, so a failure shows which node differs.
    EXPECT_EQ(Lines(acc::Format(tree)), Run({"object", "tree"}));
}

// The remote child numbers start at 1 while the skin's rows start at 0: "select:7:2" picks the
// playlist's second child, which is row 1 in the check below.
TEST_F(RemoteAccessTest, ARemoteDefaultActionAndSelectionReachTheHost) {
    const std::vector<std::string> expected = {"click 0x00000000", "select 0x00000000"};
    EXPECT_EQ(expected, Run({"object", "click:" + std::to_string(kPrev),
                             "select:" + std::to_string(kPlaylist) + ":2"}));
    std::vector<std::string> events;
    for (const test::Notification& n : host.Notifications())
        events.push_back(n.item + "." + n.event);
    EXPECT_EQ((std::vector<std::string>{"prev.OnClick", "playlist.OnSelectedChanged"}), events);
    // Starts at 0 so that an unanswered command fails the check.
    int selected = 0;
    Command("playlist", "IsSelected", 1, Arg(&selected));
    EXPECT_EQ(1, selected);
}

TEST_F(RemoteAccessTest, AnOutOfContextHookHearsWhatChanged) {
    // "object" comes before "hook" because the skin sends no events until it has been asked for
    // its object. The changes below are made while the reader waits with its hook already in
    // place.
    RemoteReader reader(host.Handle(), {"object", "hook", "wait", "events"});
    ASSERT_TRUE(reader.WaitReady());
    Command("title", "SetText", Arg("Song"));
    Command("volume", "SetPos", 30);
    Command("play", "SetIndex", 1);
    Command("prev", "Show", 0);
    Command("prev", "Show", 1);
    Command("playlist", "Select", 1, 1);
    Command("playlist", "SetItemText", 0, Arg("Track A"));
    // The sample takes the keyboard: Tab gives the List the focus.
    host.Send(WM_KEYDOWN, VK_TAB);
    ASSERT_EQ(1, QuorvaReload(handle, QUORVA_SAMPLE_SKIN));
    // Out-of-context events arrive in the order they were sent, so this mark, sent after the last
    // change, closes the list without cutting anything off.
    RemoteReader::SendSentinel(host.Handle());
    reader.Go();
    // Builds the line the reader prints: Heard("name", kTitle) is "event name 5".
    auto Heard = [](const char* event, long id) {
        return std::string("event ") + event + " " + std::to_string(id);
    };
    // The order counts as well as the content. One command can cause several events: SetIndex on
    // "play" changes both value and state, and hiding or showing "prev" is followed by a reorder
    // of the window's own object, id 0.
    const std::vector<std::string> expected = {
        Heard("name", kTitle),         Heard("value", kVolume),
        Heard("value", kPlay),         Heard("state", kPlay),
        Heard("hide", kPrev),          Heard("reorder", CHILDID_SELF),
        Heard("show", kPrev),          Heard("reorder", CHILDID_SELF),
        Heard("selection", kPlaylist), Heard("value", kPlaylist),
        Heard("state", kPlaylist),     Heard("focus", kPlaylist),
        Heard("reorder", CHILDID_SELF)};
    EXPECT_EQ(expected, reader.Finish());
}

// The reader leaves out "object", so nothing asks for the skin's object. WaitReady succeeds only
// after the hook has heard the test's own probe, so the empty list cannot come from a hook that
// hears nothing.
TEST_F(RemoteAccessTest, NoEventIsSentBeforeTheFirstGetObject) {
    RemoteReader reader(host.Handle(), {"hook", "wait", "events"});
    ASSERT_TRUE(reader.WaitReady());
    Command("title", "SetText", Arg("Song"));
    Command("prev", "Show", 0);
    QuorvaShowLayout(handle, 1, 1);
    RemoteReader::SendSentinel(host.Handle());
    reader.Go();
    EXPECT_EQ(std::vector<std::string>{}, reader.Finish());
}

TEST_F(RemoteAccessTest, AReloadOrADestroyCutsRemoteClientsOff) {
    // The reload runs first because it leaves a skin that the destroying round can still use.
    for (const bool destroy : {false, true}) {
        RemoteReader reader(host.Handle(), {"object", "count", "wait", "count"});
        ASSERT_TRUE(reader.WaitReady());
        if (destroy)
            QuorvaDestroy(handle);
        else
            ASSERT_EQ(1, QuorvaReload(handle, QUORVA_SAMPLE_SKIN));
        // Released only after the cut, so the second "count" uses an object obtained from the
        // skin's earlier state.
        reader.Go();
        const std::vector<std::string> lines = reader.Finish();
        ASSERT_EQ(2u, lines.size()) << destroy;
        EXPECT_EQ("count 0x00000000 " + std::to_string(kSampleCount), lines[0]);
        // Wine answers for an object whose stub is gone with an unknown
        // interface rather than a disconnection; either cuts the client off.
        EXPECT_TRUE(lines[1] == "count 0x80010108 -1" || lines[1] == "count 0x800706b5 -1")
            << lines[1];
    }
    // The last round destroyed the skin, so the host must stop forwarding to its handle.
    handle = 0;
}

} // namespace
