// The toggle: a multi-state image button. It shows one of its states, each
// with its own hover and pressed images; a click reports the state shown
// ("OnClick" with the index) and the host picks the next one with "SetIndex".
// A press ends, without a click, when the pointer leaves the toggle or the
// window, or when the press is lost.
#pragma once

#include "SkinItem.h"

#include <map>

class CSkinToggle : public CSkinItem {
  public:
    int Command(const char* command, DWORD a1, DWORD a2) override;
    bool Load(const qv::Window* owner, const CSkinImageSource* images, const XmlNode* element,
              int layout) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnPressEnd() override;

    // Shows state value mod the number of states; nothing without states.
    void SetIndex(DWORD value);
    DWORD Index() const { return m_nIndex; }

  protected:
    // State index to image; a state may map to no image.
    using ImageMap = std::map<DWORD, CSkinImageRef>;

    DWORD StateCount() const { return static_cast<DWORD>(m_normal.size()); }
    // Shows the current state's image of the map. An index within the map's
    // size that has no entry gets an empty one, which shows nothing.
    void ShowStateImage(ImageMap& images);

    DWORD m_nIndex = 0;

  private:
    void OnLButtonDown(UINT keys, int x, int y);
    void OnLButtonUp(UINT keys, int x, int y);
    void OnMouseMove(UINT keys, int x, int y);
    void ReadStates(const XmlNode& element);

    ImageMap m_normal;
    ImageMap m_hover;
    ImageMap m_pressedImages;
};
