// The item factory and the reading of layouts into the item list.
#include "Skin.h"

#include "ErrorDetail.h"
#include "Messages.h"
#include "SkinBorder.h"
#include "AttrReaders.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <memory>
#include <new>
#include <unordered_set>

CSkinItem* CSkin::CreateItem(const XmlNode& element) {
    std::string type;
    GetAttr(element, "type", type);
    if (MbsEqualNoCase(type, "border")) {
        // From now on a WM_SIZE that no item handles updates the window shape.
        m_bBorder = 1;
        return new (std::nothrow) CSkinBorder;
    }
    return new (std::nothrow) CSkinItem;
}

int CSkin::LoadLayout(const XmlNode& layout, int index) {
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        const XmlNode& child = layout.Child(i);
        std::unique_ptr<CSkinItem> created(CreateItem(child));
        if (!created)
            return 0;
        std::string name;
        if (!GetAttr(child, "name", name)) {
            g_strErrorDetail = msg::kItemNameRequired;
            return 0;
        }
        // Names pile up over the layouts until a base layout, index 0, uses and clears them.
        m_namesSeen.push_back(name);
        if (CSkinItem* existing = m_items.Find(name.c_str())) {
            // The existing item is reloaded in place and the new one dropped, so the item keeps
            // its class even when the element names another type.
            created.reset();
            existing->Load(&m_window, &m_bitmaps, &child, index);
            // Keeps the drawing order in step with the order in which the elements were read.
            m_items.MoveToEnd(existing);
            continue;
        }
        created->Load(&m_window, &m_bitmaps, &child, index);
        CSkinItem* item = created.release();
        item->SetSkinCalls(this);
        m_items.Add(item);
        if (m_memDC)
            item->SetMemoryDC(&m_memDC);
    }
    if (index != 0)
        return 1;

    // Items not named since the previous base layout are dropped.
    std::unordered_set<std::string> seen;
    // Folded because lookups ignore case: "Play" and "PLAY" count as one item.
    for (const std::string& name : m_namesSeen)
        seen.insert(MbsFoldCase(name.c_str()));
    // j stays put after a removal, because the next item slides into its place: with A, B, C and B
    // unseen, removing at 1 brings C to 1.
    for (int j = 0; j < m_items.GetCount();) {
        CSkinItem* item = m_items.GetAt(j);
        if (seen.count(MbsFoldCase(item->Name().c_str())) != 0) {
            item->SetMemoryDC(&m_memDC);
            ++j;
        } else {
            m_items.Remove(item);
        }
    }
    m_namesSeen.clear();
    return 1;
}
