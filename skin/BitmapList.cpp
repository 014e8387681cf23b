#include "BitmapList.h"

#include "CurrentDirectory.h"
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

// Corners are moved first because the size tests depend on them. For a 100 by 50 source, {-20, 0,
// 0, 0} gets left 80, then right 100 and bottom 50: the last 20 columns at full height.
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

void CSkinBitmapList::RetireImages() {
    for (auto& entry : m_images)
        m_deferred.Retire(entry.second);
    m_images.clear();
    ++m_generation;
}

void CSkinBitmapList::Clear() {
    RetireImages();
    m_sheets.clear();
}

int CSkinBitmapList::LoadFileElement(const char* src, const XmlNode& file) {
    Sheet sheet;
    sheet.folder = qv::CurrentDirectoryScope::CurrentDirectory();
    sheet.src = src;
    GetAttr(file, "src150", sheet.src150);
    GetAttr(file, "src200", sheet.src200);
    sheet.alpha = IsOn(file, "alpha");
    for (std::size_t i = 0; i < file.ChildCount(); ++i) {
        const XmlNode& child = file.Child(i);
        std::string name;
        if (GetAttr(child, "Name", name))
            sheet.images.emplace_back(std::move(name), ReadRect(child));
    }
    if (!CutSheet(sheet))
        return 0;
    m_sheets.push_back(std::move(sheet));
    return 1;
}

namespace {

struct VariantChoice {
    const std::string* path = nullptr;
    int percent = 100;
};

// The sheet for that DPI: the nearest variant at or above its scale, or none.
VariantChoice ChooseVariant(const std::string& src150, const std::string& src200, int dpi) {
    if (dpi <= qv::kBaseDpi)
        return VariantChoice();
    if (dpi * 100 <= 150 * qv::kBaseDpi && !src150.empty())
        return VariantChoice{&src150, 150};
    if (dpi * 100 <= 200 * qv::kBaseDpi && !src200.empty())
        return VariantChoice{&src200, 200};
    return VariantChoice();
}

int ScalePercent(int value, int percent) {
    return MulDiv(value, percent, 100);
}

} // namespace

int CSkinBitmapList::CutSheet(const Sheet& sheet) {
    qv::Image source;
    if (!LoadBitmapFile(sheet.src.c_str(), source, sheet.alpha))
        return 0;
    const int dpi = m_pOwner != nullptr ? m_pOwner->Dpi() : qv::kBaseDpi;
    const VariantChoice choice = ChooseVariant(sheet.src150, sheet.src200, dpi);
    qv::Image variant;
    // A variant that cannot be read leaves the 1x sheet to be stretched.
    const bool hasVariant =
        choice.path != nullptr && LoadBitmapFile(choice.path->c_str(), variant, sheet.alpha);
    for (const auto& [name, rect] : sheet.images)
        AddImage(name, source, rect, hasVariant ? &variant : nullptr, choice.percent);
    return 1;
}

int CSkinBitmapList::Rescale() {
    RetireImages();
    for (const Sheet& sheet : m_sheets) {
        qv::CurrentDirectoryScope folder(sheet.folder);
        CutSheet(sheet);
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
    // The system's loader reads no PNG file, so a sheet without alpha is
    // looked at for the PNG signature only when the loader refused it: the
    // extra opening of the file costs more than the cut of its images.
    const bool png = alpha && qv::IsPngFile(path);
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
    if (bitmap != nullptr) {
        target.Reset(static_cast<HBITMAP>(bitmap));
        return 1;
    }
    if (!alpha && qv::IsPngFile(path)) {
        qv::UniqueBitmap decoded = LoadAlphaImage(path, true);
        if (decoded) {
            target.Reset(decoded.release(), true);
            return 1;
        }
    }
    SetErrorDetail(msg::kBitmapUnreadable, path);
    return 0;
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

std::unique_ptr<qv::Image> CSkinBitmapList::CutImage(const qv::Image& source, const RECT& rect) {
    if (source.HasAlpha())
        return CutAlphaImage(source, rect);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    auto image = std::make_unique<qv::Image>(MakeCutBitmap(w, h));
    // The source stays selected in its draw DC for the file's next cut; most
    // cuts are drawn later or never, so each is made in one DC.
    const qv::ImageSelection from(source);
    if (!m_cutDC)
        m_cutDC.reset(CreateCompatibleDC(nullptr));
    const qv::SelectionScope to(m_cutDC.get(), image->Handle());
    BitBlt(m_cutDC.get(), 0, 0, w, h, from.DC(), rect.left, rect.top, SRCCOPY);
    return image;
}

std::unique_ptr<qv::Image> CSkinBitmapList::CutScaledImage(const qv::Image& source,
                                                           const RECT& rect,
                                                           const qv::Image* variant, int percent) {
    const RECT scaled = m_pOwner->Scale(rect);
    const int w = std::max<int>(1, scaled.right - scaled.left);
    const int h = std::max<int>(1, scaled.bottom - scaled.top);
    const qv::Image& from = variant != nullptr ? *variant : source;
    const RECT at =
        variant != nullptr
            ? RECT{ScalePercent(rect.left, percent), ScalePercent(rect.top, percent),
                   ScalePercent(rect.right, percent), ScalePercent(rect.bottom, percent)}
            : rect;
    const int aw = at.right - at.left;
    const int ah = at.bottom - at.top;
    if (aw == w && ah == h)
        return CutImage(from, at);
    if (from.HasAlpha())
        return std::make_unique<qv::Image>(
            qv::ResampledCopy(qv::PixelsOf(from.Handle()), at, w, h).release(), true);
    auto image = std::make_unique<qv::Image>(MakeCutBitmap(w, h));
    const qv::ImageSelection fromDC(from);
    const qv::ImageSelection to(*image);
    const int mode = SetStretchBltMode(to.DC(), HALFTONE);
    SetBrushOrgEx(to.DC(), 0, 0, nullptr);
    StretchBlt(to.DC(), 0, 0, w, h, fromDC.DC(), at.left, at.top, aw, ah, SRCCOPY);
    SetStretchBltMode(to.DC(), mode);
    return image;
}

int CSkinBitmapList::AddImage(const std::string& name, const qv::Image& source, RECT rect,
                              const qv::Image* variant, int percent) {
    if (m_pOwner == nullptr || !m_pOwner->IsValid())
        return 0;
    if (!NormalizeImageRect(&source, rect))
        return 0;
    const int w = qv::SubWrapping(rect.right, rect.left);
    const int h = qv::SubWrapping(rect.bottom, rect.top);
    // A left edge beyond the source's right edge leaves a negative width.
    if (w <= 0 || h <= 0)
        return 0;
    std::unique_ptr<qv::Image> image = m_pOwner->IsScaled()
                                           ? CutScaledImage(source, rect, variant, percent)
                                           : CutImage(source, rect);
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

// An entry without a bitmap, as when its creation failed, counts as absent.
qv::Image* CSkinBitmapList::Lookup(const char* name) const {
    auto found = m_images.find(name);
    if (found == m_images.end() || found->second == nullptr || !found->second->HasBitmap())
        return nullptr;
    return found->second;
}
