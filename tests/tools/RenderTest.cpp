// quorva-render on the sample skin: a script of clicks, commands and a
// double-click gives the notifications a host gets, and pictures whose
// pixels are those of the skin's images.
#include "ChildProcess.h"
#include "TestSupport.h"
#include "WicImage.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <fstream>
#include <string>

namespace {

const std::string kSample = WindowsPath(QUORVA_SAMPLE_DIR);

class RenderTest : public testing::Test {
  protected:
    // The number of pixels of the picture's w x h block at (x, y) that differ
    // from the sheet's block at (sx, sy).
    static int Differences(const DecodedImage& picture, int x, int y, const DecodedImage& sheet,
                           int sx, int sy, int w, int h) {
        // Each mismatch adds 1, because the bool converts to int. A 28 x 24 block gives from 0 to
        // 672, and 0 means that the two blocks are identical.
        int wrong = 0;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i)
                wrong += picture.Rgb(x + i, y + j) != sheet.Rgb(sx + i, sy + j);
        }
        return wrong;
    }

    // Members are built in order of declaration and destroyed in reverse, so this one outlives
    // m_dir and covers the whole test body, including its ReadImage calls.
    test::ComApartment m_com;
    test::TempDir m_dir;
};

// Checks two moments of one run: the shot taken in the middle of the script, while the pointer
// rests on "play", and the final picture after all steps.
TEST_F(RenderTest, ReplaysAScriptOnTheSampleSkin) {
    const std::string hover = m_dir / "hover.png";
    // The points are the middles of 28 x 24 buttons: "prev" starts at (10, 344), so its middle is
    // (10 + 14, 344 + 12) = (24, 356), and "play" at (42, 344) gives (56, 356).
    const std::string script =
        m_dir.Write("steps.txt", "# the transport buttons of the sample\n"
                                 "move 24 356\n"
                                 "down 24 356\n"
                                 "up 24 356\n"
                                 "move 56 356\n"
                                 "shot " +
                                     hover +
                                     "\n"
                                     "down 56 356\n"
                                     "up 56 356\n"
                                     "command play SetIndex 1 0\n"
                                     "command playlist InsertItem 0 \"first\"\n"
                                     "command playlist InsertItem 1 \"second\"\n"
                                     "dblclick 40 110\n"
                                     "wait 50\n");
    const std::string out = m_dir / "out.png";
    ChildProcess render(WindowsPath(QUORVA_RENDER_EXE) + " skin.xml \"" + out +
                            "\" --size 460x400 --script \"" + script + "\"",
                        kSample);
    ASSERT_TRUE(render.Started());
    ASSERT_EQ(render.Wait(60000), 0) << render.Output();
    // The whole text is compared, so order counts too: the hover picture is written after the
    // click on "prev" and before the one on "play". The double-click reports 1, the index at which
    // "second" was inserted.
    EXPECT_EQ(render.Output(), "skin loaded: skin.xml\n"
                               "prev: OnClick (0, 0)\n"
                               "wrote " +
                                   hover +
                                   "\n"
                                   "play: OnClick (0, 0)\n"
                                   "play SetIndex -> 1\n"
                                   "playlist InsertItem -> 1\n"
                                   "playlist InsertItem -> 1\n"
                                   "playlist: OnSelectedChanged (0, 0)\n"
                                   "playlist: OnSelectedChanged (0, 0)\n"
                                   "playlist: OnDblClk (1, 0)\n"
                                   "wrote " +
                                   out + "\n");

    DecodedImage controls;
    ASSERT_TRUE(ReadImage(kSample + "\\controls.bmp", controls));
    DecodedImage picture;
    ASSERT_TRUE(ReadImage(hover, picture));
    // Checked before any pixel is compared, since the fixed coordinates below only fit a 460 x 400
    // picture.
    ASSERT_EQ(picture.width, 460);
    ASSERT_EQ(picture.height, 400);
    // "play" at (42, 344) under the pointer: its hover image; "prev" clicked: its normal one.
    EXPECT_EQ(Differences(picture, 42, 344, controls, 196, 0, 28, 24), 0);
    EXPECT_EQ(Differences(picture, 10, 344, controls, 0, 0, 28, 24), 0);
    // Reuses the same object, so from here on the comparisons are with the final picture. The
    // expected block moves from x = 196 to x = 252 in the sheet, two widths of 28 further.
    ASSERT_TRUE(ReadImage(out, picture));
    // The host's answer: the pause state.
    EXPECT_EQ(Differences(picture, 42, 344, controls, 252, 0, 28, 24), 0);
    // The shape cuts the corners away: the checkerboard shows there.
    EXPECT_EQ(picture.Rgb(0, 0), 0xF0F0F0u);
    // The centre of the 460 x 400 picture. Without this check, a picture filled with the corner's
    // colour would pass.
    EXPECT_NE(picture.Rgb(230, 200), 0xF0F0F0u);
}

// The exit code tells the failures apart: 2 for a bad script or command line, 1 when the skin
// can't be loaded or a picture can't be written.
TEST_F(RenderTest, RefusesWrongScriptsAndSkins) {
    // The first step is one that the other test uses with success, so the refusal comes from the
    // unknown word "jump".
    const std::string script = m_dir.Write("steps.txt", "move 1 2\njump 3 4\n");
    ChildProcess wrongStep(WindowsPath(QUORVA_RENDER_EXE) + " skin.xml \"" + (m_dir / "a.png") +
                               "\" --script \"" + script + "\"",
                           kSample);
    EXPECT_EQ(wrongStep.Wait(60000), 2);
    ChildProcess missing(WindowsPath(QUORVA_RENDER_EXE) + " none.xml \"" + (m_dir / "b.png") + "\"",
                         kSample);
    EXPECT_EQ(missing.Wait(60000), 1);
    EXPECT_NE(missing.Output().find("skin failed to load"), std::string::npos) << missing.Output();
    // The path is quoted because the folder name contains spaces. The test doesn't create that
    // folder, so the step itself is valid and only the writing fails.
    const std::string unwritable =
        m_dir.Write("shot.txt", "shot \"" + (m_dir / "no such folder\\x.png") + "\"\n");
    ChildProcess cannotWrite(WindowsPath(QUORVA_RENDER_EXE) + " skin.xml \"" + (m_dir / "c.png") +
                                 "\" --script \"" + unwritable + "\"",
                             kSample);
    EXPECT_EQ(cannotWrite.Wait(60000), 1);
    EXPECT_NE(cannotWrite.Output().find("could not write"), std::string::npos)
        << cannotWrite.Output();
    // Leaves out the picture's path, which the other runs give after the skin.
    ChildProcess usage(WindowsPath(QUORVA_RENDER_EXE) + " skin.xml", kSample);
    EXPECT_EQ(usage.Wait(60000), 2);
}

} // namespace
