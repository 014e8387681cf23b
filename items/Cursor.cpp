/*
 * Loads cursors from files at their own size, checking that a file named by an attribute exists
 * before trying to load it.
 */
#include "Cursor.h"

#include "File.h"
#include "AttrReaders.h"

#include <string>

HCURSOR LoadCursorFile(const char* path) {
    return static_cast<HCURSOR>(LoadImageA(nullptr, path, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
}

HCURSOR ReadCursor(const XmlNode& element) {
    std::string path;
    if (!GetAttr(element, "cursor", path) || !qv::FileExists(path.c_str()))
        return nullptr;
    return LoadCursorFile(path.c_str());
}
