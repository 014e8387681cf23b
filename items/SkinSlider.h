// The slider: a horizontal or vertical track with a thumb that the user drags,
// an integer range and position, a second value drawn as a progress fill,
// caps at the track's ends and an image for the track before the thumb. The
// toggle's state images are its track images, chosen by the position.
//
// A drag ends with "OnPosChanged" and "OnMouseUp" however it ends: by the
// release, by WM_MOUSELEAVE, or by the loss of the press (the capture taken
// away, the button found up). A reload ends it without a word.
#pragma once

#include "SkinToggle.h"

class CSkinSlider : public CSkinToggle {
  public:
    CSkinSlider() = default;

    int Command(const char* command, DWORD a1, DWORD a2) override;
    bool Load(const qv::Window* owner, const CSkinImageSource* images, const XmlNode* element,
              int layout) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void Draw(HDC dc) override;
    void OnPressEnd() override;

    // The lower end becomes the smaller of the two; the position is set again.
    void SetRange(int low, int high);
    // Ignored while dragging.
    void SetPos(int value);
    void SetProgressPos(int value);
    int Pos() const { return m_nPos; }
    int Min() const { return m_nMin; }
    int Max() const { return m_nMax; }
    // An empty range takes no input.
    bool HasRange() const { return Range() != 0; }
    // Moves the thumb to the value as a click there would, with the same
    // notifications; nothing while dragging or without a range.
    void MoveTo(int value);

  private:
    bool Dragging() const { return IsPressed(); }
    // Extents and offsets are 64-bit: a full 32-bit range must not overflow.
    long long Range() const { return static_cast<long long>(m_nMax) - m_nMin; }
    long long ItemStart() const;
    long long ItemEnd() const;
    long long ThumbStart() const;
    long long ThumbExtent() const;
    long long Travel() const { return ItemEnd() - ItemStart() - ThumbExtent(); }
    // Where the value lies in the range, 0 at the minimum and 1 at the maximum.
    double Share(int value) const;

    void ResetSliderFields();
    void ReadSliderElements(const XmlNode& element);
    void LayoutThumb();
    void LayoutProgress();
    void UpdateTrackImage();
    void PosFromThumb();
    void MoveThumbTo(long long coordinate);
    // Reports the end of a drag.
    void FinishDrag();

    void OnLButtonDown(int x, int y);
    void OnLButtonUp();
    void OnMouseMove(UINT keys, int x, int y);
    void OnSize(UINT type, int cx, int cy);

    int m_bVertical = 0;
    int m_bThumbTransparent = 0;
    COLORREF m_crThumbTransparent = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nPos = 0;
    int m_nProgressPos = 0;
    CSkinImageRef m_thumb;
    CSkinImageRef m_thumbDown;
    CSkinImageRef m_progress;
    CSkinImageRef m_startCap;
    CSkinImageRef m_endCap;
    CSkinImageRef m_passed;
    RECT m_rcThumb{0, 0, 0, 0};
    RECT m_rcProgress{0, 0, 0, 0};
    int m_nDragOffset = 0;
};
