// Cursors loaded from the files a skin names.
#pragma once

#include <windows.h>

class XmlNode;

// The cursor of a cursor file at its own size; null when loading fails.
HCURSOR LoadCursorFile(const char* path);

// The cursor named by the element's "cursor" attribute; null when the
// attribute is absent, the file does not exist or cannot be loaded. The
// caller owns the handle.
HCURSOR ReadCursor(const XmlNode& element);
