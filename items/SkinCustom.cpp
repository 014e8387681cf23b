/*
 * Keeps a list of named texts from the element's numbered children and converts them to integers,
 * colours or images when the host asks, while keeping the host's attached window over the item's
 * rectangle. Host requests arrive through Command, which lets the base item act first and then
 * looks up values with FindValue. Loading and WM_SIZE both settle the rectangle first and then
 * call MoveHostedWindow. The value list is rebuilt by each load, so pointers into it do not
 * outlive one.
 */
#include "SkinCustom.h"

#include "AttrReaders.h"
#include "NumberedName.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <algorithm>
#include <utility>

namespace {

// Colour values shorter than this read as black.
constexpr std::size_t kShortestColor = 6;

} // namespace

bool CSkinCustom::Load(const qv::Window* owner, const CSkinImageSource* images,
                       const XmlNode* element, int layout) {
    // Cleared before the base load, so a failed load leaves no values of the earlier element
    // behind.
    m_values.clear();
    if (!CSkinItem::Load(owner, images, element, layout))
        return false;
    ReadValues(*element);
    MoveHostedWindow();
    return true;
}

void CSkinCustom::ReadValues(const XmlNode& element) {
    // Ordered by the number in the element name, then by document order.
    const std::size_t children = element.ChildCount();
    std::vector<std::pair<int, std::size_t>> numbered;
    for (std::size_t i = 0; i < children; ++i) {
        const int k = NumberOfNumberedName(element.Child(i).Name(), "Value", children);
        if (k >= 0)
            numbered.emplace_back(k, i);
    }
    // The sort must be stable to keep document order among equal numbers: (2,0), (1,1), (1,2)
    // becomes (1,1), (1,2), (2,0). FindValue returns the first match, so this order decides which
    // of two values with the same name is read.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : numbered) {
        const XmlNode& child = element.Child(entry.second);
        Value value;
        GetAttr(child, "name", value.name);
        GetAttr(child, "type", value.type);
        GetAttr(child, "value", value.value);
        value.image = CSkinImageRef(m_pImages, value.value);
        m_values.push_back(std::move(value));
    }
}

// Zero means not computed, so the next reading parses the text again; the names, types and texts
// stay.
void CSkinCustom::ClearCaches() {
    for (Value& value : m_values) {
        value.intCache = 0;
        value.colorCache = 0;
        value.image = CSkinImageRef(m_pImages, value.value);
    }
}

CSkinCustom::Value* CSkinCustom::FindValue(const char* name, const char* type) {
    for (Value& value : m_values) {
        if (MbsICmp(value.name.c_str(), name) == 0 &&
            (type == nullptr || MbsICmp(value.type.c_str(), type) == 0))
            return &value;
    }
    return nullptr;
}

int CSkinCustom::GetValueInt(const char* name, int& out) {
    Value* value = FindValue(name, nullptr);
    if (value == nullptr)
        return 0;
    // A value that parses to 0 looks uncomputed and is parsed at every call, with the same result.
    // A text such as 40 is parsed once.
    if (value->intCache == 0)
        value->intCache = ParseDecimal(value->value);
    out = value->intCache;
    return 1;
}

int CSkinCustom::GetValueColor(const char* name, COLORREF& out) {
    Value* value = FindValue(name, "color");
    if (value == nullptr)
        return 0;
    // The size is tested before parsing: a text of five characters never reaches ParseColor, and
    // the cache keeps 0, which is black.
    if (value->colorCache == 0 && value->value.size() >= kShortestColor)
        value->colorCache = ParseColor(value->value);
    out = value->colorCache;
    return 1;
}

int CSkinCustom::GetValueBitmap(const char* name, qv::Image*& out) {
    Value* value = FindValue(name, "bitmap");
    if (value == nullptr)
        return 0;
    out = value->image.Get();
    // The host may select the image's bitmap into a DC of its own.
    if (out != nullptr)
        out->HandOut();
    return 1;
}

// The handle belongs to the host, which may destroy the window while its object stays attached, so
// a non-null handle is not enough.
bool CSkinCustom::HostedIsValid() const {
    const HWND hosted = HostedHandle();
    return hosted != nullptr && IsWindow(hosted);
}

void CSkinCustom::MoveHostedWindow() const {
    if (!HostedIsValid())
        return;
    const RECT r = m_rcLayout;
    // With no flags set, the null second argument acts as HWND_TOP, so the move also puts the
    // window at the top of its siblings.
    SetWindowPos(HostedHandle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
}

int CSkinCustom::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!HostedIsValid())
        return 0;
    if (message != WM_SIZE)
        return CSkinItem::OnMessage(message, wParam, lParam, result);
    OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    // For every size type: after a minimize the window is put back over the
    // unchanged rectangle.
    MoveHostedWindow();
    return 0;
}

int CSkinCustom::Command(const char* command, DWORD a1, DWORD a2) {
    // The base answers 0 to "Show" and "QueryInterface" after acting on them, so both also reach
    // the branches below.
    if (CSkinItem::Command(command, a1, a2) != 0)
        return 1;
    const auto* name = reinterpret_cast<const char*>(a1);
    if (MbsICmp(command, "SetWindow") == 0) {
        // Null detaches: the host may free its object then.
        m_pHosted = reinterpret_cast<const QuorvaHostWnd*>(a1);
        return 1;
    }
    if (MbsICmp(command, "Show") == 0) {
        // The hosted window repaints; it is not shown or hidden.
        if (m_pHosted == nullptr)
            return 0;
        RedrawWindow(HostedHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return 1;
    }
    if (MbsICmp(command, "SetSize") == 0) {
        if (m_pHosted == nullptr)
            return 0;
        // The two numbers are the client width and height against which the item is placed, not
        // the size of the item.
        OnSize(SIZE_RESTORED, static_cast<int>(a1), static_cast<int>(a2));
        return 1;
    }
    if (MbsICmp(command, "GetValueInt") == 0) {
        auto* out = reinterpret_cast<int*>(a2);
        return name != nullptr && out != nullptr ? GetValueInt(name, *out) : 0;
    }
    if (MbsICmp(command, "GetValueColor") == 0) {
        auto* out = reinterpret_cast<COLORREF*>(a2);
        return name != nullptr && out != nullptr ? GetValueColor(name, *out) : 0;
    }
    if (MbsICmp(command, "GetValueBitmap") == 0) {
        auto* out = reinterpret_cast<qv::Image**>(a2);
        if (name == nullptr || out == nullptr)
            return 0;
        // A value whose image is missing counts as a failure here although GetValueBitmap returns
        // 1 for it; null has then been written to the host's pointer. Without such a value the
        // pointer is not read.
        return GetValueBitmap(name, *out) && *out != nullptr ? 1 : 0;
    }
    if (MbsICmp(command, "QueryInterface") == 0) {
        ClearCaches();
        return 0;
    }
    return 0;
}
