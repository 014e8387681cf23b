#include "BitmapToRegion.h"

#include "Dib.h"
#include "Handles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kGrowRects = 100;
constexpr DWORD kMaxRectsPerRegion = 2000;

// Rectangles for ExtCreateRegion in a movable global block that grows by 100
// rectangles at a time; handed over in batches of at most 2000.
class RegionBuilder {
  public:
    RegionBuilder() {
        // m_capacity already has its starting value here, as member initialisers run before the
        // constructor's body.
        m_block = GlobalAlloc(GMEM_MOVEABLE, BlockSize());
        Lock();
        if (m_data != nullptr)
            ResetHeader();
    }
    RegionBuilder(const RegionBuilder&) = delete;
    RegionBuilder& operator=(const RegionBuilder&) = delete;
    ~RegionBuilder() {
        if (m_block == nullptr)
            return;
        GlobalUnlock(m_block);
        GlobalFree(m_block);
    }

    bool Ok() const { return m_data != nullptr; }

    void AddRun(LONG x0, LONG y, LONG x1) {
        if (m_data->rdh.nCount >= m_capacity && !Grow())
            return;
        // Taken only after Grow, which may move the block and so invalidate earlier references
        // into it.
        RECT& bounds = m_data->rdh.rcBound;
        // Right and bottom are exclusive: pixels 3 to 6 of row 5 arrive as x0 = 3, x1 = 7 and are
        // stored as {3, 5, 7, 6}.
        Rects()[m_data->rdh.nCount] = RECT{x0, y, x1, y + 1};
        bounds.left = std::min(bounds.left, x0);
        bounds.top = std::min(bounds.top, y);
        bounds.right = std::max(bounds.right, x1);
        bounds.bottom = std::max(bounds.bottom, y + 1);
        // Flushing at 2000, a multiple of the growth step, empties the batch just as the block is
        // full, so the capacity stays at 2000 or below.
        if (++m_data->rdh.nCount == kMaxRectsPerRegion)
            Flush();
    }

    // The runs of one row: x0, x1 pairs. A row whose runs are those of the row
    // just above only makes that row's rectangles taller: the same region
    // from fewer rectangles.
    void AddRow(LONG y, const std::vector<LONG>& runs) {
        const DWORD count = static_cast<DWORD>(runs.size() / 2);
        if (count != 0 && runs == m_lastRuns && m_lastRowCount == count &&
            m_lastRowStart + count == m_data->rdh.nCount) {
            RECT* rects = Rects() + m_lastRowStart;
            for (DWORD i = 0; i < count; ++i)
                rects[i].bottom = y + 1;
            m_data->rdh.rcBound.bottom = std::max(m_data->rdh.rcBound.bottom, y + 1);
            return;
        }
        m_lastRowStart = m_data->rdh.nCount;
        m_lastRowCount = count;
        m_lastRuns = runs;
        for (DWORD i = 0; i < count; ++i)
            AddRun(runs[2 * i], y, runs[2 * i + 1]);
    }

    // Combines the rectangles collected so far into the result.
    void Flush() {
        HRGN part = ExtCreateRegion(nullptr, BlockSize(), m_data);
        if (m_result && part != nullptr) {
            // CombineRgn copies the data into the result, so the part is still ours to delete; the
            // first part becomes the result itself.
            CombineRgn(m_result.get(), m_result.get(), part, RGN_OR);
            DeleteObject(part);
        } else if (part != nullptr) {
            m_result.reset(part);
        }
        ResetHeader();
    }

    HRGN Release() { return m_result.release(); }

  private:
    DWORD BlockSize() const { return sizeof(RGNDATAHEADER) + sizeof(RECT) * m_capacity; }
    RECT* Rects() { return reinterpret_cast<RECT*>(m_data->Buffer); }

    void Lock() {
        m_data = m_block != nullptr ? static_cast<RGNDATA*>(GlobalLock(m_block)) : nullptr;
    }

    bool Grow() {
        // The block is unlocked so that it can move, and locked again afterwards to get its new
        // address. When reallocation fails, the old block stays valid and is locked again with its
        // old capacity.
        GlobalUnlock(m_block);
        HGLOBAL grown =
            GlobalReAlloc(m_block, sizeof(RGNDATAHEADER) + sizeof(RECT) * (m_capacity + kGrowRects),
                          GMEM_MOVEABLE);
        if (grown != nullptr) {
            m_block = grown;
            m_capacity += kGrowRects;
        }
        Lock();
        return grown != nullptr && m_data != nullptr;
    }

    void ResetHeader() {
        // The rectangles of the last row went with the batch.
        m_lastRowCount = 0;
        m_data->rdh.dwSize = sizeof(RGNDATAHEADER);
        m_data->rdh.iType = RDH_RECTANGLES;
        m_data->rdh.nCount = 0;
        m_data->rdh.nRgnSize = 0;
        m_data->rdh.rcBound = RECT{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    }

    HGLOBAL m_block = nullptr;
    RGNDATA* m_data = nullptr;
    DWORD m_capacity = kGrowRects;
    qv::UniqueRegion m_result;
    std::vector<LONG> m_lastRuns;
    DWORD m_lastRowStart = 0;
    DWORD m_lastRowCount = 0;
};

// Pixel byte i against byte i of the key and tolerance, as the pixel's bytes
// lie in memory (blue first) and as the colour value's do (red first).
class KeyRange {
  public:
    KeyRange(COLORREF key, COLORREF tolerance)
        : m_exact((tolerance & 0xFFFFFF) == 0), m_key(key & 0xFFFFFF) {
        for (int i = 0; i < 3; ++i) {
            const int k = (key >> (8 * i)) & 0xFF;
            const int t = (tolerance >> (8 * i)) & 0xFF;
            m_low[i] = static_cast<BYTE>(k);
            // The tolerance reaches upwards only: key 100 with tolerance 10 matches 100 to 110.
            // The cap stops 250 + 10 from wrapping to 4 in a byte.
            m_high[i] = static_cast<BYTE>(std::min(k + t, 255));
        }
    }

    bool Contains(DWORD pixel) const {
        // Both paths ignore the pixel's top byte, which carries no colour in this format.
        if (m_exact)
            return (pixel & 0xFFFFFF) == m_key;
        for (int i = 0; i < 3; ++i) {
            const BYTE b = (pixel >> (8 * i)) & 0xFF;
            if (b < m_low[i] || b > m_high[i])
                return false;
        }
        return true;
    }

  private:
    bool m_exact;
    DWORD m_key;
    BYTE m_low[3];
    BYTE m_high[3];
};

} // namespace

HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance) {
    if (bitmap == nullptr)
        return nullptr;
    qv::UniqueDC memDC(CreateCompatibleDC(nullptr));
    if (!memDC)
        return nullptr;
    BITMAP header{};
    GetObjectA(bitmap, sizeof header, &header);
    const int w = header.bmWidth;
    const int h = header.bmHeight;

    void* bits = nullptr;
    qv::UniqueBitmap dib = qv::CreateDib32(w, h, &bits);
    if (!dib || bits == nullptr)
        return nullptr;
    qv::SelectionScope selectDib(memDC.get(), dib.get());

    qv::UniqueDC sourceDC(CreateCompatibleDC(memDC.get()));
    if (!sourceDC)
        return nullptr;
    {
        qv::SelectionScope selectSource(sourceDC.get(), bitmap);
        BitBlt(memDC.get(), 0, 0, w, h, sourceDC.get(), 0, 0, SRCCOPY);
    }
    GdiFlush();

    return DibToRegion(bits, w, h, key, tolerance);
}

HRGN DibToRegion(const void* bits, int w, int h, COLORREF key, COLORREF tolerance) {
    // Rows of 32-bit pixels need no padding.
    const LONG stride = static_cast<LONG>(w) * 4;
    RegionBuilder builder;
    if (!builder.Ok() || bits == nullptr || w <= 0 || h <= 0)
        return nullptr;
    const KeyRange transparent(key, tolerance);
    // Bottom-up DIB: the top row of the image is the last row in memory.
    const BYTE* row = static_cast<const BYTE*>(bits) + static_cast<std::ptrdiff_t>(h - 1) * stride;
    std::vector<LONG> runs;
    for (int y = 0; y < h; ++y, row -= stride) {
        const auto* pixels = reinterpret_cast<const DWORD*>(row);
        runs.clear();
        for (int x = 0; x < w; ++x) {
            const int x0 = x;
            while (x < w && !transparent.Contains(pixels[x]))
                ++x;
            if (x > x0) {
                runs.push_back(x0);
                runs.push_back(x);
            }
        }
        builder.AddRow(y, runs);
    }
    builder.Flush();
    return builder.Release();
}
