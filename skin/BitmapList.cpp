#include "BitmapList.h"

#include "Dib.h"
#include "ErrorDetail.h"
#include "File.h"
#include "Handles.h"
#include "ImageFile.h"
#include "Messages.h"
#include "OnOffAttr.h"
#include "Wrapping.h"
#include "AttrReaders.h"
#include "XmlNode.h"

#include <algorithm>
#include <cstdint>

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
    if (!LoadBitmapFile(src, source, IsOn(file, "alpha")))
        return 0;
    for (std::size_t i = 0; i < file.ChildCount(); ++i) {
        const XmlNode& child = file.Child(i);
        std::string name;
        if (GetAttr(child, "Name", name))
            AddImage(name, source, ReadRect(child));
    }
    return 1;
}

namespace {

// The file's image with its alpha: a PNG, or a 32-bit BMP; null for others.
qv::UniqueBitmap LoadAlphaImage(const char* path, bool png) {
    if (png)
        return qv::DecodePng(path);
    const qv::UniqueBitmap straight(static_cast<HBITMAP>(
        LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    return qv::PremultipliedCopy(straight.get());
}

} // namespace

int CSkinBitmapList::LoadBitmapFile(const char* path, qv::Image& target, bool alpha) {
    if (!qv::FileExists(path)) {
        SetErrorDetail(msg::kBitmapMissing, path);
        return 0;
    }
    target.Reset();
    const bool png = qv::IsPngFile(path);
    if (png || alpha) {
        qv::UniqueBitmap decoded = LoadAlphaImage(path, png);
        if (decoded) {
            target.Reset(decoded.release(), true);
            return 1;
        }
        if (png) {
            SetErrorDetail(msg::kBitmapUnreadable, path);
            return 0;
        }
    }
    HANDLE bitmap = LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (bitmap == nullptr) {
        SetErrorDetail(msg::kBitmapUnreadable, path);
        return 0;
    }
    target.Reset(static_cast<HBITMAP>(bitmap));
    return 1;
}

std::unique_ptr<qv::Image> CSkinBitmapList::CutAlphaImage(const qv::Image& source,
                                                          const RECT& rect) {
    const qv::Dib32Pixels from = qv::PixelsOf(source.Handle());
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    void* bits = nullptr;
    qv::UniqueBitmap cut = qv::CreateDib32(w, -h, &bits);
    if (!cut || bits == nullptr || from.bits == nullptr)
        return std::make_unique<qv::Image>();
    // The part of the rectangle outside the source stays transparent, as a
    // copy leaves it unpainted.
    auto* to = static_cast<std::uint32_t*>(bits);
    const int firstX = std::max<int>(0, -rect.left);
    const int lastX = std::min<int>(w, from.width - rect.left);
    for (int y = std::max<int>(0, -rect.top); y < h && rect.top + y < from.height; ++y) {
        if (firstX >= lastX)
            break;
        const std::uint32_t* row = from.Row(rect.top + y) + rect.left;
        std::copy(row + firstX, row + lastX, to + static_cast<std::size_t>(y) * w + firstX);
    }
    return std::make_unique<qv::Image>(cut.release(), true);
}

HBITMAP CSkinBitmapList::MakeCutBitmap(int width, int height) {
    qv::WindowDC windowDC(m_pOwner->Handle());
    if (m_bitsPerPixel == 0)
        m_bitsPerPixel = GetDeviceCaps(windowDC.get(), BITSPIXEL);
    // On a 32-bit display a 32-bit DIB section holds the pixels a bitmap
    // compatible with the window holds, and is made and selected far faster.
    if (m_bitsPerPixel == 32) {
        void* bits = nullptr;
        return qv::CreateDib32(width, height, &bits).release();
    }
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
    std::unique_ptr<qv::Image> image;
    if (source.HasAlpha()) {
        image = CutAlphaImage(source, rect);
    } else {
        image = std::make_unique<qv::Image>(MakeCutBitmap(w, h));
        // Both stay selected in the DCs of their draw caches: the source for
        // the file's next cut, the cut for its draws.
        const qv::ImageSelection from(source);
        const qv::ImageSelection to(*image);
        BitBlt(to.DC(), 0, 0, w, h, from.DC(), rect.left, rect.top, SRCCOPY);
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
