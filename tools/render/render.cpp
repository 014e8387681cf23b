// quorva-render: loads a skin through the library into a hidden window,
// replays a script of mouse steps and commands, prints every notification and
// writes PNG pictures of the shaped window. Its usage is in kUsage.
#include "CodePage.h"
#include "Dib.h"
#include "Handles.h"
#include "Quorva.h"
#include "WicImage.h"

#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Render ties one skin to a hidden popup and keeps its handle in g_skin, which the window
// procedure, the script and the picture code share. Script steps become window messages or library
// commands, and the notifications that reach WindowProc are printed as they arrive. Pictures
// bypass the window's own painting: SavePicture hands the skin a memory DC, then applies the
// window's region to the pixels. The library is initialized before Render and finalized after it,
// and the skin goes before its window.
constexpr char kUsage[] =
    "usage: quorva-render skin.xml out.png [--size WxH] [--layout N] [--script steps.txt]\n"
    "\n"
    "  --size WxH       the window's client size (default 400x300)\n"
    "  --layout N       show the items of layout N (0, 1 or 2) after loading\n"
    "  --script FILE    steps to replay, one a line (# starts a comment):\n"
    "                     move x y | down x y | up x y | dblclick x y\n"
    "                     command item name a b   (a and b integers or \"texts\")\n"
    "                     text item \"text\"        (the item's SetText)\n"
    "                     wait ms                 (timers run meanwhile)\n"
    "                     shot file.png           (a picture at this step)\n"
    "\n"
    "Prints every notification as item: event (a, b) and writes out.png after the\n"
    "last step. Pixels that the window's shape cuts away are a grey checkerboard.\n"
    "Texts in the script are UTF-8. Exits with 1 when the skin does not load or a\n"
    "picture cannot be written, 2 for a wrong command line or script.\n";

constexpr char kClass[] = "QuorvaRender";

// Exit codes.
constexpr int kDone = 0;
constexpr int kFailed = 1;
// Also returned for a script file that cannot be opened.
constexpr int kWrongUse = 2;

struct Options {
    std::string skin;
    std::string out;
    int width = 400;
    int height = 300;
    // -1 when not asked for; Render then makes no QuorvaShowLayout call.
    int layout = -1;
    std::string script;
};

// 0 while there is no skin. Windows sends messages while the window is being created and
// destroyed, and WindowProc uses this to keep them from a skin that is not there.
DWORD g_skin = 0;

// Options and file names may be mixed; the first name is the skin, the second the picture. An
// option that lacks its value, such as a final --layout, fails its hasValue test and ends in the
// last branch. On false, error holds the reason and options may be partly filled.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            char rest = 0;
            // Exactly two fields must convert: in 400x300x the last x lands in rest, makes three
            // and is refused.
            if (std::sscanf(argv[++i], "%dx%d%c", &options.width, &options.height, &rest) != 2 ||
                options.width <= 0 || options.height <= 0) {
                error = "--size takes a size such as 400x300";
                return false;
            }
        } else if (arg == "--layout" && hasValue) {
            const std::string value = argv[++i];
            if (value != "0" && value != "1" && value != "2") {
                error = "--layout takes 0, 1 or 2, not " + value;
                return false;
            }
            // The comparison above leaves a single digit, so "2" gives 2.
            options.layout = value[0] - '0';
        } else if (arg == "--script" && hasValue) {
            options.script = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            files.push_back(arg);
        } else {
            error = "unknown option, or an option without its value: " + arg;
            return false;
        }
    }
    if (files.size() != 2) {
        error = "give the skin file and the PNG file to write";
        return false;
    }
    options.skin = files[0];
    options.out = files[1];
    return true;
}

// The skin sees messages first and, when it handles one, supplies the result. WM_PAINT is held
// back from it here; SavePicture calls QuorvaWindowProc directly for that.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_skin != 0 && message != WM_PAINT) {
        LRESULT result = 0;
        if (QuorvaWindowProc(g_skin, message, wParam, lParam, &result))
            return result;
    }
    if (message == WM_SKINNOTIFY) {
        // wParam points to the item's name in the ANSI code page, lParam to the event with its two
        // values.
        const auto* info = reinterpret_cast<const SkinNotifyInfo*>(lParam);
        std::printf("%s: %s (%lu, %lu)\n",
                    Utf8FromAnsi(reinterpret_cast<const char*>(wParam)).c_str(), info->event,
                    static_cast<unsigned long>(info->a), static_cast<unsigned long>(info->b));
        std::fflush(stdout);
        return 0;
    }
    // A window left invalid gets WM_PAINT again and again, which would keep the inner loop of Wait
    // from running dry.
    if (message == WM_PAINT) {
        // Pictures are painted into a DIB of their own; the window only
        // needs validating.
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The window's client area as the skin paints it, with the pixels that its
// region cuts away shown as a grey checkerboard.
bool SavePicture(HWND hwnd, const std::string& path) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right;
    const int h = client.bottom;
    void* bits = nullptr;
    // The negative height asks for a top-down bitmap, so row 0 in memory is the top row, as the
    // indexing by y below and the picture writer's rows need.
    qv::UniqueBitmap dib = qv::CreateDib32(w, -h, &bits);
    qv::WindowDC screen(nullptr);
    qv::UniqueDC dc(CreateCompatibleDC(screen.get()));
    if (!dib || !dc)
        return false;
    {
        const qv::SelectionScope selected(dc.get(), dib.get());
        // WM_PAINT carries the address of this structure in wParam, so the skin paints into the
        // memory DC.
        QuorvaHostDC target{nullptr, dc.get(), dc.get(), FALSE};
        LRESULT result = 0;
        QuorvaWindowProc(g_skin, WM_PAINT, reinterpret_cast<WPARAM>(&target), 0, &result);
        // GDI may batch its drawing; the pixels may be touched through bits only after this.
        GdiFlush();
    }
    qv::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    // GetWindowRgn copies into a region that must already exist, and returns ERROR when the window
    // has none; the picture then stays whole. The popup has no frame, so region and client
    // coordinates agree.
    if (GetWindowRgn(hwnd, region.get()) != ERROR) {
        auto* pixels = static_cast<std::uint32_t*>(bits);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Squares are 8 pixels wide: x=10, y=3 gives 1+0, odd, the darker grey; x=3, y=3
                // gives 0, the lighter.
                if (!PtInRegion(region.get(), x, y))
                    pixels[y * w + x] = ((x / 8 + y / 8) % 2) ? 0xC8C8C8 : 0xF0F0F0;
            }
        }
    }
    const bool written = WritePng(path, w, h, static_cast<const std::uint8_t*>(bits), w * 4);
    std::printf(written ? "wrote %s\n" : "could not write %s\n", path.c_str());
    std::fflush(stdout);
    return written;
}

// Runs the window's messages, timers included, for the given time.
void Wait(int milliseconds) {
    // The tick count wraps around, so this sum may too. With 0 milliseconds the loop empties the
    // queue once and returns.
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const DWORD now = GetTickCount();
        // The signed difference survives the wrap: with end at 5 and now 5 ticks before the wrap,
        // end - now is 10, so there is still time left.
        if (static_cast<LONG>(end - now) <= 0)
            return;
        // Sleeps until a new message or timer comes, or the time is up. The queue must be emptied
        // first, because messages already looked at do not wake this call.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    }
}

// The words of a script line; a word in double quotes may hold spaces.
std::vector<std::string> Words(const std::string& line, std::vector<bool>& quoted) {
    // quoted is appended to in step with words, so the caller passes it in empty. The line text
    // title "a b" gives three words, with only the last one marked.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        if (line[i] == '"') {
            // Without a closing quote the word runs to the end of the line. There are no escapes,
            // so a text cannot hold a double quote.
            const std::size_t close = line.find('"', i + 1);
            words.push_back(
                line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1));
            quoted.push_back(true);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const std::size_t end = line.find_first_of(" \t\r", i);
            words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
            quoted.push_back(false);
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return words;
}

// The whole word must be a number: 12a is refused. Base 0 also takes 0x10 as 16 and 010 as 8. An
// empty word needs its own test, as strtol stops at its terminator just as after a good number.
bool ParseNumber(const std::string& word, long& out) {
    char* end = nullptr;
    out = std::strtol(word.c_str(), &end, 0);
    return !word.empty() && *end == '\0';
}

class Script {
  public:
    explicit Script(HWND hwnd) : m_hwnd(hwnd) {}

    // kDone, or the exit code with the reason in error for a line that
    // cannot run.
    int RunLine(const std::string& line, std::string& error);

  private:
    // SendMessageA returns after the window procedure has run, so the steps take effect in order.
    // MAKELPARAM keeps the low 16 bits of each coordinate; -1 becomes 0xFFFF, which reads back as
    // -1 when taken as signed.
    void Mouse(UINT message, WPARAM keys, long x, long y) const {
        SendMessageA(m_hwnd, message, keys, MAKELPARAM(x, y));
    }
    // A command argument: an integer, or a text kept alive for the call.
    bool Argument(const std::string& word, bool quoted, DWORD& out, std::string& error);

    HWND m_hwnd;
    std::vector<std::string> m_texts;
};

// The quotes decide the kind: "5" is a text, a bare 5 a number. Only a bare word that is no
// integer fails.
bool Script::Argument(const std::string& word, bool quoted, DWORD& out, std::string& error) {
    if (quoted) {
        m_texts.push_back(AnsiFromUtf8(word.c_str()));
        out = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(m_texts.back().c_str()));
        return true;
    }
    long value = 0;
    if (!ParseNumber(word, value)) {
        error = "an argument is an integer or a \"text\", not " + word;
        return false;
    }
    // A negative number wraps, so -1 is passed as 0xFFFFFFFF.
    out = static_cast<DWORD>(value);
    return true;
}

int Script::RunLine(const std::string& line, std::string& error) {
    std::vector<bool> quoted;
    const std::vector<std::string> w = Words(line, quoted);
    // A # counts only at the start of the first word. If that word is "", its [0] is the
    // terminator and the line is refused below as not a step.
    if (w.empty() || w[0][0] == '#')
        return kDone;
    const std::string& step = w[0];
    long x = 0;
    long y = 0;
    // Worked out once for the mouse steps; with other word counts x and y stay 0, and wait parses
    // its time into x.
    const bool point = w.size() == 3 && ParseNumber(w[1], x) && ParseNumber(w[2], y);
    m_texts.clear();
    if (step == "move" && point) {
        Mouse(WM_MOUSEMOVE, 0, x, y);
    } else if (step == "down" && point) {
        // The pointer arrives before the button goes down, as with a real mouse.
        Mouse(WM_MOUSEMOVE, 0, x, y);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    } else if (step == "up" && point) {
        Mouse(WM_LBUTTONUP, 0, x, y);
    } else if (step == "dblclick" && point) {
        // The order Windows uses for a double click: WM_LBUTTONDBLCLK takes the place of the
        // second press.
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Mouse(WM_LBUTTONUP, 0, x, y);
        Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
        Mouse(WM_LBUTTONUP, 0, x, y);
    } else if (step == "command" && (w.size() == 3 || w.size() == 5)) {
        // Without arguments both stay 0; a command takes none or two, and a single one is refused
        // as not a step.
        DWORD a = 0;
        DWORD b = 0;
        if (w.size() == 5 &&
            (!Argument(w[3], quoted[3], a, error) || !Argument(w[4], quoted[4], b, error)))
            return kWrongUse;
        const std::string item = AnsiFromUtf8(w[1].c_str());
        const int result = QuorvaSendCommand(g_skin, item.c_str(), w[2].c_str(), a, b);
        // The result is only printed; it does not stop the script or change the exit code.
        std::printf("%s %s -> %d\n", w[1].c_str(), w[2].c_str(), result);
    } else if (step == "text" && w.size() == 3 && quoted[2]) {
        DWORD text = 0;
        Argument(w[2], true, text, error);
        const std::string item = AnsiFromUtf8(w[1].c_str());
        QuorvaSendCommand(g_skin, item.c_str(), "SetText", text, 0);
    } else if (step == "wait" && w.size() == 2 && ParseNumber(w[1], x) && x >= 0) {
        Wait(static_cast<int>(x));
    } else if (step == "shot" && w.size() == 2) {
        if (!SavePicture(m_hwnd, w[1])) {
            error = "cannot write " + w[1];
            return kFailed;
        }
    } else {
        error = "not a step: " + line;
        return kWrongUse;
    }
    std::fflush(stdout);
    return kDone;
}

// kDone when every line ran, else the exit code.
int RunScript(HWND hwnd, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "quorva-render: cannot read the script %s\n", path.c_str());
        return kWrongUse;
    }
    Script script(hwnd);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file. The first line that fails ends the script.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        const int code = script.RunLine(line, error);
        if (code != kDone) {
            std::fprintf(stderr, "quorva-render: %s:%d: %s\n", path.c_str(), number, error.c_str());
            return code;
        }
        // What the step set off (timers, posted messages) runs before the next.
        Wait(0);
    }
    return kDone;
}

int Render(const Options& options) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    // A popup window, never shown: its client area is the whole window.
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "", WS_POPUP, 0, 0, options.width,
                                options.height, nullptr, nullptr, wc.hInstance, nullptr);
    if (hwnd == nullptr) {
        std::fprintf(stderr, "quorva-render: cannot create the window\n");
        return kFailed;
    }
    g_skin = QuorvaCreate(hwnd, options.skin.c_str());
    if (g_skin == 0) {
        std::printf("skin failed to load: %s\n", Utf8FromAnsi(QuorvaLastErrorMessage()).c_str());
        DestroyWindow(hwnd);
        return kFailed;
    }
    std::printf("skin loaded: %s\n", options.skin.c_str());
    // Any size message sent while the window was being created came when g_skin was still 0, so
    // the skin is told its size here, before a layout is shown or a step runs.
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(options.width, options.height));
    if (options.layout >= 0)
        QuorvaShowLayout(g_skin, options.layout, 1);
    int code = options.script.empty() ? kDone : RunScript(hwnd, options.script);
    // out.png is written only when the script ran to its end; pictures from earlier shot steps
    // remain.
    if (code == kDone && !SavePicture(hwnd, options.out))
        code = kFailed;
    QuorvaDestroy(g_skin);
    // Cleared before DestroyWindow, whose messages would otherwise reach the skin just destroyed.
    g_skin = 0;
    DestroyWindow(hwnd);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    // Help is recognized only as the first argument; elsewhere ParseOptions refuses it as an
    // unknown option.
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return kDone;
    }
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "quorva-render: %s\n%s", error.c_str(), kUsage);
        return kWrongUse;
    }
    QuorvaInitialize();
    // CoInitialize also succeeds when COM was already initialized on this thread, and each success
    // needs its own CoUninitialize; a failure must have none. COM is released last, after the
    // library is finalized.
    const bool com = SUCCEEDED(CoInitialize(nullptr));
    const int code = Render(options);
    QuorvaFinalize();
    if (com)
        CoUninitialize();
    return code;
}
