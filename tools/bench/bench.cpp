// Quorva benchmark: how fast this machine paints a full skin, turns a window
// mask into a region, loads a large skin file, sorts a List's rows and
// dispatches a mouse move over a skin of buttons. Prints figures, each with a
// yardstick: a plain operation of the same size, or another figure of the
// same skin; it judges nothing.
//
// The skins and images are generated into a temp folder of their own, which
// is removed at the end.
#include "BmpWriter.h"
#include "Dib.h"
#include "Quorva.h"
#include "BitmapToRegion.h"
#include "ByteBuffer.h"
#include "ListData.h"
#include "Skin.h"
#include "SkinFile.h"
#include "XmlNode.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The size of the shared host window and of the DIBs painted for it. Generated items are placed
// inside it, and FirstDifference assumes it for both of its arguments.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
constexpr int kMaskWidth = 1920;
constexpr int kMaskHeight = 1080;
// The transparent colour of the generated images. The skin texts name it as FF00FF, through Hex or
// written out, so a new value here has to be carried into those literals too.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kPaintItems = 200;
constexpr int kLoadItems = 2000;
constexpr int kLoadFiles = 20;
// The cells form a grid of 4 x 4, and the code that draws and names them uses 4 directly; this
// count and those factors have to change together.
constexpr int kCellsPerFile = 16;
constexpr int kCellSize = 64;
constexpr std::size_t kBigSkinBytes = 16u << 20;
constexpr int kLinesPerComment = 16;
constexpr int kButtonColumns = 20;
constexpr int kButtonRows = 10;

// ---- timing -------------------------------------------------------------

double g_ticksPerMs = 0;

double NowMs() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / g_ticksPerMs;
}

// Written as a braced list in this order at the calls: {5, 30, 500, 2000} means 5 untimed runs,
// then at least 30 and at most 500 timed ones, ending between the two once 2000 ms were timed.
struct Sampling {
    int warmups;
    int minRuns;
    int maxRuns;
    double budgetMs; // stop after minRuns once this much time was spent timing
};

struct Timing {
    double medianMs;
    int runs;
};

// The median of single timed calls of run, after untimed warm-up calls. The
// calls between them (setup) are not timed.
Timing Measure(const Sampling& s, const std::function<void()>& run,
               const std::function<void()>& setup = nullptr) {
    // The warm-up goes through setup as well, because run may depend on the state that setup
    // prepares, such as a fresh List to sort.
    for (int i = 0; i < s.warmups; ++i) {
        if (setup)
            setup();
        run();
    }
    std::vector<double> samples;
    double spent = 0;
    // maxRuns is checked first and holds in any case; the budget counts from minRuns on. With {1,
    // 3, 15, 4000} and runs of 1500 ms the loop ends after three runs, as 4500 ms are spent by
    // then. Time spent in setup does not count towards the budget.
    while (static_cast<int>(samples.size()) < s.maxRuns &&
           (static_cast<int>(samples.size()) < s.minRuns || spent < s.budgetMs)) {
        if (setup)
            setup();
        const double start = NowMs();
        run();
        // GDI may hold drawing calls back in a batch for the thread. Flushing inside the timed
        // span charges them to the run that issued them and not to the next one.
        GdiFlush();
        const double elapsed = NowMs() - start;
        samples.push_back(elapsed);
        spent += elapsed;
    }
    // The median needs sorted samples and at least one of them, so maxRuns must be 1 or more. An
    // even count takes the mean of the middle two: 1, 2, 4 and 9 ms give 3 ms, and the slow
    // outlier has no weight of its own.
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return Timing{median, static_cast<int>(n)};
}

// The median of single WM_PAINTs of the skin into the host DC.
Timing MeasurePaint(CSkin& skin, const QuorvaHostDC& hostDC, const Sampling& s) {
    // The address of hostDC travels in the WPARAM, so the structure and the DCs it names have to
    // stay alive until the last sample is taken. One result variable serves all the calls and its
    // value is not read.
    LRESULT result = 0;
    return Measure(
        s, [&] { skin.OnMessage(WM_PAINT, reinterpret_cast<WPARAM>(&hostDC), 0, &result); });
}

// ---- files --------------------------------------------------------------

class TempFolder {
  public:
    // The process id keeps two running benchmarks apart. GetTempPathA ends its path with a
    // backslash, so the format adds none. An existing folder of that name makes CreateDirectoryA
    // fail; the constructor then throws, the destructor does not run and the files in that folder
    // stay untouched.
    TempFolder() {
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        char name[MAX_PATH];
        std::snprintf(name, sizeof name, "%squorva-bench-%lu", base, GetCurrentProcessId());
        if (!CreateDirectoryA(name, nullptr))
            throw std::runtime_error(std::string("cannot create ") + name);
        m_path = name;
    }
    // A copy would delete the files and the folder in its destructor while the other object still
    // counts on them.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // RemoveDirectoryA takes away an empty folder alone, so the files go first. Just the names
    // registered through Add are deleted: a file written into the folder by another route would
    // keep the folder in place.
    ~TempFolder() {
        for (const std::string& file : m_files)
            DeleteFileA(file.c_str());
        RemoveDirectoryA(m_path.c_str());
    }

    const std::string& Path() const { return m_path; }
    // The full path of a new file in the folder, removed with the folder.
    std::string Add(const std::string& name) {
        // Records the path and creates nothing; the caller writes the file. Registering first
        // means that a file left half written by a failure is still deleted with the folder.
        m_files.push_back(m_path + "\\" + name);
        return m_files.back();
    }

  private:
    std::string m_path;
    std::vector<std::string> m_files;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        throw std::runtime_error("cannot write " + path);
    // The outcome is kept until the file is closed, so a short write does not leave it open.
    // fclose is checked as well, because buffered bytes may reach the disk only there. The "wb"
    // mode keeps each "\n" as one byte.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !ok)
        throw std::runtime_error("cannot write " + path);
}

// A 24-bit bottom-up BMP whose pixel (x, y), y counted from the top, is pixel(x, y).
void WriteBmpFile(const std::string& path, int width, int height, const BmpPixel& pixel) {
    if (!WriteBmp(path, width, height, pixel))
        throw std::runtime_error("cannot write " + path);
}

// ---- synthetic skins ----------------------------------------------------

// Deterministic, so every run measures the same skins.
class Random {
  public:
    // A linear congruential step on an unsigned, whose overflow wraps by definition. The low 8
    // bits are dropped because they repeat with a short period. n must be positive. From the state
    // 1 the first step gives 1103527590, shifted 4310654, so Below(10) starts with 4.
    int Below(int n) {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 8) % static_cast<unsigned>(n));
    }
    // Both ends are included: Between(60, 180) is 60 plus a value below 121.
    int Between(int low, int high) { return low + Below(high - low + 1); }

  private:
    // Each new Random starts from the same state and repeats the same sequence. The two skin
    // writers own one each, so a change in one skin does not move the items of the other.
    unsigned m_state = 1;
};

// The values double as indexes: i % kKinds is cast to a Kind, and SkinStats counts by the number
// of the kind. kKinds therefore has to equal the number of enumerators, which must run from 0
// without gaps.
enum class Kind { Opaque, Stretched, Tiled, Transparent, Fill };
constexpr int kKinds = 5;

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Opaque:
        return "opaque at own size";
    case Kind::Stretched:
        return "stretched";
    case Kind::Tiled:
        return "tiled";
    case Kind::Transparent:
        return "transparent colour";
    case Kind::Fill:
        return "colour fill";
    }
    return "";
}

// Eight bytes hold the six digits and the NUL. Red comes first in the text although a COLORREF
// keeps it in its lowest byte: RGB(10, 20, 30) becomes 0A141E.
std::string Hex(COLORREF c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Filled by position at several places, so the order of the fields matters. A width of 0 stands
// for an item that covers the whole client area, which is how the tiled background is given.
struct ItemSpec {
    std::string name;
    Kind kind;
    std::string image; // empty for a colour fill
    int left, top, width, height;
    COLORREF color;
    std::string tooltip;
};

// Names, images and tooltips go into the attributes as they are, so they must not hold quotes or
// other characters with a meaning in XML; the generated ones consist of letters, digits and
// blanks.
std::string ItemXml(const ItemSpec& item) {
    char position[160];
    std::snprintf(position, sizeof position,
                  "<Position left=\"%d\" top=\"%d\" width=\"%d\" height=\"%d\"/>", item.left,
                  item.top, item.width, item.height);
    std::string xml = "<Item name=\"" + item.name + "\"";
    if (!item.tooltip.empty())
        xml += " tooltip=\"" + item.tooltip + "\"";
    xml += ">";
    xml += position;
    switch (item.kind) {
    // The two kinds share their markup. What separates them is the size: an opaque item is as
    // large as its image, while a tiled one has its own size and is filled by repeating the image.
    case Kind::Opaque:
    case Kind::Tiled:
        xml += "<BGround bitmap=\"" + item.image + "\"/>";
        break;
    case Kind::Stretched:
        xml += "<BGround bitmap=\"" + item.image + "\" stretch=\"on\"/>";
        break;
    case Kind::Transparent:
        xml += "<BGround bitmap=\"" + item.image + "\" transparent=\"" + Hex(kKey) + "\"/>";
        break;
    case Kind::Fill:
        xml += "<BGround color=\"" + Hex(item.color) + "\"/>";
        break;
    }
    xml += "</Item>\n";
    return xml;
}

// Patterned artwork, so no blit can take a shortcut for flat colour.
COLORREF Pattern(int x, int y, int seed) {
    // Each channel wraps at 256: x 10, y 3 and seed 1 give red 110, green 105 and blue 9 * 3 = 27.
    // For x and y below 64 the blue value is at most 63 * 3 = 189, so a pixel of a sprite's disc
    // cannot equal the key colour.
    return RGB((x * 7 + seed * 40) & 0xFF, (y * 5 + seed * 90) & 0xFF, ((x ^ y) * 3) & 0xFF);
}

// A disc of the pattern on the key colour.
COLORREF Sprite(int x, int y, int size, int seed) {
    // Twice the distance from the centre, which lies between two pixels when size is even;
    // doubling keeps it a whole number. For size 32 the values run from -31 to 31. The corner
    // gives 961 + 961 = 1922, more than 32 * 32 = 1024, and takes the key colour.
    const int dx = 2 * x + 1 - size;
    const int dy = 2 * y + 1 - size;
    return dx * dx + dy * dy <= size * size ? Pattern(x, y, seed) : kKey;
}

struct SkinStats {
    int count[kKinds] = {};
};

// The part of the sheet that an image takes, with right and bottom outside it, so that their
// differences from left and top are the width and height written to the skin.
struct ImageCut {
    std::string name;
    RECT rect;
};

// A generated skin: its file, the image cuts of its one BMP and its items in
// drawing order.
struct PaintSkin {
    std::string path;
    std::string bmp;
    std::vector<ImageCut> cuts;
    std::vector<ItemSpec> items;
    SkinStats stats;
};

// One BMP of 256 x 128: four opaque 32 x 32 images, a 64 x 48 photo to stretch,
// two 16 x 16 tiles and four 32 x 32 sprites on the key colour. A tiled
// background covers the client area, then come the other items in a
// repeating mix of the five kinds at scattered places.
PaintSkin WritePaintSkin(TempFolder& folder) {
    PaintSkin skin;
    skin.bmp = folder.Add("paint.bmp");
    WriteBmpFile(skin.bmp, 256, 128, [](int x, int y) {
        // The left half below row 64 holds four sprites side by side. From row 96 on y - 64 is 32
        // or more, which lies outside a disc of size 32, so that strip has the key colour
        // throughout.
        if (y >= 64 && x < 128)
            return Sprite(x % 32, y - 64, 32, x / 32);
        return Pattern(x, y, x / 32);
    });
    // Solids and sprites share the columns and differ in the row: for i = 2 both span 64 to 96
    // across, the solid from row 0 and the sprite from row 64. The cuts are looked up by name, so
    // their order does not matter.
    for (int i = 0; i < 4; ++i) {
        skin.cuts.push_back({"solid" + std::to_string(i), RECT{32 * i, 0, 32 * i + 32, 32}});
        skin.cuts.push_back({"sprite" + std::to_string(i), RECT{32 * i, 64, 32 * i + 32, 96}});
    }
    skin.cuts.push_back({"photo", RECT{128, 0, 192, 48}});
    skin.cuts.push_back({"tile0", RECT{192, 0, 208, 16}});
    skin.cuts.push_back({"tile1", RECT{208, 0, 224, 16}});
    std::string xml = "<Quorva>\n<Bitmap>\n<File src=\"paint.bmp\">\n";
    for (const ImageCut& cut : skin.cuts) {
        char image[160];
        std::snprintf(image, sizeof image,
                      "<Image Name=\"%s\" left=\"%ld\" top=\"%ld\" width=\"%ld\" "
                      "height=\"%ld\"/>\n",
                      cut.name.c_str(), cut.rect.left, cut.rect.top, cut.rect.right - cut.rect.left,
                      cut.rect.bottom - cut.rect.top);
        xml += image;
    }
    xml += "</File>\n</Bitmap>\n<Layout>\n";

    // Has to be the first item, since the later ones are drawn over it. Its zero width and height
    // make it span the client area.
    skin.items.push_back({"background", Kind::Tiled, "tile0", 0, 0, 0, 0, 0, ""});
    Random random;
    // Starts at 1 because the background is one of the kPaintItems; CreateSkin later compares the
    // count of loaded items with that number.
    for (int i = 1; i < kPaintItems; ++i) {
        // The kind repeats after 5 items and the image index i % 4 after 4, so a kind meets each
        // of its images: the opaque items 5, 10, 15 and 20 take solid1, solid2, solid3 and solid0.
        ItemSpec item{
            "item" + std::to_string(i), static_cast<Kind>(i % kKinds), "", 0, 0, 0, 0, 0, ""};
        switch (item.kind) {
        case Kind::Opaque:
            item.image = "solid" + std::to_string(i % 4);
            item.width = item.height = 32;
            break;
        case Kind::Stretched:
            item.image = "photo";
            item.width = random.Between(60, 180);
            item.height = random.Between(40, 140);
            break;
        case Kind::Tiled:
            item.image = "tile" + std::to_string(i % 2);
            item.width = random.Between(48, 160);
            item.height = random.Between(32, 120);
            break;
        case Kind::Transparent:
            item.image = "sprite" + std::to_string(i % 4);
            item.width = item.height = 32;
            break;
        case Kind::Fill:
            item.color = RGB(random.Below(256), random.Below(256), random.Below(256));
            item.width = random.Between(40, 200);
            item.height = random.Between(20, 120);
            break;
        }
        // Keeps the whole item inside the client area. The widest item has 200 pixels and the
        // tallest 140, so both arguments stay positive, as Below requires.
        item.left = random.Below(kClientWidth - item.width);
        item.top = random.Below(kClientHeight - item.height);
        skin.items.push_back(item);
    }
    // Counts the background as tiled. The 200 items come to 39 opaque, 40 stretched, 41 tiled, 40
    // transparent and 40 filled ones.
    for (const ItemSpec& item : skin.items) {
        xml += ItemXml(item);
        ++skin.stats.count[static_cast<int>(item.kind)];
    }
    xml += "</Layout>\n</Quorva>\n";
    skin.path = folder.Add("paint.xml");
    WriteFile(skin.path, xml);
    return skin;
}

// Twenty BMPs of 256 x 256, each cut into sixteen 64 x 64 images (sprites on
// the key colour in the odd cells), and a base layout whose items take their
// images from all of them in turn, in the same mix of kinds as the paint skin.
std::string WriteLoadSkin(TempFolder& folder, std::vector<std::string>& bmpPaths,
                          SkinStats& stats) {
    std::string xml = "<Quorva>\n<Bitmap>\n";
    for (int f = 0; f < kLoadFiles; ++f) {
        char file[32];
        std::snprintf(file, sizeof file, "images%02d.bmp", f);
        bmpPaths.push_back(folder.Add(file));
        WriteBmpFile(bmpPaths.back(), 4 * kCellSize, 4 * kCellSize, [f](int x, int y) {
            // Cells are numbered row by row: the pixel (70, 130) lies in column 1 of row 2, which
            // is cell 2 * 4 + 1 = 9, an odd one and so a sprite. The loop over the cells below
            // uses the same numbering for the cuts.
            const int cell = (y / kCellSize) * 4 + x / kCellSize;
            if (cell % 2)
                return Sprite(x % kCellSize, y % kCellSize, kCellSize, f + cell);
            return Pattern(x, y, f + cell);
        });
        xml += std::string("<File src=\"") + file + "\">\n";
        for (int c = 0; c < kCellsPerFile; ++c) {
            char image[160];
            std::snprintf(image, sizeof image,
                          "<Image Name=\"f%02dc%02d\" left=\"%d\" top=\"%d\" width=\"%d\" "
                          "height=\"%d\"/>\n",
                          f, c, (c % 4) * kCellSize, (c / 4) * kCellSize, kCellSize, kCellSize);
            xml += image;
        }
        xml += "</File>\n";
    }
    xml += "</Bitmap>\n<Layout>\n";
    Random random;
    for (int i = 0; i < kLoadItems; ++i) {
        const Kind kind = static_cast<Kind>(i % kKinds);
        // The file changes with each item and the cell after every kLoadFiles items. Item 43 is
        // transparent and gets file 3 and cell 43 / 20 = 2, which the step for transparent items
        // raises to the sprite cell 3.
        const int file = i % kLoadFiles;
        // Transparent items take a sprite cell, the others any cell.
        int cell = (i / kLoadFiles) % kCellsPerFile;
        if (kind == Kind::Transparent)
            cell |= 1;
        char image[16];
        std::snprintf(image, sizeof image, "f%02dc%02d", file, cell);
        char name[16];
        std::snprintf(name, sizeof name, "item%04d", i);
        ItemSpec item{name, kind, kind == Kind::Fill ? "" : image, 0, 0, 0, 0, 0, ""};
        // These two kinds are drawn without scaling or repeating, so they need exactly the size of
        // a cell.
        if (kind == Kind::Opaque || kind == Kind::Transparent) {
            item.width = item.height = kCellSize;
        } else {
            item.width = random.Between(40, 300);
            item.height = random.Between(20, 200);
        }
        if (kind == Kind::Fill)
            item.color = RGB(random.Below(256), random.Below(256), random.Below(256));
        // One item in ten has a tooltip, 200 in all, so a load also goes through the work for
        // tips.
        if (i % 10 == 0)
            item.tooltip = std::string("Tip ") + name;
        // The largest size drawn above is 300 x 200, which leaves 500 and 400 as the smallest
        // arguments for Below.
        item.left = random.Below(kClientWidth - item.width);
        item.top = random.Below(kClientHeight - item.height);
        xml += ItemXml(item);
        ++stats.count[static_cast<int>(kind)];
    }
    xml += "</Layout>\n</Quorva>\n";
    const std::string path = folder.Add("load.xml");
    WriteFile(path, xml);
    return path;
}

// A skin text of kBigSkinBytes or a little more: one item, then elements
// outside any layout (read and ignored by the loader) with a comment before
// every kLinesPerComment of them. Returns the path; comments counts them.
std::string WriteBigSkin(TempFolder& folder, int& comments) {
    std::string xml = "<Quorva>\n<Layout>\n";
    // The one item that the loader can find; the measurement checks for a count of 1 to tell a
    // loaded skin from a failed one.
    xml += ItemXml({"big", Kind::Fill, "", 0, 0, 100, 100, RGB(10, 20, 30), ""});
    xml += "</Layout>\n";
    comments = 0;
    char line[160];
    // The length of the text ends the loop, and i merely numbers the lines. The size is looked at
    // before each round, so the last line and the closing tag carry the text past kBigSkinBytes.
    // The first comment reads "notes 0000000 to 0000015".
    for (int i = 0; xml.size() < kBigSkinBytes; ++i) {
        if (i % kLinesPerComment == 0) {
            std::snprintf(line, sizeof line, "<!-- notes %07d to %07d -->\n", i,
                          i + kLinesPerComment - 1);
            xml += line;
            ++comments;
        }
        std::snprintf(line, sizeof line,
                      "<Note index=\"%07d\" text=\"outside any layout: read and ignored\"/>\n", i);
        xml += line;
    }
    xml += "</Quorva>\n";
    const std::string path = folder.Add("big.xml");
    WriteFile(path, xml);
    return path;
}

// The whole file in one ReadFile call into a buffer of its size.
void ReadWholeFile(const std::string& path, std::vector<char>& into) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    // The caller has to size the buffer to the length of the file; a shorter file gives a smaller
    // count and throws. The handle is closed before the test, so a failed read does not leave it
    // open.
    DWORD read = 0;
    const BOOL ok = ReadFile(file, into.data(), static_cast<DWORD>(into.size()), &read, nullptr);
    CloseHandle(file);
    if (!ok || read != into.size())
        throw std::runtime_error("cannot read " + path);
}

std::string KindCounts(const SkinStats& stats) {
    // For the paint skin the text begins "39 opaque at own size, 40 stretched, 41 tiled".
    std::string text;
    for (int k = 0; k < kKinds; ++k) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(stats.count[k]) + " " + KindName(static_cast<Kind>(k));
    }
    return text;
}

// A skin of one white-on-black List of 400 x 300 with more of its elements.
void WriteListSkin(const std::string& path, const std::string& elements) {
    WriteFile(path, "<Quorva><Layout><Item name=\"list\" type=\"List\">"
                    "<Position left=\"0\" top=\"0\" width=\"400\" height=\"300\"/>"
                    "<BGround color=\"000000\"/><Font Size=\"12\" Color=\"FFFFFF\"/>" +
                        elements + "</Item></Layout></Quorva>");
}

// ---- buttons ------------------------------------------------------------

// The looks of a 32 x 24 button side by side: an ellipse of the pattern on
// the key colour.
COLORREF ButtonLook(int x, int y) {
    // Doubled distances from the centre, as in Sprite, compared without division: the test is dx *
    // dx / 256 + dy * dy / 144 <= 1, an ellipse 16 pixels wide and 12 high in the middle of the
    // look. The pixel (16, 12) gives dx = dy = 1 and belongs to it, while x = 24 gives dx = 17 and
    // the key colour. The three looks share this shape and differ in the seed.
    const int dx = 2 * (x % 32) - 31;
    const int dy = 2 * y - 23;
    return dx * dx * 144 + dy * dy * 256 <= 144 * 256 ? Pattern(x % 32, y, x / 32) : kKey;
}

// One BMP with the normal, hover and pressed looks of a 32 x 24 button drawn
// through the key colour, and a base layout of 200 buttons with tooltips,
// one in each 40 x 30 cell of a grid that covers the client area.
std::string WriteButtonSkin(TempFolder& folder) {
    WriteBmpFile(folder.Add("buttons.bmp"), 96, 24, [](int x, int y) { return ButtonLook(x, y); });
    std::string xml = "<Quorva>\n<Bitmap>\n<File src=\"buttons.bmp\">\n"
                      "<Image Name=\"normal\" left=\"0\" top=\"0\" width=\"32\" height=\"24\"/>\n"
                      "<Image Name=\"over\" left=\"32\" top=\"0\" width=\"32\" height=\"24\"/>\n"
                      "<Image Name=\"down\" left=\"64\" top=\"0\" width=\"32\" height=\"24\"/>\n"
                      "</File>\n</Bitmap>\n<Layout>\n";
    // The offsets 4 and 3 centre a 32 x 24 button in its 40 x 30 cell. Button 0 spans 4 to 36
    // across and button 1 spans 44 to 76; the mouse positions and the floor's table of rectangles
    // in Run rest on these numbers.
    for (int row = 0; row < kButtonRows; ++row) {
        for (int column = 0; column < kButtonColumns; ++column) {
            char item[400];
            std::snprintf(item, sizeof item,
                          "<Item name=\"button%d\" type=\"button\" tooltip=\"Button %d\">"
                          "<Position left=\"%d\" top=\"%d\" width=\"32\" height=\"24\"/>"
                          "<BGround bitmap=\"normal\" transparent=\"FF00FF\"/>"
                          "<MouseOver bitmap=\"over\"/>"
                          "<MouseDown bitmap=\"down\"/></Item>\n",
                          row * kButtonColumns + column, row * kButtonColumns + column,
                          column * 40 + 4, row * 30 + 3);
            xml += item;
        }
    }
    xml += "</Layout>\n</Quorva>\n";
    const std::string path = folder.Add("buttons.xml");
    WriteFile(path, xml);
    return path;
}

// Empties the queue of this thread for all its windows. The mouse measurements use it as their
// setup, so messages left over from one move are handled before the clock starts for the next one.
void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// ---- host window and surfaces -------------------------------------------

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The benchmark paints on its own schedule; the window's own paint cycle
    // is only acknowledged.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        // Without this the window would stay invalid and Windows would go on producing WM_PAINT,
        // so the loops that empty the queue with PeekMessageA would not come to an end.
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class HostWindow {
  public:
    HostWindow(int width, int height) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "QuorvaBenchHost";
        // A later HostWindow finds the class already registered: this call then fails, its result
        // is not looked at, and CreateWindowExA uses the first registration.
        RegisterClassA(&wc);
        // WS_POPUP gives a window without a frame or a caption, so the client area has exactly the
        // width and height asked for.
        m_hwnd = CreateWindowExA(0, wc.lpszClassName, "Quorva bench", WS_POPUP, 0, 0, width, height,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        if (m_hwnd == nullptr)
            throw std::runtime_error("cannot create the host window");
        ShowWindow(m_hwnd, SW_SHOW);
        UpdateWindow(m_hwnd);
        MSG msg;
        // Handles the messages caused by creating and showing the window here, before any
        // measurement starts.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow() { DestroyWindow(m_hwnd); }

    HWND Handle() const { return m_hwnd; }

  private:
    HWND m_hwnd = nullptr;
};

// A 32-bit bottom-up DIB section selected into a memory DC of its own.
class Dib {
  public:
    Dib(int width, int height) {
        m_dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        // release() hands the bitmap over to this object, whose destructor deletes it. The pixels
        // at bits belong to the bitmap and are gone with it.
        m_bitmap = qv::CreateDib32(width, height, &bits).release();
        if (m_bitmap == nullptr)
            throw std::runtime_error("cannot create a DIB section");
        m_bits = static_cast<const DWORD*>(bits);
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;
    // GDI does not delete a bitmap that is still selected into a DC, so the previous one goes back
    // first.
    ~Dib() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }

    HDC DC() const { return m_dc; }
    const DWORD* Bits() const {
        // Drawing calls may still wait in the batch of the thread; the pixels of a DIB section may
        // be read directly only after a flush.
        GdiFlush();
        return m_bits;
    }

  private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    const DWORD* m_bits = nullptr;
};

// A bitmap compatible with a DC, selected into a memory DC compatible with it.
class CompatibleSurface {
  public:
    CompatibleSurface(HDC like, int width, int height) {
        m_dc = CreateCompatibleDC(like);
        // Made from like and not from the new DC: a fresh memory DC holds a monochrome bitmap of
        // one pixel, and a bitmap compatible with it would be monochrome too.
        m_bitmap = CreateCompatibleBitmap(like, width, height);
        if (m_dc == nullptr || m_bitmap == nullptr)
            throw std::runtime_error("cannot create a compatible bitmap");
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    CompatibleSurface(const CompatibleSurface&) = delete;
    CompatibleSurface& operator=(const CompatibleSurface&) = delete;
    // Also right after Release, where the first call merely selects the same old bitmap again.
    ~CompatibleSurface() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }

    HDC DC() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    // Deselects the bitmap, for calls that select it elsewhere.
    void Release() { SelectObject(m_dc, m_previous); }

  private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The paint skin drawn the cheapest correct way: the sheet loaded once and
// each image cut into a bitmap kept selected in a DC of its own, each
// sprite's mask and keyed copy made once, each tile as a pattern brush, the
// items in order onto a kept surface, then one BitBlt to the target.
class PaintFloor {
  public:
    PaintFloor(HDC like, const PaintSkin& skin)
        : m_items(skin.items), m_surface(like, kClientWidth, kClientHeight) {
        // The sheet is needed during construction alone. Each cut is copied out of it into a
        // bitmap of its own, after which the sheet is deselected and deleted, and Paint does not
        // open a file.
        HBITMAP sheet = static_cast<HBITMAP>(
            LoadImageA(nullptr, skin.bmp.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        if (sheet == nullptr)
            throw std::runtime_error("cannot load " + skin.bmp);
        HDC sheetDC = CreateCompatibleDC(like);
        HGDIOBJ previous = SelectObject(sheetDC, sheet);
        // Growing the vector moves the images built so far, which is why CutImage has a move
        // constructor that hands its GDI handles over.
        for (const ImageCut& cut : skin.cuts)
            m_images.emplace_back(like, sheetDC, cut);
        SelectObject(sheetDC, previous);
        DeleteDC(sheetDC);
        DeleteObject(sheet);
    }

    void Paint(HDC target) {
        HDC dc = m_surface.DC();
        for (const ItemSpec& item : m_items) {
            RECT r{item.left, item.top, item.left + item.width, item.top + item.height};
            // The background item, given with a width of 0, covers the client area.
            if (item.width == 0)
                r = RECT{0, 0, kClientWidth, kClientHeight};
            const int w = r.right - r.left;
            const int h = r.bottom - r.top;
            // Handled before the lookup, because a fill has no image and Find would throw for it.
            // ExtTextOutA with ETO_OPAQUE and no text fills the rectangle with the background
            // colour, so no brush has to be made. The Fill case in the switch below is there for
            // completeness.
            if (item.kind == Kind::Fill) {
                SetBkColor(dc, item.color);
                ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
                continue;
            }
            const CutImage& image = Find(item.image);
            switch (item.kind) {
            case Kind::Opaque:
                BitBlt(dc, r.left, r.top, w, h, image.dc, 0, 0, SRCCOPY);
                break;
            case Kind::Stretched:
                StretchBlt(dc, r.left, r.top, w, h, image.dc, 0, 0, image.width, image.height,
                           SRCCOPY);
                break;
            case Kind::Tiled: {
                // Lets the pattern start at the corner of the item instead of the corner of the
                // surface; with tiles of 16 pixels an item at left 37 would otherwise show them
                // shifted by 5. The origin is set before the brush is selected, since that is when
                // it takes effect.
                SetBrushOrgEx(dc, r.left, r.top, nullptr);
                HGDIOBJ brush = SelectObject(dc, image.pattern);
                PatBlt(dc, r.left, r.top, w, h, PATCOPY);
                SelectObject(dc, brush);
                break;
            }
            case Kind::Transparent:
                // A monochrome source is drawn with the text colour for its 0 bits and the
                // background colour for its 1 bits. The mask has 1 where the key colour was:
                // ANDing keeps the surface there and blackens the rest, and ORing then puts the
                // image into the black part. The colours are set each time because a fill changes
                // the background colour of the same DC.
                SetTextColor(dc, RGB(0, 0, 0));
                SetBkColor(dc, RGB(255, 255, 255));
                BitBlt(dc, r.left, r.top, w, h, image.maskDC, 0, 0, SRCAND);
                BitBlt(dc, r.left, r.top, w, h, image.keyedDC, 0, 0, SRCPAINT);
                break;
            case Kind::Fill:
                break;
            }
        }
        BitBlt(target, 0, 0, kClientWidth, kClientHeight, dc, 0, 0, SRCCOPY);
    }

  private:
    // One image in the forms that the kinds of items need. The constructor makes the plain copy,
    // the brush, the mask and the keyed copy for every cut, whichever of them is used, so that
    // Paint creates no GDI objects.
    struct CutImage {
        CutImage(HDC like, HDC sheetDC, const ImageCut& cut)
            : name(cut.name), width(cut.rect.right - cut.rect.left),
              height(cut.rect.bottom - cut.rect.top) {
            bitmap = CreateCompatibleBitmap(like, width, height);
            dc = CreateCompatibleDC(like);
            SelectObject(dc, bitmap);
            BitBlt(dc, 0, 0, width, height, sheetDC, cut.rect.left, cut.rect.top, SRCCOPY);
            pattern = CreatePatternBrush(bitmap);
            mask = CreateBitmap(width, height, 1, 1, nullptr);
            maskDC = CreateCompatibleDC(like);
            SelectObject(maskDC, mask);
            // When a colour bitmap is copied to a monochrome one, pixels equal to the background
            // colour of the source DC become 1 and the others 0. The key colour therefore has to
            // be set on dc before this copy, or the mask would mark other pixels.
            SetBkColor(dc, kKey);
            BitBlt(maskDC, 0, 0, width, height, dc, 0, 0, SRCCOPY);
            keyed = CreateCompatibleBitmap(like, width, height);
            keyedDC = CreateCompatibleDC(like);
            SelectObject(keyedDC, keyed);
            BitBlt(keyedDC, 0, 0, width, height, dc, 0, 0, SRCCOPY);
            // These two colours decide how the mask is expanded in the last copy: 1 bits white, 0
            // bits black. The image has to be in keyedDC by then, because the raster operation
            // combines the mask with what is already there.
            SetTextColor(keyedDC, RGB(0, 0, 0));
            SetBkColor(keyedDC, RGB(255, 255, 255));
            // DSna: black where the mask is white, the image elsewhere.
            BitBlt(keyedDC, 0, 0, width, height, maskDC, 0, 0, 0x00220326);
        }
        // Takes the handles and leaves null in the source, so the destructor of the moved object
        // has nothing left to delete and each handle is freed once.
        CutImage(CutImage&& other) noexcept
            : name(std::move(other.name)), width(other.width), height(other.height),
              bitmap(std::exchange(other.bitmap, nullptr)), dc(std::exchange(other.dc, nullptr)),
              pattern(std::exchange(other.pattern, nullptr)),
              mask(std::exchange(other.mask, nullptr)),
              maskDC(std::exchange(other.maskDC, nullptr)),
              keyed(std::exchange(other.keyed, nullptr)),
              keyedDC(std::exchange(other.keyedDC, nullptr)) {}
        CutImage(const CutImage&) = delete;
        CutImage& operator=(const CutImage&) = delete;
        CutImage& operator=(CutImage&&) = delete;
        // The three DCs go first. Each still has its bitmap selected, and a bitmap can be deleted
        // only when no DC holds it.
        ~CutImage() {
            DeleteDC(dc);
            DeleteDC(maskDC);
            DeleteDC(keyedDC);
            DeleteObject(bitmap);
            DeleteObject(mask);
            DeleteObject(keyed);
            DeleteObject(pattern);
        }

        std::string name;
        int width;
        int height;
        HBITMAP bitmap = nullptr;
        HDC dc = nullptr;
        HBRUSH pattern = nullptr;
        HBITMAP mask = nullptr;
        HDC maskDC = nullptr;
        HBITMAP keyed = nullptr;
        HDC keyedDC = nullptr;
    };

    // The result stays valid for the life of the floor, as the vector does not change after
    // construction. A missing name means that items and cuts disagree, so it ends the benchmark
    // instead of leaving an item out.
    const CutImage& Find(const std::string& name) const {
        for (const CutImage& image : m_images) {
            if (image.name == name)
                return image;
        }
        throw std::runtime_error("the floor has no image " + name);
    }

    // A copy, so the floor does not depend on the life of the PaintSkin it was made from.
    std::vector<ItemSpec> m_items;
    std::vector<CutImage> m_images;
    CompatibleSurface m_surface;
};

// The window shape made the plainest way from a top-down 32-bit mask: the
// rows scanned into runs of pixels other than the key, consecutive rows with
// the same runs taken as one band, one region of the bands' rectangles.
HRGN ScanMaskRegion(const DWORD* bits, int width, int height, DWORD key) {
    // With height 3, rows 0 and 1 having the run (2, 5) and row 2 the run (0, 5), the change at y
    // = 2 emits the rectangle (2, 0, 5, 2), and the flush after the loop emits (0, 2, 5, 3).
    std::vector<RECT> rects;
    std::vector<std::pair<int, int>> runs;
    std::vector<std::pair<int, int>> band;
    int bandTop = 0;
    // Ends the current band just above the row bottom and emits one rectangle for each of its
    // runs. An empty band adds nothing, which covers both the first row and rows made of the key
    // colour alone.
    const auto flush = [&](int bottom) {
        for (const auto& run : band)
            rects.push_back(RECT{run.first, bandTop, run.second, bottom});
    };
    for (int y = 0; y < height; ++y) {
        runs.clear();
        const DWORD* row = bits + static_cast<std::size_t>(y) * width;
        // Two inner loops alternate: one passes over key pixels, the other over the pixels of a
        // run. A row that ends in key pixels leaves start at the width, and the test x > start
        // keeps that empty run out. The top byte of a pixel is masked off, as it carries no
        // colour.
        for (int x = 0; x < width;) {
            while (x < width && (row[x] & 0xFFFFFF) == key)
                ++x;
            const int start = x;
            while (x < width && (row[x] & 0xFFFFFF) != key)
                ++x;
            if (x > start)
                runs.emplace_back(start, x);
        }
        if (y == 0 || runs != band) {
            flush(y);
            // The swap spares a copy; runs then holds the old band and is cleared at the start of
            // the next row.
            band.swap(runs);
            bandTop = y;
        }
    }
    // The last band has no following row to end it.
    flush(height);
    // A region is described by one block, the header and right behind it the rectangles. The
    // vector starts out as zeros, so the header field that is not set below is 0. The caller owns
    // the region that comes back.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(rects.size());
    header->rcBound = RECT{0, 0, width, height};
    std::memcpy(data.data() + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                           reinterpret_cast<const RGNDATA*>(data.data()));
}

// The first pixel where two DIBs of the client size differ, as text; empty
// when they are the same.
std::string FirstDifference(const Dib& a, const Dib& b) {
    const DWORD* pa = a.Bits();
    const DWORD* pb = b.Bits();
    // Goes through the pixels in memory order. The DIBs are stored from the bottom row up, so
    // index 1605 is x = 5 in the third row from below, which is printed as y = 597. First
    // therefore means the lowest differing row, not the topmost.
    for (int i = 0; i < kClientWidth * kClientHeight; ++i) {
        if ((pa[i] & 0xFFFFFF) != (pb[i] & 0xFFFFFF)) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel %d,%d: %06lX, not %06lX", i % kClientWidth,
                          kClientHeight - 1 - i / kClientWidth, pa[i] & 0xFFFFFF, pb[i] & 0xFFFFFF);
            return text;
        }
    }
    return "";
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void FillShape(HDC dc, COLORREF color, const std::function<void(HDC)>& draw) {
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The null pen leaves out the outline, which would otherwise be drawn in another colour. Both
    // old objects are put back before the brush is deleted, as a selected brush cannot be.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    draw(dc);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

// A window outline on the key colour: a body with rounded corners of radius
// 96 and two round and two rectangular holes of the key colour.
void DrawWindowMask(HDC dc) {
    Fill(dc, RECT{0, 0, kMaskWidth, kMaskHeight}, kKey);
    // Without a pen GDI draws a shape one pixel short at the right and the bottom, hence the + 1
    // here and the odd coordinates of the ellipses below. The last two numbers are diameters: 192
    // gives corners of radius 96.
    FillShape(dc, RGB(40, 44, 52),
              [](HDC d) { RoundRect(d, 0, 0, kMaskWidth + 1, kMaskHeight + 1, 192, 192); });
    // The holes come after the body, since they are made by painting the key colour over it.
    FillShape(dc, kKey, [](HDC d) {
        Ellipse(d, 300, 300, 541, 541);
        Ellipse(d, 1500, 200, 1661, 361);
    });
    Fill(dc, RECT{800, 700, 1200, 900}, kKey);
    Fill(dc, RECT{1400, 600, 1440, 1000}, kKey);
}

// Runs of pixels other than the key colour, row by row: the rectangles that
// the region is built from.
long CountRuns(const DWORD* pixels) {
    // A COLORREF keeps red in its lowest byte and a 32-bit DIB pixel keeps blue there, so the
    // channels change places. The present key reads the same both ways, but RGB(40, 44, 52) would
    // become 0x282C34.
    const DWORD key = (GetRValue(kKey) << 16) | (GetGValue(kKey) << 8) | GetBValue(kKey);
    long runs = 0;
    for (int y = 0; y < kMaskHeight; ++y) {
        // Reset for each row, so a run that reaches the right edge is not joined to one at the
        // left edge of the next row.
        bool inRun = false;
        for (int x = 0; x < kMaskWidth; ++x) {
            const bool opaque = (pixels[y * kMaskWidth + x] & 0xFFFFFF) != key;
            // Adds 1 at the first pixel of a run and 0 elsewhere: the row key, body, body, key,
            // body counts 2.
            runs += opaque && !inRun;
            inRun = opaque;
        }
    }
    return runs;
}

DWORD RegionRects(HRGN region) {
    // Called without a buffer, GetRegionData returns the number of bytes it needs; the second call
    // then fills a buffer of that size. A failure of either call gives 0.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<BYTE> data(size);
    if (size == 0 || GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data())) == 0)
        return 0;
    return reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount;
}

// Throws when the skin does not load or has another number of items, so that a measurement does
// not run on a skin of which a part was passed over. The caller owns the skin and keeps the host
// window alive for it.
std::unique_ptr<CSkin> CreateSkin(HWND host, const std::string& path, int expectedItems) {
    auto skin = std::make_unique<CSkin>();
    if (!skin->Create(host, path.c_str()))
        throw std::runtime_error("the skin " + path + " did not load");
    if (skin->Items().GetCount() != expectedItems)
        throw std::runtime_error("the skin " + path + " has " +
                                 std::to_string(skin->Items().GetCount()) + " items, not " +
                                 std::to_string(expectedItems));
    return skin;
}

// ---- report -------------------------------------------------------------

struct Row {
    // A name that starts with two blanks belongs to a yardstick or a detail of the row above it,
    // which the printed table shows by the indent.
    std::string what;
    double figure;
    const char* unit;
    double ratio; // time of the measurement over the time of its yardstick; 0: none
    std::string against;
    int runs;
};

void PrintTable(const std::vector<Row>& rows) {
    std::printf("\n%-52s %10s  %-9s %9s  %-34s %5s\n", "Measured", "Figure", "Unit", "Ratio",
                "Ratio is time over", "Runs");
    // 126 is the width of the header line: the columns 52, 10, 9, 9, 34 and 5 come to 119, and the
    // gaps between them add 7.
    std::printf("%s\n", std::string(126, '-').c_str());
    for (const Row& row : rows) {
        char ratio[32] = "";
        // A ratio of 0 leaves the column blank. Ratios below 1 get three decimals, since 0.042
        // would otherwise shrink to 0.0; larger ones are printed with one.
        if (row.ratio > 0)
            std::snprintf(ratio, sizeof ratio, row.ratio < 1 ? "%.3fx" : "%.1fx", row.ratio);
        std::printf("%-52s %10.3f  %-9s %9s  %-34s %5d\n", row.what.c_str(), row.figure, row.unit,
                    ratio, row.against.c_str(), row.runs);
    }
}

double MegapixelsPerSecond(double ms) {
    // Holds for the mask size alone, which has 2.0736 million pixels: 2 ms for one pass give
    // 1036.8.
    return static_cast<double>(kMaskWidth) * kMaskHeight / 1e6 / (ms / 1000.0);
}

// ---- List sort ----------------------------------------------------------

// Texts for the rows of a List: `kinds` distinct titles drawn at random (many
// ties when kinds is small), or numbered titles in descending order with
// `tie` rows sharing each title.
std::vector<std::string> RandomTitles(int rows, int kinds, unsigned seed) {
    std::vector<std::string> texts;
    for (int i = 0; i < rows; ++i) {
        // The same step as in Random, on a seed passed by value, so equal arguments give equal
        // texts. kinds must be at least 1. The leading zeros make the order of the texts the order
        // of their numbers.
        seed = seed * 1103515245u + 12345u;
        char text[32];
        std::snprintf(text, sizeof text, "Title %06u", (seed >> 8) % static_cast<unsigned>(kinds));
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> DescendingTitles(int rows, int tie) {
    std::vector<std::string> texts;
    for (int i = 0; i < rows; ++i) {
        char text[32];
        // The division makes groups of tie rows: 20 rows with a tie of 10 give ten times 1 and
        // then ten times 0. tie must not be 0.
        std::snprintf(text, sizeof text, "Title %07d", (rows - 1 - i) / tie);
        texts.push_back(text);
    }
    return texts;
}

Timing MeasureListSort(const std::vector<std::string>& texts, bool descending) {
    // Lives outside the two lambdas because setup fills it and the timed call sorts it. Setup
    // builds a new List each time: sorting one that is already in order would be another task.
    // Filling it and freeing the old one stay outside the clock.
    std::unique_ptr<CSkinListData> data;
    return Measure(
        {1, 3, 15, 4000}, [&] { data->Sort(0, descending); },
        [&] {
            data = std::make_unique<CSkinListData>();
            for (std::size_t i = 0; i < texts.size(); ++i)
                data->SetCellText(static_cast<int>(i), 0, texts[i].c_str());
        });
}

// std::sort of the same texts, which orders them without caring for ties.
Timing MeasurePlainSort(const std::vector<std::string>& texts) {
    // Assigned afresh from texts before each run, since the sort leaves it ordered. The sort is
    // ascending; its figure also serves as the yardstick for the descending List sort.
    std::vector<std::string> copy;
    return Measure(
        {1, 3, 15, 2000}, [&] { std::sort(copy.begin(), copy.end()); }, [&] { copy = texts; });
}

void AddListSortRows(std::vector<Row>& rows) {
    // make is a plain function pointer, so the lambdas in the table must not capture anything.
    struct Input {
        const char* name;
        std::vector<std::string> (*make)(int rows);
    };
    // The first two inputs give 100 titles each at 10,000 rows, from different seeds. At 100,000
    // rows they part: 1000 titles against 316, which means larger groups of equal texts in the
    // second.
    const Input inputs[] = {
        {"random, rows/100 titles", [](int n) { return RandomTitles(n, std::max(1, n / 100), 7); }},
        {"random, sqrt(rows) titles",
         [](int n) {
             return RandomTitles(n, static_cast<int>(std::sqrt(static_cast<double>(n))), 11);
         }},
        {"descending, all distinct", [](int n) { return DescendingTitles(n, 1); }},
        {"descending, 10 rows a title", [](int n) { return DescendingTitles(n, 10); }},
    };
    for (int n : {10000, 100000}) {
        for (const Input& input : inputs) {
            const std::vector<std::string> texts = input.make(n);
            const Timing plain = MeasurePlainSort(texts);
            for (bool descending : {false, true}) {
                const Timing sort = MeasureListSort(texts, descending);
                rows.push_back({std::string(descending ? "ReverseSort " : "Sort ") +
                                    std::to_string(n) + ", " + input.name,
                                sort.medianMs, "ms", sort.medianMs / plain.medianMs,
                                "std::sort of the texts", sort.runs});
            }
        }
    }
}

// How the slowest input grows: "Sort" of random texts with sqrt(rows) titles,
// whose groups cost the most, at doubling sizes.
void PrintListSortGrowth() {
    std::printf("\nList sort growth, random texts with sqrt(rows) titles:\n");
    double previous = 0;
    // Six sizes, each twice the one before. A factor near 2 means that the time grows with the
    // number of rows, one near 4 that it grows with their square. The first line has no factor,
    // because previous is still 0.
    for (int n = 12500; n <= 400000; n *= 2) {
        const auto texts = RandomTitles(n, static_cast<int>(std::sqrt(static_cast<double>(n))), 13);
        const double ms = MeasureListSort(texts, false).medianMs;
        if (previous > 0)
            std::printf("  %7d rows %9.2f ms  (x%.2f for twice the rows)\n", n, ms, ms / previous);
        else
            std::printf("  %7d rows %9.2f ms\n", n, ms);
        previous = ms;
    }
}

int Run() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Has to come before the first NowMs, which divides by it.
    g_ticksPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    const double started = NowMs();

    // Declared before the window and the skins, so it is destroyed after them, also when an
    // exception leaves this function; by then the objects that used its files are gone.
    TempFolder folder;
    SkinStats loadStats;
    std::vector<std::string> bmpPaths;
    const PaintSkin paintSkin = WritePaintSkin(folder);
    const std::string loadSkin = WriteLoadSkin(folder, bmpPaths, loadStats);

    HostWindow host(kClientWidth, kClientHeight);
    // Filled by the blocks below and printed at the end, so the table is not broken up by their
    // own messages.
    std::vector<Row> rows;

    std::printf("Quorva benchmark. Medians of single timed runs after warm-up; QPC at %.0f Hz.\n",
                static_cast<double>(frequency.QuadPart));
    std::printf("Paint skin: %d items (%s).\n", kPaintItems, KindCounts(paintSkin.stats).c_str());
    std::printf("Load skin: %d items over %d BMPs of 256x256 cut into %d images (%s).\n",
                kLoadItems, kLoadFiles, kLoadFiles * kCellsPerFile, KindCounts(loadStats).c_str());
    // Shows the heading before the long measurements begin, even when the output goes to a file or
    // a pipe and is buffered.
    std::fflush(stdout);

    {
        Dib target(kClientWidth, kClientHeight);
        std::unique_ptr<CSkin> skin = CreateSkin(host.Handle(), paintSkin.path, kPaintItems);
        QuorvaHostDC hostDC{nullptr, target.DC(), target.DC(), FALSE};
        PaintFloor floor(target.DC(), paintSkin);
        Dib floorTarget(kClientWidth, kClientHeight);
        LRESULT result = 0;
        // Skin and floor paint once before any timing and must agree in each pixel of the client
        // area. A floor that draws something else would make the ratio meaningless.
        skin->OnMessage(WM_PAINT, reinterpret_cast<WPARAM>(&hostDC), 0, &result);
        floor.Paint(floorTarget.DC());
        const std::string difference = FirstDifference(target, floorTarget);
        if (!difference.empty())
            throw std::runtime_error("the paint floor draws other pixels: " + difference);

        Timing paint{};
        Timing floorPaint{};
        // Skin and floor take turns, and the values of the third round are the ones reported, so
        // both figures come from the same settled stretch of the run.
        for (int round = 0; round < 3; ++round) {
            paint = MeasurePaint(*skin, hostDC, {5, 30, 500, 2000});
            floorPaint = Measure({5, 30, 500, 2000}, [&] { floor.Paint(floorTarget.DC()); });
        }

        CompatibleSurface source(target.DC(), kClientWidth, kClientHeight);
        Fill(source.DC(), RECT{0, 0, kClientWidth, kClientHeight}, RGB(20, 120, 200));
        const Timing blit = Measure({5, 50, 2000, 2000}, [&] {
            BitBlt(target.DC(), 0, 0, kClientWidth, kClientHeight, source.DC(), 0, 0, SRCCOPY);
        });
        rows.push_back({"WM_PAINT, 800x600 skin of 200 items", paint.medianMs, "ms",
                        paint.medianMs / floorPaint.medianMs, "the floor (goal 2x)", paint.runs});
        rows.push_back({"  floor: the same pixels, kept DCs, masks, brushes", floorPaint.medianMs,
                        "ms", 0, "", floorPaint.runs});
        rows.push_back({"  BitBlt 800x600, compatible memory DC -> DIB", blit.medianMs, "ms", 0, "",
                        blit.runs});
    }

    {
        // The same skin as a layered window: composed over black and over
        // white, the two made one premultiplied DIB, shown with
        // UpdateLayeredWindow.
        std::ifstream in(paintSkin.path, std::ios::binary);
        const std::string plain{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        const std::string layeredSkin = folder.Add("layered.xml");
        // Puts the attribute into the root tag of the paint skin and leaves the rest alone: 7 is
        // the length of "<Quorva", after which the old text goes on with its '>'.
        WriteFile(layeredSkin, "<Quorva layered=\"1\"" + plain.substr(plain.find("<Quorva") + 7));
        Dib target(kClientWidth, kClientHeight);
        QuorvaHostDC hostDC{nullptr, target.DC(), target.DC(), FALSE};
        std::unique_ptr<CSkin> skin = CreateSkin(host.Handle(), paintSkin.path, kPaintItems);
        const Timing paint = MeasurePaint(*skin, hostDC, {5, 30, 500, 6000});
        // The first skin is destroyed before the layered one is created, so that two skins do not
        // share the host window.
        skin.reset();
        skin = CreateSkin(host.Handle(), layeredSkin, kPaintItems);
        // Without this check a skin that had ignored the attribute would be compared with itself
        // and show a ratio near 1.
        if (!skin->Painter().IsLayered())
            throw std::runtime_error("the layered skin has no layered window");
        const Timing layered = MeasurePaint(*skin, hostDC, {5, 30, 500, 6000});
        skin.reset();
        rows.push_back({"WM_PAINT, the same skin as a layered window", layered.medianMs, "ms",
                        layered.medianMs / paint.medianMs, "its WM_PAINT as a region skin",
                        layered.runs});
    }

    {
        // The screen DC only sets the format of the bitmap and is given back as soon as the
        // surface exists.
        HDC screen = GetDC(nullptr);
        CompatibleSurface mask(screen, kMaskWidth, kMaskHeight);
        ReleaseDC(nullptr, screen);
        DrawWindowMask(mask.DC());
        // A bitmap can be selected into one DC at a time. It has to leave its own before
        // BitmapToRegion works on it and before it is selected into maskDC further down.
        mask.Release();

        DWORD rects = 0;
        // Counting the rectangles and deleting the region belong to the timed call. The region is
        // freed in each run, so that repeated runs do not pile up GDI objects; rects keeps the
        // count of the last one.
        const Timing region = Measure({2, 10, 200, 8000}, [&] {
            HRGN made = BitmapToRegion(mask.Bitmap(), kKey, 0);
            if (made == nullptr)
                throw std::runtime_error("BitmapToRegion returned no region");
            rects = RegionRects(made);
            DeleteObject(made);
        });

        // Target of the BitBlt that serves as yardstick. It holds the mask's pixels afterwards,
        // and CountRuns reads them there.
        Dib copy(kMaskWidth, kMaskHeight);
        HDC maskDC = CreateCompatibleDC(copy.DC());
        HGDIOBJ previous = SelectObject(maskDC, mask.Bitmap());
        const Timing blit = Measure({3, 20, 1000, 2000}, [&] {
            BitBlt(copy.DC(), 0, 0, kMaskWidth, kMaskHeight, maskDC, 0, 0, SRCCOPY);
        });
        SelectObject(maskDC, previous);
        DeleteDC(maskDC);

        // As many bytes as the mask has at 4 per pixel, 8,294,400. Both buffers are written once
        // when they are made, so the timed copies work on memory that is already in place.
        std::vector<BYTE> from(static_cast<std::size_t>(kMaskWidth) * kMaskHeight * 4, 0x5A);
        std::vector<BYTE> to(from.size());
        const Timing copyBytes =
            Measure({3, 20, 1000, 1000}, [&] { std::memcpy(to.data(), from.data(), from.size()); });

        rows.push_back({"BitmapToRegion, 1920x1080 rounded mask with holes",
                        MegapixelsPerSecond(region.medianMs), "Mpx/s",
                        region.medianMs / blit.medianMs, "BitBlt of mask DDB -> 32-bit DIB",
                        region.runs});
        rows.push_back({"  (same, per call)", region.medianMs, "ms", 0, "", region.runs});
        rows.push_back({"  BitBlt 1920x1080 mask DDB -> 32-bit DIB section",
                        MegapixelsPerSecond(blit.medianMs), "Mpx/s", 0, "", blit.runs});
        rows.push_back({"  memcpy of 1920*1080*4 bytes", MegapixelsPerSecond(copyBytes.medianMs),
                        "Mpx/s", 0, "", copyBytes.runs});
        std::printf("Mask: %ld runs of non-key pixels; the region GDI made of them has %lu "
                    "rectangles.\n",
                    CountRuns(copy.Bits()), rects);
    }

    {
        std::unique_ptr<CSkin> skin;
        const Timing create = Measure(
            {1, 5, 15, 6000},
            [&] {
                // Creating the object and loading the skin are timed together; setup has destroyed
                // the previous skin outside the clock. Success is not tested in here, but
                // CreateSkin loads the same file right after and checks the number of items.
                skin = std::make_unique<CSkin>();
                skin->Create(host.Handle(), loadSkin.c_str());
            },
            [&] { skin.reset(); });
        skin.reset();
        skin = CreateSkin(host.Handle(), loadSkin, kLoadItems);
        // Loads into the skin that already holds these items, in contrast to the measurement
        // above, which starts from a new object each time.
        const Timing reload = Measure({1, 5, 15, 6000}, [&] { skin->Load(loadSkin.c_str()); });
        if (skin->Items().GetCount() != kLoadItems)
            throw std::runtime_error("the reloaded skin lost items");
        skin.reset();

        const Timing images = Measure({1, 5, 50, 2000}, [&] {
            for (const std::string& path : bmpPaths) {
                HANDLE image =
                    LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
                if (image == nullptr)
                    throw std::runtime_error("cannot load " + path);
                DeleteObject(image);
            }
        });

        // The text read and parsed as a load reads it, into a tree of its own.
        const Timing parse = Measure({1, 5, 50, 2000}, [&] {
            // Buffer and tree are local, so freeing them counts as part of the timed call. The
            // comments have to be taken out before Parse sees the text.
            CByteBuffer text;
            if (!ReadSkinFile(loadSkin.c_str(), text))
                throw std::runtime_error("cannot read " + loadSkin);
            std::size_t length = text.Length();
            StripComments(text.Data(), length);
            XmlParseInfo info;
            XmlNode root;
            root.Parse(text.Data(), info);
        });
        // A load needs both the images and the parsed text, so the sum of the two medians is its
        // floor.
        const double floorMs = images.medianMs + parse.medianMs;
        rows.push_back({"CSkin::Create, 2000 items over 20 BMPs", create.medianMs, "ms",
                        create.medianMs / floorMs, "LoadImageA + the parse (goal 2x)",
                        create.runs});
        rows.push_back({"CSkin::Load of the same file again (items kept)", reload.medianMs, "ms",
                        reload.medianMs / create.medianMs, "the load (goal 1x)", reload.runs});
        rows.push_back(
            {"  LoadImageA of the 20 BMP files", images.medianMs, "ms", 0, "", images.runs});
        rows.push_back({"  read, comments and parse of the skin text", parse.medianMs, "ms", 0, "",
                        parse.runs});
    }

    {
        int comments = 0;
        const std::string bigSkin = WriteBigSkin(folder, comments);
        std::vector<char> whole;
        {
            WIN32_FILE_ATTRIBUTE_DATA data;
            if (!GetFileAttributesExA(bigSkin.c_str(), GetFileExInfoStandard, &data))
                throw std::runtime_error("cannot see " + bigSkin);
            // ReadWholeFile needs a buffer of exactly the file's length. The low half of the size
            // is enough, as the text is a little over 16 MiB and the high half counts from 4 GiB
            // on.
            whole.resize(data.nFileSizeLow);
        }
        std::printf("Big skin: %.1f MiB of text, %d comments, one item.\n",
                    static_cast<double>(whole.size()) / (1 << 20), comments);
        std::fflush(stdout);
        std::unique_ptr<CSkin> skin;
        const Timing load = Measure(
            {1, 3, 10, 4000},
            [&] {
                skin = std::make_unique<CSkin>();
                // Checked in each run: a skin that fails early would look very fast.
                if (!skin->Create(host.Handle(), bigSkin.c_str()) || skin->Items().GetCount() != 1)
                    throw std::runtime_error("the big skin did not load");
            },
            [&] { skin.reset(); });
        skin.reset();
        const Timing read = Measure({1, 5, 50, 1000}, [&] { ReadWholeFile(bigSkin, whole); });
        rows.push_back({"CSkin::Create, 16 MiB skin text", load.medianMs, "ms",
                        load.medianMs / read.medianMs, "one ReadFile of the whole file",
                        load.runs});
        rows.push_back(
            {"  ReadFile of the 16 MiB file in one call", read.medianMs, "ms", 0, "", read.runs});
    }
    {
        // The sample skin as the viewer shows it, and at 460x400 with its
        // texts: the title and time, and a playlist of 12 rows of two cells.
        // Its floor is bounded below by what any drawing of those pixels
        // does at least: one copy into each shown item's rectangle that has
        // an image, a DrawTextA of each text with a font made once and one
        // copy of the client; within 2x of that, within 2x of the floor.
        struct Case {
            const char* what;
            int width;
            int height;
            bool texts;
        };
        for (const Case c :
             {Case{"WM_PAINT, sample skin 400x300", 400, 300, false},
              Case{"WM_PAINT, sample skin 460x400 with its texts", 460, 400, true}}) {
            // Each case has a window of its own size. It is declared before the skin, so the skin
            // is destroyed first also when an exception ends the case.
            HostWindow sampleHost(c.width, c.height);
            auto skin = std::make_unique<CSkin>();
            if (!skin->Create(sampleHost.Handle(), QUORVA_SAMPLE_SKIN))
                throw std::runtime_error("the sample skin did not load");
            std::vector<std::string> texts;
            if (c.texts) {
                // The commands carry text addresses in DWORD arguments. The cast compiles only
                // where a pointer is no wider than 32 bits.
                skin->SendCommand("title", "SetText",
                                  reinterpret_cast<DWORD>("Artist Name - A Song Title"), 0);
                skin->SendCommand("time", "SetText", reinterpret_cast<DWORD>("01:23 / 04:56"), 0);
                texts = {"Artist Name - A Song Title", "01:23 / 04:56"};
                for (int row = 0; row < 12; ++row) {
                    const std::string title =
                        "Artist " + std::to_string(row) + " - Song title " + std::to_string(row);
                    skin->SendCommand("playlist", "InsertItem", static_cast<DWORD>(row),
                                      reinterpret_cast<DWORD>(title.c_str()));
                    // The row goes into the high word and the column into the low one: row 3,
                    // column 1 is 0x00030001.
                    skin->SendCommand("playlist", "SetItemText", static_cast<DWORD>(row) << 16 | 1,
                                      reinterpret_cast<DWORD>("3:45"));
                    // The same strings are collected for the bound, which then draws 26 texts: the
                    // title, the time and two for each of the 12 rows.
                    texts.push_back(title);
                    texts.push_back("3:45");
                }
            }
            LRESULT result = 0;
            // Gives the skin the size of its client area before the first paint, with the width in
            // the low word and the height in the high one.
            skin->OnMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.width, c.height), &result);
            Dib target(c.width, c.height);
            QuorvaHostDC hostDC{nullptr, target.DC(), target.DC(), FALSE};
            const Timing paint = MeasurePaint(*skin, hostDC, {5, 30, 500, 2000});

            CompatibleSurface source(target.DC(), c.width, c.height);
            CompatibleSurface art(target.DC(), c.width, c.height);
            std::vector<RECT> imageRects;
            for (int i = 0; i < skin->Items().GetCount(); ++i) {
                // The rectangles are gathered once, outside the clock, and come from the skin
                // itself, so the bound copies as many pixels as the visible images cover.
                const CSkinItem* item = skin->Items().GetAt(i);
                if (item->IsVisible() && item->CurrentImage() != nullptr)
                    imageRects.push_back(item->DrawnRect());
            }
            HFONT font = CreateFontA(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     0, 0, 0, 0, "\xB1\xBC\xB8\xB2");
            const Timing bound = Measure({5, 30, 500, 2000}, [&] {
                for (const RECT& r : imageRects)
                    BitBlt(source.DC(), r.left, r.top, r.right - r.left, r.bottom - r.top, art.DC(),
                           r.left, r.top, SRCCOPY);
                HGDIOBJ previous = SelectObject(source.DC(), font);
                SetBkMode(source.DC(), TRANSPARENT);
                // The bound measures what drawing the texts costs and does not reproduce their
                // places. Each text moves the rectangle down by 8, so the last of 26 starts at 88
                // + 25 * 8 = 288, still inside the client area.
                RECT line{10, 88, c.width - 44, 104};
                for (const std::string& text : texts) {
                    DrawTextA(source.DC(), text.c_str(), static_cast<int>(text.size()), &line,
                              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                    OffsetRect(&line, 0, 8);
                }
                SelectObject(source.DC(), previous);
                BitBlt(target.DC(), 0, 0, c.width, c.height, source.DC(), 0, 0, SRCCOPY);
            });
            DeleteObject(font);
            skin.reset();
            rows.push_back({c.what, paint.medianMs, "ms", paint.medianMs / bound.medianMs,
                            "its floor's lower bound (goal 2x)", paint.runs});
            rows.push_back({"  bound: " + std::to_string(imageRects.size()) + " copies, " +
                                std::to_string(texts.size()) + " DrawTextA, one copy",
                            bound.medianMs, "ms", 0, "", bound.runs});
        }
    }

    {
        // The shape of a 1920x1080 window from one border item, rebuilt at
        // each WM_SIZE.
        const std::string maskFile = folder.Add("border.bmp");
        WriteBmpFile(maskFile, kMaskWidth, kMaskHeight, [](int x, int y) {
            // The distances to the nearer side and the nearer edge, so one test serves the four
            // corners. Within 40 pixels of both it keeps a quarter circle of radius 40: (12, 12)
            // gives 784 + 784 = 1568 and stays, (11, 11) gives 1682 and takes the key colour.
            const int dx = std::min(x, kMaskWidth - 1 - x);
            const int dy = std::min(y, kMaskHeight - 1 - y);
            const bool corner =
                dx < 40 && dy < 40 && (40 - dx) * (40 - dx) + (40 - dy) * (40 - dy) > 1600;
            // On a grid of 120 x 90 cells the holes fall on columns 1, 5, 9 and 13 and rows 1, 4,
            // 7 and 10, sixteen of them.
            const bool hole = (x / 120) % 4 == 1 && (y / 90) % 3 == 1;
            return corner || hole ? kKey : RGB(40, 44, 52);
        });
        const std::string borderSkin = folder.Add("border.xml");
        WriteFile(borderSkin, "<Quorva><Bitmap><File src=\"border.bmp\"><Image Name=\"m\"/>"
                              "</File></Bitmap><Layout><Item name=\"b\" type=\"border\">"
                              "<Position left=\"0\" top=\"0\" width=\"0\" height=\"0\"/>"
                              "<BGround bitmap=\"m\" transparent=\"FF00FF\"/></Item></Layout>"
                              "</Quorva>");
        HostWindow big(kMaskWidth, kMaskHeight);
        std::unique_ptr<CSkin> skin = CreateSkin(big.Handle(), borderSkin, 1);
        LRESULT result = 0;
        const Timing shape = Measure({2, 10, 300, 4000}, [&] {
            // The size is the same in each message, so the runs repeat one and the same rebuild.
            skin->OnMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(kMaskWidth, kMaskHeight), &result);
        });
        // GetWindowRgn copies the window's region into an existing one, so an empty region is made
        // first. This copy belongs to the benchmark and is deleted below.
        HRGN made = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(big.Handle(), made);
        const DWORD rects = RegionRects(made);

        // The floor reads the mask's pixels once, as the skin keeps its image.
        Dib maskPixels(kMaskWidth, -kMaskHeight);
        {
            HBITMAP file = static_cast<HBITMAP>(
                LoadImageA(nullptr, maskFile.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
            HDC fileDC = CreateCompatibleDC(maskPixels.DC());
            HGDIOBJ previous = SelectObject(fileDC, file);
            BitBlt(maskPixels.DC(), 0, 0, kMaskWidth, kMaskHeight, fileDC, 0, 0, SRCCOPY);
            SelectObject(fileDC, previous);
            DeleteDC(fileDC);
            DeleteObject(file);
        }
        const DWORD key = (GetRValue(kKey) << 16) | (GetGValue(kKey) << 8) | GetBValue(kKey);
        // ScanMaskRegion takes row 0 as the top one, which is why the DIB above was made with a
        // negative height. Its region must equal the one that the skin set before the two are
        // compared in time.
        HRGN floorRegion = ScanMaskRegion(maskPixels.Bits(), kMaskWidth, kMaskHeight, key);
        const bool same = EqualRgn(floorRegion, made) != FALSE;
        DeleteObject(floorRegion);
        DeleteObject(made);
        if (!same)
            throw std::runtime_error("the shape floor makes another region");
        const Timing floorShape = Measure({2, 10, 300, 4000}, [&] {
            // After a successful call the system owns the region, so it is not deleted here,
            // unlike the one made for the comparison.
            SetWindowRgn(big.Handle(),
                         ScanMaskRegion(maskPixels.Bits(), kMaskWidth, kMaskHeight, key), TRUE);
        });
        skin.reset();
        rows.push_back({"WM_SIZE shape rebuild, 1920x1080 border mask", shape.medianMs, "ms",
                        shape.medianMs / floorShape.medianMs, "scan, one region, SetWindowRgn (2x)",
                        shape.runs});
        rows.push_back({"  floor: the same region, " + std::to_string(rects) + " rectangles",
                        floorShape.medianMs, "ms", 0, "", floorShape.runs});
    }
    AddListSortRows(rows);

    {
        // The pointer moves between the first two buttons, so that every
        // dispatch takes the hover look from one and gives it to the other.
        const std::string buttonSkin = WriteButtonSkin(folder);
        Dib target(kClientWidth, kClientHeight);
        std::unique_ptr<CSkin> skin =
            CreateSkin(host.Handle(), buttonSkin, kButtonColumns * kButtonRows);
        QuorvaHostDC hostDC{nullptr, target.DC(), target.DC(), FALSE};
        LRESULT result = 0;
        const Timing paint = MeasurePaint(*skin, hostDC, {5, 30, 500, 6000});
        bool onFirst = false;
        const Timing move = Measure(
            {5, 200, 5000, 3000},
            [&] {
                // The points alternate, so each run is a change of button. Both lie 16 pixels to
                // the right of and 12 below the corner of their button, inside the ellipse; a
                // point on the key colour would not serve as a hit in the floor's scan.
                onFirst = !onFirst;
                const LPARAM at = onFirst ? MAKELPARAM(20, 15) : MAKELPARAM(60, 15);
                skin->OnMessage(WM_MOUSEMOVE, 0, at, &result);
            },
            // Leave messages that the buttons asked for are not part of a move.
            PumpMessages);
        // Compares the image that a button shows now with the one that the skin keeps under a
        // name; equal pointers mean the same look.
        const auto shows = [&](const char* button, const char* image) {
            return skin->Items().Find(button)->CurrentImage() == skin->Bitmaps().Lookup(image);
        };
        // Both moves are checked after the timing. If the hover did not change, the figure above
        // would have measured a dispatch without any drawing.
        for (const bool first : {true, false}) {
            skin->OnMessage(WM_MOUSEMOVE, 0, first ? MAKELPARAM(20, 15) : MAKELPARAM(60, 15),
                            &result);
            if (!shows("button0", first ? "over" : "normal") ||
                !shows("button1", first ? "normal" : "over"))
                throw std::runtime_error("a mouse move did not change the hover looks");
        }
        // The floor's move: the button under the pointer found by a scan of
        // the grid's rectangles and a look at its image's key pixels; the one
        // left and the one entered drawn in their looks through kept masks
        // onto the kept surface and copied to the window; a leave asked for
        // and the tooltip's tool moved.
        CompatibleSurface surface(target.DC(), kClientWidth, kClientHeight);
        // 64 pixels hold the normal and the hover look. The sheet also has the pressed one, which
        // a plain move does not need.
        CompatibleSurface looks(target.DC(), 64, 24);
        CompatibleSurface keyed(target.DC(), 64, 24);
        HBITMAP mask = CreateBitmap(64, 24, 1, 1, nullptr);
        HDC maskDC = CreateCompatibleDC(target.DC());
        HGDIOBJ previousMask = SelectObject(maskDC, mask);
        {
            HBITMAP sheet =
                static_cast<HBITMAP>(LoadImageA(nullptr, (folder.Path() + "\\buttons.bmp").c_str(),
                                                IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
            HDC sheetDC = CreateCompatibleDC(target.DC());
            HGDIOBJ previous = SelectObject(sheetDC, sheet);
            BitBlt(looks.DC(), 0, 0, 64, 24, sheetDC, 0, 0, SRCCOPY);
            SelectObject(sheetDC, previous);
            DeleteDC(sheetDC);
            DeleteObject(sheet);
            // The same steps as in CutImage: the key colour becomes the background before the
            // monochrome copy, and the copy in keyed is then blackened where the mask has 1.
            SetBkColor(looks.DC(), kKey);
            BitBlt(maskDC, 0, 0, 64, 24, looks.DC(), 0, 0, SRCCOPY);
            BitBlt(keyed.DC(), 0, 0, 64, 24, looks.DC(), 0, 0, SRCCOPY);
            SetTextColor(keyed.DC(), RGB(0, 0, 0));
            SetBkColor(keyed.DC(), RGB(255, 255, 255));
            BitBlt(keyed.DC(), 0, 0, 64, 24, maskDC, 0, 0, 0x00220326);
        }
        // One flag for each pixel of the two looks, worked out beforehand by the function that
        // drew the sheet, so the hit test is a lookup.
        std::vector<bool> keyPixel(64 * 24);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 64; ++x)
                keyPixel[static_cast<std::size_t>(y * 64 + x)] = ButtonLook(x, y) == kKey;
        }
        std::vector<RECT> cells;
        for (int row = 0; row < kButtonRows; ++row) {
            // In the order in which the skin names its buttons, row * 20 + column, and with the
            // same offsets as in WriteButtonSkin.
            for (int column = 0; column < kButtonColumns; ++column)
                cells.push_back(
                    RECT{column * 40 + 4, row * 30 + 3, column * 40 + 36, row * 30 + 27});
        }
        HWND tip =
            CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                            0, 0, host.Handle(), nullptr, nullptr, nullptr);
        // The structure is kept for the whole measurement. Window and id, here 0, identify the
        // tool, so the later message can move it just by a new rectangle.
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = host.Handle();
        char tipText[] = "Button";
        tool.lpszText = tipText;
        SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        int hovered = -1;
        // Draws look 0, the normal one, or look 1, the hover one, and copies the button to the
        // window. The background is not restored first: both looks have the same outline, so the
        // new one covers the old one completely.
        const auto drawLook = [&](HDC window, int index, int look) {
            const RECT& r = cells[static_cast<std::size_t>(index)];
            HDC dc = surface.DC();
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            BitBlt(dc, r.left, r.top, 32, 24, maskDC, look * 32, 0, SRCAND);
            BitBlt(dc, r.left, r.top, 32, 24, keyed.DC(), look * 32, 0, SRCPAINT);
            BitBlt(window, r.left, r.top, 32, 24, dc, r.left, r.top, SRCCOPY);
        };
        const Timing floorMove = Measure(
            {5, 200, 5000, 3000},
            [&] {
                onFirst = !onFirst;
                const POINT at = onFirst ? POINT{20, 15} : POINT{60, 15};
                int under = -1;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    const RECT& r = cells[i];
                    if (!PtInRect(&r, at))
                        continue;
                    // The pixel is tested in the look that the button shows at the moment. For the
                    // point (20, 15) over button 0 in its normal look the index is 12 * 64 + 16 =
                    // 784.
                    const int look = static_cast<int>(i) == hovered ? 1 : 0;
                    if (!keyPixel[static_cast<std::size_t>((at.y - r.top) * 64 + look * 32 + at.x -
                                                           r.left)])
                        under = static_cast<int>(i);
                    // The cells do not overlap, so the first rectangle that holds the point
                    // decides, even when the pixel there has the key colour and nothing is hit.
                    break;
                }
                if (under == hovered)
                    return;
                HDC window = GetDC(host.Handle());
                if (hovered >= 0)
                    drawLook(window, hovered, 0);
                if (under >= 0)
                    drawLook(window, under, 1);
                ReleaseDC(host.Handle(), window);
                hovered = under;
                // A request for a leave message is used up once the message has come, so it is
                // made anew at each change of button.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, host.Handle(), 0};
                TrackMouseEvent(&track);
                if (under >= 0) {
                    tool.rect = cells[static_cast<std::size_t>(under)];
                    SendMessageA(tip, TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool));
                }
            },
            PumpMessages);
        // The tool window goes before the host it belongs to, and the mask is deselected before it
        // is deleted.
        DestroyWindow(tip);
        SelectObject(maskDC, previousMask);
        DeleteDC(maskDC);
        DeleteObject(mask);
        rows.push_back({"WM_MOUSEMOVE over 200 keyed buttons, hover on two changes", move.medianMs,
                        "ms", move.medianMs / floorMove.medianMs, "the floor's move (goal 2x)",
                        move.runs});
        rows.push_back({"  floor: scan, two looks drawn, leave asked, tool moved",
                        floorMove.medianMs, "ms", 0, "", floorMove.runs});
        rows.push_back({"  WM_PAINT, 800x600 skin of 200 keyed buttons", paint.medianMs, "ms", 0,
                        "", paint.runs});
    }

    {
        // A slider dragged back and forth: each step moves the thumb, redraws
        // the slider and tells the host.
        const std::string sheet = folder.Add("slider.bmp");
        WriteBmpFile(sheet, 316, 16, [](int x, int y) {
            // The track fills the first 300 columns and the thumb the last 16, a disc of radius 8
            // in doubled distances as in Sprite.
            if (x < 300)
                return Pattern(x, y, 3);
            const int dx = 2 * (x - 300) - 15;
            const int dy = 2 * y - 15;
            return dx * dx + dy * dy <= 256 ? RGB(250, 250, 250) : kKey;
        });
        const std::string sliderSkin = folder.Add("slider.xml");
        WriteFile(sliderSkin,
                  "<Quorva><Bitmap><File src=\"slider.bmp\"><Image Name=\"track\" left=\"0\" "
                  "top=\"0\" width=\"300\" height=\"16\"/><Image Name=\"thumb\" left=\"300\" "
                  "top=\"0\" width=\"16\" height=\"16\"/></File></Bitmap><Layout>"
                  "<Item name=\"s\" type=\"slider\"><Position left=\"10\" top=\"10\" "
                  "width=\"300\" height=\"16\"/><BGround bitmap=\"track\"/>"
                  "<Thumb bitmap=\"thumb\" transparent=\"FF00FF\"/></Item></Layout></Quorva>");
        std::unique_ptr<CSkin> skin = CreateSkin(host.Handle(), sliderSkin, 1);
        // 284 is the way the thumb can go, 300 minus its width of 16, so one value stands for one
        // pixel.
        skin->SendCommand("s", "SetRange", 0, 284);
        LRESULT result = 0;
        // Presses on the thumb at the left end: it covers 10 to 26, and 18 is its middle. The
        // moves below are drag steps only while this button is down, until the WM_LBUTTONUP after
        // the comparison.
        skin->OnMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(18, 18), &result);
        bool right = false;
        // Shared by the skin and the floor. The positions 168 and 118 alternate, so each step
        // moves the thumb by 50 pixels and has something to redraw.
        const auto stepX = [&right] {
            right = !right;
            return right ? 168 : 118;
        };
        const Timing drag = Measure({5, 200, 5000, 3000}, [&] {
            skin->OnMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(stepX(), 18), &result);
        });

        // The floor: the track and the keyed thumb from kept DCs and masks
        // onto a kept surface, the slider's rectangle copied to the window,
        // one message to the host.
        HDC windowDC = GetDC(host.Handle());
        CompatibleSurface surface(windowDC, kClientWidth, kClientHeight);
        ReleaseDC(host.Handle(), windowDC);
        CompatibleSurface art(surface.DC(), 316, 16);
        {
            HBITMAP file = static_cast<HBITMAP>(
                LoadImageA(nullptr, sheet.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
            HDC fileDC = CreateCompatibleDC(surface.DC());
            HGDIOBJ previous = SelectObject(fileDC, file);
            BitBlt(art.DC(), 0, 0, 316, 16, fileDC, 0, 0, SRCCOPY);
            SelectObject(fileDC, previous);
            DeleteDC(fileDC);
            DeleteObject(file);
        }
        HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
        HDC maskDC = CreateCompatibleDC(surface.DC());
        HGDIOBJ previousMask = SelectObject(maskDC, mask);
        // The mask is made from the thumb while it still has the key colour. The last copy
        // blackens those pixels in place, after which they could no longer be told from a black
        // part of the image.
        SetBkColor(art.DC(), kKey);
        BitBlt(maskDC, 0, 0, 16, 16, art.DC(), 300, 0, SRCCOPY);
        SetTextColor(art.DC(), RGB(0, 0, 0));
        SetBkColor(art.DC(), RGB(255, 255, 255));
        BitBlt(art.DC(), 300, 0, 16, 16, maskDC, 0, 0, 0x00220326);
        const auto drawSlider = [&](HDC window, int x) {
            // Centres the thumb on x and keeps it on the track, between 10 and 294: x = 140 gives
            // 132, and x = 400 would stop at 294.
            const int thumb = std::clamp(x - 8, 10, 10 + 300 - 16);
            HDC dc = surface.DC();
            // Copying the whole track also removes the thumb from its old place.
            BitBlt(dc, 10, 10, 300, 16, art.DC(), 0, 0, SRCCOPY);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            BitBlt(dc, thumb, 10, 16, 16, maskDC, 0, 0, SRCAND);
            BitBlt(dc, thumb, 10, 16, 16, art.DC(), 300, 0, SRCPAINT);
            // Without a window the slider is drawn on the surface alone, which the comparison
            // below makes use of.
            if (window != nullptr)
                BitBlt(window, 10, 10, 300, 16, dc, 10, 10, SRCCOPY);
        };
        const Timing floorDrag = Measure({5, 200, 5000, 3000}, [&] {
            HDC window = GetDC(host.Handle());
            drawSlider(window, stepX());
            ReleaseDC(host.Handle(), window);
            // HostProc passes this message to the default procedure, so the floor pays for sending
            // one message and for no work in answer to it.
            SendMessageA(host.Handle(), WM_SKINNOTIFY, 0, 0);
        });

        // Both show the same slider after a step to the same place.
        skin->OnMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(140, 18), &result);
        Dib painted(kClientWidth, kClientHeight);
        Dib floorPainted(kClientWidth, kClientHeight);
        QuorvaHostDC hostDC{nullptr, painted.DC(), painted.DC(), FALSE};
        skin->OnMessage(WM_PAINT, reinterpret_cast<WPARAM>(&hostDC), 0, &result);
        drawSlider(nullptr, 140);
        BitBlt(floorPainted.DC(), 0, 0, kClientWidth, kClientHeight, surface.DC(), 0, 0, SRCCOPY);
        const DWORD* a = painted.Bits();
        const DWORD* b = floorPainted.Bits();
        // Just the 300 x 16 pixels of the slider are compared, as the floor draws nothing else.
        // The rows are stored from the bottom up: y = 10 is row 589 of the memory.
        for (int y = 10; y < 26; ++y) {
            for (int x = 10; x < 310; ++x) {
                const int i = (kClientHeight - 1 - y) * kClientWidth + x;
                if ((a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF))
                    throw std::runtime_error("the slider floor draws other pixels");
            }
        }
        // Ends the drag before the skin is destroyed.
        skin->OnMessage(WM_LBUTTONUP, 0, MAKELPARAM(140, 18), &result);
        SelectObject(maskDC, previousMask);
        DeleteDC(maskDC);
        DeleteObject(mask);
        skin.reset();
        rows.push_back({"Slider drag step (WM_MOUSEMOVE with the button down)", drag.medianMs, "ms",
                        drag.medianMs / floorDrag.medianMs, "the floor redrawing the slider (3x)",
                        drag.runs});
        rows.push_back({"  floor: track, keyed thumb, one copy, one message", floorDrag.medianMs,
                        "ms", 0, "", floorDrag.runs});
    }

    {
        // One "SetItemText" at the last column gives a one-row List 65,536
        // columns; a paint visits only the few that lie in the view.
        const std::string listSkin = folder.Add("list.xml");
        WriteListSkin(listSkin, "");
        Dib target(kClientWidth, kClientHeight);
        QuorvaHostDC hostDC{nullptr, target.DC(), target.DC(), FALSE};
        std::unique_ptr<CSkin> skin = CreateSkin(host.Handle(), listSkin, 1);
        // A string literal lives as long as the program, so the address stays valid for each of
        // the commands below.
        const auto text = reinterpret_cast<DWORD>("a cell text");
        skin->SendCommand("list", "InsertItem", 0, text);
        skin->SendCommand("list", "SetItemText", 1, text);
        // Taken before the wide column is added; the same skin then serves for both figures, and
        // just the number of columns differs.
        const Timing few = MeasurePaint(*skin, hostDC, {3, 20, 500, 2000});
        skin->SendCommand("list", "SetItemText", 0xFFFF, text);
        const Timing many = MeasurePaint(*skin, hostDC, {2, 10, 500, 4000});
        rows.push_back({"WM_PAINT, one-row List of 65,536 columns", many.medianMs, "ms",
                        many.medianMs / few.medianMs, "the same List of 2 columns", many.runs});
        rows.push_back(
            {"  WM_PAINT, one-row List of 2 columns", few.medianMs, "ms", 0, "", few.runs});
    }

    {
        // Texts three times wider than their cells: every cell is fitted
        // with "..." at every paint.
        const std::string listSkin = folder.Add("cells.xml");
        WriteFile(listSkin, "<Quorva><Layout><Item name=\"list\" type=\"List\">"
                            "<Position left=\"0\" top=\"0\" width=\"600\" height=\"560\"/>"
                            "<Font Size=\"12\" Color=\"FFFFFF\"/><column width=\"200\"/>"
                            "<column1 width=\"200\"/><column2 width=\"200\"/></Item>"
                            "<Item name=\"text\" type=\"static\">"
                            "<Position left=\"0\" top=\"570\" width=\"300\" height=\"20\"/>"
                            "<Font Size=\"12\" Color=\"FFFFFF\"/></Item></Layout></Quorva>");
        Dib target(kClientWidth, kClientHeight);
        std::unique_ptr<CSkin> skin = CreateSkin(host.Handle(), listSkin, 2);
        const std::string wide(60, 'W');
        // Fills 40 rows of three columns. The List is 560 pixels high and the yardstick takes 14
        // for a line, so the 40 lines just fill it.
        for (int row = 0; row < 40; ++row) {
            for (int column = 0; column < 3; ++column)
                skin->SendCommand("list", "SetItemText",
                                  static_cast<DWORD>(row) << 16 | static_cast<DWORD>(column),
                                  reinterpret_cast<DWORD>(wide.c_str()));
        }
        CSkinItem* list = skin->Items().Find("list");
        // Draws the one item straight into the DC, without a WM_PAINT, so the static item below
        // the List takes no part in the figure.
        const Timing cells = Measure({3, 20, 500, 2000}, [&] { list->Draw(target.DC()); });
        HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                 0, 0, "\xB1\xBC\xB8\xB2");
        // The DrawTextA yardsticks work with this font, which saves them a font of their own per
        // call. The old one is put back before the font is deleted.
        HGDIOBJ previous = SelectObject(target.DC(), font);
        SetBkMode(target.DC(), TRANSPARENT);
        const Timing plain = Measure({3, 20, 500, 2000}, [&] {
            for (int row = 0; row < 40; ++row) {
                for (int column = 0; column < 3; ++column) {
                    // The cells lie where the List has its columns, 200 apart, and are 198 wide.
                    // The format flags do not ask for an ellipsis, so the texts are cut off
                    // without being fitted.
                    RECT cell{column * 200, row * 14, column * 200 + 198, row * 14 + 14};
                    DrawTextA(target.DC(), wide.c_str(), static_cast<int>(wide.size()), &cell,
                              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                }
            }
        });
        rows.push_back({"List paint, 40 lines x 3 cells fitted with ...", cells.medianMs, "ms",
                        cells.medianMs / plain.medianMs, "DrawTextA of the cells, unfitted (3x)",
                        cells.runs});
        rows.push_back(
            {"  DrawTextA of 120 cells, font kept", plain.medianMs, "ms", 0, "", plain.runs});

        skin->SendCommand("text", "SetText", reinterpret_cast<DWORD>("Now playing: a title"), 0);
        CSkinItem* text = skin->Items().Find("text");
        const Timing redraw = Measure({3, 50, 500, 2000}, [&] { text->Draw(target.DC()); });
        const Timing once = Measure({3, 50, 500, 2000}, [&] {
            // The same rectangle as the static item has in the skin, and the same text.
            RECT r{0, 570, 300, 590};
            DrawTextA(target.DC(), "Now playing: a title", -1, &r,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        });
        SelectObject(target.DC(), previous);
        DeleteObject(font);
        rows.push_back({"Static text draw", redraw.medianMs, "ms", redraw.medianMs / once.medianMs,
                        "one DrawTextA, font kept (2x)", redraw.runs});
        rows.push_back({"  one DrawTextA of the text", once.medianMs, "ms", 0, "", once.runs});
    }

    {
        // A host fills its playlist: a row and its second cell per song.
        const std::string listSkin = folder.Add("playlist.xml");
        WriteListSkin(listSkin, "<column width=\"300\"/>");
        Dib target(kClientWidth, kClientHeight);
        QuorvaHostDC hostDC{nullptr, target.DC(), target.DC(), FALSE};
        LRESULT result = 0;
        std::unique_ptr<CSkin> skin;
        const auto fill = [&] {
            for (int row = 0; row < 2000; ++row) {
                skin->SendCommand("list", "InsertItem", static_cast<DWORD>(row),
                                  reinterpret_cast<DWORD>("a song title"));
                skin->SendCommand("list", "SetItemText", static_cast<DWORD>(row) << 16 | 1,
                                  reinterpret_cast<DWORD>("3:45"));
            }
        };
        // Makes the setup for either measurement: a new List, shown or hidden, painted once before
        // it is filled. shown is captured by value, because the parameter is gone when the
        // returned lambda runs; the other variables belong to Run and outlive it.
        const auto fresh = [&](bool shown) {
            return [&, shown] {
                skin = CreateSkin(host.Handle(), listSkin, 1);
                skin->SendCommand("list", "Show", shown ? 1 : 0, 0);
                skin->OnMessage(WM_PAINT, reinterpret_cast<WPARAM>(&hostDC), 0, &result);
            };
        };
        // The shown List draws what the fill changed at the host's next paint.
        const Timing shownFill = Measure(
            {1, 5, 500, 4000},
            [&] {
                fill();
                skin->OnMessage(WM_PAINT, reinterpret_cast<WPARAM>(&hostDC), 0, &result);
            },
            fresh(true));
        const Timing hiddenFill = Measure({1, 5, 500, 4000}, fill, fresh(false));
        // The skin left by the last hidden run still holds its 2,000 rows. Shown now, it gives the
        // cost of painting the full List.
        skin->SendCommand("list", "Show", 1, 0);
        const Timing paint = MeasurePaint(*skin, hostDC, {3, 20, 500, 2000});
        skin.reset();
        rows.push_back({"2,000 rows into a shown List, then its WM_PAINT", shownFill.medianMs, "ms",
                        shownFill.medianMs / (hiddenFill.medianMs + paint.medianMs),
                        "hidden fill + one WM_PAINT (2x)", shownFill.runs});
        rows.push_back(
            {"  2,000 rows into a hidden List", hiddenFill.medianMs, "ms", 0, "", hiddenFill.runs});
        rows.push_back({"  WM_PAINT of the full List", paint.medianMs, "ms", 0, "", paint.runs});
    }

    {
        // "Sort" of a shown List of 100,000 rows and the paint that shows the
        // order, against std::sort of the same texts and the same paint.
        const std::string listSkin = folder.Add("sorted.xml");
        WriteListSkin(listSkin, "");
        Dib target(kClientWidth, kClientHeight);
        QuorvaHostDC hostDC{nullptr, target.DC(), target.DC(), FALSE};
        LRESULT result = 0;
        const std::vector<std::string> texts = RandomTitles(100000, 1000, 7);
        std::unique_ptr<CSkin> skin;
        // Builds the skin again for each run, as the List stays sorted after the first command and
        // would then offer another input.
        const auto fill = [&] {
            skin = CreateSkin(host.Handle(), listSkin, 1);
            for (std::size_t i = 0; i < texts.size(); ++i)
                skin->SendCommand("list", "InsertItem", static_cast<DWORD>(i),
                                  reinterpret_cast<DWORD>(texts[i].c_str()));
        };
        const Timing sort = Measure(
            {1, 5, 15, 4000},
            [&] {
                skin->SendCommand("list", "Sort", 0, 0);
                skin->OnMessage(WM_PAINT, reinterpret_cast<WPARAM>(&hostDC), 0, &result);
            },
            fill);
        std::vector<std::string> copy;
        const Timing plain = Measure(
            {1, 5, 15, 4000},
            [&] {
                std::sort(copy.begin(), copy.end());
                // Paints the sorted List that the last run above left behind, so the skin may be
                // reset only after this measurement. Both sides then pay for a paint of the same
                // order of texts.
                skin->OnMessage(WM_PAINT, reinterpret_cast<WPARAM>(&hostDC), 0, &result);
            },
            [&] { copy = texts; });
        skin.reset();
        rows.push_back({"List \"Sort\" of 100,000 shown rows + WM_PAINT", sort.medianMs, "ms",
                        sort.medianMs / plain.medianMs, "std::sort + WM_PAINT (goal 1.5x)",
                        sort.runs});
        rows.push_back(
            {"  std::sort of the texts + WM_PAINT", plain.medianMs, "ms", 0, "", plain.runs});
    }

    PrintTable(rows);
    // Does its own measurements and prints as it goes, after the table and still within the time
    // of the whole run.
    PrintListSortGrowth();
    std::printf("\nWhole run: %.1f s.\n", (NowMs() - started) / 1000.0);
    return 0;
}

} // namespace

int main() {
    // Catching here makes sure that the stack is unwound, so the destructors in Run delete the
    // temp folder also after a failed check.
    try {
        return Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench: %s\n", e.what());
        return 1;
    }
}
