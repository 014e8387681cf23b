// Loading a skin file into a skin's images and items: the file, the comment
// removal and the parse, the "Bitmap" pass, and the layouts read into the item
// list through the factory.
#pragma once

#include "BitmapList.h"
#include "ByteBuffer.h"
#include "Handles.h"
#include "ItemList.h"
#include "SkinCalls.h"
#include "Window.h"

#include <string>
#include <vector>

class XmlNode;

class CSkinLoader {
  public:
    // What a load fills, and what the items it makes are linked to.
    struct Target {
        // Its DPI is set by each load: the window's when the root asks for
        // scaling, else 96.
        qv::Window& window;
        CSkinBitmapList& bitmaps;
        CSkinItemList& items;
        // The skin's off-screen DC, through which items redraw themselves.
        const qv::UniqueDC& memoryDC;
        CSkinCalls& calls;
    };

    explicit CSkinLoader(const Target& target) : m_target(target) {}
    CSkinLoader(const CSkinLoader&) = delete;
    CSkinLoader& operator=(const CSkinLoader&) = delete;

    // 1 loaded, 0 failed. A load that an item's load cut short by loading the
    // skin again reports what that nested load gave.
    int Load(const char* path);
    int ParseSkin(CByteBuffer& text);
    int LoadBitmapSection(const XmlNode& bitmap);
    // 1 done (also when a nested call cut the layout short), 0 failed.
    int LoadLayout(const XmlNode& layout, int index);
    CSkinItem* CreateItem(const XmlNode& element);
    // The skin is being destroyed: a load under way (an item's load called
    // back into the library) ends where it stands and reports failure.
    void Cancel();
    // Whether any load made an item that shapes the window; never cleared.
    bool HasBorder() const { return m_bBorder != 0; }
    // Whether the root of the skin loaded last turns keyboard operation on.
    bool KeyboardOn() const { return m_bKeyboard; }
    // Whether the root of the skin loaded last asks for scaling to the DPI.
    bool ScalesToDpi() const { return m_bScale; }
    // Whether the root of the skin loaded last asks for a layered window.
    bool LayeredOn() const { return m_bLayered; }

  private:
    // Whether a nested call began another load, or destroyed the skin, since
    // the load of that serial began.
    bool LoadWasCut(unsigned serial) const { return m_loadSerial != serial; }
    // What a cut load reports: failure when the skin was destroyed, else the
    // result of the nested load that cut it.
    int ResultOfCutLoad() const { return m_bCancelled ? 0 : m_lastResult; }
    int LoadFile(const char* path);
    // Loads one layout child into the item list; 0 when the layout fails, -1
    // when a nested call cut the load short.
    int LoadLayoutChild(const XmlNode& child, int index, unsigned serial);
    void LinkToSkin(CSkinItem& item) const;
    void PruneUnseenItems();
    int FailAndClear();

    Target m_target;
    int m_bBorder = 0;
    std::vector<std::string> m_namesSeen;
    // Counts the loads begun, so that a load can tell that an item's load
    // called back into the library and loaded the skin again.
    unsigned m_loadSerial = 0;
    // The result of the load that finished last.
    int m_lastResult = 1;
    bool m_bCancelled = false;
    bool m_bKeyboard = false;
    bool m_bScale = false;
    bool m_bLayered = false;
};
