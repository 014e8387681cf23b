#include "Skin.h"

#include "File.h"
#include "ToolTip.h"
#include "mbstring.h"

namespace {

constexpr std::size_t kReadChunk = 1024;

} // namespace

std::string SkinFolderOf(const char* path) {
    const char* cut = MbsRChr(path, '\\');
    if (cut == nullptr)
        cut = MbsRChr(path, '/');
    return cut == nullptr ? std::string(path) : std::string(path, cut);
}

bool ReadSkinFile(const char* path, CByteBuffer& buffer) {
    qv::ReadOnlyFile file;
    if (!file.Open(path))
        return false;
    char chunk[kReadChunk];
    for (std::size_t n; (n = file.Read(chunk, sizeof chunk)) != 0;)
        buffer.Append(chunk, n);
    const char nul = 0;
    buffer.Append(&nul, 1);
    return true;
}

CSkin::CSkin() = default;

CSkin::~CSkin() {
    m_items.DeleteAll();
    m_bitmaps.Clear();
    m_surface.Release();
}

int CSkin::Create(HWND hostWindow, const char* path) {
    m_window = qv::Window(hostWindow);
    m_bitmaps.SetOwner(&m_window);
    CreateSharedToolTip();
    m_surface.Create(hostWindow);
    return Load(path);
}

void CSkin::DeleteAllItems() {
    m_items.DeleteAll();
}

void CSkin::Destroy() {
    m_bitmaps.Clear();
    DeleteAllItems();
    m_surface.Release();
    RemoveToolTips(m_window.Handle());
}

void CSkin::LeaveCall() {
    m_deferred.Leave();
    if (m_deferred.InCall() || !m_bDestroyPending)
        return;
    Destroy();
    delete this;
}
