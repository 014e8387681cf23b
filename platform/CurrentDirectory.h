// Switches the process's current directory for the life of a scope.
#pragma once

#include <windows.h>

#include <string>

namespace qv {

class CurrentDirectoryScope {
  public:
    // A folder that cannot be entered, or a current directory that cannot be
    // recorded (and so could not be restored), leaves the current directory
    // as it is.
    explicit CurrentDirectoryScope(const std::string& folder) {
        const std::string previous = CurrentDirectory();
        if (!previous.empty() && SetCurrentDirectoryA(folder.c_str()))
            m_previous = previous;
    }
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;
    ~CurrentDirectoryScope() {
        if (!m_previous.empty())
            SetCurrentDirectoryA(m_previous.c_str());
    }

    // The process's current directory; empty when the call fails.
    static std::string CurrentDirectory() {
        const DWORD size = GetCurrentDirectoryA(0, nullptr);
        if (size == 0)
            return std::string();
        std::string path(size, '\0');
        const DWORD n = GetCurrentDirectoryA(size, &path[0]);
        if (n == 0 || n >= size)
            return std::string();
        path.resize(n);
        return path;
    }

  private:
    std::string m_previous;
};

} // namespace qv
