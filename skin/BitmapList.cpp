#include "BitmapList.h"

#include "Dib.h"
#include "ErrorDetail.h"
#include "File.h"
#include "Handles.h"
#include "Messages.h"
#include "Wrapping.h"
#include "AttrReaders.h"
#include "XmlNode.h"

bool NormalizeImageRect(const qv::Image* source, RECT& rect) {
    using qv::AddWrapping;
    using qv::SubWrapping;
    if (source == nullptr || !source->HasBitmap())
        return false;
    const SIZE size = source->Size();
    const LONG w = size.cx;
    const LONG h = size.cy;
    if (rect.left < 0)
        rect.left = AddWrapping(rect.left, w);
    if (rect.top < 0)
        rect.top = AddWrapping(rect.top, h);
    if (SubWrapping(rect.right, rect.left) < 1)
        rect.right = w;
    // An empty height moves the bottom down by the source's height; it does
    // not run to the bottom edge as an empty width runs to the right edge.
    if (SubWrapping(rect.bottom, rect.top) < 1)
        rect.bottom = AddWrapping(rect.bottom, h);
    if (SubWrapping(rect.right, rect.left) > w)
        rect.right = AddWrapping(rect.left, w);
    if (SubWrapping(rect.bottom, rect.top) > h)
        rect.bottom = AddWrapping(rect.top, h);
    return rect.right != rect.left && rect.bottom != rect.top;
}

void CSkinBitmapList::Clear() {
    for (auto& entry : m_images)
        m_deferred.Retire(entry.second);
    m_images.clear();
    ++m_generation;
}

int CSkinBitmapList::LoadFileElement(const char* src, const XmlNode& file) {
    qv::Image source;
    if (!LoadBitmapFile(src, source))
        return 0;
    for (std::size_t i = 0; i < file.ChildCount(); ++i) {
        const XmlNode& child = file.Child(i);
        std::string name;
        if (GetAttr(child, "Name", name))
            AddImage(name, source, ReadRect(child));
    }
    return 1;
}

int CSkinBitmapList::LoadBitmapFile(const char* path, qv::Image& target) {
    if (!qv::FileExists(path)) {
        SetErrorDetail(msg::kBitmapMissing, path);
        return 0;
    }
    target.Reset();
    HANDLE bitmap = LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (bitmap == nullptr) {
        SetErrorDetail(msg::kBitmapUnreadable, path);
        return 0;
    }
    target.Reset(static_cast<HBITMAP>(bitmap));
    return 1;
}

HBITMAP CSkinBitmapList::MakeCutBitmap(int width, int height) {
    // On a 32-bit display a 32-bit DIB section holds the pixels a bitmap
    // compatible with the window holds, and is made and selected far faster;
    // nor does it need the window's DC, which costs more than the cut.
    if (m_bitsPerPixel == 0) {
        const qv::WindowDC windowDC(m_pOwner->Handle());
        m_bitsPerPixel = GetDeviceCaps(windowDC.get(), BITSPIXEL);
    }
    if (m_bitsPerPixel == 32) {
        void* bits = nullptr;
        return qv::CreateDib32(width, height, &bits).release();
    }
    const qv::WindowDC windowDC(m_pOwner->Handle());
    return CreateCompatibleBitmap(windowDC.get(), width, height);
}

int CSkinBitmapList::AddImage(const std::string& name, const qv::Image& source, RECT rect) {
    if (m_pOwner == nullptr || !m_pOwner->IsValid())
        return 0;
    if (!NormalizeImageRect(&source, rect))
        return 0;
    const int w = qv::SubWrapping(rect.right, rect.left);
    const int h = qv::SubWrapping(rect.bottom, rect.top);
    // A left edge beyond the source's right edge leaves a negative width.
    if (w <= 0 || h <= 0)
        return 0;
    auto image = std::make_unique<qv::Image>(MakeCutBitmap(w, h));
    {
        // The source stays selected in its draw DC for the file's next cut;
        // most cuts are drawn later or never, so each is made in one DC.
        const qv::ImageSelection from(source);
        if (!m_cutDC)
            m_cutDC.reset(CreateCompatibleDC(nullptr));
        const qv::SelectionScope to(m_cutDC.get(), image->Handle());
        BitBlt(m_cutDC.get(), 0, 0, w, h, from.DC(), rect.left, rect.top, SRCCOPY);
    }
    auto found = m_images.find(name);
    if (found != m_images.end()) {
        m_deferred.Retire(found->second);
        found->second = image.release();
    } else {
        m_images.emplace(name, image.release());
    }
    ++m_generation;
    return 1;
}

qv::Image* CSkinBitmapList::Lookup(const char* name) const {
    auto found = m_images.find(name);
    if (found == m_images.end() || found->second == nullptr || !found->second->HasBitmap())
        return nullptr;
    return found->second;
}
