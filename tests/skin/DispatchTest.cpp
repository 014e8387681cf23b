// Messages, commands and layouts reaching the items, and hosts that call back
// into the library from their notification handlers.
#include "Quorva.h"
#include "Skin.h"
#include "SkinCalls.h"
#include "TestSupport.h"
#include "XmlNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An item that records what reaches it, consumes what it is told to and
// notifies the host on a button press.
class ProbeItem : public CSkinItem {
  public:
    // Kept by the fixture and not by the item, so the entries and the destructor count can still
    // be read after the items are deleted.
    struct Log {
        std::vector<std::string> messages;
        std::vector<std::string> commands;
        int destroyed = 0;
    };

    // The item gets its name by loading a small element built here. A consumes of 0 means that
    // nothing is consumed, as no test sends message 0.
    ProbeItem(const qv::Window& owner, const CSkinImageSource& images, const char* name, Log& log,
              UINT consumes = 0, bool takesMouse = true)
        : m_log(log), m_consumes(consumes) {
        SetTraits(CSkinItemTraits{false, takesMouse});
        XmlNode element;
        XmlParseInfo info;
        element.Parse(("<Item name='" + std::string(name) + "'/>").c_str(), info);
        Load(&owner, &images, &element, 0);
    }
    ~ProbeItem() override { ++m_log.destroyed; }

    int OnMessage(UINT message, WPARAM, LPARAM, LRESULT*) override {
        // The name is logged on arrival, before any notification, so the log shows the order of
        // the walk.
        m_log.messages.push_back(Name());
        if (message == WM_LBUTTONDOWN) {
            Notify("OnClick", 0, 0);
            // Still alive after the host's handler, whatever it did.
            m_log.messages.push_back(Name() + " after notify");
        }
        // Nonzero tells the dispatcher that the message is consumed.
        return message == m_consumes ? 1 : 0;
    }
    int Command(const char* command, DWORD a1, DWORD a2) override {
        m_log.commands.push_back(Name() + ":" + command);
        // The added 40 marks results that came through this override: a base result of 1 reaches
        // the caller as 41.
        return CSkinItem::Command(command, a1, a2) + 40;
    }

  private:
    Log& m_log;
    UINT m_consumes;
};

class DispatchTest : public testing::Test {
  protected:
    // The handle is the skin's address, which lets the tests reach the object behind the C
    // interface. The forwarder checks for 0, so a test that ends the skin's life sets handle to 0
    // to stop later window messages from being passed on.
    void SetUp() override {
        handle = QuorvaCreate(host.Handle(), dir.Write("skin.xml", kSkin).c_str());
        ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
        skin = reinterpret_cast<CSkin*>(handle);
        host.SetForward([this](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
            return handle != 0 ? QuorvaWindowProc(handle, m, w, l, r) : 0;
        });
    }
    // Finalizing deletes a skin that is still there together with its probes. Their destructors
    // write to log, so this has to happen before the fixture's members go.
    void TearDown() override { QuorvaFinalize(); }

    // The skin's item list owns the probe from Add on. The pointer returned is good only until the
    // item is removed or the skin is reloaded or destroyed.
    ProbeItem* AddProbe(const char* name, UINT consumes = 0, bool takesMouse = true) {
        auto* probe =
            new ProbeItem(skin->HostWindow(), skin->Bitmaps(), name, log, consumes, takesMouse);
        skin->Items().Add(probe);
        return probe;
    }

    // One item for each layout, so an item's visibility tells which layout was switched. Layout1
    // is number 1 for QuorvaShowLayout.
    static constexpr char kSkin[] =
        "<Quorva><Layout><Item name='base'/></Layout><Layout1><Item name='one'/></Layout1>"
        "<Layout2><Item name='two'/></Layout2></Quorva>";

    test::TempDir dir;
    test::HostWindow host{80, 60};
    DWORD handle = 0;
    CSkin* skin = nullptr;
    ProbeItem::Log log;
};

TEST_F(DispatchTest, PaintIsNotOfferedToTheItems) {
    AddProbe("probe");
    LRESULT result = 0;
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_PAINT, 0, 0, &result));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(DispatchTest, TheFirstConsumerEndsTheWalk) {
    AddProbe("a");
    AddProbe("b", WM_SETCURSOR);
    AddProbe("c", WM_SETCURSOR);
    // "Show" with 0 hides the item.
    QuorvaSendCommand(handle, "a", "Show", 0, 0);
    LRESULT result = 0;
    EXPECT_EQ(1, QuorvaWindowProc(handle, WM_SETCURSOR, 0, 0, &result));
    // Hidden items are asked too.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), log.messages);
}

// Three groups are told apart. Moves, leave, wheel and idle messages skip hidden items only;
// button messages also skip items whose traits refuse the mouse; size and timer messages reach
// every probe.
TEST_F(DispatchTest, PointerMessagesPassHiddenItemsAndButtonsItemsThatTakeNoMouse) {
    AddProbe("hidden");
    AddProbe("shown");
    AddProbe("inert", 0, false);
    QuorvaSendCommand(handle, "hidden", "Show", 0, 0);
    struct Case {
        UINT message;
        std::vector<std::string> reached;
    };
    const Case cases[] = {
        {WM_MOUSEMOVE, {"shown", "inert"}},  {WM_MOUSELEAVE, {"shown", "inert"}},
        {WM_MOUSEWHEEL, {"shown", "inert"}}, {WM_ENTERIDLE, {"shown", "inert"}},
        {WM_LBUTTONDOWN, {"shown"}},         {WM_RBUTTONUP, {"shown"}},
        {WM_LBUTTONDBLCLK, {"shown"}},       {WM_SIZE, {"hidden", "shown", "inert"}},
        {WM_TIMER, {"hidden", "shown", "inert"}},
    };
    for (const Case& c : cases) {
        log.messages.clear();
        LRESULT result = 0;
        QuorvaWindowProc(handle, c.message, 0, 0, &result);
        std::vector<std::string> reached;
        for (const std::string& m : log.messages) {
            // A button press also logs "shown after notify". Entries with a space are left out, so
            // probe names here must not contain one.
            if (m.find(' ') == std::string::npos)
                reached.push_back(m);
        }
        EXPECT_EQ(c.reached, reached) << std::hex << c.message;
    }
}

TEST_F(DispatchTest, OnlyMessagesPassingTheFilterReachTheItems) {
    AddProbe("probe");
    struct Case {
        UINT message;
        bool reaches;
    };
    // The first four pass the filter and the last three are stopped before the walk. The log is
    // cleared for each case, so a hit means exactly one delivery.
    for (const Case c : {Case{WM_SIZE, true}, Case{WM_SETCURSOR, true}, Case{WM_TIMER, true},
                         Case{WM_MOUSELEAVE, true}, Case{WM_NCHITTEST, false},
                         Case{WM_KEYDOWN, false}, Case{WM_CHAR, false}}) {
        log.messages.clear();
        LRESULT result = 0;
        QuorvaWindowProc(handle, c.message, 0, 0, &result);
        EXPECT_EQ(c.reaches, log.messages == std::vector<std::string>{"probe"}) << c.message;
    }
}

TEST_F(DispatchTest, ADeadHostWindowMakesMessagesDoNothing) {
    AddProbe("probe");
    // A second skin on a window of its own, so the fixture's host stays alive. The window is
    // deleted before the skin, and Destroy must still work afterwards.
    CSkin detached;
    test::HostWindow* gone = new test::HostWindow(10, 10);
    const std::string path = dir / "skin.xml";
    ASSERT_EQ(1, detached.Create(gone->Handle(), path.c_str()));
    delete gone;
    LRESULT result = 0;
    EXPECT_EQ(0, detached.OnMessage(WM_MOUSEMOVE, 0, 0, &result));
    detached.Destroy();
}

TEST_F(DispatchTest, SizeShapesTheWindowOnlyWhenNoItemConsumedIt) {
    // A border whose left 40 columns are its own transparent colour.
    const std::string shaped = dir.Write(
        "shaped.xml", "<Quorva><Layout><Item name='b' type='border'><Position left='0' top='0' "
                      "width='40' height='0'/><BGround color='00FF00' transparent='00FF00'/></Item>"
                      "</Layout></Quorva>");
    ASSERT_EQ(1, QuorvaReload(handle, shaped.c_str()));
    AddProbe("sizer", WM_SIZE);
    // GetWindowRgn copies into a region that must already exist. It returns ERROR when the window
    // has no region, which is how the test sees that none was set.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    LRESULT result = 0;
    EXPECT_EQ(1, QuorvaWindowProc(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(80, 60), &result));
    EXPECT_EQ(ERROR, GetWindowRgn(host.Handle(), region));

    // With the consumer gone, the same message returns 0 and the window is shaped. Columns 0 to 39
    // are cut away, so 39 lies outside the region and 40 inside.
    skin->Items().Remove(skin->Items().Find("sizer"));
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(80, 60), &result));
    ASSERT_NE(ERROR, GetWindowRgn(host.Handle(), region));
    EXPECT_FALSE(PtInRegion(region, 39, 10));
    EXPECT_TRUE(PtInRegion(region, 40, 10));
    EXPECT_TRUE(PtInRegion(region, 79, 59));
    DeleteObject(region);
}

TEST_F(DispatchTest, CommandsFindTheirItemWithoutCase) {
    AddProbe("Probe");
    // The result 41 is 1 from the base class plus the probe's 40. The log shows the name as the
    // skin spells it, not as the caller typed it.
    EXPECT_EQ(41, QuorvaSendCommand(handle, "PROBE", "SetSplitterPos", 0, 0));
    EXPECT_EQ((std::vector<std::string>{"Probe:SetSplitterPos"}), log.commands);
    EXPECT_EQ(0, QuorvaSendCommand(handle, "probe", nullptr, 0, 0));
    EXPECT_EQ(0, QuorvaSendCommand(handle, nullptr, "Show", 0, 0));
    EXPECT_EQ(0, QuorvaSendCommand(handle, "nobody", "Show", 0, 0));
    // The three calls with a null or unknown argument returned 0 without reaching the probe.
    EXPECT_EQ(1u, log.commands.size());
}

TEST_F(DispatchTest, ShowLayoutTouchesOneLayoutAndInvalidates) {
    // The window has to be visible to collect an update region. Pending messages are handled and
    // the window validated first, so the update found later comes from QuorvaShowLayout.
    ShowWindow(host.Handle(), SW_SHOWNA);
    test::PumpMessages();
    ValidateRect(host.Handle(), nullptr);
    EXPECT_EQ(1, QuorvaShowLayout(handle, 1, 0));
    EXPECT_TRUE(skin->Items().Find("base")->IsVisible());
    EXPECT_FALSE(skin->Items().Find("one")->IsVisible());
    EXPECT_TRUE(skin->Items().Find("two")->IsVisible());
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(host.Handle(), &update, FALSE));
    EXPECT_EQ(80, update.right);

    // A layout number that the skin does not have still counts as success.
    EXPECT_EQ(1, QuorvaShowLayout(handle, 7, 0));
    EXPECT_EQ(1, QuorvaShowLayout(handle, 1, 1));
    EXPECT_TRUE(skin->Items().Find("one")->IsVisible());
}

TEST_F(DispatchTest, AHandlerMayReloadTheNotifyingSkin) {
    AddProbe("first");
    AddProbe("second");
    const std::string other =
        dir.Write("other.xml", "<Quorva><Layout><Item name='x'/></Layout></Quorva>");
    // Stays -1 if the handler never runs, which a failed reload, returning 0, would not show.
    int reloaded = -1;
    host.SetOnNotify([&](const test::Notification& n) {
        if (n.item == "first")
            reloaded = QuorvaReload(handle, other.c_str());
    });
    LRESULT result = 0;
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1), &result));
    EXPECT_EQ(1, reloaded);
    // The pruned probes lived until the outermost call returned, and the walk
    // did not go on to items the reload had removed.
    EXPECT_EQ((std::vector<std::string>{"first", "first after notify"}), log.messages);
    // Both probes are gone, including "second", which the walk never reached.
    EXPECT_EQ(2, log.destroyed);
    EXPECT_NE(nullptr, skin->Items().Find("x"));
}

// Destroying takes effect in two steps: the handle stops working at once, while the objects stay
// until the outermost call into the skin returns, because the probe still runs code after its
// handler.
TEST_F(DispatchTest, AHandlerMayDestroyTheNotifyingSkin) {
    AddProbe("first");
    AddProbe("second");
    int destroyedDuringHandler = -1;
    host.SetOnNotify([&](const test::Notification&) {
        EXPECT_EQ(1, QuorvaDestroy(handle));
        // Gone for the host at once...
        LRESULT r = 0;
        EXPECT_EQ(0, QuorvaWindowProc(handle, WM_MOUSEMOVE, 0, 0, &r));
        EXPECT_EQ(0, QuorvaSendCommand(handle, "first", "Show", 1, 0));
        // Copied inside the handler, as the count read after the call can no longer tell when the
        // deletion happened.
        destroyedDuringHandler = log.destroyed;
    });
    LRESULT result = 0;
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_LBUTTONDOWN, 0, 0, &result));
    // ...but deleted only when the call it came from returned.
    EXPECT_EQ(0, destroyedDuringHandler);
    EXPECT_EQ(2, log.destroyed);
    EXPECT_EQ((std::vector<std::string>{"first", "first after notify"}), log.messages);
    // The handle is already invalid, so a second destroy is refused with 0.
    EXPECT_EQ(0, QuorvaDestroy(handle));
    handle = 0;
}

// A timer callback of an item, made the way item timers are: the item's
// address is the timer id, and the callback enters the item's skin.
void CALLBACK ProbeTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    // Stops the timer first, so it fires once and the id, which is the item's address, is not used
    // again after the item is deleted.
    KillTimer(hwnd, id);
    auto* probe = reinterpret_cast<ProbeItem*>(id);
    // No library call surrounds a timer callback, so this scope takes its place: a destroy from
    // the handler waits until the scope ends. Without it the probe would be deleted while its
    // OnMessage is still running.
    CSkinCallScope scope(probe->SkinCalls());
    probe->OnMessage(WM_LBUTTONDOWN, 0, 0, nullptr);
}

TEST_F(DispatchTest, AHandlerMayDestroyTheSkinFromATimerCallback) {
    ProbeItem* probe = AddProbe("ticker");
    // Gives the probe the skin whose calls the scope in ProbeTimer counts. It must be set before
    // the timer can fire.
    probe->SetSkinCalls(skin);
    int destroyedDuringHandler = -1;
    host.SetOnNotify([&](const test::Notification&) {
        EXPECT_EQ(1, QuorvaDestroy(handle));
        destroyedDuringHandler = log.destroyed;
    });
    ASSERT_NE(0u, SetTimer(host.Handle(), reinterpret_cast<UINT_PTR>(probe), 1, ProbeTimer));
    // Waits for both log entries, at most 200 rounds of 5 ms, about a second, so a timer that
    // never fires fails the test instead of hanging it.
    for (int i = 0; i < 200 && log.messages.size() < 2; ++i) {
        Sleep(5);
        test::PumpMessages();
    }
    EXPECT_EQ((std::vector<std::string>{"ticker", "ticker after notify"}), log.messages);
    EXPECT_EQ(0, destroyedDuringHandler);
    EXPECT_EQ(1, log.destroyed);
    handle = 0;
}

// Finalizing from a handler follows the same rule as destroying: the probe is gone once the outer
// call has returned, and the handle is no longer accepted.
TEST_F(DispatchTest, AHandlerMayFinalizeTheLibrary) {
    AddProbe("first");
    host.SetOnNotify([&](const test::Notification&) { QuorvaFinalize(); });
    LRESULT result = 0;
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_LBUTTONDOWN, 0, 0, &result));
    EXPECT_EQ(1, log.destroyed);
    EXPECT_EQ(0, QuorvaDestroy(handle));
    handle = 0;
}

} // namespace
