// The slider: positions and pixels of its worked example, clamping, range 0,
// dragging, the vertical slider, the drawing order of its parts, arithmetic
// over the whole 32-bit range and the mouse capture of its drags.
#include "ControlFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using test::Event;

// Each image is one plain colour, so a single pixel tells which part was drawn there. kTrack[i] is
// the colour of track image i, which lets a pixel also tell the current track index.
constexpr COLORREF kTrack[5] = {RGB(200, 0, 0), RGB(160, 40, 0), RGB(120, 80, 0), RGB(80, 120, 0),
                                RGB(40, 160, 0)};
constexpr COLORREF kThumb = RGB(240, 240, 240);
constexpr COLORREF kThumbDown = RGB(90, 90, 90);
constexpr COLORREF kProgress = RGB(0, 220, 0);
constexpr COLORREF kPassed = RGB(0, 0, 220);
constexpr COLORREF kStartCap = RGB(220, 220, 0);
constexpr COLORREF kEndCap = RGB(0, 220, 220);
constexpr COLORREF kVertical = RGB(100, 0, 100);
constexpr COLORREF kKey = RGB(255, 0, 255);

// 100 x 20 at the window's top-left corner, five track images, a 10 x 8
// thumb: the rows from 8 down show the track under the thumb's column.
const std::string kTracks = "<bground bitmap='t0'/><bground1 bitmap='t1'/><bground2 bitmap='t2'/>"
                            "<bground3 bitmap='t3'/><bground4 bitmap='t4'/>";

// The item covers columns 0 to 99 and rows 0 to 19, so window coordinates are item coordinates too
// and the expected values need no offset.
std::string Slider(const std::string& content, const std::string& name = "sld") {
    return test::ItemXml(name, "slider", 0, 0, 100, 20, content);
}

const std::string kPlain = Slider(kTracks + "<Thumb bitmap='th'/><Progress bitmap='pg'/>");

// Adds the slider's images to the control fixture. A test changes the slider with Command or with
// Down, Move and Up, then reads single pixels with Pixel and the notifications so far with Events.
class SliderTest : public test::ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        std::vector<test::Swatch> swatches;
        for (int i = 0; i < 5; ++i)
            swatches.push_back({"t" + std::to_string(i), 100, 20, kTrack[i]});
        // The sizes carry the arithmetic of the tests: a 10-pixel thumb on 100 pixels leaves a
        // travel of 90, and the 6-pixel end cap begins at column 94. The image "thk" has the key
        // colour in its first column alone, so that column shows whether the key is honoured.
        swatches.insert(swatches.end(),
                        {{"th", 10, 8, kThumb},
                         {"thd", 10, 8, kThumbDown},
                         {"thk", 10, 8, [](int x, int) { return x == 0 ? kKey : kThumb; }},
                         {"pg", 4, 4, kProgress},
                         {"adv", 4, 4, kPassed},
                         {"lc", 6, 20, kStartCap},
                         {"rc", 6, 20, kEndCap},
                         {"vt", 20, 100, kVertical},
                         {"vth", 20, 10, kThumb}});
        SetSwatches(swatches);
    }

    int Pos(const char* item = "sld") const { return Query(item, "GetPos"); }
    // Range and position set twice, so that the thumb has its own extent.
    void Place(int low, int high, int pos, const char* item = "sld") const {
        // The range has to go first, because "SetPos" clamps to the range in force: sent to a
        // fresh slider with range 0, a position of 50 would become 0. The casts keep the bits of
        // negative values, so -5 travels as 4294967291 and is read back as -5.
        Command(item, "SetRange", static_cast<DWORD>(low), static_cast<DWORD>(high));
        Command(item, "SetPos", static_cast<DWORD>(pos));
    }
};

TEST_F(SliderTest, TheWorkedExample) {
    Load(kPlain);
    EXPECT_EQ(1, Command("sld", "SetRange", 0, 100));
    EXPECT_EQ(1, Command("sld", "SetPos", 50));
    // Travel 90: the thumb starts at 45; position 50 shows track image 2.
    EXPECT_EQ(kTrack[2], Pixel(44, 2));
    // 90 * 50 / 100 = 45, so the thumb fills columns 45 to 54 and rows 0 to 7. The probes sit on
    // two of its corners and just outside its left, right and lower edges.
    EXPECT_EQ(kThumb, Pixel(45, 2));
    EXPECT_EQ(kThumb, Pixel(54, 7));
    EXPECT_EQ(kTrack[2], Pixel(55, 2));
    EXPECT_EQ(kTrack[2], Pixel(50, 8));

    // A press centres the thumb on the pointer: 25, position trunc(100 * 25 / 90).
    Down(30, 2);
    EXPECT_EQ(27, Pos());
    // The thumb stays where the pointer put it and is not laid out again from the truncated
    // position: 90 * 27 / 100 would give column 24, which must still show the track.
    EXPECT_EQ(kThumb, Pixel(25, 2));
    EXPECT_EQ(kTrack[1], Pixel(24, 2));
    EXPECT_EQ(kTrack[1], Pixel(60, 15));
    Up(30, 2);
    EXPECT_EQ((std::vector<std::string>{
                  Event("sld", "OnMouseDown", 27), Event("sld", "OnPosChanging", 27),
                  Event("sld", "OnPosChanged", 27), Event("sld", "OnMouseUp", 27)}),
              Events());

    Command("sld", "SetPos", 100);
    EXPECT_EQ(kTrack[4], Pixel(60, 15));
    EXPECT_EQ(kThumb, Pixel(90, 2));
    // The progress runs from the start to half a thumb past the scaled value: 100 * 50 / 100 + 5 =
    // 55, so column 54 is the last one filled. Row 15 lies below the thumb and shows it uncovered.
    EXPECT_EQ(1, Command("sld", "SetProgressPos", 50));
    EXPECT_EQ(kProgress, Pixel(54, 15));
    EXPECT_EQ(kTrack[4], Pixel(55, 15));
    // Still the four events of the press and release: positions set by command send no
    // notification.
    EXPECT_EQ(4u, Events().size());
}

TEST_F(SliderTest, PositionsAreClampedAndAnEmptyRangeIgnoresPresses) {
    Load(kPlain);
    // Range 0 after creation: no thumb, no drag, the minimum as position.
    Down(30, 2);
    Up(30, 2);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(kTrack[0], Pixel(2, 2));
    Command("sld", "SetPos", 5);
    EXPECT_EQ(0, Pos());

    Place(0, 100, 0);
    // The value must be taken as signed. Read as the unsigned 4294967291 it would clamp to 100
    // instead of 0.
    Command("sld", "SetPos", static_cast<DWORD>(-5));
    EXPECT_EQ(0, Pos());
    Command("sld", "SetPos", 150);
    EXPECT_EQ(100, Pos());
    // The thumb must be visible here, at columns 90 to 99; otherwise its absence after the next
    // "SetRange" would prove nothing.
    ASSERT_EQ(kThumb, Pixel(95, 2));

    // (10, 0) makes both ends 0: no thumb, track image 0.
    Command("sld", "SetRange", 10, 0);
    EXPECT_EQ(0, Pos());
    EXPECT_EQ(kTrack[0], Pixel(95, 2));
    EXPECT_EQ(kTrack[0], Pixel(60, 15));
    Down(30, 2);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(nullptr, GetCapture());

    // Equal ends are an empty range as well, but the position follows the minimum, here 5 and not
    // 0.
    Command("sld", "SetRange", 5, 5);
    EXPECT_EQ(5, Pos());
    // "GetPos" writes through the pointer in its argument. Without one it answers 0, the same as
    // an unknown command.
    EXPECT_EQ(0, Command("sld", "GetPos", 0));
    EXPECT_EQ(0, Command("sld", "NoSuchCommand", 0));
}

TEST_F(SliderTest, ADragStaysOnTheTrackAndAReleaseAnywhereEndsIt) {
    Load(kPlain);
    Place(0, 100, 0);
    Down(50, 2);
    // The thumb's start is limited to 0..90 before the position is computed, so a pointer at -30
    // gives position 0 and one at 500 gives 90 and thus 100.
    Move(-30, 2, MK_LBUTTON);
    EXPECT_EQ(kThumb, Pixel(0, 2));
    Move(500, 2, MK_LBUTTON);
    EXPECT_EQ(kThumb, Pixel(99, 2));
    EXPECT_EQ(kTrack[4], Pixel(89, 2));
    // Every move reports, also when the position stays.
    Move(500, 60, MK_LBUTTON);
    // The release sends no further "OnPosChanging", only "OnPosChanged" and "OnMouseUp", both with
    // the last position of the drag.
    Up(150, 90);
    EXPECT_EQ((std::vector<std::string>{
                  Event("sld", "OnMouseDown", 50), Event("sld", "OnPosChanging", 50),
                  Event("sld", "OnPosChanging", 0), Event("sld", "OnPosChanging", 100),
                  Event("sld", "OnPosChanging", 100), Event("sld", "OnPosChanged", 100),
                  Event("sld", "OnMouseUp", 100)}),
              Events());

    // A press outside starts nothing, even when the pointer moves onto it.
    host.ClearNotifications();
    Down(150, 50);
    Move(50, 2, MK_LBUTTON);
    Up(50, 2);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(100, Pos());
}

TEST_F(SliderTest, DuringADragSetPosIsIgnoredAndSetProgressPosTakesEffect) {
    Load(kPlain);
    Place(0, 100, 0);
    Down(30, 2);
    // While the thumb is held the pointer alone decides the position. The command is dropped, not
    // kept for later: after the release the position is still the drag's.
    Command("sld", "SetPos", 80);
    EXPECT_EQ(27, Pos());
    // The new range does not move the position; the next move recomputes it.
    Command("sld", "SetRange", 0, 50);
    EXPECT_EQ(27, Pos());
    Command("sld", "SetProgressPos", 40);
    // The progress already uses the new range: 100 * 40 / 50 + 5 = 85. The track still shows image
    // 1, chosen by the press, because the position was not computed anew.
    EXPECT_EQ(kProgress, Pixel(84, 15));
    EXPECT_EQ(kTrack[1], Pixel(85, 15));
    Move(30, 2, MK_LBUTTON);
    // The thumb is at 25 as before, but the range is now 50: 50 * 25 / 90 = 13.9, cut to 13.
    EXPECT_EQ(13, Pos());
    Up(30, 2);
    Command("sld", "SetPos", 80);
    EXPECT_EQ(50, Pos());
}

TEST_F(SliderTest, AVerticalSliderHasItsMinimumAtTheTop) {
    Load(test::ItemXml("vs", "slider", 150, 0, 20, 100,
                       "<bground bitmap='vt'/><Thumb bitmap='vth'/><Advanced bitmap='adv'/>"
                       "<Vertical/>"));
    Place(0, 100, 50, "vs");
    // The passed track fills the rows from the top to the thumb's start, 0 to 44 for position 50.
    // It lies on the side of the minimum, which shows that the minimum is at the top.
    EXPECT_EQ(kPassed, Pixel(160, 0));
    EXPECT_EQ(kPassed, Pixel(169, 44));
    EXPECT_EQ(kThumb, Pixel(160, 45));
    EXPECT_EQ(kThumb, Pixel(160, 54));
    EXPECT_EQ(kVertical, Pixel(160, 55));

    Down(160, 80);
    // The thumb is centred in its height of 10: 80 - 5 = 75, and 100 * 75 / 90 = 83.3, cut to 83.
    EXPECT_EQ(83, Pos("vs"));
    // Only the vertical coordinate counts while dragging.
    Move(0, 20, MK_LBUTTON);
    // Column 0 is far outside the item and changes nothing. 20 - 5 = 15 and 100 * 15 / 90 = 16.7,
    // cut to 16.
    EXPECT_EQ(16, Pos("vs"));
    EXPECT_EQ(kThumb, Pixel(160, 15));
    EXPECT_EQ(kPassed, Pixel(160, 14));
    // The release point is not used for the position: row 0 would give 0, yet both closing events
    // below carry 16.
    Up(0, 0);
    EXPECT_EQ(
        (std::vector<std::string>{Event("vs", "OnMouseDown", 83), Event("vs", "OnPosChanging", 83),
                                  Event("vs", "OnPosChanging", 16), Event("vs", "OnPosChanged", 16),
                                  Event("vs", "OnMouseUp", 16)}),
        Events());
}

TEST_F(SliderTest, TrackProgressPassedTrackCapsAndThumbAreDrawnInThatOrder) {
    Load(Slider("<bground bitmap='t0'/><Thumb bitmap='th'/><Progress bitmap='pg'/>"
                "<Advanced bitmap='adv'/><Left bitmap='lc'/><Right bitmap='rc'/>"));
    // With thumb and progress both at 50, the passed track ends at column 45 and the progress at
    // 55. Columns 45 to 54 below the thumb are therefore the place where the progress shows, while
    // further left the passed track covers it.
    Place(0, 100, 50);
    Command("sld", "SetProgressPos", 50);
    struct Probe {
        int x;
        int y;
        COLORREF expected;
    };
    const Probe probes[] = {
        {3, 15, kStartCap},  {20, 15, kPassed},   {44, 15, kPassed},   {45, 15, kProgress},
        {54, 15, kProgress}, {55, 15, kTrack[0]}, {93, 15, kTrack[0]}, {94, 15, kEndCap},
        {99, 19, kEndCap},   {50, 3, kThumb},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.expected, Pixel(p.x, p.y)) << p.x << "," << p.y;

    // A full paint composes the same; the thumb covers the start cap.
    Command("sld", "SetPos", 0);
    test::Dib dib(kWidth, kHeight);
    // WM_PAINT takes a pointer to this structure as its wParam. Both contexts are the bitmap's, so
    // the paint lands in dib and can be read back there.
    QuorvaHostDC dc{nullptr, dib.DC(), dib.DC(), FALSE};
    LRESULT result = 0;
    QuorvaWindowProc(handle, WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0, &result);
    EXPECT_EQ(kThumb, dib.Pixel(3, 3));
    EXPECT_EQ(kStartCap, dib.Pixel(3, 15));
    // At position 0 the passed track is empty, which uncovers the progress at column 20.
    EXPECT_EQ(kProgress, dib.Pixel(20, 15));
    EXPECT_EQ(kEndCap, dib.Pixel(97, 15));
}

TEST_F(SliderTest, TheThumbHasItsOwnTransparencyAndItsPressedImage) {
    Load(Slider("<bground bitmap='t0' transparent='F0F0F0'/>"
                "<Thumb bitmap='thk' transparent='FF00FF'/><ThumbDown bitmap='thd'/>") +
         test::ItemXml("opq", "slider", 0, 40, 100, 20,
                       "<bground bitmap='t1' transparent='F0F0F0'/><Thumb bitmap='th'/>"));
    // Both sliders have the thumb's colour F0F0F0 as the item's key. If that key were applied to
    // the thumb as well, the thumb would vanish from both of them.
    Place(0, 100, 50);
    Place(0, 100, 50, "opq");
    // The thumb's key colour shows the track; the item's key colour, which is
    // the thumb's colour, plays no part in drawing the thumb.
    EXPECT_EQ(kTrack[0], Pixel(45, 2));
    EXPECT_EQ(kThumb, Pixel(46, 2));
    EXPECT_EQ(kThumb, Pixel(46, 42));

    Down(50, 2);
    EXPECT_EQ(kThumbDown, Pixel(46, 2));
    // The pressed image has no key-coloured column, so column 45 changes from track to thumb and
    // back again on release.
    EXPECT_EQ(kThumbDown, Pixel(45, 2));
    Up(50, 2);
    EXPECT_EQ(kTrack[0], Pixel(45, 2));
    EXPECT_EQ(kThumb, Pixel(46, 2));
}

TEST_F(SliderTest, TheFirstLayoutAfterALoadTravelsTheWholeItem) {
    Load(kPlain);
    Place(0, 100, 100);
    EXPECT_EQ(kThumb, Pixel(90, 2));
    // The reload keeps range and position and lays the thumb out afresh.
    Load(kPlain);
    EXPECT_EQ(100, Pos());
    // On this first layout the travel is the full 100 pixels, so the thumb starts at column 100,
    // one past the item's last column. The next "SetPos" uses the travel of 90, even with an
    // unchanged value.
    EXPECT_EQ(kThumb, Pixel(100, 2));
    EXPECT_EQ(kTrack[4], Pixel(99, 2));
    Command("sld", "SetPos", 100);
    EXPECT_EQ(kThumb, Pixel(90, 2));
}

TEST_F(SliderTest, ANewClientSizeLaysTheThumbAndProgressOutAgain) {
    // The width of 0 makes the item follow the window's width: column 95 is half of a travel of
    // 190, that is, 200 pixels less the thumb.
    Load(test::ItemXml("fw", "slider", 0, 50, 0, 20,
                       "<bground bitmap='t0'/><Thumb bitmap='th'/><Progress bitmap='pg'/>"));
    Place(0, 100, 50, "fw");
    Command("fw", "SetProgressPos", 20);
    EXPECT_EQ(kThumb, Pixel(95, 52));
    // Minimizing must not cause a new layout, although the message carries the same size as the
    // next one.
    host.Send(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(100, 100));
    EXPECT_EQ(kThumb, Pixel(95, 52));
    host.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100));
    EXPECT_EQ(kThumb, Pixel(45, 52));
    // For the new width of 100 the progress ends at 100 * 20 / 100 + 5 = 25.
    EXPECT_EQ(kProgress, Pixel(24, 60));
    EXPECT_EQ(kTrack[0], Pixel(25, 60));
}

TEST_F(SliderTest, TheWhole32BitRangeComputesWithoutOverflow) {
    Load(kPlain);
    // The span from INT_MIN to INT_MAX is 4294967295, more than an int holds, so both the
    // difference and its products need a wider type. Position 0 lies just past the middle and
    // gives column 45.
    Place(INT_MIN, INT_MAX, 0);
    EXPECT_EQ(0, Pos());
    EXPECT_EQ(kThumb, Pixel(45, 2));
    EXPECT_EQ(kTrack[2], Pixel(44, 2));
    Command("sld", "SetProgressPos", 0);
    EXPECT_EQ(kProgress, Pixel(54, 15));
    EXPECT_EQ(kTrack[2], Pixel(55, 15));

    Command("sld", "SetPos", static_cast<DWORD>(INT_MAX));
    EXPECT_EQ(INT_MAX, Pos());
    EXPECT_EQ(kThumb, Pixel(90, 2));
    EXPECT_EQ(kTrack[4], Pixel(89, 2));
    Command("sld", "SetPos", static_cast<DWORD>(INT_MIN));
    EXPECT_EQ(kThumb, Pixel(0, 2));
    EXPECT_EQ(kTrack[0], Pixel(60, 2));

    // 4294967295 * 25 / 90 = 1193046470.8 from the minimum.
    Down(30, 2);
    EXPECT_EQ(INT_MIN + 1193046470, Pos());
    EXPECT_EQ(kTrack[1], Pixel(60, 15));
    Up(30, 2);

    // Reversed ends collapse to the second value, as (10, 0) does above, here at the lowest int.
    Command("sld", "SetRange", static_cast<DWORD>(INT_MAX), static_cast<DWORD>(INT_MIN));
    EXPECT_EQ(INT_MIN, Pos());
    EXPECT_EQ(kTrack[0], Pixel(60, 2));
}

TEST_F(SliderTest, AHiddenSliderTakesNoPressAndHidingEndsADrag) {
    Load(kPlain);
    Place(0, 100, 0);
    Command("sld", "Show", 0);
    Down(30, 2);
    EXPECT_EQ(nullptr, GetCapture());
    Move(50, 2, MK_LBUTTON);
    Up(50, 2);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(0, Pos());

    Command("sld", "Show", 1);
    Down(30, 2);
    // Hiding drops the drag without closing events: the list below ends with "OnPosChanging". That
    // the later "SetPos" takes effect shows that no drag is left.
    Command("sld", "Show", 0);
    EXPECT_EQ(nullptr, GetCapture());
    Move(50, 2, MK_LBUTTON);
    Command("sld", "Show", 1);
    Command("sld", "SetPos", 70);
    EXPECT_EQ(70, Pos());
    EXPECT_EQ((std::vector<std::string>{Event("sld", "OnMouseDown", 27),
                                         Event("sld", "OnPosChanging", 27)}),
              Events());
}

TEST_F(SliderTest, WithoutATrackImageTheSliderDrawsNoPartOfItsOwnButStillTracksPresses) {
    Load(Slider("<bground bitmap='missing'/><Thumb bitmap='th'/><Left bitmap='lc'/>"));
    Place(0, 100, 100);
    EXPECT_EQ(RGB(0, 0, 0), Pixel(2, 2));
    EXPECT_EQ(RGB(0, 0, 0), Pixel(95, 2));
    // Without states the track index stays 0.
    EXPECT_EQ(0, Query("sld", "GetIndex"));
    // Without a track image the thumb has no extent, so the press is neither centred nor is the
    // travel shortened: 100 * 30 / 100 = 30, not 27.
    Down(30, 2);
    Up(30, 2);
    EXPECT_EQ((std::vector<std::string>{
                  Event("sld", "OnMouseDown", 30), Event("sld", "OnPosChanging", 30),
                  Event("sld", "OnPosChanged", 30), Event("sld", "OnMouseUp", 30)}),
              Events());
}

class SliderCaptureTest : public SliderTest {
  protected:
    // Starts a drag on a freshly loaded slider.
    void PressOn(const std::string& layout) {
        Load(layout);
        Place(0, 100, 0);
        host.ClearNotifications();
        Down(30, 2);
    }
};

TEST_F(SliderCaptureTest, TheCaptureTakenForADragIsReleasedWheneverTheDragEnds) {
    const std::string dropped = test::ItemXml("other", "bitmap", 0, 0, 10, 10, "");
    struct Case {
        const char* what;
        std::function<void()> end;
        std::vector<std::string> events;
    };
    const std::vector<std::string> pressed{Event("sld", "OnMouseDown", 27),
                                           Event("sld", "OnPosChanging", 27)};
    // Leaving the window counts as a full release and sends these two closing events. A reload or
    // the destruction ends the drag without them.
    std::vector<std::string> released = pressed;
    released.push_back(Event("sld", "OnPosChanged", 27));
    released.push_back(Event("sld", "OnMouseUp", 27));
    const Case cases[] = {
        {"release", [this] { Up(150, 90); }, released},
        {"leaving the window", [this] { Leave(); }, released},
        {"a reload that keeps it", [this] { Load(kPlain); }, pressed},
        {"a reload that drops it", [&] { Load(dropped); }, pressed},
        {"the skin's destruction",
         [this] {
             // The zero handle tells the loop below to skip its commands, and the next case loads
             // a skin again.
             EXPECT_EQ(1, QuorvaDestroy(handle));
             handle = 0;
         },
         pressed},
        {"a range emptied during the drag, then the release",
         [this] {
             // Emptying the range does not end a drag that is under way, nor does it move the
             // position: the release still reports 27.
             Command("sld", "SetRange", 5, 5);
             Up(30, 2);
         },
         released},
    };
    for (const Case& c : cases) {
        PressOn(kPlain);
        // The press itself must have taken the capture, or the check for its release after the
        // case would pass for nothing.
        ASSERT_EQ(host.Handle(), GetCapture()) << c.what;
        c.end();
        EXPECT_EQ(nullptr, GetCapture()) << c.what;
        EXPECT_EQ(c.events, Events()) << c.what;
        // The drag is over: the slider answers "SetPos" and starts a new drag.
        int pos = 0;
        // Skips the two cases that leave no slider to ask: the destroyed skin, and the reload that
        // dropped the item, where "GetPos" does not answer 1.
        if (handle != 0 && Command("sld", "GetPos", test::Arg(&pos)) == 1) {
            Place(0, 100, 60);
            EXPECT_EQ(60, Pos()) << c.what;
            Down(30, 2);
            EXPECT_EQ(host.Handle(), GetCapture()) << c.what;
            Up(30, 2);
        }
    }
}

TEST_F(SliderCaptureTest, ACaptureHeldElsewhereIsNeitherTakenNorReleasedByALeave) {
    test::HostWindow other(10, 10);
    SetCapture(other.Handle());
    PressOn(kPlain);
    EXPECT_EQ(other.Handle(), GetCapture());
    // The drag works without the capture. The slider must only release a capture it took itself,
    // so the other window still holds it after the leave.
    EXPECT_EQ(27, Pos());
    Leave();
    EXPECT_EQ(other.Handle(), GetCapture());
    // The capture belongs to the whole thread, so the test gives it back before the next one runs.
    ReleaseCapture();
}

} // namespace
