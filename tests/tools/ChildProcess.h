// A program of the build run by a test: its standard output read as it
// comes, its exit code awaited.
#pragma once

#include <windows.h>

#include <string>

class ChildProcess {
  public:
    // Starts the command line in the folder (the current one when empty).
    ChildProcess(const std::string& commandLine, const std::string& folder = std::string());
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool Started() const { return m_process != nullptr; }
    // Reads the output until it holds the text or the time is up; true when
    // it holds it.
    bool ReadUntil(const std::string& text, DWORD milliseconds);
    // Reads the output to its end and waits for the exit; the exit code, or
    // -1 when the program does not end in time (it is then ended).
    int Wait(DWORD milliseconds);
    // The output so far, without CR.
    const std::string& Output() const { return m_output; }

  private:
    bool ReadAvailable();

    HANDLE m_process = nullptr;
    HANDLE m_read = nullptr;
    std::string m_output;
};

// A build path in the form the Windows programs take: Z: before an absolute
// Unix path.
std::string WindowsPath(const std::string& path);
