/*
 * Turns mouse messages into image changes and "OnClick" events. A left button press is registered
 * through BeginPress, and the release counts as a click only if TakePress still finds that press
 * and the pointer is on the button. The timer m_repeat lives no longer than the press: the paths
 * here that end a press also stop it. Images change through SetImage, which ignores a missing
 * image, so a button without a "MouseDown" image keeps the one it shows.
 */
#include "SkinButton.h"

#include "AttrReaders.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <commctrl.h>

namespace {

constexpr UINT kRepeatMs = 100;

} // namespace

CSkinButton::CSkinButton() : m_repeat(*this, [this] { Notify("OnClick", 0, 0); }) {}

void CSkinButton::ClearButtonFields() {
    m_bAutoRepeat = 0;
    // A reload ends the hold, so its timer ends too: nothing else would stop it.
    m_repeat.Stop();
    m_normalImage = CSkinImageRef();
    m_downImage = CSkinImageRef();
    m_overImage = CSkinImageRef();
}

bool CSkinButton::Load(const qv::Window* owner, const CSkinImageSource* images,
                       const XmlNode* element, int layout) {
    if (!CSkinItem::Load(owner, images, element, layout))
        return false;
    ClearButtonFields();
    for (std::size_t i = 0; i < element->ChildCount(); ++i) {
        const XmlNode& child = element->Child(i);
        if (MbsEqualNoCase(child.Name(), "MouseDown")) {
            m_downImage = ImageFromElement(child);
            std::string keep;
            m_bAutoRepeat = GetAttr(child, "KeepEvent", keep) && MbsEqualNoCase(keep, "TRUE");
        } else if (MbsEqualNoCase(child.Name(), "MouseOver")) {
            m_overImage = ImageFromElement(child);
        }
    }
    // The base load has put the "BGround" image in m_image; it is saved here because SetImage
    // overwrites m_image with every state change.
    m_normalImage = m_image;
    return true;
}

int CSkinButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const UINT keys = static_cast<UINT>(wParam);
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(keys, x, y);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(keys, x, y);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(keys, x, y);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return CSkinItem::OnMessage(message, wParam, lParam, result);
    default:
        return CSkinItem::OnMessage(message, wParam, lParam, result);
    }
}

void CSkinButton::OnLButtonDown(UINT keys, int x, int y) {
    POINT point{x, y};
    if (!HitTest(point) || (keys & MK_LBUTTON) == 0)
        return;
    if (!BeginPress(MK_LBUTTON, true))
        return;
    SetImage(m_downImage);
    if (m_bAutoRepeat && OwnerIsValid())
        m_repeat.Start(m_pOwner->Handle(), kRepeatMs);
}

void CSkinButton::OnLButtonUp(UINT keys, int x, int y) {
    // The press is taken before anything else, so a release whose press began elsewhere or was
    // already ended sends no click.
    const bool pressed = TakePress();
    m_repeat.Stop();
    if (!pressed)
        return;
    POINT point{x, y};
    SetImage(m_normalImage);
    if (!HitTest(point) || (keys & MK_LBUTTON) != 0)
        return;
    SetImage(m_overImage);
    // Last, because the host's handler runs inside this call and may reload the item.
    Notify("OnClick", 0, 0);
}

void CSkinButton::OnPressEnd() {
    m_repeat.Stop();
    SetImage(m_normalImage);
}

void CSkinButton::Retire() {
    // The base Retire takes the press without running OnPressEnd, so the timer has to be stopped
    // here.
    m_repeat.Stop();
    CSkinItem::Retire();
}

void CSkinButton::OnMouseMove(UINT keys, int x, int y) {
    POINT point{x, y};
    if (!HitTest(point)) {
        SetImage(m_normalImage);
        TakePress();
        m_repeat.Stop();
    } else if ((keys & MK_LBUTTON) == 0) {
        SetImage(m_overImage);
        if (OwnerIsValid()) {
            // Windows drops a leave request once it has sent WM_MOUSELEAVE, so the request is made
            // again on each move over the button.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_pOwner->Handle(), 0};
            _TrackMouseEvent(&track);
        }
    }
    // OnMessage does not pass WM_MOUSEMOVE to the base; without this call a button would show no
    // tooltip.
    CSkinItem::OnMouseMove(keys, x, y);
}

void CSkinButton::OnMouseLeave() {
    SetImage(m_normalImage);
}
