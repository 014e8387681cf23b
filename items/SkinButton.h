// The button: an image that changes while the pointer is over it and while the
// left button is held on it, and that reports "OnClick" when the left button
// is released on it. With "KeepEvent" it repeats "OnClick" every 100
// milliseconds while it is held. A press ends, without a click, when the
// pointer leaves the button or the window, or when the press is lost.
#pragma once

#include "ItemTimer.h"
#include "SkinItem.h"

class CSkinButton : public CSkinItem {
  public:
    CSkinButton();

    bool Load(const qv::Window* owner, const CSkinImageSource* images, const XmlNode* element,
              int layout) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void Retire() override;
    void OnPressEnd() override;

  protected:
    void OnMouseMove(UINT keys, int x, int y);

  private:
    void OnLButtonDown(UINT keys, int x, int y);
    void OnLButtonUp(UINT keys, int x, int y);
    void OnMouseLeave();
    void ClearButtonFields();

    int m_bAutoRepeat = 0;
    // Sends the repeated "OnClick" while the button is held; it ends with the
    // item, whose address is its id.
    CItemTimer m_repeat;
    CSkinImageRef m_normalImage;
    CSkinImageRef m_downImage;
    CSkinImageRef m_overImage;
};
