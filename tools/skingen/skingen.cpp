// Draws the images of the bundled sample skin and writes them as 24-bit BMP files.
//
// Usage: skingen [folder]   (default: samples/default)
//
// Writes images.bmp (a sheet of artwork that skin.xml cuts into named images), shape.bmp
// (the window outline), editor.bmp (the hosted editor's background), playlist.bmp (the
// playlist's panel) and the frame's cursors move.cur and size.cur, then prints the sheet's cut
// list in the form skin.xml uses, so the two can be kept in step when the artwork moves.

#include "BmpWriter.h"
#include "CurWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Runs draw(x, y, cx, cy) for every pixel, with (cx, cy) the pixel's centre.
template <typename Draw> Image Paint(int width, int height, Draw draw) {
    Image image(width, height, kKey);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Set(x, y, draw(x, y, x + 0.5, y + 0.5));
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

Image VerticalGradient(int width, int height, Rgb top, Rgb bottom) {
    return Paint(width, height, [&](int, int y, double, double) {
        return Mix(top, bottom, static_cast<double>(y) / (height - 1));
    });
}

// A glossy bar: a light top line, a gradient body and a dark bottom line.
Image BarGradient(Rgb highlight, Rgb top, Rgb bottom, Rgb shadow) {
    const int height = 24;
    return Paint(8, height, [&](int, int y, double, double) {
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
Image StripeTile(Rgb edge, Rgb light, Rgb dark) {
    return Paint(8, 24, [&](int x, int y, double, double) {
        if (y == 0) {
            return edge;
        }
        return ((x + y) / 4) % 2 ? light : dark;
    });
}

// Dot-matrix cells of 4 x 4 pixels whose brightness alternates like a checker board.
Image LcdTile() {
    return Paint(8, 8, [](int x, int y, double, double) {
        if (x % 4 == 3 || y % 4 == 3) {
            return Rgb{10, 24, 18};
        }
        return ((x / 4 + y / 4) % 2) ? Rgb{24, 60, 42} : Rgb{30, 76, 54};
    });
}

// A round orange badge with a play triangle, on the key colour.
Image Logo() {
    return Paint(32, 32, [](int, int, double px, double py) {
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
Image CloseBadge() {
    const double w = 24;
    const double h = 16;
    return Paint(24, 16, [&](int, int y, double px, double py) {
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
Image SpeakerArt() {
    return Paint(64, 64, [](int x, int y, double px, double py) {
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
Image LevelBars() {
    static const int kLevels[8] = {9, 13, 7, 15, 11, 5, 10, 12};
    return Paint(48, 32, [](int x, int y, double, double) {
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
Image Shape() {
    const double w = 100;
    const double h = 75;
    return Paint(100, 75, [&](int x, int y, double px, double py) {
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
Image ListPanel() {
    return Paint(8, 64, [](int, int y, double, double) {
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

std::vector<SheetEntry> SheetEntries() {
    return {
        {"art", 0, 0, SpeakerArt()},
        {"logo", 64, 0, Logo()},
        {"close", 64, 32, CloseBadge()},
        {"lcd", 88, 32, LcdTile()},
        {"eq", 96, 0, LevelBars()},
        {"bgBase", 96, 32, VerticalGradient(8, 32, Rgb{42, 54, 92}, Rgb{14, 18, 34})},
        {"bgAlt", 104, 32, VerticalGradient(8, 32, Rgb{24, 88, 90}, Rgb{8, 30, 34})},
        {"titleBase", 112, 32,
         BarGradient(Rgb{156, 176, 216}, Rgb{96, 114, 166}, Rgb{44, 56, 96}, Rgb{10, 12, 24})},
        {"titleAlt", 120, 32,
         BarGradient(Rgb{252, 214, 130}, Rgb{226, 156, 56}, Rgb{150, 90, 20}, Rgb{40, 22, 4})},
        {"statusBase", 128, 32, StripeTile(Rgb{78, 90, 126}, Rgb{36, 42, 64}, Rgb{28, 32, 50})},
        {"statusAlt", 136, 32, StripeTile(Rgb{90, 170, 160}, Rgb{24, 70, 70}, Rgb{18, 52, 54})},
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
Image EditorTile() {
    return Paint(16, 16, [](int x, int y, double, double) {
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
    return WriteImage(folder / "editor.bmp", EditorTile()) &&
           WriteCursor((folder / "move.cur").string(), 15, 15, OutlinedShape(MoveArrows)) &&
           WriteCursor((folder / "size.cur").string(), 15, 15, OutlinedShape(DiagonalArrow));
}

// ---- end of frame and editor ----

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

    const std::vector<SheetEntry> entries = SheetEntries();
    Image sheet(144, 64, Rgb{0, 0, 0});
    for (const SheetEntry& entry : entries) {
        sheet.Paste(entry.image, entry.left, entry.top);
    }

    if (!WriteImage(folder / "images.bmp", sheet) || !WriteImage(folder / "shape.bmp", Shape()) ||
        !WriteFrameAndEditorFiles(folder) ||
        !WriteImage(folder / "playlist.bmp", ListPanel())) {
        std::fprintf(stderr, "skingen: cannot write the images into %s\n", folder.string().c_str());
        return 1;
    }

    for (const SheetEntry& entry : entries) {
        std::printf("<Image Name=\"%s\" left=\"%d\" top=\"%d\" width=\"%d\" height=\"%d\"/>\n",
                    entry.name, entry.left, entry.top, entry.image.Width(), entry.image.Height());
    }
    std::printf("playlist.bmp: <Image Name=\"listPanel\"/>\n");
    return 0;
}
