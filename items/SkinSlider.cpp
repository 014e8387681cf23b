#include "SkinSlider.h"

#include "AttrReaders.h"
#include "ImageBlt.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// A 64-bit coordinate as the 32-bit one that wrapping arithmetic gives.
LONG Wrap(long long value) {
    // Going through unsigned types drops the high bits instead of overflowing a signed value:
    // 2147483648 becomes -2147483648.
    return static_cast<LONG>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Truncation toward zero of a value that may lie outside the 32-bit range,
// limited to that range.
long long TruncToInt(double value) {
    // The limit comes before the cast because casting a double that does not fit the integer type
    // is undefined. -2.7 gives -2, and 3e9 gives 2147483647.
    return static_cast<long long>(
        std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

RECT AtOwnSize(const qv::Image& image, LONG left, LONG top) {
    const SIZE size = image.Size();
    return RECT{left, top, left + size.cx, top + size.cy};
}

} // namespace

long long CSkinSlider::ItemStart() const {
    return m_bVertical ? m_rcLayout.top : m_rcLayout.left;
}

long long CSkinSlider::ItemEnd() const {
    return m_bVertical ? m_rcLayout.bottom : m_rcLayout.right;
}

long long CSkinSlider::ThumbStart() const {
    return m_bVertical ? m_rcThumb.top : m_rcThumb.left;
}

long long CSkinSlider::ThumbExtent() const {
    return m_bVertical ? static_cast<long long>(m_rcThumb.bottom) - m_rcThumb.top
                       : static_cast<long long>(m_rcThumb.right) - m_rcThumb.left;
}

// The toggle is asked first, so a name it answers with nonzero never reaches the comparisons
// below.
int CSkinSlider::Command(const char* command, DWORD a1, DWORD a2) {
    if (CSkinToggle::Command(command, a1, a2) != 0)
        return 1;
    if (MbsICmp(command, "SetRange") == 0) {
        SetRange(static_cast<int>(a1), static_cast<int>(a2));
        return 1;
    }
    // The answer is 1 even when a drag makes SetPos ignore the value.
    if (MbsICmp(command, "SetPos") == 0) {
        SetPos(static_cast<int>(a1));
        return 1;
    }
    if (MbsICmp(command, "SetProgressPos") == 0) {
        SetProgressPos(static_cast<int>(a1));
        return 1;
    }
    if (MbsICmp(command, "GetPos") == 0) {
        // The argument carries the address of the int to fill; a null address gives 0, the same
        // answer as an unknown command.
        auto* out = reinterpret_cast<int*>(a1);
        if (out == nullptr)
            return 0;
        *out = m_nPos;
        return 1;
    }
    return 0;
}

// Range, position and progress value are left alone, so they survive a reload.
void CSkinSlider::ResetSliderFields() {
    m_bVertical = 0;
    m_bThumbTransparent = 0;
    m_crThumbTransparent = 0;
    m_thumb = CSkinImageRef();
    m_thumbDown = CSkinImageRef();
    m_progress = CSkinImageRef();
    m_startCap = CSkinImageRef();
    m_endCap = CSkinImageRef();
    m_passed = CSkinImageRef();
    // A thumb rectangle without extent makes LayoutThumb take its size from the new thumb image.
    m_rcThumb = RECT{0, 0, 0, 0};
    m_rcProgress = RECT{0, 0, 0, 0};
    m_nDragOffset = 0;
}

void CSkinSlider::ReadSliderElements(const XmlNode& element) {
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const XmlNode& child = element.Child(i);
        const std::string& name = child.Name();
        std::string value;
        if (MbsEqualNoCase(name, "Thumb")) {
            m_thumb = ImageFromElement(child);
            // The presence of the attribute switches the colour key on, not the colour's value, so
            // black (0) can be a key too.
            if (GetAttr(child, "transparent", value)) {
                m_crThumbTransparent = ReadColor(child, "transparent");
                m_bThumbTransparent = 1;
            }
        } else if (MbsEqualNoCase(name, "ThumbDown")) {
            m_thumbDown = ImageFromElement(child);
        } else if (MbsEqualNoCase(name, "Progress")) {
            m_progress = ImageFromElement(child);
        } else if (MbsEqualNoCase(name, "Advanced")) {
            m_passed = ImageFromElement(child);
        } else if (MbsEqualNoCase(name, "Left")) {
            m_startCap = ImageFromElement(child);
        } else if (MbsEqualNoCase(name, "Right")) {
            m_endCap = ImageFromElement(child);
        } else if (MbsEqualNoCase(name, "Vertical")) {
            // The element's presence is enough; nothing inside it is read.
            m_bVertical = 1;
        }
    }
}

bool CSkinSlider::Load(const qv::Window* owner, const CSkinImageSource* images,
                       const XmlNode* element, int layout) {
    const bool loaded = CSkinToggle::Load(owner, images, element, layout);
    ResetSliderFields();
    if (!loaded)
        return false;
    ReadSliderElements(*element);
    SetRange(m_nMin, m_nMax);
    return true;
}

void CSkinSlider::SetRange(int low, int high) {
    // Keeps m_nMin <= m_nMax, which std::clamp requires. Reversed ends are not swapped:
    // SetRange(10, 5) gives the empty range 5 to 5.
    m_nMin = std::min(low, high);
    m_nMax = high;
    SetPos(m_nPos);
}

void CSkinSlider::SetPos(int value) {
    // During a drag the mouse decides where the thumb is; a host answering "OnPosChanging" with
    // SetPos would otherwise pull it away from the pointer.
    if (Dragging())
        return;
    m_nPos = std::clamp(value, m_nMin, m_nMax);
    LayoutThumb();
    UpdateTrackImage();
    Redraw();
}

void CSkinSlider::MoveTo(int value) {
    if (Dragging() || Range() == 0)
        return;
    SetPos(value);
    const DWORD pos = static_cast<DWORD>(m_nPos);
    Notify("OnMouseDown", pos, 0);
    Notify("OnPosChanging", pos, 0);
    FinishDrag();
}

void CSkinSlider::SetProgressPos(int value) {
    m_nProgressPos = std::clamp(value, m_nMin, m_nMax);
    LayoutProgress();
}

// The range must not be empty, or this divides by zero. In a range of 10 to 30 the value 15 gives
// 5 / 20 = 0.25.
double CSkinSlider::Share(int value) const {
    return static_cast<double>(static_cast<long long>(value) - m_nMin) /
           static_cast<double>(Range());
}

void CSkinSlider::LayoutThumb() {
    if (Range() == 0)
        return;
    SIZE size{m_rcThumb.right - m_rcThumb.left, m_rcThumb.bottom - m_rcThumb.top};
    if (size.cx == 0 && size.cy == 0) {
        if (const qv::Image* thumb = m_thumb.Get())
            size = thumb->Size();
    }
    // Before the first layout the thumb has no extent: the travel is the
    // whole item.
    const long long offset = TruncToInt(static_cast<double>(Travel()) * Share(m_nPos));
    if (m_bVertical) {
        m_rcThumb.left = m_rcLayout.left;
        m_rcThumb.top = Wrap(static_cast<long long>(m_rcLayout.top) + offset);
    } else {
        m_rcThumb.left = Wrap(static_cast<long long>(m_rcLayout.left) + offset);
        m_rcThumb.top = m_rcLayout.top;
    }
    m_rcThumb.right = Wrap(static_cast<long long>(m_rcThumb.left) + size.cx);
    m_rcThumb.bottom = Wrap(static_cast<long long>(m_rcThumb.top) + size.cy);
    Redraw();
}

void CSkinSlider::UpdateTrackImage() {
    const long long range = Range();
    const long long states = StateCount();
    long long index = 0;
    // Rounds down, so the last state appears only at the maximum. With five states and a range of
    // 0 to 100, position 50 gives 200 / 100 = 2, 99 gives 3 and 100 gives 4.
    if (range != 0 && states > 0)
        index = (static_cast<long long>(m_nPos) - m_nMin) * (states - 1) / range;
    // SetIndex returns early when there are no states, so the index is stored here as well.
    m_nIndex = static_cast<DWORD>(index);
    SetIndex(m_nIndex);
}

void CSkinSlider::LayoutProgress() {
    if (Range() == 0)
        return;
    const double share = Share(m_nProgressPos);
    // The fill reaches half a thumb further, so that it ends at the thumb's
    // centre when the two positions are equal.
    const double half = static_cast<double>(ThumbExtent() / 2);
    if (m_bVertical) {
        const double height = static_cast<double>(m_rcLayout.bottom) - m_rcLayout.top;
        const double end = m_rcLayout.top + std::trunc(height * share) + half;
        m_rcProgress =
            RECT{m_rcLayout.left, m_rcLayout.top, m_rcLayout.right,
                 static_cast<LONG>(TruncToInt(std::min<double>(m_rcLayout.bottom, end)))};
    } else {
        const double width = static_cast<double>(m_rcLayout.right) - m_rcLayout.left;
        // At the maximum, an item from 0 to 200 with a thumb of 20 gives 200 + 10 = 210, which the
        // limit below brings back to 200.
        const double end = m_rcLayout.left + std::trunc(share * width) + half;
        m_rcProgress = RECT{m_rcLayout.left, m_rcLayout.top,
                            static_cast<LONG>(TruncToInt(std::min<double>(m_rcLayout.right, end))),
                            m_rcLayout.bottom};
    }
    Redraw();
}

void CSkinSlider::PosFromThumb() {
    const long long travel = Travel();
    // A thumb as long as the item cannot move, and dividing by its travel would fail.
    if (travel == 0) {
        m_nPos = m_nMin;
        return;
    }
    // The thumb stays within the item, so the result lies within the range.
    const double moved = static_cast<double>(ThumbStart() - ItemStart());
    // The reverse of LayoutThumb. With a range of 0 to 100 and a travel of 180, a thumb moved by
    // 90 gives 50, and so does 91, since 50.55 loses its fraction.
    const double value = static_cast<double>(Range()) * moved / static_cast<double>(travel);
    m_nPos = static_cast<int>(m_nMin + static_cast<long long>(value));
}

void CSkinSlider::MoveThumbTo(long long coordinate) {
    const long long extent = ThumbExtent();
    // For an item from 0 to 200, a thumb of 20 and a drag offset of 10, coordinate 150 puts the
    // thumb at 140, 5 is held at 0 and 198 is held at 180. The thumb follows the pointer by pixels
    // and is not snapped to the place LayoutThumb would compute for the position.
    long long start = coordinate - m_nDragOffset;
    if (start < ItemStart())
        start = ItemStart();
    else if (start > ItemEnd() - extent)
        start = ItemEnd() - extent;
    if (m_bVertical) {
        m_rcThumb.top = Wrap(start);
        m_rcThumb.bottom = Wrap(start + extent);
    } else {
        m_rcThumb.left = Wrap(start);
        m_rcThumb.right = Wrap(start + extent);
    }
}

int CSkinSlider::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    default:
        return CSkinToggle::OnMessage(message, wParam, lParam, result);
    }
}

void CSkinSlider::OnLButtonDown(int x, int y) {
    const POINT point{x, y};
    if (Range() == 0 || Dragging() || !PtInRect(&m_rcLayout, point) ||
        !BeginPress(MK_LBUTTON, true))
        return;
    m_nDragOffset = static_cast<int>(ThumbExtent() / 2);
    MoveThumbTo(m_bVertical ? y : x);
    PosFromThumb();
    UpdateTrackImage();
    Redraw();
    const DWORD pos = static_cast<DWORD>(m_nPos);
    Notify("OnMouseDown", pos, 0);
    Notify("OnPosChanging", pos, 0);
}

void CSkinSlider::OnMouseMove(UINT keys, int x, int y) {
    if (Range() == 0)
        return;
    if (Dragging()) {
        MoveThumbTo(m_bVertical ? y : x);
        PosFromThumb();
        UpdateTrackImage();
        Redraw();
        // Sent for each move of the drag, also when the position stays the same.
        Notify("OnPosChanging", static_cast<DWORD>(m_nPos), 0);
    }
    // Skips the toggle's own handler, which would show hover images and clear m_bPressed as soon
    // as the pointer left the item.
    CSkinItem::OnMouseMove(keys, x, y);
}

void CSkinSlider::OnLButtonUp() {
    if (TakePress())
        FinishDrag();
}

void CSkinSlider::OnPressEnd() {
    FinishDrag();
}

void CSkinSlider::FinishDrag() {
    Redraw();
    const DWORD pos = static_cast<DWORD>(m_nPos);
    Notify("OnPosChanged", pos, 0);
    Notify("OnMouseUp", pos, 0);
}

void CSkinSlider::OnSize(UINT type, int cx, int cy) {
    // Other size types, such as minimizing, keep the present layout.
    if (type != SIZE_RESTORED && type != SIZE_MAXIMIZED)
        return;
    ResolveRect(cx, cy);
    LayoutThumb();
    // Follows LayoutThumb because the fill uses half the thumb's extent, which the first layout
    // sets.
    LayoutProgress();
    Redraw();
}

// The order of drawing is the order of layers: the item itself, the progress fill, the passed
// part, the caps, and the thumb on top.
void CSkinSlider::Draw(HDC dc) {
    CSkinItem::Draw(dc);
    if (!m_bVisible)
        return;
    const bool transparent = m_bTransparent != 0;
    const bool stretch = m_bStretch != 0;
    const RECT& item = m_rcLayout;
    if (const qv::Image* progress = m_progress.Get())
        DrawImageInto(dc, *progress, m_rcProgress, transparent, m_crTransparent, stretch);
    const bool hasRange = Range() > 0;
    if (const qv::Image* passed = m_passed.Get(); passed != nullptr && hasRange) {
        const RECT r = m_bVertical ? RECT{item.left, item.top, item.right, m_rcThumb.top}
                                   : RECT{item.left, item.top, m_rcThumb.left, item.bottom};
        DrawImageInto(dc, *passed, r, transparent, m_crTransparent, stretch);
    }
    if (const qv::Image* start = m_startCap.Get())
        DrawImageInto(dc, *start, AtOwnSize(*start, item.left, item.top), transparent,
                      m_crTransparent, stretch);
    if (const qv::Image* end = m_endCap.Get()) {
        // The end cap sits against the bottom right corner in both orientations: with the item's
        // right edge at 200, a cap 12 wide starts at 188.
        const SIZE size = end->Size();
        DrawImageInto(dc, *end, AtOwnSize(*end, item.right - size.cx, item.bottom - size.cy),
                      transparent, m_crTransparent, stretch);
    }
    const qv::Image* thumb = m_thumb.Get();
    if (thumb == nullptr || !hasRange)
        return;
    if (const qv::Image* down = m_thumbDown.Get(); down != nullptr && Dragging())
        thumb = down;
    // Drawing also updates the layout: the thumb takes the size of the image shown, so a pressed
    // image of another size changes the travel used by the next move.
    m_rcThumb = AtOwnSize(*thumb, m_rcThumb.left, m_rcThumb.top);
    DrawImageInto(dc, *thumb, m_rcThumb, m_bThumbTransparent != 0, m_crThumbTransparent, stretch);
}
