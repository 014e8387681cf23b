// The version resources of the DLL and the viewer, read back the way Explorer
// and installers read them, against the project's version in CMake
// (QUORVA_TEST_VERSION); and the public header's version macros against it.
#include "QuorvaVersion.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One row of the parameterized suite: the expectations that differ between the two binaries. What
// they share is written in the tests.
struct VersionedFile {
    const char* fileName;
    const char* description;
    DWORD fileType;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a parameter
// instead of the struct's raw bytes.
void PrintTo(const VersionedFile& file, std::ostream* out) {
    *out << file.fileName;
}

const VersionedFile kFiles[] = {
    {"Quorva.dll", "Quorva skin engine", VFT_DLL},
    {"viewer.exe", "Quorva skin viewer", VFT_APP},
};

// "viewer" of "viewer.exe".
std::string BaseName(const std::string& fileName) {
    // A name without a dot comes back whole, because find then gives npos.
    return fileName.substr(0, fileName.find('.'));
}

// The CMake version "major.minor.patch" as the resource's two DWORDs hold it.
struct FourPartVersion {
    // Major in the high word, minor in the low word: 1.2.3 gives 0x00010002 here and 0x00030000 in
    // ls.
    DWORD ms = 0;
    DWORD ls = 0;
};

FourPartVersion CMakeVersion() {
    unsigned major = 0, minor = 0, patch = 0;
    EXPECT_EQ(3, std::sscanf(QUORVA_TEST_VERSION, "%u.%u.%u", &major, &minor, &patch));
    // MAKELONG takes the low word first, hence minor before major. The fourth part of the version
    // is expected to be 0.
    return {MAKELONG(minor, major), MAKELONG(0, patch)};
}

// The file of that name in the test program's own folder.
std::string BesideThisProgram(const char* fileName) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // The + 1 keeps the backslash, so the name can be appended directly.
    return folder.substr(0, folder.find_last_of('\\') + 1) + fileName;
}

class VersionResourceTest : public testing::TestWithParam<VersionedFile> {
  protected:
    // Reads the whole resource into data for Query. A fatal failure here makes GoogleTest skip the
    // test body, so the tests run only with a loaded block.
    void SetUp() override {
        const std::string path = BesideThisProgram(GetParam().fileName);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        ASSERT_NE(0u, size) << path << " has no version resource";
        data.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data()));
    }

    // The block at that path, or null.
    const void* Query(const std::string& block) {
        void* value = nullptr;
        UINT length = 0;
        // A value that exists but is empty counts as absent, so callers need only the null check.
        // The pointer returned leads into data and is valid while that is unchanged.
        if (!VerQueryValueA(data.data(), block.c_str(), &value, &length) || length == 0)
            return nullptr;
        return value;
    }

    // The string of that name in the table of the resource's first translation.
    std::string String(const char* name) {
        const auto* translation = static_cast<const WORD*>(Query("\\VarFileInfo\\Translation"));
        if (translation == nullptr)
            return "(no translation)";
        char block[64];
        // The string table is named by language and code page as eight hex digits: the words
        // 0x0409 and 0x04B0 make "040904B0".
        std::snprintf(block, sizeof block, "\\StringFileInfo\\%04X%04X\\%s", translation[0],
                      translation[1], name);
        const auto* value = static_cast<const char*>(Query(block));
        // A missing string becomes readable text, so the comparison fails with a message that says
        // what is absent, and no std::string is built from null.
        return value == nullptr ? "(no " + std::string(name) + ")" : value;
    }

    std::vector<char> data;
};

TEST_P(VersionResourceTest, TheFixedPartHoldsTheCMakeVersionAndTheFileType) {
    // The path "\" is the root block, which holds the fixed, language-independent part.
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query("\\"));
    ASSERT_NE(nullptr, fixed);
    EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
    const FourPartVersion expected = CMakeVersion();
    EXPECT_EQ(expected.ms, fixed->dwFileVersionMS);
    EXPECT_EQ(expected.ls, fixed->dwFileVersionLS);
    EXPECT_EQ(expected.ms, fixed->dwProductVersionMS);
    EXPECT_EQ(expected.ls, fixed->dwProductVersionLS);
    EXPECT_EQ(GetParam().fileType, fixed->dwFileType);
    EXPECT_EQ(static_cast<DWORD>(VOS_NT_WINDOWS32), fixed->dwFileOS);
}

TEST_P(VersionResourceTest, TheStringsNameTheProductTheFileAndItsVersion) {
    const std::string fileName = GetParam().fileName;
    const struct {
        const char* name;
        std::string expected;
    } strings[] = {
        {"FileVersion", QUORVA_TEST_VERSION},
        {"ProductVersion", QUORVA_TEST_VERSION},
        {"ProductName", "Quorva"},
        {"FileDescription", GetParam().description},
        {"OriginalFilename", fileName},
        {"InternalName", BaseName(fileName)},
        {"CompanyName", QUORVA_TEST_AUTHORS},
        {"LegalCopyright", QUORVA_TEST_COPYRIGHT},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so one wrong string does not hide the others.
    for (const auto& s : strings)
        EXPECT_EQ(s.expected, String(s.name)) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Files, VersionResourceTest, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<VersionedFile>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension with its dot has to go. The base names must also stay
                             // distinct.
                             return BaseName(info.param.fileName);
                         });

TEST(VersionMacrosTest, TheHeaderGivesTheCMakeVersion) {
    EXPECT_STREQ(QUORVA_TEST_VERSION, QUORVA_VERSION_STRING);
    // Rebuilding the text from the three numbers catches a header whose string was changed without
    // its numbers, or the reverse.
    EXPECT_EQ(QUORVA_TEST_VERSION, std::to_string(QUORVA_VERSION_MAJOR) + "." +
                                       std::to_string(QUORVA_VERSION_MINOR) + "." +
                                       std::to_string(QUORVA_VERSION_PATCH));
}

} // namespace
