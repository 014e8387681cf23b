// Loads a skin on a window of its own and prints what the skin saw at load:
// the window's DPI and the rectangle of the item named "a", as
// "dpi left,top,right,bottom", then the DPI of the window's DC, which systems
// without GetDpiForWindow give, as "dc dpi". Run by ScaleAtLoadTest.cpp in a process that
// starts after the test has set the prefix's DPI.
#include "ErrorDetail.h"
#include "Skin.h"
#include "TestSupport.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    test::HostWindow host(300, 200);
    CSkin skin;
    if (skin.Create(host.Handle(), argv[1]) != 1) {
        std::printf("load failed: %s\n", g_strErrorDetail.c_str());
        return 1;
    }
    RECT r{};
    if (CSkinItem* item = skin.Items().Find("a"))
        item->Command("GetRect", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(&r)), 0);
    std::printf("%d %s\n", skin.HostWindow().Dpi(), test::Describe(r).c_str());
    std::printf("dc %d\n", qv::ReadDcDpi(host.Handle()));
    skin.Destroy();
    return 0;
}
