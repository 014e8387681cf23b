/*
 * Holds what the skin items share: loading from an element, placement, drawing, hit testing,
 * tooltips, presses and events to the host. Declared coordinates stay unscaled in m_rcDeclared;
 * ResolveRect derives m_rcLayout from them for a client size, and DrawnRect centres the image in
 * that, so drawing and hit testing work on the same rectangle. Load sets the owner and the image
 * source on which the other methods depend, and so comes first. After Retire the item begins no
 * press, redraws nothing by itself and sends no event.
 */
#include "SkinItem.h"

#include "Cursor.h"
#include "ErrorDetail.h"
#include "File.h"
#include "ImageBlt.h"
#include "Messages.h"
#include "PressOwner.h"
#include "Quorva.h"
#include "RectPlacement.h"
#include "ToolTip.h"
#include "AttrReaders.h"
#include "XmlNode.h"
#include "mbstring.h"

namespace {

bool IsCenter(const std::string& value) {
    return MbsEqualNoCase(value, "center");
}

// The rectangle r centred on an image of the given size: across when align
// says so, down when valign says so and testValign allows it.
RECT Centered(RECT r, SIZE image, const std::string& align, const std::string& valign,
              bool testValign) {
    // An axis that is not centred keeps the layout's edges. In a layout from 100 to 200, an image
    // 40 wide goes to 130..170, and one 140 wide to 80..220, past both edges.
    const RECT layout = r;
    if (IsCenter(align)) {
        r.left = layout.left + (layout.right - layout.left - image.cx) / 2;
        r.right = r.left + image.cx;
    }
    if (testValign && IsCenter(valign)) {
        r.top = layout.top + (layout.bottom - layout.top - image.cy) / 2;
        r.bottom = r.top + image.cy;
    }
    return r;
}

// The pixel of an image of that size that transparent drawing puts at the
// point of r: the image is stretched to r when the sizes differ.
POINT DrawnPixel(const RECT& r, SIZE image, POINT point) {
    // Computed in 64 bits, because the coordinate differences and the products below can exceed 32
    // bits.
    const long long w = static_cast<long long>(r.right) - r.left;
    const long long h = static_cast<long long>(r.bottom) - r.top;
    const long long dx = static_cast<long long>(point.x) - r.left;
    const long long dy = static_cast<long long>(point.y) - r.top;
    // Equal sizes map one to one. An empty rectangle also takes this way out, which keeps the
    // divisions below from dividing by zero.
    if (w <= 0 || h <= 0 || (w == image.cx && h == image.cy))
        return POINT{static_cast<LONG>(dx), static_cast<LONG>(dy)};
    // For an image 50 wide drawn 100 wide, the offset 30 falls on column 30 * 50 / 100 = 15.
    return POINT{static_cast<LONG>(dx * image.cx / w), static_cast<LONG>(dy * image.cy / h)};
}

// The pixel of an alpha image that drawing puts at the point of r: stretched
// to r when asked or the sizes match, else tiled from r's top-left corner.
POINT DrawnAlphaPixel(const RECT& r, SIZE image, POINT point, bool stretch) {
    const long long w = static_cast<long long>(r.right) - r.left;
    const long long h = static_cast<long long>(r.bottom) - r.top;
    // An image without width or height goes to DrawnPixel too, since the remainders below would
    // divide by zero.
    if (stretch || (w == image.cx && h == image.cy) || image.cx <= 0 || image.cy <= 0)
        return DrawnPixel(r, image, point);
    const long long dx = static_cast<long long>(point.x) - r.left;
    const long long dy = static_cast<long long>(point.y) - r.top;
    // With tiles 16 wide, the offset 40 lies in the third tile, at column 40 % 16 = 8.
    return POINT{static_cast<LONG>(dx % image.cx), static_cast<LONG>(dy % image.cy)};
}

} // namespace

CSkinItem::CSkinItem() {
    Reset();
}

CSkinItem::~CSkinItem() = default;

// Restores the fields that a load fills. The retired flag, the link to the skin's presses and
// m_cursor are not touched, which is why Load resets the cursor separately.
void CSkinItem::Reset() {
    m_pOwner = nullptr;
    m_rcDeclared = RECT{0, 0, 0, 0};
    m_strName.clear();
    m_strType = "bitmap";
    m_strAlign.clear();
    m_strVAlign.clear();
    m_strToolTip.clear();
    m_strAccName.clear();
    m_image = CSkinImageRef();
    m_crBackground = 0;
    m_bHasBackground = 0;
    m_crTransparent = 0;
    m_bTransparent = 0;
    m_bVisible = 1;
    m_bStretch = 0;
    m_pImages = nullptr;
    m_nLayout = 0;
    m_pMemDC = nullptr;
}

bool CSkinItem::Load(const qv::Window* owner, const CSkinImageSource* images,
                     const XmlNode* element, int layout) {
    // A reload ends a press under way.
    TakePress();
    m_cursor.reset();
    // Comes before the argument checks, so a load refused for a bad argument leaves no owner,
    // images or name from an earlier one.
    Reset();
    if (owner == nullptr || !owner->IsValid()) {
        g_strErrorDetail = msg::kInvalidWindow;
        return false;
    }
    if (images == nullptr) {
        g_strErrorDetail = msg::kInvalidBitmapList;
        return false;
    }
    if (element == nullptr) {
        g_strErrorDetail = msg::kInvalidNode;
        return false;
    }
    // Set before the children are read: ReadPosition needs the owner for scaling and client size,
    // and ImageFromElement needs the image source.
    m_pImages = images;
    m_pOwner = owner;
    m_nLayout = layout;
    if (!GetAttr(*element, "name", m_strName)) {
        g_strErrorDetail = msg::kItemNameRequired;
        return false;
    }
    GetAttr(*element, "type", m_strType);
    GetAttr(*element, "tooltip", m_strToolTip);
    GetAttr(*element, "accname", m_strAccName);
    for (std::size_t i = 0; i < element->ChildCount(); ++i) {
        const XmlNode& child = element->Child(i);
        if (MbsEqualNoCase(child.Name(), "Position"))
            ReadPosition(child);
        else if (MbsEqualNoCase(child.Name(), "BGround"))
            ReadBackground(child);
        else if (MbsEqualNoCase(child.Name(), "Cursor"))
            ReadItemCursor(child);
    }
    return true;
}

void CSkinItem::ReadPosition(const XmlNode& element) {
    m_rcDeclared = ReadRect(element);
    if (!OwnerIsValid())
        return;
    const RECT client = m_pOwner->ClientRect();
    GetAttr(element, "align", m_strAlign);
    GetAttr(element, "valign", m_strVAlign);
    std::string show;
    // Just the text "false", in any case, hides the item; a missing attribute or another text
    // leaves it visible.
    m_bVisible = !(GetAttr(element, "show", show) && MbsEqualNoCase(show, "false"));
    // An earlier load may have left a tooltip up, and a hidden item does not replace it.
    if (!m_bVisible)
        WithdrawToolTip();
    ResolveRect(client.right - client.left, client.bottom - client.top);
}

void CSkinItem::ReadBackground(const XmlNode& element) {
    m_image = ImageFromElement(element);
    std::string value;
    // GetAttr serves here to test for presence. The separate flag is needed because 0 is a valid
    // colour, black, and so cannot mean that none was given.
    if (GetAttr(element, "color", value)) {
        m_crBackground = ReadColor(element, "color");
        m_bHasBackground = 1;
    }
    if (GetAttr(element, "transparent", value)) {
        m_crTransparent = ReadColor(element, "transparent");
        m_bTransparent = 1;
    }
    if (GetAttr(element, "stretch", value) && MbsEqualNoCase(value, "on"))
        m_bStretch = 1;
}

void CSkinItem::ReadItemCursor(const XmlNode& element) {
    std::string path;
    // When the file does not exist m_cursor stays as it was; with no cursor loaded, OnSetCursor
    // leaves the choice to others.
    if (GetAttr(element, "src", path) && qv::FileExists(path.c_str()))
        m_cursor.reset(LoadCursorFile(path.c_str()));
}

CSkinImageRef CSkinItem::ImageFromElement(const XmlNode& element) const {
    std::string name;
    if (m_pImages == nullptr || !GetAttr(element, "bitmap", name))
        return CSkinImageRef();
    return CSkinImageRef(m_pImages, std::move(name));
}

void CSkinItem::ResolveRect(int cx, int cy) {
    // Starts from the declared rectangle, not from the last layout, so repeated resizes neither
    // pile up rounding errors nor scale twice.
    const RECT declared = m_pOwner != nullptr ? m_pOwner->Scale(m_rcDeclared) : m_rcDeclared;
    m_rcLayout = PlaceInClient(declared, cx, cy);
}

int CSkinItem::Scaled(int value) const {
    return m_pOwner != nullptr ? m_pOwner->Scale(value) : value;
}

int CSkinItem::Unscaled(int value) const {
    return m_pOwner != nullptr ? m_pOwner->Unscale(value) : value;
}

RECT CSkinItem::DrawnRect() const {
    const qv::Image* image = CurrentImage();
    // An empty align skips centring altogether, so valign has an effect here only together with an
    // align text.
    if (image == nullptr || m_strAlign.empty())
        return m_rcLayout;
    return Centered(m_rcLayout, image->Size(), m_strAlign, m_strVAlign, true);
}

// When opaque comes back true, drawing sets every pixel of the returned rectangle. The rectangle
// is empty for a hidden item, for one that draws more than its background, and for one with
// neither bitmap nor colour.
RECT CSkinItem::BackgroundRect(bool& opaque) const {
    opaque = false;
    if (!m_traits.drawsOnlyBackground || !m_bVisible)
        return RECT{};
    const qv::Image* current = CurrentImage();
    if (current != nullptr && current->HasBitmap()) {
        // Copied, stretched or tiled, the image sets every pixel of its
        // rectangle; through a key colour or blended by its alpha, not.
        opaque = !m_bTransparent && !current->HasAlpha();
        return DrawnRect();
    }
    if (!m_bHasBackground)
        return RECT{};
    opaque = true;
    return m_rcLayout;
}

void CSkinItem::Draw(HDC dc) {
    if (m_bVisible)
        DrawImage(dc);
}

void CSkinItem::DrawMask(HDC) {}

void CSkinItem::Retire() {
    // Set first, so nothing that follows can redraw, notify or begin a new press. The press is
    // then taken without OnPressEnd, so a class with a timer of its own has to stop it in its
    // override.
    m_bRetired = true;
    TakePress();
    WithdrawToolTip();
}

void CSkinItem::OnPressEnd() {}

// On false no press was registered, and the caller must not show a pressed state, as nothing would
// end it.
bool CSkinItem::BeginPress(UINT button, bool endsOnLeave) {
    if (m_bRetired || m_pSkinCalls == nullptr)
        return false;
    m_pSkinCalls->Presses().Begin(*this, button, endsOnLeave);
    return true;
}

bool CSkinItem::IsPressed() const {
    return m_pSkinCalls != nullptr && m_pSkinCalls->Presses().IsPressed(*this);
}

bool CSkinItem::TakePress() {
    return m_pSkinCalls != nullptr && m_pSkinCalls->Presses().Take(*this);
}

// Unlike TakePress alone, this lets the derived class restore its look through OnPressEnd, and
// does so only if there was a press to take.
void CSkinItem::EndPress() {
    if (TakePress())
        OnPressEnd();
}

void CSkinItem::ShowToolTip(const RECT& rect, const char* text) const {
    if (OwnerIsValid())
        SetToolTip(m_pOwner->Handle(), 0, rect, text, this);
}

void CSkinItem::WithdrawToolTip() const {
    // The leading colons select the free function; inside the class the plain name would find this
    // method, which takes no arguments.
    if (m_pOwner != nullptr)
        ::WithdrawToolTip(m_pOwner->Handle(), 0, this);
}

void CSkinItem::DrawImage(HDC dc) const {
    const qv::Image* current = CurrentImage();
    // Without a bitmap there is nothing to centre, so the colour fills the whole layout rectangle.
    // With no colour either, nothing is drawn and what lies beneath stays.
    if (current == nullptr || !current->HasBitmap()) {
        if (m_bHasBackground)
            FillSolidRect(dc, m_rcLayout, m_crBackground);
        return;
    }
    DrawImageInto(dc, *current, DrawnRect(), m_bTransparent != 0, m_crTransparent, m_bStretch != 0);
}

// A point on a fully transparent pixel is a miss, and the caller's point is then overwritten with
// -1, -1. Callers that still need the coordinates must keep a copy.
bool CSkinItem::HitTest(POINT& point) const {
    const RECT r = DrawnRect();
    const qv::Image* image = CurrentImage();
    if (image != nullptr && image->HasAlpha()) {
        // The pixel may lie outside the image when the point is outside r, so it is used only
        // after PtInRect has succeeded. Alpha 0 alone is a hole; a pixel of alpha 1 is still hit.
        const POINT pixel = DrawnAlphaPixel(r, image->Size(), point, m_bStretch != 0);
        if (PtInRect(&r, point) && image->AlphaAt(pixel.x, pixel.y) == 0)
            point = POINT{-1, -1};
        return PtInRect(&r, point) != 0;
    }
    if (m_bTransparent && image != nullptr && image->HasBitmap() && OwnerIsValid() &&
        PtInRect(&r, point)) {
        const qv::ImageSelection selection(*image);
        // The point is mapped back to the unstretched bitmap, whose pixels hold the exact key
        // colour; the window may show something else there.
        const POINT pixel = DrawnPixel(r, image->Size(), point);
        if (GetPixel(selection.DC(), pixel.x, pixel.y) == m_crTransparent)
            point = POINT{-1, -1};
    }
    return PtInRect(&r, point) != 0;
}

void CSkinItem::Redraw() {
    if (m_bRetired || !m_bVisible)
        return;
    // With a memory DC the item is drawn there first and then copied to the window in one step, at
    // the same coordinates in both. Without one, the area is invalidated and drawn with the
    // window's next paint.
    if (OwnerIsValid() && m_pMemDC != nullptr && *m_pMemDC) {
        qv::WindowDC windowDC(m_pOwner->Handle());
        const RECT r = DrawnRect();
        Draw(m_pMemDC->get());
        BitBlt(windowDC.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, m_pMemDC->get(),
               r.left, r.top, SRCCOPY);
    } else if (m_pOwner != nullptr) {
        InvalidateRect(m_pOwner->Handle(), &m_rcLayout, TRUE);
    }
}

void CSkinItem::SetImage(const CSkinImageRef& image) {
    const qv::Image* next = image.Get();
    // The image already shown is ignored, so a mouse handler may call this on every move without a
    // redraw each time. A null image or one without a bitmap leaves the current one in place.
    if (next == nullptr || !next->HasBitmap() || next == CurrentImage())
        return;
    m_image = image;
    Redraw();
}

void CSkinItem::Notify(const char* event, DWORD a, DWORD b) const {
    if (m_bRetired || !OwnerIsValid() || !m_bVisible)
        return;
    SkinNotifyInfo info{event, a, b};
    // SendMessageA returns after the host's handler has run, and the handler may reload the skin
    // and so clear m_strName. The copy keeps the name valid throughout; info, too, lives just for
    // the call, so the host must not keep its address.
    const std::string name = m_strName;
    SendMessageA(m_pOwner->Handle(), WM_SKINNOTIFY, reinterpret_cast<WPARAM>(name.c_str()),
                 reinterpret_cast<LPARAM>(&info));
}

int CSkinItem::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!OwnerIsValid())
        return 0;
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    switch (message) {
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), x, y);
        return 0;
    case WM_SETCURSOR: {
        const int consumed = OnSetCursor();
        if (result != nullptr)
            *result = consumed;
        return consumed;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), x, y);
        return 0;
    default:
        return 0;
    }
}

void CSkinItem::OnSize(UINT type, int cx, int cy) {
    // A minimized window reports a client area of 0 by 0; placing the item in that would spoil its
    // rectangle.
    if (type != SIZE_RESTORED && type != SIZE_MAXIMIZED)
        return;
    ResolveRect(cx, cy);
    Redraw();
}

// Relies on OnMessage having checked the owner. The layout rectangle is tested, not HitTest, so
// the cursor also shows over transparent pixels.
int CSkinItem::OnSetCursor() {
    if (!m_cursor)
        return 0;
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(m_pOwner->Handle(), &cursor);
    if (!PtInRect(&m_rcLayout, cursor))
        return 0;
    SetCursor(m_cursor.get());
    return 1;
}

void CSkinItem::OnMouseMove(UINT, int x, int y) {
    POINT point{x, y};
    if (!HitTest(point))
        return;
    if (!m_strToolTip.empty() && m_bVisible)
        ShowToolTip(m_rcLayout, m_strToolTip.c_str());
}

int CSkinItem::Command(const char* command, DWORD a1, DWORD a2) {
    if (MbsICmp(command, "GetRect") == 0) {
        auto* out = reinterpret_cast<RECT*>(a1);
        if (out == nullptr)
            return 0;
        const qv::Image* image = CurrentImage();
        *out = image != nullptr ? Centered(m_rcLayout, image->Size(), m_strAlign, m_strVAlign, true)
                                : m_rcLayout;
        return 1;
    }
    if (MbsICmp(command, "SetSplitterPos") == 0) {
        // The host gives window pixels; the declared edges stay at 96 DPI.
        if (a1 != 0) {
            m_rcLayout.left = static_cast<LONG>(a1);
            m_rcDeclared.left = Unscaled(m_rcLayout.left);
        }
        if (a2 != 0) {
            m_rcLayout.right = static_cast<LONG>(a2);
            m_rcDeclared.right = Unscaled(m_rcLayout.right);
        }
        return 1;
    }
    if (MbsICmp(command, "Show") == 0) {
        // Changed before EndPress, so an image restored by OnPressEnd is not drawn for an item
        // that has just been hidden.
        m_bVisible = static_cast<int>(a1);
        if (!m_bVisible) {
            WithdrawToolTip();
            EndPress();
        }
        Redraw();
        return 0;
    }
    if (MbsICmp(command, "QueryInterface") == 0) {
        // What is written is a CSkinItem pointer, so it has to be read back as that type. The
        // answer is 0 even when the pointer was written.
        if (a1 != 0)
            *reinterpret_cast<void**>(a1) = this;
        return 0;
    }
    if (MbsICmp(command, "SetToolTip") == 0) {
        // The new text is used at the next mouse move over the item. An empty text keeps further
        // tooltips from being shown, while null changes nothing.
        if (a1 != 0)
            m_strToolTip = reinterpret_cast<const char*>(a1);
        return 0;
    }
    return 0;
}
