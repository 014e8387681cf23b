/*
 * Produces 32-bit top-down DIBs of premultiplied pixels from PNG files, from straight-alpha
 * bitmaps and, resampled, from other premultiplied pixels. DecodePng goes from factory to decoder
 * to first frame, while PremultipliedCopy reads an existing bitmap through GetDIBits; both put
 * straight colours into a new DIB and premultiply them there, once. PixelsOf gives the view of a
 * DIB section's memory that ResampledCopy reads. Failure comes back as a null bitmap or null bits,
 * and the owners on the stack free whatever was made before it.
 */
#include "ImageFile.h"

#include "Dib.h"
#include "File.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qv {

namespace {

// Owns one COM interface pointer.
template <typename Interface> class ComOwner {
  public:
    ComOwner() = default;
    ComOwner(const ComOwner&) = delete;
    ComOwner& operator=(const ComOwner&) = delete;
    ~ComOwner() {
        if (m_p != nullptr)
            m_p->Release();
    }
    Interface* get() const { return m_p; }
    // The callee writes over the pointer without releasing an old one, so this is for an owner
    // that is still empty.
    Interface** out() { return &m_p; }
    Interface* operator->() const { return m_p; }

  private:
    Interface* m_p = nullptr;
};

// COM for this thread while the scope lives, unless the host has it already
// (in either model, which serves the imaging component as well).
class ComScope {
  public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        // S_FALSE, for a thread already initialised in this model, counts as success and needs its
        // CoUninitialize too. RPC_E_CHANGED_MODE, for a thread in the other model, is a failure
        // that must not be paired with one.
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }

  private:
    HRESULT m_result;
};

// Passing -1 makes the length include the terminating NUL, which the last resize drops: "ab" gives
// 3, then a string of 2. A failed conversion gives an empty string, which DecodePng refuses.
std::wstring WidePath(const char* path) {
    const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

UniqueBitmap CreateTopDownDib32(int width, int height, std::uint32_t** bits) {
    void* memory = nullptr;
    // The negative height makes row 0 the top one, so pixel x, y is at bits[y * width + x], the
    // row order in which CopyPixels writes.
    UniqueBitmap dib = CreateDib32(width, -height, &memory);
    *bits = static_cast<std::uint32_t*>(memory);
    if (memory == nullptr)
        dib.reset();
    return dib;
}

void PremultiplyPixels(std::uint32_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const unsigned a = p >> 24;
        // Works in place, so a second pass would darken the colours again. 0x80FF4000 has alpha
        // 128: its red 255 becomes 128 and its green 64 becomes 32, giving 0x80802000.
        pixels[i] = a << 24 |
                    static_cast<std::uint32_t>(PremultiplyChannel(p >> 16 & 0xFF, a)) << 16 |
                    static_cast<std::uint32_t>(PremultiplyChannel(p >> 8 & 0xFF, a)) << 8 |
                    PremultiplyChannel(p & 0xFF, a);
    }
}

// The first frame of the decoder, converted to straight 32-bit BGRA, into a
// top-down DIB.
UniqueBitmap DecodeFirstFrame(IWICImagingFactory* factory, IWICBitmapDecoder* decoder) {
    ComOwner<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.out())))
        return UniqueBitmap();
    ComOwner<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return UniqueBitmap();
    UINT width = 0;
    UINT height = 0;
    // The limit also keeps the buffer size below within a UINT: 32767 * 4 * 32767 is 4294705156,
    // just under 2 to the 32nd.
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > 0x7FFF || height > 0x7FFF)
        return UniqueBitmap();
    std::uint32_t* bits = nullptr;
    UniqueBitmap dib = CreateTopDownDib32(static_cast<int>(width), static_cast<int>(height), &bits);
    if (!dib)
        return dib;
    const UINT stride = width * 4;
    if (FAILED(
            converter->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(bits))))
        return UniqueBitmap();
    PremultiplyPixels(bits, static_cast<std::size_t>(width) * height);
    return dib;
}

} // namespace

bool IsPngFile(const char* path) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ReadOnlyFile file;
    unsigned char head[8] = {};
    std::size_t read = 0;
    // A shorter file reads without error but yields fewer than eight bytes, so the count is
    // checked before the signature.
    return file.Open(path) && file.Read(head, sizeof head, read) && read == sizeof head &&
           std::equal(head, head + sizeof head, kSignature);
}

UniqueBitmap DecodePng(const char* path) {
    // Declared before the COM pointers and so destroyed after them: they must be released before
    // CoUninitialize runs.
    const ComScope com;
    ComOwner<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))))
        return UniqueBitmap();
    const std::wstring wide = WidePath(path);
    ComOwner<IWICBitmapDecoder> decoder;
    if (wide.empty() ||
        FAILED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.out())))
        return UniqueBitmap();
    return DecodeFirstFrame(factory.get(), decoder.get());
}

UniqueBitmap PremultipliedCopy(HBITMAP straight) {
    BITMAP header{};
    if (GetObjectA(straight, sizeof header, &header) == 0 || header.bmBitsPixel != 32)
        return UniqueBitmap();
    std::uint32_t* bits = nullptr;
    UniqueBitmap dib = CreateTopDownDib32(header.bmWidth, header.bmHeight, &bits);
    if (!dib)
        return dib;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = header.bmWidth;
    // Asks for the rows from the top down, to match the new DIB, whatever order the source keeps
    // them in.
    info.bmiHeader.biHeight = -header.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    // GetDIBits requires that the bitmap is not selected into a DC during the call. It returns the
    // number of rows copied, and a partial copy is discarded.
    if (GetDIBits(dc.get(), straight, 0, static_cast<UINT>(header.bmHeight), bits, &info,
                  DIB_RGB_COLORS) != header.bmHeight)
        return UniqueBitmap();
    PremultiplyPixels(bits, static_cast<std::size_t>(header.bmWidth) * header.bmHeight);
    return dib;
}

namespace {

// The share of each source pixel in one target pixel along one axis: the
// target's span [i, i + 1) maps to [i * step, (i + 1) * step) of the source.
struct Span {
    int first = 0;
    int last = 0; // exclusive
    double begin = 0;
    double end = 0;
    // The length of source pixel k that lies inside the span, from 0 to 1. It holds for k from
    // first up to last; beyond them the difference can turn negative.
    double Weight(int k) const { return std::min<double>(k + 1, end) - std::max<double>(k, begin); }
};

// Three source pixels shrunk to two have step 1.5. With origin 0, target 1 spans 1.5 to 3, so
// first is 1 and last is 3, with weights 0.5 and 1, which add up to the step.
Span SpanOf(int i, double step, int origin) {
    Span span;
    span.begin = origin + i * step;
    span.end = origin + (i + 1) * step;
    span.first = static_cast<int>(std::floor(span.begin));
    span.last = static_cast<int>(std::ceil(span.end));
    return span;
}

} // namespace

UniqueBitmap ResampledCopy(const Dib32Pixels& from, const RECT& source, int width, int height) {
    const int sw = source.right - source.left;
    const int sh = source.bottom - source.top;
    if (from.bits == nullptr || width <= 0 || height <= 0 || sw <= 0 || sh <= 0)
        return UniqueBitmap();
    std::uint32_t* bits = nullptr;
    UniqueBitmap dib = CreateTopDownDib32(width, height, &bits);
    if (!dib)
        return dib;
    const double stepX = static_cast<double>(sw) / width;
    const double stepY = static_cast<double>(sh) / height;
    // The divisor is the whole area, including any part outside the source, which is what makes
    // that part count as transparent: an opaque pixel half covered by source gets alpha 127.5,
    // rounded to 128.
    const double area = stepX * stepY;
    for (int ty = 0; ty < height; ++ty) {
        const Span sy = SpanOf(ty, stepY, source.top);
        for (int tx = 0; tx < width; ++tx) {
            const Span sx = SpanOf(tx, stepX, source.left);
            double sum[4] = {0, 0, 0, 0};
            // The spans may reach past the bitmap when the source rectangle does; clamping keeps
            // Row and the index inside the pixel memory.
            for (int y = std::max(sy.first, 0); y < std::min(sy.last, from.height); ++y) {
                const std::uint32_t* row = from.Row(y);
                for (int x = std::max(sx.first, 0); x < std::min(sx.last, from.width); ++x) {
                    const double weight = sx.Weight(x) * sy.Weight(y);
                    // Alpha and colours can be averaged alike because the colours are
                    // premultiplied: a fully transparent pixel adds no colour of its own.
                    for (int c = 0; c < 4; ++c)
                        sum[c] += weight * (row[x] >> (8 * c) & 0xFF);
                }
            }
            std::uint32_t pixel = 0;
            // The cap holds each channel to its eight bits; a 256 would carry into the next
            // channel.
            for (int c = 0; c < 4; ++c)
                pixel |= static_cast<std::uint32_t>(std::lround(std::min(255.0, sum[c] / area)))
                         << (8 * c);
            bits[static_cast<std::size_t>(ty) * width + tx] = pixel;
        }
    }
    return dib;
}

Dib32Pixels PixelsOf(HBITMAP bitmap) {
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller size of a BITMAP.
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof section, &section) != sizeof section ||
        section.dsBm.bmBitsPixel != 32 || section.dsBm.bmBits == nullptr)
        return Dib32Pixels();
    // GDI may still hold drawing calls in its batch; they must reach the memory before it is read
    // directly. The bits belong to the bitmap and are valid only while it lives.
    GdiFlush();
    return Dib32Pixels{static_cast<std::uint32_t*>(section.dsBm.bmBits), section.dsBm.bmWidth,
                       section.dsBm.bmHeight, section.dsBmih.biHeight < 0};
}

} // namespace qv
