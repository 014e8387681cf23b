/*
 * Starts the reader program as a child process, keeps step with it through two named events and
 * collects what it prints through a temporary file. The constructor passes the event names on the
 * command line and the file as standard output. WaitReady and Finish both wait in PumpUntil, which
 * keeps answering the reader's calls into the window. With a "wait" command the order is
 * WaitReady, the changes, Go, then Finish; without one, Finish alone.
 */
#include "RemoteReader.h"

#include "TestSupport.h"

#include <fstream>

namespace test {

namespace {

// Far beyond any reader's run: only a stuck one meets it.
constexpr DWORD kWatchdogMs = 60000;

// The marks that AccessClient.cpp listens for.
constexpr DWORD kProbe = EVENT_OEM_DEFINED_START;
constexpr DWORD kSentinel = EVENT_OEM_DEFINED_START + 1;

// Looks beside the running test program; with no separator in the path, npos + 1 is 0 and the bare
// file name remains.
std::string ClientPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + "access_client.exe";
}

// The process id and serial keep concurrent test programs and successive readers apart. The name
// has no spaces, so it can stand unquoted on the command line.
std::string UniqueName(const char* what) {
    static unsigned serial = 0;
    return std::string("quorva-reader-") + what + "-" + std::to_string(GetCurrentProcessId()) +
           "-" + std::to_string(++serial);
}

} // namespace

RemoteReader::RemoteReader(HWND window, const std::vector<std::string>& commands)
    : m_window(window) {
    const std::string ready = UniqueName("ready");
    const std::string go = UniqueName("go");
    // Both events are manual-reset, so a signal set before the other side waits is not lost.
    m_ready = CreateEventA(nullptr, TRUE, FALSE, ready.c_str());
    m_go = CreateEventA(nullptr, TRUE, FALSE, go.c_str());
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    m_outputPath = std::string(temp) + UniqueName("out") + ".txt";
    // The child can write to the file only if the handle is inheritable.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    m_output = CreateFileA(m_outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    std::string line = "\"" + ClientPath() + "\" " +
                       std::to_string(reinterpret_cast<UINT_PTR>(window)) + " " + ready + " " + go;
    for (const std::string& command : commands)
        line += " " + command;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = m_output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &m_process))
        m_process = PROCESS_INFORMATION{};
}

RemoteReader::~RemoteReader() {
    if (m_process.hProcess != nullptr) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, INFINITE);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    // DeleteFileA fails while a handle without delete sharing is open, so the process and this
    // handle go first.
    CloseHandle(m_output);
    CloseHandle(m_ready);
    CloseHandle(m_go);
    DeleteFileA(m_outputPath.c_str());
}

bool RemoteReader::PumpUntil(HANDLE handle, HWND probed) {
    const DWORD start = GetTickCount();
    HANDLE handles[] = {handle, m_process.hProcess};
    // When waiting for the process itself, it is listed once: its end is then the success, and
    // duplicate handles would make the wait fail.
    const DWORD count = handle == m_process.hProcess ? 1 : 2;
    while (GetTickCount() - start < kWatchdogMs) {
        if (probed != nullptr)
            NotifyWinEvent(kProbe, probed, OBJID_CLIENT, CHILDID_SELF);
        const DWORD woke = MsgWaitForMultipleObjects(count, handles, FALSE, 50, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0)
            return true;
        // The reader ended before it got there.
        if (count == 2 && woke == WAIT_OBJECT_0 + 1)
            return false;
        PumpMessages();
    }
    return false;
}

bool RemoteReader::WaitReady() {
    return m_process.hProcess != nullptr && PumpUntil(m_ready, m_window);
}

std::vector<std::string> RemoteReader::Finish() {
    std::vector<std::string> lines;
    if (m_process.hProcess == nullptr)
        return {"not started"};
    const bool ended = PumpUntil(m_process.hProcess, nullptr);
    if (!ended)
        TerminateProcess(m_process.hProcess, 1);
    // TerminateProcess returns before the process is gone, so the file is read only after this
    // wait.
    WaitForSingleObject(m_process.hProcess, INFINITE);
    std::ifstream output(m_outputPath);
    for (std::string line; std::getline(output, line);)
        lines.push_back(line);
    if (!ended)
        lines.push_back("watchdog");
    return lines;
}

void RemoteReader::SendSentinel(HWND window) {
    NotifyWinEvent(kSentinel, window, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace test
