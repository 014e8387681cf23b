/*
 * Reads a title bar, resize areas and a minimum size from the element, and answers the host's
 * questions about them. The rectangles are stored as declared and resolved against the client area
 * at each use, so a resize or a change of scale needs no update here. SetAreaCursor and the
 * "PtInResize" command share the same area test, so the cursor shown and the answer given to the
 * host agree.
 */
#include "SkinFrame.h"

#include "AttrReaders.h"
#include "Cursor.h"
#include "NumberedName.h"
#include "RectPlacement.h"
#include "Wrapping.h"
#include "XmlNode.h"
#include "mbstring.h"

void CSkinFrame::ClearAreas() {
    m_bHasTitleBar = 0;
    m_rcTitleBar = RECT{0, 0, 0, 0};
    m_titleBarCursor.reset();
    m_bHasMinSize = 0;
    m_rcMinSize = RECT{0, 0, 0, 0};
    m_resizeAreas.clear();
    m_resizeCursor.reset();
}

bool CSkinFrame::Load(const qv::Window* owner, const CSkinImageSource* images,
                      const XmlNode* element, int layout) {
    // Runs before the base load, so that a load that fails also leaves no areas or cursors of the
    // earlier element.
    ClearAreas();
    if (!CSkinItem::Load(owner, images, element, layout))
        return false;
    const std::size_t children = element->ChildCount();
    for (std::size_t i = 0; i < children; ++i) {
        const XmlNode& child = element->Child(i);
        if (MbsEqualNoCase(child.Name(), "titlebar")) {
            m_bHasTitleBar = 1;
            m_rcTitleBar = ReadRect(child);
            // A second "titlebar" replaces the first one's cursor, which goes.
            m_titleBarCursor.reset(ReadCursor(child));
        } else if (MbsEqualNoCase(child.Name(), "minsize")) {
            m_bHasMinSize = 1;
            m_rcMinSize = ReadRect(child);
        } else if (NumberOfNumberedName(child.Name(), "resize", children) >= 0) {
            // Every resize element adds its area, even when its cursor fails to load; later ones
            // are tried for a cursor until one succeeds.
            m_resizeAreas.push_back(ReadRect(child));
            if (!m_resizeCursor)
                m_resizeCursor.reset(ReadCursor(child));
        }
    }
    return true;
}

RECT CSkinFrame::ResolveAreaRect(const RECT& area) const {
    if (m_pOwner == nullptr || m_pOwner->Handle() == nullptr)
        return area;
    const RECT client = m_pOwner->ClientRect();
    // Scaled first, then placed, because the client size is in window pixels while the area is as
    // declared.
    return PlaceInClient(m_pOwner->Scale(area), client.right - client.left,
                         client.bottom - client.top);
}

bool CSkinFrame::PtInResize(POINT point) const {
    for (const RECT& area : m_resizeAreas) {
        const RECT r = ResolveAreaRect(area);
        if (PtInRect(&r, point))
            return true;
    }
    return false;
}

int CSkinFrame::SetAreaCursor() const {
    if (!OwnerIsValid())
        return 0;
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(m_pOwner->Handle(), &point);
    // The title bar is tested first and wins where it overlaps a resize area. Without a cursor of
    // its own it is skipped, and an overlapping resize area can then show its cursor.
    if (m_titleBarCursor) {
        const RECT titleBar = ResolveAreaRect(m_rcTitleBar);
        if (PtInRect(&titleBar, point)) {
            SetCursor(m_titleBarCursor.get());
            return 1;
        }
    }
    if (m_resizeCursor && PtInResize(point)) {
        SetCursor(m_resizeCursor.get());
        return 1;
    }
    return 0;
}

int CSkinFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The frame answers the cursor question itself, so the item's own
    // "Cursor" is never shown for a frame.
    if (message != WM_SETCURSOR)
        return CSkinItem::OnMessage(message, wParam, lParam, result);
    const int consumed = SetAreaCursor();
    // The same number goes out as the message result and as the return value: 1 when a cursor was
    // set, 0 when the frame leaves the choice to others.
    if (result != nullptr)
        *result = consumed;
    return consumed;
}

int CSkinFrame::Command(const char* command, DWORD a1, DWORD a2) {
    if (MbsICmp(command, "GetTitleBarRect") == 0) {
        auto* out = reinterpret_cast<RECT*>(a1);
        if (!m_bHasTitleBar || out == nullptr)
            return 0;
        *out = ResolveAreaRect(m_rcTitleBar);
        return 1;
    }
    if (MbsICmp(command, "PtInResize") == 0) {
        const auto* point = reinterpret_cast<const POINT*>(a1);
        auto* out = reinterpret_cast<int*>(a2);
        // The return value says whether the question could be answered; the answer itself goes to
        // out. A point outside all areas thus returns 1 and writes 0.
        if (point == nullptr || out == nullptr)
            return 0;
        *out = PtInResize(*point) ? 1 : 0;
        return 1;
    }
    if (MbsICmp(command, "GetMinSize") == 0) {
        auto* out = reinterpret_cast<SIZE*>(a1);
        if (!m_bHasMinSize || out == nullptr)
            return 0;
        // The rectangle serves for its size alone: the edges are subtracted first and the
        // difference is scaled. Edges 10 and 410 give 400, which is 600 at 144 DPI.
        out->cx = Scaled(qv::SubWrapping(m_rcMinSize.right, m_rcMinSize.left));
        out->cy = Scaled(qv::SubWrapping(m_rcMinSize.bottom, m_rcMinSize.top));
        return 1;
    }
    return CSkinItem::Command(command, a1, a2);
}
