// The menu button: a button whose "OnClick" the host answers with a popup
// menu. While that menu is open, the host forwards the WM_ENTERIDLE of the
// menu's modal loop; a menu button under the pointer other than the one whose
// menu is open then presses itself with a synthesized click, which closes
// the open menu and lets the host open its own, as a menu bar does. Only the
// idle of a menu counts (a dialog's does not), and the menu loop's end leaves
// no menu button active.
#pragma once

#include "SkinButton.h"

#include <string>

// The name of the menu button last pressed, in any skin, whose menu the host
// is taken to show; empty when there is none. Compared with case.
extern std::string g_strActiveMenuButton;

class CSkinMenuButton : public CSkinButton {
  public:
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  private:
    void OnEnterIdle();
    void OnLButtonDown(int x, int y);
};
