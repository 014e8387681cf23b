/*
 * Loads and shows an image button with numbered states and turns presses into click notifications.
 * Load sorts the images into three maps keyed by state index; the mouse handlers and SetIndex then
 * choose which map the current index is looked up in. The size of the normal map is the number of
 * states. A click needs a press begun in OnLButtonDown and still held at OnLButtonUp, and it
 * reports the index without changing it.
 */
#include "SkinToggle.h"

#include "ErrorDetail.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <commctrl.h>

#include <string>

namespace {

bool ButtonDown(UINT keys) {
    return (keys & MK_LBUTTON) != 0;
}

} // namespace

int CSkinToggle::Command(const char* command, DWORD a1, DWORD a2) {
    if (CSkinItem::Command(command, a1, a2) != 0)
        return 1;
    if (MbsICmp(command, "SetIndex") == 0) {
        SetIndex(a1);
        return 1;
    }
    if (MbsICmp(command, "GetIndex") == 0) {
        // a1 carries the address of the caller's int; without one the command counts as not
        // handled.
        auto* out = reinterpret_cast<int*>(a1);
        if (out == nullptr)
            return 0;
        *out = static_cast<int>(m_nIndex);
        return 1;
    }
    return 0;
}

void CSkinToggle::ReadStates(const XmlNode& element) {
    // States are numbered without gaps: the first state whose "bground" image
    // does not resolve ends the list.
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const std::string suffix = i == 0 ? std::string() : FormatText("%d", static_cast<int>(i));
        const DWORD state = static_cast<DWORD>(i);
        for (std::size_t c = 0; c < element.ChildCount(); ++c) {
            const XmlNode& child = element.Child(c);
            const std::string& name = child.Name();
            ImageMap* images = nullptr;
            if (MbsICmp(name.c_str(), ("bground" + suffix).c_str()) == 0)
                images = &m_normal;
            else if (MbsICmp(name.c_str(), ("MouseDown" + suffix).c_str()) == 0)
                images = &m_pressedImages;
            else if (MbsICmp(name.c_str(), ("MouseOver" + suffix).c_str()) == 0)
                images = &m_hover;
            if (images == nullptr)
                continue;
            CSkinImageRef image = ImageFromElement(child);
            if (image)
                (*images)[state] = std::move(image);
        }
        // The map gains one entry per state found, so after state i it holds i + 1. With bground,
        // bground1 and bground3, state 2 leaves the size at 2 and the loop stops with two states.
        if (m_normal.size() != i + 1)
            break;
    }
}

bool CSkinToggle::Load(const qv::Window* owner, const CSkinImageSource* images,
                       const XmlNode* element, int layout) {
    if (!CSkinItem::Load(owner, images, element, layout))
        return false;
    m_normal.clear();
    m_hover.clear();
    m_pressedImages.clear();
    ReadStates(*element);
    // An index that the new states no longer hold would be reported while
    // state 0 is shown: the index follows what is shown.
    if (m_nIndex >= StateCount())
        m_nIndex = 0;
    if (StateCount() == 0)
        return false;
    m_image = m_normal[m_nIndex];
    return true;
}

void CSkinToggle::SetIndex(DWORD value) {
    const DWORD count = StateCount();
    // The remainder below needs a count above zero. With three states, a value of 5 shows state 2.
    if (count == 0)
        return;
    m_nIndex = value % count;
    ShowStateImage(m_normal);
}

void CSkinToggle::ShowStateImage(ImageMap& images) {
    // A map with too few entries leaves the current image in place, so a toggle without hover
    // images keeps its normal one under the pointer.
    if (m_nIndex < images.size())
        SetImage(images[m_nIndex]);
}

int CSkinToggle::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const UINT keys = static_cast<UINT>(wParam);
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(keys, x, y);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(keys, x, y);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(keys, x, y);
        return 0;
    case WM_MOUSELEAVE:
        ShowStateImage(m_normal);
        TakePress();
        return CSkinItem::OnMessage(message, wParam, lParam, result);
    default:
        return CSkinItem::OnMessage(message, wParam, lParam, result);
    }
}

void CSkinToggle::OnLButtonDown(UINT keys, int x, int y) {
    POINT point{x, y};
    if (!HitTest(point) || !ButtonDown(keys) || !BeginPress(MK_LBUTTON, true))
        return;
    ShowStateImage(m_pressedImages);
}

void CSkinToggle::OnLButtonUp(UINT keys, int x, int y) {
    // A release without a press held here is ignored, so a press begun elsewhere gives no click.
    if (!TakePress())
        return;
    POINT point{x, y};
    // Shown before the hover image, which may be lacking; the pressed image would then stay.
    ShowStateImage(m_normal);
    if (!HitTest(point) || ButtonDown(keys))
        return;
    ShowStateImage(m_hover);
    Notify("OnClick", m_nIndex, 0);
}

void CSkinToggle::OnPressEnd() {
    ShowStateImage(m_normal);
}

void CSkinToggle::OnMouseMove(UINT keys, int x, int y) {
    POINT point{x, y};
    if (!HitTest(point)) {
        ShowStateImage(m_normal);
        // With the press dropped, dragging out and back in before the release gives no click.
        TakePress();
    } else {
        // While the button is held the image stays as it is, so a pressed toggle keeps its pressed
        // look. With the button up, a press still held has missed its release and is dropped.
        if (!ButtonDown(keys)) {
            ShowStateImage(m_hover);
            TakePress();
        }
        if (OwnerIsValid()) {
            // Windows ends a leave request once it has sent WM_MOUSELEAVE, so each move inside
            // asks again.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_pOwner->Handle(), 0};
            _TrackMouseEvent(&track);
        }
    }
    CSkinItem::OnMouseMove(keys, x, y);
}
