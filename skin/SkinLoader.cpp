#include "SkinLoader.h"

#include "AttrReaders.h"
#include "CurrentDirectory.h"
#include "ErrorDetail.h"
#include "File.h"
#include "ItemFactory.h"
#include "Messages.h"
#include "OnOffAttr.h"
#include "SkinFile.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <memory>
#include <unordered_set>

namespace {

constexpr int kLayoutCut = -1;

} // namespace

int CSkinLoader::FailAndClear() {
    m_target.bitmaps.Clear();
    m_target.items.DeleteAll();
    return 0;
}

void CSkinLoader::Cancel() {
    ++m_loadSerial;
    m_bCancelled = true;
}

int CSkinLoader::Load(const char* path) {
    const int result = LoadFile(path);
    m_lastResult = result;
    return result;
}

int CSkinLoader::LoadFile(const char* path) {
    ++m_loadSerial;
    if (path == nullptr) {
        g_strErrorDetail = msg::kInvalidFileName;
        return FailAndClear();
    }
    if (!qv::IsDriveRoot(path) && !qv::FileExists(path)) {
        SetErrorDetail(msg::kSkinFileMissing, path);
        return FailAndClear();
    }
    CByteBuffer text;
    if (!ReadSkinFile(path, text)) {
        SetErrorDetail(msg::kSkinFileUnopenable, path);
        return FailAndClear();
    }
    // Relative file names in the skin resolve against the skin's own folder.
    qv::CurrentDirectoryScope folder(SkinFolderOf(path));
    return ParseSkin(text);
}

int CSkinLoader::ParseSkin(CByteBuffer& text) {
    const unsigned serial = m_loadSerial;
    std::size_t length = text.Length();
    StripComments(text.Data(), length);
    text.SetLength(length);

    XmlNode root;
    root.Parse(text.Data(), g_xmlParseInfo);
    if (!MbsEqualNoCase(root.Name(), "Quorva")) {
        g_strErrorDetail = msg::kSkinFileBadRoot;
        return FailAndClear();
    }
    m_bKeyboard = IsOn(root, "keyboard");
    m_bLayered = IsOn(root, "layered");
    std::string scale;
    m_bScale = GetAttr(root, "scale", scale) && MbsEqualNoCase(scale, "auto");
    m_target.window.SetDpi(m_bScale ? qv::ReadWindowDpi(m_target.window.Handle()) : qv::kBaseDpi);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (MbsEqualNoCase(root.Child(i).Name(), "Bitmap"))
            LoadBitmapSection(root.Child(i));
    }
    const std::string layout2 = FormatText("Layout%d", 2);
    const std::string layout1 = FormatText("Layout%d", 1);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const XmlNode& child = root.Child(i);
        int index = -1;
        if (MbsEqualNoCase(child.Name(), layout2.c_str()))
            index = 2;
        else if (MbsEqualNoCase(child.Name(), layout1.c_str()))
            index = 1;
        else if (MbsEqualNoCase(child.Name(), "Layout"))
            index = 0;
        if (index < 0)
            continue;
        if (!LoadLayout(child, index)) {
            m_target.items.DeleteAll();
            return 0;
        }
        // An item's load called back into the library: the skin now holds
        // what that nested call made of it, and this load ends here.
        if (LoadWasCut(serial))
            return ResultOfCutLoad();
    }
    return 1;
}

int CSkinLoader::LoadBitmapSection(const XmlNode& bitmap) {
    m_target.bitmaps.Clear();
    for (std::size_t i = 0; i < bitmap.ChildCount(); ++i) {
        const XmlNode& file = bitmap.Child(i);
        std::string src;
        if (MbsEqualNoCase(file.Name(), "File") && GetAttr(file, "src", src))
            m_target.bitmaps.LoadFileElement(src.c_str(), file);
    }
    return 1;
}

CSkinItem* CSkinLoader::CreateItem(const XmlNode& element) {
    std::string type;
    GetAttr(element, "type", type);
    const CreatedItem created = CreateItemOfType(type);
    if (created.traits.shapesWindow)
        m_bBorder = 1;
    return created.item;
}

void CSkinLoader::LinkToSkin(CSkinItem& item) const {
    item.SetSkinCalls(&m_target.calls);
    if (m_target.memoryDC)
        item.SetMemoryDC(&m_target.memoryDC);
}

int CSkinLoader::LoadLayoutChild(const XmlNode& child, int index, unsigned serial) {
    std::unique_ptr<CSkinItem> created(CreateItem(child));
    if (!created)
        return 0;
    std::string name;
    if (!GetAttr(child, "name", name)) {
        g_strErrorDetail = msg::kItemNameRequired;
        return 0;
    }
    m_namesSeen.push_back(name);
    CSkinItemList& items = m_target.items;
    if (CSkinItem* existing = items.Find(name.c_str())) {
        created.reset();
        existing->Load(&m_target.window, &m_target.bitmaps, &child, index);
        items.Rekey(existing);
        // A nested load may have dropped or replaced the item meanwhile.
        if (LoadWasCut(serial))
            return kLayoutCut;
        items.MoveToEnd(existing);
        return 1;
    }
    created->Load(&m_target.window, &m_target.bitmaps, &child, index);
    if (LoadWasCut(serial))
        return kLayoutCut;
    LinkToSkin(*created);
    // Refused only when its load left it with the name of an item already in
    // the list (an empty name, when the host window is gone).
    if (items.Add(created.get()))
        created.release();
    return 1;
}

void CSkinLoader::PruneUnseenItems() {
    // Items not named since the previous base layout are dropped.
    std::unordered_set<std::string> seen;
    for (const std::string& name : m_namesSeen)
        seen.insert(MbsFoldCase(name.c_str()));
    CSkinItemList& items = m_target.items;
    for (int j = 0; j < items.GetCount();) {
        CSkinItem* item = items.GetAt(j);
        if (seen.count(MbsFoldCase(item->Name().c_str())) != 0) {
            item->SetMemoryDC(&m_target.memoryDC);
            ++j;
        } else {
            items.Remove(item);
        }
    }
    m_namesSeen.clear();
}

int CSkinLoader::LoadLayout(const XmlNode& layout, int index) {
    const unsigned serial = m_loadSerial;
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        const int loaded = LoadLayoutChild(layout.Child(i), index, serial);
        if (loaded == 0)
            return 0;
        if (loaded == kLayoutCut)
            return 1;
    }
    if (index == 0)
        PruneUnseenItems();
    return 1;
}
