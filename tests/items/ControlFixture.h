// A skin of controls on a real host window, driven as a host drives it: mouse
// messages sent to the window, which forwards them to the library, the
// notifications it receives recorded, pixels read back from the window.
#pragma once

#include "Quorva.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

// One named image of the test skin: a plain colour, or pixels of its own.
struct Swatch {
    Swatch(std::string name, int width, int height, COLORREF color);
    Swatch(std::string name, int width, int height, std::function<COLORREF(int, int)> pixel);

    std::string name;
    int width;
    int height;
    std::function<COLORREF(int, int)> pixel;
};

// An <Item> element: the type, its rectangle and the rest of its content.
std::string ItemXml(const std::string& name, const std::string& type, int left, int top, int width,
                    int height, const std::string& content);

// Waits for messages for up to that long and dispatches them; stops early
// once done() holds.
void PumpFor(DWORD ms, const std::function<bool()>& done = nullptr);

class ControlTest : public testing::Test {
  protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    ControlTest();
    void SetUp() override;
    void TearDown() override;

    // The images that the skins written from now on name.
    void SetSwatches(const std::vector<Swatch>& swatches);
    // The attributes of the root element of the skins written from now on,
    // as " name='value'".
    void SetRootAttributes(std::string attributes) { m_rootAttributes = std::move(attributes); }
    // A skin file with the swatches and that base layout; more follows it
    // inside the root element.
    std::string WriteSkin(const std::string& file, const std::string& layout,
                          const std::string& more = "") const;
    // Creates the skin from such a file the first time, reloads it later,
    // and paints the window.
    void Load(const std::string& layout, const std::string& more = "");
    void Paint() const;

    void Down(int x, int y, UINT keys = MK_LBUTTON) const;
    void Up(int x, int y, UINT keys = 0) const;
    void Move(int x, int y, UINT keys = 0) const;
    void Leave() const;
    int Command(const char* item, const char* command, DWORD a = 0, DWORD b = 0) const;
    // The value that "GetIndex" or "GetPos" writes.
    int Query(const char* item, const char* command) const;
    // The item's address, which is the id of its timers.
    UINT_PTR ItemId(const char* item) const;

    // The window's own pixel.
    COLORREF Pixel(int x, int y) const;
    // The notifications so far, as "item.event(a,b)".
    std::vector<std::string> Events() const;
    int Count(const std::string& event) const;

    TempDir dir;
    HostWindow host{kWidth, kHeight};
    DWORD handle = 0;

  private:
    std::string m_bitmaps;
    std::string m_rootAttributes;
};

// "item.event(a,b)", as Events lists them.
std::string Event(const std::string& item, const std::string& event, long a = 0, long b = 0);

} // namespace test
