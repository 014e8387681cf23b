#include "Skin.h"

#include "CurrentDirectory.h"
#include "ErrorDetail.h"
#include "File.h"
#include "Messages.h"
#include "SkinFile.h"
#include "ToolTip.h"
#include "AttrReaders.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <commctrl.h>

namespace {

void CreateSharedToolTip() {
    if (g_hToolTip != nullptr && IsWindow(g_hToolTip))
        return;
    // The tooltip class exists only once the common controls are registered.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    g_hToolTip =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    if (g_hToolTip == nullptr)
        return;
    SendMessageA(g_hToolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 100);
    SendMessageA(g_hToolTip, TTM_SETMAXTIPWIDTH, 0, 260);
}

} // namespace

CSkin::CSkin() = default;

CSkin::~CSkin() {
    m_items.DeleteAll();
    m_bitmaps.Clear();
    ReleaseSurfaces();
}

int CSkin::Create(HWND hostWindow, const char* path) {
    m_window = qv::Window(hostWindow);
    m_bitmaps.SetOwner(&m_window);
    CreateSharedToolTip();
    {
        qv::WindowDC windowDC(hostWindow);
        m_memDC.reset(CreateCompatibleDC(windowDC.get()));
    }
    return Load(path);
}

void CSkin::ClearAfterFailure() {
    m_bitmaps.Clear();
    DeleteAllItems();
}

int CSkin::Load(const char* path) {
    if (path == nullptr) {
        g_strErrorDetail = msg::kInvalidFileName;
        ClearAfterFailure();
        return 0;
    }
    if (!qv::IsDriveRoot(path) && !qv::FileExists(path)) {
        SetErrorDetail(msg::kSkinFileMissing, path);
        ClearAfterFailure();
        return 0;
    }
    CByteBuffer text;
    if (!ReadSkinFile(path, text)) {
        SetErrorDetail(msg::kSkinFileUnopenable, path);
        ClearAfterFailure();
        return 0;
    }
    // Relative file names in the skin resolve against the skin's own folder.
    qv::CurrentDirectoryScope folder(SkinFolderOf(path));
    return ParseSkin(text);
}

int CSkin::ParseSkin(CByteBuffer& text) {
    std::size_t length = text.Length();
    StripComments(text.Data(), length);
    text.SetLength(length);

    XmlNode root;
    root.Parse(text.Data(), g_xmlParseInfo);
    if (!MbsEqualNoCase(root.Name(), "Quorva")) {
        g_strErrorDetail = msg::kSkinFileBadRoot;
        ClearAfterFailure();
        return 0;
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (MbsEqualNoCase(root.Child(i).Name(), "Bitmap"))
            LoadBitmapSection(root.Child(i));
    }
    const std::string layout2 = FormatText("Layout%d", 2);
    const std::string layout1 = FormatText("Layout%d", 1);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const XmlNode& child = root.Child(i);
        int index = -1;
        if (MbsEqualNoCase(child.Name(), layout2.c_str()))
            index = 2;
        else if (MbsEqualNoCase(child.Name(), layout1.c_str()))
            index = 1;
        else if (MbsEqualNoCase(child.Name(), "Layout"))
            index = 0;
        if (index >= 0 && !LoadLayout(child, index)) {
            DeleteAllItems();
            return 0;
        }
    }
    return 1;
}

int CSkin::LoadBitmapSection(const XmlNode& bitmap) {
    m_bitmaps.Clear();
    for (std::size_t i = 0; i < bitmap.ChildCount(); ++i) {
        const XmlNode& file = bitmap.Child(i);
        std::string src;
        if (MbsEqualNoCase(file.Name(), "File") && GetAttr(file, "src", src))
            m_bitmaps.LoadFileElement(src.c_str(), file);
    }
    return 1;
}

void CSkin::DeleteAllItems() {
    m_items.DeleteAll();
}

void CSkin::ReleaseSurfaces() {
    if (m_previousBitmap != nullptr && m_memDC)
        SelectObject(m_memDC.get(), m_previousBitmap);
    m_previousBitmap = nullptr;
    m_memDC.reset();
    m_offscreen.reset();
}

void CSkin::Destroy() {
    m_bitmaps.Clear();
    DeleteAllItems();
    ReleaseSurfaces();
}

void CSkin::LeaveCall() {
    m_deferred.Leave();
    if (m_deferred.InCall() || !m_bDestroyPending)
        return;
    Destroy();
    delete this;
}
