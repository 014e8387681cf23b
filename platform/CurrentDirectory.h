// Switches the process's current directory for the life of a scope.
#pragma once

#include <windows.h>

#include <string>

namespace qv {

class CurrentDirectoryScope {
  public:
    // A folder that cannot be entered leaves the current directory as it is.
    explicit CurrentDirectoryScope(const std::string& folder) {
        char previous[MAX_PATH + 1] = {};
        const DWORD n = GetCurrentDirectoryA(sizeof previous, previous);
        if (n > 0 && n < sizeof previous)
            m_previous.assign(previous, n);
        SetCurrentDirectoryA(folder.c_str());
    }
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;
    ~CurrentDirectoryScope() {
        if (!m_previous.empty())
            SetCurrentDirectoryA(m_previous.c_str());
    }

  private:
    std::string m_previous;
};

} // namespace qv
