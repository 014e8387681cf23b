// The DPI read when a skin loads: the prefix's LogPixels set to 144 for a
// process started afterwards, whose window reports that DPI, as a 144-DPI
// display would. Only a skin whose root says scale="auto" takes it.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr char kDesktopKey[] = "Control Panel\\Desktop";

// Sets the per-user LogPixels value for the processes started while it lives,
// and puts the value before back (or removes it) afterwards.
class LogPixelsScope {
  public:
    explicit LogPixelsScope(DWORD dpi) {
        RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &m_key, nullptr);
        DWORD size = sizeof m_previous;
        m_hadValue = RegQueryValueExA(m_key, "LogPixels", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(&m_previous), &size) == ERROR_SUCCESS;
        RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi);
    }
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
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + "scale_client.exe";
}

// What scale_client.exe prints for the skin.
std::string RunClient(const test::TempDir& dir, const std::string& skin) {
    const std::string outputPath = dir / "out.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, 0, nullptr);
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
        return "not started";
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream in(outputPath);
    std::string text;
    std::getline(in, text);
    return text;
}

TEST(ScaleAtLoad, ASkinThatScalesTakesTheWindowsDpiWhenItLoads) {
    test::TempDir dir;
    const std::string item =
        "<Layout><Item name='a'><Position left='11' top='57' width='22' height='10'/></Item>"
        "</Layout></Quorva>";
    const std::string scaled = dir.Write("scaled.xml", "<Quorva scale='AUTO'>" + item);
    const std::string plain = dir.Write("plain.xml", "<Quorva scale='on'>" + item);
    std::string atScale;
    std::string atPlain;
    {
        const LogPixelsScope dpi(144);
        atScale = RunClient(dir, scaled);
        atPlain = RunClient(dir, plain);
    }
    EXPECT_EQ("144 " + test::Describe(RECT{MulDiv(11, 144, 96), MulDiv(57, 144, 96),
                                           MulDiv(33, 144, 96), MulDiv(67, 144, 96)}),
              atScale);
    EXPECT_EQ("96 " + test::Describe(RECT{11, 57, 33, 67}), atPlain);
}

} // namespace
