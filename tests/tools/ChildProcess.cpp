/*
 * Runs a program with its standard output and error sent into one pipe that the parent polls. The
 * constructor makes the pipe and starts the program; ReadUntil and Wait both drain the pipe
 * through ReadAvailable into m_output, so text read by one stays there for the other. The
 * destructor ends a program that is still running.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <vector>

ChildProcess::ChildProcess(const std::string& commandLine, const std::string& folder) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&m_read, &write, &inherit, 0))
        return;
    // Both ends were made inheritable, but the child needs the write end alone.
    SetHandleInformation(m_read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION info{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        m_process = info.hProcess;
        CloseHandle(info.hThread);
    }
    // The parent's copy must go: while it is open the pipe never breaks, and ReadAvailable could
    // not report the end.
    CloseHandle(write);
}

ChildProcess::~ChildProcess() {
    if (m_process != nullptr) {
        if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process, 1);
        CloseHandle(m_process);
    }
    if (m_read != nullptr)
        CloseHandle(m_read);
}

// Peeks first because ReadFile would block on an empty pipe; false means that the pipe has ended
// or failed.
bool ChildProcess::ReadAvailable() {
    DWORD available = 0;
    if (!PeekNamedPipe(m_read, nullptr, 0, nullptr, &available, nullptr))
        return false;
    while (available > 0) {
        char buffer[4096];
        DWORD read = 0;
        if (!ReadFile(m_read, buffer, std::min<DWORD>(available, sizeof buffer), &read, nullptr) ||
            read == 0)
            return false;
        for (DWORD i = 0; i < read; ++i) {
            if (buffer[i] != '\r')
                m_output += buffer[i];
        }
        available -= read;
    }
    return true;
}

bool ChildProcess::ReadUntil(const std::string& text, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        const bool open = ReadAvailable();
        // Searched before open is tested, so text that came just before the end still counts.
        if (m_output.find(text) != std::string::npos)
            return true;
        if (!open || GetTickCount() - start > milliseconds)
            return false;
        Sleep(20);
    }
}

int ChildProcess::Wait(DWORD milliseconds) {
    if (m_process == nullptr)
        return -1;
    const DWORD start = GetTickCount();
    // Drains while waiting, since a child blocked on a full pipe would never exit.
    while (WaitForSingleObject(m_process, 20) == WAIT_TIMEOUT) {
        ReadAvailable();
        if (GetTickCount() - start > milliseconds) {
            TerminateProcess(m_process, 1);
            return -1;
        }
    }
    // Collects what was written between the last read and the exit, up to about 16 MiB.
    while (ReadAvailable() && m_output.size() < (1u << 24)) {
        DWORD available = 0;
        if (!PeekNamedPipe(m_read, nullptr, 0, nullptr, &available, nullptr) || available == 0)
            break;
    }
    DWORD code = 0;
    GetExitCodeProcess(m_process, &code);
    return static_cast<int>(code);
}

std::string WindowsPath(const std::string& path) {
    return !path.empty() && path[0] == '/' ? "Z:" + path : path;
}
