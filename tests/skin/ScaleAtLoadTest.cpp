// The DPI read when a skin loads: the prefix's LogPixels set to 144 for a
// process started afterwards, whose window and its DC report that DPI, as on
// a 144-DPI display. Only a skin whose root says scale="auto" takes it.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr char kDesktopKey[] = "Control Panel\\Desktop";

// Sets the per-user LogPixels value for the processes started while it lives,
// and puts the value before back (or removes it) afterwards.
class LogPixelsScope {
  public:
    // Reads the old value before writing the new one. If the query fails, m_hadValue stays false
    // and the destructor deletes the value instead of writing back a 0 that was never there.
    explicit LogPixelsScope(DWORD dpi) {
        RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &m_key, nullptr);
        DWORD size = sizeof m_previous;
        m_hadValue = RegQueryValueExA(m_key, "LogPixels", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(&m_previous), &size) == ERROR_SUCCESS;
        RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi);
    }
    // A copy would restore the value and close the same key a second time.
    LogPixelsScope(const LogPixelsScope&) = delete;
    LogPixelsScope& operator=(const LogPixelsScope&) = delete;
    ~LogPixelsScope() {
        if (m_hadValue)
            RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&m_previous), sizeof m_previous);
        else
            RegDeleteValueA(m_key, "LogPixels");
        RegCloseKey(m_key);
    }

  private:
    HKEY m_key = nullptr;
    DWORD m_previous = 0;
    bool m_hadValue = false;
};

std::string ClientPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // Keeps the last separator and drops the name after it. Without a separator, npos + 1 wraps to
    // 0 and the whole string goes, which leaves the bare program name.
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + "scale_client.exe";
}

// The lines scale_client.exe prints for the skin.
std::vector<std::string> RunClient(const test::TempDir& dir, const std::string& skin) {
    const std::string outputPath = dir / "out.txt";
    // TRUE makes the file handle inheritable. The child gets it only because CreateProcessA is
    // also told to inherit handles; without either one its output would not reach the file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, 0, nullptr);
    // Both paths are quoted so that spaces in them do not split the arguments; the client accepts
    // exactly one.
    std::string line = "\"" + ClientPath() + "\" \"" + skin + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process) != 0;
    CloseHandle(output);
    if (!started)
        return {"not started"};
    // The file is read after this wait so that the client's lines are complete. The limit is 60
    // seconds.
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream in(outputPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ScaleAtLoad, ASkinThatScalesTakesTheWindowsDpiWhenItLoads) {
    test::TempDir dir;
    const std::string item =
        "<Layout><Item name='a'><Position left='11' top='57' width='22' height='10'/></Item>"
        "</Layout></Quorva>";
    // The value is matched without regard to case, and a value other than auto, here "on", leaves
    // the skin unscaled.
    const std::string scaled = dir.Write("scaled.xml", "<Quorva scale='AUTO'>" + item);
    const std::string plain = dir.Write("plain.xml", "<Quorva scale='on'>" + item);
    std::vector<std::string> atScale;
    std::vector<std::string> atPlain;
    {
        // The block limits the changed registry value to the two runs; it is restored before
        // anything is compared.
        const LogPixelsScope dpi(144);
        atScale = RunClient(dir, scaled);
        atPlain = RunClient(dir, plain);
    }
    // Edges are scaled one by one: 11 gives 16.5 and so 17, 57 gives 86, 33 gives 50 and 67 gives
    // 101. The expected first line is therefore "144 17,86,50,101".
    const std::vector<std::string> scaledLines{
        "144 " + test::Describe(RECT{MulDiv(11, 144, 96), MulDiv(57, 144, 96), MulDiv(33, 144, 96),
                                     MulDiv(67, 144, 96)}),
        "dc 144"};
    EXPECT_EQ(scaledLines, atScale);
    // The unscaled skin works at 96 although its window's DC reports 144, so the second line
    // proves the DPI setting did reach the process.
    const std::vector<std::string> plainLines{"96 " + test::Describe(RECT{11, 57, 33, 67}),
                                              "dc 144"};
    EXPECT_EQ(plainLines, atPlain);
}

} // namespace
