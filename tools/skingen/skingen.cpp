// Draws the images of the bundled sample skin and writes them as BMP files: 24-bit ones, the
// main sheets also at 200 % for high-DPI displays, and one 32-bit BMP with alpha.
//
// Usage: skingen [folder]   (default: samples/default)
//
// Writes images.bmp (a sheet of artwork that skin.xml cuts into named images), shape.bmp
// (the window outline), controls.bmp (a sheet of media-player controls), editor.bmp (the
// hosted editor's background), playlist.bmp (the playlist's panel), the frame's cursors
// move.cur and size.cur, the 200 % sheets images200.bmp and controls200.bmp (the same layout
// at twice the size), glow.bmp with glow200.bmp (a soft glow with an alpha channel) and
// panel.bmp (the soft-edged panel of the layered sample, layered.xml), then prints the
// sheets' cut lists in the form skin.xml uses, so the two can be kept in step when the
// artwork moves.

#include "BmpWriter.h"
#include "CurWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

// Pixels of this colour are cut away by the skin's "transparent" colour FF00FF.
constexpr Rgb kKey{255, 0, 255};

Rgb Mix(Rgb from, Rgb to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

class Image {
  public:
    Image(int width, int height, Rgb fill)
        : m_width(width), m_height(height),
          m_pixels(static_cast<std::size_t>(width) * height, fill) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    Rgb At(int x, int y) const { return m_pixels[Index(x, y)]; }
    void Set(int x, int y, Rgb colour) { m_pixels[Index(x, y)] = colour; }

    void Paste(const Image& source, int left, int top) {
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x) {
                Set(left + x, top + y, source.At(x, y));
            }
        }
    }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * m_width + static_cast<std::size_t>(x);
    }

    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// Runs draw(x, y, cx, cy) for every pixel of a width x height image drawn at that scale
// (1 for the 1x sheets, 2 for the 200 % ones): (x, y) is the 1x pixel it falls in and
// (cx, cy) its centre in 1x coordinates, so shapes come out finer at 2x.
template <typename Draw> Image Paint(int scale, int width, int height, Draw draw) {
    Image image(width * scale, height * scale, kKey);
    for (int y = 0; y < height * scale; ++y) {
        for (int x = 0; x < width * scale; ++x) {
            image.Set(x, y, draw(x / scale, y / scale, (x + 0.5) / scale, (y + 0.5) / scale));
        }
    }
    return image;
}

// Whether the point lies in a width x height rectangle at the origin whose corners are rounded
// with the given radius.
bool InRoundedRect(double px, double py, double width, double height, double radius) {
    const double nx = std::clamp(px, radius, width - radius);
    const double ny = std::clamp(py, radius, height - radius);
    return std::hypot(px - nx, py - ny) <= radius;
}

// A pixel is on the rim when it is inside the shape but not inside the shape shrunk by one.
bool OnRoundedRim(double px, double py, double width, double height, double radius) {
    return InRoundedRect(px, py, width, height, radius) &&
           !InRoundedRect(px - 1, py - 1, width - 2, height - 2, radius - 1);
}

Image VerticalGradient(int scale, int width, int height, Rgb top, Rgb bottom) {
    return Paint(scale, width, height, [&](int, int y, double, double) {
        return Mix(top, bottom, static_cast<double>(y) / (height - 1));
    });
}

// A glossy bar: a light top line, a gradient body and a dark bottom line.
Image BarGradient(int scale, Rgb highlight, Rgb top, Rgb bottom, Rgb shadow) {
    const int height = 24;
    return Paint(scale, 8, height, [&](int, int y, double, double) {
        if (y == 0) {
            return highlight;
        }
        if (y == height - 1) {
            return shadow;
        }
        return Mix(top, bottom, (y - 1) / static_cast<double>(height - 3));
    });
}

// Diagonal stripes whose period equals the tile width, so tiled copies join seamlessly.
Image StripeTile(int scale, Rgb edge, Rgb light, Rgb dark) {
    return Paint(scale, 8, 24, [&](int x, int y, double, double) {
        if (y == 0) {
            return edge;
        }
        return ((x + y) / 4) % 2 ? light : dark;
    });
}

// Dot-matrix cells of 4 x 4 pixels whose brightness alternates like a checker board.
Image LcdTile(int scale) {
    return Paint(scale, 8, 8, [](int x, int y, double, double) {
        if (x % 4 == 3 || y % 4 == 3) {
            return Rgb{10, 24, 18};
        }
        return ((x / 4 + y / 4) % 2) ? Rgb{24, 60, 42} : Rgb{30, 76, 54};
    });
}

// A round orange badge with a play triangle, on the key colour.
Image Logo(int scale) {
    return Paint(scale, 32, 32, [](int, int, double px, double py) {
        const double d = std::hypot(px - 16, py - 16);
        if (d > 15) {
            return kKey;
        }
        if (d > 13.5) {
            return Rgb{110, 50, 12};
        }
        // Triangle (11,9) (11,23) (23,16): right of the left edge and inside both slanted edges.
        const bool inTriangle =
            px >= 11 && (py - 9) >= (px - 11) * 7.0 / 12.0 && (23 - py) >= (px - 11) * 7.0 / 12.0;
        if (inTriangle) {
            return Rgb{255, 250, 236};
        }
        return Mix(Rgb{255, 216, 112}, Rgb{214, 100, 20}, std::hypot(px - 12, py - 11) / 18);
    });
}

// A red pill with a white cross, its rounded corners on the key colour.
Image CloseBadge(int scale) {
    const double w = 24;
    const double h = 16;
    return Paint(scale, 24, 16, [&](int, int y, double px, double py) {
        if (!InRoundedRect(px, py, w, h, 5)) {
            return kKey;
        }
        if (OnRoundedRim(px, py, w, h, 5)) {
            return Rgb{112, 24, 24};
        }
        const double dx = px - 12;
        const double dy = py - 8;
        const bool cross = std::fabs(dx) <= 4.5 && std::fabs(dy) <= 4.5 &&
                           (std::fabs(dx - dy) <= 1.0 || std::fabs(dx + dy) <= 1.0);
        if (cross) {
            return Rgb{255, 240, 236};
        }
        return Mix(Rgb{238, 96, 80}, Rgb{168, 40, 36}, y / (h - 1));
    });
}

// A framed square with a speaker cone: rings around a glossy cap.
Image SpeakerArt(int scale) {
    return Paint(scale, 64, 64, [](int x, int y, double px, double py) {
        if (x == 0 || y == 0 || x == 63 || y == 63) {
            return Rgb{84, 96, 140};
        }
        if (x == 1 || y == 1 || x == 62 || y == 62) {
            return Rgb{40, 46, 72};
        }
        const double d = std::hypot(px - 32, py - 32);
        if (d > 28) {
            return Rgb{22, 26, 44};
        }
        if (d > 26.8) {
            return Rgb{120, 140, 200};
        }
        if (d < 8) {
            return Mix(Rgb{196, 236, 255}, Rgb{60, 140, 206}, std::hypot(px - 29, py - 29) / 9);
        }
        if (std::fmod(d, 6.0) < 1.0) {
            return Rgb{92, 120, 180};
        }
        return Mix(Rgb{70, 92, 144}, Rgb{28, 34, 58}, d / 27);
    });
}

// Eight level bars made of LED segments, green at the bottom, then yellow, then red.
Image LevelBars(int scale) {
    static const int kLevels[8] = {9, 13, 7, 15, 11, 5, 10, 12};
    return Paint(scale, 48, 32, [](int x, int y, double, double) {
        const Rgb background{12, 14, 22};
        const int column = x % 6;
        if (column == 0 || column == 5 || y % 2 == 1) {
            return background;
        }
        const int segment = (30 - y) / 2;
        if (segment >= kLevels[x / 6]) {
            return Rgb{28, 40, 34};
        }
        if (segment >= 12) {
            return Rgb{240, 80, 60};
        }
        return segment >= 8 ? Rgb{240, 210, 70} : Rgb{70, 220, 100};
    });
}

// The window outline at a quarter of the 400 x 300 client size (the border item stretches it):
// rounded corners and a notch in the middle of the bottom edge are the key colour.
Image Shape(int scale) {
    const double w = 100;
    const double h = 75;
    return Paint(scale, 100, 75, [&](int x, int y, double px, double py) {
        const bool notch = (y == 74 && x >= 40 && x < 60) || (y == 73 && x >= 41 && x < 59);
        if (notch || !InRoundedRect(px, py, w, h, 6)) {
            return kKey;
        }
        return OnRoundedRim(px, py, w, h, 6) ? Rgb{96, 104, 140} : Rgb{32, 34, 48};
    });
}

// ---- playlist ------------------------------------------------------------

// The playlist's panel, stretched behind its rows: a dark blue gradient with a
// lighter rim at the top and a faint line at the bottom.
Image ListPanel(int scale) {
    return Paint(scale, 8, 64, [](int, int y, double, double) {
        if (y == 0) {
            return Rgb{70, 84, 128};
        }
        if (y == 63) {
            return Rgb{40, 48, 76};
        }
        return Mix(Rgb{18, 22, 40}, Rgb{10, 12, 24}, y / 62.0);
    });
}

struct SheetEntry {
    const char* name;
    int left;
    int top;
    Image image;
};

std::vector<SheetEntry> SheetEntries(int scale) {
    return {
        {"art", 0, 0, SpeakerArt(scale)},
        {"logo", 64, 0, Logo(scale)},
        {"close", 64, 32, CloseBadge(scale)},
        {"lcd", 88, 32, LcdTile(scale)},
        {"eq", 96, 0, LevelBars(scale)},
        {"bgBase", 96, 32, VerticalGradient(scale, 8, 32, Rgb{42, 54, 92}, Rgb{14, 18, 34})},
        {"bgAlt", 104, 32, VerticalGradient(scale, 8, 32, Rgb{24, 88, 90}, Rgb{8, 30, 34})},
        {"titleBase", 112, 32,
         BarGradient(scale, Rgb{156, 176, 216}, Rgb{96, 114, 166}, Rgb{44, 56, 96},
                     Rgb{10, 12, 24})},
        {"titleAlt", 120, 32,
         BarGradient(scale, Rgb{252, 214, 130}, Rgb{226, 156, 56}, Rgb{150, 90, 20},
                     Rgb{40, 22, 4})},
        {"statusBase", 128, 32,
         StripeTile(scale, Rgb{78, 90, 126}, Rgb{36, 42, 64}, Rgb{28, 32, 50})},
        {"statusAlt", 136, 32,
         StripeTile(scale, Rgb{90, 170, 160}, Rgb{24, 70, 70}, Rgb{18, 52, 54})},
    };
}

bool WriteImage(const std::filesystem::path& path, const Image& image) {
    return WriteBmp(path.string(), image.Width(), image.Height(), [&image](int x, int y) {
        const Rgb p = image.At(x, y);
        return static_cast<std::uint32_t>(p.r | p.g << 8 | p.b << 16);
    });
}

// ---- Frame and editor: the hosted editor's background and the frame's cursors ----

// Faint diagonal hatching on dark green, tiled behind the hosted edit control.
Image EditorTile(int scale) {
    return Paint(scale, 16, 16, [](int x, int y, double, double) {
        return (x + y) % 8 == 0 ? Rgb{26, 52, 40} : Rgb{12, 26, 20};
    });
}

// A cursor of a shape given around the pixel (15, 15), its hot spot: the
// shape white, outlined in black.
CursorPicture OutlinedShape(std::function<bool(int dx, int dy)> inside) {
    return [inside](int x, int y) {
        const int dx = x - 15;
        const int dy = y - 15;
        if (inside(dx, dy)) {
            return CursorPixel::White;
        }
        for (int ny = -1; ny <= 1; ++ny) {
            for (int nx = -1; nx <= 1; ++nx) {
                if (inside(dx + nx, dy + ny)) {
                    return CursorPixel::Black;
                }
            }
        }
        return CursorPixel::Transparent;
    };
}

// Four arrows out of the centre: the title bar's cursor.
bool MoveArrows(int dx, int dy) {
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    const bool shafts = (ax <= 1 && ay <= 10) || (ay <= 1 && ax <= 10);
    const bool verticalHeads = ay >= 7 && ay <= 11 && ax <= 11 - ay;
    const bool horizontalHeads = ax >= 7 && ax <= 11 && ay <= 11 - ax;
    return shafts || verticalHeads || horizontalHeads;
}

// A double arrow from the top-left to the bottom-right: the resize areas' cursor.
bool DiagonalArrow(int dx, int dy) {
    const bool shaft = std::abs(dx - dy) <= 1 && std::abs(dx + dy) <= 14;
    const bool topLeftHead = dx >= -10 && dy >= -10 && dx + dy <= -13;
    const bool bottomRightHead = dx <= 10 && dy <= 10 && dx + dy >= 13;
    return shaft || topLeftHead || bottomRightHead;
}

// editor.bmp, move.cur and size.cur, which skin.xml names directly.
bool WriteFrameAndEditorFiles(const std::filesystem::path& folder) {
    return WriteImage(folder / "editor.bmp", EditorTile(1)) &&
           WriteCursor((folder / "move.cur").string(), 15, 15, OutlinedShape(MoveArrows)) &&
           WriteCursor((folder / "size.cur").string(), 15, 15, OutlinedShape(DiagonalArrow));
}

// ---- end of frame and editor ----

// ---- Media-player controls: controls.bmp --------------------------------------------------
//
// Buttons, a play/pause toggle, menu bar buttons and three sliders, each control in its normal,
// hover and pressed looks. Everything but the thumbs is opaque, drawn on the flat colour of
// the transport panel behind the controls (or the title bar's gradient for the menu bar), so
// that a control that redraws itself leaves no trace of its previous look.

constexpr Rgb kPanel{28, 34, 56};
constexpr int kSheetWidth = 400;

enum class Look { Normal, Over, Down };

// Whether the point lies in the triangle (a, b, c), in either winding.
bool InTriangle(double px, double py, double ax, double ay, double bx, double by, double cx,
                double cy) {
    const auto side = [&](double x1, double y1, double x2, double y2) {
        return (px - x2) * (y1 - y2) - (x1 - x2) * (py - y2);
    };
    const double d1 = side(ax, ay, bx, by);
    const double d2 = side(bx, by, cx, cy);
    const double d3 = side(cx, cy, ax, ay);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// A glyph is a set of pixels given by their centres, relative to the image.
using Glyph = std::function<bool(double px, double py)>;

// A rounded 28 x 24 button face on the panel colour with a light glyph; pressed, it is darker
// and the glyph sits one pixel lower and to the right.
Image TransportButton(int scale, Look look, const Glyph& glyph) {
    const double w = 28;
    const double h = 24;
    const double shift = look == Look::Down ? 1 : 0;
    const Rgb top = look == Look::Over   ? Rgb{118, 140, 206}
                    : look == Look::Down ? Rgb{44, 54, 92}
                                         : Rgb{80, 96, 150};
    const Rgb bottom = look == Look::Over   ? Rgb{64, 80, 140}
                       : look == Look::Down ? Rgb{70, 84, 130}
                                            : Rgb{40, 50, 86};
    return Paint(scale, 28, 24, [&](int, int y, double px, double py) {
        if (!InRoundedRect(px, py, w, h, 5)) {
            return kPanel;
        }
        if (OnRoundedRim(px, py, w, h, 5)) {
            return Rgb{14, 16, 28};
        }
        if (glyph(px - shift, py - shift)) {
            return look == Look::Over ? Rgb{255, 255, 255} : Rgb{226, 232, 248};
        }
        return Mix(top, bottom, y / (h - 1));
    });
}

bool PlayGlyph(double px, double py) {
    return InTriangle(px, py, 10, 6, 10, 18, 20, 12);
}

bool PauseGlyph(double px, double py) {
    return py >= 6 && py <= 18 && ((px >= 9 && px <= 12) || (px >= 16 && px <= 19));
}

// A bar and two triangles pointing to the start, or mirrored to the end.
bool SkipGlyph(double px, double py, bool toEnd) {
    const double x = toEnd ? 28 - px : px;
    return (x >= 6 && x <= 8 && py >= 7 && py <= 17) || InTriangle(x, py, 8, 12, 15, 7, 15, 17) ||
           InTriangle(x, py, 14, 12, 21, 7, 21, 17);
}

// Letters of a 5 x 7 pixel font, enough for the menu bar.
const char* LetterRows(char letter) {
    switch (letter) {
    case 'E':
        return "11111100001000011110100001000011111";
    case 'F':
        return "11111100001000011110100001000010000";
    case 'H':
        return "10001100011000111111100011000110001";
    case 'I':
        return "01110001000010000100001000010001110";
    case 'L':
        return "10000100001000010000100001000011111";
    case 'P':
        return "11110100011000111110100001000010000";
    case 'V':
        return "10001100011000110001010100101000100";
    case 'W':
        return "10001100011000110101101011101110001";
    default:
        return "00000000000000000000000000000000000";
    }
}

// Whether pixel (x, y) of a word written from (left, top) is set; one column between letters.
bool InWord(const std::string& word, int left, int top, int x, int y) {
    const int column = x - left;
    const int row = y - top;
    if (column < 0 || row < 0 || row >= 7 || column >= static_cast<int>(word.size()) * 6) {
        return false;
    }
    if (column % 6 == 5) {
        return false;
    }
    return LetterRows(word[column / 6])[row * 5 + column % 6] == '1';
}

// A 40 x 16 menu bar button over rows 4 to 19 of the title bar: the bar itself with the word,
// a lighter rounded plate when hovered, a darker one when pressed.
Image MenuBarButton(int scale, const std::string& word, Look look) {
    // Read at 1x: the button takes the bar's colour of its row.
    const Image bar =
        BarGradient(1, Rgb{156, 176, 216}, Rgb{96, 114, 166}, Rgb{44, 56, 96}, Rgb{10, 12, 24});
    const int left = (40 - (static_cast<int>(word.size()) * 6 - 1)) / 2;
    return Paint(scale, 40, 16, [&](int x, int y, double px, double py) {
        const bool plate = look != Look::Normal && InRoundedRect(px, py, 40, 16, 4);
        if (InWord(word, left, 5, x, y)) {
            return look == Look::Down ? Rgb{255, 214, 120} : Rgb{240, 244, 255};
        }
        if (plate) {
            return look == Look::Over ? Mix(Rgb{140, 160, 214}, Rgb{90, 108, 170}, y / 15.0)
                                      : Mix(Rgb{30, 38, 70}, Rgb{52, 64, 110}, y / 15.0);
        }
        return bar.At(0, y + 4);
    });
}

// A horizontal groove on the panel: rows top to top + 3 in the groove colour, with a dark line
// above and a light one below.
Rgb GrooveRow(int y, int top, Rgb groove) {
    if (y == top - 1) {
        return Rgb{10, 12, 20};
    }
    if (y >= top && y < top + 4) {
        return groove;
    }
    if (y == top + 4) {
        return Rgb{70, 80, 112};
    }
    return kPanel;
}

// Volume track k of 4: the groove warms up with the volume.
Image VolumeTrack(int scale, int k) {
    const Rgb groove = Mix(Rgb{16, 20, 34}, Rgb{120, 70, 20}, k / 3.0 * 0.6);
    return Paint(scale, 100, 12,
                 [&](int, int y, double, double) { return GrooveRow(y, 4, groove); });
}

constexpr Rgb kVolumeLit{250, 170, 60};

// The rounded ends of the volume groove: the start lit, as the passed track before it, the end
// dark.
Image VolumeCap(int scale, bool start) {
    return Paint(scale, 6, 12, [&](int, int y, double px, double py) {
        const double cx = start ? 5.5 : 0.5;
        if (y < 3 || y > 8 || std::hypot(px - cx, (py - 6) * 1.4) > 4.5) {
            return kPanel;
        }
        return start ? kVolumeLit : Rgb{16, 20, 34};
    });
}

Image GrooveTile(int scale, int width, int height, int top, Rgb groove) {
    return Paint(scale, width, height,
                 [&](int, int y, double, double) { return GrooveRow(y, top, groove); });
}

// A round knob on the key colour, drawn with the thumb's transparent colour.
Image Knob(int scale, int width, int height, bool pressed) {
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    return Paint(scale, width, height, [&](int, int, double px, double py) {
        const double d = std::hypot((px - rx) / rx, (py - ry) / ry);
        if (d > 1) {
            return kKey;
        }
        if (d > 0.8) {
            return Rgb{20, 22, 34};
        }
        const Rgb light = pressed ? Rgb{250, 190, 90} : Rgb{236, 240, 250};
        const Rgb dark = pressed ? Rgb{170, 100, 30} : Rgb{130, 140, 170};
        return Mix(light, dark, std::hypot(px - rx * 0.7, py - ry * 0.6) / (rx + ry));
    });
}

// A diamond on the key colour: the seek bar's thumb.
Image Diamond(int scale, int size) {
    const double c = size / 2.0;
    return Paint(scale, size, size, [&](int, int, double px, double py) {
        const double d = std::fabs(px - c) + std::fabs(py - c);
        if (d > c) {
            return kKey;
        }
        return d > c - 1.2 ? Rgb{20, 22, 34} : Rgb{120, 230, 160};
    });
}

// A vertical groove on the panel: columns 4 to 7.
Image VerticalGroove(int scale, Rgb groove) {
    return Paint(scale, 12, 8, [&](int x, int, double, double) { return GrooveRow(x, 4, groove); });
}

// The names of the control images, kept for the lifetime of the program.
const char* ControlName(const std::string& name) {
    static std::vector<std::unique_ptr<std::string>> names;
    names.push_back(std::make_unique<std::string>(name));
    return names.back()->c_str();
}

std::vector<SheetEntry> ControlEntries(int scale) {
    std::vector<std::pair<std::string, Image>> images;
    const Look looks[] = {Look::Normal, Look::Over, Look::Down};
    const char* suffixes[] = {"", "Over", "Down"};
    const auto prev = [](double px, double py) { return SkipGlyph(px, py, false); };
    const auto next = [](double px, double py) { return SkipGlyph(px, py, true); };
    for (int i = 0; i < 3; ++i) {
        images.push_back(
            {std::string("prev") + suffixes[i], TransportButton(scale, looks[i], prev)});
    }
    for (int i = 0; i < 3; ++i) {
        images.push_back(
            {std::string("next") + suffixes[i], TransportButton(scale, looks[i], next)});
    }
    for (int i = 0; i < 3; ++i) {
        images.push_back(
            {std::string("play") + suffixes[i], TransportButton(scale, looks[i], PlayGlyph)});
    }
    for (int i = 0; i < 3; ++i) {
        images.push_back(
            {std::string("pause") + suffixes[i], TransportButton(scale, looks[i], PauseGlyph)});
    }
    for (const char* word : {"FILE", "VIEW", "HELP"}) {
        // "FILE" is drawn on menuFile, menuFileOver and menuFileDown.
        std::string name = std::string("menu") + word[0];
        for (const char* c = word + 1; *c != 0; ++c) {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        for (int i = 0; i < 3; ++i) {
            images.push_back({name + suffixes[i], MenuBarButton(scale, word, looks[i])});
        }
    }
    for (int k = 0; k < 4; ++k) {
        images.push_back({"volTrack" + std::to_string(k), VolumeTrack(scale, k)});
    }
    images.push_back({"volStart", VolumeCap(scale, true)});
    images.push_back({"volEnd", VolumeCap(scale, false)});
    images.push_back({"volPassed", GrooveTile(scale, 4, 12, 4, kVolumeLit)});
    images.push_back({"volThumb", Knob(scale, 10, 12, false)});
    images.push_back({"volThumbDown", Knob(scale, 10, 12, true)});
    images.push_back({"seekTrack", GrooveTile(scale, 8, 8, 2, Rgb{16, 20, 34})});
    images.push_back({"seekProgress", GrooveTile(scale, 8, 8, 2, Rgb{70, 84, 120})});
    images.push_back({"seekPassed", GrooveTile(scale, 8, 8, 2, Rgb{80, 200, 130})});
    images.push_back({"seekThumb", Diamond(scale, 8)});
    images.push_back({"bassTrack", VerticalGroove(scale, Rgb{16, 20, 34})});
    images.push_back({"bassPassed", VerticalGroove(scale, Rgb{90, 190, 220})});
    images.push_back({"bassThumb", Knob(scale, 12, 10, false)});

    // Laid out in rows from the top-left corner, a new row when the next image would not fit.
    std::vector<SheetEntry> entries;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (auto& [name, image] : images) {
        // Laid out in 1x pixels, so that the 200 % sheet has the same layout.
        if (x + image.Width() / scale > kSheetWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, image.Height() / scale);
        const int width = image.Width() / scale;
        entries.push_back({ControlName(name), x, y, std::move(image)});
        x += width;
    }
    return entries;
}

// The sheet of those images drawn at that scale, each at its 1x place times the scale, on a
// width x height (1x) sheet.
Image Sheet(int scale, int width, int height, const std::vector<SheetEntry>& entries) {
    Image sheet(width * scale, height * scale, Rgb{0, 0, 0});
    for (const SheetEntry& entry : entries) {
        sheet.Paste(entry.image, entry.left * scale, entry.top * scale);
    }
    return sheet;
}

// A soft orange glow behind the logo, 48 x 48 at 1x: a 32-bit BMP whose fourth byte is straight
// alpha, strong under the 32-pixel badge and fading to nothing at the edge.
bool WriteGlow(const std::filesystem::path& path, int scale) {
    const int size = 48 * scale;
    return WriteBmp32(path.string(), size, size, [scale](int x, int y) {
        const double r = std::hypot((x + 0.5) / scale - 24, (y + 0.5) / scale - 24);
        const double fade = std::clamp((24 - r) / 9, 0.0, 1.0);
        const auto alpha = static_cast<std::uint32_t>(std::lround(230 * std::pow(fade, 1.5)));
        return alpha << 24 | 60u << 16 | 170u << 8 | 255u;
    });
}

// The panel of the layered sample, 300 x 200: a rounded dark-blue body, a touch translucent,
// with a light rim, over a soft shadow that fades to nothing 10 pixels out; a 32-bit BMP
// with straight alpha.
bool WritePanel(const std::filesystem::path& path) {
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;
    static constexpr double kShadow = 10;
    static constexpr double kRadius = 16;
    return WriteBmp32(path.string(), kWidth, kHeight, [](int x, int y) {
        const double px = x + 0.5 - kShadow;
        const double py = y + 0.5 - kShadow;
        const double w = kWidth - 2 * kShadow;
        const double h = kHeight - 2 * kShadow;
        // The distance outside the rounded body (0 inside it).
        const double nx = std::clamp(px, kRadius, w - kRadius);
        const double ny = std::clamp(py, kRadius, h - kRadius);
        const double outside = std::max(0.0, std::hypot(px - nx, py - ny) - kRadius);
        if (outside > 0) {
            const double fade = std::clamp(1 - outside / kShadow, 0.0, 1.0);
            return static_cast<std::uint32_t>(std::lround(120 * fade * fade)) << 24;
        }
        const bool rim = !InRoundedRect(px - 1.5, py - 1.5, w - 3, h - 3, kRadius - 1.5);
        const Rgb body = rim ? Rgb{120, 136, 190} : Mix(Rgb{40, 50, 86}, Rgb{14, 18, 34}, py / h);
        return 232u << 24 | static_cast<std::uint32_t>(body.b) << 16 |
               static_cast<std::uint32_t>(body.g) << 8 | body.r;
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [output folder]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : "samples/default";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "skingen: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    const std::vector<SheetEntry> entries = SheetEntries(1);
    if (!WriteImage(folder / "images.bmp", Sheet(1, 144, 64, entries)) ||
        !WriteImage(folder / "images200.bmp", Sheet(2, 144, 64, SheetEntries(2))) ||
        !WriteImage(folder / "shape.bmp", Shape(1)) || !WriteFrameAndEditorFiles(folder) ||
        !WriteImage(folder / "playlist.bmp", ListPanel(1)) || !WriteGlow(folder / "glow.bmp", 1) ||
        !WriteGlow(folder / "glow200.bmp", 2) || !WritePanel(folder / "panel.bmp")) {
        std::fprintf(stderr, "skingen: cannot write the images into %s\n", folder.string().c_str());
        return 1;
    }

    for (const SheetEntry& entry : entries) {
        std::printf("<Image Name=\"%s\" left=\"%d\" top=\"%d\" width=\"%d\" height=\"%d\"/>\n",
                    entry.name, entry.left, entry.top, entry.image.Width(), entry.image.Height());
    }
    std::printf("playlist.bmp: <Image Name=\"listPanel\"/>\n");

    // The media-player controls: a sheet of their own, controls.bmp.
    const std::vector<SheetEntry> controls = ControlEntries(1);
    int controlsHeight = 0;
    for (const SheetEntry& entry : controls) {
        controlsHeight = std::max(controlsHeight, entry.top + entry.image.Height());
    }
    if (!WriteImage(folder / "controls.bmp", Sheet(1, kSheetWidth, controlsHeight, controls)) ||
        !WriteImage(folder / "controls200.bmp",
                    Sheet(2, kSheetWidth, controlsHeight, ControlEntries(2)))) {
        std::fprintf(stderr, "skingen: cannot write controls.bmp into %s\n",
                     folder.string().c_str());
        return 1;
    }
    std::printf("\ncontrols.bmp:\n");
    for (const SheetEntry& entry : controls) {
        std::printf("<Image Name=\"%s\" left=\"%d\" top=\"%d\" width=\"%d\" height=\"%d\"/>\n",
                    entry.name, entry.left, entry.top, entry.image.Width(), entry.image.Height());
    }
    return 0;
}
