// The border item: drawn like a plain image item, and its mask shapes the
// host window.
#pragma once

#include "SkinItem.h"

class CSkinBorder : public CSkinItem {
  public:
    // Draws the item's part of the window shape, opaque and whether or not the
    // item is visible.
    void DrawMask(HDC dc) override;
};
