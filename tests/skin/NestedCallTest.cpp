// Host code reached from inside a load, a paint or an item timer calls back
// into the library: the outer operation stops where the nested call cut it
// short and never touches what the nested call freed.
#include "ErrorDetail.h"
#include "ItemTimer.h"
#include "PoisonHeap.h"
#include "Quorva.h"
#include "Skin.h"
#include "TestSupport.h"
#include "XmlNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

namespace {

// An item that runs host code from its load or its drawing, once.
class CallbackItem : public CSkinItem {
  public:
    std::function<void()> onLoad;
    std::function<void()> onDraw;
    int* destroyed = nullptr;

    ~CallbackItem() override {
        if (destroyed != nullptr)
            ++*destroyed;
    }
    bool Load(const qv::Window* owner, const CSkinImageSource* images, const XmlNode* element,
              int layout) override {
        const bool loaded = CSkinItem::Load(owner, images, element, layout);
        RunOnce(onLoad);
        return loaded;
    }
    void Draw(HDC dc) override {
        CSkinItem::Draw(dc);
        RunOnce(onDraw);
    }

  private:
    static void RunOnce(std::function<void()>& hook) {
        if (!hook)
            return;
        const std::function<void()> run = std::move(hook);
        hook = nullptr;
        run();
    }
};

class NestedCallTest : public testing::Test {
  protected:
    void SetUp() override {
        handle = QuorvaCreate(host.Handle(), Skin("start.xml", Item("probe") + Item("after")));
        ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
        skin = reinterpret_cast<CSkin*>(handle);
    }
    void TearDown() override { QuorvaFinalize(); }

    static std::string Item(const std::string& name, const std::string& color = "FF0000") {
        return "<Item name='" + name +
               "'><Position left='0' top='0' width='10' height='10'/><BGround color='" + color +
               "'/></Item>";
    }
    const char* Skin(const std::string& name, const std::string& items) {
        paths.push_back(dir.Write(name, "<Quorva><Layout>" + items + "</Layout></Quorva>"));
        return paths.back().c_str();
    }

    // Puts a callback item in place of the item of that name.
    CallbackItem* Replace(const char* name) {
        skin->Items().Remove(skin->Items().Find(name));
        auto* probe = new CallbackItem;
        XmlNode element;
        XmlParseInfo info;
        element.Parse((std::string("<Item name='") + name +
                       "'><Position left='0' top='0' width='10' height='10'/></Item>")
                          .c_str(),
                      info);
        probe->Load(&skin->HostWindow(), &skin->Bitmaps(), &element, 0);
        probe->SetSkinCalls(skin);
        probe->destroyed = &destroyed;
        skin->Items().Add(probe);
        return probe;
    }

    test::TempDir dir;
    std::vector<std::string> paths;
    test::HostWindow host{40, 20};
    DWORD handle = 0;
    CSkin* skin = nullptr;
    int destroyed = 0;
};

TEST_F(NestedCallTest, AnItemLoadThatReloadsTwiceEndsTheOuterLoad) {
    paths.reserve(8);
    const char* start = paths.front().c_str();
    const char* empty = Skin("empty.xml", "");
    const char* again = Skin("again.xml", Item("probe", "00FF00") + Item("x"));
    CallbackItem* probe = Replace("probe");
    // The nested calls drop the item being loaded (the first pruning still
    // keeps it, as its name was just read) and make another of its name.
    probe->onLoad = [&] {
        EXPECT_EQ(1, QuorvaReload(handle, empty));
        EXPECT_EQ(1, QuorvaReload(handle, empty));
        EXPECT_EQ(0, destroyed);
        EXPECT_EQ(1, QuorvaReload(handle, again));
    };
    EXPECT_EQ(1, QuorvaReload(handle, start));
    EXPECT_EQ(1, destroyed);

    // The list holds what the nested reload made, and nothing freed.
    ASSERT_EQ(2, skin->Items().GetCount());
    EXPECT_EQ(typeid(CSkinItem), typeid(*skin->Items().Find("probe")));
    EXPECT_NE(nullptr, skin->Items().Find("x"));
    LRESULT result = 0;
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), &result));
    RECT r{};
    EXPECT_EQ(1, QuorvaSendCommand(handle, "x", "GetRect", test::Arg(&r), 0));
}

TEST_F(NestedCallTest, ANestedReloadThatFailsFailsTheOuterOne) {
    const std::string missing = dir / "missing.xml";
    CallbackItem* probe = Replace("probe");
    probe->onLoad = [&] { EXPECT_EQ(0, QuorvaReload(handle, missing.c_str())); };
    EXPECT_EQ(0, QuorvaReload(handle, paths.front().c_str()));
    EXPECT_EQ(0, skin->Items().GetCount());

    // A later good load reports success again.
    EXPECT_EQ(1, QuorvaReload(handle, paths.front().c_str()));
}

TEST_F(NestedCallTest, AnItemLoadThatDestroysTheSkinFailsTheLoad) {
    CallbackItem* probe = Replace("probe");
    probe->onLoad = [&] { EXPECT_EQ(1, QuorvaDestroy(handle)); };
    EXPECT_EQ(0, QuorvaReload(handle, paths.front().c_str()));
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(0, QuorvaSendCommand(handle, "after", "Show", 1, 0));
    handle = 0;
}

TEST_F(NestedCallTest, ADrawingThatReloadsStopsThePaintAndAsksForAnother) {
    const char* other = Skin("other.xml", Item("y", "0000FF"));
    CallbackItem* probe = Replace("probe");
    skin->Items().MoveToEnd(skin->Items().Find("after"));
    probe->onDraw = [&] { EXPECT_EQ(1, QuorvaReload(handle, other)); };
    test::Dib dib(40, 20);
    dib.Fill(RGB(1, 2, 3));
    ShowWindow(host.Handle(), SW_SHOWNA);
    test::PumpMessages();
    ValidateRect(host.Handle(), nullptr);
    QuorvaHostDC target{};
    target.hDC = dib.DC();
    LRESULT result = 0;
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_PAINT, reinterpret_cast<WPARAM>(&target), 0, &result));
    // The half-made composition is not shown; a new paint is due.
    EXPECT_EQ(RGB(1, 2, 3), dib.Pixel(5, 5));
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(host.Handle(), &update, FALSE));
    EXPECT_EQ(1, destroyed);

    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_PAINT, reinterpret_cast<WPARAM>(&target), 0, &result));
    EXPECT_EQ(RGB(0, 0, 255), dib.Pixel(5, 5));
}

TEST_F(NestedCallTest, ADrawingThatDestroysTheSkinEndsThePaint) {
    CallbackItem* probe = Replace("probe");
    probe->onDraw = [&] { EXPECT_EQ(1, QuorvaDestroy(handle)); };
    test::Dib dib(40, 20);
    QuorvaHostDC target{};
    target.hDC = dib.DC();
    LRESULT result = 0;
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_PAINT, reinterpret_cast<WPARAM>(&target), 0, &result));
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(0, QuorvaWindowProc(handle, WM_PAINT, reinterpret_cast<WPARAM>(&target), 0, &result));
    handle = 0;
}

TEST(RefusedItems, ReloadsAfterTheHostWindowDiedLeakNothing) {
    test::TempDir dir;
    const std::string path = dir.Write(
        "skin.xml", "<Quorva><Layout><Item name='a'/><Item name='b'/><Item name='c'/></Layout>"
                    "</Quorva>");
    auto* host = new test::HostWindow(10, 10);
    const DWORD handle = QuorvaCreate(host->Handle(), path.c_str());
    ASSERT_NE(0u, handle);
    delete host;
    // Every item's load fails for the dead window and leaves it without a
    // name; the list takes the first and refuses the others.
    QuorvaReload(handle, path.c_str());
    const std::size_t live = test::LiveHeapBlocks();
    for (int i = 0; i < 5; ++i)
        QuorvaReload(handle, path.c_str());
    EXPECT_EQ(live, test::LiveHeapBlocks());
    QuorvaDestroy(handle);
}

// An item with a timer of its own, made the way item timers are made.
class TickingItem : public CSkinItem {
  public:
    explicit TickingItem(std::function<void(TickingItem&)> onTick) : m_onTick(std::move(onTick)) {}
    CItemTimer timer{*this, [this] {
                         ++ticks;
                         m_onTick(*this);
                     }};
    int ticks = 0;

  private:
    std::function<void(TickingItem&)> m_onTick;
};

// Pumps until the condition holds or about two seconds passed.
template <typename Condition> void PumpUntil(Condition done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        Sleep(5);
        test::PumpMessages();
    }
}

TEST_F(NestedCallTest, ATimerTickThatDestroysTheSkinStillFindsItsItem) {
    int ticksAfterDestroy = -1;
    auto* ticker = new TickingItem([&](TickingItem& self) {
        EXPECT_EQ(1, QuorvaDestroy(handle));
        // The item lives on until the tick returns.
        ticksAfterDestroy = self.ticks;
        self.timer.Stop();
    });
    ticker->SetSkinCalls(skin);
    skin->Items().Add(ticker);
    ASSERT_TRUE(ticker->timer.Start(host.Handle(), 1));
    PumpUntil([&] { return ticksAfterDestroy >= 0; });
    EXPECT_EQ(1, ticksAfterDestroy);
    EXPECT_EQ(0, QuorvaSendCommand(handle, "after", "Show", 1, 0));
    handle = 0;
}

UINT_PTR IdOf(const CSkinItem* item) {
    return reinterpret_cast<UINT_PTR>(item);
}

TEST_F(NestedCallTest, ALateTimerMessageNeverReachesAnItemThatIsGone) {
    int ticks = 0;
    auto* ticker = new TickingItem([&](TickingItem&) { ++ticks; });
    // Another item's timer keeps the timer procedure in use on the window.
    TickingItem other([](TickingItem&) {});
    ASSERT_TRUE(other.timer.Start(host.Handle(), 100000));
    ASSERT_TRUE(ticker->timer.Start(host.Handle(), 1));
    MSG late{};
    for (int i = 0; i < 400; ++i) {
        if (PeekMessageA(&late, host.Handle(), WM_TIMER, WM_TIMER, PM_NOREMOVE) &&
            late.wParam == IdOf(ticker))
            break;
        Sleep(5);
    }
    ASSERT_EQ(static_cast<UINT>(WM_TIMER), late.message);
    ASSERT_EQ(IdOf(ticker), late.wParam);
    delete ticker;

    // The message was already queued when the item went: dispatched now, it
    // reaches the timer procedure with the id of a freed item.
    DispatchMessageA(&late);
    EXPECT_EQ(0, ticks);

    // The same message with the id of a live item that runs no timer.
    TickingItem idle([&](TickingItem&) { ++ticks; });
    late.wParam = IdOf(&idle);
    DispatchMessageA(&late);
    EXPECT_EQ(0, idle.ticks);

    // It does reach the procedure: with the id of the running timer it ticks.
    late.wParam = IdOf(&other);
    DispatchMessageA(&late);
    EXPECT_EQ(1, other.ticks);
}

TEST_F(NestedCallTest, AStoppedTimerTicksNoMore) {
    auto* ticker = new TickingItem([](TickingItem& self) {
        if (self.ticks == 3)
            self.timer.Stop();
    });
    skin->Items().Add(ticker);
    ticker->SetSkinCalls(skin);
    ASSERT_TRUE(ticker->timer.Start(host.Handle(), 1));
    PumpUntil([&] { return ticker->ticks >= 3; });
    EXPECT_FALSE(ticker->timer.IsRunning());
    for (int i = 0; i < 20; ++i) {
        Sleep(5);
        test::PumpMessages();
    }
    EXPECT_EQ(3, ticker->ticks);
}

} // namespace
