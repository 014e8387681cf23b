// Reading a window's accessible tree as a screen reader does, through
// oleacc: the client object of the window, each child's role, name, value,
// state and rectangle, and the children of object children (a List's rows).
// The tests, in the skin's process and from another one, and the viewer use it.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace acc {

// An owned reference to an IAccessible.
class Object {
  public:
    Object() = default;
    explicit Object(IAccessible* object) : m_object(object) {}
    Object(const Object& other);
    Object& operator=(Object other);
    ~Object();

    IAccessible* get() const { return m_object; }
    IAccessible* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

  private:
    IAccessible* m_object = nullptr;
};

// The window's client object, or an empty one when it has none.
Object ClientObject(HWND window);

VARIANT Child(long id);
// The child's object (get_accChild), empty for a simple element.
Object ChildObject(const Object& parent, long id);

// One element as the client reads it.
struct Node {
    long id = CHILDID_SELF;
    long role = 0;
    std::string name;
    std::string value;
    long state = 0;
    // Screen coordinates: left, top, width, height.
    RECT location{0, 0, 0, 0};
    std::vector<Node> children;
};

// The element of that child id, without its children.
Node Read(const Object& object, long id);
// The object and everything below it, as AccessibleChildren gives the
// children.
Node ReadTree(const Object& object);
// One line a node, indented by depth: role, "name", value, state, rectangle.
std::string Format(const Node& node, int depth = 0);

// The ANSI text of a BSTR, which it frees.
std::string TakeText(BSTR text);

} // namespace acc
