// The screen reader of access_client.exe, run in a process of its own on a
// window of the test. While it runs the test's thread pumps its messages, so
// that the reader's calls, which the window's thread answers, go through; a
// watchdog ends a reader that is stuck all the same (a cross-process call
// waits without limit while the window's thread does not pump).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test {

class RemoteReader {
  public:
    // Starts the reader on the window with those commands (see
    // AccessClient.cpp).
    RemoteReader(HWND window, const std::vector<std::string>& commands);
    RemoteReader(const RemoteReader&) = delete;
    RemoteReader& operator=(const RemoteReader&) = delete;
    ~RemoteReader();

    // Pumps until the reader reaches its "wait" (a reader with a hook: until
    // it hears the probe event that this sends meanwhile, so that no event
    // after this is lost); false when it ended or the watchdog fired first.
    bool WaitReady();
    // Lets the reader go on after its "wait".
    void Go() const { SetEvent(m_go); }
    // Pumps until the reader ends; its output lines, or a line "watchdog"
    // last when it had to be ended.
    std::vector<std::string> Finish();

    // Sends the mark that ends the reader's "events".
    static void SendSentinel(HWND window);

  private:
    // Pumps until the handle is signalled, sending the probe event about the
    // window when there is one; false when the watchdog fired.
    bool PumpUntil(HANDLE handle, HWND probed);

    HWND m_window;
    HANDLE m_ready = nullptr;
    HANDLE m_go = nullptr;
    HANDLE m_output = nullptr;
    std::string m_outputPath;
    PROCESS_INFORMATION m_process{};
};

} // namespace test
