/*
 * Writes and reads images through WIC, with each COM pointer held in a ComRef so that early
 * returns release what was obtained. For writing, WritePngOf sets up the stream, encoder and
 * frame, lets the encoder settle the pixel format, and has RowsIn lay out the pixels to match. For
 * reading, ReadImage converts the first frame to 32-bit BGRA. WritePng and WritePngWithAlpha have
 * the same signatures as those in PngWriter.cpp, so one program can link only one of the two.
 */
#include "WicImage.h"

#include <windows.h>

#include <wincodec.h>

#include <utility>

namespace {

// An owned COM interface pointer.
template <typename Interface> class ComRef {
  public:
    ComRef() = default;
    // Copying is disabled because two owners of one reference would release it twice.
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() {
        if (m_p != nullptr)
            m_p->Release();
    }
    Interface* operator->() const { return m_p; }
    Interface* get() const { return m_p; }
    // Hands out the address of the raw pointer without releasing what it holds, so pass it to a
    // call only while the ComRef is still empty.
    Interface** out() { return &m_p; }
    void** outVoid() { return reinterpret_cast<void**>(&m_p); }

  private:
    Interface* m_p = nullptr;
};

std::wstring Wide(const std::string& ansi) {
    // With length -1 the count includes the terminator, which the resize below drops: "ab" gives
    // 3, then 2 characters. If the conversion fails, n is 0 and the result is an empty string.
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? static_cast<std::size_t>(n) : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), n);
    wide.resize(wide.size() - 1);
    return wide;
}

bool MakeFactory(ComRef<IWICImagingFactory>& factory) {
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, factory.outVoid()));
}

// The rows in the encoder's format: 24-bit BGR, or 32-bit with the pixels'
// alpha when kept, else opaque.
std::vector<BYTE> RowsIn(const WICPixelFormatGUID& format, int width, int height,
                         const std::uint8_t* bgrx, int strideBytes, bool keepAlpha, UINT& stride) {
    const bool packed = IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) != 0;
    const std::size_t bytes = packed ? 3 : 4;
    // Rounds up to a multiple of 4 bytes: 5 packed pixels take 15 bytes and get a stride of 16.
    // The vector starts zeroed, so the padding bytes are 0.
    stride = static_cast<UINT>((static_cast<std::size_t>(width) * bytes + 3) / 4 * 4);
    std::vector<BYTE> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = bgrx + static_cast<std::size_t>(y) * strideBytes;
        BYTE* to = rows.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            to[x * bytes] = from[x * 4];
            to[x * bytes + 1] = from[x * 4 + 1];
            to[x * bytes + 2] = from[x * 4 + 2];
            if (!packed)
                to[x * bytes + 3] = keepAlpha ? from[x * 4 + 3] : 0xFF;
        }
    }
    return rows;
}

} // namespace

namespace {

bool WritePngOf(const std::string& path, int width, int height, const std::uint8_t* bgrx,
                int strideBytes, bool keepAlpha) {
    if (width <= 0 || height <= 0 || bgrx == nullptr || strideBytes < width * 4)
        return false;
    ComRef<IWICImagingFactory> factory;
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapEncoder> encoder;
    ComRef<IWICBitmapFrameEncode> frame;
    ComRef<IPropertyBag2> options;
    // The order is fixed by the interfaces: each call needs the object made before it, and the
    // frame must be initialised before its size and format are set. The first failure stops the
    // chain.
    if (!MakeFactory(factory) || FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromFilename(Wide(path).c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.out(), options.out())) ||
        FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))))
        return false;
    WICPixelFormatGUID format =
        keepAlpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
    // SetPixelFormat writes back the format the encoder will really take, which may differ from
    // the one asked for, so format is checked again below.
    if (FAILED(frame->SetPixelFormat(&format)))
        return false;
    const bool alphaKept = IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) != 0;
    // With alpha wanted, nothing but 32-bit BGRA will do. Otherwise 24-bit BGR and both 32-bit
    // layouts are accepted, as RowsIn can fill either size and sets the fourth byte to 0xFF.
    if (keepAlpha ? !alphaKept
                  : !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
                        !IsEqualGUID(format, GUID_WICPixelFormat32bppBGR) && !alphaKept)
        return false;
    UINT stride = 0;
    std::vector<BYTE> rows = RowsIn(format, width, height, bgrx, strideBytes, keepAlpha, stride);
    // The frame must be committed before the encoder.
    return SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride,
                                        static_cast<UINT>(rows.size()), rows.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* bgrx,
              int strideBytes) {
    return WritePngOf(path, width, height, bgrx, strideBytes, false);
}

bool WritePngWithAlpha(const std::string& path, int width, int height, const std::uint8_t* bgra,
                       int strideBytes) {
    return WritePngOf(path, width, height, bgra, strideBytes, true);
}

bool ReadImage(const std::string& path, DecodedImage& image) {
    ComRef<IWICImagingFactory> factory;
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    ComRef<IWICFormatConverter> converter;
    // The converter gives a single layout whatever the file holds. On a little-endian machine the
    // bytes B, G, R, A read as one 32-bit value form 0xAARRGGBB.
    if (!MakeFactory(factory) ||
        FAILED(factory->CreateDecoderFromFilename(Wide(path).c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return false;
    UINT w = 0;
    UINT h = 0;
    if (FAILED(converter->GetSize(&w, &h)))
        return false;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (FAILED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(pixels.data()))))
        return false;
    // The caller's image is changed only from here on, so a failed read leaves it as it was.
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.pixels = std::move(pixels);
    return true;
}
