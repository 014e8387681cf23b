// Entry point of the test programs that run under Wine. The library's texts
// are code page 949 bytes, so the run is refused under any other code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (GetACP() != 949) {
        std::fprintf(stderr, "the ANSI code page is %u, not 949: run under LC_ALL=ko_KR.UTF-8\n",
                     GetACP());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
