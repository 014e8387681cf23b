// The frame item: drawn like a plain image item, it describes the parts of
// the host window by which the host moves and sizes the window (a title bar,
// resize areas and a minimum size) and shows their cursors. Moving and sizing
// are the host's own business; it asks the frame with "GetTitleBarRect",
// "PtInResize" and "GetMinSize".
#pragma once

#include "SkinItem.h"

#include <vector>

class CSkinFrame : public CSkinItem {
  public:
    int Command(const char* command, DWORD a1, DWORD a2) override;
    // Every load describes the frame afresh, as if the item were new: a reload
    // keeps nothing of an earlier file's areas, minimum size or cursors.
    bool Load(const qv::Window* owner, const CSkinImageSource* images, const XmlNode* element,
              int layout) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // An area rectangle placed in the host's client rectangle of this moment,
    // at the skin's DPI, as item rectangles are placed; unchanged without a
    // host window.
    RECT ResolveAreaRect(const RECT& area) const;
    // Whether the point, in host client coordinates, lies in a resize area.
    bool PtInResize(POINT point) const;

  private:
    void ClearAreas();
    // Shows the title bar or resize cursor when the pointer is over its area;
    // 1 when it did.
    int SetAreaCursor() const;

    int m_bHasTitleBar = 0;
    RECT m_rcTitleBar{0, 0, 0, 0};
    qv::UniqueCursor m_titleBarCursor;
    int m_bHasMinSize = 0;
    RECT m_rcMinSize{0, 0, 0, 0};
    std::vector<RECT> m_resizeAreas;
    // The cursor of the first resize area whose cursor loads; shown over all.
    qv::UniqueCursor m_resizeCursor;
};
