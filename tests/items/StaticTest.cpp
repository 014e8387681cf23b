// The static text item on a real window: its font, colours and alignment,
// the shortening with "...", the marquee and its timer, and its commands.
#include "ErrorDetail.h"
#include "FitText.h"
#include "Skin.h"
#include "SkinLoad.h"
#include "SkinStatic.h"
#include "TestSupport.h"
#include "TextProbe.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

constexpr COLORREF kBack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr int kSize = 16;

using test::Arg;

std::string Face() {
    return test::Ansi("굴림");
}

// A static item at (10, 10), `width` x 20, over a black background.
std::string StaticXml(int width, const std::string& font, const std::string& more = "") {
    return "<Item name='text' type='static'><Position left='10' top='10' width='" +
           std::to_string(width) + "' height='20'/><BGround color='000000'/>" + font + more +
           "</Item>";
}

class StaticTest : public testing::Test {
  protected:
    // Loads into the same skin each time, so an item that keeps its name also keeps state such as
    // its text from one load to the next. A failed ASSERT leaves only this function, and the test
    // that called it goes on.
    void Load(const std::string& items) {
        const std::string path = dir.Write("skin.xml", test::LayoutSkin(items));
        ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
    }

    // Looks the item up on each call instead of keeping a pointer, because a load may drop it. The
    // exception covers a missing item and one of another type, and the test framework reports it
    // as a failure.
    CSkinStatic& Text() {
        auto* item = dynamic_cast<CSkinStatic*>(skin.Items().Find("text"));
        if (item == nullptr)
            throw std::runtime_error("no static item");
        return *item;
    }

    int Send(const char* command, DWORD a = 0, DWORD b = 0) {
        return skin.SendCommand("text", command, a, b);
    }
    int SetText(const std::string& text) { return Send("SetText", Arg(text.c_str())); }

    // Where the text left ink in a full paint.
    RECT PaintedInk() {
        skin.Paint(dib.DC());
        return test::FindInk(dib, RECT{0, 0, 400, 60}, kBack);
    }

    // Members are destroyed in reverse order, so the skin goes before the window whose timers it
    // uses, and the directory with its files goes last.
    test::TempDir dir;
    test::HostWindow host{400, 60};
    CSkin skin;
    test::Dib dib{400, 60};
    const test::FontProbe probe{Face(), kSize};
};

const std::string kFont = "<Font Size='16' Color='FFFFFF' Disable='FF0000'/>";

TEST_F(StaticTest, TheTextIsDrawnInItsColourWhileEnabledAndInTheOtherWhileNot) {
    Load(StaticXml(300, kFont));
    ASSERT_EQ(1, SetText("Hello"));
    skin.Paint(dib.DC());
    const RECT item{10, 10, 310, 30};
    EXPECT_TRUE(test::HasInk(dib, item, kWhite, kBack));
    EXPECT_FALSE(test::HasInk(dib, item, kRed, kBack));

    // "Disable" in the font element is the colour for the disabled state, so the same text must
    // now be all red.
    EXPECT_EQ(1, Send("Enable", 0));
    skin.Paint(dib.DC());
    EXPECT_TRUE(test::HasInk(dib, item, kRed, kBack));
    EXPECT_FALSE(test::HasInk(dib, item, kWhite, kBack));

    // Only the item's own rectangle is touched.
    const RECT ink = test::FindInk(dib, RECT{0, 0, 400, 60}, kBack);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 310);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 30);
}

TEST_F(StaticTest, AFontWithoutColourDrawsBlackAndSizeZeroDrawsNoText) {
    // A green background shows the black text.
    const std::string green = "<BGround color='00FF00'/>";
    // Written out in full because StaticXml would add a black background, on which black text
    // could not be seen.
    Load("<Item name='text' type='static'><Position left='10' top='10' width='300' "
         "height='20'/>" +
         green + "<Font Size='16'/></Item>");
    SetText("Hello");
    skin.Paint(dib.DC());
    EXPECT_TRUE(test::HasInk(dib, RECT{10, 10, 310, 30}, kBack, kGreen));

    Load("<Item name='text' type='static'><Position left='10' top='10' width='300' "
         "height='20'/>" +
         green + "<Font Size='x'/></Item>");
    // No "SetText" follows this load, so the text must be known to be there; otherwise the missing
    // ink below would say nothing about the size.
    EXPECT_EQ("Hello", Text().Text()) << "a reload keeps the text";
    skin.Paint(dib.DC());
    const RECT ink = test::FindInk(dib, RECT{10, 10, 310, 30}, kGreen);
    EXPECT_EQ(ink.left, ink.right) << "a size that reads as 0 draws no text";
}

TEST_F(StaticTest, AlignmentPlacesTheMeasuredTextInTheItem) {
    const std::string text = "Align me";
    // Measured with the same face and size as the item's font, so the text's box can be computed:
    // right-aligned it starts at 310 - width, centred at 10 + (300 - width) / 2.
    const int width = probe.Width(text);
    struct Case {
        const char* align;
        int expectedLeft;
    };
    // Left edges of the text's box; ink may start a pixel or two inside it.
    const Case cases[] = {
        {"", 10},
        {"<TextAlign Align='right'/>", 310 - width},
        {"<TextAlign Align='center'/>", 10 + (300 - width) / 2},
        {"<TextAlign Align='CENTER'/>", 10 + (300 - width) / 2},
        {"<TextAlign Align='Left'/>", 10},
        // An unknown word leaves the alignment of the previous load.
        {"<TextAlign Align='middle'/>", 10},
    };
    // The order of the cases matters, since all of them load into one skin. "middle" expects
    // column 10 only because "Left" was loaded just before it.
    for (const Case& c : cases) {
        Load(StaticXml(300, kFont, c.align));
        SetText(text);
        const RECT ink = PaintedInk();
        EXPECT_GE(ink.left, c.expectedLeft) << c.align;
        EXPECT_LE(ink.right, c.expectedLeft + width) << c.align;
        // The lower bound on the ink catches a text that is cut off or only partly drawn, which
        // the two edge checks alone would let through.
        EXPECT_GT(ink.right - ink.left, width * 3 / 4) << c.align;
    }
    Load(StaticXml(300, kFont, "<TextAlign Align='right'/>"));
    Load(StaticXml(300, kFont, "<TextAlign Align='middle'/>"));
    EXPECT_GE(PaintedInk().left, 310 - width) << "still right-aligned";
}

TEST_F(StaticTest, AnAmpersandIsDrawnAsItStands) {
    Load(StaticXml(300, kFont));
    SetText("a&&b&c");
    const RECT ink = PaintedInk();
    // With prefix processing the text would be narrower: "a&bc".
    EXPECT_GT(ink.right - ink.left, probe.Width("a&bc"));
    EXPECT_LE(ink.right - ink.left, probe.Width("a&&b&c"));
}

TEST_F(StaticTest, FitSizeShortensAWideTextWithTheSuffix) {
    const std::string text = "A text far too wide for the item";
    // Half the text's width makes sure that the text has to be shortened.
    const int itemWidth = probe.Width(text) / 2;
    Load(StaticXml(itemWidth, kFont, "<TextAlign FitSize='true'/>"));
    SetText(text);
    // The expected text comes from the function itself, so this test checks that the item uses it
    // with its own width and font. Where the cut belongs is checked by the tests further down.
    const std::string shown = FitTextWithEllipsis(probe.DC(), itemWidth, text, "...");
    ASSERT_EQ("...", shown.substr(shown.size() - 3));
    const RECT ink = PaintedInk();
    EXPECT_LE(ink.right, 10 + probe.Width(shown));
    EXPECT_GT(ink.right, 10 + probe.Width(shown) - 6) << "the dots are drawn";

    // With the flag off the text is cut by the item's edge.
    EXPECT_EQ(0, Send("FitSize", 0));
    // Ink right up to the item's edge shows that the full text is drawn and clipped there, with no
    // dots.
    EXPECT_EQ(10 + itemWidth, PaintedInk().right);
}

TEST(FitTextWithEllipsis, TheCutIsTheLongestPrefixThatFitsWithTheSuffix) {
    const test::FontProbe probe(Face(), kSize);
    const std::string text = "abcdefghijkl";
    const auto width = [&](const std::string& s) { return probe.Width(s); };
    // If "abcd..." were as wide as the whole text, a room one pixel wider would hold the text
    // itself, and the case that expects "abcd..." would be wrong.
    ASSERT_LT(width("abcd..."), width(text));
    struct Case {
        int maxWidth;
        std::string expected;
    };
    const Case cases[] = {
        {width("abc...") + 1, "abc..."},
        // Strictly narrower: exactly as wide does not fit.
        {width("abcd..."), "abc..."},
        {width("abcd...") + 1, "abcd..."},
        {width(text) + 1, text},
        // Not even one letter with the suffix fits: the text, to be clipped.
        {width("a..."), text},
        {0, text},
        {-5, text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FitTextWithEllipsis(probe.DC(), c.maxWidth, text, "..."))
            << c.maxWidth;
    // A text exactly as wide as the room is shortened.
    const std::string exact = FitTextWithEllipsis(probe.DC(), width(text), text, "...");
    EXPECT_EQ("...", exact.substr(exact.size() - 3));
    // An empty text stays empty and is not replaced by the bare suffix.
    EXPECT_EQ("", FitTextWithEllipsis(probe.DC(), 5, "", "..."));
}

TEST(FitTextWithEllipsis, DoubleByteCharactersAreNeverSplit) {
    const test::FontProbe probe(Face(), kSize);
    for (const char* utf8 : {"가나다라마바", "a가b나cd다", "가a"}) {
        const std::string text = test::Ansi(utf8);
        // Tries each width from 0 up to one more than the text's, the first at which it is
        // returned whole.
        for (int w = 0; w <= probe.Width(text) + 1; ++w) {
            const std::string fit = FitTextWithEllipsis(probe.DC(), w, text, "...");
            // A text returned unchanged has no suffix to take off. That happens when it fits, and
            // also when not even one character fits with the suffix.
            if (fit == text)
                continue;
            ASSERT_EQ("...", fit.substr(fit.size() - 3)) << utf8 << " in " << w;
            const std::string prefix = fit.substr(0, fit.size() - 3);
            // A whole number of characters: the prefix ends where a character ends.
            ASSERT_EQ(text.substr(0, prefix.size()), prefix);
            std::size_t at = 0;
            // Walks the characters from the start, two bytes for a lead byte and one otherwise. If
            // an "a" and a two-byte character were cut after 2 bytes, the walk would go 0, 1, 3
            // and miss the prefix length of 2.
            while (at < prefix.size())
                at += IsDBCSLeadByte(static_cast<BYTE>(text[at])) ? 2 : 1;
            EXPECT_EQ(prefix.size(), at) << utf8 << " cut inside a character at " << w;
            EXPECT_LT(probe.Width(fit), w);
        }
    }
    // The first candidate holds the whole first character.
    const std::string ga = test::Ansi("가나다라마바사아");
    EXPECT_EQ(test::Ansi("가..."),
              FitTextWithEllipsis(probe.DC(), probe.Width(test::Ansi("가...")) + 1, ga, "..."));
}

// The fit as a character-by-character search: each prefix, one character
// longer than the one before, measured with the suffix until one does not fit.
std::string StepwiseFit(HDC dc, int maxWidth, const std::string& text, const char* suffix) {
    if (TextWidth(dc, text) < maxWidth || text.empty())
        return text;
    std::string result = text;
    std::size_t i = 1;
    std::string candidate;
    do {
        candidate = text;
        if (i < text.size()) {
            // A lead byte at the end of the prefix pulls in its second byte, so a candidate does
            // not end inside a character.
            if (IsDBCSLeadByte(static_cast<BYTE>(text[i - 1])))
                ++i;
            candidate = text.substr(0, i) + suffix;
        }
        // Ends the loop at the latest when i reaches the text's length: the candidate is then the
        // text itself, already known from the first check not to fit.
        if (TextWidth(dc, candidate) >= maxWidth)
            break;
        result = candidate;
        ++i;
    } while (i <= candidate.size());
    return result;
}

TEST(FitTextWithEllipsis, CutsWhereTheStepwiseSearchCuts) {
    const test::FontProbe probe(Face(), kSize);
    // Keeps "ab" and only the first byte of the two-byte character, so the text ends in a lead
    // byte with nothing after it. Both searches must treat this broken end alike.
    const std::string cutLead = test::Ansi("ab가").substr(0, 3);
    for (const std::string& text :
         {std::string("A title that is much wider than its item"), test::Ansi("가나다라마바"),
          test::Ansi("a가b나cd다 WWW iii"), test::Ansi("가a"), cutLead, std::string("x")}) {
        // Starts below 0 and ends past the text's width, so both ways of getting the whole text
        // back are compared as well.
        for (int w = -1; w <= probe.Width(text) + 2; ++w)
            ASSERT_EQ(StepwiseFit(probe.DC(), w, text, "..."),
                      FitTextWithEllipsis(probe.DC(), w, text, "..."))
                << text << " in " << w;
    }
}

TEST_F(StaticTest, TheMarqueeMovesByItsStepOverPumpedTicks) {
    const std::string text = "A title that is much wider than its item";
    Load(StaticXml(100, kFont));
    SetText(text);
    const std::string trailer = " -- ";
    // The low word of the first value is the step in pixels, which the modulo check below relies
    // on. The answer is 0 although the command worked, so the start is checked through
    // IsScrolling.
    EXPECT_EQ(0, Send("StartScroll", MAKELONG(3, 20), Arg(trailer.c_str())));
    ASSERT_TRUE(Text().IsScrolling());
    skin.Paint(dib.DC());
    test::Dib before(400, 60);
    // Keeps a copy of the first picture, because the next paint goes into the same bitmap.
    BitBlt(before.DC(), 0, 0, 400, 60, dib.DC(), 0, 0, SRCCOPY);

    const DWORD start = GetTickCount();
    // The marquee moves only while messages are pumped, since its ticks are timer messages. The
    // loop ends after three steps of 3 or after 200 ms; the unsigned difference stays right when
    // the tick count wraps.
    while (GetTickCount() - start < 200 && Text().ScrollOffset() < 9) {
        test::PumpMessages();
        Sleep(5);
    }
    // No messages are pumped between this read and the next paint, so the picture shows exactly
    // this offset.
    const int offset = Text().ScrollOffset();
    ASSERT_GT(offset, 0);
    EXPECT_EQ(0, offset % 3);
    EXPECT_LT(offset, probe.Width(text + trailer));

    // The picture moved left by the offset.
    skin.Paint(dib.DC());
    int same = 0;
    int compared = 0;
    for (int y = 10; y < 30; ++y) {
        // Compares only columns whose source was visible before. With an offset of 9 these are
        // columns 10 to 100, 91 in each of 20 rows; the columns right of them show text that has
        // just come in.
        for (int x = 10; x + offset < 110; ++x) {
            ++compared;
            same += dib.Pixel(x, y) == before.Pixel(x + offset, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(compared, same);

    // "SetText" starts the movement again from the beginning.
    SetText(text + "!");
    EXPECT_EQ(0, Text().ScrollOffset());
    EXPECT_EQ(0, Send("EndScroll"));
    EXPECT_FALSE(Text().IsScrolling());
}

TEST_F(StaticTest, AMarqueeWhoseTextFitsStandsStill) {
    Load(StaticXml(300, kFont, "<TextAlign Align='right'/>"));
    SetText("Short");
    Send("StartScroll", MAKELONG(2, 10), 0);
    skin.Paint(dib.DC());
    // -1 stands for a text that fits and does not move, as opposed to 0, the start of a movement.
    // Both checks for it come after a paint.
    EXPECT_EQ(-1, Text().ScrollOffset());
    const int width = probe.Width("Short");
    // A marquee at rest still follows the item's alignment, here to the right.
    EXPECT_GE(test::FindInk(dib, RECT{0, 0, 400, 60}, kBack).left, 310 - width);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 80)
        test::PumpMessages();
    EXPECT_EQ(-1, Text().ScrollOffset()) << "the ticks leave it alone";

    // A text too wide for the item moves again, from the start.
    SetText("A text that no longer fits in the three hundred pixels of this item at all");
    EXPECT_EQ(0, Text().ScrollOffset());
    // Fit mode shortens it instead, so it fits and stands still.
    Send("FitSize", 1);
    skin.Paint(dib.DC());
    EXPECT_EQ(-1, Text().ScrollOffset());
}

TEST_F(StaticTest, StartScrollTogglesAndTheLoadKeepsItsMarqueeRunning) {
    const std::string marquee = "<Font Size='16' Color='FFFFFF' ScrollElapse='100' "
                                "ScrollAmount='2'/>";
    Load(StaticXml(100, marquee));
    EXPECT_TRUE(Text().IsScrolling());
    // Reloads of the same file leave it running.
    Load(StaticXml(100, marquee));
    EXPECT_TRUE(Text().IsScrolling());
    Load(StaticXml(100, marquee));
    EXPECT_TRUE(Text().IsScrolling());

    // The host's own command toggles.
    EXPECT_EQ(0, Send("StartScroll", MAKELONG(1, 50), 0));
    EXPECT_FALSE(Text().IsScrolling());
    EXPECT_EQ(0, Send("StartScroll", MAKELONG(1, 50), 0));
    EXPECT_TRUE(Text().IsScrolling());

    for (const char* font :
         {"<Font Size='16' ScrollElapse='100'/>", "<Font Size='16' ScrollAmount='2'/>",
          "<Font Size='16' ScrollElapse='0' ScrollAmount='2'/>"}) {
        // Stops the marquee first, since a reload would leave a running one alone. Each of these
        // fonts lacks a value or has an interval of 0, so the load must not start a new one.
        Send("EndScroll");
        Load(StaticXml(100, font));
        EXPECT_FALSE(Text().IsScrolling()) << font;
    }
}

TEST_F(StaticTest, CommandsAnswerAsTheyShould) {
    Load(StaticXml(100, kFont));
    struct Case {
        const char* command;
        DWORD a;
        int expected;
    };
    // Names match in any case, as "settext" shows. The answer 0 does not mean failure: "FitSize"
    // and "EndScroll" give it just as an unknown command does.
    const Case cases[] = {
        {"SetText", 0, 0},           {"settext", Arg("x"), 1}, {"Enable", 1, 1},
        {"FitSize", 1, 0},           {"EndScroll", 0, 0},      {"Unknown", 0, 0},
        {"SetToolTip", Arg("t"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Send(c.command, c.a)) << c.command;
    EXPECT_EQ("x", Text().Text());
    RECT r{};
    EXPECT_EQ(1, Send("GetRect", Arg(&r))) << "the base commands come first";
    EXPECT_EQ(10, r.left);
}

TEST_F(StaticTest, NoTimerOutlivesItsItem) {
    const std::string marquee = "<Font Size='16' ScrollElapse='10' ScrollAmount='1'/>";
    Load(StaticXml(50, marquee));
    // The item's address is taken as its timer's id. It has to be read before the reload, because
    // Text() throws once the item is gone.
    const auto id = reinterpret_cast<UINT_PTR>(&Text());
    // A reload that no longer names the item drops it, and its timer with it.
    Load("<Item name='other'/>");
    // KillTimer fails when no such timer exists, so FALSE means that the item removed its own.
    EXPECT_FALSE(KillTimer(host.Handle(), id));
    const DWORD start = GetTickCount();
    // Pumps for several of the 10 ms intervals, so that a tick still queued for the dropped item
    // would be delivered here.
    while (GetTickCount() - start < 50)
        test::PumpMessages();

    Load(StaticXml(50, marquee));
    const auto again = reinterpret_cast<UINT_PTR>(&Text());
    skin.Destroy();
    // The same must hold when the whole skin is destroyed while the window lives on.
    EXPECT_FALSE(KillTimer(host.Handle(), again));
}

} // namespace
