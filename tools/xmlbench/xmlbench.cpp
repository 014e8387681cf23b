// Native benchmark of the XML reader against pugixml's DOM parse. Prints
// figures and their ratio to the reader's goals; it judges nothing.
//
// Inputs: the sample skin, a generated skin of 2,000 items and a generated
// text of about 10 MB with comments. Two paths are timed for each:
// - parse: from the bytes in memory to a tree and back to nothing. The reader
//   copies the text into a buffer of its own, removes the comments and parses;
//   pugixml's load_buffer copies and parses (it skips comments itself).
// - file: what loading a skin does with the file (SkinFile.cpp and
//   SkinLoader.cpp): read it in chunks into a byte buffer, remove the
//   comments, parse, release the tree; against pugixml's load_file.
// Every measurement is the median of rounds that run all of them in turn;
// a round repeats each one until it has taken a few milliseconds. The heap
// keeps the memory it was given between runs, so that the figures are of
// warm memory for both sides, as in a host that has loaded before, and not of
// the kernel's page faults.
#include "ByteBuffer.h"
#include "XmlNode.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kLoadItems = 2000;
constexpr int kLoadFiles = 20;
constexpr int kCellsPerFile = 16;
constexpr int kCellSize = 64;
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
constexpr std::size_t kBigBytes = 10u << 20;
constexpr int kLinesPerComment = 16;
constexpr std::size_t kReadChunk = 1024;
constexpr double kMinBatchSeconds = 0.01;
constexpr int kKeptHeapBytes = 1 << 30;
constexpr double kParseGoal = 0.5;
constexpr double kFileGoal = 4.0;

double Seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Deterministic, so every run measures the same texts.
class Random {
  public:
    int Below(int n) {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 8) % static_cast<unsigned>(n));
    }
    int Between(int low, int high) { return low + Below(high - low + 1); }

  private:
    unsigned m_state = 1;
};

std::string Hex(int r, int g, int b) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", r, g, b);
    return text;
}

// A skin like the one the Windows benchmark loads: images cut from files,
// then items with a position and a background each, some with a tooltip.
std::string LoadSkinText() {
    std::string xml = "<Quorva>\n<Bitmap>\n";
    for (int f = 0; f < kLoadFiles; ++f) {
        char line[160];
        std::snprintf(line, sizeof line, "<File src=\"images%02d.bmp\">\n", f);
        xml += line;
        for (int c = 0; c < kCellsPerFile; ++c) {
            std::snprintf(line, sizeof line,
                          "<Image Name=\"f%02dc%02d\" left=\"%d\" top=\"%d\" width=\"%d\" "
                          "height=\"%d\"/>\n",
                          f, c, (c % 4) * kCellSize, (c / 4) * kCellSize, kCellSize, kCellSize);
            xml += line;
        }
        xml += "</File>\n";
    }
    xml += "</Bitmap>\n<Layout>\n";
    Random random;
    for (int i = 0; i < kLoadItems; ++i) {
        const int kind = i % 5;
        char name[16];
        std::snprintf(name, sizeof name, "item%04d", i);
        char image[16];
        std::snprintf(image, sizeof image, "f%02dc%02d", i % kLoadFiles,
                      (i / kLoadFiles) % kCellsPerFile);
        const int width = kind < 2 ? kCellSize : random.Between(40, 300);
        const int height = kind < 2 ? kCellSize : random.Between(20, 200);
        xml += "<Item name=\"" + std::string(name) + "\"";
        if (i % 10 == 0)
            xml += " tooltip=\"Tip " + std::string(name) + "\"";
        char position[160];
        std::snprintf(position, sizeof position,
                      "><Position left=\"%d\" top=\"%d\" width=\"%d\" height=\"%d\"/>",
                      random.Below(kClientWidth - width), random.Below(kClientHeight - height),
                      width, height);
        xml += position;
        switch (kind) {
        case 0:
            xml += "<BGround bitmap=\"" + std::string(image) + "\"/>";
            break;
        case 1:
            xml += "<BGround bitmap=\"" + std::string(image) + "\" transparent=\"FF00FF\"/>";
            break;
        case 2:
            xml += "<BGround bitmap=\"" + std::string(image) + "\" stretch=\"on\"/>";
            break;
        default:
            xml += "<BGround color=\"" +
                   Hex(random.Below(256), random.Below(256), random.Below(256)) + "\"/>";
        }
        xml += "</Item>\n";
    }
    xml += "</Layout>\n</Quorva>\n";
    return xml;
}

// About kBigBytes: one item, then elements outside any layout with a comment
// before every kLinesPerComment of them.
std::string BigText() {
    std::string xml = "<Quorva>\n<Layout>\n<Item name=\"big\"><Position left=\"0\" top=\"0\" "
                      "width=\"100\" height=\"100\"/><BGround color=\"0A141E\"/></Item>\n"
                      "</Layout>\n";
    char line[160];
    for (int i = 0; xml.size() < kBigBytes; ++i) {
        if (i % kLinesPerComment == 0) {
            std::snprintf(line, sizeof line, "<!-- notes %07d to %07d -->\n", i,
                          i + kLinesPerComment - 1);
            xml += line;
        }
        std::snprintf(line, sizeof line,
                      "<Note index=\"%07d\" text=\"outside any layout: read and ignored\"/>\n", i);
        xml += line;
    }
    xml += "</Quorva>\n";
    return xml;
}

std::string ReadAll(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        throw std::runtime_error("cannot open " + path);
    std::string bytes;
    char chunk[1 << 16];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.append(chunk, n);
    std::fclose(in);
    return bytes;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !ok)
        throw std::runtime_error("cannot write " + path);
}

// The file into the buffer as the skin loader reads it: one reservation for
// the whole text and its NUL, then one unbuffered read per chunk (ReadFile on
// Windows), then the NUL.
void ReadSkinText(const std::string& path, CByteBuffer& buffer) {
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0)
        throw std::runtime_error("cannot open " + path);
    struct stat info {};
    fstat(file, &info);
    buffer.Reserve(buffer.Length() + static_cast<std::size_t>(info.st_size) + 1);
    char chunk[kReadChunk];
    ssize_t n;
    while ((n = read(file, chunk, sizeof chunk)) > 0)
        buffer.Append(chunk, static_cast<std::size_t>(n));
    close(file);
    if (n < 0)
        throw std::runtime_error("cannot read " + path);
    const char nul = 0;
    buffer.Append(&nul, 1);
}

// Keeps the optimizer from dropping a parse whose tree nobody reads.
volatile std::size_t g_sink = 0;

void ParseOurs(const std::string& text) {
    CByteBuffer buffer(text.size() + 1);
    buffer.Append(text.data(), text.size());
    const char nul = 0;
    buffer.Append(&nul, 1);
    std::size_t length = buffer.Length();
    StripComments(buffer.Data(), length);
    buffer.SetLength(length);
    XmlParseInfo info;
    XmlNode root;
    root.Parse(buffer.Data(), info);
    g_sink = g_sink + root.ChildCount();
}

void ParsePugi(const std::string& text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    g_sink = g_sink + static_cast<std::size_t>(result.status);
}

void LoadOurs(const std::string& path) {
    CByteBuffer text;
    ReadSkinText(path, text);
    std::size_t length = text.Length();
    StripComments(text.Data(), length);
    text.SetLength(length);
    XmlParseInfo info;
    XmlNode root;
    root.Parse(text.Data(), info);
    g_sink = g_sink + root.ChildCount();
}

void LoadPugi(const std::string& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(path.c_str());
    g_sink = g_sink + static_cast<std::size_t>(result.status);
}

struct Input {
    std::string label;
    std::string path;
    std::string text;
    // What the reader's tree holds of the text as strings: each element's
    // name and text and each attribute's name and value.
    std::vector<std::string> strings;
};

void CollectStrings(const XmlNode& node, std::vector<std::string>& out) {
    out.push_back(node.Name());
    out.push_back(node.Text());
    for (std::size_t i = 0; i < node.AttrCount(); ++i) {
        out.push_back(node.Attr(i).Name());
        out.push_back(node.Attr(i).Value());
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        CollectStrings(node.Child(i), out);
}

std::vector<std::string> StringsOfTree(const std::string& text) {
    std::string copy = text;
    std::size_t length = copy.size() + 1;
    StripComments(copy.data(), length);
    XmlParseInfo info;
    XmlNode root;
    root.Parse(copy.c_str(), info);
    std::vector<std::string> strings;
    CollectStrings(root, strings);
    return strings;
}

// A bound of any reader whose tree hands out its names and values as
// std::string: making those strings from the text, and freeing them, with
// no scanning at all.
void MakeStrings(const std::vector<std::string>& strings) {
    std::vector<std::string> made;
    made.reserve(strings.size());
    for (const std::string& s : strings)
        made.emplace_back(s.data(), s.size());
    g_sink = g_sink + made.size();
}

// One timed thing: its repetitions per round, found at warm-up, and its
// per-call times, one from each round.
struct Timed {
    explicit Timed(std::function<void()> what) : run(std::move(what)) {}

    std::function<void()> run;
    int repeats = 1;
    std::vector<double> samples;

    void WarmUp() {
        run();
        const double start = Seconds();
        run();
        const double once = std::max(Seconds() - start, 1e-9);
        repeats = std::max(1, static_cast<int>(kMinBatchSeconds / once));
    }
    void Sample() {
        const double start = Seconds();
        for (int i = 0; i < repeats; ++i)
            run();
        samples.push_back((Seconds() - start) / repeats);
    }
    double Median() {
        std::sort(samples.begin(), samples.end());
        const std::size_t n = samples.size();
        return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    }
};

double MBps(std::size_t bytes, double seconds) {
    return static_cast<double>(bytes) / 1e6 / seconds;
}

class TempFolder {
  public:
    TempFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("quorva-xmlbench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string Add(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

int Run(int rounds, const std::string& samplePath) {
    mallopt(M_MMAP_THRESHOLD, kKeptHeapBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
    TempFolder folder;
    std::vector<Input> inputs;
    inputs.push_back({"sample skin", samplePath, ReadAll(samplePath), {}});
    inputs.push_back({"2,000-item skin", folder.Add("load.xml"), LoadSkinText(), {}});
    inputs.push_back({"10 MB with comments", folder.Add("big.xml"), BigText(), {}});
    for (Input& input : inputs)
        input.strings = StringsOfTree(input.text);
    for (std::size_t i = 1; i < inputs.size(); ++i)
        WriteAll(inputs[i].path, inputs[i].text);

    // Per input: reader parse, pugixml parse, reader file path, pugixml file
    // path, the tree's strings alone (twice, so that pairs stay pairs).
    std::vector<Timed> timed;
    for (const Input& input : inputs) {
        timed.emplace_back([&input] { ParseOurs(input.text); });
        timed.emplace_back([&input] { ParsePugi(input.text); });
        timed.emplace_back([&input] { LoadOurs(input.path); });
        timed.emplace_back([&input] { LoadPugi(input.path); });
        timed.emplace_back([&input] { MakeStrings(input.strings); });
        timed.emplace_back([&input] { MakeStrings(input.strings); });
    }
    for (Timed& t : timed)
        t.WarmUp();
    for (int r = 0; r < rounds; ++r) {
        // Alternate which of each pair goes first, so neither always gets the warmer cache.
        for (std::size_t i = 0; i < timed.size(); i += 2) {
            const std::size_t first = i + (r % 2);
            timed[first].Sample();
            timed[i + 1 - (r % 2)].Sample();
        }
    }

    std::printf("XML reader against pugixml %d.%d, medians of %d rounds; MB = 10^6 bytes.\n",
                PUGIXML_VERSION / 1000, PUGIXML_VERSION % 1000 / 10, rounds);
    std::printf("Parse (text in memory to tree; goal: reader >= %.1fx pugixml's throughput):\n",
                kParseGoal);
    std::printf("  %-22s %10s %12s %12s %8s\n", "input", "bytes", "reader MB/s", "pugixml MB/s",
                "ratio");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::size_t bytes = inputs[i].text.size();
        const double ours = MBps(bytes, timed[6 * i].Median());
        const double pugi = MBps(bytes, timed[6 * i + 1].Median());
        std::printf("  %-22s %10zu %12.1f %12.1f %7.2fx\n", inputs[i].label.c_str(), bytes, ours,
                    pugi, ours / pugi);
    }
    std::printf("Bound: the tree's names, texts and values made as std::string and freed, "
                "with no scanning:\n");
    std::printf("  %-22s %10s %12s %12s %8s\n", "input", "strings", "bound MB/s", "reader MB/s",
                "reader/bound time");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::size_t bytes = inputs[i].text.size();
        const double bound = std::min(timed[6 * i + 4].Median(), timed[6 * i + 5].Median());
        const double ours = timed[6 * i].Median();
        std::printf("  %-22s %10zu %12.1f %12.1f %7.2fx\n", inputs[i].label.c_str(),
                    inputs[i].strings.size(), MBps(bytes, bound), MBps(bytes, ours),
                    ours / bound);
    }
    std::printf("File (read, comments, parse, release; goal: reader's time <= %.1fx pugixml's "
                "load_file):\n",
                kFileGoal);
    std::printf("  %-22s %10s %12s %12s %8s\n", "input", "bytes", "reader ms", "pugixml ms",
                "ratio");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::size_t bytes = inputs[i].text.size();
        const double ours = timed[6 * i + 2].Median();
        const double pugi = timed[6 * i + 3].Median();
        std::printf("  %-22s %10zu %12.3f %12.3f %7.2fx   (%.1f / %.1f MB/s)\n",
                    inputs[i].label.c_str(), bytes, ours * 1e3, pugi * 1e3, ours / pugi,
                    MBps(bytes, ours), MBps(bytes, pugi));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    std::string samplePath = QUORVA_SAMPLE_SKIN;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: xmlbench [--rounds N] [skin.xml]\n");
            return 0;
        } else {
            samplePath = argv[i];
        }
    }
    try {
        return Run(rounds, samplePath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xmlbench: %s\n", e.what());
        return 1;
    }
}
