/*
 * Walks a window's accessible tree and turns it first into plain nodes and then into indented
 * text. ClientObject gives the starting reference, ReadTree reads that element through Read and
 * recurses into children that are objects of their own, and Format prints the result. COM
 * references are held by Object, whose destructor releases them, and strings go through TakeText,
 * which frees them. A property that cannot be read leaves the node's default in place.
 */
#include "AccessibleReader.h"

#include <cstdio>
#include <utility>

namespace acc {

Object::Object(const Object& other) : m_object(other.m_object) {
    if (m_object != nullptr)
        m_object->AddRef();
}

// The parameter is already a copy with its own reference, so after the swap its destructor
// releases the old pointer. Assigning an object to itself leaves the count unchanged.
Object& Object::operator=(Object other) {
    std::swap(m_object, other.m_object);
    return *this;
}

Object::~Object() {
    if (m_object != nullptr)
        m_object->Release();
}

Object ClientObject(HWND window) {
    void* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          &object)))
        return Object();
    // Takes over the reference the call returned, so there is no AddRef here.
    return Object(static_cast<IAccessible*>(object));
}

VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

Object ChildObject(const Object& parent, long id) {
    IDispatch* dispatch = nullptr;
    if (parent.get()->get_accChild(Child(id), &dispatch) != S_OK || dispatch == nullptr)
        return Object();
    void* object = nullptr;
    // A failed QueryInterface sets object to null, which makes the result an empty Object. The
    // IDispatch reference is released either way.
    dispatch->QueryInterface(IID_IAccessible, &object);
    dispatch->Release();
    return Object(static_cast<IAccessible*>(object));
}

std::string TakeText(BSTR text) {
    if (text == nullptr)
        return std::string();
    // The length is the BSTR's own, so no terminator is counted or converted.
    const int length = static_cast<int>(SysStringLen(text));
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, ansi.data(), bytes, nullptr, nullptr);
    SysFreeString(text);
    return ansi;
}

Node Read(const Object& object, long id) {
    Node node;
    node.id = id;
    const VARIANT child = Child(id);
    VARIANT value;
    VariantInit(&value);
    // A role may also arrive as a string; the default 0 then stays and VariantClear frees the
    // string.
    if (object->get_accRole(child, &value) == S_OK && value.vt == VT_I4)
        node.role = value.lVal;
    VariantClear(&value);
    if (object->get_accState(child, &value) == S_OK && value.vt == VT_I4)
        node.state = value.lVal;
    VariantClear(&value);
    BSTR text = nullptr;
    if (object->get_accName(child, &text) == S_OK)
        node.name = TakeText(text);
    text = nullptr;
    if (object->get_accValue(child, &text) == S_OK)
        node.value = TakeText(text);
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    if (object->accLocation(&left, &top, &width, &height, child) == S_OK)
        node.location = RECT{left, top, width, height};
    return node;
}

Node ReadTree(const Object& object) {
    Node node = Read(object, CHILDID_SELF);
    long count = 0;
    if (object->get_accChildCount(&count) != S_OK || count <= 0)
        return node;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long obtained = 0;
    if (FAILED(AccessibleChildren(object.get(), 0, count, children.data(), &obtained)))
        return node;
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        if (child.vt == VT_I4) {
            node.children.push_back(Read(object, child.lVal));
        } else if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
            void* inner = nullptr;
            child.pdispVal->QueryInterface(IID_IAccessible, &inner);
            const Object childObject(static_cast<IAccessible*>(inner));
            if (childObject) {
                node.children.push_back(ReadTree(childObject));
                // ReadTree left CHILDID_SELF here, so the one-based position replaces it: the
                // child at i = 0 gets id 1.
                node.children.back().id = i + 1;
            }
        }
        // Releases the IDispatch held by the array element; childObject had its own reference.
        VariantClear(&child);
    }
    return node;
}

std::string Format(const Node& node, int depth) {
    char role[128] = "";
    GetRoleTextA(static_cast<DWORD>(node.role), role, sizeof role);
    char line[512];
    std::snprintf(line, sizeof line,
                  "%*s%ld %s \"%s\" value=\"%s\" state=0x%lx at %ld,%ld %ldx%ld\n", depth * 2, "",
                  node.id, role, node.name.c_str(), node.value.c_str(), node.state,
                  node.location.left, node.location.top, node.location.right, node.location.bottom);
    std::string text = line;
    for (const Node& child : node.children)
        text += Format(child, depth + 1);
    return text;
}

} // namespace acc
