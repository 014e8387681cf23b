#include "TestSupport.h"

#include "BmpWriter.h"
#include "CodePage.h"
#include "CurWriter.h"
#include "Dib.h"
#include "WicImage.h"

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace test {

std::string Ansi(const char* utf8) {
    return AnsiFromUtf8(utf8);
}

// Keeps the low 32 bits of the pointer, which is all of it in a 32-bit build.
DWORD Arg(const void* p) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(p));
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

namespace {

// Empties the folder depth first, because RemoveDirectoryA removes only empty folders. Errors are
// ignored.
void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            // Following these two entries would recurse without end or climb into the parent
            // folder.
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(find, &data));
        // Closed before the removal, since an open search keeps the folder in use.
        FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
}

} // namespace

TempDir::TempDir() {
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    // Shared by all TempDirs of the process, and the process id in the name keeps programs that
    // run side by side apart. If a folder of that name is left over, the loop goes on to the next
    // number; another error throws.
    static unsigned counter = 0;
    for (;;) {
        char name[MAX_PATH];
        std::snprintf(name, sizeof name, "%squorva-test-%lu-%u", base, GetCurrentProcessId(),
                      ++counter);
        if (CreateDirectoryA(name, nullptr)) {
            m_path = name;
            break;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create a temp folder");
    }
}

TempDir::~TempDir() {
    RemoveTree(m_path);
}

std::string TempDir::operator/(const std::string& name) const {
    return m_path + "\\" + name;
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = *this / name;
    // Binary mode, so that "\n" is not turned into "\r\n" and the file has exactly the given
    // bytes.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot write " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

// Makes one level only, so a parent must be made first: "skins" before "skins\blue". The result of
// the call is not checked.
std::string TempDir::MakeDir(const std::string& name) const {
    const std::string path = *this / name;
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

void WriteBmp(const std::string& path, int width, int height,
              const std::function<COLORREF(int, int)>& pixel) {
    // The leading :: picks the global function. Without it this function would call itself.
    if (!::WriteBmp(path, width, height, pixel))
        throw std::runtime_error("cannot write " + path);
}

void WriteBmp32(const std::string& path, int width, int height,
                const std::function<DWORD(int, int)>& pixel) {
    if (!::WriteBmp32(path, width, height, pixel))
        throw std::runtime_error("cannot write " + path);
}

void WritePng(const std::string& path, int width, int height,
              const std::function<DWORD(int, int)>& pixel) {
    std::vector<std::uint8_t> bgra;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DWORD c = pixel(x, y);
            bgra.insert(bgra.end(),
                        {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                         static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 24)});
        }
    }
    // The imaging component needs COM on this thread, which may have it already.
    const ComApartment com;
    if (!WritePngWithAlpha(path, width, height, bgra.data(), width * 4))
        throw std::runtime_error("cannot write " + path);
}

void WriteCursorFile(const std::string& path, int hx, int hy) {
    // Black in its top half, transparent below.
    const bool written = WriteCursor(path, hx, hy, [](int, int y) {
        return y < 16 ? CursorPixel::Black : CursorPixel::Transparent;
    });
    if (!written)
        throw std::runtime_error("cannot write " + path);
}

namespace {

constexpr char kHostClass[] = "QuorvaTestHost";

void RegisterHostClass(WNDPROC proc) {
    // A class name can be registered only once per process, and tests create several host windows.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
    registered = true;
}

} // namespace

HostWindow::HostWindow(int clientWidth, int clientHeight) {
    RegisterHostClass(&HostWindow::Proc);
    // A popup without a frame, so the size given is also the client size. The last argument
    // carries this object to WM_NCCREATE.
    m_hwnd = CreateWindowExA(0, kHostClass, "host", WS_POPUP, 0, 0, clientWidth, clientHeight,
                             nullptr, nullptr, GetModuleHandleA(nullptr), this);
    if (m_hwnd == nullptr)
        throw std::runtime_error("cannot create the host window");
}

HostWindow::~HostWindow() {
    // DestroyWindow sends its messages to Proc before it returns. With m_forward cleared, they no
    // longer reach the test's handler.
    m_forward = nullptr;
    DestroyWindow(m_hwnd);
}

LRESULT CALLBACK HostWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // A message that comes before WM_NCCREATE finds no object yet.
    if (self == nullptr)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // wParam is read as a pointer to text and lParam as a pointer to three DWORDs, the first of
    // them again a text pointer. The entry is recorded before the callback runs and the message
    // does not reach m_forward.
    if (message == 0xBFFF) {
        const auto* info = reinterpret_cast<const DWORD*>(lParam);
        Notification n{reinterpret_cast<const char*>(wParam),
                       reinterpret_cast<const char*>(info[0]), info[1], info[2]};
        self->m_notifications.push_back(n);
        if (self->m_onNotify)
            self->m_onNotify(n);
        return 0;
    }
    // True means that the message was handled and result is the answer; false leaves it to the
    // code below.
    if (self->m_forward) {
        LRESULT result = 0;
        if (self->m_forward(message, wParam, lParam, &result))
            return result;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        // Windows keeps producing WM_PAINT while part of the window is invalid, and the loop in
        // PumpMessages would not end.
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

Dib::Dib(int width, int height) : m_width(width), m_height(height) {
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    // Top-down rows, so that Pixel can index from the first row. After release this object owns
    // the bitmap.
    m_bitmap = qv::CreateDib32(width, -height, &bits).release();
    if (m_bitmap == nullptr)
        throw std::runtime_error("cannot create a DIB section");
    m_bits = static_cast<const DWORD*>(bits);
    m_previous = SelectObject(m_dc, m_bitmap);
}

Dib::~Dib() {
    // A bitmap cannot be deleted while it is selected into a DC, so the previous one goes back
    // first.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

COLORREF Dib::Pixel(int x, int y) const {
    // GDI may still hold drawing calls in its batch; they must reach the bits before these are
    // read. x and y must lie inside the bitmap, as they are not checked.
    GdiFlush();
    const DWORD bgrx = m_bits[y * m_width + x];
    // The stored 0x00010203 has red on top and becomes RGB(1, 2, 3).
    return RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF);
}

void Dib::Fill(COLORREF color) {
    RECT all{0, 0, m_width, m_height};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

// Handles what is waiting for this thread's windows and returns once the queue is empty, without
// waiting for more.
void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int CountGdiObjects() {
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0)
        return static_cast<int>(counted);
    int live = 0;
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++live;
    }
    return live;
}

POINT HotSpot(HCURSOR cursor) {
    ICONINFO info{};
    // A null cursor or a failed query gives (-1, -1), which no real hot spot has.
    if (cursor == nullptr || !GetIconInfo(cursor, &info))
        return POINT{-1, -1};
    // GetIconInfo makes copies of the bitmaps that the caller must delete. A monochrome cursor has
    // no colour bitmap.
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

// Reads the tool's text and rectangle and then removes it, so a second call finds it only if it
// was added again. When there is no such tool, the output stays as it was.
bool TakeTool(HWND toolTip, HWND window, Tool& tool) {
    char text[256] = {};
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = window;
    info.uId = 0;
    // The control writes the text into this buffer, so it must be set before the queries.
    info.lpszText = text;
    if (!SendMessageA(toolTip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)))
        return false;
    SendMessageA(toolTip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    tool.text = text;
    tool.rect = info.rect;
    SendMessageA(toolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    return true;
}

} // namespace test
